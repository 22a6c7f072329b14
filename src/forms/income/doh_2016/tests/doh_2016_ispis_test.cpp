#include "forms/income/doh_2016/doh_2016_ispis.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include "platform/controls/controls.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::doh2016;

namespace {

using S = QString;

class Doh2016IspisTest : public ::testing::Test {
protected:
    void SetUp() override {
        motor = std::make_unique<PorDhd>(k);
        r = izvjestajDoh2016();
    }

    void pripremi(Vrsta vrsta = Vrsta::Doh) { pripremiListove(*r, k, listoviVrste(vrsta)); }
    EditControl& e(const QString& n) { return k.get<EditControl>(n); }
    bool vidljiv(const QString& n) { return r->item(n) && r->item(n)->visible; }

    ControlRegistry k;
    std::unique_ptr<PorDhd> motor;
    std::unique_ptr<report::Report> r;
};

// Every field prints by its kind into the label of the same number.
TEST_F(Doh2016IspisTest, FieldsPrintByTheirKind) {
    struct Slucaj {
        const char* polje;
        const char* upisano;  // as typed; nullptr: the field left empty
        const char* labela;
        const char* ispisano;
    };
    const Slucaj slucajevi[] = {
        {"DOH3_2", "1234.5", "VK3_2", "1.234,50"},
        {"DOH3_9", "1.234,56", "VK3_9", "1.234,56"},
        {"DOH3_16", "0", "VK3_16", ""},
        {"DOH6_89", "-20.4", "VK6_89", "-20,40"},
        {"DOH4_161", nullptr, "VK4_161", ""},
        {"DOH4_162", "30.06.2024", "VK4_162", "30.06.2024."},
        {"DOH1_8", "Zagreb, Ilica 1", "VK1_8", "Zagreb, Ilica 1"},
        {"DOH3_1", "12345678903", "VK3_1", "12345678903"},
        {"DOH10_22", "Napomena, s zarezom", "VK10_22", "Napomena, s zarezom"},
        {"epom_F_10", "12", "epom_10", "12"},
        {"epom_F_11", "0", "epom_11", ""},
        {"epom_F_27", "45.5", "epom_27", "45,50"},
        {"epom_F_14", "10000", "epom_14", "10.000,00"},
        {"dpom_F_20", "183", "dpom_20", "183"},
        {"dpom_F_16", "Rijeka - Singapur", "dpom_16", "Rijeka - Singapur"},
    };
    for (const Slucaj& s : slucajevi) {
        Control& c = k.get(S(s.polje));
        if (!s.upisano) continue;
        if (c.kind() == ControlKind::Amount)
            static_cast<AmountControl&>(c).setText(S(s.upisano));
        else if (c.kind() == ControlKind::Date)
            static_cast<DateControl&>(c).setText(S(s.upisano));
        else
            static_cast<EditControl&>(c).setText(S::fromUtf8(s.upisano));
    }
    pripremi();
    prepisiLabele(*r, k);
    for (const Slucaj& s : slucajevi) {
        ASSERT_TRUE(r->item(S(s.labela))) << s.labela;
        EXPECT_EQ(r->text(S(s.labela)), S::fromUtf8(s.ispisano)) << s.polje;
    }
    // Check boxes and radio groups are no texts: their labels are marks.
    EXPECT_EQ(tekstLabele(k.get(S("DOH1_63"))), std::nullopt);
    EXPECT_EQ(tekstLabele(k.get(S("DOH1_68"))), std::nullopt);
}

TEST(Doh2016Ispis, TheAverageRateKeepsAllItsDecimals) {
    // The field alone, without the return that works it out.
    ControlRegistry polja;
    dodajPolja(polja);
    auto& stopa = polja.get<AmountControl>(S("DOH7_182"));
    stopa.setFormat(4);
    stopa.setValue(12.3457L);
    EXPECT_EQ(tekstLabele(stopa), S("12,3457"));
    stopa.setFormat(2);
    stopa.setValue(1234.5L);
    EXPECT_EQ(tekstLabele(stopa), S("1.234,50"));
    stopa.setValue(0);
    EXPECT_EQ(tekstLabele(stopa), QString());
}

// The pensioner's answer is circled; the period prints only for a pensioner.
TEST_F(Doh2016IspisTest, ThePensionerPeriodPrintsOnlyForAPensioner) {
    auto& umirovljenik = k.get<RadioGroupControl>(S("DOH1_68"));
    k.get<DateControl>(S("DOH1_51")).setText(S("01.03.2024"));
    k.get<DateControl>(S("DOH1_52")).setText(S("31.12.2024"));

    umirovljenik.setItemIndex(1);  // "NE"
    pripremi();
    EXPECT_EQ(r->text(S("VK1_51")), QString());
    EXPECT_EQ(r->text(S("VK1_52")), QString());
    EXPECT_TRUE(vidljiv(S("VK1_179")));
    EXPECT_FALSE(vidljiv(S("VK1_178")));

    umirovljenik.setItemIndex(0);  // "DA"
    pripremi();
    EXPECT_EQ(r->text(S("VK1_51")), S("01.03.2024."));
    EXPECT_EQ(r->text(S("VK1_52")), S("31.12.2024."));
    EXPECT_TRUE(vidljiv(S("VK1_178")));
    EXPECT_FALSE(vidljiv(S("VK1_179")));
}

TEST_F(Doh2016IspisTest, AreaAndDisabilityMarksFollowTheChoices) {
    auto& podrucje = k.get<RadioGroupControl>(S("DOH1_67"));
    k.get<CheckBoxControl>(S("DOH1_64")).setChecked(true);
    k.get<CheckBoxControl>(S("DOH1_65")).setChecked(true);
    struct Slucaj {
        int indeks;
        bool p1, p2;
    };
    for (const Slucaj& s :
         {Slucaj{0, true, false}, Slucaj{1, false, true}, Slucaj{2, false, false}}) {
        podrucje.setItemIndex(s.indeks);
        pripremi();
        EXPECT_EQ(vidljiv(S("VK1_180")), s.p1) << s.indeks;
        EXPECT_EQ(vidljiv(S("VK1_181")), s.p2) << s.indeks;
    }
    EXPECT_FALSE(vidljiv(S("VK1_63")));
    EXPECT_TRUE(vidljiv(S("VK1_64")));
    EXPECT_TRUE(vidljiv(S("VK1_65")));
    EXPECT_FALSE(vidljiv(S("VK1_66")));
}

TEST_F(Doh2016IspisTest, SheetOneComposesTheNameAndTheDependants) {
    e(S("DOH1_4")).setText(S("Ana"));
    e(S("DOH1_45")).setText(S("Šimić"));
    e(S("DOH1_46")).setText(S("Ivan"));
    // The dependants of rows 1 and 9; row 2 has a relationship but no name.
    e(S("DOH2_178")).setText(S("Marko Šimić"));
    e(S("DOH2_1")).setText(S("sin"));
    e(S("DOH2_5")).setText(S("1"));
    e(S("DOH2_6")).setText(S("3"));
    e(S("DOH2_7")).setText(S("31"));
    e(S("DOH2_8")).setText(S("12"));
    e(S("DOH2_11")).setText(S("kći"));
    e(S("DOH2_186")).setText(S("Iva Šimić"));
    e(S("DOH2_81")).setText(S("kći"));
    e(S("DOH2_85")).setText(S("15"));
    e(S("DOH2_86")).setText(S("6"));
    e(S("DOH2_87")).setText(S("31"));
    e(S("DOH2_88")).setText(S("12"));
    e(S("DOH2_82")).setText(S("12345678903"));
    pripremi();
    EXPECT_EQ(r->text(S("VK1_4")), S("Ana Šimić / Ivan"));
    EXPECT_EQ(r->text(S("VK2_1")), S("Marko Šimić/sin"));
    EXPECT_EQ(r->text(S("VK2_5")), S("1 3 - 31 12"));
    EXPECT_EQ(r->text(S("VK2_11")), QString());
    EXPECT_EQ(r->text(S("VK2_81")), S("Iva Šimić/kći"));
    EXPECT_EQ(r->text(S("VK2_85")), S("15 6 - 31 12"));
    EXPECT_EQ(r->text(S("VK2_82")), S("12345678903"));

    // Without the parent's name no stray "/".
    e(S("DOH1_46")).setText(QString());
    pripremi();
    EXPECT_EQ(r->text(S("VK1_4")), S("Ana Šimić"));
}

TEST_F(Doh2016IspisTest, SelfEmploymentIncomePrintsZeroAsAFigure) {
    pripremi();
    EXPECT_EQ(k.get<AmountControl>(S("DOH4_119")).value(), 0);
    EXPECT_EQ(r->text(S("VK4_119")), S("0,00"));
    k.get<AmountControl>(S("DOH4_2")).setText(S("2500.5"));
    pripremi();
    EXPECT_EQ(r->text(S("VK4_119")), S("2.500,50"));
}

TEST_F(Doh2016IspisTest, EachKindShowsItsOwnSheets) {
    const auto vidljivi = [this] {
        QStringList v;
        for (const report::SubReport& sr : r->subReports())
            if (sr.visible) v << sr.name;
        return v;
    };
    pripremi(Vrsta::Doh);
    EXPECT_EQ(vidljivi(), (QStringList{S("rp_doh_01"), S("rp_doh_02"), S("rp_doh_03"),
                                       S("rp_doh_04"), S("rp_doh_05"), S("rp_doh_06"),
                                       S("rp_doh_07"), S("rp_doh_08"), S("rp_doh_09")}));
    pripremi(Vrsta::Epom);
    EXPECT_EQ(vidljivi(), QStringList{S("rpepom")});
    pripremi(Vrsta::Dpom);
    EXPECT_EQ(vidljivi(), QStringList{S("rpdpom")});

    // The current page prints the sheets that show its fields.
    const std::vector<std::vector<int>> listovi = {{1}, {},  {1},    {2},  {3}, {5, 6},
                                                   {6}, {7}, {8, 9}, {10}, {11}};
    for (int s = 0; s < kBrojStranica; ++s) EXPECT_EQ(listoviStranice(s), listovi[s]) << s;
    pripremiListove(*r, k, listoviStranice(5));
    EXPECT_EQ(vidljivi(), (QStringList{S("rp_doh_05"), S("rp_doh_06")}));
}

// Every label of the layout shows a field of the window or is a composed
// line or a mark, and no two share a name.
TEST_F(Doh2016IspisTest, EveryLabelOfTheLayoutHasItsField) {
    QSet<QString> imena;
    for (const report::SubReport& sr : r->subReports())
        for (const report::Item& it : sr.title.items) {
            if (it.name.isEmpty()) continue;
            EXPECT_FALSE(imena.contains(it.name)) << it.name.toStdString();
            imena.insert(it.name);
            QString polje = it.name;
            if (polje.startsWith(u"VK"))
                polje.replace(0, 2, S("DOH"));
            else
                polje.insert(polje.indexOf(u'_') + 1, S("F_"));
            const bool sastavljeno = it.name == u"VK1_4" ||
                                     (it.name.startsWith(u"VK1_") && it.name.mid(4).toInt() >= 178);
            EXPECT_TRUE(sastavljeno || k.find(polje)) << it.name.toStdString();
        }
    EXPECT_GT(imena.size(), 600);
}

}  // namespace
