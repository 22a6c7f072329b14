#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "../../../../../../tests/platform/report/sample_report.h"
#include "common/nalazi.h"
#include "common/pdf_pisac.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_prozor.h"
#include "forms/income/pdmo/pdmo.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui/hint_pause.h"
#include "platform/report/report.h"
#include "platform/report/ui/render.h"
#include "platform/text/text.h"
#include "program_test.h"

using namespace veltrano;
using namespace veltrano::pdmo;

namespace {

using S = QString;

struct PdmoProzor : test::ProgramTest {
    QTemporaryDir mapa;

    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        ProgramTest::TearDown();
    }
};

// Every hint of the window stays five seconds, short or long; the node
// "Obrasci" says what it opens.
TEST_F(PdmoProzor, HintsStayFiveSecondsAndObrasciSaysWhatItOpens) {
    ProzorObrasca* w = otvori(S("PDMO"), S("fr_premije"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    for (const char* ime : {"bt_novi", "ob_1"}) {
        auto* v = w->findChild<QWidget*>(S(ime));
        ASSERT_NE(v, nullptr) << ime;
        const HintPause pravilo = hintPauseOf(v);
        EXPECT_EQ(hintPauseMs(S("x"), pravilo), 5000) << ime;
        EXPECT_EQ(hintPauseMs(S("x").repeated(40), pravilo), 5000) << ime;
    }
    auto* stablo = w->findChild<QTreeWidget*>(S("tv_premije"));
    ASSERT_NE(stablo, nullptr);
    QTreeWidgetItem* obrasci = stablo->topLevelItem(stablo->topLevelItemCount() - 1);
    EXPECT_EQ(obrasci->text(0), S("Obrasci"));
    EXPECT_EQ(obrasci->toolTip(0), S("Otvori listu spremljenih obrazaca\n-----------------------\n"
                                     "Lista se počinje puniti u verziji 13.26 pa nadalje."));
}

TEST_F(PdmoProzor, FilledCheckedSavedReopenedPrintedAndExported) {
    ProzorObrasca* w = otvori(S("PDMO"), S("fr_premije"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    // The window opens on the table's page.
    EXPECT_TRUE(w->findChild<QWidget*>(S("pn_2"))->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>(S("pn_1"))->isVisible());

    auto* motor = qobject_cast<ObrazacPdmo*>(w->motorStranice());
    ASSERT_NE(motor, nullptr);
    k.get<EditControl>(S("ob_1")).setText(S("2025"));
    k.get<EditControl>(S("ob_3")).setText(S("69435151530"));
    k.get<EditControl>(S("ob_9")).setText(S("Čačić d.o.o."));
    k.get<EditControl>(S("ob_4")).setText(S("Ana"));
    k.get<EditControl>(S("ob_5")).setText(S("Kovač"));
    k.get<EditControl>(S("ob_6c")).setText(S("4445555"));
    SheetGrid& t = motor->tablica();
    const int r = kPrviRed;
    t.editCell(StOibRadnika, r, S("94577403194"));
    t.editCell(StOibDrustva, r, MirovinskaDrustva()[0]);
    t.editCell(StBrojUgovora, r, S("UG-1/2025"));
    t.editCell(StNadnevak, r, S("15.01.2025"));
    t.editCell(StUgovoreno, r, S("1200.00"));
    t.editCell(StUplaceno, r, S("1.000,50"));
    t.editCell(StOslobodjeno, r, S("600"));
    t.editCell(StPrezime, r, S("Horvat"));
    t.editCell(StIme, r, S("Ivan"));

    // "Kontrola" shows its list also when it finds nothing.
    w->bt_kontrolaClick();
    EXPECT_EQ(zajednickiNalazi().brojNalaza(), 0);
    EXPECT_TRUE(zajednickiNalazi().tekst().contains(S("Kontrola nije našla grešku.")));

    const QString put = mapa.filePath(S("PDMO_69435151530_01.mir"));
    QString ponudjeno;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        ponudjeno = d.FileName;
        return put;
    });
    w->bt_spremi_kaoClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(ponudjeno.endsWith(S("PDMO_69435151530_01"))) << ponudjeno.toStdString();
    w->bt_noviClick();
    EXPECT_EQ(k.get<EditControl>(S("ob_9")).text(), QString());
    EXPECT_EQ(motor->grid().cell(StPrezime, r), QString());
    w->bt_otvoriClick();
    EXPECT_EQ(k.get<EditControl>(S("ob_9")).text(), S("Čačić d.o.o."));
    EXPECT_EQ(motor->grid().cell(StUplaceno, r), S("1.000,50"));
    EXPECT_EQ(motor->grid().cell(StNazivDrustva, r),
              S("Allianz ZB d.o.o. dr. za upr. dob. mir. fondovima"));

    // Printed to PDF, read back.
    const QString pdf = mapa.filePath(S("pdmo.pdf"));
    postaviIzvorPostavkiIspisa([] {
        PostavkeIspisa p;
        p.pisacPdf = report::builtInPdfWriter();
        return p;
    });
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    w->bt_pdfClick();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << poruke.join(u'\n').toStdString();
    const QString tekst = sample::pdfText(pdf);
    for (const char* ocekivano :
         {"PODACI O PREMIJAMA DOBROVOLJNOG MIROVINSKOG OSIGURANJA", "za 2025. godinu", "Kovac Ana",
          "Čačić d.o.o.", "2025. GODINU", "94577403194", "1.000,50", "1.200,00", "Horvat",
          "stranica 2 od 2"})
        EXPECT_TRUE(tekst.contains(S::fromUtf8(ocekivano))) << ocekivano << "\n"
                                                            << tekst.toStdString();

    // The XML, without the check.
    const QString xmlPut = mapa.filePath(S("PDMO.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        ponudjeno = d.FileName;
        return xmlPut;
    });
    k.get<EditControl>(S("ob_4")).setText(QString());  // the check would find it
    w->bt_xmlClick();
    ASSERT_TRUE(QFileInfo::exists(xmlPut)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(ponudjeno, S("PDMO_69435151530_01"));
    const QString xml = QString::fromUtf8(text::readFile(xmlPut));
    EXPECT_TRUE(xml.contains(S("<pdmo:Uplaceno>1000.50</pdmo:Uplaceno>"))) << xml.toStdString();
}

}  // namespace
