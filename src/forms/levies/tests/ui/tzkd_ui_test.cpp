#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "common/arhiva.h"
#include "common/izbor_datoteke.h"
#include "common/pdf_pisac.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/pdf_pisac_ui.h"
#include "common/ui/poruka.h"
#include "common/uvoz/ui/uvoz_prozor.h"
#include "common/uvoz/uvoz.h"
#include "forms/levies/tz_stopa.h"
#include "forms/levies/tzkd.h"
#include "forms/levies/ui/tzkd_prozor.h"
#include "gfi_dokument.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"
#include "program_test.h"
#include "sample_report.h"

using namespace veltrano;

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

struct LevyProzor : test::ProgramTest {
    QTemporaryDir mapa;

    void SetUp() override {
        ProgramTest::SetUp();
        postaviMapuPodataka(mapa.path());
    }
    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        postaviIzborDatoteke(nullptr);
        TfrUvoz::postaviOdgovor({});
        ProgramTest::TearDown();
    }
    ProzorObrasca* otvoriRed(const QString& kod) {
        return otvori(kod, QStringLiteral("fr_TzKdPdvk"));
    }
    // Typed into a field key by key, then left.
    static void tipkaj(ProzorObrasca* w, const char* ime, const char* tekst) {
        auto* e = w->findChild<QLineEdit*>(s(ime));
        ASSERT_NE(e, nullptr) << ime;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, s(tekst));
        Q_EMIT e->editingFinished();
    }
};

}  // namespace

TEST_F(LevyProzor, EachCatalogueRowOpensItsPage) {
    const struct {
        const char* kod;
        int stranica;
        const char* naslov;
    } redovi[] = {
        {"KD", levies::KD, "Obrazac KD"},
        {"TZ-2024", levies::TZ, "Obrazac TZ"},
        {"TZ 1 - 2023", levies::TZ1, "Obrazac TZ"},
        {"OKFŠ", levies::OKFS, "Obrazac OKFŠ"},
        {"SR", levies::SR, "Obrazac SR"},
        {"HGK", levies::HGK, "Obrazac HGK"},
        {"PP-MI-PO", levies::PPMIPO, "Obrazac PP-MI-PO"},
        {"TZ 2 - 2024", levies::TZ2, "Obrazac TZ2"},
    };
    for (const auto& r : redovi) {
        ProzorObrasca* w = otvoriRed(s(r.kod));
        ASSERT_NE(w, nullptr) << r.kod << poruke.join(u'\n').toStdString();
        EXPECT_EQ(w->aktivnaStranica(), r.stranica) << r.kod;
        EXPECT_EQ(w->windowTitle(), s(r.naslov)) << r.kod;
        EXPECT_EQ(w->KodListe(), levies::opisStranice(r.stranica).kodListe) << r.kod;
    }
    // Next stops on TZ 2, Previous on KD.
    ProzorObrasca* w = otvoriRed(s("TZ 2 - 2024"));
    w->bt_naprijedClick();
    EXPECT_EQ(w->aktivnaStranica(), levies::TZ2);
    w = otvoriRed(s("KD"));
    w->bt_nazadClick();
    EXPECT_EQ(w->aktivnaStranica(), levies::KD);
}

TEST_F(LevyProzor, AClientTakenSavedAndReopenedFromTheArchiveList) {
    ProzorObrasca* w = otvoriRed(s("SR"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    TKlijent c;
    for (int i = 0; i < TKlijent::BrojStupaca; ++i) c.stupci << QString();
    c.stupci[TKlijent::Naziv] = s("Obrt Čačić");
    c.stupci[TKlijent::Oib] = s("94577403194");
    c.stupci[TKlijent::SifraOpcine] = s("047");
    postaviOdabirKlijenta([c](QWidget*) -> std::optional<TKlijent> { return c; });
    w->bt_klijentiClick();
    auto& naziv = w->kontrole().get<EditControl>(s("Spom3"));
    EXPECT_EQ(naziv.text(), s("Obrt Čačić"));
    EXPECT_EQ(w->kontrole().get<EditControl>(s("KD_4")).text(), s("Obrt Čačić"))
        << "KD on its basic data takes the client too";

    const QString put = mapa.filePath(s("renta.srn"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    w->bt_spremiClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    const int red = redArhive(put);
    ASSERT_GE(red, 0);
    EXPECT_EQ(w->windowTitle(), put);
    w->bt_spremiClick();
    EXPECT_EQ(redArhive(put), red) << "a second save adds no archive row";

    w->bt_noviClick();
    EXPECT_EQ(naziv.text(), QString());
    // Whatever New left differing from the first page is not saved.
    postaviHandlerPitanja([](const QString&, const QString&) { return false; });
    w->close();
    postaviHandlerPitanja(nullptr);
    ASSERT_TRUE(otvoriIzArhive(put));
    ProzorObrasca* opet = otvoriRed(s("SR"));
    ASSERT_NE(opet, nullptr);
    EXPECT_EQ(opet->aktivnaStranica(), levies::SR);
    EXPECT_EQ(opet->kontrole().get<EditControl>(s("Spom3")).text(), s("Obrt Čačić"));
    EXPECT_EQ(opet->kontrole().get<EditControl>(s("Spom6")).text(), s("047"));
}

TEST_F(LevyProzor, Tz1TakesAGroupRateATypedBaseAndMonthsAndShowsLine13) {
    ProzorObrasca* w = otvoriRed(s("TZ 1 - 2023"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    auto* skupine = w->findChild<QComboBox*>(s("cbNKDTZ"));
    ASSERT_NE(skupine, nullptr);
    skupine->setCurrentIndex(skupine->findText(s("PRVA SKUPINA (0)")));
    Q_EMIT skupine->activated(skupine->currentIndex());
    const auto tipkaj = [w](const char* ime, const char* tekst) {
        auto* e = w->findChild<QLineEdit*>(s(ime));
        ASSERT_NE(e, nullptr) << ime;
        e->setText(s(tekst));
        Q_EMIT e->textEdited(e->text());
        Q_EMIT e->editingFinished();
    };
    tipkaj("tz_11", "100.000,00");
    tipkaj("tz_19a", "6");
    EXPECT_EQ(w->kontrole().get<AmountControl>(s("tz_12")).text(), s("0,14212"));
    EXPECT_EQ(w->kontrole().get<AmountControl>(s("tz_13")).text(), s("142,12"));
    EXPECT_EQ(w->kontrole().get<AmountControl>(s("tz_17")).text(), s("23,69"));
}

TEST_F(LevyProzor, Tz1ReadsARateAndABaseTypedWithAPoint) {
    ProzorObrasca* w = otvoriRed(s("TZ 1 - 2023"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    tipkaj(w, "tz_11", "100000.00");
    tipkaj(w, "tz_12", "0.14212");
    EXPECT_EQ(w->findChild<QLineEdit*>(s("tz_12"))->text(), s("0,14212"));
    EXPECT_EQ(w->kontrole().get<AmountControl>(s("tz_11")).text(), s("100.000,00"));
    EXPECT_EQ(w->kontrole().get<AmountControl>(s("tz_13")).text(), s("142,12"));
    // The keypad's decimal key types the comma every field reads.
    auto* stopa = w->findChild<QLineEdit*>(s("tz_12"));
    stopa->setFocus();
    stopa->selectAll();
    QTest::keyClick(stopa, Qt::Key_0);
    QTest::keyClick(stopa, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(stopa, s("11367"));
    EXPECT_EQ(stopa->text(), s("0,11367"));
    Q_EMIT stopa->editingFinished();
    EXPECT_EQ(w->kontrole().get<AmountControl>(s("tz_13")).text(), s("113,67"));
    // A text that is no number says so and leaves the rate.
    tipkaj(w, "tz_12", "0.1.4");
    EXPECT_EQ(w->kontrole().get<AmountControl>(s("tz_12")).text(), s("0,11367"));
    EXPECT_EQ(poruke.size(), 1) << poruke.join(u'\n').toStdString();
}

// TZ 1's "Stopa" sheet: a settlement's class and an activity's rate found,
// the revenue typed, two rows added to the breakdown with their totals and
// copied into the return, which is saved and reopened with its breakdown.
TEST_F(LevyProzor, Tz1FindsARateAddsTheBreakdownCopiesItAndReopensIt) {
    ProzorObrasca* w = otvoriRed(s("TZ 1 - 2023"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    auto* motor = qobject_cast<levies::MotorTzKd*>(w->motorStranice());
    ASSERT_NE(motor, nullptr);
    // The program ships no settlements: a county of two towns is put in.
    Grid& naselja = *motor->tzTablice().naselja;
    const char* redovi[][7] = {{"", "ISTARSKA ŽUPANIJA", "", "POREČ", "", "", "B"},
                               {"", "ISTARSKA ŽUPANIJA", "", "", "", "Poreč", "A"},
                               {"", "ISTARSKA ŽUPANIJA", "", "", "", "Červar", "B"}};
    naselja.setRowCount(4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) naselja.setCell(c, r + 1, s(redovi[r][c]));
    w->prikaziPanel(2);
    EXPECT_EQ(k.get<PageControl>(s("tz_pc")).pages().value(2), s("Stopa"));
    const auto odaberi = [w](const char* ime, const char* tekst) {
        auto* c = w->findChild<QComboBox*>(s(ime));
        ASSERT_NE(c, nullptr) << ime;
        const int i = c->findText(s(tekst));
        ASSERT_GE(i, 0) << tekst;
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    };
    auto& godina = k.get<ComboControl>(s("cb_godina_tz"));
    godina.userSelect(godina.indexOfText(s("2019")));
    odaberi("cb_tz_stopa_zupa", "Istarska županija/18");
    odaberi("cb_tz_stopa_grad", "POREČ");
    odaberi("cb_tz_stopa_naselje", "Červar");
    EXPECT_EQ(k.get<EditControl>(s("ed_razred")).text(), s("B"));
    tipkaj(w, "ed_tz_djelatnost", "hoteli");
    QTest::mouseClick(w->findChild<QCheckBox*>(s("cb_tz_stopa_djelatnost")), Qt::LeftButton);
    odaberi("cb_tz_stopa_djelatnosti_filter", "Hoteli i sličan smještaj");
    EXPECT_EQ(k.get<EditControl>(s("ed_sifra_nkd")).text(), s("55.10"));
    EXPECT_EQ(k.get<AmountControl>(s("ce_tz_stopa")).text(), s("0,14858"));
    tipkaj(w, "ce_prihod", "100000.00");
    EXPECT_EQ(k.get<AmountControl>(s("ce_obveza")).text(), s("148,58"));
    const auto klik = [w](const char* gumb) {
        auto* b = w->findChild<QPushButton*>(s(gumb));
        ASSERT_NE(b, nullptr) << gumb;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    klik("sb_dodaj");
    odaberi("cb_tz_stopa_naselje", "Poreč");
    tipkaj(w, "ce_tz_stopa", "0.1292");
    tipkaj(w, "ce_prihod", "100.000,00");
    klik("sb_dodaj");
    klik("sb_ukupno");
    auto& g = k.get<GridControl>(s("sg_razrada"));
    ASSERT_EQ(g.grid().rowCount(), 4);
    EXPECT_EQ(g.cell(levies::RzMjesto, 1), s("Červar"));
    EXPECT_EQ(g.cell(levies::RzMjesto, 2), s("Poreč"));
    EXPECT_EQ(g.cell(levies::RzStopa, 2), s("0,12920"));
    EXPECT_EQ(g.cell(levies::RzPrihod, 3), s("200.000,00"));
    EXPECT_EQ(g.cell(levies::RzObveza, 3), s("277,78"));
    klik("sb_u_obrazac");
    EXPECT_EQ(k.get<AmountControl>(s("tz_11")).text(), s("200.000,00"));
    EXPECT_EQ(k.get<AmountControl>(s("tz_12")).text(), s("0,13889"));
    EXPECT_EQ(k.get<AmountControl>(s("tz_13")).text(), s("277,78"));
    EXPECT_EQ(k.get<AmountControl>(s("tz_17")).text(), s("23,15"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    const QString put = mapa.filePath(s("razrada.tzj"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    w->bt_spremiClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    const QStringList spremljeno = [&] {
        QStringList r;
        for (int red = 0; red < g.grid().rowCount(); ++red) r << g.grid().rowCells(red).join(u'|');
        return r;
    }();
    w->close();
    ASSERT_TRUE(otvoriIzArhive(put));
    ProzorObrasca* opet = otvoriRed(s("TZ 1 - 2023"));
    ASSERT_NE(opet, nullptr);
    const Grid& r = opet->kontrole().get<GridControl>(s("sg_razrada")).grid();
    ASSERT_EQ(r.rowCount(), 4);
    for (int red = 0; red < 4; ++red) EXPECT_EQ(r.rowCells(red).join(u'|'), spremljeno[red]);
    EXPECT_EQ(opet->kontrole().get<AmountControl>(s("tz_12")).text(), s("0,13889"));
}

// The county pickers of the tourist pages start at the prompt, never at the
// first county; "Klijenti" picks the county and town of the client's town.
TEST_F(LevyProzor, CountyPickersStartAtThePromptAndFollowTheClientsTown) {
    const struct {
        const char* kod;
        const char* zupanija;
    } stranice[] = {
        {"TZ-2024", "cb_tz18_zupa"}, {"TZ 1 - 2023", "cb_tz_zupa"}, {"TZ 2 - 2024", "cb_tz2_zupa"}};
    for (const auto& st : stranice) {
        ProzorObrasca* w = otvoriRed(s(st.kod));
        ASSERT_NE(w, nullptr) << st.kod << poruke.join(u'\n').toStdString();
        auto* zupanija = w->findChild<QComboBox*>(s(st.zupanija));
        ASSERT_NE(zupanija, nullptr) << st.zupanija;
        EXPECT_EQ(zupanija->currentText(), s("Odaberite ...")) << st.kod;
    }

    ProzorObrasca* w = otvoriRed(s("TZ 1 - 2023"));
    TKlijent c;
    for (int i = 0; i < TKlijent::BrojStupaca; ++i) c.stupci << QString();
    c.stupci[TKlijent::Naziv] = s("Obrt Đurđa");
    c.stupci[TKlijent::Mjesto] = s("Đurđevac");
    c.stupci[TKlijent::Oib] = s("94577403194");
    postaviOdabirKlijenta([c](QWidget*) -> std::optional<TKlijent> { return c; });
    w->klik(Radnja::Klijenti);
    postaviOdabirKlijenta(nullptr);
    EXPECT_TRUE(w->findChild<QComboBox*>(s("cb_tz_zupa"))
                    ->currentText()
                    .startsWith(s("Koprivničko-križevačka županija/")));
    EXPECT_TRUE(
        w->findChild<QComboBox*>(s("cb_tz_grad"))->currentText().startsWith(s("Đurđevac/")));
    EXPECT_EQ(w->findChild<QLineEdit*>(s("tz_5"))->text(), s("Đurđevac"));
}

// HGK's page says that its rate list is not in yet; a rate typed into line 2
// (with a point) computes the obligation and the difference.
// HGK from the catalogue: figures from a statements text file through
// "Ubaci", the class and fee shown, a rate typed with a point; saved and
// reopened with the same figures.
TEST_F(LevyProzor, HgkFillsFromAStatementsFileComputesSavesAndReopens) {
    ProzorObrasca* w = otvoriRed(s("HGK"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    auto& godina = k.get<ComboControl>(s("cb_godina_hgk"));
    godina.userSelect(godina.indexOfText(s("2020")));

    const QString gfi = mapa.filePath(s("gfi.txt"));
    {
        QFile f(gfi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "bila35,20000000\r\nrdg21,20000000\r\nbila242,10\r\nbila5,Obrt d.o.o.\r\n"
            "bila6,21000\r\nbila7,Split\r\nbila230,Obala 1\r\n");
    }
    postaviIzborDatoteke([&](const DatotecniDijalog&) { return gfi; });
    QTest::mouseClick(w->findChild<QPushButton*>(s("Button6")), Qt::LeftButton);
    postaviIzborDatoteke(nullptr);
    EXPECT_EQ(k.get<EditControl>(s("hgk_fr_7")).text(), s("21000 Split, Obala 1"));
    EXPECT_EQ(w->findChild<QLabel*>(s("hgk_fr_obveza"))->text(), s("Obveza (12 × 1.083,00)"));
    EXPECT_EQ(w->findChild<QLineEdit*>(s("hgk_fr_16"))->text(), s("12.996,00"));
    EXPECT_TRUE(w->findChild<QLabel*>(s("lb_hgk_stope"))->text().startsWith(s("Razred: Druga")));
    tipkaj(w, "hgk_fr_11", "0.0056");
    tipkaj(w, "hgk_fr_13", "100,00");
    EXPECT_EQ(w->findChild<QLineEdit*>(s("hgk_fr_11"))->text(), s("0,0056"));
    EXPECT_EQ(w->findChild<QLineEdit*>(s("hgk_fr_12"))->text(), s("1.120,00"));
    EXPECT_EQ(k.get<AmountControl>(s("hgk_fr_14")).text(), s("1.020,00"));

    const QString dokument = mapa.filePath(s("hgk.hgk"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return dokument; });
    w->bt_spremiClick();
    ASSERT_TRUE(QFileInfo::exists(dokument)) << poruke.join(u'\n').toStdString();
    w->bt_noviClick();
    EXPECT_EQ(k.get<AmountControl>(s("hgk_fr_1")).text(), s("0,00"));
    w->bt_otvoriClick();
    EXPECT_EQ(k.get<AmountControl>(s("hgk_fr_1")).text(), s("20.000.000,00"));
    EXPECT_EQ(k.get<AmountControl>(s("hgk_fr_16")).text(), s("12.996,00"));
    EXPECT_EQ(k.get<AmountControl>(s("hgk_fr_12")).text(), s("1.120,00"));
    EXPECT_EQ(k.get<EditControl>(s("hgk_fr_7")).text(), s("21000 Split, Obala 1"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

TEST_F(LevyProzor, PpMiPoRowsFromThePickersAreSavedAndExported) {
    ProzorObrasca* w = otvoriRed(s("PP-MI-PO"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    const auto tekst = [&](const char* ime, const char* t) {
        k.get<EditControl>(s(ime)).setText(s(t));
    };
    tekst("pp_mi_po_1", "Obrt Čačić");
    tekst("pp_mi_po_7", "94577403194");
    tekst("pp_mi_po_4", "Zagreb");
    tekst("pp_mi_po_5", "Ilica");
    tekst("pp_mi_po_6", "1");
    tekst("pp_mi_po_10", "3405");
    tekst("pp_mi_po_11", "Ana");
    tekst("pp_mi_po_12", "Kovač");
    const auto odaberi = [&](const char* combo, int indeks) {
        k.get<ComboControl>(s(combo)).userSelect(indeks);
    };
    auto& godina = k.get<ComboControl>(s("cb_godina_ppmipo"));
    godina.userSelect(godina.indexOfText(s("2024")));
    odaberi("cb_mjeseci_ppmipo", 2);

    // Two rows, each town from the town picker, the figures typed into the grid.
    auto& grid = k.get<GridControl>(s("sg_pp_mi_po"));
    auto& grad = k.get<ComboControl>(s("cb_ppmipo_grad"));
    // The county's towns as the county picker lists them.
    grad.setItems({s("Odaberite ..."), s("Zagreb/42"), s("Sesvete/1503")});
    for (int red = 0; red < 2; ++red) {
        k.get<ButtonControl>(s("SpeedButton1")).click();
        grad.userSelect(red + 1);
        EXPECT_EQ(grid.cell(1, red), red == 0 ? s("00042") : s("01503"));
        grid.editCell(3, red, s("2"));
        grid.editCell(4, red, s("1000"));
        grid.editCell(5, red, s("3"));
    }
    EXPECT_EQ(grid.cell(6, 1), s("30,00"));
    EXPECT_EQ(k.get<GridControl>(s("sg_pp_mi_po_suma")).cell(6, 0), s("60,00"));

    const QString dokument = mapa.filePath(s("porez.ppn"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return dokument; });
    w->bt_spremiClick();
    ASSERT_TRUE(QFileInfo::exists(dokument)) << poruke.join(u'\n').toStdString();

    const QString put = mapa.filePath(s("ppmipo.xml"));
    QString ponudjeno;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        ponudjeno = d.FileName;
        return put;
    });
    poruke.clear();
    w->bt_xmlClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(poruke, QStringList{s("Uspješno kreirana XML datoteka.")});
    // The taxpayer carries the month; the order of the parts is the settings'.
    EXPECT_TRUE(ponudjeno.contains(s("Obrt Cacic_02")) && ponudjeno.contains(s("2024")))
        << ponudjeno.toStdString();
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_EQ(xml.count("<Obracun>"), 2);
    EXPECT_TRUE(xml.contains("<UkPorez>60.00</UkPorez>"));
}

// The import stands after "Spremi" and the revenue after "Servis". "Uvoz"
// with a saved statement and no profit-tax return fills the five ticked
// pages and says the return is missing; the menu's revenue item takes a
// return's revenue into the four revenue lines.
TEST_F(LevyProzor, ImportAndRevenueFromSavedDocuments) {
    auto* w = qobject_cast<Tfr_TzKdPdvk*>(otvoriRed(s("TZ 1 - 2023")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    QStringList alatna;
    for (QAction* a : w->fcButtonGroup1()->actions())
        if (QWidget* b = w->fcButtonGroup1()->widgetForAction(a)) alatna << b->objectName();
    const auto iza = [&](const char* ime) { return alatna.value(alatna.indexOf(s(ime)) + 1); };
    EXPECT_EQ(iza("bt_spremi"), s("btUvoz")) << alatna.join(u' ').toStdString();
    EXPECT_EQ(iza("bt_servis"), s("bt_prihod")) << alatna.join(u' ').toStdString();
    EXPECT_FALSE(w->btUvoz->icon().isNull());
    ASSERT_NE(w->miUnesiprihod, nullptr);

    const QString gfi = mapa.filePath(s("firma.gfi"));
    using R = GfiUvoz::Radni;
    veltrano::test::pisiGfi(gfi, {
                                     {R::Opci, "naziv_obveznika", 4, s("Obrt d.o.o.")},
                                     {R::Opci, "postanski_broj", 4, s("21000")},
                                     {R::Opci, "mjesto", 4, s("Split")},
                                     {R::Opci, "ulica_i_kucni_broj", 4, s("Obala 1")},
                                     {R::RDG, "ukupni_prihodi", 5, s("16000000,00")},
                                     {R::RDG, "ukupni_prihodi", 6, s("17000000,00")},
                                 });
    TfrUvoz::postaviOdgovor([&](Uvoz& u) {
        EXPECT_EQ(u.odabraniObrasci(), (std::vector<int>{0, 1, 2, 3, 4}));
        u.feGfi().setText(gfi);
        return true;
    });
    QTest::mouseClick(w->btUvoz, Qt::LeftButton);
    EXPECT_EQ(poruke, QStringList{s("File PDB ne postoji")});
    ControlRegistry& k = w->kontrole();
    for (const char* naziv : {"tz_3", "Spom3", "hgk_fr_5", "KD_4", "SUME1"})
        EXPECT_EQ(k.get<EditControl>(s(naziv)).text(), s("Obrt d.o.o.")) << naziv;
    EXPECT_EQ(k.get<AmountControl>(s("tz_11")).text(), s("17.000.000,00"));
    EXPECT_EQ(k.get<AmountControl>(s("hgk_fr_2")).text(), s("16.000.000,00"));
    EXPECT_EQ(k.get<EditControl>(s("hgk_fr_7")).text(), s("21000 Split, Obala 1"));

    poruke.clear();
    const QString pd = mapa.filePath(s("pd.pdb"));
    {
        QFile f(pd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("db_51,2.000,00\r\n");
    }
    postaviIzborDatoteke([&](const DatotecniDijalog&) { return pd; });
    w->miUnesiprihod->trigger();
    for (const char* polje : {"sume14", "Spom9", "tz_11", "hgk_fr_2"})
        EXPECT_EQ(k.get<AmountControl>(s(polje)).text(), s("2.000,00")) << polje;
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

// KD from the catalogue: filled, computed, saved, reopened and printed to
// PDF through the built-in writer, the document's name on the clipboard;
// without a PDF printer nothing prints and the clipboard stays as it was.
TEST_F(LevyProzor, KdIsPrintedToPdfAfterItIsReopened) {
    ProzorObrasca* w = otvoriRed(s("KD"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    k.get<EditControl>(s("KD_4")).setText(s("Obrt Čačić"));
    k.get<EditControl>(s("KD_1")).setText(s("OBRTNIČKA KOMORA ZAGREB"));
    tipkaj(w, "KD_12", "1000.5");
    tipkaj(w, "KD_13", "2.000,25");
    EXPECT_EQ(k.get<AmountControl>(s("KD_15")).text(), s("3.000,75"));

    const QString dokument = mapa.filePath(s("kd.kdp"));
    QString naziv;  // the name the save dialog offers
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        naziv = d.FileName;
        return dokument;
    });
    w->bt_spremiClick();
    ASSERT_TRUE(QFileInfo::exists(dokument)) << poruke.join(u'\n').toStdString();
    ASSERT_TRUE(naziv.contains(s("Obrazac KD"))) << naziv.toStdString();
    w->bt_noviClick();
    EXPECT_EQ(k.get<AmountControl>(s("KD_15")).text(), s("0,00"));
    w->bt_otvoriClick();
    postaviHandlerDijaloga(nullptr);
    EXPECT_EQ(k.get<AmountControl>(s("KD_15")).text(), s("3.000,75"));

    // No PDF printer: the message, nothing written, the clipboard untouched.
    const QString pdf = mapa.filePath(s("kd.pdf"));
    QApplication::clipboard()->setText(s("prije"));
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    int postavke = 0;
    w->pdfPisac().otvoriPostavkePdf = [&] { ++postavke; };
    postaviIzvorPostavkiIspisa([] { return PostavkeIspisa{}; });
    poruke.clear();
    w->klik(Radnja::Pdf);
    EXPECT_EQ(postavke, 1);
    EXPECT_EQ(poruke, QStringList{PorukaNemaPdfPisaca()});
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(QApplication::clipboard()->text(), s("prije"));

    postaviIzvorPostavkiIspisa([] {
        PostavkeIspisa p;
        p.pisacPdf = report::builtInPdfWriter();
        return p;
    });
    poruke.clear();
    w->klik(Radnja::Pdf);
    postaviIzvorPostavkiIspisa(nullptr);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith(naziv))
        << QApplication::clipboard()->text().toStdString() << " " << naziv.toStdString();
    const QString procitano = sample::pdfText(pdf).simplified();
    for (const char* t :
         {"HRVATSKA OBRTNIČKA KOMORA", "OBRTNIČKA KOMORA ZAGREB", "Obrt Čačić", "1. siječnja 2024.",
          "31. prosinca 2024.", "1.000,50", "2.000,25", "3.000,75"})
        EXPECT_TRUE(procitano.contains(s(t))) << t << "\n" << procitano.toStdString();
}
