/*
 * Tests the sums, sign warnings, cell rules and labels of the additional data sheet and the two
 * cash flow sheets of GFI-POD. Amounts enter in two ways: test::upisi and editCell act as typing
 * and set off the sums of the edited column, while setCell on the grid changes a cell silently
 * until a Zbrojevi function is called. On the cash flow sheets a change in the previous year also
 * carries its closing cash into the current year's opening cash. With cb_nti on, edits of the
 * income statement and balance sheet fill mapped rows of POD-NTI.
 */
#include "forms/gfi/gfi_pod/pod_nt.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "forms/gfi/gfi_pod/bilanca.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/pod_dop.h"
#include "forms/gfi/gfi_pod/rdg.h"
#include "forms/gfi/gfi_pod/tests/unos_lista.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

using test::Unos;

struct Gfi {
    // motor refers to this registry, so it has to be constructed first.
    ControlRegistry kontrole;
    GfiPod motor{kontrole};
    std::vector<QString> poruke;  // the warnings the window would show
    // Collects the warnings in the order they are raised. The lambda holds this, so the object
    // must stay where it was built.
    Gfi() {
        QObject::connect(&motor, &GfiPod::upozorenje,
                         [this](const QString& p) { poruke.push_back(p); });
    }

    static void upisi(SheetGrid& s, const std::vector<Unos>& unosi) { test::upisi(s, unosi); }
    // The key is row first, then column, the reverse of cell() and editCell(). Each pass adds one
    // column, so no two keys meet in merge and no cell is lost.
    static std::map<std::pair<int, int>, QString> celije(const SheetGrid& s) {
        std::map<std::pair<int, int>, QString> out;
        for (int c = 0; c < s.grid().colCount(); ++c) out.merge(test::celije(s, {c}));
        return out;
    }
};

// Expected cell texts of one column; an empty text: never written.
void provjeri(const SheetGrid& s, int stupac, const std::map<int, const char*>& ocekivano) {
    // Rows not listed in ocekivano are not checked, so a case names just the rows it is about.
    for (const auto& [red, tekst] : ocekivano)
        EXPECT_EQ(s.grid().cell(stupac, red), QString::fromUtf8(tekst))
            << s.name().toStdString() << " row " << red << " column " << stupac;
}

}  // namespace

TEST(GfiPodDop, GrossInvestmentsAddRows73To76Only) {
    // An entry is row, column, text, and column 4 is the current year. In the last case -5 and
    // (12,50) give -17,50: parentheses mean a negative amount, and the 1000 in row 77 stays out.
    // In the second case row 72 is not even given a zero.
    const struct {
        const char* naziv;
        std::vector<Unos> unosi;
        std::map<int, const char*> tekuca;
    } slucajevi[] = {
        {"rows 73 to 76",
         {{73, 4, "10"}, {74, 4, "20"}, {75, 4, "30"}, {76, 4, "40"}},
         {{72, "100,00"}}},
        {"rows 77 to 80 enter no sum",
         {{77, 4, "5"}, {78, 4, "6"}, {79, 4, "7"}, {80, 4, "8"}},
         {{72, ""}}},
        {"a negative amount and one in parentheses",
         {{73, 4, "-5"}, {74, 4, "(12,50)"}, {77, 4, "1000"}},
         {{72, "-17,50"}}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        Gfi g;
        SheetGrid& dop = g.motor.sg_pod_dop();
        Gfi::upisi(dop, s.unosi);
        provjeri(dop, dop::Tekuca, s.tekuca);
        // An edit sums its own column; the previous year has had none, so its sum cell is still
        // blank.
        EXPECT_EQ(dop.grid().cell(dop::Prethodna, 72), QString());
    }

    // As after loading a document: amounts set by code, then the sums.
    Gfi g;
    SheetGrid& dop = g.motor.sg_pod_dop();
    // Rows 73 to 80 get 1 to 8. The sum is 1+2+3+4 = 10, where taking all eight rows would give
    // 36.
    for (int r = 73; r <= 80; ++r) dop.grid().setCell(dop::Prethodna, r, QString::number(r - 72));
    Zbrojevi_dop(dop);
    EXPECT_EQ(dop.grid().cell(dop::Prethodna, 72), QStringLiteral("10,00"));
    // Zbrojevi_dop writes both columns, so a year without amounts gets 0,00 here instead of
    // staying blank as after an edit.
    EXPECT_EQ(dop.grid().cell(dop::Tekuca, 72), QStringLiteral("0,00"));
    // Sum rows and section titles are locked against typing, ordinary rows such as 82 are not.
    EXPECT_FALSE(dop.format(4, 72).canEdit);
    EXPECT_FALSE(dop.format(4, 71).canEdit) << "a section title";
    EXPECT_TRUE(dop.format(4, 82).canEdit);
}

TEST(GfiPodDop, LayoutAndLabels) {
    Gfi g;
    const SheetGrid& dop = g.motor.sg_pod_dop();
    const Grid& s = dop.grid();
    EXPECT_EQ(s.cell(0, 0), QStringLiteral("Naziv pozicije"));
    EXPECT_EQ(s.cell(2, 0), QStringLiteral("AOP oznaka"));
    EXPECT_EQ(s.cell(4, 0), QStringLiteral("Tekuća godina"));
    // Row 1 of the heading numbers the columns, so data cannot begin before row 2.
    EXPECT_EQ(s.cell(2, 1), QStringLiteral("2"));
    EXPECT_EQ(s.cell(4, 1), QStringLiteral("4"));
    EXPECT_EQ(s.cell(0, 38), QStringLiteral("29.1."));
    EXPECT_EQ(s.cell(1, 38), QStringLiteral("u tome: subvencije na proizvode"));
    EXPECT_EQ(s.cell(2, 38), QStringLiteral("259"));
    EXPECT_EQ(s.cell(1, 21), QStringLiteral("Prihod od trgovine ostvaren s poduzetnicima unutar "
                                            "grupe, rezidentima RH "));
    EXPECT_EQ(s.cell(0, 71), QStringLiteral("Investicije"));
    // The span is column, row, width, height. Asked about column 1, it answers with the whole
    // joined cell, which starts in column 0.
    EXPECT_EQ(dop.spanAt(1, 71), (CellSpan{0, 71, 2, 1}));
    EXPECT_EQ(s.cell(2, 82), QStringLiteral("299"));
    // The codes must run without a gap or repeat from 230 to 299; titles have no code and are
    // passed over. Ending at 300 proves that the last one is there, too.
    int aop = 230;
    for (const RedIzvjestaja& r : redoviDop())
        if (r.aop) {
            EXPECT_EQ(r.aop, aop++);
        }
    EXPECT_EQ(aop, 300);
    EXPECT_TRUE(dop.format(1, 71).bold);
    EXPECT_EQ(dop.format(3, 71).foreground, (Rgb{131, 131, 131}));
}

TEST(GfiPodNti, SumsSignWarningsAndTheOpeningCash) {
    // Row 4 sums the details below it, 13 adds row 3, and 52 joins the three activities with row
    // 51; 54 adds the opening cash in 53. With 100 in row 3 and -15,50 in row 4, row 13 is 84,50;
    // 40 and -10 make 30 in row 37, so 52 is 114,50. A wrong sign warns but the amount is kept and
    // summed.
    const struct {
        const char* naziv;
        std::vector<Unos> unosi;
        std::vector<QString> poruke;
        std::map<int, const char*> prethodna, tekuca;
    } slucajevi[] = {
        {"negative depreciation is kept and counted",
         {{5, 6, "-5"}},
         {QStringLiteral("Broj može biti 0 ili veći od nule.")},
         {},
         {{4, "-5,00"}, {13, "-5,00"}, {19, "-5,00"}, {22, "-5,00"}, {52, "-5,00"}, {54, "-5,00"}}},
        {"positive interest income",
         {{8, 6, "3"}, {44, 5, "2"}, {44, 6, "-2"}},
         {QStringLiteral("Broj može biti 0 ili manji od nule."),
          QStringLiteral("Broj može biti 0 ili manji od nule.")},
         {{49, "2,00"}, {50, "2,00"}, {52, "2,00"}, {54, "2,00"}},
         {{4, "3,00"}, {49, "-2,00"}, {50, "-2,00"}, {52, "1,00"}, {53, "2,00"}, {54, "3,00"}}},
        {"row 51 enters only row 52",
         {{51, 6, "7"}},
         {},
         {},
         {{22, "0,00"}, {37, "0,00"}, {50, "0,00"}, {52, "7,00"}, {54, "7,00"}, {4, ""}}},
        {"a negative detail and one in parentheses",
         {{10, 6, "-3"}, {11, 6, "(12,50)"}, {3, 6, "100"}, {24, 6, "40"}, {31, 6, "-10"}},
         {},
         {},
         {{4, "-15,50"},
          {13, "84,50"},
          {30, "40,00"},
          {36, "-10,00"},
          {37, "30,00"},
          {52, "114,50"},
          {54, "114,50"}}},
        {"a previous-year edit carries the closing cash, the current year waits",
         {{3, 6, "10"}, {3, 5, "100"}, {53, 5, "20"}},
         {},
         {{52, "100,00"}, {54, "120,00"}},
         {{53, "120,00"}, {54, "10,00"}}},
        {"the current year's next edit sums the carried cash",
         {{3, 5, "100"}, {3, 6, "10"}},
         {},
         {{54, "100,00"}},
         {{53, "100,00"}, {54, "110,00"}}},
        {"opening cash typed into the current year",
         {{53, 6, "-1"}},
         {QStringLiteral("Broj može biti 0 ili veći od nule.")},
         {},
         {{54, "-1,00"}, {52, "0,00"}}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        Gfi g;
        SheetGrid& nti = g.motor.sg_pod_nti();
        Gfi::upisi(nti, s.unosi);
        // Compared as a whole list, so an extra, missing or misplaced warning fails, and cases
        // without an expected one prove silence.
        EXPECT_EQ(g.poruke, s.poruke);
        provjeri(nti, nt::Prethodna, s.prethodna);
        provjeri(nti, nt::Tekuca, s.tekuca);
    }

    // Zbrojevi_nti settles the waiting current year.
    Gfi g;
    SheetGrid& nti = g.motor.sg_pod_nti();
    // The previous year is typed last: its closing 100 reaches row 53 of the current year, but row
    // 54 there keeps the 10,00 of the earlier edit until that column is summed again.
    Gfi::upisi(nti, {{3, 6, "10"}, {3, 5, "100"}});
    EXPECT_EQ(nti.grid().cell(6, 54), QStringLiteral("10,00"));
    Zbrojevi_nti(nti);
    // The current year now closes with 10 + 100 = 110. The previous year's own opening cash was
    // never entered and stays blank.
    provjeri(nti, 6, {{53, "100,00"}, {54, "110,00"}, {13, "10,00"}});
    provjeri(nti, 5, {{53, ""}, {54, "100,00"}});
}

TEST(GfiPodNtd, SumsAndZbrojeviNtd) {
    Gfi g;
    SheetGrid& ntd = g.motor.sg_pod_ntd();
    Gfi::upisi(ntd, {{9, 6, "-5"}, {10, 6, "(12,50)"}, {3, 6, "100"}});
    // Receipts of 100 in row 8 and payments of -5 - 12,50 = -17,50 in row 15 leave 82,50, which
    // runs through to rows 46 and 48.
    provjeri(ntd, 6, {{8, "100,00"}, {15, "-17,50"}, {16, "82,50"}, {46, "82,50"}, {48, "82,50"}});

    // As after loading: amounts set by code, then the sums.
    Grid& s = ntd.grid();
    s.setCell(5, 3, QStringLiteral("1000"));
    s.setCell(5, 9, QStringLiteral("-400"));
    s.setCell(5, 45, QStringLiteral("(1,00)"));
    s.setCell(6, 33, QStringLiteral("50"));
    // Row 47 of the current year belongs to the carry-over, so Zbrojevi_ntd must sum the previous
    // year first: 600 - 1 = 599 closes it and replaces the 999.
    s.setCell(6, 47, QStringLiteral("999"));  // replaced by the carry-over
    Zbrojevi_ntd(ntd);
    provjeri(ntd, 5,
             {{8, "1.000,00"}, {15, "-400,00"}, {16, "600,00"}, {46, "599,00"}, {48, "599,00"}});
    // 82,50 from the earlier edits plus 50 gives 132,50 in row 46, and with the carried 599 the
    // year closes at 731,50.
    provjeri(ntd, 6,
             {{47, "599,00"}, {37, "50,00"}, {44, "50,00"}, {46, "132,50"}, {48, "731,50"}});
    EXPECT_EQ(ntd.grid().cell(6, 48), QStringLiteral("731,50"))
        << "the current year's closing cash is its row 46 plus the carried-over row 47";

    // A previous-year edit carries the closing cash; no sign rule here.
    Gfi::upisi(ntd, {{18, 5, "-1"}});
    // A negative amount in row 18 raises no warning on this sheet, unlike the checked rows of
    // POD-NTI.
    EXPECT_TRUE(g.poruke.empty());
    provjeri(ntd, 5, {{24, "-1,00"}, {31, "-1,00"}, {48, "598,00"}});
    // Row 47 already shows the new 598, while row 48 still has the sum made with 599, since the
    // edit was in the other column.
    provjeri(ntd, 6, {{47, "598,00"}, {48, "731,50"}});
}

TEST(GfiPodNt, ABadCellChangesNoSumOnEitherCashFlowSheet) {
    for (bool indirektna : {true, false}) {
        SCOPED_TRACE(indirektna ? "POD-NTI" : "POD-NTD");
        Gfi g;
        SheetGrid& s = indirektna ? g.motor.sg_pod_nti() : g.motor.sg_pod_ntd();
        // Puts real sums on the sheet first, so that a partly done recalculation would change
        // something visible.
        Gfi::upisi(s, {{3, 6, "10"}, {3, 5, "4"}});
        // Set by code, so the bad text gets in without a sum being tried; the next edit in that
        // column is what meets it.
        s.grid().setCell(5, 20, QStringLiteral("1x2"));
        const auto prije = Gfi::celije(s);
        try {
            s.editCell(5, 21, QStringLiteral("5"));
            FAIL() << "the sum must stop";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\", redak 20, stupac 5")
                                                 .arg(indirektna ? u"POD-NTI" : u"POD-NTD")))
                << e.message().toStdString();
        }
        auto poslije = Gfi::celije(s);
        // Keeps the sheet as it stands after the failed edit, before the typed cell is put back
        // for the comparison below.
        const auto sUnosom = poslije;
        // The typed 5 itself stays in its cell. With that one cell restored, all the rest must
        // equal the earlier state, which shows that the amounts are read before any sum is
        // written.
        poslije[{21, 5}] = prije.at({21, 5});
        EXPECT_EQ(poslije, prije);
        // The full recalculation meets the same bad cell and must stop in the same way, again with
        // no cell changed.
        EXPECT_THROW(indirektna ? Zbrojevi_nti(s) : Zbrojevi_ntd(s), Error);
        EXPECT_EQ(Gfi::celije(s), sUnosom);
    }
}

TEST(GfiPodNt, LayoutsRulesAndLabelsStayCroatian) {
    Gfi g;
    const SheetGrid& nti = g.motor.sg_pod_nti();
    const SheetGrid& ntd = g.motor.sg_pod_ntd();
    EXPECT_EQ(nti.grid().cell(0, 0), QStringLiteral("Pozicija"));
    EXPECT_EQ(nti.grid().cell(5, 0), QStringLiteral("Prethodna godina"));
    EXPECT_EQ(nti.grid().cell(1, 5), QStringLiteral("a)"));
    EXPECT_EQ(nti.grid().cell(2, 5), QStringLiteral("Amortizacija"));
    EXPECT_EQ(nti.grid().cell(3, 5), QStringLiteral("003"));
    EXPECT_EQ(nti.grid().cell(0, 54), QStringLiteral("F)"));
    // A sum title joins columns 1 and 2 and leaves its letter in column 0, while a section heading
    // as in row 23 joins all three.
    EXPECT_EQ(nti.spanAt(1, 54), (CellSpan{1, 54, 2, 1}));
    EXPECT_EQ(nti.spanAt(1, 23), (CellSpan{0, 23, 3, 1}));
    EXPECT_EQ(ntd.grid().cell(2, 14),
              QStringLiteral("Ostali novčani  izdaci od poslovnih aktivnosti"));
    EXPECT_EQ(ntd.grid().cell(3, 48), QStringLiteral("044"));
    const struct {
        // zbrojni lists the sum rows and zaglavlja the section headings; a new sum row has to be
        // added here as well as on the sheet.
        const SheetGrid* s;
        std::vector<int> zbrojni, zaglavlja;
    } listovi[] = {
        {&nti, {4, 13, 14, 19, 22, 30, 36, 37, 43, 49, 50, 52, 54}, {2, 23, 38}},
        {&ntd, {8, 15, 16, 24, 30, 31, 37, 43, 44, 46, 48}, {2, 17, 32}},
    };
    for (const auto& l : listovi) {
        const int redaka = l.s->grid().rowCount();
        for (int r = 3; r < redaka; ++r) {
            const bool zbrojni = std::ranges::count(l.zbrojni, r) > 0;
            const bool zaglavlje = std::ranges::count(l.zaglavlja, r) > 0;
            const CellFormat f = l.s->format(6, r);
            // Amounts cannot be typed on sum rows or headings. The note in column 4 is open on sum
            // rows too and closed just on headings.
            EXPECT_EQ(f.canEdit, !zbrojni && !zaglavlje) << r;
            EXPECT_EQ(l.s->format(4, r).canEdit, !zaglavlje) << r;
            EXPECT_EQ(f.foreground == (Rgb{131, 131, 131}), zbrojni) << r;
            if (zaglavlje) {
                EXPECT_EQ(l.s->format(2, r).background, (Rgb{236, 233, 216}));
            }
        }
    }
    EXPECT_TRUE(ntd.format(2, 47).bold);
    EXPECT_FALSE(ntd.format(2, 45).bold);
    EXPECT_EQ(nti.format(4, 5).align, CellAlign::Right);
    EXPECT_EQ(nti.format(3, 5).align, CellAlign::Center);

    // Even with English chosen, the labels of both cash flow sheets must stay as they were.
    g.motor.cb_jezikChange(Engleski, TsPodNti);
    EXPECT_EQ(nti.grid().cell(2, 5), QStringLiteral("Amortizacija"));
    EXPECT_EQ(ntd.grid().cell(0, 0), QStringLiteral("Pozicija"));
}

// The copy into POD-NTI while cb_nti is on; the mapping is one table.
TEST(GfiPodNti, TheOptionCopiesTheMappedLines) {
    // Each line is source sheet, its row, which amount, sign and target row. Promjena is the
    // current year less the previous one. The comparison includes the order of the table.
    const std::vector<std::tuple<IzvorNti, int, IznosNti, int, int>> tablica = {
        {IzvorNti::Rdg, 56, IznosNti::Tekuca, 1, 3},
        {IzvorNti::Rdg, 18, IznosNti::Tekuca, 1, 5},
        {IzvorNti::Bil, 113, IznosNti::Promjena, 1, 15},
        {IzvorNti::Bil, 48, IznosNti::Promjena, -1, 16},
        {IzvorNti::Bil, 40, IznosNti::Promjena, -1, 17},
        {IzvorNti::Bil, 65, IznosNti::Prethodna, 1, 53},
    };
    std::vector<std::tuple<IzvorNti, int, IznosNti, int, int>> dobivena;
    for (const PrijenosNti& p : prijenosiNti())
        dobivena.emplace_back(p.izvor, p.red, p.iznos, p.predznak, p.redNti);
    EXPECT_EQ(dobivena, tablica);

    // The entries go to detail rows, while the mapping reads sum rows: 1000 of income less the 50
    // in row 18 gives the 950 that row 56 hands to row 3.
    const std::vector<Unos> rdgUnosi = {{4, 7, "1000"}, {18, 7, "50"}};
    // Row 114 grows from 100 to 250, giving 150 in target row 15. Row 49 falls from 80 to 50, and
    // the change of -30 with sign -1 gives 30 in row 16; row 41 grows by 20 and gives -20 in row
    // 17.
    const std::vector<Unos> bilUnosi = {{114, 5, "100"}, {114, 6, "250"}, {49, 5, "80"},
                                        {49, 6, "50"},   {41, 6, "20"},   {65, 5, "500"}};
    for (bool ukljuceno : {false, true}) {
        SCOPED_TRACE(ukljuceno ? "on" : "off");
        Gfi g;
        // Has to be set before the edits below, since it is they that set off the copying.
        g.kontrole.get<CheckBoxControl>(QStringLiteral("cb_nti")).setChecked(ukljuceno);
        SheetGrid& nti = g.motor.sg_pod_nti();
        const auto prazno = Gfi::celije(nti);
        Gfi::upisi(g.motor.sg_rdg(), rdgUnosi);
        Gfi::upisi(g.motor.sg_bil(), bilUnosi);
        if (!ukljuceno) {
            // With the option off, not a single cell of POD-NTI may change, not even to a zero.
            EXPECT_EQ(Gfi::celije(nti), prazno);
            continue;
        }
        // The copied amounts are summed as well: 150 + 30 - 20 = 160 in row 14, 1.000 + 160 =
        // 1.160 in row 19, and with 500 of opening cash 1.660 in row 54.
        provjeri(nti, 6,
                 {{3, "950,00"},
                  {5, "50,00"},
                  {4, "50,00"},
                  {13, "1.000,00"},
                  {15, "150,00"},
                  {16, "30,00"},
                  {17, "-20,00"},
                  {14, "160,00"},
                  {19, "1.160,00"},
                  {22, "1.160,00"},
                  {52, "1.160,00"},
                  {53, "500,00"},
                  {54, "1.660,00"}});
        // The copy fills just the current year; the previous-year column must stay blank in every
        // row.
        for (int r = 2; r < nti::Redaka; ++r) EXPECT_EQ(nti.grid().cell(5, r), QString()) << r;
    }

    // A bad cell of POD-NTI stops the balance sheet's edit before any sum.
    Gfi g;
    g.kontrole.get<CheckBoxControl>(QStringLiteral("cb_nti")).setChecked(true);
    // Placed in the target sheet, so the error arises from an edit on another sheet that has no
    // bad cell itself.
    g.motor.sg_pod_nti().grid().setCell(6, 20, QStringLiteral("?"));
    const auto bil = Gfi::celije(g.motor.sg_bil());
    EXPECT_THROW(g.motor.sg_bil().editCell(6, 41, QStringLiteral("5")), Error);
    auto poslije = Gfi::celije(g.motor.sg_bil());
    // As with the cash flow sheets, the typed cell keeps its 5 and is set back here; equality of
    // the rest shows that the balance sheet's own sums were not begun.
    poslije[{41, 6}] = bil.at({41, 6});
    EXPECT_EQ(poslije, bil);
}
