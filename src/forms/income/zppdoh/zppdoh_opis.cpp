#include "common/datoteke.h"
#include "common/dokument/tocne_linije.h"
#include "common/obrazac/izbornik_obrasca.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/paths.h"
#include "forms/income/zppdoh/zppdoh.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

namespace veltrano {
namespace zppdoh {
namespace {

using S = QString;

QString tekst(const ControlRegistry& k, int n) {
    const Control* c = k.find(polje(n));
    if (!c) return {};
    switch (c->kind()) {
        case ControlKind::Edit:
            return static_cast<const EditControl*>(c)->text();
        case ControlKind::Amount:
            return static_cast<const AmountControl*>(c)->text();
        case ControlKind::Memo:
            return static_cast<const MemoControl*>(c)->text();
        default:
            return {};
    }
}

dokument::DocumentLayout raspored() {
    dokument::DocumentLayout l(dokument::LineStyle::RedakKosa, dokument::MemoJoin::Zagrade);
    l.family(S("ob_"), kBrojPolja);
    for (const OpisTablice& t : Tablice()) l.grid(t.ime, t.prviRed, 0, t.stupaca - 1);
    return l;
}

// The print file fields of a table: "_sg_III_3ppField1" and so on.
QStringList poljaIspisa(const OpisTablice& t) {
    QStringList p;
    for (int c = 1; c <= t.stupaca; ++c) p << u'_' + t.ime + S("ppField") + QString::number(c);
    return p;
}

}  // namespace

QString NazivDokumentaZpp(const ControlRegistry& k) {
    return NazivDokumenta(S("Obrazac ZPP-DOH"), tekst(k, 1), tekst(k, 50));
}

QString NazivPdfZpp(const ControlRegistry& k) {
    return NazivDokumenta(S("Obrazac ZPPDOH"), tekst(k, 1), tekst(k, 50));
}

OpisDokumenta OpisDokumentaZpp() {
    OpisDokumenta d;
    d.naslov = S("Obrazac ZPP-DOH");
    d.raspored = raspored();
    d.filter = S("ZPP (*.zpp)|*.zpp");
    d.filterOtvaranja = S("Tekst (*.txt)|*.txt|ZPP (*.zpp)|*.zpp");
    d.zadanaEkstenzija = S("zpp");
    d.kodListe = S("ZPPDOH_15");
    // The request is kept in the recent list only: it writes no archive row.
    d.forma = kForma;
    d.poljeNaziva = polje(1);
    d.datotekaUNaslovu = true;
    d.nazivDatoteke = NazivDokumentaZpp;
    // Only the request's own lines count, each by its exact name (a picker
    // "ob_10_dt" is no field of the document); the whole file is checked
    // before the window is emptied and filled.
    d.citaj = [](ControlRegistry& k, const QString& put) {
        const OpisDokumenta o = OpisDokumentaZpp();
        const QStringList linije = dokument::TocneLinije(text::readCp1250Lines(put), o.raspored);
        o.raspored.check(k, linije, put);
        ocistiStranicu(k, o);
        k.get<RadioGroupControl>(polje(42)).setItemIndex(-1);
        o.raspored.read(k, linije, put);
    };
    return d;
}

QList<QStringList> RedoviIspisa(const ControlRegistry& k, int tablica) {
    const OpisTablice& t = Tablice()[static_cast<size_t>(tablica)];
    const GridControl& g = k.get<GridControl>(t.ime);
    QList<QStringList> redovi;
    for (int r = t.prviRed; r < g.grid().rowCount(); ++r) {
        QStringList red;
        for (int c = 0; c < t.stupaca; ++c)
            red << (g.sheet() ? g.sheet()->displayText(c, r) : g.grid().cell(c, r));
        redovi << red;
    }
    return redovi;
}

std::unique_ptr<report::Report> IzvjestajZpp() {
    return report::readLayoutFile(paths::MapaIspisa() + S("zppdoh.txt"));
}

void IspisZpp(report::Report& r, const ControlRegistry& k) {
    for (int n = 1; n <= 6; ++n) r.setVisible(S("r_ozn_%1").arg(n), false);
    // The tables through their print files, in the report's own temporary
    // folder, which printing empties.
    for (int t = 0; t < kTablica; ++t) {
        const OpisTablice& o = Tablice()[static_cast<size_t>(t)];
        report::SubReport* sr = r.subReport(o.podizvjestaj);
        if (!sr) continue;
        if (sr->pipeline) sr->pipeline->close();
        sr->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::text(poljaIspisa(o)));
        sr->pipeline->setFileName(r.writeTabFile(o.ispis, RedoviIspisa(k, t)));
        sr->pipeline->open();
    }
    for (int n = 1; n <= kBrojPolja; ++n) {
        const QString labela = S("r_ob_%1").arg(n);
        if (k.find(polje(n)) && r.item(labela)) r.setText(labela, tekst(k, n));
    }
    const QString da = [&k] {
        const auto& g = k.get<RadioGroupControl>(polje(42));
        return g.items().value(g.itemIndex());
    }();
    r.setVisible(S("r_ozn_1"), da == u"DA");
    r.setVisible(S("r_ozn_2"), da == u"NE");
    const int oznake[] = {32, 33, 38, 39};
    for (int i = 0; i < 4; ++i)
        r.setVisible(S("r_ozn_%1").arg(i + 3), k.get<CheckBoxControl>(polje(oznake[i])).checked());
    r.setText(S("r_ob_5"), tekst(k, 5) + S(", ") + tekst(k, 6) + u' ' + tekst(k, 7));
    r.setText(S("rb_ob_14"), tekst(k, 5) + S(", ") + tekst(k, 14) + S(" god."));
    r.setText(S("r_ob_naziv_godina"), S("OBRAZAC ZA PRIZNAVANJEM PRAVA U POSEBNOM POSTUPKU ZA ") +
                                          tekst(k, 50) + S(". GODINU"));
}

}  // namespace zppdoh

// The request for the recognition of rights in the special procedure ZPP-DOH.
void registriraj_zppdoh(RegistarObrazaca& r) {
    using S = QString;
    OpisStranice s;
    s.tabSheet = S("PageControl1");
    s.naslov = S("ZAHTJEV ZA PRIZNAVANJEM PRAVA U POSEBNOM POSTUPKU");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<zppdoh::ObrazacZpp>(k);
    };
    s.paneli = zppdoh::Paneli();
    s.stablo = S("tv_zppdoh");
    s.dokument = zppdoh::OpisDokumentaZpp();
    s.klijent = zppdoh::Klijent;
    IspisStranice ispis;
    ispis.izvjestaj = zppdoh::IzvjestajZpp;
    ispis.pripremi = zppdoh::IspisZpp;
    ispis.nazivPdf = zppdoh::NazivPdfZpp;
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = zppdoh::kForma;
    o.naslov = S("Obrazac ZPP-DOH");
    o.sirina = 1100;
    o.gumbi = {Radnja::Novi,  Radnja::Otvori, Radnja::Spremi, Radnja::Klijenti,
               Radnja::Ispis, Radnja::Pdf,    Radnja::Izlaz,  Radnja::Pomoc};
    o.izbornici = {IzbornikObrazac(), {S("&Pomoć"), {{S("Pomoć"), S("bt_pomoc")}}}};
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
