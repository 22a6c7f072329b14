#include "forms/income/doh_2016/doh_2016.h"

#include <gtest/gtest.h>

#include <QDate>

#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "forms/income/doh_2016/doh_2016_godine.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::doh2016;

namespace {

using S = QString;

class Doh2016Test : public ::testing::Test {
protected:
    void SetUp() override { motor = std::make_unique<PorDhd>(k); }

    AmountControl& a(const QString& n) { return k.get<AmountControl>(n); }
    void upisi(const QString& n, const QString& t) { a(n).setText(t); }
    QString t(const QString& n) { return a(n).text(); }
    DateControl& datum(const QString& n) { return k.get<DateControl>(n); }

    ControlRegistry k;
    std::unique_ptr<PorDhd> motor;
};

TEST_F(Doh2016Test, EveryPageFieldHasItsKind) {
    // Fields of the tables, the calculator and both sheets are there by kind.
    EXPECT_EQ(k.get(S("DOH1_3")).kind(), ControlKind::Edit);
    EXPECT_EQ(k.get(S("DOH1_51")).kind(), ControlKind::Date);
    EXPECT_EQ(k.get(S("DOH1_63")).kind(), ControlKind::CheckBox);
    EXPECT_EQ(k.get(S("DOH1_68")).kind(), ControlKind::RadioGroup);
    EXPECT_EQ(k.get(S("DOH4_161")).kind(), ControlKind::Date);
    EXPECT_EQ(k.get(S("DOH9_1_5")).kind(), ControlKind::Label);
    EXPECT_EQ(k.get(S("DOH9_7_17")).kind(), ControlKind::Date);
    EXPECT_EQ(k.get(S("DOH9_m_12_12")).kind(), ControlKind::Amount);
    EXPECT_EQ(a(S("epom_F_10")).decimals(), 0);
    EXPECT_EQ(a(S("epom_F_27")).decimals(), 2);
    EXPECT_EQ(a(S("dpom_F_58")).decimals(), 0);
    EXPECT_EQ(k.find(S("dpom_F_13")), nullptr);
    // The radio groups start on "NE" and "izvan P1 i P2".
    EXPECT_EQ(k.get<RadioGroupControl>(S("DOH1_68")).itemIndex(), 1);
    EXPECT_EQ(k.get<RadioGroupControl>(S("DOH1_67")).itemIndex(), 2);
}

TEST_F(Doh2016Test, Part3HealthContributionsCountUpToTheYearsLimit) {
    struct Slucaj {
        const char *zdravstveno, *darovanja, *ukupno, *uvecanje;
    };
    for (const Slucaj& s : {Slucaj{"7.500,00", "200", "7.700,00", "6.200,00"},
                            Slucaj{"6000.00", "200", "6.200,00", "6.200,00"},
                            Slucaj{"1.000,5", "0", "1.000,50", "1.000,50"}}) {
        upisi(S("DOH2_173"), S::fromUtf8(s.zdravstveno));
        upisi(S("DOH2_176"), S::fromUtf8(s.darovanja));
        EXPECT_EQ(t(S("DOH2_177")), S::fromUtf8(s.ukupno)) << s.zdravstveno;
        EXPECT_EQ(t(S("DOH7_135")), S::fromUtf8(s.uvecanje)) << s.zdravstveno;
    }
    ASSERT_NE(pravilaGodine(2016), nullptr);
    EXPECT_EQ(*pravilaGodine(2016)->granicaZdravstvenog, 6000.0L);
}

TEST_F(Doh2016Test, LossOfSelfEmploymentRowsShowsPositive) {
    // Each row of 4.2.1: 1.000 income, 3.000 reduction, no joint income.
    const int redovi[3][4] = {{2, 108, 109, 5}, {7, 110, 111, 10}, {12, 112, 113, 15}};
    for (const auto& r : redovi) {
        if (r[1] == 108) {
            upisi(S("DOH4_121"), S("3000"));  // 4.2.5 is row 1's reduction
        } else {
            upisi(S("DOH4_%1").arg(r[1]), S("3.000,00"));
        }
        upisi(S("DOH4_%1").arg(r[0]), S("1000"));
        EXPECT_EQ(t(S("DOH4_%1").arg(r[2])), S("2.000,00")) << r[0];
        EXPECT_EQ(t(S("DOH4_%1").arg(r[3])), S("0,00")) << r[0];
    }
    EXPECT_EQ(t(S("DOH4_125")), S("3.000,00"));
    EXPECT_EQ(t(S("DOH4_114")), S("6.000,00"));
    EXPECT_EQ(t(S("DOH4_183")), S("3.000,00"));
    // A row back above zero shows income and no loss.
    upisi(S("DOH4_7"), S("5.500"));
    EXPECT_EQ(t(S("DOH4_111")), S("0,00"));
    EXPECT_EQ(t(S("DOH4_10")), S("2.500,00"));
    EXPECT_EQ(t(S("DOH4_52")), S("2.500,00"));
    EXPECT_EQ(t(S("DOH4_119")), S("2.500,00"));
}

TEST_F(Doh2016Test, CarriedLossTakesTheLowestRowsReduction) {
    upisi(S("DOH4_127"), S("500"));
    upisi(S("DOH4_128"), S("100"));
    upisi(S("DOH4_133"), S("50"));
    EXPECT_EQ(t(S("DOH4_116")), S("50,00"));
    EXPECT_EQ(t(S("DOH4_130")), S("400,00"));
    upisi(S("DOH4_52"), S("1.000,00"));
    EXPECT_EQ(t(S("DOH4_119")), S("950,00"));
    // A reduction further down wins; with none left, row 1's.
    upisi(S("DOH4_153"), S("20"));
    EXPECT_EQ(t(S("DOH4_116")), S("20,00"));
    upisi(S("DOH4_153"), S("0"));
    upisi(S("DOH4_133"), S("0"));
    EXPECT_EQ(t(S("DOH4_116")), S("100,00"));
}

TEST_F(Doh2016Test, PeriodMonthsOfContributionsForAnotherActivity) {
    struct Slucaj {
        QDate od, do_;
        int mjeseci;
    };
    for (const Slucaj& s :
         {Slucaj{{2016, 3, 15}, {2016, 6, 10}, 3}, Slucaj{{2016, 3, 1}, {2016, 6, 10}, 4},
          Slucaj{{2016, 3, 15}, {2016, 3, 20}, 1}, Slucaj{{2015, 12, 1}, {2016, 1, 31}, 0}}) {
        datum(S("DOH4_163")).setDate(s.od);
        datum(S("DOH4_164")).setDate(s.do_);
        EXPECT_EQ(a(S("DOH4_181")).value(), s.mjeseci) << s.od.toString().toStdString();
    }
    // A row counts only with both dates.
    datum(S("DOH4_164")).setDate({});
    EXPECT_EQ(a(S("DOH4_181")).value(), 0);
    datum(S("DOH4_171")).setDate({2016, 7, 1});
    datum(S("DOH4_172")).setDate({2016, 12, 31});
    EXPECT_EQ(a(S("DOH4_182")).value(), 6);
}

TEST_F(Doh2016Test, WholeYearButtonUsesTheReturnsYear) {
    k.get<EditControl>(S("DOH1_3")).setText(S("2015."));
    k.get<ButtonControl>(S("bt_428_1")).click();
    EXPECT_EQ(datum(S("DOH4_161")).date(), QDate(2015, 1, 1));
    EXPECT_EQ(datum(S("DOH4_162")).date(), QDate(2015, 12, 31));
    EXPECT_EQ(a(S("DOH4_181")).value(), 12);
    k.get<ButtonControl>(S("bt_428_2")).click();
    EXPECT_FALSE(datum(S("DOH4_161")).date().isValid());
    EXPECT_EQ(a(S("DOH4_181")).value(), 0);
    k.get<EditControl>(S("DOH1_3")).setText(S(""));
    EXPECT_THROW(k.get<ButtonControl>(S("bt_428_3")).click(), Error);
}

TEST_F(Doh2016Test, ContributionsForAnotherActivityChain) {
    // Self-employment the whole year, another activity for six months.
    k.get<EditControl>(S("DOH1_3")).setText(S("2016."));
    k.get<ButtonControl>(S("bt_428_1")).click();
    datum(S("DOH4_171")).setDate({2016, 1, 1});
    datum(S("DOH4_172")).setDate({2016, 6, 30});
    upisi(S("DOH4_2"), S("120.000,00"));
    EXPECT_EQ(t(S("DOH4_183")), S("120.000,00"));
    EXPECT_EQ(t(S("DOH4_184")), S("60.000,00"));
    // The picker puts the year's base in: 6 / 12 of 62.688,60.
    auto& cb = k.get<ComboControl>(S("cb_428_7"));
    cb.userSelect(cb.indexOfText(S("2016>62.688,60")));
    EXPECT_EQ(t(S("DOH4_190")), S("62.688,60"));
    EXPECT_EQ(t(S("DOH4_185")), S("31.344,30"));
    EXPECT_EQ(t(S("DOH4_186")), S("31.344,30"));
    upisi(S("DOH4_191"), S("15"));
    upisi(S("DOH4_192"), S("5"));
    upisi(S("DOH4_193"), S("15.0"));
    EXPECT_EQ(t(S("DOH4_187")), S("4.701,65"));
    EXPECT_EQ(t(S("DOH4_188")), S("1.567,22"));
    EXPECT_EQ(t(S("DOH4_189")), S("4.701,65"));
    // "Odabrati..." changes nothing.
    cb.userSelect(0);
    EXPECT_EQ(t(S("DOH4_190")), S("62.688,60"));
}

TEST_F(Doh2016Test, AWageRunsThroughPart5IntoPart9) {
    upisi(S("DOH3_2"), S("120.000,00"));
    upisi(S("DOH3_3"), S("24000"));
    upisi(S("DOH3_7"), S("9.000,00"));
    EXPECT_EQ(t(S("DOH3_4")), S("96.000,00"));
    EXPECT_EQ(t(S("DOH3_22")), S("96.000,00"));
    EXPECT_EQ(t(S("DOH3_148")), S("96.000,00"));
    EXPECT_EQ(t(S("DOH10_1")), S("96.000,00"));
    EXPECT_EQ(t(S("DOH7_52")), S("96.000,00"));
    EXPECT_EQ(t(S("DOH7_184")), S("96.000,00"));
    EXPECT_EQ(t(S("DOH10_2")), S("9.000,00"));
    EXPECT_EQ(t(S("DOH7_68")), S("9.000,00"));
    // A pension, property, capital, insurance, other and foreign income add up.
    upisi(S("DOH3_92"), S("10.000"));
    upisi(S("DOH6_150"), S("1.000"));
    upisi(S("DOH6_152"), S("500"));
    upisi(S("DOH6_3"), S("100"));
    upisi(S("DOH6_89"), S("200"));
    upisi(S("DOH5_56"), S("300"));
    upisi(S("DOH5_110"), S("400"));
    upisi(S("DOH5_126"), S("40"));
    EXPECT_EQ(t(S("DOH6_154")), S("1.500,00"));
    EXPECT_EQ(t(S("DOH6_23")), S("100,00"));
    EXPECT_EQ(t(S("DOH6_97")), S("200,00"));
    EXPECT_EQ(t(S("DOH10_1")), S("108.500,00"));
    EXPECT_EQ(t(S("DOH7_69")), S("40,00"));
    // Self-employment income gives its share of the total.
    upisi(S("DOH4_2"), S("108.500"));
    EXPECT_EQ(t(S("DOH10_1")), S("217.000,00"));
    EXPECT_EQ(t(S("DOH7_190")), S("50,00"));
}

TEST_F(Doh2016Test, SharesWithAndWithoutTotalIncome) {
    // No total income: the assisted-area shares and 9.7.1 are 0, the
    // veterans' shares keep their values.
    upisi(S("DOH3_152"), S("12,5"));
    upisi(S("DOH4_156"), S("100"));
    upisi(S("DOH3_151"), S("100"));
    EXPECT_EQ(t(S("DOH10_1")), S("0,00"));
    EXPECT_EQ(t(S("DOH4_157")), S("0,00"));
    EXPECT_EQ(t(S("DOH7_190")), S("0,00"));
    EXPECT_EQ(t(S("DOH3_152")), S("12,50"));
    // With income the shares follow it.
    upisi(S("DOH3_2"), S("400"));
    EXPECT_EQ(t(S("DOH4_157")), S("25,00"));
    EXPECT_EQ(t(S("DOH3_152")), S("25,00"));
    // The degree of disability is copied from part 1.
    k.get<EditControl>(S("DOH1_57")).setText(S("60"));
    EXPECT_EQ(t(S("DOH3_150")), S("60,00"));
    k.get<EditControl>(S("DOH1_6")).setText(S("94577403194"));
    EXPECT_EQ(k.get<EditControl>(S("DOH4_1")).text(), S("94577403194"));
    EXPECT_EQ(k.get<EditControl>(S("DOH6_2")).text(), S("94577403194"));
}

TEST_F(Doh2016Test, OtherIncomeSkipsHiddenColumns) {
    upisi(S("DOH5_62"), S("1.000"));
    upisi(S("DOH5_63"), S("300"));
    EXPECT_EQ(t(S("DOH5_66")), S("700,00"));
    EXPECT_FALSE(k.get(S("DOH5_64")).visible());
    upisi(S("DOH5_67"), S("70"));
    EXPECT_EQ(t(S("DOH5_104")), S("700,00"));
    EXPECT_EQ(t(S("DOH5_105")), S("70,00"));
    EXPECT_EQ(t(S("DOH10_2")), S("70,00"));
}

TEST_F(Doh2016Test, ClearButtonsOfDependants) {
    k.get<EditControl>(S("DOH2_178")).setText(S("Ana"));
    k.get<EditControl>(S("DOH2_82")).setText(S("94577403194"));
    k.get<EditControl>(S("DOH2_1")).setText(S("dijete"));
    k.get<ButtonControl>(S("btObrisiImena")).click();
    k.get<ButtonControl>(S("Button5")).click();
    EXPECT_EQ(k.get<EditControl>(S("DOH2_178")).text(), S(""));
    EXPECT_EQ(k.get<EditControl>(S("DOH2_82")).text(), S(""));
    EXPECT_EQ(k.get<EditControl>(S("DOH2_1")).text(), S("dijete"));
}

TEST_F(Doh2016Test, ThePersonPickerFillsPart1FromTheClientDatabase) {
    const auto klijent = [](const char* prezime, const char* ime, const char* vrsta) {
        TKlijent c;
        c.stupci = QStringList(TKlijent::BrojStupaca, QString());
        c.stupci[TKlijent::Prezime] = S::fromUtf8(prezime);
        c.stupci[TKlijent::Ime] = S::fromUtf8(ime);
        c.stupci[TKlijent::ImeRoditelja] = S("Marko");
        c.stupci[TKlijent::Ulica] = S("Ilica");
        c.stupci[TKlijent::Broj] = S("5");
        c.stupci[TKlijent::Pbr] = S("10000");
        c.stupci[TKlijent::Mjesto] = S("Zagreb");
        c.stupci[TKlijent::Oib] = S(" 69435151530 ");
        c.stupci[TKlijent::Vrsta] = S::fromUtf8(vrsta);
        return c;
    };
    postaviIzvorKlijenata([&] {
        return std::vector<TKlijent>{klijent("Čačić d.o.o.", "", "Društvo"),
                                     klijent("Kovačić", "Ivana", "Osoba")};
    });
    motor->osobePuni();
    auto& cb = k.get<ComboControl>(S("cb_baza_1"));
    ASSERT_EQ(cb.items().size(), 1u);
    cb.userSelect(0);
    EXPECT_EQ(k.get<EditControl>(S("DOH1_4")).text(), S("Ivana"));
    EXPECT_EQ(k.get<EditControl>(S("DOH1_45")).text(), S("Kovačić"));
    EXPECT_EQ(k.get<EditControl>(S("DOH1_46")).text(), S("Marko"));
    EXPECT_EQ(k.get<EditControl>(S("DOH1_8")).text(), S("Ilica 5, Zagreb"));
    EXPECT_EQ(k.get<EditControl>(S("DOH1_6")).text(), S("69435151530"));
    EXPECT_EQ(k.get<EditControl>(S("DOH4_1")).text(), S("69435151530"));
    postaviIzvorKlijenata(nullptr);
}

}  // namespace
