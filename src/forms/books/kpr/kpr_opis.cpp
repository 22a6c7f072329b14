/*
 * Describes the KPR book to the rest of the program: how it is saved, how it is printed and how
 * its window is put together. registriraj_kpr gathers these parts into one form description and
 * hands it to the register. For saving, pisi writes the lines made by KprRedci under the layout
 * from raspored. For printing, IzvjestajKpr lays out a report of named, empty items, and IspisKpr
 * must then fill them by the same names and attach the row source and the page callbacks. Those
 * callbacks compute the carried sums from the grid while the pages are being made.
 */
#include <array>

#include "common/obrazac/izbornik_obrasca.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/pdf_pisac.h"
#include "forms/books/kpr/kpr.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/amounts.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"

namespace veltrano {
namespace kpr {
namespace {

using S = QString;
using report::Align;
using report::Band;
using report::Item;

// The totals are named after their 1-based column, so the ZBR_ family runs to 7 although the form
// has only ZBR_5 to ZBR_7. The grid part begins at the first data row, which keeps the headers out
// of the document.
dokument::DocumentLayout raspored() {
    return dokument::DocumentLayout(dokument::LineStyle::GridBrRd)
        .family(S("obr_"), kBrojPolja)
        .family(S("ZBR_"), 7)
        .grid(kTablica, kPrviRed, 0, kStupaca - 1);
}

// The save's name asks for the first line's date; the document itself is
// always written, so that closing the window can tell typed work.
void pisi(const ControlRegistry& k, const QString& put) {
    raspored().saveLines(k, KprRedci(k), put);
}

// The book's columns in millimetres across a landscape page of 10 mm margins.
constexpr std::array<double, kStupaca> kSirine = {16, 26, 32, 83, 40, 40, 40};

// The left edge of a column is the sum of the widths before it: lijevo(StGotovina) is 16 + 26 + 32
// + 83 = 157. Called with kStupaca it gives the full width of the table, 277.
double lijevo(int stupac) {
    double x = 0;
    for (int c = 0; c < stupac; ++c) x += kSirine[size_t(c)];
    return x;
}

// Item names carry the 1-based column, so "ispis_p0_" with StGotovina (4) becomes "ispis_p0_5".
// Building and filling the report both go through here, which keeps the names equal.
QString ime(const char* prefiks, int stupac) {
    return QString::fromLatin1(prefiks) + QString::number(stupac + 1);
}

// One row of the three amounts under columns 5 to 7.
void iznosi(Band& b, const char* prefiks, double y) {
    // The labels are made without text; IspisKpr sets it later by name. The width is 1 mm short of
    // the column, so right-aligned figures stay clear of the next one.
    for (int c = StGotovina; c <= StUkupno; ++c)
        b.label(ime(prefiks, c), lijevo(c), y, kSirine[size_t(c)] - 1, 4)
            .setAlign(Align::Right)
            .setBold()
            .setSize(8);
}

// The sums of columns 5 to 7 of rows from the first data row to `red`.
std::array<long double, 3> zbrojeviDo(const Grid& g, int red) {
    std::array<long double, 3> z{};
    // A `red` before the first data row gives three zeros, and one past the end stops at the last
    // row.
    for (int r = kPrviRed; r <= red && r < g.rowCount(); ++r)
        for (int c = StGotovina; c <= StUkupno; ++c) {
            // Text that is no amount, an empty cell included, is left out of the sum, so a page
            // can be finished where iznosCelije would throw.
            const auto v = amounts::tryParse(g.cell(c, r).trimmed());
            if (v) z[size_t(c - StGotovina)] += *v;
        }
    return z;
}

}  // namespace

QStringList KprRedci(const ControlRegistry& k) {
    QStringList redci;
    // Each field is one line, the name and the value parted by the first comma, as in
    // "obr_7,text". Line breaks inside a value become spaces, because they would otherwise split
    // the entry into several lines.
    for (int n = 1; n <= kBrojPolja; ++n)
        if (const QString t = k.get<EditControl>(polje(n)).text(); !t.isEmpty())
            redci << polje(n) + u',' + QString(t).replace(u'\r', u' ').replace(u'\n', u' ');
    for (int c = StGotovina; c <= StUkupno; ++c)
        if (const auto& a = k.get<AmountControl>(zbroj(c)); a.value() != 0)
            redci << zbroj(c) + u',' + a.text();
    // Uses a layout of the grid alone, since the fields and totals have already been added above;
    // the full raspored() would bring them in a second time.
    redci << dokument::DocumentLayout(dokument::LineStyle::GridBrRd)
                 .grid(kTablica, kPrviRed, 0, kStupaca - 1)
                 .write(k);
    return redci;
}

OpisDokumenta OpisDokumentaKpr() {
    OpisDokumenta d;
    d.naslov = S("Obrazac KPR");
    // pisi calls the same raspored(), so a change to the layout reaches both this description and
    // the writing.
    d.raspored = raspored();
    d.filter = S("KPR (*.kpr)|*.kpr");
    d.zadanaEkstenzija = S("kpr");
    d.kodArhive = S("KPR");
    d.forma = kForma;
    d.tab = 0;
    d.poljeNaziva = polje(2);
    d.redSamoSObveznikom = true;
    d.datotekaUNaslovu = true;
    // NazivDatoteke throws when the first line has no valid date, while pisi does not depend on
    // that date.
    d.nazivDatoteke = NazivDatoteke;
    d.pisi = pisi;
    return d;
}

// Positions and sizes are in millimetres. The item names are a contract with IspisKpr: a label
// renamed here has to be renamed there too.
std::unique_ptr<report::Report> IzvjestajKpr() {
    auto rp = std::make_unique<report::Report>(S("rp_obrasci"));
    rp->orientation = report::Orientation::Landscape;
    rp->margins = {10, 10, 10, 10};
    report::SubReport& sr = rp->addSubReport(S("knjiga"));
    const double sirina = lijevo(kStupaca);

    Band& t = sr.title;
    t.height = 52;
    t.label(S("lb_obrazac"), sirina - 60, 0, 60, 4, S("Obrazac KPR")).setAlign(Align::Right);
    t.label(S("lb_iznosi"), sirina - 60, 4.5, 60, 4, S("- iznosi u eurima i centima -"))
        .setAlign(Align::Right)
        .setSize(7);
    t.label(S("lb_i"), 0, 0, 150, 4.5, S("I. OPĆI PODACI O POREZNOM OBVEZNIKU")).setBold();
    const struct {
        const char16_t* natpis;
        int polje;
        double y;
    } redovi[] = {
        {u"1. NAZIV DJELATNOSTI", 1, 6},
        {u"2. IME I PREZIME PODUZETNIKA/NOSITELJA ZAJEDNIČKE DJELATNOSTI", 2, 11},
        {u"3. ADRESA PREBIVALIŠTA/UOBIČAJENOG BORAVIŠTA", 3, 16},
        {u"4. OIB PODUZETNIKA/NOSITELJA ZAJEDNIČKE DJELATNOSTI", 4, 21},
        {u"1. NAZIV", 5, 33},
        {u"2. ADRESA", 6, 38},
    };
    // Each entry makes a caption and an empty value label beside it. obr_8 is placed separately
    // because it shares the line of obr_1 at y 6, and obr_7 stands in the summary by the
    // signature.
    for (const auto& r : redovi) {
        t.label(S("lb_obr_%1").arg(r.polje), 0, r.y, 110, 4, QString::fromUtf16(r.natpis))
            .setSize(7);
        t.label(S("ispis_obr_%1").arg(r.polje), 112, r.y, 120, 4).setBold().setSize(8);
    }
    t.label(S("lb_obr_8"), 200, 6, 35, 4, S("ŠIFRA DJELATNOSTI")).setSize(7);
    t.label(S("ispis_obr_8"), 236, 6, 30, 4).setBold().setSize(8);
    t.label(S("lb_ii"), 0, 27, 150, 4.5, S("II. PODACI O POSLOVNOJ JEDINICI")).setBold();
    t.label(S("lb_naslov"), 0, 45, sirina, 6, S("KNJIGA PROMETA"))
        .setBold()
        .setSize(12)
        .setAlign(Align::Center);

    Band& h = sr.header;
    h.height = 24;
    const std::array<const char16_t*, kStupaca> naslovi = {
        u"R. BR",
        u"NADNEVAK",
        u"BROJ TEMELJNICE",
        u"OPIS ISPRAVA O PRIMICIMA U GOTOVINI",
        u"IZNOS NAPLAĆEN U GOTOVINI/ČEKOVIMA",
        u"IZNOS NAPLAĆEN BEZGOTOVINSKIM PUTEM (1)",
        u"UKUPNO NAPLAĆEN IZNOS"};
    // The 24 mm of the header hold the column titles down to 10.8, the column numbers down to 15
    // and, below the frame, the row of sums brought forward at 16.
    h.hline(S("ln_h_0"), 0, 0, sirina);
    for (int c = 0; c < kStupaca; ++c) {
        h.label(ime("lb_st_", c), lijevo(c) + 0.5, 0.5, kSirine[size_t(c)] - 1, 10,
                QString::fromUtf16(naslovi[size_t(c)]))
            .setSize(7)
            .setAlign(Align::Center)
            .setWordWrap();
        h.label(ime("lb_br_", c), lijevo(c), 11, kSirine[size_t(c)], 4,
                c == StUkupno ? S("7 (5+6)") : QString::number(c + 1))
            .setSize(7)
            .setAlign(Align::Center);
        h.vline(ime("ln_hv_", c), lijevo(c), 0, 15);
    }
    h.vline(S("ln_hv_kraj"), sirina, 0, 15);
    h.hline(S("ln_h_1"), 0, 10.8, sirina);
    h.hline(S("ln_h_2"), 0, 15, sirina);
    h.label(S("lb_prijenos_p0"), 0, 16, lijevo(StGotovina) - 2, 4,
            S("Prijenos s prethodne stranice:"))
        .setBold()
        .setSize(8);
    iznosi(h, "ispis_p0_", 16);
    for (int c = StGotovina; c <= StUkupno; ++c)
        rp->item(ime("ispis_p0_", c))->hiddenOnFirstPage = true;

    Band& d = sr.detail;
    d.height = 5;
    for (int c = 0; c < kStupaca; ++c) {
        // The field name, "IZNOS1" to "IZNOS7", is what the row source in IspisKpr takes apart to
        // find the column. The local name hides the function polje within this loop.
        const QString polje = ime("IZNOS", c);
        // The document number and the description may wrap and make the row taller; the lines
        // drawn below are set to stretch as well, so that the frame follows the row's height.
        Item& it = c == StTemeljnica || c == StOpis
                       ? d.memo(S("pp_") + polje, lijevo(c) + 0.5, 0.5, kSirine[size_t(c)] - 1, 4)
                             .setWordWrap()
                             .setStretch()
                       : d.label(S("pp_") + polje, lijevo(c) + 0.5, 0.5, kSirine[size_t(c)] - 1, 4);
        it.setField(polje).setSize(8);
        if (c == StRedniBroj || c >= StGotovina) it.setAlign(Align::Right);
        d.vline(ime("ln_dv_", c), lijevo(c), 0, 5).setStretch().setPen(0.1);
    }
    d.vline(S("ln_dv_kraj"), sirina, 0, 5).setStretch().setPen(0.1);
    d.hline(S("ln_d"), 0, 5, sirina).setStretch().setPen(0.1);

    Band& f = sr.footer;
    f.height = 11;
    f.label(S("lb_prijenos_p1"), 0, 0.5, lijevo(StGotovina) - 2, 4,
            S("Prijenos na iduću stranicu:"))
        .setBold()
        .setSize(8)
        .hiddenOnLastPage = true;
    iznosi(f, "ispis_p1_", 0.5);
    // The last page carries nothing forward, its sums stand in the summary. The items are looked
    // up by name, so iznosi has to have made them before this loop.
    for (int c = StGotovina; c <= StUkupno; ++c)
        rp->item(ime("ispis_p1_", c))->hiddenOnLastPage = true;
    f.pageNumber(S("lb_stranica"), sirina - 50, 6, 50, 4, S("stranica {page} od {pages}"))
        .setSize(7)
        .setAlign(Align::Right);

    Band& u = sr.summary;
    u.height = 40;
    u.label(S("lb_ukupno"), 0, 1, lijevo(StGotovina) - 2, 4, S("UKUPNO:")).setBold();
    // These three labels take the form's own totals, not sums worked out during printing.
    iznosi(u, "ispis_zbr_", 1);
    u.label(S("lb_nadnevak"), 0, 9, 25, 4, S("NADNEVAK")).setSize(8);
    u.label(S("ispis_obr_7"), 26, 9, 120, 4).setSize(8);
    u.label(S("lb_potpis"), sirina - 80, 9, 80, 4, S("Pečat i potpis ovlaštene osobe"))
        .setSize(8)
        .setAlign(Align::Center);
    u.hline(S("ln_potpis"), sirina - 80, 20, 80);
    u.label(S("lb_napomena"), 0, 26, sirina, 8,
            S("1 Popunjava porezni obveznik koji porez na dohodak od samostalne djelatnosti "
              "plaća u paušalnom iznosu u skladu s Pravilnikom o paušalnom oporezivanju "
              "samostalnih djelatnosti"))
        .setSize(7)
        .setWordWrap();
    return rp;
}

// Field texts and totals are copied into the report now, but the table's cells are read only when
// the rows are asked for. The report keeps a pointer to the grid and its callbacks one to the
// report itself, so both must live, and the grid stay unchanged, until printing is done.
void IspisKpr(report::Report& r, const ControlRegistry& k) {
    for (int n = 1; n <= kBrojPolja; ++n)
        r.setText(S("ispis_obr_%1").arg(n), k.get<EditControl>(polje(n)).text());
    for (int c = StGotovina; c <= StUkupno; ++c)
        r.setText(ime("ispis_zbr_", c), k.get<AmountControl>(zbroj(c)).text());
    report::SubReport* sr = r.subReport(S("knjiga"));
    if (!sr) throw Error(S("Ispis obrasca KPR nema svoj dio izvještaja."));
    const Grid* g = &k.get<GridControl>(kTablica).grid();
    // The source starts at kPrviRed and covers the rows after the headers, so `red` is a grid row
    // and needs no shift. A table of 12 rows gives 10 records.
    sr->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
        kPrviRed, g->rowCount() - kPrviRed, [g](int red, const QString& polje) -> QString {
            const QString p = polje.toUpper();
            if (!p.startsWith(u"IZNOS")) return {};
            bool ok = false;
            const int stupac = p.mid(5).toInt(&ok) - 1;
            // "IZNOS5" leaves "5", which becomes index 4, StGotovina. A name that yields no column
            // of the table prints as empty text.
            if (!ok || stupac < 0 || stupac >= kStupaca) return {};
            const QString c = g->cell(stupac, red);
            // The line number gets its full stop only in print; the grid keeps the bare number.
            if (stupac == StRedniBroj) return c + u'.';
            return stupac >= StGotovina ? IznosZaIspis(c) : c;
        }));
    // Both ends of a page break hold the sums up to the page's last line.
    report::Report* rp = &r;
    // Adds up from the first line at each call and keeps no running sum, so the result does not
    // depend on the order in which pages are made or on a page being made twice.
    const auto prijenos = [rp, g](const char* prefiks, int red) {
        const auto z = zbrojeviDo(*g, red);
        for (int c = StGotovina; c <= StUkupno; ++c)
            rp->setText(ime(prefiks, c),
                        amounts::display(amounts::roundToCents(z[size_t(c - StGotovina)])));
    };
    // If the previous page ended at grid row 30, lastRecordBefore is 30 here and the amounts equal
    // those that page carried forward.
    sr->onPageStart = [prijenos](const report::PageInfo& p) {
        prijenos("ispis_p0_", p.lastRecordBefore);
    };
    sr->onPageEnd = [prijenos](const report::PageInfo& p) {
        // A page without a record of its own, such as one holding only the summary, has a negative
        // lastRecord and repeats the sum reached before it.
        prijenos("ispis_p1_", p.lastRecord >= 0 ? p.lastRecord : p.lastRecordBefore);
    };
}

}  // namespace kpr

// The book of takings KPR.
void registriraj_kpr(RegistarObrazaca& r) {
    using S = QString;
    OpisStranice s;
    s.tabSheet = S("ts_kpr");
    s.naslov = S("KNJIGA PROMETA - iznosi u eurima i centima -");
    // Each call makes a new engine bound to the registry it is given.
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<kpr::ObrazacKpr>(k);
    };
    // The panel takes its fields from PoljaObrasca, the same table the engine adds to its
    // registry, so names and kinds cannot drift apart.
    s.paneli = {
        {S("Obrazac KPR"),
         S("pn_1"),
         {{S("I. OPĆI PODACI O POREZNOM OBVEZNIKU"), kpr::PoljaObrasca()},
          {S("Alati"), AlatiRedova::Polja()}}},
    };
    s.dokument = kpr::OpisDokumentaKpr();
    s.klijent = kpr::Klijent;
    IspisStranice ispis;
    ispis.izvjestaj = kpr::IzvjestajKpr;
    ispis.pripremi = kpr::IspisKpr;
    // The save folder is read when the name is asked for, not at registration, so a later change
    // of the setting counts.
    ispis.nazivPdf = [](const ControlRegistry& k) {
        return kpr::NazivPdf(k, postavkeIspisa().mapaSpremanja);
    };
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = kpr::kForma;
    o.naslov = S("Obrazac KPR");
    o.sirina = 1100;
    o.gumbi = {Radnja::Novi,  Radnja::Otvori, Radnja::Spremi, Radnja::Klijenti,
               Radnja::Ispis, Radnja::Pdf,    Radnja::Izlaz};
    o.izbornici = {IzbornikObrazac(), IzbornikAlataRedova()};
    // The page is moved into the form, so everything in `s` has to be set before this point.
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
