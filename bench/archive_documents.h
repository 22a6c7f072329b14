#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// A documents folder as the archive operations meet it: saved forms of about
// 20 KB each (CP1250 text lines of fields and amounts, every document
// different) spread over forty client folders, and the archive list beside
// them. The same count always gives the same files.
namespace veltrano::bench {

inline void writeSampleDocuments(const QString& folder, int count) {
    quint32 seed = 20260115;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    QDir().mkpath(folder);
    QByteArray list;
    for (int d = 0; d < count - 1; ++d) {
        const QString client = QStringLiteral("Klijent_%1").arg(d % 40, 2, 10, QChar(u'0'));
        const QString name =
            QStringLiteral("%1/PDV_%2_%3.pda").arg(client).arg(2020 + d % 6).arg(d);
        QByteArray doc;
        doc.reserve(21 * 1024);
        doc +=
            "Obrazac PDV\r\nObrt \xD0ur\xF0"
            "evi\xE6, \xC8"
            "akovec " +
            QByteArray::number(d) + "\r\n";
        for (int line = 0; doc.size() < 20 * 1024; ++line) {
            const quint32 amount = next() % 10000000;
            doc += "b_" + QByteArray::number(line) + '=' + QByteArray::number(amount / 100) + ',' +
                   QByteArray::number(amount % 100).rightJustified(2, '0') + ";" +
                   QByteArray::number(next() % 1000) + "\r\n";
        }
        QDir().mkpath(folder + u'/' + client);
        QFile f(folder + u'/' + name);
        if (f.open(QIODevice::WriteOnly)) f.write(doc);
        list += name.toLatin1() + ",PDV,Klijent\r\n";
    }
    QFile f(folder + QStringLiteral("/Arhiva.csv"));
    if (f.open(QIODevice::WriteOnly)) f.write(list);
}

}  // namespace veltrano::bench
