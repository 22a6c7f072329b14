#include "forms/profit/pd_ipo/pd_ipo.h"

#include <algorithm>

#include "common/identifikatori.h"
#include "common/tablice/tablice.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

namespace veltrano::pd_ipo {
namespace {

QStringList drzave() {
    QStringList out;
    try {
        const Grid& g = veltrano::tablice().tablica(QStringLiteral("sg_drzave_sifre"));
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            if (!g.cell(0, r).isEmpty()) out << g.cell(0, r);
    } catch (const Error&) {
        // Without the country table the list stays empty; the cell keeps its text.
    }
    return out;
}

}  // namespace

PdIpo::PdIpo(ControlRegistry& kontrole, QObject* parent) : QObject(parent), kontrole_(kontrole) {
    napraviKontrole();
    for (int i = 0; i < kBrojTablica; ++i) {
        const OpisTablice& t = opis(i);
        auto& gc = kontrole_.add<GridControl>(QString::fromUtf16(t.ime));
        auto s = std::make_unique<SheetGrid>(gc.grid(), QString::fromUtf16(t.oznaka));
        const Grid* g = &gc.grid();
        s->setOnFormat([g, &t](int c, int r, CellFormat& f) { pravilaCelije(*g, t, c, r, f); });
        s->setOnListFill([g](int c, int r, QStringList& stavke) {
            if (c == 2 && stavke.isEmpty() && r >= kPrviRed && !g->cell(0, r).isEmpty())
                stavke = drzave();
        });
        s->setOnValidate([this, i](int c, int r, QString& v) { return nakonUnosa(i, c, r, v); });
        tablice_[static_cast<size_t>(i)] = std::move(s);
        novaTablica(i);
    }
}

PdIpo::~PdIpo() = default;

void PdIpo::novaTablica(int i) {
    pd_ipo::novaTablica(tablica(i), opis(i));
}

void PdIpo::bt_noviClick() {
    for (int i = 0; i < kBrojTablica; ++i) novaTablica(i);
    for (int n = 1; n <= kBrojPolja; ++n) {
        Control& c = kontrole_.get(ob(n));
        if (auto* e = qobject_cast<EditControl*>(&c)) e->setText(QString());
    }
    kontrole_.get<CheckBoxControl>(ob(4)).setChecked(false);
}

void PdIpo::izracunaj(int i) {
    Grid& g = tablica(i).grid();
    IzracunUkupno(g, opis(i));
    Sveukupno(g, opis(i));
}

bool PdIpo::nakonUnosa(int i, int stupac, int red, const QString& tekst) {
    const OpisTablice& t = opis(i);
    Grid& g = tablica(i).grid();
    IzracunUkupno(g, t);
    if (std::find(t.zbrojeni.begin(), t.zbrojeni.end(), stupac) != t.zbrojeni.end())
        Sveukupno(g, t, stupac);
    // An emptied OIB is no wrong one.
    if (stupac == 1 && jeDrugiRed(g, red) && !tekst.isEmpty() && !OibIspravan(tekst))
        Q_EMIT poruka(QStringLiteral("Ili OIB nije dobar ili broj nije OIB!!!"));
    return true;
}

void PdIpo::dodajOsobu(int i) {
    const OpisTablice& t = opis(i);
    Grid& g = tablica(i).grid();
    if (g.cell(0, kPrviRed) != u"1") {
        g.setCell(0, kPrviRed, QStringLiteral("1"));
        return;
    }
    const int zadnji = g.rowCount() - 1;
    g.insertRows(zadnji, 3);
    g.setCell(t.kljuc, zadnji + 2, kUkupno);
    Numeracija(g, t.kljuc);
    tablica(i).fitRowHeights();
}

bool PdIpo::obrisiOsobu(int i, int red) {
    const OpisTablice& t = opis(i);
    Grid& g = tablica(i).grid();
    if (red < kPrviRed || red >= g.rowCount() || g.cell(0, red).isEmpty()) {
        Q_EMIT poruka(QStringLiteral("Niste odabrali red s rednim brojem."));
        return false;
    }
    const int u = UkupnoRedBroj(g, t.kljuc, red);
    if (u == 0) return false;
    if (red == kPrviRed && u + 1 == g.rowCount() - 1) {
        for (int r = red; r <= u; ++r)
            for (int c = 1; c < t.stupaca; ++c) g.setCell(c, r, QString());
        g.setCell(t.kljuc, u, kUkupno);
    } else {
        g.removeRows(red, u - red + 1);
    }
    Numeracija(g, t.kljuc);
    Sveukupno(g, t);
    tablica(i).fitRowHeights();
    return true;
}

int PdIpo::dodajRed(int i, int red) {
    const OpisTablice& t = opis(i);
    if (t.prviStupacReda <= 0) return -1;
    Grid& g = tablica(i).grid();
    red = std::clamp(red, kPrviRed, g.rowCount() - 1);
    int prvi = 0;
    if (!KontrolaPopunjenosti(g, t, red, prvi)) {
        Q_EMIT poruka(QStringLiteral("Prazan red već postoji!"));
        return -1;
    }
    const int u = UkupnoRedBroj(g, t.kljuc, prvi);
    if (u == 0) return -1;
    g.insertRows(u, 1);
    const QString punilo = t.punila ? kPunilo : QString();
    if (u + 1 == prvi + 3) {
        // The person's third data row was the "Ukupno" row: it moves up.
        prebaciRedIspredUkupnoUUkupno(g, u + 1, u);
        for (int c = 1; c <= 3; ++c) g.setCell(c, u + 1, punilo);
    } else {
        for (int c = 1; c <= 3; ++c) g.setCell(c, u, punilo);
    }
    izracunaj(i);
    tablica(i).fitRowHeights();
    return u;
}

int PdIpo::obrisiRed(int i, int red) {
    const OpisTablice& t = opis(i);
    if (t.prviStupacReda <= 0) return -1;
    Grid& g = tablica(i).grid();
    const int prvi = RedRedniBrojPremaGore(g, red);
    const int u = prvi > 0 ? UkupnoRedBroj(g, t.kljuc, prvi) : 0;
    if (u == 0) {
        Q_EMIT poruka(QStringLiteral("Nije odabran dobar red za brisanje!"));
        return -1;
    }
    const QString oznaka = g.cell(t.kljuc, red);
    if (g.cell(0, red).isEmpty() && oznaka != kUkupno && oznaka != kSveukupno && red > prvi + 2) {
        g.removeRows(red, 1);
    } else if (u == prvi + 2) {
        Q_EMIT poruka(QStringLiteral("Broj redova je u redu!"));
        return -1;
    } else if (u == prvi + 3) {
        prebaciRedIspredUkupnoUUkupno(g, u - 1, u);
        g.removeRows(u - 1, 1);
    } else {
        Q_EMIT poruka(QStringLiteral("Nije odabran dobar red za brisanje!"));
        return -1;
    }
    izracunaj(i);
    tablica(i).fitRowHeights();
    return std::max(red - 1, kPrviRed);
}

}  // namespace veltrano::pd_ipo
