/*
 * Checks the totals that page A shows of the lines in page B's table. Most tests write lines
 * straight into the grid, call StranicaAZbroji() and compare the page's fields with expected sums.
 * Others go through the add, update and delete buttons, after which the totals must be right
 * without that call. The rules from pravilaZbroja() give the list of fields to check, so a total
 * that should have stayed at zero is noticed as well as a wrong sum.
 */
#include "forms/payroll/joppd/joppd_zbroj.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <set>

#include "forms/payroll/joppd/joppd_2015.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using joppd::Joppd2015;

namespace {

// The page-A fields the totals write.
std::vector<int> poljaZbroja() {
    std::vector<int> p;
    // The order of the rules is kept: the last test compares these fields one by one with the sums
    // from zbrojiRetke().
    for (const auto& pravilo : joppd::pravilaZbroja()) p.push_back(pravilo.polje);
    return p;
}

class ZbrojA : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        j = std::make_unique<Joppd2015>(QString(), dir.path());
        j->FormCreate(QDate(2015, 3, 15));
    }
    Grid& b() { return j->kontrole().get<GridControl>(QStringLiteral("sg_j_1")).grid(); }
    QString a(int broj) { return j->tekst(QStringLiteral("jpd_1_%1").arg(broj)); }
    // A page-B line as the table holds it: its codes 6.1 and 6.2, and a
    // different amount in each column the totals add, so that every total
    // tells which columns went into it.
    int redak(const QString& oznaka61, const QString& oznaka62 = QStringLiteral("0001"),
              const QString& oib = QStringLiteral("12345678903")) {
        Grid& g = b();
        // Row 0 is the header, and a table without lines still has a blank row 1. An empty number
        // cell there means that the first line goes into row 1; otherwise the line is appended.
        // With one line the grid has 2 rows, so the next line gets r = 2.
        const int r = g.cell(0, 1).isEmpty() ? 1 : g.rowCount();
        g.setRowCount(std::max(g.rowCount(), r + 1));
        g.setCell(0, r, QString::number(r));
        g.setCell(3, r, oib);
        g.setCell(5, r, oznaka61);
        g.setCell(6, r, oznaka62);
        // Columns 31 and 32 go into totals together, as 100,00 + 10,50 = 110,50. Columns 15, 16
        // and 36 belong to no expected total; their large amounts would show at once if a rule
        // picked them up.
        const std::pair<int, const char*> iznosi[] = {
            {17, "1,01"},  {18, "2,02"},  {19, "3,03"},   {20, "4,04"},   {21, "5,05"},
            {22, "6,06"},  {23, "7,07"},  {24, "8,08"},   {25, "9,09"},   {31, "100,00"},
            {32, "10,50"}, {34, "15,15"}, {15, "999,00"}, {16, "888,00"}, {36, "777,00"}};
        for (const auto& [s, t] : iznosi) g.setCell(s, r, QString::fromUtf8(t));
        return r;
    }
    // Every total: the expected ones as given, all others 0,00.
    void ocekuj(const std::map<int, const char*>& iznosi) {
        for (int p : poljaZbroja()) {
            const auto it = iznosi.find(p);
            EXPECT_EQ(a(p).toStdString(), it == iznosi.end() ? "0,00" : it->second)
                << "jpd_1_" << p;
        }
        // Field 33 is looked at by itself, so that it is covered whether or not a rule writes it.
        const auto v1 = iznosi.find(33);
        EXPECT_EQ(a(33).toStdString(), v1 == iznosi.end() ? "0,00" : v1->second) << "V.1";
    }

    QTemporaryDir dir;
    std::unique_ptr<Joppd2015> j;
};

}  // namespace

TEST(PravilaZbroja, ThirtySevenRulesEachWritingAFieldOfItsOwn) {
    const auto p = poljaZbroja();
    EXPECT_EQ(p.size(), 37u);
    // The set drops duplicates, so its size falls below 37 if two rules name the same field.
    EXPECT_EQ(std::set<int>(p.begin(), p.end()).size(), 37u);
}

TEST_F(ZbrojA, EachCodeAddsItsColumnsToItsTotalsOnly) {
    // Whatever the code: VI.1.6 12.6, VI.2.5 12.7, VI.4.2 12.9, VII. 15.2.
    const std::map<int, const char*> uvijek{
        {45, "6,06"}, {50, "7,07"}, {62, "9,09"}, {63, "15,15"}};
    const struct {
        const char* oznaka61;
        const char* oznaka62;
        std::map<int, const char*> iznosi;
    } slucajevi[] = {
        // Salary: V.1.1 (and so V.1), 12.8 by the number test, 12.5 to VI.4.1.
        {"0019", "0001", {{34, "110,50"}, {33, "110,50"}, {56, "8,08"}, {61, "5,05"}}},
        // Pension: V.1.2 and V.1, VI.3.7 by number.
        {"0119", "0001", {{35, "110,50"}, {33, "110,50"}, {57, "3,03"}, {61, "5,05"}}},
        // The 0041 to 0049 group: its own totals, and nothing to VI.4.1.
        {"0045",
         "0001",
         {{78, "1,01"}, {82, "2,02"}, {80, "3,03"}, {81, "4,04"}, {79, "5,05"}, {56, "8,08"}}},
        // An empty code: VI.4.1 and the totals of every line only.
        {"", "", {{61, "5,05"}}},
        // "1" passes the number tests but no set test; "0001" passes both.
        {"1", "0001", {{56, "8,08"}, {61, "5,05"}}},
        {"0001",
         "0001",
         {{34, "110,50"},
          {33, "110,50"},
          {40, "1,01"},
          {46, "2,02"},
          {51, "3,03"},
          {52, "4,04"},
          {56, "8,08"},
          {61, "5,05"}}},
        // 5701 to 5799 by the range test.
        {"5750", "0001", {{40, "1,01"}, {46, "2,02"}, {51, "3,03"}, {52, "4,04"}, {61, "5,05"}}},
        // 6.2 code 5721 adds 12.2 to VIII. beside what 6.1 selects.
        {"", "5721", {{61, "5,05"}, {64, "2,02"}}},
        {"0201",
         "5721",
         {{34, "110,50"},
          {33, "110,50"},
          {41, "1,01"},
          {47, "2,02"},
          {55, "3,03"},
          {61, "5,05"},
          {64, "2,02"}}},
        // Range of VI.2.4, and a set beside it.
        {"5250", "0001", {{49, "2,02"}, {61, "5,05"}}},
        {"5403",
         "0001",
         {{34, "110,50"},
          {33, "110,50"},
          {43, "1,01"},
          {49, "2,02"},
          {58, "3,03"},
          {59, "4,04"},
          {61, "5,05"}}},
        // Text that is no number passes no range and no number test.
        {"abc", "x", {{61, "5,05"}}},
    };
    for (const auto& s : slucajevi) {
        // The cases share one loop, so the codes are added to each failure message to tell which
        // case it came from.
        SCOPED_TRACE(std::string("6.1 \"") + s.oznaka61 + "\", 6.2 \"" + s.oznaka62 + "\"");
        // Starts the table anew, so that redak() fills row 1 again. Without it the amounts of
        // earlier cases would add up; the counts of one person and one line below confirm that a
        // single line is left.
        j->TablicaBPocetak();
        redak(QString::fromUtf8(s.oznaka61), QString::fromUtf8(s.oznaka62));
        j->StranicaAZbroji();
        std::map<int, const char*> sve = uvijek;
        // insert() does not replace a key that is already there, so a case must not list 45, 50,
        // 62 or 63 with other amounts: the values from uvijek would win.
        sve.insert(s.iznosi.begin(), s.iznosi.end());
        ocekuj(sve);
        EXPECT_EQ(a(13), QStringLiteral("1"));
        EXPECT_EQ(a(14), QStringLiteral("1"));
    }
}

TEST_F(ZbrojA, LinesAddUpAndPersonsAreCountedOncePerOib) {
    redak(QStringLiteral("0001"));
    redak(QStringLiteral("0001"));
    // The two lines above share the default OIB and this one has another: three lines, two
    // persons. Field 34 gets 2 × 110,50 = 221,00, field 35 gets 110,50, and field 33 holds both,
    // 331,50. Field 45 takes 6,06 from each line, 18,18.
    redak(QStringLiteral("0119"), QStringLiteral("0001"), QStringLiteral("69435151530"));
    j->StranicaAZbroji();
    EXPECT_EQ(a(34), QStringLiteral("221,00"));
    EXPECT_EQ(a(35), QStringLiteral("110,50"));
    EXPECT_EQ(a(33), QStringLiteral("331,50"));
    EXPECT_EQ(a(45), QStringLiteral("18,18"));
    EXPECT_EQ(a(13), QStringLiteral("2"));
    EXPECT_EQ(a(14), QStringLiteral("3"));
}

TEST_F(ZbrojA, TenThousandCentsSumExactly) {
    Grid& g = b();
    // One header row and 10000 lines, sized once instead of growing the grid line by line.
    g.setRowCount(10001);
    for (int r = 1; r <= 10000; ++r) {
        g.setCell(0, r, QString::number(r));
        g.setCell(3, r, QStringLiteral("12345678903"));
        g.setCell(5, r, QStringLiteral("0001"));
        // 0,10 has no exact binary form, so adding it 10000 times as a floating-point number could
        // drift away from 1.000,00. The totals are summed in whole cents, where 10000 × 10 is
        // exact.
        g.setCell(22, r, QStringLiteral("0,10"));
        g.setCell(31, r, QStringLiteral("1.234,57"));
    }
    j->StranicaAZbroji();
    EXPECT_EQ(a(45), QStringLiteral("1.000,00"));
    EXPECT_EQ(a(34), QStringLiteral("12.345.700,00"));
    EXPECT_EQ(a(13), QStringLiteral("1"));
    EXPECT_EQ(a(14), QStringLiteral("10000"));
}

TEST_F(ZbrojA, DeletingTheLastLineZeroesEveryTotalAndEmptiesTheCounts) {
    redak(QStringLiteral("0001"));
    j->StranicaAZbroji();
    // Makes sure that the totals were filled before the deletion; otherwise the zeros below would
    // prove nothing.
    ASSERT_EQ(a(34), QStringLiteral("110,50"));
    j->RedakBOdaberi(1);
    j->bt_sg_minusClick();
    ocekuj({});
    // Without lines the counts become empty text, not "0", while the amounts stay visible as 0,00.
    EXPECT_EQ(a(13), QString());
    EXPECT_EQ(a(14), QString());
}

TEST_F(ZbrojA, AddedAndUpdatedLinesAreTotalledAtOnce) {
    // The automatic amounts keep out of the way of the typed ones.
    j->kontrole().get<CheckBoxControl>(QStringLiteral("cb_automatika")).setChecked(false);
    const auto u = [&](int b, const char* t) {
        j->upisi(Joppd2015::poljeB(b), QString::fromUtf8(t));
    };
    u(3, "12345678903");
    u(5, "0001");
    u(31, "200,00");
    j->bt_j_1_dodajClick();
    EXPECT_EQ(a(34), QStringLiteral("200,00"));
    // The line just added is still the current one, so the update replaces its amount: the total
    // becomes 250,00, not 450,00.
    u(31, "250,00");
    j->bt_j_1_azurirajClick();
    EXPECT_EQ(a(34), QStringLiteral("250,00"));
    EXPECT_EQ(a(33), QStringLiteral("250,00"));
}

TEST_F(ZbrojA, TotalsKeptByDifferenceMatchTotalsOfAllLines) {
    j->kontrole().get<CheckBoxControl>(QStringLiteral("cb_automatika")).setChecked(false);
    for (const char* oznaka : {"0001", "0021", "5403", "0001", "4002"})
        redak(QString::fromUtf8(oznaka));
    // The lines were written straight into the grid, so page A first needs a full sum for the
    // later changes to start from.
    j->StranicaAZbroji();
    // Sums the whole table afresh and formats the cents as page A shows them. This is the
    // yardstick for the totals the engine has kept up to date through the steps.
    const auto izTablice = [&] {
        std::vector<QString> t;
        const std::vector<long long> z = joppd::zbrojiRetke(b());
        for (long long centi : z) t.push_back(BrojUIznos(static_cast<long double>(centi) / 100));
        return t;
    };
    const auto naStraniciA = [&] {
        std::vector<QString> t;
        for (int p : poljaZbroja()) t.push_back(a(p));
        return t;
    };
    // The steps run on one engine, each on the table the previous one left, so an error in the
    // kept totals would carry on into the later comparisons.
    const struct {
        const char* what;
        std::function<void()> promjena;
    } koraci[] = {
        {"an amount of a line updated",
         [&] {
             j->RedakBOdaberi(2);
             j->upisi(Joppd2015::poljeB(31), QStringLiteral("333.33"));
             j->bt_j_1_azurirajClick();
         }},
        {"a line's code updated into another group",
         [&] {
             j->RedakBOdaberi(4);
             j->upisi(Joppd2015::poljeB(5), QStringLiteral("5403"));
             j->bt_j_1_azurirajClick();
         }},
        {"a cell set by code, then a line updated",
         [&] {
             b().setCell(17, 1, QStringLiteral("50,00"));
             j->RedakBOdaberi(3);
             j->upisi(Joppd2015::poljeB(17), QStringLiteral("1,5"));
             j->bt_j_1_azurirajClick();
         }},
        {"a line deleted",
         [&] {
             j->RedakBOdaberi(1);
             j->bt_sg_minusClick();
         }},
    };
    for (const auto& k : koraci) {
        SCOPED_TRACE(k.what);
        k.promjena();
        EXPECT_EQ(naStraniciA(), izTablice());
    }
}
