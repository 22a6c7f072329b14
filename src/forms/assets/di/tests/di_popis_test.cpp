#include "forms/assets/di/di_popis.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

using namespace veltrano;
using namespace veltrano::di;

namespace {

// A list of the given names, numbered, with a totals row when asked.
void popis(Grid& g, const QStringList& nazivi, bool ukupno = false) {
    PripremiGrid(g);
    for (const QString& n : nazivi) {
        const int r = DodajRed(g);
        g.setCell(StNaziv, r, n);
        g.setCell(StNabavna, r, QStringLiteral("1.000,00"));
        g.setCell(StKraj, r, QStringLiteral("250,50"));
    }
    if (ukupno) bt_ukupno(g);
}

QStringList stupac(const Grid& g, int c) {
    QStringList out;
    for (int r = kPrviRed; r < g.rowCount(); ++r) out << g.cell(c, r);
    return out;
}

}  // namespace

TEST(DiPopis, stringBrojReadsTheDisplayAndThePointStyle) {
    const struct {
        const char* ulaz;
        const char* izlaz;
    } slucajevi[] = {
        {"1.234,56", "1.234,56"},  {"1,234.56", "1.234,56"}, {"", "0,00"},
        {"12 345,6", "12.345,60"}, {"0,00", "0,00"},         {"1.234.567,8", "1.234.567,80"},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(stringBroj(QString::fromUtf8(s.ulaz)), QString::fromUtf8(s.izlaz)) << s.ulaz;
    EXPECT_THROW(stringBroj(QStringLiteral("12a")), Error);
}

TEST(DiPopis, AopGroupsGiveLifeAndRate) {
    const struct {
        const char* aop;
        const char* vijekStopa;
        int vijek;
    } slucajevi[] = {
        {"001 - GRAĐEVINSKI OBJEKTI", "20/5", 20},
        {"003 - OSNOVNO STADO", "5/20", 5},
        {"006 - OPREMA", "4/25", 4},
        {"011 - MOBILNI TELEFONI", "2/50", 2},
        {"013 - OSTALA", "10/10", 10},
        {"014 - NEŠTO", "", 0},
        {"006", "", 0},
        {"", "", 0},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(AopVijekStopa(QString::fromUtf8(s.aop)), QString::fromUtf8(s.vijekStopa))
            << s.aop;
        EXPECT_EQ(AopVijek(QString::fromUtf8(s.aop)), s.vijek) << s.aop;
    }
    EXPECT_EQ(AopStavke().size(), 13);
}

TEST(DiPopis, AppendingFillsAnEmptyListAndDropsATrailingTotalsRow) {
    Grid g;
    PripremiGrid(g);
    ASSERT_TRUE(PrazanPopis(g));
    EXPECT_EQ(DodajRed(g), kPrviRed);
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cell(StRedBr, kPrviRed), QStringLiteral("1."));

    Grid s;
    popis(s, {QStringLiteral("A"), QStringLiteral("B")}, true);
    ASSERT_TRUE(ImaRedUkupno(s));
    const int r = DodajRed(s);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(s.rowCount(), 5);
    EXPECT_FALSE(ImaRedUkupno(s));
    EXPECT_EQ(stupac(s, StRedBr), (QStringList{"1.", "2.", "3."}));
    EXPECT_EQ(UkupnoZapamti(s), Ukupni{});

    s.setCell(StRedBr, 4, QStringLiteral("x."));
    EXPECT_THROW(DodajRed(s), Error);
}

TEST(DiPopis, DeletingEmptiesTheOnlyRowAndRemovesOthers) {
    Grid jedan;
    popis(jedan, {QStringLiteral("A")});
    BrisiRed(jedan, kPrviRed);
    EXPECT_EQ(jedan.rowCount(), 3);
    EXPECT_TRUE(PrazanPopis(jedan));
    EXPECT_EQ(jedan.cell(StNaziv, kPrviRed), QString());

    Grid tri;
    popis(tri, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    BrisiRed(tri, 3);
    EXPECT_EQ(stupac(tri, StNaziv), (QStringList{"A", "C"}));
    EXPECT_EQ(stupac(tri, StRedBr), (QStringList{"1.", "2."}));
}

TEST(DiPopis, InsertingAndRenumberingKeepTheTotalsRowUnnumbered) {
    Grid g;
    popis(g, {QStringLiteral("A"), QStringLiteral("B")}, true);
    EXPECT_FALSE(UmetniRed(g, 1));
    ASSERT_TRUE(UmetniRed(g, 3));
    EXPECT_EQ(stupac(g, StNaziv), (QStringList{"A", "", "B", "UKUPNO"}));
    EXPECT_EQ(stupac(g, StRedBr), (QStringList{"1.", "2.", "3.", ""}));
}

TEST(DiPopis, TotalsSumTheAssetRowsAndAreRemembered) {
    Grid g;
    popis(g, {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(UkupnoZapamti(g), Ukupni{});
    bt_ukupno(g);
    const int u = g.rowCount() - 1;
    EXPECT_EQ(g.cell(StNaziv, u), QStringLiteral("UKUPNO"));
    EXPECT_EQ(g.cell(StNabavna, u), QStringLiteral("2.000,000"));
    EXPECT_EQ(g.cell(StKraj, u), QStringLiteral("501,000"));
    SheetGrid s(g, QStringLiteral("sg_DI"));
    s.setRules(PravilaGrida());
    EXPECT_EQ(s.displayText(StKraj, u), QStringLiteral("501,00"));
    // A second run sums the assets again, not the old totals.
    bt_ukupno(g);
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(StNabavna, u), QStringLiteral("2.000,000"));
    const Ukupni z = UkupnoZapamti(g);
    EXPECT_EQ(z.nabavna, 2000.0L);
    EXPECT_EQ(z.kraj, 501.0L);
    EXPECT_EQ(z.otpis, 0.0L);
}

TEST(DiPopis, DuplicateNamesAreThoseOfAnotherRow) {
    Grid g;
    popis(g, {QStringLiteral("Stroj"), QStringLiteral("Auto"), QStringLiteral("Stroj")});
    g.setCurrentCell(3, 3);
    const struct {
        const char* naziv;
        int odabrani;
        bool dupli;
    } slucajevi[] = {
        {"Auto", 3, false},  // only in the selected row
        {"Auto", 2, true},   // in another row
        {"Stroj", 2, true},  // in two rows
        {"Novi", 2, false},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(kontrolaDupliNazivi(g, QString::fromUtf8(s.naziv), s.odabrani), s.dupli)
            << s.naziv << " " << s.odabrani;
    EXPECT_EQ(g.currentCol(), 3);
    EXPECT_EQ(g.currentRow(), 3);
}

// The sheet's rules: each column shows, edits, aligns and hints as the list
// asks; the fixed rows are closed.
TEST(DiPopis, TheGridsRulesShowEditAndHintEachColumn) {
    Grid g;
    PripremiGrid(g);
    SheetGrid s(g, QStringLiteral("sg_DI"));
    s.setRules(PravilaGrida());
    const struct {
        int stupac, red;
        const char* tekst;
        const char* prikaz;
    } prikazi[] = {
        {StNabavna, 2, "1234,5", "1.234,50"},
        {StVijek, 2, "4", "4"},
        {StStopa, 2, "25", "25,000"},
        {StPreracunata, 2, "7,5", "7,500"},
        {StOstatak, 2, "100", "100,00"},
        {StNabavna, 2, "-", "-"},
        {StNabavna, 2, "", ""},
        {StNaziv, 2, "1234", "1234"},
    };
    for (const auto& p : prikazi) {
        g.setCell(p.stupac, p.red, QString::fromUtf8(p.tekst));
        EXPECT_EQ(s.displayText(p.stupac, p.red), QString::fromUtf8(p.prikaz))
            << p.stupac << " " << p.tekst;
    }
    EXPECT_EQ(s.displayText(StNabavna, 1), QStringLiteral("5")) << "the number row as it is";

    const std::pair<int, CellEditor> urednici[] = {
        {StNaziv, CellEditor::Plain},       {StIspravaDatum, CellEditor::Date},
        {StNabavna, CellEditor::Float},     {StVijek, CellEditor::Digits},
        {StStopa, CellEditor::Float},       {StOtudenje, CellEditor::Date},
        {StMetoda, CellEditor::List},       {StOstatak, CellEditor::Float},
        {StPreracunata, CellEditor::Float},
    };
    for (const auto& [stupac, urednik] : urednici) {
        EXPECT_EQ(s.format(stupac, 5).editor, urednik) << stupac;
        EXPECT_TRUE(s.format(stupac, 5).canEdit) << stupac;
    }
    EXPECT_EQ(s.format(StMetoda, 2).items,
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4"), QStringLiteral("5")}));
    for (int red : {0, 1}) {
        EXPECT_FALSE(s.format(StNaziv, red).canEdit);
        EXPECT_FALSE(s.format(StNaziv, red).canSelect);
        EXPECT_EQ(s.format(StNaziv, red).align, CellAlign::Center);
    }
    EXPECT_TRUE(s.format(StNaziv, 1).bold);
    EXPECT_EQ(s.format(StKraj, 2).align, CellAlign::Right);
    EXPECT_EQ(s.format(StAop, 2).align, CellAlign::Left);
    EXPECT_TRUE(s.hintText(StMetoda, 3).startsWith(QStringLiteral("1 - linearna metoda\r\n")));
    EXPECT_TRUE(s.hintText(StOstatak, 3).startsWith(QStringLiteral("Procijenjeni ostatak")));
    EXPECT_EQ(s.hintText(StNaziv, 3), QString());
}
