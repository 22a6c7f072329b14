#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>

#include "../../../../../../tests/platform/report/sample_report.h"
#include "common/okvir_dokument.h"
#include "common/pdf_pisac.h"
#include "common/ui/okvir_prozor.h"
#include "forms/vat/pdv_2010/pdv_2010.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"
#include "program_test.h"

using namespace veltrano;

namespace {

using S = QString;

struct IspisIdPdf : test::ProgramTest {
    QTemporaryDir mapa;

    void TearDown() override {
        postaviIzvorPostavkiIspisa(nullptr);
        ProgramTest::TearDown();
    }
};

}  // namespace

// The ID page from the catalogue: without a PDF printer nothing prints; with
// the built-in writer the report goes to PDF with its name on the clipboard,
// and reading the file back gives the form and its municipality rows.
TEST_F(IspisIdPdf, TheIdReportPrintsToPdfWithItsMunicipalityRows) {
    ProzorObrasca* w = otvori(S("ID"), S("PDV"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    k.get<EditControl>(S("id_3")).setText(S("Đakovo d.d."));
    k.get<ComboControl>(S("cb_id_Mjesec")).userSelect(3);
    k.get<ComboControl>(S("cb_id_Godina")).userSelect(3);
    ASSERT_TRUE(k.get<AmountControl>(S("id_20")).setTypedText(S("10000.5")));
    auto& tablica = k.get<GridControl>(S("sg_id"));
    Grid& g = tablica.grid();
    g.setCurrentCell(1, 3);
    k.get<ButtonControl>(S("fcButtonGroup2fcShapeBtn1")).click();
    tablica.editCell(4, 3, S("Čačinci"));
    tablica.editCell(5, 3, S("1000.5"));
    tablica.editCell(6, 3, S("180"));
    tablica.editCell(4, 4, S("Zagreb"));
    tablica.editCell(5, 4, S("1.000,50"));

    const QString pdf = mapa.filePath(S("id.pdf"));
    QString ponudjeno;
    w->pdfPisac().odaberiPdf = [&](const QString& predlozak, QWidget*) {
        ponudjeno = predlozak;
        return pdf;
    };
    int postavke = 0;
    w->pdfPisac().otvoriPostavkePdf = [&postavke] { ++postavke; };
    postaviIzvorPostavkiIspisa([] { return PostavkeIspisa{}; });
    poruke.clear();
    w->klik(Radnja::Pdf);
    EXPECT_TRUE(poruke.contains(PorukaNemaPdfPisaca())) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(postavke, 1);
    EXPECT_FALSE(QFile::exists(pdf));

    postaviIzvorPostavkiIspisa([] {
        PostavkeIspisa s;
        s.pisacPdf = report::builtInPdfWriter();
        return s;
    });
    w->klik(Radnja::Pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    // The name "Spremi kao" offers, in the order the settings give its parts.
    const QString naziv =
        predlozeniNaziv(k, vat::OpisStranice2010(4).dokument, postavkeDokumenta().redoslijedNaziva);
    for (const char* dio : {"Dakovo dd", "2012", "Obrazac ID"})
        EXPECT_TRUE(naziv.contains(S(dio))) << naziv.toStdString();
    EXPECT_TRUE(naziv.endsWith(S("_3"))) << naziv.toStdString();
    EXPECT_EQ(QApplication::clipboard()->text(), naziv);
    EXPECT_TRUE(ponudjeno.endsWith(naziv + S(".pdf"))) << ponudjeno.toStdString();

    const QString procitano = sample::pdfText(pdf).simplified();
    const char* redom[] = {
        "o primicima od nesamostalnog rada (plaći i mirovini), porezu na dohodak i prirezu",
        "u mjesecu ožujku godine 2012.",
        "Đakovo d.d.",
        "10.000,50",
        "IV. PODACI O OBRAČUNANOM POREZU I PRIREZU PREMA OPĆINI/GRADU",
        "1.",
        "Čačinci",
        "1.000,50",
        "1.180,50",
        "2.",
        "Zagreb",
        "UKUPNO",
        "2.001,00",
        "2.181,00"};
    qsizetype od = 0;
    for (const char* t : redom) {
        const qsizetype i = procitano.indexOf(S::fromUtf8(t), od);
        EXPECT_GE(i, 0) << t << "\n" << procitano.toStdString();
        if (i >= 0) od = i;
    }
}
