#include "forms/income/inodoh/inodoh_ispis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "forms/income/inodoh/inodoh.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::inodoh;

namespace {

class InodohIspis : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)); });
        motor = std::make_unique<Inodoh>(kontrole, nullptr);
    }
    void TearDown() override { Clock::reset(); }
    void upisi(int n, const QString& t) { kontrole.get<EditControl>(ob(n)).setText(t); }

    ControlRegistry kontrole;
    std::unique_ptr<Inodoh> motor;
};

}  // namespace

// One print line per receipt, empty cells included: the recipient's six
// fields, then the receipt's sixteen as printed.
TEST_F(InodohIspis, PrintFileHoldsALinePerReceipt) {
    Grid& g = motor->grid();
    g.setCell(1, 3, QStringLiteral("Hans Müller"));
    g.setCell(kStupacRezidentnosti, 3, QStringLiteral("040"));
    g.setCell(1, 4, QStringLiteral("Austrija"));
    g.setCell(7, 4, QStringLiteral("1234,5"));
    kontrole.get<ButtonControl>(QStringLiteral("fcShapeBtn5")).click();
    const QList<QStringList> redci = RedciIspisa(kontrole);
    ASSERT_EQ(redci.size(), 2);
    ASSERT_EQ(redci[0].size(), 22);
    EXPECT_EQ(redci[0][0], QStringLiteral("1"));
    EXPECT_EQ(redci[0][1], QStringLiteral("Hans Müller"));
    EXPECT_EQ(redci[0][3], QStringLiteral("040 - Austrija"));
    EXPECT_EQ(redci[0][6], QStringLiteral("Austrija"));
    EXPECT_EQ(redci[0][12], QStringLiteral("1.234,50"));
    EXPECT_EQ(redci[1][0], QStringLiteral("2"));
    EXPECT_EQ(redci[1].size(), 22);
}

// Before printing: the labels, the receipts from the print file, the lists'
// records; the print file is gone once the print ends, and nothing is
// written beside the program.
TEST_F(InodohIspis, FillsTheReportAndLeavesNoPrintFile) {
    kontrole.get<CheckBoxControl>(ob(10)).setChecked(true);
    upisi(8, QStringLiteral("Ana"));
    upisi(9, QStringLiteral("Kovač"));
    upisi(7, QStringLiteral("12345678903"));
    upisi(21, QStringLiteral("Split"));
    motor->grid().setCell(1, 3, QStringLiteral("Hans Müller"));
    Grid& isprave = kontrole.get<GridControl>(QStringLiteral("sg_popis_isprave")).grid();
    isprave.setCell(0, 0, QStringLiteral("Potvrda o plaćenom porezu"));
    kontrole.get<GridControl>(QStringLiteral("sg_napomena"))
        .grid()
        .setCell(0, 0, QStringLiteral("Napomena jedan"));

    auto r = rp_obrazac();
    rp_obrazacBeforePrint(*r, kontrole);
    const QString datoteka = r->subReport(QStringLiteral("sr_1"))->pipeline->fileName();
    EXPECT_TRUE(QFileInfo::exists(datoteka));
    EXPECT_EQ(QFileInfo(datoteka).fileName(), QStringLiteral("ispis_inodoh.txt"));
    const report::Document d = report::prepare(*r, report::ApproximateMetrics());
    r->finishPrint();
    EXPECT_FALSE(QFileInfo::exists(datoteka));
    EXPECT_EQ(d.orientation, report::Orientation::Landscape);
    EXPECT_EQ(d.text(QStringLiteral("rp_polje_3")), QStringLiteral("za 2024 godinu"));
    EXPECT_EQ(d.text(QStringLiteral("rp_polje_4")), QStringLiteral("Ana Kovač"));
    EXPECT_EQ(d.text(QStringLiteral("rp_polje_21")), QStringLiteral("Split"));
    QStringList tekstovi;
    for (const report::Page& p : d.pages)
        for (const report::Element& e : p.elements) tekstovi << e.text();
    const QString svi = tekstovi.join(u'\n');
    for (const char* t : {"Hans Müller", "Potvrda o plaćenom porezu", "Napomena jedan", "IZVJEŠĆE",
                          "[12] Upisuje se metoda"})
        EXPECT_TRUE(svi.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(QDir(QDir::currentPath()).exists(QStringLiteral("ispis_inodoh.txt")));
}

// The PDF's suggested name: "INODOH_", surname and first name of a person
// or the firm's name, the period's year.
TEST_F(InodohIspis, PdfNameNamesTheFilerAndTheYear) {
    upisi(6, QStringLiteral("Firma d.o.o."));
    EXPECT_EQ(NazivPdf(kontrole), QStringLiteral("INODOH_Firma doo_2024.pdf"));
    kontrole.get<CheckBoxControl>(ob(10)).setChecked(true);
    upisi(8, QStringLiteral("Ana"));
    upisi(9, QStringLiteral("Kovač"));
    EXPECT_EQ(NazivPdf(kontrole), QStringLiteral("INODOH_Kovac_Ana_2024.pdf"));
}
