#include "forms/profit/predujam/predujam.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "forms/profit/predujam/predujam_ispis.h"
#include "forms/profit/predujam/predujam_izracun.h"
#include "forms/profit/predujam/predujam_motor.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::predujam;

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

TKlijent klijent(const char* naziv, const char* ulica, const char* oib) {
    TKlijent k;
    for (int i = 0; i < TKlijent::BrojStupaca; ++i) k.stupci << QString();
    k.stupci[TKlijent::Naziv] = s(naziv);
    k.stupci[TKlijent::Ulica] = s(ulica);
    k.stupci[TKlijent::Broj] = s("5");
    k.stupci[TKlijent::Mjesto] = s("Zagreb");
    k.stupci[TKlijent::Pbr] = s("10000");
    k.stupci[TKlijent::Oib] = s(oib);
    return k;
}

// The register's window on a folder of its own, on the clock of 14 February
// 2025; questions answered as set, messages and the earlier-years choice
// recorded.
struct Registar : ::testing::Test {
    QTemporaryDir dir;
    QString mapa = dir.path() + s("/LMR_PRD/");
    std::unique_ptr<ControlRegistry> k;
    std::unique_ptr<MotorPredujam> m;
    bool odgovor = true;
    QStringList poruke, pitanja, ponudjeno;
    std::optional<QString> godina;
    std::vector<TKlijent> klijenti{klijent("ABC d.o.o.", "Ilica", "11111111111"),
                                   klijent("ABC", "Vlaška", "22222222222")};

    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2025, 2, 14), QTime(9, 0)); });
        otvori();
    }
    void TearDown() override { Clock::reset(); }
    void otvori() {
        m.reset();
        k = std::make_unique<ControlRegistry>();
        Okolina o{[this](const QString& naslov, const QString& tekst) {
                      pitanja << naslov + u':' + tekst;
                      return odgovor;
                  },
                  [this](const QString& p) { poruke << p; }, [this] { return klijenti; },
                  [this](const QStringList& d) {
                      ponudjeno = d;
                      return godina;
                  }};
        m = std::make_unique<MotorPredujam>(*k, mapa, o);
    }
    void tekst(const char* ime, const char* t) { k->get<EditControl>(s(ime)).setText(s(t)); }
    QString tekst(const char* ime) { return k->get<EditControl>(s(ime)).text(); }
    void klik(const char* gumb) { k->get<ButtonControl>(s(gumb)).click(); }
    void isplatitelj(const char* naziv) {
        tekst("ed_naziv_isp", naziv);
        tekst("ed_oib_isp", "94577403194");
        klik("bt_plus");
    }
    void primatelj(const char* naziv, const char* predujam, const QDate& datum = {2024, 3, 5}) {
        tekst("prm_0", naziv);
        k->get<DateControl>(s("prm_4")).setDate(datum);
        k->get<AmountControl>(s("prm_5")).setText(s(predujam));
        k->get<AmountControl>(s("prm_6")).setText(s("10,00"));
        klik("bt_plus_1");
    }
    QStringList stupac(const Grid& g, int c) {
        QStringList out;
        for (int r = 0; r < g.rowCount(); ++r) out << g.cell(c, r);
        return out;
    }
};

TEST_F(Registar, TheFirstPayerGetsCode100AndItsRecipientsAreFoundAfterARestart) {
    EXPECT_EQ(m->godina(), 2024);
    isplatitelj("Prva d.o.o.");
    isplatitelj("Druga d.o.o.");
    EXPECT_EQ(stupac(m->sg_isplatitelji(), IspSifra), (QStringList{s("100"), s("101")}));
    EXPECT_EQ(k->get<ComboControl>(s("cb_isplatitelji")).text(), s("Druga d.o.o."));
    auto& izbor = k->get<ComboControl>(s("cb_isplatitelji"));
    izbor.userSelect(0);
    EXPECT_EQ(m->sifraIsplatitelja(), s("100"));
    primatelj("Ana Kovač", "1.000,00");
    EXPECT_TRUE(QFileInfo::exists(mapa + s("100_2024.txt")));

    otvori();
    EXPECT_EQ(k->get<ComboControl>(s("cb_isplatitelji")).items().size(), 2u);
    EXPECT_EQ(m->sifraIsplatitelja(), s("100"));
    EXPECT_EQ(tekst("prm_0"), s("Ana Kovač"));
    EXPECT_EQ(k->get<AmountControl>(s("prm_5")).text(), s("1.000,00"));
    EXPECT_EQ(k->get<DateControl>(s("prm_4")).date(), QDate(2024, 3, 5));
    EXPECT_EQ(k->get<ComboControl>(s("cb_primatelji_ww")).text(), s("Ana Kovač-03.05.2024.-1"));
}

TEST_F(Registar, ANameHeldInAPayersNameIsADuplicateAndAnEmptyOneIsRefused) {
    isplatitelj("ABC d.o.o.");
    isplatitelj("ABC");
    isplatitelj("");
    isplatitelj("ABC d.o.o. 2");
    EXPECT_EQ(stupac(m->sg_isplatitelji(), IspNaziv),
              (QStringList{s("ABC d.o.o."), s("ABC d.o.o. 2")}));
    EXPECT_EQ(poruke, (QStringList{s("Ovaj \"Naziv\"  već postoji, ne smije biti duplih."),
                                   s("Polje \"Naziv\" ne smije biti prazno")}));
}

// The client database's equal name wins over a longer one that holds it.
TEST_F(Registar, AClientOfTheDatabaseFillsThePayerByItsEqualName) {
    klik("sb_baza");
    auto& baza = k->get<ComboControl>(s("cb_baza"));
    EXPECT_EQ(baza.items().front().text, s("ABC d.o.o."));
    baza.userSelect(baza.indexOfText(s("ABC")));
    EXPECT_EQ(tekst("ed_naziv_isp"), s("ABC"));
    EXPECT_EQ(tekst("ed_adresa_isp"), s("Vlaška 5"));
    EXPECT_EQ(tekst("ed_oib_isp"), s("22222222222"));
    baza.userSelect(baza.indexOfText(s("ABC d.o.o.")));
    EXPECT_EQ(tekst("ed_oib_isp"), s("11111111111"));
    EXPECT_EQ(tekst("ed_pbr_isp"), s("10000"));
}

TEST_F(Registar, DeletingAPayerAsksAndTakesOnlyItsOwnYearFiles) {
    for (int i = 0; i < 11; ++i) isplatitelj(QByteArray("Tvrtka ").append(QByteArray::number(i)));
    // Payer 100 has files of two years; a file of payer 10 lies beside them.
    auto& izbor = k->get<ComboControl>(s("cb_isplatitelji"));
    izbor.userSelect(0);
    primatelj("Ana", "1,00");
    k->get<SpinEditControl>(s("se_godina")).setValue(2023);
    primatelj("Ana", "2,00");
    QFile tuda(mapa + s("10_2023.txt"));
    ASSERT_TRUE(tuda.open(QIODevice::WriteOnly));
    tuda.close();
    EXPECT_EQ(GodineIsplatitelja(mapa, s("100")),
              (QStringList{s("100_2023.txt"), s("100_2024.txt")}));
    EXPECT_EQ(GodineIsplatitelja(mapa, s("10")), (QStringList{s("10_2023.txt")}));

    odgovor = false;
    klik("bt_minus");
    EXPECT_EQ(BrojRedova(m->sg_isplatitelji()), 11);
    EXPECT_TRUE(QFileInfo::exists(mapa + s("100_2024.txt")));
    odgovor = true;
    klik("bt_minus");
    EXPECT_EQ(pitanja.size(), 2);
    EXPECT_EQ(BrojRedova(m->sg_isplatitelji()), 10);
    EXPECT_FALSE(QFileInfo::exists(mapa + s("100_2024.txt")));
    EXPECT_FALSE(QFileInfo::exists(mapa + s("100_2023.txt")));
    EXPECT_TRUE(QFileInfo::exists(mapa + s("10_2023.txt")));
    EXPECT_EQ(m->sifraIsplatitelja(), s("101"));
}

TEST_F(Registar, RecipientsAreWrittenRenumberedAndDeletedWithoutRenumbering) {
    isplatitelj("Prva d.o.o.");
    primatelj("Ana", "1,00");
    primatelj("Ivo", "2,00");
    primatelj("Eva", "3,00");
    EXPECT_EQ(stupac(m->sg_primatelji(), PrmBroj), (QStringList{s("1"), s("2"), s("3")}));
    auto& izbor = k->get<ComboControl>(s("cb_primatelji_ww"));
    izbor.userSelect(izbor.indexOfValue(s("2")));
    EXPECT_EQ(tekst("prm_0"), s("Ivo"));
    klik("bt_minus_1");
    EXPECT_EQ(stupac(m->sg_primatelji(), PrmBroj), (QStringList{s("1"), s("3")}));
    EXPECT_EQ(stupac(m->sg_primatelji(), PrmNaziv), (QStringList{s("Ana"), s("Eva")}));
    // The next write renumbers; a refresh changes the row shown.
    izbor.userSelect(izbor.indexOfValue(s("3")));
    k->get<AmountControl>(s("prm_5")).setText(s("30.5"));
    klik("bt_osvjezi_1");
    EXPECT_EQ(stupac(m->sg_primatelji(), PrmBroj), (QStringList{s("1"), s("2")}));
    EXPECT_EQ(m->sg_primatelji().cell(PrmPredujam, 1), s("30,50"));
    // Clearing empties the texts and amounts and keeps the date.
    klik("bt_isprazni1");
    EXPECT_EQ(tekst("prm_0"), QString());
    EXPECT_EQ(k->get<AmountControl>(s("prm_5")).value(), 0);
    EXPECT_EQ(k->get<DateControl>(s("prm_4")).date(), QDate(2024, 3, 5));
    // Deleting the last rows removes the year's file.
    klik("bt_osvjezi_1");
    klik("bt_minus_1");
    izbor.userSelect(0);
    klik("bt_minus_1");
    EXPECT_EQ(BrojRedova(m->sg_primatelji()), 0);
    EXPECT_FALSE(QFileInfo::exists(mapa + s("100_2024.txt")));
}

TEST(PredujamUkupno, OneRowPerNameInTheOrderOfItsFirstAppearanceAndAnyNumberOfRows) {
    Grid p(PrmStupaca, 3);
    const char* redovi[][6] = {{"Ana", "Ilica 1", "Zagreb", "1", "05.03.2024", "1.000,00"},
                               {"ana", "Vlaška 2", "Split", "2", "06.03.2024", "500,00"},
                               {"Ana", "Drugo 3", "Rijeka", "3", "07.03.2024", "250,50"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 6; ++c) p.setCell(c, r, s(redovi[r][c]));
        p.setCell(PrmPorez, r, s("12,00"));
    }
    Grid u(1, 1);
    PredujamUkupno(p, u);
    ASSERT_EQ(u.rowCount(), 2);
    EXPECT_EQ(u.rowCells(0).mid(0, 9),
              (QStringList{s("Ana"), s("Ilica 1"), s("Zagreb"), s("1"), s("05.03.2024"),
                           s("1.250,50"), s("24,00"), s("0,00"), s("0,00")}));
    EXPECT_EQ(u.cell(PrmNaziv, 1), s("ana"));
    EXPECT_EQ(u.cell(PrmPredujam, 1), s("500,00"));

    Grid velika(PrmStupaca, 200);
    for (int r = 0; r < 200; ++r) {
        velika.setCell(PrmNaziv, r, QString::number(r % 150));
        velika.setCell(PrmPredujam, r, s("1,00"));
    }
    PredujamUkupno(velika, u);
    EXPECT_EQ(u.rowCount(), 150);
    EXPECT_EQ(u.cell(PrmPredujam, 0), s("2,00"));
    EXPECT_EQ(u.cell(PrmPredujam, 149), s("1,00"));
}

// The earlier year's recipients: appended with the date shown and no
// amounts into a year that has some; taken with their dates into an empty one.
TEST_F(Registar, AnEarlierYearIsTakenOverIntoAnEmptyAndIntoAFilledYear) {
    isplatitelj("Prva d.o.o.");
    k->get<SpinEditControl>(s("se_godina")).setValue(2022);
    primatelj("Ana", "1.000,00", {2022, 4, 1});
    primatelj("Ivo", "2.000,00", {2022, 5, 1});
    k->get<SpinEditControl>(s("se_godina")).setValue(2023);
    EXPECT_EQ(BrojRedova(m->sg_primatelji()), 0);

    godina = std::nullopt;
    klik("bt_unos");
    EXPECT_EQ(BrojRedova(m->sg_primatelji()), 0);
    godina = s("");
    klik("bt_unos");
    EXPECT_EQ(poruke.value(0), s("Odaberite godinu u popisu."));
    godina = s("100_2022.txt");
    klik("bt_unos");
    EXPECT_EQ(ponudjeno, (QStringList{s("100_2022.txt")}));
    ASSERT_EQ(BrojRedova(m->sg_primatelji()), 2);
    EXPECT_EQ(m->sg_primatelji().rowCells(1).mid(0, 10),
              (QStringList{s("Ivo"), {}, {}, {}, s("01.05.2022"), {}, {}, {}, {}, s("2")}));
    EXPECT_TRUE(QFileInfo::exists(mapa + s("100_2023.txt")));

    k->get<DateControl>(s("prm_4")).setDate(QDate(2023, 6, 30));
    klik("bt_unos");
    ASSERT_EQ(BrojRedova(m->sg_primatelji()), 4);
    EXPECT_EQ(stupac(m->sg_primatelji(), PrmNaziv),
              (QStringList{s("Ana"), s("Ivo"), s("Ana"), s("Ivo")}));
    EXPECT_EQ(m->sg_primatelji().cell(PrmDatum, 3), s("30.06.2023"));
    EXPECT_EQ(m->sg_primatelji().cell(PrmPredujam, 3), QString());
    EXPECT_EQ(stupac(m->sg_primatelji(), PrmBroj), (QStringList{s("1"), s("2"), s("3"), s("4")}));
}

// A folder that cannot be made is told and nothing is taken as saved.
TEST_F(Registar, AWriteThatFailsIsToldAndThePayerIsNotKept) {
    QFile zapreka(dir.path() + s("/blok"));
    ASSERT_TRUE(zapreka.open(QIODevice::WriteOnly));
    zapreka.close();
    mapa = dir.path() + s("/blok/LMR_PRD/");
    otvori();
    tekst("ed_naziv_isp", "Prva d.o.o.");
    EXPECT_THROW(klik("bt_plus"), Error);
    EXPECT_EQ(BrojRedova(m->sg_isplatitelji()), 0);
}

// The calculators compute every derived field on any change, from the
// starting rates, with rates and amounts typed in either style.
struct Izracuni : ::testing::Test {
    ControlRegistry k;
    Izracuni() { PoveziIzracune(k); }
    void upisi(const char* ime, const char* t) { k.get<AmountControl>(s(ime)).setText(s(t)); }
    QString iznos(const char* ime) { return k.get<AmountControl>(s(ime)).text(); }
    QStringList iznosi(std::initializer_list<const char*> imena) {
        QStringList out;
        for (const char* i : imena) out << iznos(i);
        return out;
    }
};

TEST_F(Izracuni, AResidentsShareGivesTaxSurtaxAndNet) {
    EXPECT_EQ(iznosi({"ce_0_2", "ce_0_3"}), (QStringList{s("12,00"), s("18,00")}));
    for (const char* udio : {"1.000,00", "1000.00", "1000"}) {
        upisi("ce_0_1", udio);
        EXPECT_EQ(iznosi({"ce_0_4", "ce_0_5", "ce_0_6", "ce_0_7"}),
                  (QStringList{s("120,00"), s("21,60"), s("141,60"), s("858,40")}))
            << udio;
    }
    // A typed derived field does not last past the next change.
    upisi("ce_0_4", "5");
    upisi("ce_0_3", "12.5");
    EXPECT_EQ(iznosi({"ce_0_4", "ce_0_5"}), (QStringList{s("120,00"), s("15,00")}));
    upisi("ce_0_1", "1.000,50");
    EXPECT_EQ(iznos("ce_0_4"), s("120,06"));
}

TEST_F(Izracuni, ATreatyRateAppliesOnlyWithTheRequest) {
    upisi("ce_1_1", "1.000,00");
    upisi("ce_1_3", "5");
    EXPECT_EQ(iznosi({"ce_1_4", "ce_1_5", "ce_1_6"}),
              (QStringList{s("12,00"), s("120,00"), s("880,00")}));
    k.get<CheckBoxControl>(s("cb_zahtjev")).setChecked(true);
    EXPECT_EQ(iznosi({"ce_1_4", "ce_1_5", "ce_1_6"}),
              (QStringList{s("5,00"), s("50,00"), s("950,00")}));
    upisi("ce_1_3", "");
    EXPECT_EQ(iznosi({"ce_1_4", "ce_1_5"}), (QStringList{s("0,00"), s("0,00")}));
}

TEST_F(Izracuni, IncomeInKindGoesFromNetToGrossByTheCoefficient) {
    EXPECT_EQ(iznos("ce_2_2"), s("1,164958"));
    upisi("ce_2_2", "1.164958");
    EXPECT_EQ(iznos("ce_2_2"), s("1,164958"));
    upisi("ce_2_1", "1.000,00");
    upisi("ce_2_4", "12");
    upisi("ce_2_9", "18");
    EXPECT_EQ(iznosi({"ce_2_3", "ce_2_5", "ce_2_6", "ce_2_7", "ce_2_8"}),
              (QStringList{s("1.164,96"), s("139,80"), s("25,16"), s("164,96"), s("1.000,00")}));
}

TEST_F(Izracuni, AWithdrawalIsTaxedOnItsGrossAtTheFixedRates) {
    upisi("ce_3_1", "1.000,00");
    upisi("ce_3_4", "400");
    EXPECT_EQ(iznosi({"ce_3_2", "ce_3_3", "ce_3_5", "ce_3_6", "ce_3_7"}),
              (QStringList{s("120,00"), s("880,00"), s("48,00"), s("600,00"), s("72,00")}));
    // (600,00 - 72,00) x 1,66666 = 879,99648, shown 880,00.
    EXPECT_EQ(iznosi({"ce_3_8", "ce_3_9", "ce_3_10", "ce_3_11"}),
              (QStringList{s("880,00"), s("352,00"), s("72,00"), s("280,00")}));
    EXPECT_EQ(StopeIzracunaZadnje().godina, 2016);
}

// The register prints every advance of the year and the totals per
// recipient below, however many rows it has.
TEST_F(Registar, TwoHundredRecipientsPrintWithTheirTotals) {
    isplatitelj("Prva d.o.o.");
    tekst("ed_adresa_isp", "Ilica 1");
    Grid& g = m->sg_primatelji();
    g.setRowCount(200);
    for (int r = 0; r < 200; ++r) {
        g.setCell(PrmNaziv, r, s("Primatelj ") + QString::number(r % 100));
        g.setCell(PrmDatum, r, s("05.03.2024"));
        g.setCell(PrmPredujam, r, s("1.000,00"));
    }
    auto rp = IzvjestajEvidencije();
    PripremiEvidenciju(*rp, *k);
    EXPECT_EQ(rp->text(s("lb_naslov")),
              s("Evidencija o isplaćenom predujmu udjela u dobiti za 2024. godinu"));
    EXPECT_EQ(rp->text(s("pp_isp_nzv")), s("Prva d.o.o."));
    EXPECT_EQ(rp->text(s("pp_isp_oib")), s("OIB: 94577403194"));
    EXPECT_EQ(rp->orientation, report::Orientation::Landscape);
    const report::Pipeline& popis = *rp->subReport(s("rp_evidencija_popis"))->pipeline;
    const report::Pipeline& ukupno = *rp->subReport(s("rp_evidencija_ukupno"))->pipeline;
    EXPECT_EQ(popis.recordCount(), 200);
    EXPECT_EQ(popis.value(199, s("p0")), s("Primatelj 99"));
    EXPECT_EQ(popis.value(199, s("P4")), s("05.03.2024."));
    EXPECT_EQ(ukupno.recordCount(), 100);
    EXPECT_EQ(ukupno.value(99, s("u5")), s("2.000,00"));
    EXPECT_EQ(ukupno.value(0, s("u9")), QString());
    EXPECT_EQ(rp->text(s("lb_ukupno")), s("UKUPNO:"));
}

}  // namespace
