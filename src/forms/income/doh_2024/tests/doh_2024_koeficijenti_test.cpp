#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <tuple>
#include <vector>

#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"

using namespace veltrano;
using namespace veltrano::doh;

namespace {

// The literals hold Croatian letters, so they are read as UTF-8 here and not as Latin-1.
QString S(const char* t) {
    return QString::fromUtf8(t);
}

// A person of the 'Izračun' tab as the user enters it.
struct Osoba {
    // The tests fill this by position, so the order of the fields matters; the disability factor
    // comes last because most persons leave it out.
    const char* vrsta;
    const char* postotak;  // nullptr: the 100 the row starts with
    const char* od;
    const char* doDatuma;
    const char* faktorInvalida = nullptr;
};

class DohKoeficijenti : public ::testing::Test {
public:
    void SetUp() override {
        // The form refers to the registry, so it is destroyed first.
        motor.reset();
        kontrole = std::make_unique<ControlRegistry>();
        motor = std::make_unique<Dohodak2024>(*kontrole);
        motor->FormCreate();
    }
    Grid& g(int n) { return motor->sg(n).grid(); }
    QString prikaz(int grid, int c, int r) const { return BrojUIznos(motor->iznos(grid, c, r)); }
    // A kind picked from the list of column 1: the list's handler, then the
    // cell takes the text and is validated, as the grid's editor does it.
    void odaberi(int red, const QString& vrsta) {
        // The list's handler wants the position in vrsteOsoba(), so the text must match an item
        // exactly; indexOf gives -1 for one that does not.
        motor->sg(33).comboChanged(1, red, static_cast<int>(vrsteOsoba().indexOf(vrsta)));
        motor->sg(33).editCell(1, red, vrsta);
    }
    void upis(int grid, int c, int r, const QString& tekst) {
        motor->sg(grid).editCell(c, r, tekst);
    }
    // Columns of grid 33: 1 kind, 3 share in percent, 4 disability factor, 6 and 7 first and last
    // day. A null share or disability factor leaves the cell as the row has it.
    void unesi(int red, const Osoba& o) {
        if (o.postotak) upis(33, 3, red, S(o.postotak));
        upis(33, 6, red, S(o.od));
        upis(33, 7, red, S(o.doDatuma));
        odaberi(red, S(o.vrsta));
        if (o.faktorInvalida) upis(33, 4, red, S(o.faktorInvalida));
    }
    // The coefficients of the twelve months of 9.1.
    QStringList koeficijenti() const {
        QStringList k;
        // Row 4 is January and row 15 December; row 16 below them is the yearly total.
        for (int r = 4; r <= 15; ++r) k << prikaz(28, 2, r);
        return k;
    }

    std::unique_ptr<ControlRegistry> kontrole;
    std::unique_ptr<Dohodak2024> motor;
};

// The twelve texts koeficijenti() should return, the first for January to June and the second for
// July to December.
QStringList mjeseci(const char* prvih6, const char* zadnjih6) {
    QStringList k;
    for (int m = 0; m < 12; ++m) k << S(m < 6 ? prvih6 : zadnjih6);
    return k;
}

}  // namespace

TEST(DohFaktorOsobe, EveryKindOfTheListHasItsCoefficientAndAnythingElseNone) {
    // The factors are compared exactly, hence the L on those with decimals. The last three rows
    // are the prompt, an empty text and a child beyond the twelfth, which give 0 and no error.
    const std::vector<std::pair<const char*, long double>> slucajevi = {
        {"Osoba", 1},
        {"Uža obitelj", 0.5L},
        {"1. dijete", 0.5L},
        {"2. dijete", 0.7L},
        {"3. dijete", 1},
        {"4. dijete", 1.4L},
        {"5. dijete", 1.9L},
        {"6. dijete", 2.5L},
        {"7. dijete", 3.2L},
        {"8. dijete", 4},
        {"9. dijete", 4.9L},
        {"10. dijete", 6},
        {"11. dijete", 7.1L},
        {"12. dijete", 8.2L},
        {"Invalidnost <100%", 0.3L},
        {"Invalidnost =100%", 1},
        {"Odabrati...", 0},
        {"", 0},
        {"13. dijete", 0},
    };
    for (const auto& [vrsta, faktor] : slucajevi)
        EXPECT_EQ(Dohodak2024::FaktorOsobe(S(vrsta)), faktor) << vrsta;
    // Every item of the list but "Odabrati..." has a coefficient.
    for (const QString& v : vrsteOsoba())
        EXPECT_EQ(Dohodak2024::FaktorOsobe(v) > 0, v != S("Odabrati...")) << v.toStdString();
}

TEST_F(DohKoeficijenti, PersonsGiveEveryMonthOf91ItsCoefficient) {
    // A share of 50 halves only its own person: 0,5 × 50 % + 0,7 = 0,95. A month counts whole from
    // the one the start falls in, so 15.07. gives all of July. Only the month numbers are
    // compared: September to March is empty, and July 2023 to December 2025 covers July to
    // December.
    const struct {
        const char* naziv;
        std::vector<Osoba> osobe;
        QStringList ocekivano;
    } slucajevi[] = {
        {"jedno dijete cijelu godinu",
         {{"1. dijete", nullptr, "01.01.2024", "31.12.2024"}},
         mjeseci("0,50", "0,50")},
        {"dijete s pola odbitka i drugo dijete",
         {{"1. dijete", "50", "01.01.2024", "31.12.2024"},
          {"2. dijete", nullptr, "01.01.2024", "31.12.2024"}},
         mjeseci("0,95", "0,95")},
        {"dijete od sredine srpnja broji od srpnja",
         {{"1. dijete", nullptr, "15.07.2024", "31.12.2024"}},
         mjeseci("0,00", "0,50")},
        {"kraj prije početka ne dodaje ništa",
         {{"3. dijete", nullptr, "01.09.2024", "31.03.2024"}},
         mjeseci("0,00", "0,00")},
        {"godina se ne gleda, samo mjesec",
         {{"Uža obitelj", nullptr, "01.07.2023", "31.12.2025"}},
         mjeseci("0,00", "0,50")},
        {"invalid uz dijete",
         {{"1. dijete", nullptr, "01.01.2024", "30.06.2024", "0,4"}},
         mjeseci("0,90", "0,00")},
    };
    for (const auto& s : slucajevi) {
        // Clears the persons of the case before, which would otherwise go on adding to the months.
        SetUp();
        // Persons start in row 2, below the header rows.
        for (size_t i = 0; i < s.osobe.size(); ++i) unesi(2 + static_cast<int>(i), s.osobe[i]);
        EXPECT_EQ(koeficijenti(), s.ocekivano) << s.naziv;
        // Persons change the coefficient in column 2, never the basic allowance in column 1.
        for (int r = 4; r <= 15; ++r) EXPECT_EQ(prikaz(28, 1, r), S("560,00")) << s.naziv;
    }
}

TEST_F(DohKoeficijenti, OneChildForTheYearRaisesEveryMonthlyAllowanceTo840AndFillsSection2) {
    unesi(2, {"1. dijete", nullptr, "01.01.2024", "31.12.2024"});
    // Column 2 is the factor of the kind and column 5 the row's total, equal here because the
    // share is 100 and there is no disability.
    EXPECT_EQ(g(33).cell(2, 2), S("0,50"));
    EXPECT_EQ(g(33).cell(5, 2), S("0,50"));
    for (int r = 4; r <= 15; ++r) {
        // 0,5 × 560 = 280 on top of 560 makes 840, and twelve such months make 10.080.
        EXPECT_EQ(prikaz(28, 3, r), S("280,00")) << r;
        EXPECT_EQ(prikaz(28, 4, r), S("840,00")) << r;
    }
    EXPECT_EQ(prikaz(28, 4, 16), S("10.080,00"));
    EXPECT_EQ(prikaz(29, 1, 2), S("0,00")) << "no income, so no allowance is used";
    // Section 2 lists the person.
    EXPECT_EQ(g(4).cell(2, 3), S("1. dijete"));
    EXPECT_EQ(g(4).cell(5, 3), S("01.01.2024"));
    EXPECT_EQ(g(4).cell(8, 3), S("100"));
}

TEST_F(DohKoeficijenti, ChoosingOdabratiAgainLeavesOnlyTheInvalidFactor) {
    unesi(2, {"2. dijete", nullptr, "01.01.2024", "31.12.2024", "0,3"});
    // 0,7 for the second child and 0,3 for the disability.
    EXPECT_EQ(koeficijenti(), mjeseci("1,00", "1,00"));
    // The prompt has the factor 0, so the kind's part falls away while the 0,3 typed in column 4
    // stays in the total and in the months.
    odaberi(2, S("Odabrati..."));
    EXPECT_EQ(g(33).cell(2, 2), S("0,00"));
    EXPECT_EQ(g(33).cell(5, 2), S("0,30"));
    EXPECT_EQ(koeficijenti(), mjeseci("0,30", "0,30"));
}

TEST_F(DohKoeficijenti, AnInvalidFactorOf14InRow2ClearsTheOtherInvalidFactors) {
    unesi(3, {"1. dijete", nullptr, "01.01.2024", "31.12.2024", "0,4"});
    // The same 1,4 outside row 2 must not touch the 0,4 of row 3.
    unesi(4, {"2. dijete", nullptr, "01.01.2024", "31.12.2024", "1,4"});
    EXPECT_EQ(prikaz(33, 4, 3), S("0,40")) << "only row 2 decides";
    unesi(2, {"Uža obitelj", nullptr, "01.01.2024", "31.12.2024", "1,4"});
    EXPECT_EQ(prikaz(33, 4, 2), S("1,40"));
    // The 1,4 in row 2 clears the 0,4 of row 3, but a 1,4 in another row is kept.
    EXPECT_EQ(prikaz(33, 4, 3), S("0,00"));
    EXPECT_EQ(prikaz(33, 4, 4), S("1,40"));
    // The rule leaves the total factors as they were until a row is edited.
    EXPECT_EQ(prikaz(33, 5, 3), S("0,90"));
}

TEST_F(DohKoeficijenti, TheButtonsPutRowsBackToTheirFirstState) {
    unesi(2, {"1. dijete", "50", "15.03.2024", "30.09.2024", "0,4"});
    unesi(3, {"2. dijete", nullptr, "01.02.2024", "30.11.2024"});
    // Only the dates go back to the whole year; kind, share and disability factor stay, as the
    // 0,65 for January shows.
    motor->fcButtonGroup1fcShapeBtn3Click(2);  // "Datumi odabranog"
    EXPECT_EQ(g(33).cell(1, 2), S("1. dijete"));
    EXPECT_EQ(g(33).cell(6, 2), S("01.01.2024"));
    EXPECT_EQ(g(33).cell(7, 2), S("31.12.2024"));
    EXPECT_EQ(prikaz(28, 2, 4), S("0,65"));    // January: 0,25 + 0,4, no second child yet
    motor->fcButtonGroup1fcShapeBtn2Click(2);  // "Obriši odabranog"
    // A null QString equals an empty one in Qt, so this asks only that the cell has no text.
    EXPECT_EQ(g(33).cell(1, 2), QString());
    EXPECT_EQ(g(33).cell(3, 2), S("100"));
    EXPECT_EQ(g(33).cell(4, 2), S("0,00"));
    EXPECT_EQ(g(33).cell(5, 2), S("0,00"));
    EXPECT_EQ(g(33).cell(1, 3), S("2. dijete")) << "other rows stay";
    // February holds only the second child, whose dates start on 01.02.
    EXPECT_EQ(prikaz(28, 2, 5), S("0,70"));
    motor->fcButtonGroup1fcShapeBtn2Click(1);  // a header row: nothing
    EXPECT_EQ(g(33).cell(1, 1), S(""));
    motor->fcButtonGroup1fcShapeBtn1Click();  // "Obriši sve"
    EXPECT_EQ(g(33).cell(1, 3), QString());
    EXPECT_EQ(g(33).cell(6, 3), S("01.01.2024"));
    EXPECT_EQ(koeficijenti(), mjeseci("0,00", "0,00"));
}

TEST_F(DohKoeficijenti, AStayDateThatIsNoDateStopsTheMonthsAndWritesNothing) {
    unesi(2, {"1. dijete", nullptr, "01.01.2024", "31.12.2024"});
    // Set by code, so that the bad date gets into the row without an edit that would recompute
    // first.
    g(33).setCell(1, 3, S("2. dijete"));
    g(33).setCell(5, 3, S("0,70"));
    g(33).setCell(6, 3, S("1.13.2024"));
    EXPECT_THROW(motor->FaktoriPoMjesecima(), Error);
    // Still the 0,50 of row 2 alone: the 0,70 of the row with the bad date must not have entered
    // any month.
    EXPECT_EQ(koeficijenti(), mjeseci("0,50", "0,50"));
}

TEST_F(DohKoeficijenti, TheDisabilityFillMakesAPersonOfEachPeriodOfLine16) {
    // A child in row 2: the disability goes into the first free row.
    unesi(2, {"1. dijete", nullptr, "01.01.2024", "31.12.2024"});
    // Columns of grid 2 used here: 2 and 4 are the first and last day, 5, 7 and 9 take DA or NE,
    // and 10 is a percentage.
    g(2).setCell(2, 2, S("01.01.2024"));
    g(2).setCell(4, 2, S("31.12.2024"));
    g(2).setCell(5, 2, S("DA"));
    g(2).setCell(7, 2, S("DA"));
    g(2).setCell(9, 2, S("NE"));
    g(2).setCell(10, 2, S("60"));
    ASSERT_TRUE(motor->Tocka_1_6_Ispravna());
    motor->fcButtonGroup1fcShapeBtn4Click();
    // DA in column 7 with NE in column 9 gives the kind below 100 % and the factor 0,4; together
    // with the child that makes 0,9 in every month.
    EXPECT_EQ(g(33).cell(1, 3), S("Invalidnost <100%"));
    EXPECT_EQ(g(33).cell(4, 3), S("0,40"));
    EXPECT_EQ(g(33).cell(5, 3), S("0,40"));
    EXPECT_EQ(g(33).cell(6, 3), S("01.01.2024"));
    EXPECT_EQ(g(33).cell(7, 3), S("31.12.2024"));
    EXPECT_EQ(koeficijenti(), mjeseci("0,90", "0,90"));
    EXPECT_EQ(g(4).cell(2, 4), S("Invalidnost <100%"));
    EXPECT_EQ(g(4).cell(4, 4), S("I"));

    // Two periods, the second without "I": a row each, split at the months.
    SetUp();
    g(2).setCell(2, 2, S("01.01.2024"));
    g(2).setCell(4, 2, S("30.04.2024"));
    g(2).setCell(7, 2, S("DA"));
    g(2).setCell(9, 2, S("NE"));
    g(2).setCell(2, 3, S("01.05.2024"));
    g(2).setCell(4, 3, S("31.12.2024"));
    // The reverse marks, NE in column 7 and DA in column 9, give the kind of 100 % and the factor
    // 1,5.
    g(2).setCell(7, 3, S("NE"));
    g(2).setCell(9, 3, S("DA"));
    motor->fcButtonGroup1fcShapeBtn4Click();
    EXPECT_EQ(g(33).cell(1, 2), S("Invalidnost <100%"));
    EXPECT_EQ(g(33).cell(7, 2), S("30.04.2024"));
    EXPECT_EQ(g(33).cell(1, 3), S("Invalidnost =100%"));
    EXPECT_EQ(g(33).cell(4, 3), S("1,50"));
    EXPECT_EQ(g(33).cell(6, 3), S("01.05.2024"));
    // The periods meet between April and May, so four months have 0,4 and eight have 1,5, with no
    // month counted twice.
    EXPECT_EQ(koeficijenti(),
              (QStringList{S("0,40"), S("0,40"), S("0,40"), S("0,40"), S("1,50"), S("1,50"),
                           S("1,50"), S("1,50"), S("1,50"), S("1,50"), S("1,50"), S("1,50")}));
}

TEST_F(DohKoeficijenti, Line16ThatIsNotFitStopsTheFillWithItsFourLineMessage) {
    // Each case breaks one rule: a period must start after the one before it ends, it must end
    // after it starts, with the same day refused in both, and the marks must be filled in.
    const struct {
        const char* naziv;
        std::vector<std::tuple<int, int, const char*>> celije;
    } slucajevi[] = {
        {"drugi počinje kad prvi završava",
         {{2, 2, "01.01.2024"},
          {4, 2, "30.06.2024"},
          {5, 2, "DA"},
          {2, 3, "30.06.2024"},
          {4, 3, "31.12.2024"},
          {5, 3, "DA"}}},
        {"kraj prije početka", {{2, 2, "01.07.2024"}, {4, 2, "30.06.2024"}, {5, 2, "DA"}}},
        {"isti dan", {{2, 2, "01.07.2024"}, {4, 2, "01.07.2024"}, {5, 2, "DA"}}},
        {"bez HRVI i bez oznake", {{2, 2, "01.01.2024"}, {4, 2, "31.12.2024"}, {7, 2, "DA"}}},
    };
    for (const auto& s : slucajevi) {
        SetUp();
        for (const auto& [c, r, t] : s.celije) g(2).setCell(c, r, S(t));
        // The check itself only answers false; it is the button that turns this into an error with
        // the message.
        EXPECT_FALSE(motor->Tocka_1_6_Ispravna()) << s.naziv;
        try {
            motor->fcButtonGroup1fcShapeBtn4Click();
            // ADD_FAILURE does not return, so the row is still checked below and the remaining
            // cases still run.
            ADD_FAILURE() << s.naziv << ": no message";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), Dohodak2024::porukaTocke_1_6()) << s.naziv;
        }
        // A refused fill must not have started on the first person row.
        EXPECT_EQ(g(33).cell(1, 2), QString()) << s.naziv;
    }
    // The lines are parted by a line feed followed by a carriage return, in that order, so
    // splitting at the usual reverse pair would not find them.
    const QStringList retci = Dohodak2024::porukaTocke_1_6().split(QStringLiteral("\n\r"));
    // Stops the test here if the count is wrong, since the lines are then read by index.
    ASSERT_EQ(retci.size(), 4);
    EXPECT_EQ(retci[0], S("Točka 1.6 nije dobro popunjena:"));
    EXPECT_EQ(retci[1], S("- Datum \"od\" u rednom broju 2. mora biti veći od datuma \"do\" u "
                          "rednom broju 1."));
    EXPECT_EQ(retci[3], S("- Oznaka invalidnosti treba biti DA ili NE"));
    // Rows with a date missing are not tested.
    SetUp();
    g(2).setCell(2, 2, S("01.07.2024"));
    EXPECT_TRUE(motor->Tocka_1_6_Ispravna());
}

TEST_F(DohKoeficijenti, TheDisabilityFillWithoutAFreeRowWritesNothingAndSaysSo) {
    // All twenty person rows, 2 to 21, get a kind and nothing else: a text in column 1 is enough
    // to make a row taken.
    for (int r = 2; r <= 21; ++r) g(33).setCell(1, r, S("Uža obitelj"));
    g(2).setCell(2, 2, S("01.01.2024"));
    g(2).setCell(4, 2, S("31.12.2024"));
    g(2).setCell(5, 2, S("DA"));
    EXPECT_THROW(motor->fcButtonGroup1fcShapeBtn4Click(), Error);
    EXPECT_EQ(g(33).cell(4, 21), QString());
    // One free row for two periods: still nothing.
    g(33).setCell(1, 21, QString());
    g(2).setCell(4, 2, S("30.06.2024"));
    g(2).setCell(2, 3, S("01.07.2024"));
    g(2).setCell(4, 3, S("31.12.2024"));
    g(2).setCell(5, 3, S("DA"));
    EXPECT_THROW(motor->fcButtonGroup1fcShapeBtn4Click(), Error);
    // The single free row stays empty too: the first period is not entered when there is no room
    // for the second.
    EXPECT_EQ(g(33).cell(1, 21), QString());
}
