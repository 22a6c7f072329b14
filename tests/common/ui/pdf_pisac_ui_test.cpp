#include "common/ui/pdf_pisac_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "../../platform/report/sample_report.h"
#include "common/ui/poruka.h"

using namespace veltrano;

namespace {

class PdfPisacTest : public ::testing::Test {
protected:
    void SetUp() override {
        postaviHandlerPoruka([this](const QString& t) { poruke << t; });
        QGuiApplication::clipboard()->setText(QStringLiteral("prije"));
        pisac.otvoriPostavkePdf = [this] {
            ++postavkeOtvorene;
            postavke.pisacPdf = QStringLiteral("Veltrano PDF");
        };
        pisac.odaberiPdf = [this](const QString& predlozak, QWidget*) {
            ponudeno << predlozak;
            return odabrano;
        };
    }
    void TearDown() override { postaviHandlerPoruka({}); }

    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    PdfPisac pisac;
    PostavkeIspisa postavke;
    QStringList poruke, ponudeno;
    QString odabrano;
    int postavkeOtvorene = 0;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(PdfPisacTest, WithoutPdfPrinterTheSettingsOpenAndTheNextClickPrints) {
    auto s = sample::makeSample(2);
    EXPECT_FALSE(pisac.bt_pdfClick(*s->report, postavke, QStringLiteral("PDV_Firma doo_2024_7")));
    EXPECT_EQ(poruke, QStringList{PorukaNemaPdfPisaca()});
    EXPECT_EQ(postavkeOtvorene, 1);
    EXPECT_FALSE(pisac.ZaPdf);
    EXPECT_EQ(s->beforePrintRuns, 0);
    EXPECT_EQ(clipboard(), QStringLiteral("prije")) << "nothing is suggested when nothing prints";

    odabrano = dir.filePath(QStringLiteral("izlaz.pdf"));
    EXPECT_TRUE(pisac.bt_pdfClick(*s->report, postavke, QStringLiteral("PDV_Firma doo_2024_7")));
    EXPECT_EQ(poruke.size(), 1) << "no second message";
    EXPECT_EQ(clipboard(), QStringLiteral("PDV_Firma doo_2024_7"));
    ASSERT_EQ(ponudeno.size(), 1);
    EXPECT_EQ(ponudeno[0], QDir::home().filePath(QStringLiteral("PDV_Firma doo_2024_7.pdf")))
        << "unset save folder: the dialog opens at home";
    QFile pdf(odabrano);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    EXPECT_FALSE(pisac.ZaPdf);
    EXPECT_EQ(s->afterPrintRuns, 1);
}

TEST_F(PdfPisacTest, BuiltInWriterOffersTheSaveFolderAndTheClipboardPath) {
    auto s = sample::makeSample(1);
    postavke.pisacPdf = QStringLiteral("Veltrano PDF");
    postavke.mapaSpremanja = dir.path();
    const QString ime = PdfNaziv(QStringLiteral("PD_"), QStringLiteral("Firma d.o.o."),
                                 QStringLiteral("01.01.2024"));

    // The older rule: a bare name, offered in the save folder.
    EXPECT_FALSE(
        pisac.bt_pdfClick(*s->report, postavke, QStringLiteral("Obrazac PD_Firma doo_2025")));
    ASSERT_EQ(ponudeno.size(), 1);
    EXPECT_EQ(ponudeno[0], dir.filePath(QStringLiteral("Obrazac PD_Firma doo_2025.pdf")));
    EXPECT_EQ(s->beforePrintRuns, 0) << "cancelling the dialog prints nothing";

    // The newer rule: the clipboard holds the whole path, and the dialog offers it.
    odabrano = dir.filePath(QStringLiteral("novi.pdf"));
    EXPECT_TRUE(pisac.bt_pdfClick(*s->report, postavke, PdfPutanja(postavke.mapaSpremanja, ime)));
    EXPECT_EQ(clipboard(), dir.path() + u'/' + ime);
    EXPECT_EQ(ponudeno[1], dir.path() + u'/' + ime);
    EXPECT_TRUE(QFile::exists(odabrano));
}

TEST_F(PdfPisacTest, MissingSystemPrinterIsShownWithTheSettingsPageAndNothingPrints) {
    auto s = sample::makeSample(1);
    postavke.pisacPdf = QStringLiteral("Microsoft Print to PDF");
    postavke.obostrano = true;
    EXPECT_FALSE(pisac.bt_pdfClick(*s->report, postavke, QStringLiteral("x")));
    EXPECT_EQ(poruke, QStringList{QStringLiteral(
                          "Pisač \"Microsoft Print to PDF\" nije instaliran.\nU osnovnim "
                          "postavkama, na stranici \"PDF\", kao PDF pisač odaberite \"Veltrano "
                          "PDF\".")});
    EXPECT_TRUE(s->report->duplex) << "two-sided printing follows the settings";
    EXPECT_TRUE(ponudeno.isEmpty());
}

TEST_F(PdfPisacTest, PreviewLeavesTheClipboardAlone) {
    auto s = sample::makeSample(3);
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    pisac.bt_ispisClick(*s->report, postavke);
    EXPECT_EQ(s->beforePrintRuns, 1);
    EXPECT_EQ(s->afterPrintRuns, 1);
    EXPECT_TRUE(poruke.isEmpty()) << "the preview needs no PDF printer";
    EXPECT_EQ(clipboard(), QStringLiteral("prije"));
    EXPECT_TRUE(ponudeno.isEmpty());
}
