#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/pdf_pisac.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/pdf_pisac_ui.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"
#include "platform/report/report.h"
#include "program_test.h"
#include "sample_report.h"

using namespace veltrano;

namespace {

using S = QString;

struct ProzorZpp : test::ProgramTest {
    QTemporaryDir mapa;

    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        postaviIzvorPostavkiIspisa(nullptr);
        ProgramTest::TearDown();
    }
};

// From the catalogue: filled, III.4 summed, a table grown by its button,
// saved, made new, reopened and printed to the built-in PDF writer.
TEST_F(ProzorZpp, ARequestIsFilledSavedReopenedAndPrinted) {
    ProzorObrasca* w = otvori(S("ZPP-DOH"), S("fr_zppdoh"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(w->gumb(Radnja::Xml), nullptr);
    ControlRegistry& k = w->kontrole();
    k.get<EditControl>(S("ob_1")).setText(S("Ivana Šimić"));
    k.get<EditControl>(S("ob_5")).setText(S("Zagreb"));
    k.get<EditControl>(S("ob_6")).setText(S("Ulica 5/1"));
    auto& godina = k.get<ComboControl>(S("cb_ob_50"));
    godina.userSelect(godina.indexOfText(S("2024")));
    k.get<RadioGroupControl>(S("ob_42")).setItemIndex(0);
    k.get<AmountControl>(S("ob_43")).setText(S("1200"));
    k.get<AmountControl>(S("ob_44")).setText(S("300,00"));
    EXPECT_EQ(k.get<AmountControl>(S("ob_45")).text(), S("1.500,00"));

    auto& sg = k.get<GridControl>(S("sg_III_3"));
    sg.grid().setCurrentCell(1, 2);
    sg.sheet()->editCell(1, 2, S("Marko Šimić/sin"));
    k.get<ButtonControl>(S("fcShapeBtn2")).click();
    sg.sheet()->editCell(1, 3, S("Iva Šimić/kći"));
    sg.sheet()->editCell(6, 3, S("50"));
    EXPECT_EQ(sg.grid().cell(0, 3), S("2."));
    auto& prilozi = k.get<GridControl>(S("sg_VI_1"));
    prilozi.sheet()->editCell(1, 0, S("Potvrda o prebivalištu"));

    const QString put = mapa.filePath(S("zahtjev.zpp"));
    QString naziv;
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        if (spremanje) naziv = d.FileName;
        return put;
    });
    w->bt_spremiClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(naziv.split(u'_').contains(S("2024"))) << naziv.toStdString();
    EXPECT_TRUE(naziv.contains(S("Obrazac ZPP-DOH"))) << naziv.toStdString();
    EXPECT_EQ(redArhive(put), -1);
    w->bt_noviClick();
    EXPECT_EQ(sg.grid().rowCount(), 3);
    EXPECT_EQ(sg.grid().cell(0, 2), QString());
    EXPECT_EQ(k.get<RadioGroupControl>(S("ob_42")).itemIndex(), -1);
    w->bt_otvoriClick();
    EXPECT_EQ(k.get<EditControl>(S("ob_6")).text(), S("Ulica 5/1"));
    EXPECT_EQ(sg.grid().cell(1, 3), S("Iva Šimić/kći"));
    EXPECT_EQ(k.get<RadioGroupControl>(S("ob_42")).itemIndex(), 0);

    const QString pdf = mapa.filePath(S("zahtjev.pdf"));
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    postaviIzvorPostavkiIspisa([] {
        PostavkeIspisa p;
        p.pisacPdf = report::builtInPdfWriter();
        return p;
    });
    poruke.clear();
    w->klik(Radnja::Pdf);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(S("Obrazac ZPPDOH")))
        << QApplication::clipboard()->text().toStdString();
    const QString procitano = sample::pdfText(pdf).simplified();
    for (const char* t :
         {"Obrazac ZPP-DOH", "ZA 2024. GODINU", "Ivana Šimić", "Zagreb, Ulica 5/1",
          "Marko Šimić/sin", "Iva Šimić/kći", "50,00", "1.500,00", "Potvrda o prebivalištu"})
        EXPECT_TRUE(procitano.contains(S::fromUtf8(t))) << t << "\n" << procitano.toStdString();
}

}  // namespace
