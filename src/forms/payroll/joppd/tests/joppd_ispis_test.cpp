/*
 * Lays out the printed report in memory and inspects the resulting document by page and element
 * name. The fixture fills a window, ispisi builds the report and hooks PripremiIspisJoppd into
 * beforePrint, and prepare returns the finished pages. Values therefore have to be typed into the
 * window before ispisi is called. The last test reads single fields of the page B table straight
 * from a grid.
 */
#include "forms/payroll/joppd/joppd_ispis.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "forms/payroll/joppd/joppd_2015.h"
#include "joppd_primjer.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using joppd::Joppd2015;
using joppd::test::s;

namespace {

// A firm's report of `retci` page-B lines, laid out as the print lays it out.
class Ispis : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        j = std::make_unique<Joppd2015>(QString(), dir.path());
        // The date is passed in, so no clock source has to be set; it comes back in print as
        // 10.02.2025.
        j->FormCreate(QDate(2025, 2, 10));
        joppd::test::tvrtka(*j);
    }
    report::Document ispisi(int retci) {
        QList<QStringList> r;
        for (int i = 1; i <= retci; ++i)
            r << joppd::test::redak(i, "94577403194", "Ana Horvat", "1.234,56");
        // With no lines the rows stay as the window created them, which is the empty report.
        if (retci > 0) joppd::test::retci(*j, r);
        rp = joppd::IzvjestajJoppd();
        rp->beforePrint = [this](report::Report& x) {
            joppd::PripremiIspisJoppd(x, j->kontrole());
        };
        return report::prepare(*rp, report::ApproximateMetrics());
    }

    QTemporaryDir dir;
    std::unique_ptr<Joppd2015> j;
    std::unique_ptr<report::Report> rp;
};

}  // namespace

TEST_F(Ispis, TwentyFiveLinesGiveTwoPortraitPagesAAndLandscapePagesB) {
    j->kontrole().get<AmountControl>(s("jpd_1_34")).setValue(1234.5L);
    const report::Document d = ispisi(25);
    // Stops the test before pages[0] and pages[1] are indexed; 25 lines are also expected to need
    // more than one page B.
    ASSERT_GE(d.pageCount(), 4);
    EXPECT_DOUBLE_EQ(d.pages[0].width, 210);
    EXPECT_DOUBLE_EQ(d.pages[1].width, 210);
    // Two pages A come first, so at index p the page B number is p - 1: with four pages, index 2
    // shows 1/2.
    const int stranicaB = d.pageCount() - 2;
    QStringList redovi;
    for (int p = 2; p < d.pageCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_DOUBLE_EQ(d.pages[p].width, 297);
        EXPECT_DOUBLE_EQ(d.pages[p].height, 210);
        const QStringList t = d.texts(p);
        EXPECT_TRUE(t.contains(s("- stranica B -")));
        EXPECT_TRUE(t.contains(s("IV. Redni broj stranice")));
        EXPECT_EQ(d.text(s("r_B_stranica"), p),
                  QString::number(p - 1) + u'/' + QString::number(stranicaB))
            << "page B counts its own pages";
        EXPECT_EQ(d.text(s("r_j_1_B_I"), p), s("94577403194"));
        EXPECT_TRUE(t.contains(s("(POTPIS I PEČAT OVLAŠTENE OSOBE OBVEZNIKA PODNOŠENJA)")));
        for (const auto& [stranica, e] : d.find(s("h_B_0")))
            if (stranica == p) {
                // The joined lines show where the narrow heading wraps: after the hyphen in Re-.
                EXPECT_EQ(e->lines.join(u' '), s("1. Re- dni broj"));
            }
        // find searches the whole document, hence the page test. The row numbers are gathered page
        // by page for the comparison with 1 to 25 below.
        for (const auto& [stranica, e] : d.find(s("p_0")))
            if (stranica == p) redovi << e->text();
    }
    QStringList ocekivano;
    for (int i = 1; i <= 25; ++i) ocekivano << QString::number(i);
    EXPECT_EQ(redovi, ocekivano) << "every line once, in order";
    EXPECT_EQ(d.text(s("p_15")), s("1.234,56"));
    EXPECT_EQ(d.text(s("p_4")), s("Ana Horvat"));

    // Page A: the labels, the addresses and the compiler.
    EXPECT_EQ(d.text(s("r_jpd_1_1"), 0), s("10.02.2025"));
    EXPECT_EQ(d.text(s("r_jpd_1_4"), 0), s("Veltrano d.o.o."));
    EXPECT_EQ(d.text(s("r_jpd_1_5"), 0), s("Ilica 12a, Zagreb"));
    EXPECT_EQ(d.text(s("r_jpd_1_14"), 0), s("25"));
    EXPECT_EQ(d.text(s("r_jpd_1_34"), 0), s("1.234,50"));
    EXPECT_EQ(d.text(s("r_jpd_1_35"), 0), QString()) << "an amount of 0 prints empty";
    // The element stays in the layout; only its text is empty.
    EXPECT_EQ(d.find(s("r_jpd_1_35")).size(), 1u);
    EXPECT_EQ(d.text(s("r_jpd_1_67"), 1), s("Ana Kovač"));
    EXPECT_TRUE(d.texts(1).contains(s("POTPIS SLUŽBENIKA PU")));
}

TEST_F(Ispis, AnEmptyReportPrintsOneEmptyLineAndAPersonsEmptyName) {
    j->upisi(s("jpd_1_4"), {});
    j->upisi(s("jpd_1_72"), s("Ivo"));
    j->upisi(s("jpd_1_73"), s("Ivić"));
    const report::Document d = ispisi(0);
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.text(s("r_jpd_1_4"), 0), QString()) << "only a firm name prints";
    EXPECT_EQ(d.text(s("r_jpd_1_10"), 0), QString()) << "no payer, no address separators";
    // One row is printed even without lines, with its cells left blank.
    EXPECT_EQ(d.find(s("p_0")).size(), 1u);
    EXPECT_EQ(d.text(s("p_0")), QString());
    EXPECT_EQ(d.text(s("r_B_stranica"), 2), s("1/1"));
}

TEST(IspisPolja, PipelineFieldsAreP0ToP37InAnyCase) {
    Grid g;
    // With 39 columns, column 38 does hold a value (380), so the empty result for p38 comes from
    // the limit on the name and not from a missing column.
    g.setColCount(39);
    g.setRowCount(2);
    for (int c = 0; c < 39; ++c) g.setCell(c, 1, QString::number(c * 10));
    EXPECT_EQ(joppd::pl_joppd_1GetFieldValue(g, 1, s("p0")), s("0"));
    EXPECT_EQ(joppd::pl_joppd_1GetFieldValue(g, 1, s("P37")), s("370"));
    EXPECT_EQ(joppd::pl_joppd_1GetFieldValue(g, 1, s("p38")), QString());
    EXPECT_EQ(joppd::pl_joppd_1GetFieldValue(g, 1, s("p01")), QString());
    EXPECT_EQ(joppd::pl_joppd_1GetFieldValue(g, 1, s("Iznos1")), QString());
}
