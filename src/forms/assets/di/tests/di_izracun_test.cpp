#include "forms/assets/di/di_izracun.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/base/error.h"

using namespace veltrano;
using namespace veltrano::di;

namespace {

QDate dan(const char* t) {
    return t && *t ? QDate::fromString(QString::fromUtf8(t), QStringLiteral("dd.MM.yyyy"))
                   : QDate();
}

struct SlucajMjeseci {
    const char* opis;
    int godina;  // 0: the on-date mode
    int vijek;
    const char* nabava;
    const char* otudenje;
    const char* naDan;
    int m;
};

UlazMjeseci ulaz(const SlucajMjeseci& s) {
    return {s.godina, s.vijek, s.godina == 0, dan(s.nabava), dan(s.naDan), dan(s.otudenje)};
}

}  // namespace

TEST(DiIzracun, MonthsOfUseTakeTheFirstMatchingRowOfTheYearTable) {
    const SlucajMjeseci slucajevi[] = {
        {"1 before the acquisition year", 2022, 4, "15.03.2023", "", "", 0},
        {"2 life over", 2022, 1, "01.01.2020", "", "", 0},
        {"3 acquisition year", 2023, 4, "15.03.2023", "", "", 9},
        {"4 a later full year", 2024, 4, "15.03.2023", "", "", 12},
        {"5 the last part year", 2027, 4, "15.03.2023", "", "", 3},
        {"5 after the life", 2028, 4, "15.03.2023", "", "", 0},
        {"1 a December date moves on", 2023, 4, "10.12.2023", "", "", 0},
        {"6 disposed before acquired", 2023, 4, "15.05.2023", "10.03.2023", "", 0},
        {"7 same month", 2023, 4, "01.06.2023", "20.06.2023", "", 0},
        {"8 same year", 2023, 4, "01.03.2023", "10.09.2023", "", 7},
        {"9 disposed later, long life", 2023, 4, "01.03.2023", "10.02.2025", "", 10},
        {"10 disposed later, short life", 2023, 1, "01.03.2023", "15.01.2024", "", 10},
        {"11 disposal year, life ends", 2027, 4, "01.03.2023", "15.05.2027", "", 2},
        {"12 December acquisition", 2023, 4, "01.12.2022", "10.05.2023", "", 4},
        {"13 December acquisition, short life", 2023, 1, "01.12.2022", "10.05.2023", "", 1},
        {"14 between, long life", 2024, 4, "01.03.2023", "10.05.2026", "", 12},
        {"15 between, short life", 2027, 4, "01.03.2023", "10.05.2028", "", 12},
        {"16 disposed and life over", 2023, 1, "01.03.2020", "10.05.2021", "", 0},
        {"17 disposal year", 2024, 4, "01.03.2023", "10.05.2024", "", 4},
        {"18 disposed earlier", 2025, 4, "01.03.2023", "10.05.2024", "", 0},
        {"no row", 2023, 1, "01.01.2023", "10.06.2023", "", 12},
        {"no row, life of one year", 2023, 1, "01.01.2023", "", "", 12},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(BrojMjeseci(ulaz(s)).m, s.m) << s.opis;
    EXPECT_EQ(BrojMjeseci(ulaz(slucajevi[2])).T, 39);
    EXPECT_EQ(BrojMjeseci(ulaz(slucajevi[4])).T, 3);
    EXPECT_EQ(BrojMjeseci(ulaz(slucajevi[21])).T, 0);
}

TEST(DiIzracun, MonthsOfUseTakeTheFirstMatchingRowOfTheOnDateTable) {
    const SlucajMjeseci slucajevi[] = {
        {"1 disposed before acquired", 0, 4, "01.03.2023", "10.05.2022", "30.06.2023", 0},
        {"2 acquisition year, life ends", 0, 1, "01.03.2023", "", "30.06.2023", 2},
        {"3 acquisition year", 0, 4, "01.03.2023", "", "30.06.2023", 3},
        {"4 later year, life ends", 0, 1, "01.03.2023", "", "30.06.2024", 2},
        {"5 life over", 0, 1, "01.03.2020", "", "30.06.2023", 0},
        {"6 later year", 0, 4, "01.03.2023", "", "30.06.2024", 6},
        {"7 before acquired", 0, 4, "01.03.2024", "10.05.2025", "30.06.2023", 0},
        {"8 date before acquisition month", 0, 4, "01.08.2023", "10.05.2025", "30.06.2023", 0},
        {"9 acquisition year, disposed later", 0, 4, "01.03.2023", "10.05.2025", "30.06.2023", 3},
        {"10 disposed before the date", 0, 4, "01.03.2023", "15.05.2023", "30.06.2023", 2},
        {"11 date in the disposal month", 0, 4, "01.08.2023", "15.06.2023", "30.06.2023", 0},
        {"12 date before the disposal", 0, 4, "01.03.2023", "15.09.2023", "30.06.2023", 3},
        {"13 disposal year, date first", 0, 4, "01.03.2023", "15.09.2024", "30.06.2024", 6},
        {"14 disposed in an earlier year", 0, 4, "01.03.2022", "10.05.2023", "30.06.2024", 0},
        {"15 disposal before the date", 0, 4, "01.03.2023", "15.03.2024", "30.06.2024", 3},
        {"16 disposed later", 0, 4, "01.03.2023", "10.05.2026", "30.06.2024", 6},
        {"17 life ends in the disposal month", 0, 1, "01.03.2023", "10.02.2024", "28.02.2024", 2},
        {"18 date after both", 0, 1, "01.03.2023", "15.03.2024", "30.06.2024", 3},
        {"19 disposal after the life", 0, 1, "01.03.2023", "15.05.2024", "31.05.2024", 2},
        {"no row", 0, 4, "01.08.2023", "", "30.06.2023", 12},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(BrojMjeseci(ulaz(s)).m, s.m) << s.opis;
}

TEST(DiIzracun, TheRateFollowsTheLifeAndTheMethod) {
    EXPECT_EQ(StopaNaPromjenu(4, 1), 25.0L);
    EXPECT_EQ(StopaNaPromjenu(4, 2), 50.0L);
    EXPECT_EQ(StopaNaPromjenu(3, 4), 33.333L);
    EXPECT_EQ(StopaNaPromjenu(0, 2), 0.0L);
}

namespace {

UlazIzracuna imovina(long double P, int vijek, const char* nabava, int godina, int metoda = 1) {
    UlazIzracuna u;
    u.P = P;
    u.B = P;
    u.vijek = vijek;
    u.metoda = metoda;
    u.p = StopaNaPromjenu(vijek, metoda);
    u.imaAop = true;
    u.mjeseci = {godina, vijek, false, dan(nabava), {}, {}};
    return u;
}

}  // namespace

TEST(DiIzracun, TheChecksStopTheCalculationInOrder) {
    const UlazIzracuna dobro = imovina(1000, 4, "01.03.2023", 2023);
    EXPECT_NO_THROW(izracun(dobro));
    struct Slucaj {
        std::function<void(UlazIzracuna&)> pokvari;
        const char* poruka;
    };
    const Slucaj slucajevi[] = {
        {[](UlazIzracuna& u) { u.mjeseci.naDatum = true; },
         "Nije upisan datum \"na datum\" a odabrana je opcija \"na datum\""},
        {[](UlazIzracuna& u) { u.mjeseci.nabava = {}; }, "Nije upisan nadnevak isprave!"},
        {[](UlazIzracuna& u) { u.p = 0; }, "Nije upisana stopa otpisa!"},
        {[](UlazIzracuna& u) { u.P = 0; }, "Nije upisana nabavna vrijednost!"},
        {[](UlazIzracuna& u) { u.imaAop = false; }, "Nije upisana AOP oznaka!"},
    };
    for (const auto& s : slucajevi) {
        UlazIzracuna u = dobro;
        s.pokvari(u);
        try {
            izracun(u);
            ADD_FAILURE() << s.poruka;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(s.poruka));
        }
    }
    // All of them at once: the first in order speaks.
    UlazIzracuna sve = dobro;
    for (const auto& s : slucajevi) s.pokvari(sve);
    EXPECT_THROW(izracun(sve), Error);
}

TEST(DiIzracun, TheMethodsGiveDepreciationEndValueAndRate) {
    const struct {
        const char* opis;
        UlazIzracuna u;
        long double otpis;
        long double kraj;
        long double stopa;
    } slucajevi[] = {
        {"linear, 9 months", imovina(12000, 4, "15.03.2023", 2023), 2250, 9750, 18.75L},
        {"linear, a half cent up", imovina(2812.44L, 2, "01.12.2023", 2023), 117.19L, 2695.25L,
         4.167L},
        {"linear, last part year ends at the residual value",
         [] {
             UlazIzracuna u = imovina(12000, 4, "15.03.2023", 2027);
             u.B = 1000;
             u.R = 100;
             return u;
         }(),
         743.75L, 100, 6.25L},
        {"linear, disposed in an earlier year",
         [] {
             UlazIzracuna u = imovina(5000, 10, "01.03.2020", 2023);
             u.mjeseci.otudenje = dan("10.05.2022");
             return u;
         }(),
         0, 0, 0},
        {"declining balance, above the residual value", imovina(1000, 4, "01.01.2022", 2023, 2),
         500, 500, 50},
        {"declining balance, never below the residual value",
         [] {
             UlazIzracuna u = imovina(1000, 4, "01.01.2022", 2023, 2);
             u.R = 900;
             return u;
         }(),
         100, 900, 100},
        {"typed rate on the purchase value",
         [] {
             UlazIzracuna u = imovina(1000, 4, "01.01.2022", 2023, 4);
             u.p = 30;
             u.B = 200;
             return u;
         }(),
         200, 0, 20},
    };
    for (const auto& s : slucajevi) {
        const RezultatIzracuna r = izracun(s.u);
        EXPECT_NEAR(static_cast<double>(r.otpis), static_cast<double>(s.otpis), 1e-9) << s.opis;
        EXPECT_NEAR(static_cast<double>(r.kraj), static_cast<double>(s.kraj), 1e-9) << s.opis;
        EXPECT_NEAR(static_cast<double>(r.preracunataStopa), static_cast<double>(s.stopa), 1e-9)
            << s.opis;
    }
}

TEST(DiIzracun, SumOfTheYearsDigitsFollowsAHandWorkedSchedule) {
    // 10.000,00 over four years from 1 April 2023: digits 5, 4, 3, 2, 1 over
    // SD = 10, a first year of nine months.
    const struct {
        int godina;
        int m;
        long double iznos;
        int k;
    } godine[] = {{2023, 9, 3000, 4},  {2024, 12, 3250, 3}, {2025, 12, 2250, 2},
                  {2026, 12, 1250, 1}, {2027, 3, 250, 0},   {2028, 0, 0, 0}};
    long double ukupno = 0;
    for (const auto& g : godine) {
        UlazIzracuna u = imovina(10000, 4, "01.04.2023", g.godina, 3);
        u.p = 25;
        const RezultatIzracuna r = izracun(u);
        EXPECT_EQ(r.mjeseci.m, g.m) << g.godina;
        EXPECT_NEAR(static_cast<double>(r.otpis), static_cast<double>(g.iznos), 1e-9) << g.godina;
        EXPECT_EQ(SumaBrojevaVijeka(dan("01.04.2023"), 4, g.godina, g.m, 10000).k, g.k);
        ukupno += r.otpis;
    }
    EXPECT_NEAR(static_cast<double>(ukupno), 10000.0, 1e-9);
    // From 1 January the first year is whole.
    EXPECT_EQ(SumaBrojevaVijeka(dan("01.01.2023"), 4, 2023, 12, 10000).iznos, 4000.0L);
    EXPECT_EQ(SumaBrojevaVijeka(dan("01.01.2023"), 4, 2024, 12, 10000).iznos, 3000.0L);
    // The last year ends at the residual value; a life of 0 gives nothing.
    UlazIzracuna zadnja = imovina(10000, 4, "01.04.2023", 2027, 3);
    zadnja.p = 25;
    zadnja.R = 500;
    EXPECT_EQ(izracun(zadnja).kraj, 500.0L);
    UlazIzracuna nula = imovina(10000, 0, "01.04.2023", 2023, 3);
    nula.p = 25;
    EXPECT_EQ(izracun(nula).otpis, 0.0L);
}

TEST(DiIzracun, KunaToEuroKeepsThreeDecimals) {
    EXPECT_EQ(UEure(75.35L), 10.001L);
    EXPECT_EQ(UEure(7534.5L), 1000.0L);
}

// The schedule, year by year: calendar years, months of each year and the
// method's depreciation and end values, checked by hand.
TEST(DiIzracun, TheScheduleFollowsTheMonthsOfEachYear) {
    struct Slucaj {
        const char* opis;
        const char* nabava;
        int vijek;
        int metoda;
        long double p;
        std::vector<int> godine;
        std::vector<long double> otpis;
        std::vector<long double> kraj;
    };
    const Slucaj slucajevi[] = {
        {"linear from March",
         "15.03.2023",
         4,
         1,
         0,
         {2023, 2024, 2025, 2026, 2027},
         {2250, 3000, 3000, 3000, 750},
         {9750, 6750, 3750, 750, 0}},
        {"declining balance, three months in the last year",
         "15.03.2023",
         4,
         2,
         0,
         {2023, 2024, 2025, 2026, 2027},
         {4500, 3750, 1875, 937.5L, 117.19L},
         {7500, 3750, 1875, 937.5L, 820.31L}},
        {"a whole first year",
         "01.01.2023",
         3,
         1,
         0,
         {2023, 2024, 2025},
         {4000, 4000, 4000},
         {8000, 4000, 0}},
        {"late December starts next year",
         "20.12.2023",
         2,
         4,
         50,
         {2024, 2025},
         {6000, 6000},
         {6000, 0}},
    };
    for (const Slucaj& s : slucajevi) {
        UlazPlana u;
        u.nabava = dan(s.nabava);
        u.vijek = s.vijek;
        u.P = 12000;
        u.metoda = s.metoda;
        u.p = s.p;
        const auto plan = PlanAmortizacije(u);
        ASSERT_TRUE(plan) << s.opis;
        ASSERT_EQ(plan->size(), s.godine.size()) << s.opis;
        long double zbroj = 0;
        for (size_t i = 0; i < plan->size(); ++i) {
            const GodinaPlana& g = (*plan)[i];
            zbroj += g.otpis;
            EXPECT_EQ(g.godina, s.godine[i]) << s.opis;
            EXPECT_NEAR(static_cast<double>(g.otpis), static_cast<double>(s.otpis[i]), 0.001)
                << s.opis << " " << g.godina;
            EXPECT_NEAR(static_cast<double>(g.kraj), static_cast<double>(s.kraj[i]), 0.001)
                << s.opis << " " << g.godina;
            EXPECT_NEAR(static_cast<double>(g.akumulirano), static_cast<double>(zbroj), 0.001);
            EXPECT_NEAR(static_cast<double>(g.pocetak),
                        i == 0 ? 12000.0 : static_cast<double>((*plan)[i - 1].kraj), 0.001);
        }
    }
}

// Sum of the years' digits: the base P − R and each year's share of it, the
// total written off down to the residual value; the cells by method.
TEST(DiIzracun, TheScheduleOfTheSumOfTheYearsDigitsAndItsCells) {
    UlazPlana u;
    u.nabava = dan("01.01.2023");
    u.vijek = 3;
    u.P = 12000;
    u.R = 600;
    u.metoda = 3;
    const auto plan = PlanAmortizacije(u);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->size(), 3u);
    EXPECT_NEAR(static_cast<double>((*plan)[0].otpis), 5700.0, 0.001);  // 3/6 of 11.400
    EXPECT_NEAR(static_cast<double>((*plan)[1].otpis), 3800.0, 0.001);
    EXPECT_NEAR(static_cast<double>((*plan)[2].otpis), 1900.0, 0.001);
    EXPECT_NEAR(static_cast<double>((*plan)[2].kraj), 600.0, 0.001);
    EXPECT_EQ(RedPlana((*plan)[0], 3), (QStringList{"2023", "12000,00", "11400,00", "50,00",
                                                    "5700,00", "5700,00", "6300,00"}));
    EXPECT_EQ(StupciPlana(3).size(), 7);
    EXPECT_EQ(StupciPlana(2).value(2), QStringLiteral("Postotak amortizacije"));
    EXPECT_EQ(StupciPlana(1).size(), 5);
}

TEST(DiIzracun, TheScheduleNeedsALifeAndADateAndMethodFiveHasNone) {
    UlazPlana u;
    u.nabava = dan("01.01.2023");
    u.P = 1000;
    try {
        PlanAmortizacije(u);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nije upisan vijek trajanja."));
    }
    u.vijek = 2;
    u.nabava = QDate();
    try {
        PlanAmortizacije(u);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nije upisan datum nabave."));
    }
    u.nabava = dan("01.01.2023");
    u.metoda = 5;
    EXPECT_FALSE(PlanAmortizacije(u).has_value());
}
