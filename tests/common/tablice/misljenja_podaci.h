#pragma once

// Opinion archives made on the spot for the tests and the benchmark: no real
// archive of the library is at hand.

#include <QByteArray>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <functional>

#include "platform/archive/archive.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

namespace misljenja_podaci {

// The paragraphs of one opinion after its marker; `n` is the opinion number.
using Odlomci = std::function<QByteArray(int n)>;

inline QByteArray obicniOdlomci(int n) {
    return "Predmet: porez na dodanu vrijednost, mi\\u353\\'9aljenje " + QByteArray::number(n) +
           ".\\par Prema Zakonu o porezu na dohodak obveznik je du\\'9ean platiti porez.\\par "
           "Ostali tekst bez tra\\'9eenih rije\\'e8i.\\par ";
}

// A group document: the markers "$n$" of the numbers from `prvi` to
// `zadnji`, each at the start of a paragraph, the marker in bold. An opening
// paragraph without a marker comes first.
inline QByteArray rtfGrupe(int prvi, int zadnji, const Odlomci& odlomci = obicniOdlomci) {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Uvod: zakon i porez prije "
        "prvog mi\\'9ailjenja.\\par ";
    for (int n = prvi; n <= zadnji; ++n)
        rtf += "\\pard\\b $" + QByteArray::number(n) + "$\\b0\\par " + odlomci(n);
    rtf += "}";
    return rtf;
}

// An archive with one member and the comment; `velicina` > 0 pads it with
// an incompressible member to exactly that many bytes.
inline void arhiva(const QString& put, const QString& clan, const QByteArray& sadrzaj,
                   const QString& komentar = {}, qint64 velicina = 0) {
    const auto pisi = [&](qint64 punjenje) {
        veltrano::ArchiveWriter w(put);
        if (!komentar.isEmpty()) w.setComment(komentar);
        w.addData(clan, sadrzaj);
        if (punjenje > 0) {
            QByteArray sum(qsizetype(punjenje), Qt::Uninitialized);
            QRandomGenerator r(7);
            for (auto& b : sum) b = char(r.bounded(256));
            w.addData(QStringLiteral("punjenje.bin"), sum);
        }
        w.commit();
        return QFileInfo(put).size();
    };
    if (velicina <= 0) {
        pisi(0);
        return;
    }
    qint64 punjenje = std::max<qint64>(velicina - pisi(0) - 200, 1);
    for (int i = 0; i < 8; ++i) {
        const qint64 ima = pisi(punjenje);
        if (ima == velicina) return;
        punjenje += velicina - ima;
    }
}

// The index "misljenja_sdr.txt": a header row and one row per entry of
// area, date, regulation, subject, number and class.
inline QByteArray indeks(const std::vector<QStringList>& redovi) {
    veltrano::Grid g(6, int(redovi.size()) + 1);
    const QStringList zaglavlje = {QStringLiteral("Opis"),   QStringLiteral("Datum"),
                                   QStringLiteral("Propis"), QStringLiteral("Predmet"),
                                   QStringLiteral("Broj"),   QStringLiteral("Klasa")};
    for (int c = 0; c < 6; ++c) g.setCell(c, 0, zaglavlje[c]);
    for (size_t r = 0; r < redovi.size(); ++r)
        for (int c = 0; c < redovi[r].size() && c < 6; ++c) g.setCell(c, int(r) + 1, redovi[r][c]);
    return veltrano::GridDatoteka::saveBytes(g, QStringLiteral("misljenja_sdr.txt"));
}

}  // namespace misljenja_podaci
