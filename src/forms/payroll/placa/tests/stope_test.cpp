#include "forms/payroll/placa/stope.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

using namespace veltrano;

namespace {

class Koeficijent : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
        d = std::make_unique<KoeficijentOdbitka>();
    }
    void TearDown() override { Clock::reset(); }
    template <class T>
    T& c(const char* ime) {
        return d->kontrole().get<T>(QString::fromLatin1(ime));
    }
    void djeca(const std::vector<int>& koja) {
        auto& t = c<TreeControl>("tv_djeca");
        for (int i = 0; i < t.count(); ++i) t.setChecked(i, false);
        for (int n : koja) t.setChecked(n - 1, true);
    }
    QString koeficijent() { return c<AmountControl>("ce_koeficijent").text(); }
    QString odbitak() { return c<AmountControl>("ce_osb_odb").text(); }
    std::unique_ptr<KoeficijentOdbitka> d;
};

TEST_F(Koeficijent, TheTreeHoldsFourteenChildrenWithCheckBoxes) {
    const auto& t = c<TreeControl>("tv_djeca");
    ASSERT_EQ(t.count(), 14);
    EXPECT_TRUE(t.checkBoxes());
    EXPECT_EQ(t.nodes()[2].text, QStringLiteral("treće"));
    EXPECT_EQ(t.nodes()[13].data, QStringLiteral("14"));
    EXPECT_EQ(d->godina(), 2026);
}

TEST_F(Koeficijent, CountsByTheRulesOfTheYear) {
    const struct {
        int godina;
        std::vector<int> djeca;
        int clanova, invaliditet, osoba, skupina;
        const char* koeficijent;
        const char* odbitak;
        const char* natpis;
    } slucajevi[] = {
        {2015, {}, 0, -1, 0, 0, "1,00", "2.600,00", "Koeficijent osobnog odbitka"},
        {2015, {1, 2}, 1, -1, 0, 1, "2,70", "9.450,00", "Koeficijent osobnog odbitka"},
        {2018,
         {1, 2},
         1,
         -1,
         0,
         1,
         "2,40",
         "9.800,00",
         "Ukupni koeficijent uvećanja osnovnog osobnog odbitka"},
        {2018,
         {1, 2},
         1,
         -1,
         0,
         2,
         "2,40",
         "9.800,00",
         "Ukupni koeficijent uvećanja osnovnog osobnog odbitka"},
        {2015, {3}, 0, -1, 0, 0, "2,00", "5.200,00", "Koeficijent osobnog odbitka"},
        {2018,
         {},
         0,
         1,
         2,
         0,
         "3,00",
         "11.300,00",
         "Ukupni koeficijent uvećanja osnovnog osobnog odbitka"},
        // 2016 keeps the rules of 2015, 2017 has those of 2018 (NN 115/16).
        {2016, {1, 2}, 1, -1, 0, 2, "2,70", "8.100,00", "Koeficijent osobnog odbitka"},
        {2017,
         {1, 2},
         1,
         -1,
         0,
         0,
         "2,40",
         "9.800,00",
         "Ukupni koeficijent uvećanja osnovnog osobnog odbitka"},
        // From 2024 the factors of the Act times the year's basic allowance.
        {2024, {1, 2}, 1, 0, 1, 0, "3,00", "1.680,00", "Koeficijent osobnog odbitka"},
        {2025, {1, 2, 3}, 0, -1, 0, 1, "3,20", "1.920,00", "Koeficijent osobnog odbitka"},
    };
    for (const auto& s : slucajevi) {
        d->postaviGodinu(s.godina);
        d->Button2Click();
        djeca(s.djeca);
        c<SpinEditControl>("se_br_clanova").setValue(s.clanova);
        c<RadioGroupControl>("rg_invaliditet").setItemIndex(s.invaliditet);
        c<SpinEditControl>("se_invalid").setValue(s.osoba);
        c<RadioGroupControl>("rg_skupina").setItemIndex(s.skupina);
        d->Button1Click();
        EXPECT_EQ(koeficijent(), QString::fromLatin1(s.koeficijent)) << s.godina;
        EXPECT_EQ(odbitak(), QString::fromUtf8(s.odbitak)) << s.godina;
        EXPECT_EQ(c<LabelControl>("lb_koeficijent").text(), QString::fromUtf8(s.natpis));
    }
}

TEST_F(Koeficijent, TicksCountOnlyAtTheNextCalculationAndEmptyingKeepsThem) {
    d->postaviGodinu(2015);
    djeca({1});
    d->Button1Click();
    EXPECT_EQ(koeficijent(), QStringLiteral("1,50"));
    djeca({1, 2});
    EXPECT_EQ(koeficijent(), QStringLiteral("1,50"));
    d->Button2Click();
    EXPECT_EQ(koeficijent(), QStringLiteral("0,00"));
    EXPECT_EQ(c<RadioGroupControl>("rg_invaliditet").itemIndex(), -1);
    EXPECT_TRUE(c<TreeControl>("tv_djeca").checked(1));
    EXPECT_EQ(d->koeficijent_djeca(14), 10.9L);
    EXPECT_EQ(d->koeficijent_djeca(15), 0);
}

TEST_F(Koeficijent, AChildPastTheKnownFactorsOrAYearWithoutRulesComputesNothing) {
    d->postaviGodinu(2025);
    djeca({1});
    d->Button1Click();
    djeca({1, 10});
    try {
        d->Button1Click();
        ADD_FAILURE() << "no message";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("deseto"))) << e.message().toStdString();
    }
    EXPECT_EQ(koeficijent(), QStringLiteral("1,50"));
    d->postaviGodinu(2027);
    EXPECT_THROW(d->Button1Click(), Error);
    EXPECT_EQ(koeficijent(), QStringLiteral("1,50"));
}

}  // namespace
