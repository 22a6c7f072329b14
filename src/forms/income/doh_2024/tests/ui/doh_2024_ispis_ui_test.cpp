#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "../../../../../../tests/platform/report/sample_report.h"
#include "common/pdf_pisac.h"
#include "common/usluge.h"
#include "forms/income/doh_2024/ui/doh_2024_prozor.h"
#include "koraci.h"
#include "platform/report/report.h"
#include "program_test.h"

using namespace veltrano;

namespace {

class DohIspisProzor : public test::ProgramTest {
protected:
    void TearDown() override {
        postaviIzvorPostavkiIspisa(nullptr);
        ProgramTest::TearDown();
    }
    Tfr_dohodak* otvoriDoh() {
        return qobject_cast<Tfr_dohodak*>(
            otvori(QStringLiteral("DOH-2024"), QStringLiteral("fr_dohodak")));
    }
    static void pisacPdf(const QString& pisac) {
        postaviIzvorPostavkiIspisa([pisac] {
            PostavkeIspisa p;
            p.pisacPdf = pisac;
            return p;
        });
    }
    // Types the cell on its page, as a person fills the return.
    static void upisi(Tfr_dohodak* p, int grid, int c, int red, const QString& t) {
        test::upisiCeliju(p, grid, c, red, t);
    }
};

}  // namespace

// Without a PDF printer the PDF command shows the message, opens the
// settings and prints nothing, the clipboard unchanged.
TEST_F(DohIspisProzor, PdfWithoutAPdfPrinterShowsTheMessageAndPrintsNothing) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->gumb(Radnja::Ispis)->toolTip(), QStringLiteral("Ispis s pregledom."));
    EXPECT_EQ(p->stavka(Radnja::Ispis)->text(), QStringLiteral("Ispis svih obrazaca s pregledom"));
    EXPECT_EQ(p->gumb(Radnja::Pdf)->toolTip(), QStringLiteral("Ispis bez pregleda u PDF."));
    EXPECT_EQ(p->stavka(Radnja::Pdf)->text(), QStringLiteral("PDF"));
    QGuiApplication::clipboard()->setText(QStringLiteral("prije"));
    int postavkeOtvorene = 0, pisano = 0;
    p->pdfPisac().otvoriPostavkePdf = [&] { ++postavkeOtvorene; };
    p->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) {
        ++pisano;
        return QString();
    };
    pisacPdf(QString());
    test::klikniRadnju(p, Radnja::Pdf);
    EXPECT_EQ(poruke, QStringList{PorukaNemaPdfPisaca()});
    EXPECT_EQ(postavkeOtvorene, 1);
    EXPECT_EQ(pisano, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("prije"));
    EXPECT_FALSE(p->pdfPisac().ZaPdf);
}

// A filled return printed to the built-in PDF writer: the document name on
// the clipboard, the taxpayer, the OIB, the amounts and the Croatian letters
// on their pages. "Ispis" afterwards shows the preview again.
TEST_F(DohIspisProzor, PrintsTheFilledReturnToPdfAndThenPreviewsAgain) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    upisi(p, 0, 1, 4, QStringLiteral("Željka"));
    upisi(p, 0, 1, 5, QStringLiteral("Šarić"));
    upisi(p, 0, 1, 6, QStringLiteral("Ivan"));
    upisi(p, 0, 1, 7, QStringLiteral("Đakovo"));
    upisi(p, 0, 1, 8, QStringLiteral("Ulica Matije Gupca"));
    upisi(p, 0, 1, 9, QStringLiteral("12"));
    upisi(p, 0, 1, 13, QStringLiteral("69435151530"));
    upisi(p, 4, 1, 3, QStringLiteral("Luka Šarić"));
    upisi(p, 4, 2, 3, QStringLiteral("sin"));
    upisi(p, 7, 1, 3, QStringLiteral("94577403194"));
    upisi(p, 7, 2, 3, QStringLiteral("15432,1"));
    upisi(p, 7, 5, 3, QStringLiteral("1234,56"));
    upisi(p, 15, 2, 4, QStringLiteral("800"));
    // Line 4.3.8 takes the income of line 4.3.1.
    upisi(p, 18, 1, 8, QStringLiteral("9876,5"));
    upisi(p, 31, 1, 13, QStringLiteral("321,09"));

    QTemporaryDir mapa;
    const QString pdf = mapa.filePath(QStringLiteral("doh.pdf"));
    QString predlozak;
    p->pdfPisac().odaberiPdf = [&](const QString& prijedlog, QWidget*) {
        predlozak = prijedlog;
        return pdf;
    };
    pisacPdf(report::builtInPdfWriter());
    postavkeUsluga().DokIme = 0;
    test::klikniRadnju(p, Radnja::Pdf);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Obrazac DOH_Saric_Zeljka_2024.pdf"));
    EXPECT_EQ(QFileInfo(predlozak).fileName(), QStringLiteral("Obrazac DOH_Saric_Zeljka_2024.pdf"));
    const QString keep = qEnvironmentVariable("VELTRANO_KEEP_PDF");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }

    const QStringList stranice = sample::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(stranice.size(), 9);
    const auto ima = [&stranice](int s, const QString& t) {
        return stranice[s].simplified().contains(t);
    };
    const struct {
        int stranica;
        QString tekst;
    } slucajevi[] = {
        {0, QStringLiteral("PRIJAVA POREZA NA DOHODAK ZA 2024. GODINU")},
        {0, QStringLiteral("Željka Šarić / Ivan")},
        {0, QStringLiteral("Đakovo, Ulica Matije Gupca 12")},
        {0, QStringLiteral("69435151530")},
        {0, QStringLiteral("Luka Šarić / sin")},
        {0, QStringLiteral("PODACI O UZDRŽAVANIM ČLANOVIMA UŽE OBITELJI")},
        {1, QStringLiteral("94577403194")},
        {1, QStringLiteral("15.432,10")},
        {1, QStringLiteral("UKUPNO 4.1.1.")},
        {1, QStringLiteral("1.234,56")},
        {3, QStringLiteral("800,00")},
        {3, QStringLiteral("AUTORSKIH NAKNADA")},
        {4, QStringLiteral("69435151530")},
        {5, QStringLiteral("9.876,50")},
        {5, QStringLiteral("OBRAČUN DOPRINOSA PO OSNOVI OBAVLJANJA DRUGE DJELATNOSTI")},
        {7, QStringLiteral("9. UTVRĐIVANJE POREZA ZA 2024. GODINU")},
        {8, QStringLiteral("321,09")},
        {8, QStringLiteral("9.6.13.")},
    };
    for (const auto& s : slucajevi)
        EXPECT_TRUE(ima(s.stranica, s.tekst)) << s.stranica << ": " << s.tekst.toStdString() << "\n"
                                              << stranice[s.stranica].simplified().toStdString();

    // "Ispis" after a PDF print goes to the preview again.
    QString pregled;
    QTimer::singleShot(0, [&pregled] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            if (qobject_cast<QPrintPreviewDialog*>(w)) pregled = QStringLiteral("pregled");
            w->close();
        }
    });
    const int prije = static_cast<int>(poruke.size());
    test::klikniRadnju(p, Radnja::Ispis);
    EXPECT_EQ(pregled, QStringLiteral("pregled"));
    EXPECT_EQ(poruke.size(), prije) << poruke.join(u'\n').toStdString();
}
