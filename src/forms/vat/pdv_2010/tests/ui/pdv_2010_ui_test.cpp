#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../../../../../../tests/platform/report/sample_report.h"
#include "common/arhiva.h"
#include "common/klijent.h"
#include "common/nalazi.h"
#include "common/pdf_pisac.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/okvir_prozor.h"
#include "forms/vat/pdv_2010/pdv_2010.h"
#include "platform/controls/controls.h"
#include "platform/report/ui/render.h"
#include "program_test.h"
#include "xml_support.h"

using namespace veltrano;

namespace {

using S = QString;

struct ProzorPdv2010 : test::ProgramTest {
    QTemporaryDir mapa;

    void SetUp() override {
        ProgramTest::SetUp();
        postaviMapuPodataka(mapa.path());
    }
    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        postaviOdabirKlijenta(nullptr);
        ProgramTest::TearDown();
    }
};

}  // namespace

// From the catalogue to the archive list: a client taken, a period chosen,
// lines typed in two modes, saved and opened again from the list.
TEST_F(ProzorPdv2010, AReturnTypedInTwoModesReopensFromTheArchiveList) {
    ProzorObrasca* w = otvori(S("PDV-2010"), S("PDV"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    const auto iznos = [&k](const char* ime) -> AmountControl& {
        return k.get<AmountControl>(S(ime));
    };
    const auto tekst = [&k](const char* ime) { return k.get<EditControl>(S(ime)).text(); };

    TKlijent c;
    c.stupci = QStringList(TKlijent::BrojStupaca, QString());
    c.stupci[TKlijent::Naziv] = S("Obrt Čačić");
    c.stupci[TKlijent::Mjesto] = S("Žminj");
    c.stupci[TKlijent::Oib] = S(" 94577403194 ");
    c.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
    postaviOdabirKlijenta([&](QWidget*) { return std::optional<TKlijent>(c); });
    w->bt_klijentiClick();
    EXPECT_EQ(tekst("CE_21"), S("Obrt Čačić"));
    EXPECT_EQ(tekst("ce_41"), S("94577403194"));

    auto& godine = k.get<ComboControl>(S("cb_godina"));
    godine.userSelect(godine.indexOfText(S("2012.")));
    k.get<ComboControl>(S("cb_mjeseci")).userSelect(3);
    EXPECT_EQ(k.get<DateControl>(S("CE_3")).date(), QDate(2012, 3, 31));

    ASSERT_TRUE(iznos("ce_49").setTypedText(S("1.000,00")));
    EXPECT_EQ(iznos("ce_50").text(), S("250,00"));
    k.get<RadioGroupControl>(S("rgAutomat")).setItemIndex(2);
    ASSERT_TRUE(iznos("CE_44").setTypedText(S("10.00")));
    EXPECT_EQ(iznos("CE_43").text(), S("100,00"));
    EXPECT_EQ(iznos("CE_34").text(), S("240,00"));

    const QString put = mapa.filePath(S("pdv_ozujak.pdv"));
    QStringList ponudjeno;
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        if (spremanje) ponudjeno << d.FileName;
        return put;
    });
    w->bt_spremi_kaoClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    ASSERT_EQ(ponudjeno.size(), 1);
    EXPECT_TRUE(ponudjeno[0].contains(S("Obrazac PDV"))) << ponudjeno[0].toStdString();
    EXPECT_TRUE(arhivaObrazaca().UArhivi(put));

    w->bt_noviClick();
    EXPECT_EQ(tekst("CE_21"), QString());
    EXPECT_EQ(iznos("CE_34").text(), S("0,00"));

    ASSERT_TRUE(otvoriIzArhive(put)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(tekst("CE_21"), S("Obrt Čačić"));
    EXPECT_EQ(iznos("ce_50").text(), S("250,00"));
    EXPECT_EQ(iznos("CE_43").text(), S("100,00"));
    EXPECT_EQ(iznos("CE_34").text(), S("240,00"));
    EXPECT_EQ(k.get<DateControl>(S("CE_2")).date(), QDate(2012, 3, 1));
}

// The ID page: municipalities picked by county into two rows, tax and surtax
// typed, the check run, then saved and opened again.
TEST_F(ProzorPdv2010, AnIdReportWithTwoMunicipalitiesIsCheckedSavedAndReopened) {
    ProzorObrasca* w = otvori(S("ID"), S("PDV"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    k.get<EditControl>(S("id_3")).setText(S("Đakovo d.d."));
    auto& tablica = k.get<GridControl>(S("sg_id"));
    Grid& g = tablica.grid();

    auto& zupanije = k.get<ComboControl>(S("cb_zupanije"));
    zupanije.userSelect(zupanije.indexOfText(S("Zagrebačka županija/1")));
    auto& gradovi = k.get<ComboControl>(S("cb_gradovi"));
    ASSERT_GE(gradovi.items().size(), 2u) << "the municipalities of the county";
    g.setCurrentCell(1, 3);
    gradovi.userSelect(0);
    k.get<ButtonControl>(S("fcButtonGroup2fcShapeBtn1")).click();
    gradovi.userSelect(1);
    ASSERT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.cell(4, 3), gradovi.items()[0].text.section(u'/', 0, 0));
    EXPECT_EQ(g.cell(4, 4), gradovi.items()[1].text.section(u'/', 0, 0));
    tablica.editCell(5, 3, S("1000.5"));
    tablica.editCell(6, 3, S("180"));
    tablica.editCell(5, 4, S("1.000,50"));
    EXPECT_EQ(g.cell(7, 5), S("2181"));

    w->bt_kontrolaClick();
    EXPECT_EQ(zajednickiNalazi().brojNalaza(), 2) << zajednickiNalazi().tekst().toStdString();

    const QString put = mapa.filePath(S("id.idd"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    w->bt_spremi_kaoClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    w->bt_noviClick();
    EXPECT_EQ(g.rowCount(), 5);
    ASSERT_TRUE(otvoriIzArhive(put)) << poruke.join(u'\n').toStdString();
    ASSERT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.cell(0, 4), S("2"));
    EXPECT_EQ(g.cell(7, 5), S("2181"));
    EXPECT_EQ(k.get<EditControl>(S("id_3")).text(), S("Đakovo d.d."));
}

// PDV-K 2011: a line typed with the page's mode rule.
TEST_F(ProzorPdv2010, TheAnnualCalculationOf2011ComputesALine) {
    ProzorObrasca* w = otvori(S("PDV-K-2011"), S("PDV"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    auto& osnovica = k.get<AmountControl>(S("pdvk61"));
    ASSERT_TRUE(osnovica.setTypedText(S("1000.5")));
    EXPECT_EQ(k.get<AmountControl>(S("pdvk62")).text(), S("230,12"));
    EXPECT_EQ(k.get<AmountControl>(S("pdvk36")).text(), S("230,12"));

    // Printed to PDF and read back.
    k.get<EditControl>(S("pdvk74")).setText(S("Obrt Čačić"));
    const QString pdf = mapa.filePath(S("pdvk.pdf"));
    postaviIzvorPostavkiIspisa([] {
        PostavkeIspisa s;
        s.pisacPdf = report::builtInPdfWriter();
        return s;
    });
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    w->klik(Radnja::Pdf);
    postaviIzvorPostavkiIspisa(nullptr);
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    const QString procitano = sample::pdfText(pdf).simplified();
    for (const char* t :
         {"GODIŠNJI OBRAČUN POREZA NA DODANU VRIJEDNOST", "Obrt Čačić", "1.000,50", "230,12"})
        EXPECT_TRUE(procitano.contains(S::fromUtf8(t))) << t << "\n" << procitano.toStdString();
}

// "XML" on the VAT return writes the document of its rate period where the
// user says; on ID the municipality table goes in, a block per row.
TEST_F(ProzorPdv2010, TheReturnAndTheIdReportAreExported) {
    ProzorObrasca* w = otvori(S("PDV-2010"), S("PDV"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    const auto upisi = [&k](const char* ime, const char* tekst) {
        k.get<EditControl>(S(ime)).setText(S::fromUtf8(tekst));
    };
    for (const auto& [ime, tekst] : {std::pair{"CE_21", "Obrt Čačić"},
                                     {"ce_41", "94577403194"},
                                     {"ce_40", "4711"},
                                     {"CE_60", "Žminj"},
                                     {"CE_61", "Glavna"},
                                     {"CE_62", "3"},
                                     {"ce_37", "Ana"},
                                     {"ce_63", "Kovač"},
                                     {"CE_72", "3402"},
                                     {"CE_66", "ana@obrt.hr"}})
        upisi(ime, tekst);
    ASSERT_TRUE(k.get<AmountControl>(S("ce_49")).setTypedText(S("1000.5")));
    const QString pdv = mapa.filePath(S("pdv.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return pdv; });
    w->klik(Radnja::Xml);
    ASSERT_TRUE(QFileInfo::exists(pdv)) << poruke.join(u'\n').toStdString();
    QFile f(pdv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dokument = f.readAll();
    EXPECT_EQ(test::schemaFindings(dokument, test::schemaDir() + u'/' + vat::ShemaPdv2010(1)),
              QStringList());
    EXPECT_TRUE(dokument.contains("<Vrijednost>1000.50</Vrijednost>"));

    ProzorObrasca* id = otvori(S("ID"), S("PDV"));
    ASSERT_NE(id, nullptr) << poruke.join(u'\n').toStdString();
    for (const auto& [ime, tekst] : {std::pair{"id_3", "Đakovo d.d."},
                                     {"id_139", "94577403194"},
                                     {"id_4", "Đakovo"},
                                     {"id_134", "Glavna"},
                                     {"id_135", "1"},
                                     {"id_138", "3402"}})
        upisi(ime, tekst);
    auto& tablica = k.get<GridControl>(S("sg_id"));
    Grid& g = tablica.grid();
    auto& zupanije = k.get<ComboControl>(S("cb_zupanije"));
    zupanije.userSelect(zupanije.indexOfText(S("Zagrebačka županija/1")));
    auto& gradovi = k.get<ComboControl>(S("cb_gradovi"));
    g.setCurrentCell(1, 3);
    gradovi.userSelect(0);
    k.get<ButtonControl>(S("fcButtonGroup2fcShapeBtn1")).click();
    gradovi.userSelect(1);
    tablica.editCell(5, 3, S("1000.5"));
    tablica.editCell(5, 4, S("1.000,50"));
    const QString xml = mapa.filePath(S("id.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return xml; });
    id->klik(Radnja::Xml);
    ASSERT_TRUE(QFileInfo::exists(xml)) << poruke.join(u'\n').toStdString();
    QFile x(xml);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    const QByteArray idDokument = x.readAll();
    EXPECT_EQ(test::wellFormedFindings(idDokument), QStringList());
    EXPECT_EQ(idDokument.count("<ObracunatiPorez>"), 2);
    EXPECT_TRUE(idDokument.contains("<UkupnoPoreza>2001.00</UkupnoPoreza>"));
}
