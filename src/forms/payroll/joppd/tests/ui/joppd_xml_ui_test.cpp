#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include "common/datoteke.h"
#include "common/nalazi.h"
#include "common/okvir_dokument.h"
#include "common/ui/okvir_dokument_ui.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_stope.h"
#include "forms/payroll/joppd/joppd_xml.h"
#include "forms/payroll/joppd/tests/joppd_primjer.h"
#include "forms/payroll/joppd/ui/joppd_2015_prozor.h"
#include "korisnik.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"
#include "program_test.h"
#include "xml_support.h"

using namespace veltrano;

namespace {

using S = QString;

using joppd::Joppd2015;
using joppd::test::s;

// The report window with page A and two payees filled, the settings' report
// folder made, the save dialog answered by `odgovor`.
struct XmlProzorJoppd : test::ProgramTest {
    QTemporaryDir mapa;
    Tfr_joppd_2015_do_28_02* w = nullptr;
    DatotecniDijalog vidjen;
    S odgovor;

    void SetUp() override {
        ProgramTest::SetUp();
        Clock::setNowSource([] { return QDateTime(QDate(2025, 1, 15), QTime(9, 5, 7)); });
        postaviMapuPodataka(mapa.path());
        ASSERT_TRUE(QDir().mkpath(izvjesca()));
        postaviHandlerDijaloga([this](bool spremanje, const DatotecniDijalog& d) {
            EXPECT_TRUE(spremanje);
            vidjen = d;
            return odgovor;
        });
        w = qobject_cast<Tfr_joppd_2015_do_28_02*>(
            otvori(s("JOPPD-201501"), s("fr_joppd_2015_do_28_02")));
        ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
        popuni();
        poruke.clear();
        QGuiApplication::clipboard()->setText(s("prije"));
    }
    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        Clock::reset();
        ProgramTest::TearDown();
    }
    // The settings' report folder, made so that the dialog starts there.
    static S izvjesca() { return postavkeDokumenta().mapaJoppd; }

    void popuni() {
        w->kontrole().get<DateControl>(s("jpd_1_1_dt")).setDate(QDate(2025, 1, 15));
        joppd::test::tvrtka(w->motor());
        joppd::test::retci(w->motor(),
                           {joppd::test::redak(1, "12345678903", "Ivan Horvat", "1.234,56"),
                            joppd::test::redak(2, "94577403194", "Đurđa Šimić", "")});
    }
    // The name the dialog offers, its parts in the order of the settings.
    static S ponudjeno() {
        return NazivDokumenta(s("Obrazac JOPPD"), s("Veltrano doo_25015_1_15012025"), S());
    }
    void klikniXml() {
        QToolButton* b = w->gumb(Radnja::Xml);
        ASSERT_NE(b, nullptr);
        b->click();
    }
};

}  // namespace

TEST_F(XmlProzorJoppd, XmlWritesAValidFileAndPutsItsPathOnTheClipboard) {
    // A name typed without extension gets "XML".
    odgovor = mapa.filePath(s("predaja"));
    klikniXml();
    const S put = odgovor + s(".XML");
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(test::schemaFindings(text::readFile(put),
                                   test::schemaDir() + s("/") + joppd::IzvozJoppd().shema),
              QStringList());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), put);
    EXPECT_EQ(poruke, QStringList{s("XML napravljen: ") + put +
                                  s("\nU memoriji (clipboard) je spremljen put do XML dokumenta."
                                    "\nTipkovnica - \"Ctrl+V\" ili miš - \"Paste\"")});
    // The dialog offered the report's name in the report folder.
    EXPECT_EQ(vidjen.InitialDir, izvjesca());
    EXPECT_EQ(vidjen.FileName, ponudjeno());
    EXPECT_EQ(vidjen.Filter, s("XML files|*.xml"));
    EXPECT_EQ(w->dokument().sd_spremi.Filter, s("TXT files|*.txt"));
    EXPECT_TRUE(
        text::readFile(put).contains("<P5>\xc4\x90ur\xc4\x91"
                                     "a \xc5\xa0imi\xc4\x87</P5>"));
}

TEST_F(XmlProzorJoppd, CancelWritesNothingAndRestoresTheDialog) {
    DatotecniDijalog& sd = w->dokument().sd_spremi;
    sd.FileName = s("stari.jpe");
    sd.InitialDir = mapa.path();
    odgovor.clear();
    klikniXml();
    EXPECT_EQ(vidjen.FileName, ponudjeno());
    EXPECT_EQ(sd.FileName, s("stari.jpe"));
    EXPECT_EQ(sd.InitialDir, mapa.path());
    EXPECT_EQ(QDir(izvjesca()).entryList({s("*.XML"), s("*.xml")}, QDir::Files), QStringList());
    EXPECT_EQ(QDir(mapa.path()).entryList({s("*.XML"), s("*.xml")}, QDir::Files), QStringList());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), s("prije"));
    EXPECT_EQ(poruke, QStringList());
}

TEST_F(XmlProzorJoppd, AFailedWriteNamesTheFileAndSaysNothingOfSuccess) {
    DatotecniDijalog& sd = w->dokument().sd_spremi;
    sd.FileName = s("stari.jpe");
    // A folder stands where the file would go.
    odgovor = mapa.filePath(s("zauzeto.xml"));
    ASSERT_TRUE(QDir().mkpath(odgovor));
    klikniXml();
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].contains(odgovor)) << poruke[0].toStdString();
    EXPECT_FALSE(poruke[0].contains(s("XML napravljen"))) << poruke[0].toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), s("prije"));
    EXPECT_EQ(sd.FileName, s("stari.jpe"));
}

TEST_F(XmlProzorJoppd, ADocumentTheSchemaRefusesIsNotWritten) {
    w->motor().upisi(s("jpd_1_7"), s("123"));
    odgovor = mapa.filePath(s("los.xml"));
    klikniXml();
    EXPECT_FALSE(QFileInfo::exists(odgovor));
    EXPECT_EQ(vidjen.FileName, S());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), s("prije"));
}

TEST_F(XmlProzorJoppd, TheRatesTabSavesTheRatesAndTheHintBoxLengthensEveryHint) {
    auto* invalidi = w->findChild<QLineEdit*>(s("ce_max_st_dop_za_zap_invalid"));
    ASSERT_NE(invalidi, nullptr);
    EXPECT_TRUE(invalidi->toolTip().startsWith(s("Obvezu posebnog doprinosa")))
        << invalidi->toolTip().toStdString();
    EXPECT_EQ(invalidi->toolTipDuration(), joppd::kOpisKratko);

    w->motor().upisi(s("ce_max_propisana_stopa_ZO"), s("12,5"));
    auto* spremi = w->findChild<QAbstractButton*>(s("bt_stope_spremi"));
    ASSERT_NE(spremi, nullptr);
    spremi->click();
    auto* hint = w->findChild<QCheckBox*>(s("cb_hint"));
    ASSERT_NE(hint, nullptr);
    hint->click();
    EXPECT_EQ(poruke, QStringList());
    EXPECT_EQ(invalidi->toolTipDuration(), joppd::kOpisDugo);
    const QString ini = text::fromCp1250(text::readFile(w->motor().datotekaStopa()));
    EXPECT_TRUE(ini.contains(s("max_propisana_stopa_ZO=12,50\r\n"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(s("[Hint]\r\nTrajanje=DA\r\n"))) << ini.toStdString();
    hint->click();
    EXPECT_EQ(invalidi->toolTipDuration(), joppd::kOpisKratko);
}

// A 2025 line computed by the year's rules is added, saved, reopened and
// exported; the shipped sample opens from "Primjeri".
TEST_F(XmlProzorJoppd, A2025LineByTheYearsRulesIsSavedReopenedAndExported) {
    Joppd2015& m = w->motor();
    ControlRegistry& k = w->kontrole();
    for (const char* ime : {"cb_automatika", "cb_ii_stup"}) {
        auto* kvacica = w->findChild<QCheckBox*>(s(ime));
        test::trazikrozStablo(w->findChild<QTreeWidget*>(s("fc_joppd_1")), kvacica);
        test::dodjiDo(kvacica);
        test::klikni(kvacica);
    }
    ASSERT_FALSE(k.get<CheckBoxControl>(s("cb_automatika")).checked());
    ASSERT_TRUE(k.get<CheckBoxControl>(s("cb_ii_stup")).checked());
    const std::pair<int, const char*> polja[] = {
        {1, "01333"},     {2, "01333"}, {3, "69435151530"}, {4, "Ana Anić"},    {5, "0001"},
        {6, "0001"},      {7, "0"},     {8, "0"},           {9, "0"},           {10, "1"},
        {11, "168"},      {12, "0"},    {13, "01.01.2025"}, {14, "31.01.2025"}, {15, "2.000,00"},
        {16, "2.000,00"}, {33, "0"},    {35, "1"},
    };
    for (const auto& [broj, tekst] : polja) m.upisi(Joppd2015::poljeB(broj), s(tekst));
    k.get<ButtonControl>(s("Button8")).click();
    const auto iznos = [&](int broj) {
        return k.get<AmountControl>(Joppd2015::poljeB(broj)).text();
    };
    EXPECT_EQ(iznos(17), s("300,00"));
    EXPECT_EQ(iznos(18), s("100,00"));
    EXPECT_EQ(iznos(19), s("330,00"));
    m.upisi(Joppd2015::poljeB(30), s("1.000,00"));
    k.get<ButtonControl>(s("Button6")).click();
    // Paid on 15 January 2025: Zagreb's 23,6 %, in force until its lowered
    // rates of 1 March 2025.
    EXPECT_EQ(iznos(31), s("236,00"));
    EXPECT_EQ(iznos(32), s("0,00"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    k.get<ButtonControl>(s("bt_j_1_dodaj")).click();
    ASSERT_EQ(m.brojRedaka(), 3);

    const S put = mapa.filePath(s("izvjesce.jpe"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    w->klik(Radnja::SpremiKao);
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    w->klik(Radnja::Novi);
    w->klik(Radnja::Otvori);
    ASSERT_EQ(m.brojRedaka(), 3);
    const Grid& b = k.get<GridControl>(s("sg_j_1")).grid();
    EXPECT_EQ(b.cell(19, 3), s("330,00"));
    EXPECT_EQ(b.cell(31, 3), s("236,00"));

    const S xml = mapa.filePath(s("predaja.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return xml; });
    poruke.clear();
    klikniXml();
    ASSERT_TRUE(QFileInfo::exists(xml))
        << poruke.join(u'\n').toStdString() << zajednickiNalazi().tekst().toStdString();
    EXPECT_EQ(test::schemaFindings(text::readFile(xml),
                                   test::schemaDir() + s("/") + joppd::IzvozJoppd().shema),
              QStringList());

    Grid& primjeri = k.get<GridControl>(s("sg_primjeri")).grid();
    int redak = 0;
    for (int r = 1; r < primjeri.rowCount(); ++r)
        if (primjeri.cell(0, r) == s("Placa_05_2025")) redak = r;
    ASSERT_GT(redak, 0);
    primjeri.setCurrentCell(0, redak);
    poruke.clear();
    k.get<ButtonControl>(s("bt_primjeri_jpd")).click();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(m.brojRedaka(), 2);
    EXPECT_EQ(m.tekst(s("jpd_1_4")), s("Primjer d.o.o."));
}
