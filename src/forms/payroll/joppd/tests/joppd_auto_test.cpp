#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_grupe.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using joppd::Joppd2015;

void PrintTo(const QString& s, std::ostream* os);

namespace {

using S = QString;

// The page-B points from 3. on, in the order of the form, with their entry
// fields.
const std::vector<std::pair<const char*, int>>& tocke() {
    static const std::vector<std::pair<const char*, int>> t = {
        {"3", 2},     {"7.1", 7},   {"7.2", 8},   {"8", 9},     {"9", 10},    {"10", 11},
        {"11", 15},   {"12", 16},   {"12.1", 17}, {"12.2", 18}, {"12.3", 19}, {"12.4", 20},
        {"12.5", 21}, {"12.6", 22}, {"12.7", 23}, {"12.8", 24}, {"12.9", 25}, {"13.1", 26},
        {"13.2", 27}, {"13.3", 28}, {"13.4", 29}, {"13.5", 30}, {"14.1", 31}, {"14.2", 32},
        {"15.1", 33}, {"15.2", 34}, {"16.1", 35}, {"16.2", 36}, {"17", 37},
    };
    return t;
}

int redni(const QString& tocka) {
    const auto& t = tocke();
    for (size_t i = 0; i < t.size(); ++i)
        if (tocka == QLatin1StringView(t[i].first)) return static_cast<int>(i);
    ADD_FAILURE() << tocka.toStdString();
    return 0;
}

// "13.1=0 12.4-12.9=0 16.2=737": the points, or runs of points in the form's
// order, and the text or amount each holds.
std::map<int, QString> ocekivano(const char* opis) {
    std::map<int, QString> m;
    for (const QString& dio : S::fromUtf8(opis).split(u' ', Qt::SkipEmptyParts)) {
        const QString lijevo = dio.section(u'=', 0, 0);
        const QString vrijednost = dio.section(u'=', 1);
        const int od = redni(lijevo.section(u'-', 0, 0));
        const int doo = lijevo.contains(u'-') ? redni(lijevo.section(u'-', 1)) : od;
        for (int i = od; i <= doo; ++i) m[tocke()[static_cast<size_t>(i)].second] = vrijednost;
    }
    return m;
}

// What a user types for a line: the codes of points 3. to 10., 15.1 and
// 16.1, and every amount a different one (12.x as 12x, 13.x as 13x ...).
const std::map<int, QString>& utipkano() {
    static const std::map<int, QString> u = [] {
        std::map<int, QString> m = ocekivano(
            "3=01333 7.1=1 7.2=2 8=3 9=1 10=160 11=1000 12=900 12.1=121 12.2=122 12.3=123 "
            "12.4=124 12.5=125 12.6=126 12.7=127 12.8=128 12.9=129 13.1=131 13.2=132 13.3=133 "
            "13.4=134 13.5=135 14.1=141 14.2=142 15.1=1 15.2=152 16.1=1 16.2=162 17=170");
        return m;
    }();
    return u;
}

enum class Gumb { Doprinosi, Postotak, Skriven };

class AutoIznosi : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        j = std::make_unique<Joppd2015>(QString(), dir.path());
        j->FormCreate(QDate(2015, 3, 15));
    }
    ControlRegistry& k() { return j->kontrole(); }
    QString t(int b) { return j->tekst(Joppd2015::poljeB(b)); }
    long double iznos(int b) { return k().get<AmountControl>(Joppd2015::poljeB(b)).value(); }
    // A field typed by the user, amounts in the display style.
    void tipkaj(int b, const QString& tekst) {
        if (Joppd2015::iznosB(b))
            k().get<AmountControl>(Joppd2015::poljeB(b)).setTypedText(tekst);
        else
            k().get<EditControl>(Joppd2015::poljeB(b)).setText(tekst);
    }
    // The submitter's code and the payee's codes, then the typed line: 12.2
    // (group 18 needs it before it applies), the other codes, the amounts.
    void linija(const char* podnositelj, const char* primatelj, const char* primitak,
                const std::map<int, QString>& promjene = {}) {
        j->upisi(S("jpd_1_8"), S::fromUtf8(podnositelj));
        tipkaj(5, S::fromUtf8(primatelj));
        tipkaj(6, S::fromUtf8(primitak));
        std::map<int, QString> u = utipkano();
        for (const auto& [b, v] : promjene) u[b] = v;
        tipkaj(18, u[18]);
        for (const auto& [b, v] : u)
            if (!Joppd2015::iznosB(b)) tipkaj(b, v);
        for (const auto& [b, v] : u)
            if (Joppd2015::iznosB(b)) tipkaj(b, v);
    }
    std::vector<QString> stanje() {
        std::vector<QString> s;
        for (int b = 1; b <= 37; ++b) s.push_back(t(b));
        const auto& g = k().get<ButtonControl>(S("bt_13_2"));
        s.push_back(g.caption() + (g.visible() ? S(" shown") : S(" hidden")));
        return s;
    }

    QTemporaryDir dir;
    std::unique_ptr<Joppd2015> j;
};

}  // namespace

// Each line is typed as a user types it; the expected fields are the ones
// the line's group changes, worked out by hand, and every other point keeps
// what was typed.
TEST_F(AutoIznosi, EachGroupFillsItsLineAsItsRowSays) {
    const S broj = S("12×10,75/100");
    const struct {
        const char* podnositelj;
        const char* primatelj;
        const char* primitak;
        int grupa;
        const char* promijenjeno;
        Gumb gumb;
        std::map<int, QString> drukcije = {};
    } cases[] = {
        {"1", "0001", "0001", 1, "13.1=0 13.3=868 13.5=734 16.2=737", Gumb::Doprinosi},
        // With 15.1 "0" the non-taxable receipt goes before 16.2 is computed.
        {"1",
         "0001",
         "0001",
         1,
         "13.1=0 13.3=868 13.5=734 15.2=0 16.2=585",
         Gumb::Doprinosi,
         {{33, S("0")}}},
        {"1", "0041", "0041", 2, "11=0 13.1-14.2=0 16.2=152", Gumb::Skriven},
        {"1",
         "0041",
         "0041",
         2,
         "11=0 13.1-14.2=0 15.1=0 15.2=0 16.2=0",
         Gumb::Skriven,
         {{33, S("0")}}},
        {"5", "0011", "0062", 3, "3=00000 11=0 13.1=0 13.3-14.2=0 16.2=20", Gumb::Doprinosi},
        {"2", "0032", "0103", 4, "7.1=0 7.2=0 10=0 11=0 12.5-14.2=0 17=0 16.2=152", Gumb::Skriven},
        // Group 5 leaves the button as the line's codes left it while typed
        // (no group, hidden).
        {"4", "0024", "0052", 5, "7.2=0 12.9=0 13.3=737 13.5=603 16.2=606", Gumb::Skriven},
        {"1", "0001", "0044", 6, "7.2=0 11=0 12.9=0 13.3-14.2=0 16.2=-111", Gumb::Postotak},
        {"2", "0005", "0064", 6, "7.2=0 11=0 12.9=0 13.3-14.2=0 16.2=-111", Gumb::Postotak},
        {"1", "0004", "0210", 7, "7.1=0 7.2=0 9=0 12-12.9=0 13.3=737 13.5=603 16.2=606",
         Gumb::Skriven},
        {"1", "0009", "0403", 8, "13.1=0 13.3=868 13.5=734 16.2=737", Gumb::Doprinosi},
        {"2", "0001", "0091", 9, "7.1=0 7.2=0 11=0 12.3-12.7=0 12.9=0 13.1-14.2=0 16.2=152",
         Gumb::Skriven},
        {"3", "0003", "0082", 10,
         "7.1=0 15.1=0 16.1=0 11=0 12.6=0 12.7=0 13.1-14.2=0 15.2=0 16.2=0", Gumb::Skriven},
        {"3", "0008", "0207", 11,
         "15.1=0 16.1=0 11=0 12.1=0 12.2=0 12.6=0 12.7=0 13.1-14.2=0 15.2=0 16.2=0", Gumb::Skriven},
        {"1", "5401", "5102", 12, "7.1=0 7.2=0 11=0 12.6-14.2=0 16.2=152", Gumb::Skriven},
        {"1", "0000", "0000", 13, "3=00000 7.1=0 7.2=0 9=0 11=0 12.5=0 12.6=0 12.9-14.2=0 16.2=152",
         Gumb::Skriven},
        {"1", "0103", "0321", 14,
         "3=00000 7.1=0 7.2=0 9=0 10=0 12.1=0 12.2=0 12.4-12.9=0 13.2=0 17=0 13.1=123 "
         "13.3=877 13.5=743 16.2=746",
         Gumb::Skriven},
        {"1", "0002", "0051", 15, "12-13.1=0 13.5=-1 16.2=737", Gumb::Skriven},
        {"1", "0103", "0322", 16,
         "3=00000 7.1=0 7.2=0 9=0 10=0 12.1=0 12.2=0 12.4-12.9=0 13.2=0 17=0 13.3=869 "
         "13.5=735 16.2=738",
         Gumb::Skriven},
        {"1", "5501", "5104", 17,
         "3=00000 7.1-10=0 12.2=0 12.3=0 12.5-12.9=0 13.1=0 13.2=0 13.4=0 17=0 13.3=1000 "
         "13.5=1000 16.2=869",
         Gumb::Skriven},
        {"1", "0001", "5721", 18,
         "10=0 15.1=0 16.1=0 11=0 12=0 12.1=0 12.3-12.6=0 12.8=0 12.9-14.2=0 15.2=0 16.2=0 "
         "17=0",
         Gumb::Skriven},
        {"2", "0005", "0208", 19, "10=0 12-13.1=0 17=0 13.3=868 13.5=734 16.2=737", Gumb::Skriven},
        {"1", "0010", "0021", 20, "10=0 12.8=0 17=0 13.5=-1", Gumb::Skriven},
        {"3", "0024", "0094", 21, "11=0 12.8=0 13.1-14.2=0", Gumb::Skriven},
        {"1", "0201", "0404", 22, "3=00000 7.1=0 7.2=0 9=0 10=0 12.4-12.9=0 17=0 13.5=-1 16.2=606",
         Gumb::Doprinosi},
        {"3", "5403", "0406", 23, "10=0 15.1=0 12-13.3=0 15.2=0 17=0", Gumb::Skriven},
        {"1", "4001", "4037", 24,
         "3=00000 7.1-10=0 15.1=0 12-12.9=0 13.2=0 13.4=0 15.2=0 17=0 13.3=869 13.5=869 "
         "16.2=717",
         Gumb::Skriven},
        {"5", "0003", "0028", 25, "10=0 12.8=0 13.1=0 17=0 13.3=868 13.5=734 16.2=737",
         Gumb::Doprinosi},
        {"1", "0009", "0024", 26, "11=0 12.8=0 13.1-14.2=0 16.2=-91", Gumb::Skriven},
        {"2", "0000", "0000", 27, "7.1-10=0 11-14.2=0 17=0", Gumb::Skriven},
        // No group: the same codes under submitter 3, a receipt code "21"
        // for "0021", group 18 without 12.2. What was typed stays.
        {"3", "0001", "0001", 0, "", Gumb::Skriven},
        {"1", "0001", "21", 0, "", Gumb::Skriven},
        {"1", "0001", "5721", 0, "", Gumb::Skriven, {{18, S("0")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.podnositelj) + " / " + c.primatelj + " / " + c.primitak + " / " +
                     c.promijenjeno);
        SetUp();
        linija(c.podnositelj, c.primatelj, c.primitak, c.drukcije);
        EXPECT_EQ(joppd::PrvaGrupa(j->zapisB()), c.grupa);
        std::map<int, QString> o = utipkano();
        for (const auto& [b, v] : c.drukcije) o[b] = v;
        for (const auto& [b, v] : ocekivano(c.promijenjeno)) o[b] = v;
        for (const auto& [b, v] : o) {
            if (Joppd2015::iznosB(b)) {
                EXPECT_EQ(iznos(b), v.toLongLong()) << "j_1_" << b;
            } else {
                EXPECT_EQ(t(b), v) << "j_1_" << b;
            }
        }
        const auto& gumb = k().get<ButtonControl>(S("bt_13_2"));
        EXPECT_EQ(gumb.visible(), c.gumb != Gumb::Skriven);
        if (c.gumb != Gumb::Skriven) {
            EXPECT_EQ(gumb.caption(), c.gumb == Gumb::Postotak ? broj : S("12.1+12.2"));
        }

        // The line has settled: one more run over it changes nothing.
        const auto prije = stanje();
        j->AutoIznosiB();
        EXPECT_EQ(stanje(), prije);
    }
}

// Codes typed before 6.1 and 6.2 stay as typed; once the line fits a group
// its amounts follow.
TEST_F(AutoIznosi, WhatIsTypedBeforeTheLineFitsAGroupStays) {
    ASSERT_TRUE(k().get<CheckBoxControl>(S("cb_automatika")).checked());
    j->upisi(S("jpd_1_8"), S("1"));
    tipkaj(2, S("01333"));
    tipkaj(10, S("1"));
    tipkaj(11, S("160"));
    tipkaj(15, S("1.000,00"));
    tipkaj(27, S("132.5"));
    EXPECT_EQ(t(2), S("01333"));
    EXPECT_EQ(t(10), S("1"));
    EXPECT_EQ(t(11), S("160"));
    EXPECT_EQ(iznos(15), 1000);
    EXPECT_EQ(iznos(27), 132.5L);
    EXPECT_EQ(joppd::PrvaGrupa(j->zapisB()), 0);

    tipkaj(5, S("0001"));
    tipkaj(6, S("0001"));
    EXPECT_EQ(joppd::PrvaGrupa(j->zapisB()), 1);
    EXPECT_EQ(t(2), S("01333"));
    EXPECT_EQ(t(11), S("160"));
    // Group 1: 13.1 := 0 and 13.3 := 11 − 13.1 − 13.2.
    EXPECT_EQ(iznos(26), 0);
    EXPECT_EQ(iznos(28), 1000 - 132.5L);
}

TEST_F(AutoIznosi, Group5LeavesThe132ButtonAsTheGroupBeforeSetIt) {
    linija("1", "0001", "0044");
    tipkaj(6, S("0052"));
    const auto& gumb = k().get<ButtonControl>(S("bt_13_2"));
    EXPECT_EQ(gumb.caption(), S("12×10,75/100"));
    EXPECT_TRUE(gumb.visible());
    tipkaj(6, S("0041"));
    EXPECT_FALSE(gumb.visible());
    tipkaj(6, S("0052"));
    EXPECT_FALSE(gumb.visible());
    tipkaj(6, S("0001"));
    EXPECT_TRUE(gumb.visible());
    EXPECT_EQ(gumb.caption(), S("12.1+12.2"));
}

// One typed amount: every derived point follows in one run, and each change
// event of the line runs once.
TEST_F(AutoIznosi, OneTypedAmountSettlesInOneRunWithEveryDerivedPointRight) {
    linija("1", "0001", "0001");
    const int promjene = j->brojPromjenaB();
    const int izracuni = j->brojIzracunaB();
    tipkaj(15, S("2.000,50"));
    EXPECT_EQ(j->brojIzracunaB() - izracuni, 1);
    // 11., then 13.3, 13.5 and 16.2 that follow it.
    EXPECT_EQ(j->brojPromjenaB() - promjene, 4);
    EXPECT_EQ(t(28), S("1.868,50"));
    EXPECT_EQ(t(30), S("1.734,50"));
    EXPECT_EQ(t(36), S("1.737,50"));
    EXPECT_DOUBLE_EQ(static_cast<double>(j->zapisB().iznos[36]), 1737.5);
    // Cents stay cents: 13.3 of 0,10 − 0,30 is exactly −0,20.
    tipkaj(27, S("0,30"));
    tipkaj(15, S("0,10"));
    EXPECT_EQ(t(28), S("-0,20"));
}

TEST_F(AutoIznosi, TheSameLineTypedInTwoOrdersEndsTheSame) {
    const std::pair<int, const char*> polja[] = {
        {15, "1.500,00"}, {27, "120,25"}, {29, "400,00"}, {31, "98,10"},
        {32, "17,66"},    {34, "55,55"},  {33, "0"},      {35, "1"},
    };
    linija("1", "0001", "0001");
    for (const auto& [b, v] : polja) tipkaj(b, S::fromUtf8(v));
    const auto prvi = stanje();

    SetUp();
    linija("1", "0001", "0001");
    for (auto it = std::rbegin(polja); it != std::rend(polja); ++it)
        tipkaj(it->first, S::fromUtf8(it->second));
    EXPECT_EQ(stanje(), prvi);
    EXPECT_EQ(t(34), S("0,00"));
    EXPECT_EQ(t(36), S("1.263,99"));
}

TEST_F(AutoIznosi, UntickedTheLineKeepsWhatItHasAndTheRecordStillFollows) {
    linija("1", "0001", "0001");
    k().get<CheckBoxControl>(S("cb_automatika")).setChecked(false);
    const int izracuni = j->brojIzracunaB();
    tipkaj(15, S("5.000,00"));
    tipkaj(26, S("10,00"));
    EXPECT_EQ(j->brojIzracunaB(), izracuni);
    EXPECT_EQ(t(26), S("10,00"));
    EXPECT_EQ(t(28), S("868,00"));
    EXPECT_EQ(j->zapisB().iznos[15], 5000);
    EXPECT_EQ(j->zapisB().tekst[26], S("10,00"));

    k().get<CheckBoxControl>(S("cb_automatika")).setChecked(true);
    EXPECT_EQ(t(28), S("868,00"));
    tipkaj(29, S("100,00"));
    EXPECT_EQ(t(26), S("0,00"));
    EXPECT_EQ(t(28), S("4.868,00"));
}

TEST_F(AutoIznosi, TheRecordFollowsPageAAndATableRowWithoutPoint100) {
    j->upisi(S("jpd_1_3"), S("2"));
    j->upisi(S("jpd_1_8"), S("4"));
    EXPECT_EQ(j->zapisB().vrstaIzvjesca, S("2"));
    EXPECT_EQ(j->zapisB().oznakaPodnositelja, S("4"));

    k().get<CheckBoxControl>(S("cb_automatika")).setChecked(false);
    tipkaj(4, S("Ana Anić"));
    tipkaj(5, S("0001"));
    tipkaj(6, S("0001"));
    tipkaj(12, S("8"));
    tipkaj(13, S("01.02.2015"));
    tipkaj(15, S("1.234,56"));
    tipkaj(33, S("0"));
    j->bt_j_1_dodajClick();
    tipkaj(4, S("Ivo Ivić"));
    tipkaj(12, S("3"));
    tipkaj(15, S("9,99"));
    EXPECT_EQ(j->zapisB().tekst[12], S("3"));
    EXPECT_DOUBLE_EQ(static_cast<double>(j->zapisB().iznos[15]), 9.99);

    j->ZapisPrimateljaIzRetka(1);
    const auto& z = j->zapisB();
    EXPECT_EQ(z.tekst[0], S("1"));
    EXPECT_EQ(z.tekst[4], S("Ana Anić"));
    EXPECT_EQ(z.tekst[13], S("01.02.2015"));
    EXPECT_EQ(z.tekst[33], S("0"));
    EXPECT_DOUBLE_EQ(static_cast<double>(z.iznos[15]), 1234.56);
    EXPECT_EQ(z.iznos[16], 0);
    EXPECT_EQ(z.tekst[12], S("3"));
    EXPECT_EQ(z.oznakaPodnositelja, S("4"));

    // Selecting the row loads it and the record is the row's.
    j->sg_j_1SelectCell(1, 1);
    EXPECT_EQ(j->zapisB().tekst[4], S("Ana Anić"));
    EXPECT_DOUBLE_EQ(static_cast<double>(j->zapisB().iznos[15]), 1234.56);
}
