/*
 * Checks the values in the header of a tax administration document against a table of rules and
 * returns the findings in document order. provjeriZaglavlje reads the document once as a stream,
 * keeping the path of open elements and the text since the last tag; when an element without
 * children closes inside the header, pravilo finds its rule, greska tests the value and nalaz
 * words the finding. Only elements that occur are tested, so one that is absent gives no finding.
 */
#include "common/xml/provjera_zaglavlja.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace veltrano::xml {
namespace {

// Compared as a prefix of the root's namespace, so whatever follows it there does not matter.
constexpr const char* kPoreznaUprava = "http://e-porezna.porezna-uprava.hr/";

// One row of the table: the limits that apply to one element's value. They are independent of one
// another, and greska skips those left at 0, nullptr or false.
struct Pravilo {
    const char16_t* element;
    bool obavezan;
    int najmanje;            // characters; 0: any
    int najvise;             // characters; 0: any
    const char16_t* uzorak;  // the whole value; nullptr: any
    bool datum = false;      // an xsd:date, "yyyy-MM-dd"
};

// The basic types of the header's elements.
constexpr Pravilo kPravila[] = {
    {u"OIB", true, 0, 0, u"\\d{11}"},
    {u"Naziv", true, 2, 128, nullptr},
    {u"Ime", true, 2, 128, nullptr},
    {u"Prezime", true, 2, 128, nullptr},
    {u"Mjesto", true, 2, 128, nullptr},
    {u"Ulica", true, 2, 128, nullptr},
    {u"Broj", false, 0, 10, nullptr},
    {u"DodatakKucnomBroju", false, 0, 4, nullptr},
    {u"SifraOpcine", true, 0, 0, u"\\d{3}"},
    {u"Ispostava", true, 0, 0, u"\\d{4}"},
    {u"SifraDjelatnosti", true, 0, 0, u"[0-9]{4}"},
    {u"DatumOd", true, 0, 0, nullptr, true},
    {u"DatumDo", true, 0, 0, nullptr, true},
};

// Names are compared exactly, with case; nullptr means that the element has no rule and is not
// checked.
const Pravilo* pravilo(QStringView element) {
    for (const Pravilo& p : kPravila)
        if (element == QStringView(p.element)) return &p;
    return nullptr;
}

NalazSheme nalaz(const QString& element, const QString& put, int redak, VrstaNalaza vrsta,
                 const QString& facet) {
    NalazSheme n;
    n.element = element;
    n.facet = facet;
    n.redak = redak;
    n.put = put;
    n.vrsta = vrsta;
    n.tekst =
        QStringLiteral("Podatak \"%1\" (redak %2): %3.").arg(put).arg(redak).arg(opisVrste(vrsta));
    return n;
}

// The value's fault by the element's rule; nothing when it is right.
std::optional<std::pair<VrstaNalaza, QString>> greska(const Pravilo& p, const QString& v) {
    using R = std::optional<std::pair<VrstaNalaza, QString>>;
    // Emptiness is settled first: an empty Broj is right, while an empty OIB is reported as
    // missing. After that the first fault found is the only one returned, so a Naziv of 129
    // characters gives Predugacak and one of a single character gives Oblik.
    if (v.isEmpty())
        return p.obavezan ? R({VrstaNalaza::Obavezan, QStringLiteral("minLength")}) : R();
    if (p.najvise > 0 && v.size() > p.najvise)
        return R({VrstaNalaza::Predugacak, QStringLiteral("maxLength")});
    if (p.najmanje > 0 && v.size() < p.najmanje)
        return R({VrstaNalaza::Oblik, QStringLiteral("minLength")});
    if (p.uzorak) {
        // Anchored so that the whole value must match; without it twelve digits would pass as an
        // OIB, since eleven of them match.
        const QRegularExpression re(
            QRegularExpression::anchoredPattern(QString::fromUtf16(p.uzorak)));
        if (!re.match(v).hasMatch()) return R({VrstaNalaza::Oblik, QStringLiteral("pattern")});
    }
    // The parse also refuses days that do not exist, such as "2023-02-30". No facet is named for
    // this fault.
    if (p.datum && !QDate::fromString(v, QStringLiteral("yyyy-MM-dd")).isValid())
        return R({VrstaNalaza::Oblik, QString()});
    return R();
}

}  // namespace

std::vector<NalazSheme> provjeriZaglavlje(const QByteArray& dokument) {
    std::vector<NalazSheme> nalazi;
    QXmlStreamReader r(dokument);
    QStringList put;
    QString tekst;
    bool list = false;    // the open element has no child element yet
    int uZaglavlju = -1;  // the depth of the header element; -1 outside it
    while (!r.atEnd()) {
        switch (r.readNext()) {
            case QXmlStreamReader::StartElement:
                // Only the tax administration's documents use its basic types.
                if (put.isEmpty() && !r.namespaceUri().startsWith(QLatin1String(kPoreznaUprava)))
                    return nalazi;
                put << r.name().toString();
                // Remembers the depth of the header: for a root with Zaglavlje directly inside it
                // is 2, and a child such as OIB, at depth 3, lies within. A further Zaglavlje
                // nested inside does not move it.
                if (uZaglavlju < 0 && put.last() == u"Zaglavlje") uZaglavlju = int(put.size());
                tekst.clear();
                list = true;
                break;
            case QXmlStreamReader::Characters:
                // Appended, because the reader may deliver one element's text in several pieces.
                tekst += r.text();
                break;
            case QXmlStreamReader::EndElement: {
                // This must run before the path is shortened below, as both the rule and the
                // finding need the closing element's name. An element written as an empty tag
                // arrives here too, with an empty text.
                if (list && uZaglavlju >= 0 && put.size() > uZaglavlju) {
                    if (const Pravilo* p = pravilo(put.last())) {
                        if (const auto g = greska(*p, tekst.trimmed()))
                            nalazi.push_back(nalaz(put.last(), put.join(u'/'), int(r.lineNumber()),
                                                   g->first, g->second));
                    }
                }
                // Closing the header itself ends the checking, so elements of the same names later
                // in the document are left alone.
                if (int(put.size()) == uZaglavlju) uZaglavlju = -1;
                if (!put.isEmpty()) put.removeLast();
                tekst.clear();
                // The parent now has a child, so its own closing is not checked as a value.
                list = false;
                break;
            }
            default:
                break;
        }
    }
    // Findings made before the break are kept and this one follows them, with only the line and
    // the text filled in. An empty document ends here too.
    if (r.hasError()) {
        NalazSheme n;
        n.redak = int(r.lineNumber());
        n.tekst = QStringLiteral("XML dokument nije ispravan (redak %1): %2")
                      .arg(n.redak)
                      .arg(r.errorString());
        nalazi.push_back(n);
    }
    return nalazi;
}

}  // namespace veltrano::xml
