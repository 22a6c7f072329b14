#include "forms/income/inodoh/inodoh_dokument.h"

#include <map>
#include <vector>

#include "common/osnovni_podaci.h"
#include "forms/income/inodoh/inodoh.h"
#include "platform/base/error.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

namespace veltrano::inodoh {
namespace {

using S = QString;

const QString kDolar = QStringLiteral("$X$X$");
const QString kBrojRedova = QStringLiteral("$brojredova$");
const QString kObrazac = QStringLiteral("sg_obrazac");
const QString kIsprave = QStringLiteral("sg_popis_isprave");
const QString kNapomene = QStringLiteral("sg_napomena");
constexpr int kNajviseURedu = 10000;

// A recipient row writes the cells that are its own; the merged ones it covers hold nothing.
constexpr int kStupciPrimatelja[] = {0, 1, 6, kStupacRezidentnosti, 10, kStupacRacuna};

// A cell's text on one line, as a line of the file holds it.
QString uRedak(QString t) {
    return t.replace(u'\r', u' ').replace(u'\n', u' ');
}

struct Celija {
    int stupac, red;
    QString tekst;
};

struct GridDokumenta {
    int redaka = -1;  // none read yet
    std::vector<Celija> celije;
};

// What a document holds, read whole before anything of the window changes.
struct Sadrzaj {
    std::vector<std::pair<QString, QString>> polja;
    std::map<QString, GridDokumenta> gridovi;
};

int cijeliBroj(const QString& tekst, const QString& sto) {
    bool ok = false;
    const int n = tekst.toInt(&ok);
    if (!ok || tekst.trimmed() != tekst || tekst.isEmpty())
        throw Error(QStringLiteral("\"%1\" nije cijeli broj (%2).").arg(tekst, sto));
    return n;
}

QString imeGrida(const QString& ime) {
    for (const QString& g : {kObrazac, kIsprave, kNapomene})
        if (ime.compare(g, Qt::CaseInsensitive) == 0) return g;
    throw Error(QStringLiteral("Obrazac nema tablice \"%1\".").arg(ime));
}

void redak(Sadrzaj& s, const QString& red) {
    if (const qsizetype at = red.indexOf(kDolar); at >= 0) {
        s.polja.emplace_back(red.left(at), red.mid(at + kDolar.size()));
        return;
    }
    if (const qsizetype at = red.indexOf(kBrojRedova); at >= 0) {
        const QString ime = imeGrida(red.left(at));
        const int n = cijeliBroj(red.mid(at + kBrojRedova.size()), QStringLiteral("broj redova"));
        const bool obrazac = ime == kObrazac;
        const bool uGranicama = obrazac ? n >= kPrviRed + 2 && n <= kNajviseRedaka && n % 2 == 1
                                        : n >= 1 && n <= kNajviseURedu;
        if (!uGranicama)
            throw Error(QStringLiteral("%1 nije dopušten broj redova tablice %2.").arg(n).arg(ime));
        GridDokumenta& g = s.gridovi[ime];
        g.redaka = n;
        g.celije.clear();
        return;
    }
    const QStringList dijelovi = red.split(u'$');
    if (dijelovi.size() < 4)
        throw Error(QStringLiteral("Redak nije redak ovog obrasca: \"%1\".").arg(red));
    const QString ime = imeGrida(dijelovi[0]);
    GridDokumenta& g = s.gridovi[ime];
    const int stupac = cijeliBroj(dijelovi[1], QStringLiteral("stupac"));
    const int r = cijeliBroj(dijelovi[2], QStringLiteral("red"));
    if (g.redaka < 0)
        throw Error(QStringLiteral("Tablica %1 nema broja redova prije svojih ćelija.").arg(ime));
    const int stupaca = ime == kObrazac ? kStupaca : 1;
    const int prvi = ime == kObrazac ? kPrviRed : 0;
    if (stupac < 0 || stupac >= stupaca)
        throw Error(QStringLiteral("Tablica %1 nema stupca %2.").arg(ime).arg(stupac));
    if (r < prvi || r >= g.redaka)
        throw Error(QStringLiteral("Tablica %1 nema reda %2.").arg(ime).arg(r));
    // The text is the rest of the line: a "$" inside it stays.
    const qsizetype od = dijelovi[0].size() + dijelovi[1].size() + dijelovi[2].size() + 3;
    g.celije.push_back({stupac, r, red.mid(od)});
}

Sadrzaj procitaj(const QStringList& redci, const QString& izvor) {
    Sadrzaj s;
    for (qsizetype i = 0; i < redci.size(); ++i) {
        if (redci[i].isEmpty() && i == redci.size() - 1) break;
        try {
            redak(s, redci[i]);
        } catch (const Error& e) {
            throw Error(QStringLiteral("Dokument \"%1\" je oštećen u %2. retku: %3 "
                                       "Podaci obrasca nisu promijenjeni.")
                            .arg(izvor, QString::number(i + 1), e.message()));
        }
    }
    return s;
}

}  // namespace

QStringList IdhRedci(const ControlRegistry& k) {
    QStringList redci;
    for (int n = 1; n <= kBrojPolja; ++n)
        if (const auto* e = k.find<EditControl>(ob(n)))
            redci << e->name() + kDolar + uRedak(e->text());
    const Grid& g = k.get<GridControl>(kObrazac).grid();
    redci << kObrazac + kBrojRedova + QString::number(g.rowCount());
    const auto celija = [&](const QString& ime, int s, int r, const QString& t) {
        redci << ime + u'$' + QString::number(s) + u'$' + QString::number(r) + u'$' + uRedak(t);
    };
    for (int r = kPrviRed; r < g.rowCount(); ++r) {
        if ((r - kPrviRed) % 2 == 0) {
            for (int s : kStupciPrimatelja) celija(kObrazac, s, r, g.cell(s, r));
        } else {
            for (int s = 1; s < kStupaca; ++s) celija(kObrazac, s, r, g.cell(s, r));
        }
    }
    for (const QString& ime : {kIsprave, kNapomene}) {
        const Grid& l = k.get<GridControl>(ime).grid();
        redci << ime + kBrojRedova + QString::number(l.rowCount());
        for (int r = 0; r < l.rowCount(); ++r) celija(ime, 0, r, l.cell(0, r));
    }
    return redci;
}

void IdhSpremi(const ControlRegistry& kontrole, const QString& put) {
    // Whatever is saved must open again: the written file is read back first.
    text::writeCp1250Lines(put, IdhRedci(kontrole), [&](const QString& privremena) {
        try {
            procitaj(text::readCp1250Lines(privremena), put);
        } catch (const Error& e) {
            throw Error(QStringLiteral("Dokument \"%1\" nije spremljen jer se ne bi mogao "
                                       "ponovo otvoriti (%2) Prethodni dokument je sačuvan.")
                            .arg(put, e.message()));
        }
    });
}

void IdhUcitaj(ControlRegistry& k, const QStringList& redci, const QString& izvor) {
    const Sadrzaj s = procitaj(redci, izvor);
    for (const auto& [ime, tekst] : s.polja) {
        auto* e = k.find<EditControl>(ime);
        if (!e) continue;
        e->setText(tekst);
        if (ime.compare(ob(4), Qt::CaseInsensitive) == 0) {
            auto& godine = k.get<ComboControl>(QStringLiteral("cb_godine"));
            if (const int i = godine.indexOfText(tekst.mid(6, 4)); i >= 0) godine.setItemIndex(i);
        }
    }
    // The switch follows the names the document holds.
    auto& osoba = k.get<CheckBoxControl>(ob(10));
    if (!k.get<EditControl>(ob(6)).text().isEmpty())
        osoba.setChecked(false);
    else if (!k.get<EditControl>(ob(8)).text().isEmpty())
        osoba.setChecked(true);
    for (const auto& [ime, g] : s.gridovi) {
        if (g.redaka < 0) continue;
        auto& gc = k.get<GridControl>(ime);
        Grid& grid = gc.grid();
        if (ime == kObrazac && gc.sheet()) {
            ResetGrida(*gc.sheet());
            grid.setRowCount(g.redaka);
            SpojiSve(*gc.sheet());
        } else {
            grid.setRowCount(g.redaka);
            for (int r = 0; r < grid.rowCount(); ++r) grid.setCell(0, r, QString());
        }
        for (const Celija& c : g.celije) grid.setCell(c.stupac, c.red, c.tekst);
        if (gc.sheet()) gc.sheet()->fitRowHeights();
    }
}

void IdhOtvori(ControlRegistry& kontrole, const QString& put) {
    IdhUcitaj(kontrole, text::readCp1250Lines(put), put);
}

}  // namespace veltrano::inodoh
