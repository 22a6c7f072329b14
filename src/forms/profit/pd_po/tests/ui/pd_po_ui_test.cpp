#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "common/pdf_pisac.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_prozor.h"
#include "forms/profit/pd_po/pd_po.h"
#include "pdf_tekst.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"
#include "program_test.h"

using namespace veltrano;
using namespace veltrano::pd_po;

namespace {

using S = QString;

struct PdPoProzor : test::ProgramTest {
    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        postaviIzvorPostavkiIspisa(nullptr);
        ProgramTest::TearDown();
    }
};

TEST_F(PdPoProzor, FromTheCatalogueFilledSavedReopenedAndPrinted) {
    ProzorObrasca* w = otvori(S("PD-PO-2023"), S("fr_pd_po"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    auto* motor = qobject_cast<PdPo*>(w->motorStranice());
    ASSERT_NE(motor, nullptr);
    auto* stablo = w->findChild<QTreeWidget*>(S("fcButtonGroup5"));
    ASSERT_NE(stablo, nullptr);
    // Nothing typed: closing asks nothing.
    EXPECT_FALSE(w->imaIzmjena());

    k.get<DateControl>(pdpo(1)).setDate(QDate(2023, 1, 1));
    k.get<EditControl>(pdpo(3)).setText(S("Čistoća d.o.o."));
    k.get<EditControl>(pdpo(4)).setText(S("94577403194"));
    auto& zupanija = k.get<ComboControl>(kZupanija);
    zupanija.userSelect(zupanija.indexOfText(S("Splitsko-dalmatinska županija/17")));
    auto& grad = k.get<ComboControl>(kGrad);
    ASSERT_GT(grad.items().size(), 1U);
    grad.userSelect(1);
    EXPECT_EQ(k.get<EditControl>(pdpo(42)).text().size(), 3);
    k.get<EditControl>(kNkdFilter).setText(S("frizer"));
    k.get<CheckBoxControl>(kNkdFiltriraj).setChecked(true);
    k.get<ComboControl>(kNkd).userSelect(1);
    EXPECT_EQ(k.get<EditControl>(pdpo(45)).text(), S("9602"));

    stablo->setCurrentItem(stablo->topLevelItem(1));
    motor->ii().editCell(2, 3, S("100000"));
    motor->ii().editCell(2, 4, S("20.000,00"));
    motor->ii().editCell(2, 7, S("5000.00"));
    EXPECT_EQ(motor->ii().displayText(2, 9), S("666,67"));

    QTemporaryDir mapa;
    const QString put = mapa.filePath(S("pdpo.pdp"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    w->bt_spremiClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_GE(redArhive(put), 0);
    w->bt_noviClick();
    EXPECT_EQ(motor->ii().grid().cell(2, 3), QString());
    w->bt_otvoriClick();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(motor->ii().displayText(2, 8), S("3.000,00"));
    EXPECT_EQ(k.get<EditControl>(pdpo(3)).text(), S("Čistoća d.o.o."));

    const QString pdf = mapa.filePath(S("pdpo.pdf"));
    if (qEnvironmentVariableIsSet("VELTRANO_ISPIS")) mapa.setAutoRemove(false);
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    postaviIzvorPostavkiIspisa([] {
        PostavkeIspisa p;
        p.pisacPdf = report::builtInPdfWriter();
        return p;
    });
    w->bt_pdfClick();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << poruke.join(u'\n').toStdString();
    const QString ispis = test::pdfTekst(pdf).simplified();
    for (const char* t : {"Obrazac PD-PO", "IZVJEŠĆE O OBRAČUNU POREZA NA DOBIT U PAUŠALNOM IZNOSU",
                          "Čistoća d.o.o.", "94577403194", "80.000,000", "666,667", "9602",
                          "DODATAK II - OBRAČUN TURISTIČKE ČLANARINE",
                          "ZA ISTINITOST I VJERODOSTOJNOST PODATAKA JAMČIM VLASTITIM POTPISOM"})
        EXPECT_TRUE(ispis.contains(S(t))) << t << "\n" << ispis.toStdString();

    // Closed, the report is gone; the catalogue makes a new, empty one.
    poruke.clear();
    w->bt_noviClick();
    const QPointer<ProzorObrasca> zatvoreni(w);
    ASSERT_TRUE(w->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(zatvoreni.isNull());
    ProzorObrasca* novi = otvori(S("PD-PO-2023"), S("fr_pd_po"));
    ASSERT_NE(novi, nullptr);
    EXPECT_EQ(novi->kontrole().get<EditControl>(pdpo(3)).text(), QString());
    EXPECT_FALSE(novi->imaIzmjena());
}

}  // namespace
