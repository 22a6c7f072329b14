#include "xlsx_citac.h"

#include <QXmlStreamReader>

#include "platform/archive/archive.h"
#include "platform/base/error.h"

namespace veltrano::test {
namespace {

void provjeri(const QXmlStreamReader& xml, const QString& clan) {
    if (xml.hasError()) throw Error(QStringLiteral("%1: %2").arg(clan, xml.errorString()));
}

// The text of a string item: its <t> elements, rich-text runs included.
QString tekstStavke(QXmlStreamReader& xml, const QString& kraj) {
    QString tekst;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"t")
            tekst += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == kraj)
            break;
    }
    return tekst;
}

QStringList zajednickiTekstovi(const ArchiveReader& zip) {
    QStringList out;
    const QString clan = QStringLiteral("xl/sharedStrings.xml");
    if (!zip.contains(clan)) return out;
    QXmlStreamReader xml(zip.read(clan));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            out << tekstStavke(xml, QStringLiteral("si"));
    }
    provjeri(xml, clan);
    return out;
}

// "AB12" gives column 27 (counted from 0).
int stupacIz(const QString& ref) {
    int stupac = 0;
    for (const QChar c : ref) {
        if (c < u'A' || c > u'Z') break;
        stupac = stupac * 26 + (c.unicode() - u'A' + 1);
    }
    return stupac - 1;
}

}  // namespace

std::vector<QStringList> citajXlsx(const QString& path) {
    ArchiveReader zip(path);
    const QStringList zajednicki = zajednickiTekstovi(zip);
    const QString clan = QStringLiteral("xl/worksheets/sheet1.xml");
    QXmlStreamReader xml(zip.read(clan));
    std::vector<QStringList> redovi;
    int red = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"row") {
            red = xml.attributes().value(QLatin1String("r")).toInt() - 1;
            if (red < 0) throw Error(QStringLiteral("%1: red bez broja").arg(clan));
            if (redovi.size() <= static_cast<size_t>(red)) redovi.resize(red + 1);
        } else if (xml.name() == u"c") {
            const QString ref = xml.attributes().value(QLatin1String("r")).toString();
            const QString vrsta = xml.attributes().value(QLatin1String("t")).toString();
            const int stupac = stupacIz(ref);
            if (red < 0 || stupac < 0) throw Error(QStringLiteral("%1: ćelija %2").arg(clan, ref));
            QString tekst;
            if (vrsta == u"inlineStr") {
                tekst = tekstStavke(xml, QStringLiteral("c"));
            } else {
                while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == u"c")) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == u"v") tekst = xml.readElementText();
                }
                if (vrsta == u"s") tekst = zajednicki.value(tekst.toInt());
            }
            QStringList& r = redovi[red];
            while (r.size() <= stupac) r << QString();
            r[stupac] = tekst;
        }
    }
    provjeri(xml, clan);
    return redovi;
}

QString imePrvogLista(const QString& path) {
    ArchiveReader zip(path);
    QXmlStreamReader xml(zip.read(QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet")
            return xml.attributes().value(QLatin1String("name")).toString();
    }
    return QString();
}

}  // namespace veltrano::test
