#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include "../../../../../../tests/platform/report/sample_report.h"
#include "common/arhiva.h"
#include "common/datumi.h"
#include "common/klijent.h"
#include "common/nalazi.h"
#include "common/pdf_pisac.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/okvir_prozor.h"
#include "forms/vat/pdv_2010/pdv_2010.h"
#include "korisnik_pdv_2010.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/report/ui/render.h"
#include "program_test.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::test;

namespace {

using S = QString;

using ProzorPdv2010 = test::KorisnikPdv2010;

}  // namespace

// From the catalogue to the archive list: a client taken, a period chosen,
// lines typed in two modes, saved and opened again from the list.
TEST_F(ProzorPdv2010, AReturnTypedInTwoModesReopensFromTheArchiveList) {
    otvoriObrazac("PDV-2010");
    TKlijent c;
    c.stupci = QStringList(TKlijent::BrojStupaca, QString());
    c.stupci[TKlijent::Naziv] = S("Obrt Čačić");
    c.stupci[TKlijent::Mjesto] = S("Žminj");
    c.stupci[TKlijent::Oib] = S(" 94577403194 ");
    c.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
    postaviOdabirKlijenta([&](QWidget*) { return std::optional<TKlijent>(c); });
    gumb("bt_klijenti");
    EXPECT_EQ(tekst("CE_21"), S("Obrt Čačić"));
    EXPECT_EQ(tekst("ce_41"), S("94577403194"));

    odaberiStavku("cb_godina", "2012.");
    odaberiStavku("cb_mjeseci", "3.");
    EXPECT_EQ(w->kontrole().get<DateControl>(S("CE_3")).date(), QDate(2012, 3, 31));

    panel("tv_pdv", "Isporuke");
    upisiPolje("ce_49", "1.000,00");
    EXPECT_EQ(iznos("ce_50"), S("250,00"));
    panel("tv_pdv", "Zaglavlje");
    radio("rgAutomat", 2);
    panel("tv_pdv", "Pretporez i obveza");
    upisiPolje("CE_44", "10.00");
    EXPECT_EQ(iznos("CE_43"), S("100,00"));
    EXPECT_EQ(iznos("CE_34"), S("240,00"));

    const QString put = mapa.filePath(S("pdv_ozujak.pdv"));
    QStringList ponudjeno;
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        if (spremanje) ponudjeno << d.FileName;
        return put;
    });
    gumb("bt_spremi_kao");
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    ASSERT_EQ(ponudjeno.size(), 1);
    EXPECT_TRUE(ponudjeno[0].contains(S("Obrazac PDV"))) << ponudjeno[0].toStdString();
    EXPECT_GE(redArhive(put), 0) << "the archive list, as its page shows it";

    gumb("bt_novi");
    EXPECT_EQ(tekst("CE_21"), QString());
    EXPECT_EQ(iznos("CE_34"), S("0,00"));

    ASSERT_TRUE(otvoriIzArhive(put)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(tekst("CE_21"), S("Obrt Čačić"));
    EXPECT_EQ(iznos("ce_50"), S("250,00"));
    EXPECT_EQ(iznos("CE_43"), S("100,00"));
    EXPECT_EQ(iznos("CE_34"), S("240,00"));
    EXPECT_EQ(w->kontrole().get<DateControl>(S("CE_2")).date(), QDate(2012, 3, 1));
}

// The ID report as a new user fills it from the catalogue: payer, kind of
// payer typed as its number (a number past 13 refused with a message), tax
// office, period, lines with the automatic surtax, municipalities picked by
// county into two rows; checked, exported with the payer kind, saved and
// reopened.
TEST_F(ProzorPdv2010, AnIdReportIsFilledCheckedExportedSavedAndReopened) {
    otvoriObrazac("ID");
    ControlRegistry& k = w->kontrole();
    upisiPolje("id_3", "Đakovo d.d.");
    upisiPolje("id_139", "94577403194");
    upisiPolje("id_4", "Đakovo");
    upisiPolje("id_134", "Glavna");
    upisiPolje("id_135", "1");
    auto* vrsta = polje<QLineEdit>("id_140");
    upisi(vrsta, S("14"));
    EXPECT_EQ(tekst("id_140"), S("1"));
    EXPECT_TRUE(poruke.contains(S("Identifikator podnositelja je broj od 1 do 13.")))
        << poruke.join(u'\n').toStdString();
    upisi(vrsta, S("4"));
    EXPECT_EQ(tekst("id_140"), S("4"));
    auto* ured = polje<QComboBox>("cb_id_pu");
    odaberiKlikom(ured, ured->itemText(1));
    auto* ispostava = polje<QComboBox>("cb_id_is");
    odaberiKlikom(ispostava, ispostava->itemText(ispostava->count() - 1));
    EXPECT_FALSE(tekst("id_138").isEmpty());
    odaberiStavku("cb_id_Godina", "2012.");
    odaberiStavku("cb_id_Mjesec", "3.");
    EXPECT_EQ(tekst("id_1"), S("ožujku"));
    upisiPolje("id_144", "Ana Kovač");

    panel("PageControl1", "Podaci I.");
    upisiPolje("id_20", "10.000,00");
    EXPECT_EQ(iznos("id_45"), S("170,00"));
    kvacni(polje<QCheckBox>("cb_prirez"));
    upisiPolje("id_130", "18");
    upisiPolje("id_34", "2.000,00");
    EXPECT_EQ(iznos("id_35"), S("360,00"));
    EXPECT_EQ(iznos("id_36"), S("2.360,00"));

    panel("PageControl1", "Podaci II.");
    odaberiStavku("cb_zupanije", "Zagrebačka županija/1");
    auto* gradovi = polje<QComboBox>("cb_gradovi");
    ASSERT_GE(gradovi->count(), 2) << "the municipalities of the county";
    auto* tablica = polje<QTableView>("sg_id");
    klikniCeliju(tablica, 3, 1);
    odaberiKlikom(gradovi, gradovi->itemText(0));
    klikni(polje("fcButtonGroup2fcShapeBtn1"));
    odaberiKlikom(gradovi, gradovi->itemText(1));
    Grid& g = k.get<GridControl>(S("sg_id")).grid();
    ASSERT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.cell(4, 3), gradovi->itemText(0).section(u'/', 0, 0));
    EXPECT_EQ(g.cell(4, 4), gradovi->itemText(1).section(u'/', 0, 0));
    upisiCeliju(tablica, 3, 5, S("1000.5"));
    upisiCeliju(tablica, 3, 6, S("180"));
    upisiCeliju(tablica, 4, 5, S("1.000,50"));
    EXPECT_EQ(g.cell(7, 5), S("2181"));

    // Without the stamp for e-filing the check says so, and only that.
    gumb("bt_kontrola");
    EXPECT_EQ(zajednickiNalazi().brojNalaza(), 1) << zajednickiNalazi().tekst().toStdString();

    const QString xml = mapa.filePath(S("id.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return xml; });
    gumb("bt_xml");
    ASSERT_TRUE(QFileInfo::exists(xml)) << poruke.join(u'\n').toStdString();
    const QByteArray d = procitaj(xml);
    EXPECT_EQ(test::wellFormedFindings(d), QStringList());
    for (const char* t : {"<IdentifikatorPodnositelja>4</IdentifikatorPodnositelja>",
                          "<Porez>2000.00</Porez>", "<Prirez>360.00</Prirez>",
                          "<DatumOd>2012-03-01</DatumOd>", "<UkupnoPoreza>2001.00</UkupnoPoreza>"})
        EXPECT_TRUE(d.contains(t)) << t << "\n" << d.toStdString();
    EXPECT_EQ(d.count("<ObracunatiPorez>"), 2);

    const QString put = mapa.filePath(S("id.idd"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    gumb("bt_spremi_kao");
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    gumb("bt_novi");
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(tekst("id_140"), QString());
    ASSERT_TRUE(otvoriIzArhive(put)) << poruke.join(u'\n').toStdString();
    ASSERT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.cell(0, 4), S("2"));
    EXPECT_EQ(g.cell(7, 5), S("2181"));
    EXPECT_EQ(tekst("id_3"), S("Đakovo d.d."));
    EXPECT_EQ(tekst("id_140"), S("4"));
}

// IPP from the catalogue: "K" runs the page's checks and, finding nothing,
// says so; the print carries the date in words from the start.
TEST_F(ProzorPdv2010, TheIppReportIsCheckedAndPrintsItsDate) {
    otvoriObrazac("IPP");
    upisiPolje("ipp_fr_3", "Obrt Čačić");
    upisiPolje("ipp_fr_21", "Ana Kovač");
    upisiPolje("ipp_fr_22", "Žminj");
    upisiPolje("ipp_fr_6", "3");
    upisiPolje("ipp_fr_7", "1000.5");
    EXPECT_EQ(iznos("ipp_fr_19"), S("1.000,50"));
    const QString danas = DatumRijecima(Clock::today().toString(S("dd.MM.yyyy")));
    EXPECT_EQ(polje<QLineEdit>("ipp_fr_23")->text(), danas);

    zajednickiNalazi().ocisti();
    gumb("bt_kontrola");
    EXPECT_TRUE(zajednickiNalazi().tekst().contains(S("Kontrola nije našla pogrešku.")))
        << zajednickiNalazi().tekst().toStdString();

    const QString pdf = mapa.filePath(S("ipp.pdf"));
    ispisUPdf(pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    const QString procitano = sample::pdfText(pdf).simplified();
    for (const QString& t : {S("Obrt Čačić"), S("1.000,50"), danas})
        EXPECT_TRUE(procitano.contains(t)) << t.toStdString() << "\n" << procitano.toStdString();
}

// PDV-K 2011: a line typed with the page's mode rule, printed to PDF.
TEST_F(ProzorPdv2010, TheAnnualCalculationOf2011ComputesALine) {
    otvoriObrazac("PDV-K-2011");
    panel("pg_pdvk", "Obračun (1)");
    upisiPolje("pdvk61", "1000.5");
    EXPECT_EQ(iznos("pdvk62"), S("230,12"));
    EXPECT_EQ(iznos("pdvk36"), S("230,12"));

    // "K" finds nothing to ask for on this page.
    zajednickiNalazi().ocisti();
    gumb("bt_kontrola");
    EXPECT_TRUE(zajednickiNalazi().tekst().contains(S("Kontrola nije našla pogrešku.")))
        << zajednickiNalazi().tekst().toStdString();

    panel("pg_pdvk", "Osnovni podaci");
    upisiPolje("pdvk74", "Obrt Čačić");
    const QString pdf = mapa.filePath(S("pdvk.pdf"));
    ispisUPdf(pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    const QString procitano = sample::pdfText(pdf).simplified();
    for (const char* t :
         {"GODIŠNJI OBRAČUN POREZA NA DODANU VRIJEDNOST", "Obrt Čačić", "1.000,50", "230,12"})
        EXPECT_TRUE(procitano.contains(S::fromUtf8(t))) << t << "\n" << procitano.toStdString();
}

// "XML" on the VAT return writes the document of its rate period where the
// user says, meeting its schema.
TEST_F(ProzorPdv2010, TheReturnIsExported) {
    otvoriObrazac("PDV-2010");
    for (const auto& [ime, tekst] : {std::pair{"CE_21", "Obrt Čačić"},
                                     {"ce_41", "94577403194"},
                                     {"ce_40", "4711"},
                                     {"CE_60", "Žminj"},
                                     {"CE_61", "Glavna"},
                                     {"CE_62", "3"}})
        upisiPolje(ime, tekst);
    auto* ured = polje<QComboBox>("cb_podrucni_ured");
    odaberiKlikom(ured, ured->itemText(1));
    auto* ispostava = polje<QComboBox>("cb_ispostava");
    odaberiKlikom(ispostava, ispostava->itemText(ispostava->count() - 1));
    panel("tv_pdv", "Isporuke");
    upisiPolje("ce_49", "1000.5");
    panel("tv_pdv", "Podnožje");
    for (const auto& [ime, tekst] :
         {std::pair{"ce_37", "Ana"}, {"ce_63", "Kovač"}, {"CE_66", "ana@obrt.hr"}})
        upisiPolje(ime, tekst);
    const QString pdv = mapa.filePath(S("pdv.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return pdv; });
    gumb("bt_xml");
    ASSERT_TRUE(QFileInfo::exists(pdv)) << poruke.join(u'\n').toStdString();
    const QByteArray dokument = procitaj(pdv);
    EXPECT_EQ(test::schemaFindings(dokument, test::schemaDir() + u'/' + vat::ShemaPdv2010(1)),
              QStringList());
    EXPECT_TRUE(dokument.contains("<Vrijednost>1000.50</Vrijednost>"));
}
