#include <QFileInfo>

#include "common/datoteke.h"
#include "common/datumi.h"
#include "forms/profit/pd_po/pd_po.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano::pd_po {
namespace {

using S = QString;

// The cells a ".pdp" keeps of each table, in the order it keeps them: row by
// row, and within a row by column.
std::vector<std::pair<int, int>> spremljeneCelije(int t) {
    std::vector<std::pair<int, int>> c;
    if (t == 0) {
        for (int r = 3; r <= 9; ++r) c.emplace_back(2, r);
        return c;
    }
    c = {{2, 1}, {4, 1}};
    const int zadnji = t == 1 ? 10 : 17;
    for (int r = 4; r <= zadnji; ++r) {
        if (t == 2 && r == 17) c.emplace_back(3, r);
        c.emplace_back(4, r);
    }
    return c;
}

int indeksTablice(const QString& ime) {
    for (size_t i = 0; i < Tablice().size(); ++i)
        if (ime == QString::fromUtf16(Tablice()[i].ime)) return static_cast<int>(i);
    return -1;
}

QString vrijednost(const Control* c) {
    if (!c) return {};
    if (auto* e = qobject_cast<const EditControl*>(c)) return e->text();
    if (auto* d = qobject_cast<const DateControl*>(c)) return d->date().toString(u"dd.MM.yyyy");
    if (auto* s = qobject_cast<const SpinEditControl*>(c)) return QString::number(s->value());
    if (auto* k = qobject_cast<const CheckBoxControl*>(c)) return k->checked() ? S("DA") : S("NE");
    return {};
}

}  // namespace

std::vector<TZapisPoljaKratki> ZapisiPdp(const ControlRegistry& k) {
    std::vector<TZapisPoljaKratki> z;
    // Every number gets its record, also the numbers without a control.
    for (int n = 1; n <= kBrojPolja; ++n)
        z.push_back({.Naziv = pdpo(n), .Tag = kTag, .Vrijednost = vrijednost(k.find(pdpo(n)))});
    for (size_t t = 0; t < Tablice().size(); ++t) {
        const OpisTablice& o = Tablice()[t];
        const QString ime = QString::fromUtf16(o.ime);
        const Grid& g = k.get<GridControl>(ime).grid();
        for (const auto& [c, r] : spremljeneCelije(static_cast<int>(t))) {
            const QString tekst = g.cell(c, r);
            if (tekst.isEmpty()) continue;
            z.push_back({.Naziv = ime,
                         .Tag = kTag,
                         .BrojRedova = o.redova,
                         .Stupac = c,
                         .Red = r,
                         .Vrijednost = tekst});
        }
    }
    return z;
}

void PrimijeniPdp(ControlRegistry& k, const std::vector<TZapisPoljaKratki>& zapisi,
                  const QString& ime) {
    const auto ostecen = [&ime](size_t zapis, const QString& zasto) {
        return Error(S("Datoteka \"%1\" je oštećena u %2. zapisu: %3 Ništa nije učitano.")
                         .arg(ime)
                         .arg(zapis + 1)
                         .arg(zasto));
    };
    for (size_t i = 0; i < zapisi.size(); ++i) {
        const TZapisPoljaKratki& z = zapisi[i];
        if (const int t = indeksTablice(z.Naziv); t >= 0) {
            const auto celije = spremljeneCelije(t);
            if (std::ranges::find(celije, std::pair{z.Stupac, z.Red}) == celije.end())
                throw ostecen(i, S("tablica \"%1\" nema ćeliju u stupcu %2, retku %3.")
                                     .arg(z.Naziv)
                                     .arg(z.Stupac)
                                     .arg(z.Red));
        } else if (z.Naziv.startsWith(S("pdpo_"))) {
            const Control* c = k.find(z.Naziv);
            if (qobject_cast<const DateControl*>(c) && !z.Vrijednost.trimmed().isEmpty() &&
                !DatumIspravan(z.Vrijednost.trimmed()))
                throw ostecen(i, S("\"%1\" nije datum (%2).").arg(z.Vrijednost, z.Naziv));
            bool broj = false;
            if (qobject_cast<const SpinEditControl*>(c) && !z.Vrijednost.isEmpty() &&
                (z.Vrijednost.toInt(&broj), !broj))
                throw ostecen(i, S("\"%1\" nije broj mjeseci (%2).").arg(z.Vrijednost, z.Naziv));
        }
    }

    const QString kutije[] = {kAutoII, kAutoDI, kAutoDII};
    for (const QString& a : kutije) k.get<CheckBoxControl>(a).setChecked(false);
    SlozTablice(k);
    for (const TZapisPoljaKratki& z : zapisi) {
        if (indeksTablice(z.Naziv) >= 0) {
            k.get<GridControl>(z.Naziv).grid().setCell(z.Stupac, z.Red, z.Vrijednost);
            continue;
        }
        if (!z.Naziv.startsWith(S("pdpo_"))) continue;
        Control* c = k.find(z.Naziv);
        if (auto* e = qobject_cast<EditControl*>(c))
            e->setText(z.Vrijednost);
        else if (auto* s = qobject_cast<SpinEditControl*>(c); s && !z.Vrijednost.isEmpty())
            s->setValue(z.Vrijednost.toInt());
        else if (auto* d = qobject_cast<DateControl*>(c); d && !z.Vrijednost.trimmed().isEmpty())
            d->setDate(TekstUDatum(z.Vrijednost));
        else if (auto* b = qobject_cast<CheckBoxControl*>(c))
            b->setChecked(z.Vrijednost == u"DA");
    }
    for (const QString& a : kutije) k.get<CheckBoxControl>(a).setChecked(true);
}

OpisDokumenta OpisDokumentaPdPo() {
    OpisDokumenta d;
    d.naslov = S("Obrazac PD-PO");
    d.filter = S("PDP (*.pdp)|*.pdp");
    d.zadanaEkstenzija = S("pdp");
    d.kodListe = S("PD_PO");
    d.kodArhive = S("PD-PO");
    d.forma = kForma;
    d.poljeNaziva = pdpo(3);
    d.datotekaUNaslovu = true;
    d.nazivDatoteke = [](const ControlRegistry& k) {
        return NazivDokumenta(S("Obrazac PD-PO"), k.get<EditControl>(pdpo(3)).text(),
                              QString::number(k.get<DateControl>(pdpo(1)).date().year()));
    };
    d.pisi = [](const ControlRegistry& k, const QString& put) {
        zapis_polja_kratki::spremi(put, ZapisiPdp(k));
    };
    d.citaj = [](ControlRegistry& k, const QString& put) {
        if (!QFileInfo::exists(put)) throw Error(S("File ne postoji"));
        PrimijeniPdp(k, zapis_polja_kratki::ucitaj(put), QFileInfo(put).fileName());
    };
    return d;
}

}  // namespace veltrano::pd_po
