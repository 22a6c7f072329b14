#include <gtest/gtest.h>

#include <QDate>

#include "forms/income/doh_2016/doh_2016.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::doh2016;

namespace {

using S = QString;

class Doh2016Izracun : public ::testing::Test {
protected:
    void SetUp() override { motor = std::make_unique<PorDhd>(k); }
    AmountControl& a(const QString& n) { return k.get<AmountControl>(n); }
    QString t(const QString& n) { return a(n).text(); }
    QString o(int c, int r) { return S("DOH9_%1_%2").arg(c).arg(r); }
    // A person chosen into a row as the user does: the row, the kind, the area.
    void osoba(int red, const char* vrsta, const char* podrucje) {
        k.get<RadioGroupControl>(S("RGoSoD")).setItemIndex(red - 1);
        auto& p = k.get<ComboControl>(S("DOH9_4"));
        p.userSelect(p.indexOfText(S::fromUtf8(podrucje)));
        auto& v = k.get<ComboControl>(S("DOH9_3"));
        v.userSelect(v.indexOfText(S::fromUtf8(vrsta)));
    }
    void razdoblje(int red, QDate od, QDate do_) {
        k.get<DateControl>(o(7, red)).setDate(od);
        k.get<DateControl>(o(8, red)).setDate(do_);
    }
    void potvrdi() { k.get<ButtonControl>(S("Button1")).click(); }

    ControlRegistry k;
    std::unique_ptr<PorDhd> motor;
};

TEST_F(Doh2016Izracun, FactorsOfPersonsAndTheirTotal) {
    osoba(2, "2. dijete", "Izvan P1 i P2");
    EXPECT_EQ(t(o(2, 2)), S("0,70"));
    a(o(3, 2)).setText(S("50"));
    a(o(4, 2)).setText(S("0.25"));
    EXPECT_EQ(t(o(5, 2)), S("0,60"));
    EXPECT_EQ(k.get<LabelControl>(o(1, 2)).text(), S("2. dijete"));
    // Row 1 is the taxpayer whatever kind is chosen.
    osoba(1, "3. dijete", "P1");
    EXPECT_EQ(k.get<LabelControl>(o(1, 1)).text(), S("Obveznik"));
    EXPECT_EQ(k.get<LabelControl>(o(6, 1)).text(), S("P1"));
    k.get<ButtonControl>(S("Button3")).click();  // row 1 is never cleared
    EXPECT_EQ(k.get<LabelControl>(o(1, 1)).text(), S("Obveznik"));
    k.get<RadioGroupControl>(S("RGoSoD")).setItemIndex(1);
    k.get<ButtonControl>(S("Button3")).click();
    EXPECT_EQ(k.get<LabelControl>(o(1, 2)).text(), S(""));
    EXPECT_EQ(t(o(5, 2)), S("0,00"));
    EXPECT_EQ(t(o(3, 2)), S("50,00"));
}

TEST_F(Doh2016Izracun, ASpouseInP1FromMarch) {
    osoba(1, "Obveznik", "Izvan P1 i P2");
    razdoblje(1, {2016, 1, 1}, {2016, 12, 31});
    osoba(2, "Uža obitelj", "P1");
    razdoblje(2, {2016, 3, 1}, {2016, 12, 31});
    potvrdi();
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(t(S("DOH7_%1").arg(75 + 5 * m)), S("1,00")) << m;
        EXPECT_EQ(t(S("DOH7_%1").arg(2 + 4 * m)), m < 2 ? S("0,00") : S("0,50")) << m;
    }
    EXPECT_EQ(t(S("DOH7_5")), S("2.600,00"));
    EXPECT_EQ(t(S("DOH7_13")), S("4.350,00"));
    // The spouse goes into part 2 with its period and area.
    EXPECT_EQ(k.get<EditControl>(S("DOH2_1")).text(), S("Uža obitelj"));
    EXPECT_EQ(k.get<EditControl>(S("DOH2_5")).text(), S("1."));
    EXPECT_EQ(k.get<EditControl>(S("DOH2_6")).text(), S("3."));
    EXPECT_EQ(k.get<EditControl>(S("DOH2_8")).text(), S("12."));
    EXPECT_EQ(k.get<EditControl>(S("DOH2_137")).text(), S("P1"));
    EXPECT_EQ(k.get<EditControl>(S("DOH2_164")).text(), S("1."));
}

TEST_F(Doh2016Izracun, PensionersAllowance) {
    razdoblje(1, {2016, 1, 1}, {2016, 10, 31});
    a(S("DOH9_1")).setText(S("40.000"));
    EXPECT_EQ(t(S("DOH9_2")), S("4.000,00"));
    EXPECT_EQ(t(o(2, 1)), S("1,00"));
    k.get<RadioGroupControl>(S("DOH9_5")).setItemIndex(1);
    EXPECT_EQ(t(o(2, 1)), S("0,00"));
    EXPECT_TRUE(a(o(2, 1)).readOnly());
    struct Slucaj {
        const char *mirovina, *odbitak;
    };
    for (const Slucaj& s :
         {Slucaj{"0", "0,00"}, Slucaj{"31200", "2.600,00"}, Slucaj{"50.000", "3.800,00"}}) {
        a(S("DOH9_1")).setText(S::fromUtf8(s.mirovina));
        EXPECT_EQ(t(S("DOH9_2")), S::fromUtf8(s.odbitak)) << s.mirovina;
    }
    // A pensioner in P1 gets at least 3.840,00 in the pensioner period.
    a(S("DOH9_1")).setText(S("20000"));
    EXPECT_EQ(t(S("DOH9_2")), S("2.600,00"));
    osoba(1, "Obveznik", "P1");
    k.get<DateControl>(S("DOH1_51")).setDate({2016, 1, 1});
    k.get<DateControl>(S("DOH1_52")).setDate({2016, 6, 30});
    potvrdi();
    EXPECT_EQ(t(S("DOH7_4")), S("3.840,00"));
    EXPECT_EQ(t(S("DOH7_24")), S("3.840,00"));
    EXPECT_EQ(t(S("DOH7_28")), S("0,00"));
}

TEST_F(Doh2016Izracun, NineDependantsAtMostAndABadDateIsReported) {
    for (int r = 2; r <= 12; ++r) {
        osoba(r, "1. dijete", "Izvan P1 i P2");
        razdoblje(r, {2016, 1, 1}, {2016, 12, 31});
    }
    k.get<DateControl>(o(7, 3)).setDate({});
    try {
        potvrdi();
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("Datum nije dobar!"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(S("Automatski unos je moguć za ukupno 9 redova.")));
    }
    EXPECT_EQ(k.get<EditControl>(S("DOH2_172")).text(), S("9."));
    EXPECT_EQ(k.get<EditControl>(S("DOH2_81")).text(), S("1. dijete"));
    // "Obriši sve" keeps the taxpayer and resets the percentages.
    k.get<ButtonControl>(S("Button2")).click();
    EXPECT_EQ(k.get<LabelControl>(o(1, 5)).text(), S(""));
    EXPECT_EQ(t(o(3, 5)), S("100,00"));
    EXPECT_EQ(k.get<LabelControl>(o(1, 1)).text(), S("Obveznik"));
}

TEST_F(Doh2016Izracun, TheMonthlyTableGoesIntoPart9) {
    a(S("DOH9_m_1_1")).setText(S("1"));
    EXPECT_EQ(t(S("DOH9_m_12_1")), S("2.600,00"));
    a(S("DOH9_m_4_1")).setText(S("0,5"));
    EXPECT_EQ(t(S("DOH9_m_2_1")), S("0,50"));
    EXPECT_EQ(t(S("DOH9_m_12_1")), S("4.350,00"));
    EXPECT_EQ(t(S("DOH7_75")), S("1,00"));
    EXPECT_EQ(t(S("DOH7_2")), S("0,50"));
    EXPECT_EQ(t(S("DOH7_5")), S("4.350,00"));
}

}  // namespace
