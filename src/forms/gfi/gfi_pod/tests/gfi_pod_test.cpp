/*
 * Drives the GFI-POD window's engine without a window and compares the text and amounts left in
 * its sheets. A test builds a new engine with its registry, then either types through upisi or
 * editCell, which run the sums, or plants text with setCell, which does not. Much of the checking
 * rests on that difference: a planted stale or damaged cell shows whether a later edit recomputed.
 * Further tests switch the language and read back titles, labels and visible tabs, or check grid
 * shapes and loaded tables. Typed entries and the maps of amounts go row first, while the grid
 * calls take the column first.
 */
#include "forms/gfi/gfi_pod/gfi_pod.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "forms/gfi/gfi_pod/rdg.h"
#include "forms/gfi/gfi_pod/tests/unos_lista.h"
#include "platform/base/error.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

using test::Unos;

// The window's engine with its registry, as the window creates it.
struct Gfi {
    // Members are initialised in the order they are declared: the registry must exist before the
    // engine that takes it, and the engine before the reference to its sheet. Reordering these
    // lines would use an object before its construction.
    ControlRegistry kontrole;
    GfiPod motor{kontrole};
    SheetGrid& rdg = motor.sg_rdg();

    // Types into the sheet as the user does.
    void upisi(const std::vector<Unos>& unosi) { test::upisi(rdg, unosi); }
    // Every amount of both year columns, as text.
    std::map<std::pair<int, int>, QString> iznosi() const {
        // Returned by value with {row, column} keys, so a test can keep one map as a snapshot and
        // compare it with a later one after further edits.
        return test::celije(rdg, {rdg::Prethodna, rdg::Tekuca}, 2);
    }
};

}  // namespace

// Each case is typed into an empty sheet; the expected amounts were worked
// out by hand from the lines' definitions.
TEST(GfiRdg, SumsFollowTheUsersTyping) {
    // An entry is {row, column, text}. In "expenses above income", row 8 is 1500 + 200 = 1700 and
    // row 55 adds the 50 of row 44 to give 1750. Row 56 is then 1000 - 1750 = -750, which row 57
    // shows as no profit (0) and row 58 as a loss of 750, without its sign.
    const struct {
        const char* naziv;
        std::vector<Unos> unosi;
        // Expected amounts of column 7 by row; a row left out here is not checked. In "tax income
        // on a loss", row 56 is 100 - 200 = -100 and the tax of row 59 is -150, so row 60 is -100
        // + 150 = 50 and the loss turns into a profit in row 61.
        std::map<int, double> tekuca;
    } slucajevi[] = {
        {"income only",
         {{4, 7, "1000"}},
         {{2, 1000},
          {8, 0},
          {54, 1000},
          {55, 0},
          {56, 1000},
          {57, 1000},
          {58, 0},
          {60, 1000},
          {61, 1000},
          {62, 0}}},
        {"expenses above income",
         {{4, 7, "1.000,00"}, {11, 7, "1500"}, {16, 7, "200"}, {44, 7, "50"}},
         {{10, 1500},
          {14, 200},
          {8, 1700},
          {42, 50},
          {55, 1750},
          {56, -750},
          {57, 0},
          {58, 750},
          {60, -750},
          {61, 0},
          {62, 750}}},
        {"tax income on a loss",
         {{4, 7, "100"}, {19, 7, "200"}, {59, 7, "-150"}},
         {{56, -100}, {57, 0}, {58, 100}, {60, 50}, {61, 50}, {62, 0}}},
        {"tax above the profit",
         {{4, 7, "1000"}, {59, 7, "1200"}},
         {{56, 1000}, {60, -200}, {61, 0}, {62, 200}}},
        {"total operations with 195 below 198",
         {{4, 7, "1000"}, {59, 7, "100"}, {65, 7, "200"}, {67, 7, "1500"}},
         {{64, 200},
          {68, -1300},
          {69, 0},
          {71, 1200},
          {72, 1200},
          {73, 0},
          {74, 1600},
          {75, -400},
          {76, 0},
          {77, 400}}},
        {"a discontinued loss",
         {{4, 7, "100"}, {66, 7, "300"}, {67, 7, "20"}},
         {{64, -300},
          {68, 0},
          {69, 320},
          {71, -200},
          {72, 0},
          {73, -200},
          {74, 20},
          {75, -220},
          {76, 0},
          {77, 220}}},
        {"rows 91, 101 and 102 in their sums",
         {{83, 7, "5"}, {91, 7, "10"}, {101, 7, "100"}, {102, 7, "1000"}, {86, 7, "1"}},
         {{84, 101}, {85, 11}, {92, 1100}, {103, 1111}, {104, 1116}}},
        {"the rest of the sections",
         {{21, 7, "1"},
          {22, 7, "2"},
          {24, 7, "4"},
          {29, 7, "8"},
          {32, 7, "16"},
          {41, 7, "32"},
          {50, 7, "64"},
          {52, 7, "128"},
          {80, 7, "3"},
          {81, 7, "4"},
          {107, 7, "5"},
          {108, 7, "6"}},
         {{20, 3},
          {23, 12},
          {8, 15},
          {31, 48},
          {54, 112},
          {55, 143},
          {56, -31},
          {79, 7},
          {106, 11}}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        // A new engine per case, since amounts left from the case before would enter the sums.
        Gfi g;
        g.upisi(s.unosi);
        for (const auto& [red, iznos] : s.tekuca)
            EXPECT_DOUBLE_EQ(g.rdg.floatAt(rdg::Tekuca, red), iznos) << "row " << red;
        // The cases type into column 7 alone, so column 6 must read as zero in all rows below the
        // two fixed ones, the header row 63 included.
        for (int r = 2; r < rdg::Redaka; ++r)
            EXPECT_EQ(g.rdg.floatAt(rdg::Prethodna, r), 0.0)
                << "the previous year follows its own edits only, row " << r;
    }
}

TEST(GfiRdg, EachYearColumnSumsItsOwnEdits) {
    Gfi g;
    g.upisi({{4, 6, "700"}, {4, 7, "900"}});
    EXPECT_EQ(g.rdg.grid().cell(6, 54), QStringLiteral("700,00"));
    EXPECT_EQ(g.rdg.grid().cell(7, 54), QStringLiteral("900,00"));
    // Overwrites the 700 of row 4 directly. Had this run the sums, row 54 would now read 1,00.
    g.rdg.grid().setCell(6, 4, QStringLiteral("1"));
    EXPECT_EQ(g.rdg.grid().cell(6, 54), QStringLiteral("700,00"))
        << "a cell set by code runs no sum";
}

TEST(GfiRdg, DiscontinuedOperationsFollowOnlyTheirLines) {
    Gfi g;
    g.upisi({{65, 7, "200"}});
    // With no other income, the 200 of row 65 is the whole profit of the total operations.
    EXPECT_EQ(g.rdg.floatAt(7, 72), 200.0);
    // A change elsewhere leaves the total operations as they were.
    g.upisi({{4, 7, "1000"}});
    EXPECT_EQ(g.rdg.floatAt(7, 56), 1000.0);
    EXPECT_EQ(g.rdg.floatAt(7, 71), 200.0);
    // A tax of zero alters no amount by itself, but an edit of row 59 does recompute the total
    // operations: row 71 picks up the waiting 1000 and becomes 1000 + 200 = 1200.
    g.upisi({{59, 7, "0"}});
    EXPECT_EQ(g.rdg.floatAt(7, 71), 1200.0);

    // Without discontinued amounts the lines they make are cleared, but
    // row 64 keeps what it holds.
    g.rdg.grid().setCell(7, 65, QString());
    // The 7,00 is a marker that no sum would produce from these entries, so it shows whether the
    // call below writes to row 64. Both cells are set directly to keep the sums from running
    // early.
    g.rdg.grid().setCell(7, 64, QStringLiteral("7,00"));
    IzracunMSFI(g.rdg);
    EXPECT_EQ(g.rdg.grid().cell(7, 64), QStringLiteral("7,00"));
    for (int r : {68, 69, 71, 72, 73, 74, 75, 76, 77})
        EXPECT_EQ(g.rdg.grid().cell(7, r), QStringLiteral("0,00")) << r;
}

TEST(GfiRdg, ANoteInAComputedRowChangesNoAmount) {
    Gfi g;
    g.upisi({{4, 7, "1000"}, {4, 6, "50"}});
    // If the note typed below ran the sums, row 2 of this column would go from 50,00 to 149,00,
    // and the comparison with the snapshot would fail.
    g.rdg.grid().setCell(6, 5, QStringLiteral("99"));  // a loaded amount the sums have not seen
    const auto prije = g.iznosi();
    // In a computed row the note column stays open to typing while the amounts are locked.
    EXPECT_TRUE(g.rdg.format(5, 2).canEdit);
    EXPECT_FALSE(g.rdg.format(7, 2).canEdit);
    g.upisi({{2, 5, "3"}});
    EXPECT_EQ(g.rdg.grid().cell(5, 2), QStringLiteral("3"));
    EXPECT_EQ(g.iznosi(), prije);
}

// A sum that meets a cell that is not a number used to write the sums before
// it and leave the later ones, so that the totals disagreed.
TEST(GfiRdg, ABadCellChangesNoSum) {
    Gfi g;
    // The 5 in column 6 gives the previous year a discontinued amount as well, so both years have
    // totals that a partly finished sum could disturb.
    g.upisi({{4, 7, "1000"}, {65, 6, "5"}});
    g.rdg.grid().setCell(7, 40, QStringLiteral("1x2"));  // as a damaged document leaves it
    const auto prije = g.iznosi();
    try {
        // Row 2 comes to 1250 with this edit, yet the sum also has to read row 40. The error must
        // therefore come before row 2 is written, or the snapshots would differ.
        g.rdg.editCell(7, 5, QStringLiteral("250"));
        // FAIL returns from the test, so the comparisons after the try block run only once the
        // Error has been caught.
        FAIL() << "the sum must stop";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(u"Cell does not contain a float value"));
        EXPECT_TRUE(e.message().contains(u"\"RDG\", redak 40, stupac 7"))
            << e.message().toStdString();
    }
    auto poslije = g.iznosi();
    // The extra parentheses are needed: braces do not shield a comma from the preprocessor, which
    // would split {5, 7} into two macro arguments.
    EXPECT_EQ((poslije[{5, 7}]), QStringLiteral("250")) << "the typed amount stays";
    // Puts the typed cell back to its old text, so that comparing the whole maps covers all the
    // other amounts at once.
    poslije[{5, 7}] = prije.at({5, 7});
    EXPECT_EQ(poslije, prije);

    // A line of the discontinued operations reads both columns first.
    g.rdg.grid().setCell(7, 40, QString());
    g.rdg.grid().setCell(6, 30, QStringLiteral("?"));
    const auto prije2 = g.iznosi();
    // The edit is in column 7 and the bad cell in column 6: a sum that finished one year before
    // reading the other would leave column 7 changed.
    EXPECT_THROW(g.rdg.editCell(7, 66, QStringLiteral("10")), Error);
    auto poslije2 = g.iznosi();
    poslije2[{66, 7}] = prije2.at({66, 7});
    EXPECT_EQ(poslije2, prije2);
}

TEST(GfiRdg, LayoutNumberingCodesAndSpans) {
    Gfi g;
    const Grid& s = g.rdg.grid();
    EXPECT_EQ(s.rowCount(), 109);
    EXPECT_EQ(s.colCount(), 8);
    EXPECT_EQ(s.fixedCols(), 5);
    EXPECT_EQ(s.fixedRows(), 2);
    EXPECT_EQ(g.kontrole.get<GridControl>(QStringLiteral("sg_rdg")).tag(), 18);
    EXPECT_EQ(s.colWidth(3), 250);
    const struct {
        // stupacOznake is the column that holds the line's mark. The deeper the line, the further
        // right it sits, and the name starts one column after it.
        int red, stupacOznake;
        const char* oznaka;
        const char* aop;
        const char* naziv;
        // The name runs from column spanOd up to the AOP code in column 4, so spanOd + span is 4
        // in each row here, as in 1 + 3 or 2 + 2.
        int spanOd, span;
    } redovi[] = {
        {2, 0, "I.", "128", "POSLOVNI PRIHODI (AOP 129 do 133)", 1, 3},
        {4, 1, "2.", "130", "Prihodi od prodaje", 2, 2},
        {11, 2, "a)", "137", "Troškovi sirovina i materijala", 3, 1},
        {41, 1, "10.", "167", "Ostali financijski prihodi", 2, 2},
        {62, 1, "2.", "188", "Gubitak razdoblja (185-182)", 2, 2},
        {108, 1, "2.", "229", "Pripisana manjinskom (nekontrolirajućem) interesu", 2, 2},
    };
    for (const auto& r : redovi) {
        EXPECT_EQ(s.cell(r.stupacOznake, r.red), QString::fromUtf8(r.oznaka)) << r.red;
        EXPECT_EQ(s.cell(4, r.red), QString::fromUtf8(r.aop)) << r.red;
        EXPECT_EQ(s.cell(r.spanOd, r.red), QString::fromUtf8(r.naziv)) << r.red;
        // Asks at column 3, the last one the name covers, so the span has to be found from inside
        // it and not just from its first cell.
        EXPECT_EQ(g.rdg.spanAt(3, r.red).cols, r.span) << r.red;
    }
    EXPECT_EQ(s.cell(0, 63).left(22), QStringLiteral("PREKINUTO POSLOVANJE ("));
    EXPECT_EQ(g.rdg.spanAt(3, 63), (CellSpan{0, 63, 4, 1}));
    EXPECT_EQ(s.cell(4, 63), QString());
    EXPECT_EQ(g.rdg.spanAt(2, 0), (CellSpan{0, 0, 4, 1}));
    EXPECT_EQ(s.cell(0, 1), QStringLiteral("1"));
    // Columns 0 to 3 count as one in this numbering, which is why column 7 carries a 5.
    EXPECT_EQ(s.cell(7, 1), QStringLiteral("5"));
    int aop = 128;
    for (const RedRdg& r : redoviRdg())
        if (r.aop) {
            // Rows with a zero code, such as headers, are skipped. The counter goes on after a
            // mismatch, so one missing code also fails the rows after it.
            EXPECT_EQ(r.aop, aop++) << "AOP codes run without a gap";
        }
    // Catches a list that ends early, which the loop cannot notice: the last code must be 229.
    EXPECT_EQ(aop, 230);

    // Drawing and editing.
    const CellFormat zbroj = g.rdg.format(7, 54), redak = g.rdg.format(7, 4),
                     zaglavlje = g.rdg.format(6, 63);
    EXPECT_FALSE(zbroj.canEdit);
    EXPECT_EQ(zbroj.foreground, (Rgb{131, 131, 131}));
    EXPECT_EQ(zbroj.background, (Rgb{236, 233, 216}));
    EXPECT_TRUE(zbroj.bold);
    EXPECT_TRUE(redak.canEdit);
    EXPECT_EQ(redak.editor, CellEditor::Float);
    EXPECT_EQ(redak.align, CellAlign::Right);
    EXPECT_FALSE(redak.bold);
    EXPECT_FALSE(zaglavlje.canEdit);
    EXPECT_FALSE(g.rdg.format(5, 63).canEdit);
    EXPECT_FALSE(g.rdg.format(4, 4).canEdit);
    EXPECT_EQ(g.rdg.format(4, 4).align, CellAlign::Center);
    // Typed with neither a thousands separator nor a second decimal; the display adds both.
    g.upisi({{4, 7, "1234,5"}});
    EXPECT_EQ(g.rdg.displayText(7, 4), QStringLiteral("1.234,50"));
}

TEST(GfiJezik, TitlesOfTheFiveSheetsInThreeLanguages) {
    // One engine goes through all the switches, so each title must replace the one left by the
    // previous language.
    Gfi g;
    const struct {
        List list;
        int jezik;
        const char* prvi;
        const char* drugi;
    } naslovi[] = {
        {List::PodBil, 1, "Bilanca", "stanje na dan 31. prosinca 2024."},
        {List::Rdg, 1, "Račun dobiti i gubitka",
         "za razdoblje od 1. siječnja 2024. do 31. prosinca 2024."},
        {List::PodDop, 1, "Dodatni podaci",
         "za razdoblje od 1. siječnja 2024. do 31. prosinca 2024."},
        {List::PodNti, 1, "Izvještaj o novčanom tijeku - Indirektna metoda",
         "za razdoblje od 1. siječnja 2024. do 31. prosinca 2024."},
        {List::PodNtd, 1, "Izvještaj o novčanom tijeku - Direktna metoda",
         "za razdoblje od 1. siječnja 2024. do 31. prosinca 2024."},
        {List::PodBil, 2, "Balance Sheet", "As of December 31, 2024"},
        {List::Rdg, 2, "Profit and Loss Account",
         "for the period from January 1, 2024 to December 31, 2024"},
        {List::PodDop, 2, "Dodatni podaci",
         "za razdoblje od 1. siječnja 2024. do 31. prosinca 2024."},
        {List::PodNti, 2, "Statement of Cash Flows - Indirect Method",
         "for the period from January 1, 2024 to December 31, 2024"},
        {List::PodNtd, 2, "Statement of Cash Flows - Direct Method",
         "for the period from January 1, 2024 to December 31, 2024"},
        {List::PodBil, 3, "Bilanz", "Stand zum 31. Dezember 2024"},
        {List::Rdg, 3, "Gewinn- und Verlustrechnung",
         "für die Zeit vom 1. Januar 2024 bis zum 31. Dezember 2024"},
        {List::PodDop, 3, "Dodatni podaci",
         "za razdoblje od 1. siječnja 2024. do 31. prosinca 2024."},
        {List::PodNti, 3, "Kapitalflussrechnung - Indirekte Methode",
         "für die Zeit vom 1. Januar 2024 bis zum 31. Dezember 2024"},
        {List::PodNtd, 3, "Kapitalflussrechnung - Direkte Methode",
         "für die Zeit vom 1. Januar 2024 bis zum 31. Dezember 2024"},
    };
    for (const auto& n : naslovi) {
        // The page returned is of no interest here. PodDop keeps its Croatian titles in all three
        // languages.
        g.motor.cb_jezikChange(n.jezik, TsReferentna);
        const NaslovLista& t = g.motor.naslov(n.list);
        EXPECT_EQ(t.prvi, QString::fromUtf8(n.prvi)) << n.jezik << n.prvi;
        EXPECT_EQ(t.drugi, QString::fromUtf8(n.drugi)) << n.jezik << n.prvi;
    }
    // The day has no leading zero, and the full stop after the year belongs to the Croatian form
    // alone.
    EXPECT_EQ(DatumJezikom(QDate(2025, 3, 5), Hrvatski), QStringLiteral("5. ožujka 2025."));
    EXPECT_EQ(DatumJezikom(QDate(2025, 3, 5), Njemacki), QStringLiteral("5. März 2025"));
    EXPECT_EQ(DatumJezikom(QDate(2025, 3, 5), Engleski), QStringLiteral("March 5, 2025"));
}

TEST(GfiJezik, ThePageAfterTheSwitchAndTheTabsShown) {
    const struct {
        // povratak is the page to show after the switch. Languages 2 and 3 hide PodDop, so a user
        // on that page is sent to PodBil, while -1 leads from it to TsReferentna although the tab
        // stays visible.
        int aktivna, jezik, povratak;
        bool podDop;
    } slucajevi[] = {
        {TsPodDop, 0, TsPodDop, true},      {TsPodDop, 1, TsPodDop, true},
        {TsPodDop, 2, TsPodBil, false},     {TsPodDop, 3, TsPodBil, false},
        {TsPodDop, -1, TsReferentna, true}, {TsPodRdg, 2, TsPodRdg, false},
        {TsObrasci, -1, TsObrasci, true},   {TsReferentna, 3, TsReferentna, false},
    };
    for (const auto& s : slucajevi) {
        Gfi g;
        EXPECT_EQ(g.motor.cb_jezikChange(s.jezik, s.aktivna), s.povratak)
            << s.aktivna << " " << s.jezik;
        const auto& v = g.motor.vidljive();
        EXPECT_EQ(v[TsPodDop], s.podDop) << s.jezik;
        for (int i : {0, 1, 2, 4, 5, 6, int(TsObrasci)}) EXPECT_TRUE(v[i]) << i;
        EXPECT_FALSE(v[TsObrasci + 1]) << "\"Uvoz_txt\" stays hidden";
        // The selection is reported as it was passed, -1 included.
        EXPECT_EQ(g.motor.OdabraniJezik(), s.jezik);
    }
}

TEST(GfiJezik, LabelsFollowTheLanguageAndTypedTextChangesNothing) {
    Gfi g;
    const Grid& s = g.rdg.grid();
    // An amount to follow through the switches: relabelling must not touch it.
    g.upisi({{4, 7, "10"}});
    g.motor.cb_jezikChange(Engleski, TsPodRdg);
    EXPECT_EQ(s.cell(0, 0), QStringLiteral("Position"));
    EXPECT_EQ(s.cell(6, 0), QStringLiteral("Previous year"));
    EXPECT_EQ(s.cell(1, 54), QStringLiteral("TOTAL REVENUES (128+157+176+177)"));
    EXPECT_EQ(s.cell(0, 82), QStringLiteral("STATEMENT OF COMPREHENSIVE INCOME (IFRS)"));
    EXPECT_EQ(s.cell(4, 54), QStringLiteral("180")) << "codes are the same in every language";
    EXPECT_EQ(s.cell(7, 54), QStringLiteral("10,00"));

    // With -1 no language is chosen, and the English labels and titles remain.
    g.motor.cb_jezikChange(-1, TsPodRdg);
    EXPECT_EQ(s.cell(1, 54), QStringLiteral("TOTAL REVENUES (128+157+176+177)"));
    EXPECT_EQ(g.motor.naslov(List::Rdg).prvi, QStringLiteral("Profit and Loss Account"));

    g.motor.cb_jezikChange(Njemacki, TsPodRdg);
    EXPECT_EQ(s.cell(1, 59), QStringLiteral("GEWINNSTEUER"));
    EXPECT_EQ(s.cell(7, 0), QStringLiteral("Laufendes Jahr"));
    // OdabirJezika brings back the Croatian labels and titles, so the failed call below starts
    // from "Bilanca".
    g.motor.cb_jezikChange(OdabirJezika, TsPodRdg);
    EXPECT_EQ(s.cell(1, 54), QStringLiteral("UKUPNI PRIHODI (AOP 128+157+176+177)"));
    EXPECT_EQ(g.motor.naslov(List::Rdg).prvi, QStringLiteral("Račun dobiti i gubitka"));

    // A period that is no date stops the titles before any changes.
    g.motor.sg_referentna().grid().setCell(1, 3, QStringLiteral("31.13.2024"));
    EXPECT_THROW(g.motor.ZaglavljeForma(Engleski), Error);
    EXPECT_EQ(g.motor.naslov(List::PodBil).prvi, QStringLiteral("Bilanca"));
}

TEST(GfiPod, SheetsHaveTheirShapesAndTheWorkingTablesAreLoaded) {
    Gfi g;
    const struct {
        const char* ime;
        int redaka, stupaca, fiksStupaca, fiksRedaka, tag;
    } oblici[] = {
        {"sg_referentna", 59, 4, 1, 1, 18}, {"sg_bil", 131, 7, 4, 2, 18},
        {"sg_rdg", 109, 8, 5, 2, 18},       {"sg_pod_dop", 83, 5, 3, 2, 16},
        {"sg_pod_nti", 55, 7, 4, 2, 16},    {"sg_pod_ntd", 49, 7, 4, 2, 16},
    };
    for (const auto& o : oblici) {
        // Looks the sheet up by name in the registry, so this also checks that the engine
        // registered it under that name.
        const GridControl& c = g.kontrole.get<GridControl>(QString::fromUtf8(o.ime));
        EXPECT_EQ(c.grid().rowCount(), o.redaka) << o.ime;
        EXPECT_EQ(c.grid().colCount(), o.stupaca) << o.ime;
        EXPECT_EQ(c.grid().fixedCols(), o.fiksStupaca) << o.ime;
        EXPECT_EQ(c.grid().fixedRows(), o.fiksRedaka) << o.ime;
        EXPECT_EQ(c.tag(), o.tag) << o.ime;
    }
    // A lower bound shows that the table was loaded without tying the test to its exact length.
    EXPECT_GT(g.motor.sg_gradovi().rowCount(), 100);
    EXPECT_EQ(g.motor.sg_gradovi().colWidth(1), 90);
    EXPECT_GT(g.motor.sg_NKD().rowCount(), 100);
    EXPECT_EQ(g.motor.sg_uvoz_txt().cell(0, 0), QStringLiteral("AOP"));
}

TEST(GfiPod, ColumnSumAsTheSumCellsText) {
    Gfi g;
    Grid& b = g.motor.sg_bil().grid();
    b.setCell(6, 3, QStringLiteral("1.000,50"));
    // Parentheses mark a negative amount: 1000,50 - 0,25 = 1000,25.
    b.setCell(6, 4, QStringLiteral("(0,25)"));
    EXPECT_EQ(sg_zbroj(g.motor.sg_bil(), 2, 5, 6), QStringLiteral("1.000,25"));
    // Row 5 is the last of the range 2 to 5, so the error also shows that the upper bound is
    // included.
    b.setCell(6, 5, QStringLiteral("x"));
    EXPECT_THROW(sg_zbroj(g.motor.sg_bil(), 2, 5, 6), Error);
}
