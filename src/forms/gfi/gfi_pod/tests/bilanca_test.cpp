/*
 * Checks the balance sheet grid of GfiPod: which sums follow an amount the user types, and how
 * cells are numbered, labelled, coloured and locked. Entries made through upisi go the way of user
 * editing and set off the sums, while setCell on the grid bypasses them, which imitates a loaded
 * document until Zbrojevi_bil settles it. Grid calls take the column first and the row second; the
 * entry lists and the maps of amounts put the row first.
 */
#include "forms/gfi/gfi_pod/bilanca.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/tests/unos_lista.h"
#include "platform/base/error.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

using test::Unos;

constexpr Rgb kCrvena{255, 0, 0}, kZuta{255, 255, 0}, kBijela{255, 255, 255}, kMornarska{0, 0, 128},
    kBez{236, 233, 216}, kSiva{131, 131, 131};

// Members are built in order of declaration, so the registry has to stand before the engine that
// takes it, and the engine before the reference to its sheet.
struct Gfi {
    ControlRegistry kontrole;
    GfiPod motor{kontrole};
    SheetGrid& bil = motor.sg_bil();

    void upisi(const std::vector<Unos>& unosi) { test::upisi(bil, unosi); }
    // The amounts of both years, keyed by row and then column: what editCell(6, 13) typed is found
    // under {13, 6}.
    std::map<std::pair<int, int>, QString> iznosi() const {
        return test::celije(bil, {bil::Prethodna, bil::Tekuca}, 2);
    }
    // Red on yellow when the totals of the column differ, white on navy
    // when they agree.
    bool crveno(int stupac) const {
        // Both totals must carry the same colours. A background that is neither yellow nor navy
        // fails here and still returns false, so look at this failure before the caller's.
        const CellFormat a = bil.format(stupac, 67), p = bil.format(stupac, 129);
        EXPECT_EQ(a.background, p.background);
        EXPECT_EQ(a.foreground, p.foreground);
        if (a.background == kZuta) {
            EXPECT_EQ(a.foreground, kCrvena);
            return true;
        }
        EXPECT_EQ(a.background, kMornarska);
        EXPECT_EQ(a.foreground, kBijela);
        return false;
    }
};

}  // namespace

// Each case is typed into an empty sheet; the cell texts were worked out by
// hand. An empty expected text: the cell was never written.
TEST(GfiBilanca, SumsAndTheBalanceCheckFollowTheUsersTyping) {
    // An entry is row, column, text; tekuca maps a row to the text expected in the current year.
    // Rows 73 and 87 subtract: 10 - 4 = 6,00 and 50 - 80 = -30,00. Parentheses mean a negative
    // amount: -20 - 12,50 + 100 = 67,50. The last case uses powers of two, so a row left out or
    // counted twice shows in the total: 1 + 14 + 112 + 128 = 255 for the assets and 15 + 16 + 32 +
    // 64 + 128 = 255 for the liabilities, without rows 68 and 130.
    const struct {
        const char* naziv;
        std::vector<Unos> unosi;
        std::map<int, const char*> tekuca;
        bool crvenoTekuca;
    } slucajevi[] = {
        {"100 into development costs",
         {{6, 6, "100"}},
         {{5, "100,00"}, {4, "100,00"}, {39, "0,00"}, {67, "100,00"}, {129, "0,00"}},
         true},
        {"deferred tax assets change only the totals",
         {{38, 6, "7"}},
         {{5, ""}, {12, ""}, {33, ""}, {4, "7,00"}, {67, "7,00"}, {129, "0,00"}},
         true},
        {"own shares reduce the reserves from profit",
         {{74, 6, "10"}, {76, 6, "4"}},
         {{73, "6,00"}, {70, "6,00"}, {129, "6,00"}, {67, "0,00"}},
         true},
        {"retained earnings less the loss carried forward",
         {{88, 6, "50"}, {89, 6, "80"}},
         {{87, "-30,00"}, {70, "-30,00"}, {129, "-30,00"}},
         true},
        {"a negative detail and one in parentheses",
         {{13, 6, "-20"}, {14, 6, "(12,50)"}, {15, 6, "100"}},
         {{12, "67,50"}, {4, "67,50"}, {67, "67,50"}},
         true},
        {"assets and liabilities that agree",
         {{36, 6, "300"}, {65, 6, "200"}, {71, 6, "400"}, {121, 6, "100"}, {91, 6, "0"}},
         {{33, "300,00"},
          {4, "300,00"},
          {39, "200,00"},
          {67, "500,00"},
          {113, "100,00"},
          {90, "0,00"},
          {70, "400,00"},
          {129, "500,00"}},
         false},
        {"every section reaches its total",
         {{3, 6, "1"},
          {11, 6, "2"},
          {21, 6, "4"},
          {32, 6, "8"},
          {47, 6, "16"},
          {54, 6, "32"},
          {64, 6, "64"},
          {66, 6, "128"},
          {72, 6, "1"},
          {79, 6, "2"},
          {86, 6, "4"},
          {93, 6, "8"},
          {100, 6, "16"},
          {112, 6, "32"},
          {127, 6, "64"},
          {128, 6, "128"},
          {68, 6, "1000"},
          {130, 6, "2000"}},
         {{5, "2,00"},
          {12, "4,00"},
          {22, "8,00"},
          {4, "14,00"},
          {40, "16,00"},
          {48, "32,00"},
          {55, "64,00"},
          {39, "112,00"},
          {67, "255,00"},
          {80, "4,00"},
          {94, "16,00"},
          {101, "32,00"},
          {113, "64,00"},
          {70, "15,00"},
          {129, "255,00"}},
         false},
    };
    // Each case gets its own Gfi, as leftover amounts would enter the next sums. An empty expected
    // text is checked too: 7 typed in row 38 reaches rows 4 and 67 but leaves sections 5, 12 and
    // 33 unwritten, not 0,00.
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        Gfi g;
        g.upisi(s.unosi);
        for (const auto& [red, tekst] : s.tekuca)
            EXPECT_EQ(g.bil.grid().cell(bil::Tekuca, red), QString::fromUtf8(tekst)) << red;
        EXPECT_EQ(g.crveno(bil::Tekuca), s.crvenoTekuca);
        EXPECT_FALSE(g.crveno(bil::Prethodna)) << "the previous year stays empty and equal";
        for (int r = 2; r < bil::Redaka; ++r)
            EXPECT_EQ(g.bil.grid().cell(bil::Prethodna, r), QString()) << r;
    }
}

TEST(GfiBilanca, SectionSumsAreTextAndTotalsValuesAsTheTableSays) {
    for (const Zbroj& z : sekcijeBil())
        EXPECT_EQ(z.zapis,
                  (z.red == 73 || z.red == 87 || z.red == 90) ? Zapis::Vrijednost : Zapis::Tekst)
            << z.red;
    // A total that takes in another one comes after it: row 67 adds rows 4 and 39, row 129 adds
    // row 70. The comparison covers the order, so a reordered table fails even with the same rows.
    std::vector<int> redoslijed;
    for (const Zbroj& z : ukupnoBil()) {
        EXPECT_EQ(z.zapis, Zapis::Vrijednost);
        redoslijed.push_back(z.red);
    }
    EXPECT_EQ(redoslijed, (std::vector<int>{4, 39, 67, 70, 129}));
}

TEST(GfiBilanca, ANoteRecomputesNothingAndZbrojeviBilSettlesBothColumns) {
    Gfi g;
    g.upisi({{6, 6, "100"}});
    // Had a note set off the sums, this 5 would turn row 5 from 100,00 into 105,00 and the two
    // snapshots would differ.
    g.bil.grid().setCell(6, 7, QStringLiteral("5"));  // loaded, not summed yet
    const auto prije = g.iznosi();
    g.upisi({{7, 4, "3"}, {67, 4, "12"}});
    EXPECT_EQ(g.iznosi(), prije);
    EXPECT_TRUE(g.bil.format(4, 67).canEdit) << "the note of a total stays editable";
    EXPECT_FALSE(g.bil.format(6, 67).canEdit);
    EXPECT_FALSE(g.bil.format(5, 69).canEdit);

    // The previous year as a loaded document leaves it: amounts, no sums.
    g.bil.grid().setCell(5, 41, QStringLiteral("10"));
    g.bil.grid().setCell(5, 114, QStringLiteral("(2,50)"));
    Zbrojevi_bil(g.bil);
    // Zbrojevi_bil writes sections without amounts as 0,00 and takes in the 5 waiting in row 7. In
    // the previous year 10 climbs from row 41 through 40 and 39 to 67, and (2,50) from row 114
    // through 113 to 129 as -2,50, so neither year balances.
    const struct {
        int stupac, red;
        const char* tekst;
    } ocekivano[] = {
        {6, 5, "105,00"},  {6, 4, "105,00"},  {6, 67, "105,00"}, {6, 40, "0,00"},
        {6, 129, "0,00"},  {5, 40, "10,00"},  {5, 39, "10,00"},  {5, 67, "10,00"},
        {5, 113, "-2,50"}, {5, 129, "-2,50"}, {5, 73, "0,00"},   {5, 5, "0,00"},
    };
    for (const auto& o : ocekivano)
        EXPECT_EQ(g.bil.grid().cell(o.stupac, o.red), QString::fromUtf8(o.tekst))
            << o.stupac << "/" << o.red;
    EXPECT_TRUE(g.crveno(5));
    EXPECT_TRUE(g.crveno(6));
}

// A sum that meets a cell that is not a number stops before it writes
// anything; the message names the cell. The off-balance rows enter no sum.
TEST(GfiBilanca, ABadCellChangesNoSum) {
    Gfi g;
    g.upisi({{6, 6, "100"}, {71, 6, "40"}});
    g.bil.grid().setCell(6, 68, QStringLiteral("nije broj"));
    g.upisi({{7, 6, "1"}});
    EXPECT_EQ(g.bil.grid().cell(6, 67), QStringLiteral("101,00"));

    // Row 93 belongs to the liabilities, yet an amount typed among the assets in row 13 must stop
    // on it. The sums of both sides therefore have to be worked out before one is written;
    // otherwise rows 12, 4 and 67 could already include the 250.
    g.bil.grid().setCell(6, 93, QStringLiteral("1x2"));
    const auto prije = g.iznosi();
    try {
        g.bil.editCell(6, 13, QStringLiteral("250"));
        FAIL() << "the sum must stop";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(u"Cell does not contain a float value"));
        EXPECT_TRUE(e.message().contains(u"\"POD-BIL\", redak 93, stupac 6"))
            << e.message().toStdString();
    }
    // A copy that can be edited: once row 13 has its old text back, equal snapshots prove that the
    // typed cell was the sole difference.
    auto poslije = g.iznosi();
    EXPECT_EQ((poslije[{13, 6}]), QStringLiteral("250")) << "the typed amount stays";
    const auto sUnosom = poslije;
    poslije[{13, 6}] = prije.at({13, 6});
    EXPECT_EQ(poslije, prije);
    EXPECT_THROW(Zbrojevi_bil(g.bil), Error);
    EXPECT_EQ(g.iznosi(), sUnosom);
}

TEST(GfiBilanca, LayoutNumberingCodesSpansAndLabels) {
    Gfi g;
    const Grid& s = g.bil.grid();
    EXPECT_EQ(s.colWidth(2), 250);
    EXPECT_EQ(s.colWidth(6), 120);
    // The heading in row 69 has no number, so the distance between row and number grows from 2 to
    // 3 there: row 68 is 066 and row 70 is 067. Rows with aop 0 have no number and are skipped.
    for (const RedIzvjestaja& r : redoviBil()) {
        if (r.aop == 0) continue;
        EXPECT_EQ(r.aop, r.red <= 68 ? r.red - 2 : r.red - 3) << r.red;
        EXPECT_EQ(s.cell(3, r.red), QStringLiteral("%1").arg(r.aop, 3, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(redoviBil().size(), 129u);
    const struct {
        int red, stupacOznake;
        const char* oznaka;
        const char* naziv;
        int span;
    } redovi[] = {
        {3, 0, "A)", "POTRAŽIVANJA ZA UPISANI A NEUPLAĆENI KAPITAL", 2},
        {5, 0, "I.", "NEMATERIJALNA IMOVINA (AOP 004 do 009)", 2},
        {6, 1, "1.", "Izdaci za razvoj", 1},
        {32, 1, "10.", "Ostala dugotrajna financijska imovina", 1},
        {68, 0, "F)", "IZVANBILANCNI ZAPISI", 2},
        {93, 0, "VIII.", "MANJINSKI (NEKONTROLIRAJUĆI) INTERES", 2},
        {130, 0, "G)", "IZVANBILANČNI ZAPISI", 2},
    };
    for (const auto& r : redovi) {
        EXPECT_EQ(s.cell(r.stupacOznake, r.red), QString::fromUtf8(r.oznaka)) << r.red;
        EXPECT_EQ(s.cell(r.stupacOznake + 1, r.red), QString::fromUtf8(r.naziv)) << r.red;
        EXPECT_EQ(g.bil.spanAt(r.stupacOznake + 1, r.red).cols, r.span) << r.red;
    }
    // A span is column, row, width, height: the assets heading covers columns 0 to 3, the
    // liabilities heading and the title of the names columns 0 to 2.
    EXPECT_EQ(g.bil.spanAt(0, 2), (CellSpan{0, 2, 4, 1}));
    EXPECT_EQ(g.bil.spanAt(0, 69), (CellSpan{0, 69, 3, 1}));
    EXPECT_EQ(g.bil.spanAt(0, 0), (CellSpan{0, 0, 3, 1}));
    EXPECT_EQ(s.cell(0, 0), QStringLiteral("NAZIV POZICIJE"));
    EXPECT_EQ(s.cell(5, 0), QStringLiteral("Prethodne godine"));
    EXPECT_EQ(s.cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(s.cell(6, 1), QStringLiteral("5"));

    // The numbers in the names are those of column 3, not grid rows: 003+010+020+031+036 are rows
    // 5, 12, 22, 33 and 38. The cases go through English and German back to Croatian, so the last
    // ones check that the first names return.
    const struct {
        int jezik, stupac, red;
        const char* tekst;
    } nazivi[] = {
        {Engleski, 1, 4, "LONG TERM ASSETS (003+010+020+031+036)"},
        {Engleski, 1, 39, "CURRENT ASSETS (038+046+053+063)"},
        {Engleski, 1, 67, "TOTAL ASSETS (001+002+037+064)"},
        {Engleski, 1, 129, "TOTAL LIABILITIES (067+091+098+110+125)"},
        {Engleski, 0, 2, "ASSETS"},
        {Engleski, 0, 69, "LIABILITIES"},
        {Engleski, 0, 0, "POSITION"},
        {Engleski, 3, 0, "EDP"},
        {Engleski, 4, 0, "Notes"},
        {Engleski, 6, 0, "Current year"},
        {Njemacki, 1, 4, "ANLAGEVERMÖGEN (003+010+020+031+036)"},
        {Njemacki, 1, 39, "UMLAUFVERMÖGEN (038+046+053+063)"},
        {Njemacki, 1, 67, "SUMME AKTIVA (001+002+037+064)"},
        {Njemacki, 1, 129, "SUMME – PASSIVA (067+091+098+110+125)"},
        {Njemacki, 0, 2, "AKTIVA"},
        {Njemacki, 0, 69, "PASSIVA"},
        {Njemacki, 3, 0, "EDV Bez."},
        {Njemacki, 5, 0, "Vorjahr (Netto)"},
        {Njemacki, 6, 0, "Laufendes Jahr (Netto)"},
        {Hrvatski, 1, 129, "UKUPNO PASIVA (AOP 067+091+098+110+125)"},
        {Hrvatski, 0, 69, "PASIVA"},
        {Hrvatski, 2, 6, "Izdaci za razvoj"},
    };
    for (const auto& n : nazivi) {
        g.motor.cb_jezikChange(n.jezik, TsPodBil);
        EXPECT_EQ(s.cell(n.stupac, n.red), QString::fromUtf8(n.tekst)) << n.jezik << " " << n.red;
    }
    for (const RedIzvjestaja& r : redoviBil()) {
        EXPECT_TRUE(r.en && r.de) << r.red;
        EXPECT_FALSE(QString::fromUtf16(r.en).contains(u"AOP")) << r.red;
    }
}

// The drawing goes by column 0, so it is the same in every language, and
// the grey amount cells are exactly the computed rows.
TEST(GfiBilanca, DrawingAndEditingRules) {
    Gfi g;
    // Formats in the starting language, indexed by row and then column. They have to be taken
    // while the sheet is still empty, because the comparison at the end counts on totals that
    // agree here.
    std::vector<std::vector<CellFormat>> hrvatski;
    for (int r = 0; r < bil::Redaka; ++r) {
        hrvatski.emplace_back();
        for (int c = 0; c < bil::Stupaca; ++c) hrvatski.back().push_back(g.bil.format(c, r));
    }
    for (int r = 3; r < bil::Redaka; ++r) {
        if (r == 69) continue;
        const bool zbrojni = jeZbrojniRedBil(r);
        const CellFormat f = g.bil.format(6, r);
        EXPECT_EQ(f.canEdit, !zbrojni) << r;
        EXPECT_TRUE(g.bil.format(4, r).canEdit) << r;
        // The totals have colours of their own, so the grey rule leaves them out; the editing
        // checks above still cover them.
        if (r == 67 || r == 129) continue;
        EXPECT_EQ(f.foreground == kSiva && f.background == kBez, zbrojni) << r;
        if (!zbrojni) {
            EXPECT_EQ(f.editor, CellEditor::Float) << r;
        }
    }
    for (int r : {2, 69}) {
        for (int c = 0; c < bil::Stupaca; ++c) {
            EXPECT_EQ(g.bil.format(c, r).background, kBez) << r;
            EXPECT_TRUE(g.bil.format(c, r).bold) << r;
            EXPECT_FALSE(g.bil.format(c, r).canEdit) << r;
        }
    }
    EXPECT_TRUE(g.bil.format(2, 70).bold) << "A)";
    EXPECT_FALSE(g.bil.format(2, 71).bold) << "I. below row 4";
    EXPECT_TRUE(g.bil.format(2, 4).bold);
    EXPECT_EQ(g.bil.format(3, 10).align, CellAlign::Center);
    EXPECT_EQ(g.bil.format(4, 10).align, CellAlign::Center);
    EXPECT_EQ(g.bil.format(5, 10).align, CellAlign::Right);
    g.upisi({{6, 6, "1234,5"}});
    EXPECT_EQ(g.bil.displayText(6, 6), QStringLiteral("1.234,50"));

    for (int jezik : {Engleski, Njemacki}) {
        g.motor.cb_jezikChange(jezik, TsPodBil);
        for (int r = 0; r < bil::Redaka; ++r)
            for (int c = 0; c < bil::Stupaca; ++c) {
                // Colours must match the first pass except in column 6 of rows 67 and 129, where
                // they must differ: the 1234,5 typed above has turned these totals from white on
                // navy to red on yellow. Bold and editing have no exception.
                const CellFormat f = g.bil.format(c, r), h = hrvatski[r][c];
                EXPECT_EQ(f.bold, h.bold) << jezik << " " << c << "/" << r;
                EXPECT_EQ(f.background == h.background && f.foreground == h.foreground,
                          (r != 67 && r != 129) || c != 6)
                    << jezik << " " << c << "/" << r;
                EXPECT_EQ(f.canEdit, h.canEdit) << jezik << " " << c << "/" << r;
            }
    }
}
