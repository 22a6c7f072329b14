/*
 * Fills the printed return from the grids of a Dohodak2024. A static table of pipelines says which
 * rows and columns of a grid feed each sub-report; rp_obrazac reads the layout, hangs a pipeline
 * and a record handler on each sub-report it finds there and sets the before-print hook. The
 * pipelines start with a count of 0, and the hook gives them their real ranges along with the
 * labels. While records print, pl_sgGetFieldValue turns a field number into the text of a cell.
 * The report holds a plain pointer to the model, so the model must outlive it.
 */
#include "forms/income/doh_2024/doh_2024_ispis.h"

#include <QDate>
#include <algorithm>

#include "common/datoteke.h"
#include "common/paths.h"
#include "common/pdf_pisac.h"
#include "forms/income/doh_2024/doh_2024.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::doh {
namespace {

// Both ends are included: niz(0, 3) gives 0, 1, 2, 3. An end below the start gives an empty list.
std::vector<int> niz(int od, int doStupca) {
    std::vector<int> v;
    for (int s = od; s <= doStupca; ++s) v.push_back(s);
    return v;
}

// Fields 1 to n print columns 0 to n - 1.
std::vector<int> odJedan(int n) {
    // The leading -1 takes up index 0, so field 0 prints nothing and odJedan(2) gives {-1, 0, 1}.
    std::vector<int> v{-1};
    for (int s = 0; s < n; ++s) v.push_back(s);
    return v;
}

std::vector<PipelineDoh> napravi() {
    // Shorthand for the tables that may hold total lines. The last argument is a count of columns,
    // not the last index: tablica(7, 3, 7, 6) prints rows 3 to 9 and columns 0 to 5.
    const auto tablica = [](int grid, int prvi, int zapisa, int stupaca) {
        return PipelineDoh{QStringLiteral("sg_") + QString::number(grid),
                           grid,
                           prvi,
                           zapisa,
                           niz(0, stupaca - 1),
                           {},
                           true};
    };
    // The position in a column list is the field number of the layout, so inserting or removing an
    // entry shifts the fields after it. In sg_1 field 7 is the joined one and field 8 prints
    // column 10. The date lists hold grid columns, not fields: in sg_23 column 1 is field 2. Grid
    // 18 feeds two sub-reports, from rows 8 to 10 and 13 to 15.
    std::vector<PipelineDoh> v{
        {QStringLiteral("sg_1"), 1, 2, 3, {0, 1, 2, 3, 4, 5, 6, -1, 10}, {2, 4}, false},
        {QStringLiteral("sg_2"), 2, 2, 2, niz(0, 10), {2, 4}, false},
        {QStringLiteral("sg_4"), 4, 3, -1, {0, -1, 2, 3, 4, 5, 6, 7, 8}, {5, 6}, false},
        {QStringLiteral("sg_5"), 5, 0, 4, {0, 1}, {}, false},
        tablica(7, 3, 7, 6),
        tablica(8, 3, 7, 6),
        tablica(9, 4, 5, 5),
        tablica(10, 4, 5, 6),
        tablica(11, 3, 7, 6),
        tablica(12, 4, 5, 6),
        {QStringLiteral("sg_14"), 14, 3, 3, niz(0, 3), {}, false},
        tablica(15, 3, 10, 7),
        tablica(16, 4, 7, 7),
        {QStringLiteral("sg_18_1"), 18, 8, 3, niz(0, 8), {}, false},
        {QStringLiteral("sg_18_2"), 18, 13, 3, {-1, 0, 1, 5, 6, 7, 8}, {}, false},
        tablica(20, 3, 5, 3),
        {QStringLiteral("sg_21"), 21, 3, 6, niz(0, 5), {}, false},
        {QStringLiteral("sg_22"), 22, 3, 2, niz(0, 3), {}, false},
        {QStringLiteral("sg_23"), 23, 2, 5, odJedan(8), {1, 3, 5, 7}, false},
        {QStringLiteral("sg_25"), 25, 3, 8, odJedan(3), {}, false},
        {QStringLiteral("sg_26"), 26, 1, -1, odJedan(1), {}, false},
        {QStringLiteral("sg_27"), 27, 1, -1, odJedan(1), {}, false},
        {QStringLiteral("sg_28"), 28, 4, 12, odJedan(5), {}, false},
        {QStringLiteral("sg_29"), 29, 1, 3, odJedan(2), {}, false},
        {QStringLiteral("sg_30"), 30, 1, 10, odJedan(2), {}, false},
        {QStringLiteral("sg_31"), 31, 1, 16, odJedan(2), {}, false},
        {QStringLiteral("sg_32"), 32, 1, 2, odJedan(2), {}, false},
    };
    return v;
}

// The text as the grid displays it, used for figures; a position outside the grid gives an empty
// text instead of an access out of range.
QString celija(const Dohodak2024& m, int grid, int stupac, int red) {
    const Grid& g = m.sg(grid).grid();
    if (stupac < 0 || stupac >= g.colCount() || red < 0 || red >= g.rowCount()) return {};
    return m.sg(grid).displayText(stupac, red);
}

// The stored text without outer blanks, for comparing, joining and parsing, where the display
// format of celija could get in the way.
QString tekst(const Dohodak2024& m, int grid, int stupac, int red) {
    const Grid& g = m.sg(grid).grid();
    if (stupac < 0 || stupac >= g.colCount() || red < 0 || red >= g.rowCount()) return {};
    return g.cell(stupac, red).trimmed();
}

// Blank parts are dropped before joining, so no double or trailing space appears: "12", " ", "a"
// gives "12 a".
QString spoji(const QStringList& dijelovi) {
    QStringList puni;
    for (const QString& d : dijelovi)
        if (!d.trimmed().isEmpty()) puni << d.trimmed();
    return puni.join(u' ');
}

// The date of a cell with its closing dot; a text that is no date stays as typed.
QString datum(const QString& t) {
    if (t.isEmpty()) return {};
    // The first form that yields a valid date wins: "5.3.2024" fails the two-digit form, matches
    // the second and prints as "05.03.2024.".
    for (const QString& oblik : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"),
                                 QStringLiteral("dd.MM.yyyy.")}) {
        const QDate d = QDate::fromString(t, oblik);
        if (d.isValid()) return d.toString(QStringLiteral("dd.MM.yyyy")) + u'.';
    }
    return t;
}

int brojRedaka(const Dohodak2024& m, const PipelineDoh& p) {
    // Grid 4 must be asked first: its count is also -1, and the last line would give it every
    // remaining row of the grid.
    if (p.grid == 4) return brojUzdrzavanih(m);
    if (p.zapisa >= 0) return p.zapisa;
    return std::max(0, m.sg(p.grid).grid().rowCount() - p.prvi);
}

// What a total line changes on its detail band, kept as the layout has it.
struct IzvornaStavka {
    double width;
    report::Align align;
    bool bold;
    bool visible;
};

// Total lines: the caption bold and left-aligned across the identifying
// columns (as far as the grid merges it), the frame shown, the separators and
// the identifying fields hidden. Other lines as laid out. Record 0 of sg_5
// is its heading and prints bold.
void prikljuciRetke(report::SubReport& s, const Dohodak2024& m, const PipelineDoh& p) {
    // Items of the band are found by name, for example "pp_sg_7_okvir", so the names in the layout
    // must keep this pattern.
    const QString prefiks = QStringLiteral("pp_") + p.ime + u'_';
    std::vector<IzvornaStavka> izvorne;
    // Taken once, before any record prints, and matched to the items by position later.
    for (const report::Item& it : s.detail.items)
        izvorne.push_back({it.width, it.align, it.font.bold, it.visible});
    const Dohodak2024* motor = &m;
    const PipelineDoh* pipeline = &p;
    report::SubReport* sr = &s;
    // The list is captured by value because it is local to this function; the sub-report, the
    // model and the pipeline are captured as pointers and must stay where they are.
    s.onRecord = [sr, motor, pipeline, prefiks, izvorne](int zapis) {
        auto& stavke = sr->detail.items;
        // The same items serve all records, so what a total line or the bold heading changed has
        // to be undone before the next record is styled.
        for (size_t i = 0; i < stavke.size() && i < izvorne.size(); ++i) {
            stavke[i].width = izvorne[i].width;
            stavke[i].align = izvorne[i].align;
            stavke[i].font.bold = izvorne[i].bold;
            stavke[i].visible = izvorne[i].visible;
        }
        if (pipeline->grid == 5 && zapis == 0)
            for (report::Item& it : stavke)
                if (!it.field.isEmpty()) it.font.bold = true;
        if (!pipeline->ukupno) return;
        const SheetGrid& g = motor->sg(pipeline->grid);
        if (!g.grid().cell(0, zapis).contains(QStringLiteral("UKUPNO"))) return;
        // An unmerged caption counts as one column. With a span of 3, columns 1 and 2 are hidden
        // and column 3 is the first amount.
        const int spojeno = std::max(1, g.spanAt(0, zapis).cols);
        report::Item* naslov = nullptr;
        double prviIznos = 0;
        for (report::Item& it : stavke) {
            if (it.name == prefiks + QStringLiteral("okvir")) it.visible = true;
            if (it.name.startsWith(prefiks + QStringLiteral("crta_"))) it.visible = false;
            if (it.field.isEmpty()) continue;
            bool broj = false;
            const int polje = it.field.toInt(&broj);
            // Only fields with a number inside the column list go on; this keeps the index below
            // in range.
            if (!broj || polje < 0 || polje >= static_cast<int>(pipeline->stupci.size())) continue;
            const int stupac = pipeline->stupci[static_cast<size_t>(polje)];
            if (stupac == 0) naslov = &it;
            if (stupac > 0 && stupac < spojeno) it.visible = false;
            if (stupac == spojeno) prviIznos = it.x;
        }
        // Done after the loop, as the first amount may come before or after the caption among the
        // items. The caption ends 1 short of the amount: at x 10 and 60 its width becomes 49.
        // Without an amount to its right it keeps the laid-out width.
        if (naslov) {
            naslov->font.bold = true;
            naslov->align = report::Align::Left;
            if (prviIznos > naslov->x) naslov->width = prviIznos - naslov->x - 1;
        }
    };
}

// The dependants named from row 3 of sg_4 up to the first empty name.
int uzastopnih(const Dohodak2024& m) {
    const Grid& g = m.sg(4).grid();
    // Names in rows 3, 4 and 6 give 2, since the empty row 5 ends the count.
    int n = 0;
    while (3 + n < g.rowCount() && !g.cell(1, 3 + n).trimmed().isEmpty()) ++n;
    return n;
}

void oznaka(report::Report& r, const QString& ime, const QString& t) {
    r.setText(QStringLiteral("rp_") + ime, t);
}

}  // namespace

const std::vector<PipelineDoh>& pipelineiDoh() {
    // Built on the first call and not changed afterwards; the record handlers and pipelines keep
    // pointers to its elements, so it must not be resized.
    static const std::vector<PipelineDoh> v = napravi();
    return v;
}

const PipelineDoh* pipelineDoh(const QString& ime) {
    for (const PipelineDoh& p : pipelineiDoh())
        if (p.ime == ime) return &p;
    return nullptr;
}

int brojUzdrzavanih(const Dohodak2024& m) {
    // With 2 names 7 lines print, with 9 names 9. The rows below the three heading rows are the
    // upper limit, so a grid of 9 rows gives 6.
    return std::min(std::max(uzastopnih(m), 7), m.sg(4).grid().rowCount() - 3);
}

QString pl_sgGetFieldValue(const Dohodak2024& m, const PipelineDoh& p, int zapis,
                           const QString& polje) {
    bool broj = false;
    const int n = polje.trimmed().toInt(&broj);
    // Text that is no number, or a number past the column list, prints as empty.
    if (!broj || n < 0 || n >= static_cast<int>(p.stupci.size())) return {};
    if (p.grid == 1 && n == 7)
        return spoji({tekst(m, 1, 7, zapis), tekst(m, 1, 8, zapis), tekst(m, 1, 9, zapis)});
    // The lines after a gap in the dependants print only their numbers.
    if (p.grid == 4 && n > 0 && zapis >= 3 + uzastopnih(m)) return {};
    // The rules for joined fields stand before the column lookup because their entry there is -1,
    // which would end in an empty text.
    if (p.grid == 4 && n == 1) {
        const QString ime = tekst(m, 4, 1, zapis);
        return ime.isEmpty() ? QString() : ime + QStringLiteral(" / ") + tekst(m, 4, 2, zapis);
    }
    const int stupac = p.stupci[static_cast<size_t>(n)];
    if (stupac < 0) return {};
    // Dates are parsed from the stored text, other columns print as displayed.
    if (std::find(p.datumi.begin(), p.datumi.end(), stupac) != p.datumi.end())
        return datum(tekst(m, p.grid, stupac, zapis));
    return celija(m, p.grid, stupac, zapis);
}

std::unique_ptr<report::Report> rp_obrazac(const Dohodak2024& motor) {
    auto r = report::readLayoutFile(paths::MapaIspisa() + QStringLiteral("doh_2024.txt"));
    const Dohodak2024* m = &motor;
    for (const PipelineDoh& p : pipelineiDoh()) {
        report::SubReport* s = r->subReport(QStringLiteral("sr_") + p.ime);
        // A table whose sub-report the layout lacks is left out; the before-print hook makes the
        // same check.
        if (!s) continue;
        const PipelineDoh* pp = &p;
        s->pipeline = std::make_shared<report::Pipeline>(
            report::Pipeline::jit(p.prvi, 0, [m, pp](int zapis, const QString& polje) {
                return pl_sgGetFieldValue(*m, *pp, zapis, polje);
            }));
        prikljuciRetke(*s, motor, p);
    }
    r->beforePrint = [m](report::Report& rp) { rp_obrazacBeforePrint(rp, *m); };
    return r;
}

void rp_obrazacBeforePrint(report::Report& r, const Dohodak2024& m) {
    // Mind the argument order: z takes the row before the column, with column 1 as default, while
    // c takes the column first.
    const auto z = [&m](int grid, int red, int stupac = 1) { return tekst(m, grid, stupac, red); };
    const auto c = [&m](int grid, int stupac, int red) { return celija(m, grid, stupac, red); };
    const QString godina = z(0, 3);

    oznaka(r, QStringLiteral("sg_0_0"),
           z(0, 0) == QStringLiteral("Odaberite ...") ? QString() : z(0, 0));
    oznaka(r, QStringLiteral("sg_0_1"),
           z(0, 1) == QStringLiteral("Odaberite ...") ? QString() : z(0, 1));
    oznaka(r, QStringLiteral("sg_0_3"),
           QStringLiteral("PRIJAVA POREZA NA DOHODAK ZA ") + godina + QStringLiteral(". GODINU"));
    oznaka(r, QStringLiteral("sg_0_4"),
           spoji({z(0, 4), z(0, 5)}) + QStringLiteral(" / ") + z(0, 6));
    oznaka(r, QStringLiteral("sg_0_7"), z(0, 7) + QStringLiteral(", ") + spoji({z(0, 8), z(0, 9)}));
    // From here on the number in the label is one less than the row it shows: sg_0_10 prints row
    // 11.
    oznaka(r, QStringLiteral("sg_0_10"), z(0, 11));
    oznaka(r, QStringLiteral("sg_0_11"), z(0, 12));
    oznaka(r, QStringLiteral("sg_0_12"), z(0, 13));
    // Whatever is not exactly "DA", an empty cell included, shows the "ne" mark, so one of the two
    // marks is visible.
    const bool da = z(0, 14) == QStringLiteral("DA");
    r.setVisible(QStringLiteral("rp_sg_0_13_kr_da"), da);
    r.setVisible(QStringLiteral("rp_sg_0_13_kr_ne"), !da);

    // "DA" in grid 34 replaces the first two labels of section 3 with rows 1 and 2 of that grid;
    // the other labels still come from grid 3.
    const bool inozemni = z(34, 0) == QStringLiteral("DA");
    oznaka(r, QStringLiteral("sg_3_0"), inozemni ? z(34, 1) : z(3, 0));
    oznaka(r, QStringLiteral("sg_3_1"), inozemni ? z(34, 2) : z(3, 1));
    oznaka(r, QStringLiteral("sg_3_3"), z(3, 5).isEmpty() ? spoji({z(3, 6), z(3, 7)}) : z(3, 5));
    oznaka(r, QStringLiteral("sg_3_4"), spoji({z(3, 9), z(3, 10), z(3, 11), z(3, 12)}));
    oznaka(r, QStringLiteral("sg_3_5"), z(3, 13));

    // The sg_13 labels count from 0, those of sg_17 and sg_24 from 1, though all three read
    // columns 1 to 3.
    for (int s = 1; s <= 3; ++s) {
        oznaka(r, QStringLiteral("sg_13_") + QString::number(s - 1), c(13, s, 2));
        oznaka(r, QStringLiteral("sg_17_") + QString::number(s), c(17, s, 2));
        oznaka(r, QStringLiteral("sg_24_") + QString::number(s), c(24, s, 2));
    }
    for (int s = 5; s <= 8; ++s) {
        oznaka(r, QStringLiteral("sg_18_%1_16").arg(s), c(18, s, 16));
        if (s >= 6) oznaka(r, QStringLiteral("sg_18_%1_18").arg(s), c(18, s, 18));
    }
    oznaka(r, QStringLiteral("sg_18_6_17"), c(18, 6, 17));
    oznaka(r, QStringLiteral("sg_18_OIB"), z(0, 13));
    oznaka(r, QStringLiteral("sg_19_1"), c(19, 1, 0));
    // These rows follow the ones the pipelines print, rows 2 to 6 of grid 23 and 4 to 15 of grid
    // 28, and so are set as single labels.
    for (int red = 7; red <= 15; ++red)
        oznaka(r, QStringLiteral("sg_23a_") + QString::number(red), c(23, 7, red));
    for (int red = 16; red <= 18; ++red)
        oznaka(r, QStringLiteral("sg_28_") + QString::number(red), c(28, 4, red));
    oznaka(r, QStringLiteral("sg_28_godina"),
           QStringLiteral("9. UTVRĐIVANJE POREZA ZA ") + godina + QStringLiteral(". GODINU"));
    oznaka(r, QStringLiteral("napomene_4_3_8"), Dohodak2024::napomene_4_3_8());
    oznaka(r, QStringLiteral("napomene_9_6"), Dohodak2024::napomene_9_6());

    // Worked out anew for each print, since the names in grid 4 and the row counts of grids 26 and
    // 27 may have changed since the last one.
    for (const PipelineDoh& p : pipelineiDoh())
        if (report::SubReport* s = r.subReport(QStringLiteral("sr_") + p.ime); s && s->pipeline)
            s->pipeline->setRange(p.prvi, brojRedaka(m, p));

    IspisDuplex(r, postavkeIspisa().obostrano);
}

QString NazivPdfDoh(const Dohodak2024& m) {
    const Grid& g = m.sg(0).grid();
    const QString obveznik = g.cell(1, 5).trimmed() + u'_' + g.cell(1, 4).trimmed();
    return NazivDokumenta(QStringLiteral("Obrazac DOH"), obveznik, g.cell(1, 3).trimmed()) +
           QStringLiteral(".pdf");
}

}  // namespace veltrano::doh
