/*
 * Runs the formal checks of a report's page A and page B on a Joppd2015 window created in a
 * temporary directory. The fixture fills the window so that neither check has a finding; a test
 * then changes one or more fields and compares the returned list, in text and order, with the
 * expected one. Most tests call the check functions directly, while the button test goes through
 * the window's handlers and the shared findings list. The clock and the town table are replaced,
 * so results do not depend on the day or on a town file.
 */
#include "forms/payroll/joppd/joppd_formalna.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "common/nalazi.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "joppd_primjer.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using joppd::Joppd2015;
using joppd::test::s;

namespace {

const QString kCrtice(24, u'-');

// A clean report of 15 March 2015 for a firm filing for itself, with one
// payee line in the entry fields; today is that day.
class Formalna : public ::testing::Test {
protected:
    // The clock is set before the window is created, because FormCreate without a date takes today
    // from it. The table tests call SetUp again for each case, which replaces the window and so
    // drops what the previous case typed.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Clock::setNowSource([] { return QDateTime(QDate(2015, 3, 15), QTime(10, 0)); });
        j = std::make_unique<Joppd2015>(QString(), dir.path());
        j->FormCreate();
        joppd::test::tvrtka(*j);
        j->upisi(s("jpd_1_65"), s("2015-03-15T10:00:00"));
        joppd::test::retci(*j, {joppd::test::redak(1, "94577403194", "Ana Horvat", "5.000,00")});
        j->RedakBUcitaj(1);
        gradovi.setColCount(4);
        gradovi.setRowCount(4);
        gradovi.setFixedRows(1);
        // Column 2 holds the town codes. The list starts with an empty entry so that r can index
        // it directly: row 0 is the fixed heading row, and the codes go to rows 1 to 3.
        for (int r = 1; r < 4; ++r)
            gradovi.setCell(2, r, QStringList{{}, s("01333"), s("99999"), s("21199")}[r]);
        j->formalnaKontrola().postaviSifrarnik([this]() -> const Grid& { return gradovi; });
    }
    // The clock source is shared static state; without the reset, later tests would still run on
    // 15 March 2015.
    void TearDown() override { Clock::reset(); }

    QStringList nalaziA() const { return joppd::FormalnaKontrolaA(j->kontrole(), Clock::today()); }
    QStringList nalaziB() const {
        return joppd::FormalnaKontrolaB(j->kontrole(), joppd::SifrarnikGradova{&gradovi, {}});
    }
    void klikni(const char* gumb) { j->kontrole().get<ButtonControl>(s(gumb)).click(); }

    // Declared first, so it is destroyed last and the window's directory outlives the window.
    QTemporaryDir dir;
    std::unique_ptr<Joppd2015> j;
    Grid gradovi;
};

}  // namespace

TEST_F(Formalna, ACleanReportHasNoFindingOnEitherPage) {
    EXPECT_EQ(j->tekst(s("jpd_1_1")), s("15.03.2015")) << "the window takes today from the clock";
    EXPECT_EQ(nalaziA(), QStringList());
    EXPECT_EQ(nalaziB(), QStringList());
}

TEST_F(Formalna, PageAFindsEachFieldOfWrongForm) {
    const char* const datum = "na_dan_A - \"DD.MM.GGGG\" // >01.01.2013. // <=tekući datum";
    const char* const oznaka = "oznaka_izvjesca_A_I - \"GGNNN\"";
    const char* const email = "elektronicka_adresa_podnositelja_A_III_1_3 - \"user@example.com\"";
    // Limits are tried from both sides. The date must lie after 01.01.2013 and no later than
    // today, so 02.01.2013 and 15.03.2015 pass while 01.01.2013 and 16.03.2015 do not; 31.02.2015
    // has the right shape but is no day. In the label, days 000 and 367 are refused and 16366
    // passes. The refused OIB differs from the accepted one only in its last digit, the check
    // digit. In jpd_1_15 a lone blank counts as empty, while jpd_1_16 may be left empty.
    const struct {
        const char* polje;
        const char* tekst;
        const char* nalaz;  // nullptr: none
    } slucajevi[] = {
        {"jpd_1_1", "01.01.2013", datum},
        {"jpd_1_1", "02.01.2013", nullptr},
        {"jpd_1_1", "15.03.2015", nullptr},
        {"jpd_1_1", "16.03.2015", datum},
        {"jpd_1_1", "1.1.2015", datum},
        {"jpd_1_1", "31.02.2015", datum},
        {"jpd_1_2", "15000", oznaka},
        {"jpd_1_2", "15367", oznaka},
        {"jpd_1_2", "15001", nullptr},
        {"jpd_1_2", "16366", nullptr},
        {"jpd_1_2", "00120", oznaka},
        {"jpd_1_2", "", oznaka},
        {"jpd_1_6", "user@example.com", nullptr},
        {"jpd_1_6", "a@b", email},
        {"jpd_1_6", "ured.veltrano.hr", email},
        {"jpd_1_3", "4", nullptr},
        {"jpd_1_3", "13", nullptr},
        {"jpd_1_3", "14", "vrsta_izvjesca_A_II - vrijednosti mogu biti: 1 do 13"},
        {"jpd_1_3", "0", "vrsta_izvjesca_A_II - vrijednosti mogu biti: 1 do 13"},
        {"jpd_1_7", "94577403195", "OIB_podnositelja_A_III_1_4 - \"OIB nije dobar\""},
        {"jpd_1_8", "11", "oznaka_podnositelja_A_III_1_5 - \"1..10\""},
        {"jpd_1_13", "0", "broj_osoba_A_IV_1 - \">0\""},
        {"jpd_1_14", "", "broj_redaka_A_IV_2 - \">0\""},
        {"jpd_1_65", "2015-03-15T10:00", "Stranica A, Ostalo, Datum i vrijeme, nije upisano"},
        {"jpd_1_5", "", "adresa_podnositelja_A_III_1_2 - ne smije biti prazna"},
        {"jpd_1_15", " ", "adresa_podnositelja_A_III_1_2 - ne smije biti prazna"},
        {"jpd_1_16", "", nullptr},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(std::string(c.polje) + " = " + c.tekst);
        SetUp();
        j->kontrole().get<EditControl>(s(c.polje)).setText(s(c.tekst));
        // The whole list is compared, so a case also fails when its value sets off a second
        // finding.
        EXPECT_EQ(nalaziA(), c.nalaz ? QStringList{s(c.nalaz)} : QStringList());
    }
}

TEST_F(Formalna, TheCompilerAndAPersonSubmitterFollowTheNameRules) {
    // The compiler typed and then wiped leaves a blank, which is no name.
    j->upisi(s("jpd_1_67"), {});
    j->upisi(s("jpd_1_68"), {});
    // The firm's name is wiped while a person's two name fields are filled. The finding is still
    // expected, so those fields do not stand in for jpd_1_4.
    j->upisi(s("jpd_1_4"), {});
    j->upisi(s("jpd_1_72"), s("Ivo"));
    j->upisi(s("jpd_1_73"), s("Ivić"));
    EXPECT_EQ(nalaziA(), QStringList({s("naziv_podnositelja_A_III_1_1 - ne smije biti bez naziva"),
                                      s("Stranica A, Ostalo, Sastavio (Ime i prezime), nije "
                                        "upisano.")}));
}

TEST_F(Formalna, ThePayersPointsRunOnlyForSubmitterCodesSixToTen) {
    j->upisi(s("jpd_1_8"), s("3"));
    EXPECT_EQ(nalaziA(), QStringList()) << "code 3: the payer's empty fields are closed";
    j->upisi(s("jpd_1_8"), s("7"));
    // Code 7 opens the payer's points, and the findings come in the order name, town, street,
    // e-mail, OIB. The texts must match to the character, including the blanks beside the
    // underscores.
    EXPECT_EQ(nalaziA(),
              QStringList({s("naziv_obveznika_placanja_A_III_2_1 - \"xxxxx\""),
                           s("adresa_ obveznika_placanja _A_III_2_2 - mjesto - \"xxxxx\""),
                           s("adresa_ obveznika_placanja _A_III_2_2 - ulica - \"xxxxx\""),
                           s("elektronicka_adresa_obveznika_placanja_A_III_2_3 - "
                             "\"user@example.com\""),
                           s("OIB_obveznika_placanja _A_III_2_4 - \"OIB nije dobar\"")}));
    const char* const obveznik[][2] = {{"jpd_1_9", "Obveznik d.o.o."},
                                       {"jpd_1_10", "Split"},
                                       {"jpd_1_17", "Riva"},
                                       {"jpd_1_11", "racun@obveznik.hr"},
                                       {"jpd_1_12", "94577403194"}};
    for (const auto& p : obveznik) j->upisi(s(p[0]), s(p[1]));
    EXPECT_EQ(nalaziA(), QStringList());
}

TEST_F(Formalna, PageBFindsEachEntryFieldOfWrongForm) {
    const char* const grad =
        "opcina_grad_prebivalista_boravista_B_2 - 5 znamenki, ne može biti "
        "\"00000\"";
    const char* const rad = "opcina_grad_rada_B_3 - 5 znamenki";
    // The field number is the column of the page B table, not the form's point: field 1 is point 2
    // and field 5 is point 6.1. Field 1 is looked up in the town table, so 12345 fails although it
    // has five digits, and 99999 passes because a row holds it. Field 2 accepts 00000, which the
    // table does not hold.
    const struct {
        int polje;
        const char* tekst;
        QStringList nalazi;
    } slucajevi[] = {
        // A point 2 that is not in the table flags point 3 as well.
        {1, "00000", {s(grad), s(rad)}},
        {1, "99999", {}},
        {1, "21199", {}},
        {1, "12345", {s(grad), s(rad)}},
        {1, "0133", {s(grad), s(rad)}},
        {2, "00000", {}},
        {2, "0133", {s(rad)}},
        {3, "9457740319", {s("OIB_stjecatelja_B_4 - 11 znamenki")}},
        {4, "", {s("ime_prezime_stjecatelja_B_5 - prazno")}},
        {5, "001", {s("oznaka_stjecatelja_B_6_1 - prazno ili manje od 4 znamenke")}},
        {6, "", {s("oznaka_primitka_obveze_B_6_2 - prazno ili manje od 4 znamenke")}},
        {7, "", {s("obveza_doprinosa_beneficirani_B_7_1 - prazno")}},
        {8, "", {s("obveza_doprinosa_zaposljavanje_invaliditet_B_7_2 - prazno")}},
        {9, "", {s("oznaka_prvog_zadnjeg_mjeseca_osiguranja_B_8 - prazno")}},
        {10, "", {s("oznaka_punog_nepunog_radvremena_B_9 - prazno")}},
        {11, "", {s("radni_sati_B_10 - prazno")}},
        {13, "1.1.2015", {s("razdoblje_obracuna_od_B_10_1 - \"DD.MM.GGGG\"")}},
        {13, "01.01.2015", {}},
        {14, "31-01-2015", {s("razdoblje_obracuna_od_B_10_2 - \"DD.MM.GGGG\"")}},
        {33, "", {s("oznaka_neoporezivi_primitak_B_15_1 - \"prazno\"")}},
        {35, "", {s("oznaka_nacin_isplate_B_16_1 - \"prazno\"")}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(std::to_string(c.polje) + " = " + c.tekst);
        SetUp();
        j->upisi(Joppd2015::poljeB(c.polje), s(c.tekst));
        EXPECT_EQ(nalaziB(), c.nalazi);
    }
}

TEST_F(Formalna, PointTwoIsFoundAlsoInRowsThePickersFilterHides) {
    // The filter on column 2 hides 99999 and 21199, so a search over the visible rows alone would
    // refuse the code typed below.
    gradovi.filter() = {Grid::FilterCondition{2, s("01*")}};
    gradovi.setFilterActive(true);
    j->upisi(Joppd2015::poljeB(1), s("99999"));
    EXPECT_EQ(nalaziB(), QStringList());
    EXPECT_TRUE(gradovi.filterActive()) << "the picker keeps the user's filter";
}

// The list shows each finding under 24 dashes, a clean check its own text
// alone; a missing town table is said first and point 2 is then checked by
// its form.
TEST_F(Formalna, TheButtonsListFindingsUnderDashesOrTheCleanText) {
    Nalazi& popis = zajednickiNalazi();
    int prikazano = 0;
    j->formalnaKontrola().postaviPrikaz([&] { ++prikazano; });
    j->upisi(s("jpd_1_6"), s("a@b"));
    j->upisi(s("jpd_1_14"), {});
    klikni("bt_A_kont_fr");
    EXPECT_EQ(popis.tekst(),
              s("elektronicka_adresa_podnositelja_A_III_1_3 - \"user@example.com\"\r\n") + kCrtice +
                  s("\r\nbroj_redaka_A_IV_2 - \">0\"\r\n") + kCrtice);
    j->upisi(s("jpd_1_6"), s("user@example.com"));
    j->upisi(s("jpd_1_14"), s("1"));
    klikni("bt_A_kont_fr");
    EXPECT_EQ(popis.tekst(), s("Kontrola nije našla pogrešku."));
    klikni("bt_kontrola_1_formalna_B");
    EXPECT_EQ(popis.tekst(), s("Kontrola nije našla pogrešku."));
    // The display step also runs when nothing was found: one click with findings and two without
    // make three.
    EXPECT_EQ(prikazano, 3);

    // From here the supplier throws. The click has to turn the error's message into the first
    // finding instead of letting it escape.
    j->formalnaKontrola().postaviSifrarnik(
        []() -> const Grid& { throw Error(s("Ne mogu otvoriti datoteku \"GRD_2013.txt\".")); });
    j->upisi(Joppd2015::poljeB(1), s("12345"));
    klikni("bt_kontrola_1_formalna_B");
    EXPECT_EQ(popis.tekst(), s("Ne mogu otvoriti datoteku \"GRD_2013.txt\".\r\n") + kCrtice)
        << "a code of five digits is not refused for want of the table";
}

// Each refused text breaks the shape in its own way: 1.1.2015 is too short, 01-01-2015 has the
// length but no dots, and 01.01.20150 has its dots in place but eleven characters.
TEST(OblikDatuma, TenCharactersWithDotsThirdAndSixth) {
    EXPECT_TRUE(joppd::OblikDatuma(s("01.01.2015")));
    EXPECT_FALSE(joppd::OblikDatuma(s("1.1.2015")));
    EXPECT_FALSE(joppd::OblikDatuma(s("01-01-2015")));
    EXPECT_FALSE(joppd::OblikDatuma(s("01.01.20150")));
}
