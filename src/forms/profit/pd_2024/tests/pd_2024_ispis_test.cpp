/*
 * Tests the printed return by preparing the report in memory and reading its elements back by
 * name. The fixture builds the form's logic over a registry of controls and hooks the filling of
 * the report to beforePrint, so a test first changes controls or cells and then calls ispisi. The
 * tests compare the printed lines with the grid, the first page and tables with what was entered,
 * and the PDF names with the taxpayer and period.
 */
#include "forms/profit/pd_2024/pd_2024_ispis.h"

#include <gtest/gtest.h>

#include "common/usluge.h"
#include "forms/profit/pd_2024/pd_2024.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::pd;

namespace {

QString ob(int n) {
    return QStringLiteral("ob_") + QString::number(n);
}

class IspisPdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock stands in 2026, two years after the period, so a printed date or year taken
        // from the wrong source shows up.
        Clock::setNowSource([] { return QDateTime(QDate(2026, 2, 10), QTime(9, 0, 0)); });
        motor = std::make_unique<Pd2024>(kontrole);
        r = rp_obrazac(ispisPd2024());
        // The hook reads the controls and grids when the report is prepared, so values set after
        // SetUp are printed. The grids go in the order return, losses, donations.
        r->beforePrint = [this](report::Report& rp) {
            rp_obrazacBeforePrint(rp, ispisPd2024(), kontrole,
                                  {motor->sg_obrazac().grid(), motor->sg_obrazac_2().grid(),
                                   motor->sgRashodiDar().grid()});
        };
    }
    // The time source is shared by the whole process and would otherwise stay fixed for later
    // tests.
    void TearDown() override { Clock::reset(); }

    EditControl& edit(int n) { return kontrole.get<EditControl>(ob(n)); }
    report::Document ispisi() {
        report::Document d = report::prepare(*r, report::ApproximateMetrics());
        r->finishPrint();
        return d;
    }
    // The printed lines: number, description and amount elements by row.
    struct Linija {
        // These point into the Document they were found in, which must outlive them.
        const report::Element *broj, *opis, *iznos;
    };
    static std::vector<Linija> linije(const report::Document& d) {
        const auto b = d.find(QStringLiteral("pp_sg_pd_nn_01"));
        const auto o = d.find(QStringLiteral("pp_sg_pd_nn_02"));
        const auto i = d.find(QStringLiteral("pp_sg_pd_nn_03"));
        std::vector<Linija> out;
        // The n-th elements of the three names make one line. Pairing stops at the shortest list,
        // so a missing element shows as a count below 76 rather than a read past the end.
        for (size_t n = 0; n < b.size() && n < o.size() && n < i.size(); ++n)
            out.push_back({b[n].second, o[n].second, i[n].second});
        return out;
    }

    // Declared first and so destroyed last: the form's logic is built over the registry, and the
    // report's hook refers to both.
    ControlRegistry kontrole;
    std::unique_ptr<Pd2024> motor;
    std::unique_ptr<report::Report> r;
};

}  // namespace

// The lines of the return: one per grid row 1 to 76, headings bold and
// running over the amount column without rules, the listed lines bold, the
// amounts as the grid stores them.
TEST_F(IspisPdTest, PrintsOneLinePerRowWithHeadingsAndListedNumbersBold) {
    // Written straight into the grid, not through editCell, so the text is not treated as a user's
    // entry and must be printed exactly as it stands.
    motor->sg_obrazac().grid().setCell(2, 2, QStringLiteral("1234,56"));
    const report::Document d = ispisi();
    ASSERT_LE(d.pageCount(), 4);
    const std::vector<Linija> l = linije(d);
    ASSERT_EQ(l.size(), 76u);
    // These are the numbers printed in column 0, not grid rows.
    const QStringList podebljani{
        QStringLiteral("3."),  QStringLiteral("4."),  QStringLiteral("34."), QStringLiteral("38."),
        QStringLiteral("49."), QStringLiteral("50."), QStringLiteral("51."), QStringLiteral("52.")};
    const Grid& g = motor->sg_obrazac().grid();
    for (int red = 1; red <= 76; ++red) {
        const Linija& x = l[static_cast<size_t>(red - 1)];
        SCOPED_TRACE(red);
        EXPECT_EQ(x.broj->text(), g.cell(0, red));
        EXPECT_EQ(x.opis->lines.join(u' '), g.cell(1, red));
        // An empty number marks a heading; the checks on bold type, width and rules all depend on
        // this.
        const bool naslov = g.cell(0, red).isEmpty();
        const bool bold = naslov || podebljani.contains(g.cell(0, red));
        EXPECT_EQ(x.broj->font.bold, bold);
        EXPECT_EQ(x.opis->font.bold, bold);
        EXPECT_EQ(x.iznos->font.bold, bold);
        // A heading's description is widened by the amount's width.
        EXPECT_NEAR(x.opis->width, 125.677 + (naslov ? x.iznos->width : 0), 0.001);
        if (!naslov) {
            EXPECT_LT(x.opis->x + x.opis->width, x.iznos->x);
        }
    }
    EXPECT_EQ(l[1].iznos->text(), QStringLiteral("1234,56")) << "as stored, no thousands dot";
    // The rules stand beside numbered lines only.
    int pravila = 0;
    // Counted over all the pages, since the lines may run over several. With 8 headings among 76
    // rows, 68 rules must remain.
    for (const auto& p : d.pages)
        for (const report::Element& e : p.elements)
            if (e.name == QStringLiteral("pp_linija1")) ++pravila;
    int naslova = 0;
    for (int red = 1; red <= 76; ++red) naslova += g.cell(0, red).isEmpty() ? 1 : 0;
    EXPECT_EQ(naslova, 8);
    EXPECT_EQ(pravila, 76 - naslova);
}

// The first page and the tables: dates in words, the name first name first
// for a person, the cells of tables IX. and X. as stored.
TEST_F(IspisPdTest, FillsTheFirstPageAndTheTablesFromTheControlsAndCells) {
    // With the box ticked, the name on the first page comes from fields 8 and 9 instead of field
    // 6.
    kontrole.get<CheckBoxControl>(ob(10)).setChecked(true);
    edit(8).setText(QStringLiteral("Ivana"));
    edit(9).setText(QStringLiteral("Horvat"));
    edit(7).setText(QStringLiteral("69435151530"));
    edit(14).setText(QStringLiteral("7"));
    // Cells are set by column and row, and the report's names keep that order: column 3, row 5 is
    // printed as pp_3_5.
    motor->sg_obrazac_2().grid().setCell(3, 5, QStringLiteral("2500,00"));
    motor->sgRashodiDar().grid().setCell(4, 1, QStringLiteral("300,00"));
    motor->sgRashodiDar().grid().setCell(1, 7, QStringLiteral("Udruga Sunce"));
    motor->sgRashodiDar().grid().setCell(3, 3, QStringLiteral("0,03"));
    const report::Document d = ispisi();
    // The test never enters the period; the dates are those the form filled in for itself.
    EXPECT_EQ(d.text(QStringLiteral("pp_4")), QStringLiteral("1. siječnja 2024."));
    EXPECT_EQ(d.text(QStringLiteral("pp_5")), QStringLiteral("31. prosinca 2024."));
    EXPECT_EQ(d.text(QStringLiteral("pp_6")), QStringLiteral("Ivana Horvat"));
    EXPECT_EQ(d.text(QStringLiteral("pp_7")), QStringLiteral("69435151530"));
    EXPECT_EQ(d.text(QStringLiteral("pp_14")), QStringLiteral("7"));
    EXPECT_EQ(d.text(QStringLiteral("pp_3_5")), QStringLiteral("2500,00"));
    // This cell was not touched, so the zero is the text a new loss table starts with.
    EXPECT_EQ(d.text(QStringLiteral("pp_2_12")), QStringLiteral("0,00"));
    EXPECT_EQ(d.text(QStringLiteral("rp_rd_4_1")), QStringLiteral("300,00"));
    EXPECT_EQ(d.text(QStringLiteral("rp_rd_1_7")), QStringLiteral("Udruga Sunce"));
    EXPECT_EQ(d.text(QStringLiteral("rp_rd_3_3")), QStringLiteral("0,03"));
    EXPECT_EQ(d.text(QStringLiteral("pp_datum")), QStringLiteral("10. veljače 2026."));
    EXPECT_EQ(d.text(QStringLiteral("pp_4"), 0), d.text(QStringLiteral("pp_4")))
        << "the period stands on the first page";
    EXPECT_TRUE(d.texts(0).contains(QStringLiteral("OBRAZAC PD")));
}

// Both PDF names take the period's year, also when printed in a later year;
// the document name has a person surname first, the newer one first name first.
TEST_F(IspisPdTest, PdfNamesTakeThePeriodsYearAndTheTaxpayer) {
    struct Slucaj {
        bool osoba;
        const char *naziv, *ime, *prezime, *novije, *dokument;
    };
    // In the company's name the accent and the dots are dropped, so "Čelik d.o.o." becomes "Celik
    // doo" in both file names.
    const Slucaj slucajevi[] = {
        {false, "Čelik d.o.o.", "", "", "PD_Celik doo_2023.pdf", "Obrazac PD-_Celik doo_2023.pdf"},
        {true, "", "Ivana", "Horvat", "PD_Ivana_Horvat_2023.pdf",
         "Obrazac PD-_Horvat Ivana_2023.pdf"},
    };
    // Set outright so that the expected names do not depend on a value left by an earlier test.
    postavkeUsluga().DokIme = 0;
    kontrole.get<ComboControl>(QStringLiteral("cb_godine"))
        .setItemIndex(kontrole.get<ComboControl>(QStringLiteral("cb_godine"))
                          .indexOfText(QStringLiteral("2023")));
    // The handler is called by hand after the index is set, to bring the period to 2023. That year
    // differs from both the form's 2024 and the clock's 2026.
    motor->cb_godineChange();
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.novije);
        kontrole.get<CheckBoxControl>(ob(10)).setChecked(s.osoba);
        // All three name fields are set in each case, so nothing is left over from the case
        // before.
        edit(6).setText(QString::fromUtf8(s.naziv));
        edit(8).setText(QString::fromUtf8(s.ime));
        edit(9).setText(QString::fromUtf8(s.prezime));
        EXPECT_EQ(PdfNazivNoviji(ispisPd2024(), kontrole), QString::fromUtf8(s.novije));
        EXPECT_EQ(PdfNazivDokumenta(ispisPd2024(), kontrole), QString::fromUtf8(s.dokument));
    }
}
