/*
 * Drives a report engine with four tables by typing, writing and deleting cells, then compares the
 * resulting texts, formats, hints and messages with fixed expectations. Cells are addressed by
 * column first, then row. Rows 0 to 4 are headings; a person is a block that starts with a serial
 * number in column 0 and ends on its "Ukupno" row, and "Sveukupno" closes the table. Text enters
 * either through editCell, which converts it and recomputes totals, or through setCell on the bare
 * Grid, which stores it as given, so a test that needs totals after setCell calls izracunaj
 * itself.
 */
#include "forms/profit/pd_ipo/pd_ipo.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/sheet_keys.h"

using namespace veltrano;
using namespace veltrano::pd_ipo;

namespace {

// A fresh fixture is built for each test, so rows added or messages gathered in one test cannot
// show up in another.
class PdIpoTest : public ::testing::Test {
protected:
    void SetUp() override {
        motor = std::make_unique<PdIpo>(kontrole);
        // Messages are gathered in the order they are emitted, which lets a test check their text
        // and number, and also that none came.
        QObject::connect(motor.get(), &PdIpo::poruka, [this](const QString& p) { poruke << p; });
    }
    Grid& g(int i) { return motor->tablica(i).grid(); }
    // The column that holds the labels comes from the table's own description because it is not
    // tied to one fixed index here; in table 3, for example, it is column 4.
    QString kljuc(int i, int red) { return g(i).cell(motor->opis(i).kljuc, red); }

    // Declared before motor, so it is constructed first and destroyed only after the engine that
    // received it.
    ControlRegistry kontrole;
    std::unique_ptr<PdIpo> motor;
    QStringList poruke;
};

}  // namespace

TEST_F(PdIpoTest, ANewReportHasNineRowsInEveryTableWithOnePersonAndItsLabels) {
    // Expected column counts by table index. The last column is one less than the count, so in
    // table 0 the cell at column 14, row 4 must read "15".
    const int stupaca[] = {15, 13, 9, 9};
    for (int i = 0; i < kBrojTablica; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g(i).rowCount(), 9);
        EXPECT_EQ(g(i).colCount(), stupaca[i]);
        EXPECT_EQ(g(i).fixedRows(), 5);
        EXPECT_EQ(g(i).cell(0, 5), QStringLiteral("1"));
        EXPECT_EQ(kljuc(i, 7), QStringLiteral("Ukupno"));
        EXPECT_EQ(kljuc(i, 8), QStringLiteral("Sveukupno"));
        EXPECT_EQ(g(i).cell(0, 1), QStringLiteral("R. br."));
        EXPECT_EQ(g(i).cell(stupaca[i] - 1, 4), QString::number(stupaca[i]));
        EXPECT_EQ(motor->tablica(i).spanAt(0, 2).rows, 3);
        // spanAt is asked about row 3 but answers with the span that covers it, so the start row 1
        // proves that rows 1 to 3 are one merged cell.
        EXPECT_EQ(motor->tablica(i).spanAt(5, 3).row, 1) << "columns from 4 on span rows 1 to 3";
        EXPECT_EQ(g(i).colWidth(0), 35);
        EXPECT_EQ(g(i).colWidth(3), 120);
    }
    EXPECT_EQ(motor->tablica(0).spanAt(0, 0).cols, 14);
    EXPECT_EQ(motor->tablica(1).spanAt(0, 0).cols, 11);
    // Columns 1 to 3 carry three headings each, one per heading row, numbered down and then
    // across: column 3, row 2 gives 3 * 2 + 2 = 8. From column 4 on there is one heading per
    // column, so its number is the column plus 6: column 4 is "10." and column 9 is "15.".
    EXPECT_EQ(g(0).cell(1, 1), QStringLiteral("1. Naziv/ime i prezime vjerovnika"));
    EXPECT_EQ(g(1).cell(3, 2), QStringLiteral("8. Udio dužnika u glasačkom pravu"));
    EXPECT_EQ(g(1).cell(1, 3), QStringLiteral("3. Sjedište / boravište"));
    EXPECT_EQ(g(3).cell(1, 3), QStringLiteral("3. Sjedište prebivalište"));
    EXPECT_EQ(g(0).cell(9, 1), QStringLiteral("15. Kamatna stopa"));
    EXPECT_EQ(g(2).cell(4, 1), QStringLiteral("10. Nabava robe ili usluga"));
    EXPECT_EQ(g(0).colWidth(4), 100);
    EXPECT_EQ(g(2).colWidth(4), 80);
}

TEST_F(PdIpoTest, AddingAPersonAddsThreeRowsBeforeTheGrandTotalAndNumbersIt) {
    for (int i = 0; i < kBrojTablica; ++i) {
        SCOPED_TRACE(i);
        motor->dodajOsobu(i);
        // The new block takes rows 8 to 10 and pushes "Sveukupno" from row 8 to row 11, so the
        // count goes from 9 to 12.
        EXPECT_EQ(g(i).rowCount(), 12);
        EXPECT_EQ(g(i).cell(0, 8), QStringLiteral("2"));
        EXPECT_EQ(kljuc(i, 10), QStringLiteral("Ukupno"));
        EXPECT_EQ(kljuc(i, 11), QStringLiteral("Sveukupno"));
        // Only the first row of a block carries a serial number, and a block is recognised by it,
        // so the other rows must stay empty in column 0.
        for (int r : {6, 7, 9, 10, 11}) EXPECT_TRUE(g(i).cell(0, r).isEmpty()) << r;
    }
    // A first block that lost its number gets it back and nothing else.
    g(0).setCell(0, 5, QString());
    motor->dodajOsobu(0);
    EXPECT_EQ(g(0).cell(0, 5), QStringLiteral("1"));
    EXPECT_EQ(g(0).rowCount(), 12);
}

TEST_F(PdIpoTest, TotalsFollowEveryEditAndTheRateIsNeverSummed) {
    // iznos is an amount column that is summed; stopa is the interest rate column, with -1 for a
    // table where no rate is tested.
    struct Slucaj {
        int tablica, iznos, stopa;
    };
    const Slucaj slucajevi[] = {{0, 6, 9}, {1, 5, 8}, {2, 5, -1}, {3, 7, -1}};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.tablica);
        SheetGrid& t = motor->tablica(s.tablica);
        if (s.stopa >= 0) {
            // The rates go in before the amounts, so the recomputation after each amount runs with
            // rates present and could add them up by mistake.
            t.editCell(s.stopa, 5, QStringLiteral("5"));
            t.editCell(s.stopa, 6, QStringLiteral("4.97"));
        }
        EXPECT_TRUE(t.editCell(s.iznos, 5, QStringLiteral("1.000,00")));
        EXPECT_TRUE(t.editCell(s.iznos, 6, QStringLiteral("500,00")));
        // Totals are stored with three decimals and shown with two. 1.000,00 and 500,00 give
        // "1.500,000" in the grid but "1.500,00" on display, so the stored text and the displayed
        // text have to be checked separately.
        EXPECT_EQ(t.grid().cell(s.iznos, 7), QStringLiteral("1.500,000"));
        EXPECT_EQ(t.grid().cell(s.iznos, 8), QStringLiteral("1.500,000"));
        EXPECT_EQ(t.displayText(s.iznos, 8), QStringLiteral("1.500,00"));
        if (s.stopa >= 0) {
            // The typed point becomes a comma, but the rate is not padded to three decimals as a
            // total is.
            EXPECT_EQ(t.grid().cell(s.stopa, 6), QStringLiteral("4,97"));
            EXPECT_TRUE(t.grid().cell(s.stopa, 7).isEmpty());
            EXPECT_TRUE(t.grid().cell(s.stopa, 8).isEmpty());
        }
    }
    // A second person's totals stand apart; the grand total adds both.
    motor->dodajOsobu(0);
    // Row 8 is now the second person's first row. Their total lands on row 10, and the grand total
    // on row 11 becomes 1.500 + 250 = 1.750.
    motor->tablica(0).editCell(6, 8, QStringLiteral("250"));
    EXPECT_EQ(g(0).cell(6, 10), QStringLiteral("250,000"));
    EXPECT_EQ(g(0).cell(6, 7), QStringLiteral("1.500,000"));
    EXPECT_EQ(g(0).cell(6, 11), QStringLiteral("1.750,000"));
}

TEST_F(PdIpoTest, AmountsAreTypedWithEitherDecimalSeparatorAndATextThatIsNoNumberChangesNothing) {
    SheetGrid& t = motor->tablica(0);
    // All three spellings mean 1000.5. With a comma present the point separates thousands; in
    // "1000.5" the lone point is the decimal separator.
    for (const char* upis : {"1.000,50", "1000,5", "1000.5"}) {
        // The cell is emptied first so that a spelling that was not taken cannot pass on the value
        // left by the previous round.
        t.editCell(6, 5, QString());
        t.editCell(6, 5, QString::fromUtf8(upis));
        EXPECT_EQ(t.displayText(6, 5), QStringLiteral("1.000,50")) << upis;
        EXPECT_EQ(g(0).cell(6, 7), QStringLiteral("1.000,500")) << upis;
    }
    // The exception is caught by hand because its message matters too: it must name the table and
    // the row and column of the refused cell, using the same indexes that editCell was given.
    try {
        t.editCell(6, 6, QStringLiteral("tisuću"));
        ADD_FAILURE() << "a text that is no number was taken";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("I.1.")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("redak 6")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("stupac 6")));
    }
    // The refused text must leave no trace: the cell is still empty and both totals still come
    // from the last accepted entry.
    EXPECT_TRUE(g(0).cell(6, 6).isEmpty());
    EXPECT_EQ(g(0).cell(6, 7), QStringLiteral("1.000,500"));
    EXPECT_EQ(g(0).cell(6, 8), QStringLiteral("1.000,500"));
}

TEST_F(PdIpoTest, TheTablesReadNumbersAsTheyAreShownAndWriteThemWithThreeDecimals) {
    const OpisTablice& t = tablice()[0];
    struct Slucaj {
        const char* tekst;
        long double vrijednost;
    };
    // Empty text and a lone dash count as zero, and a number followed by other text gives its
    // leading part, as in "12abc". The fractions used are exact in binary, so the values can be
    // compared with plain equality.
    const Slucaj slucajevi[] = {{"", 0},       {"-", 0},          {"1.234,5", 1234.5L},
                                {"12abc", 12}, {"-1,25", -1.25L}, {"1.500,000", 1500},
                                {"7 kn", 7}};
    for (const Slucaj& s : slucajevi) {
        // Written straight to the grid, because editCell would convert the text or refuse it
        // before broj could read it.
        g(0).setCell(6, 5, QString::fromUtf8(s.tekst));
        EXPECT_EQ(broj(g(0), t, 6, 5), s.vrijednost) << s.tekst;
    }
    g(0).setCell(6, 5, QStringLiteral("abc"));
    EXPECT_THROW(broj(g(0), t, 6, 5), Error);
    // Recomputing reads the same cell through the same rules, so one unreadable amount stops the
    // totals with an error instead of counting as zero.
    EXPECT_THROW(motor->izracunaj(0), Error);
    EXPECT_EQ(brojTablice(1234.5L), QStringLiteral("1.234,500"));
    // Half a thousandth is rounded up to the third decimal.
    EXPECT_EQ(brojTablice(0.0005L), QStringLiteral("0,001"));
}

TEST_F(PdIpoTest, AddingARowWaitsForFilledRowsAndMovesThePersonsThirdRowDown) {
    SheetGrid& t = motor->tablica(0);
    // Row 7 is both the person's third identification row and their "Ukupno" row. These three
    // cells are the data that have to move when the block grows.
    t.editCell(1, 7, QStringLiteral("Zagreb"));
    t.editCell(2, 7, QStringLiteral("NE"));
    t.editCell(3, 7, QStringLiteral("U"));
    // A new row is refused with -1 as long as a transaction row has no amount. The four refusals
    // here meet in turn no data, dates only, an amount on the first row alone, and an
    // identification kind that does not help the second row.
    EXPECT_EQ(motor->dodajRed(0, 5), -1);
    t.editCell(5, 5, QStringLiteral("01.02.2024"));
    t.editCell(5, 6, QStringLiteral("01.03.2024"));
    EXPECT_EQ(motor->dodajRed(0, 5), -1) << "a date alone does not count";
    t.editCell(6, 5, QStringLiteral("100"));
    EXPECT_EQ(motor->dodajRed(0, 5), -1);
    t.editCell(14, 5, QStringLiteral("1"));
    EXPECT_EQ(motor->dodajRed(0, 6), -1) << "the second row is still empty";
    // An amount in column 7 is enough for row 6, although row 5 has its amount in column 6.
    t.editCell(7, 6, QStringLiteral("50"));
    EXPECT_EQ(poruke, QStringList(4, QStringLiteral("Prazan red već postoji!")));
    poruke.clear();

    // The return value is the index of the new row. The block now covers rows 5 to 8: row 7 keeps
    // the identification data and becomes a transaction row, while "Ukupno" moves to row 8 with
    // fillers in columns 1 to 3.
    EXPECT_EQ(motor->dodajRed(0, 6), 7);
    EXPECT_EQ(g(0).rowCount(), 10);
    EXPECT_EQ(kljuc(0, 8), QStringLiteral("Ukupno"));
    EXPECT_EQ(g(0).cell(1, 7), QStringLiteral("Zagreb"));
    EXPECT_EQ(g(0).cell(3, 7), QStringLiteral("U"));
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(g(0).cell(c, 8), QStringLiteral("<qqq>"));
    EXPECT_EQ(g(0).cell(6, 8), QStringLiteral("100,000"));
    EXPECT_FALSE(t.format(1, 8).canSelect);
    EXPECT_EQ(t.format(1, 8).foreground, kSivoBez);

    // A fifth row gets the fillers itself; deleting it leaves four rows.
    t.editCell(6, 7, QStringLiteral("1"));
    EXPECT_EQ(motor->dodajRed(0, 5), 8);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(g(0).cell(c, 8), QStringLiteral("<qqq>"));
    EXPECT_FALSE(t.format(2, 8).canEdit);
    EXPECT_EQ(t.displayText(3, 9), QStringLiteral("<qqq>"));
    EXPECT_EQ(motor->obrisiRed(0, 7), -1) << "the person's third row is no transaction row";
    EXPECT_EQ(poruke.takeLast(), QStringLiteral("Nije odabran dobar red za brisanje!"));
    // A successful deletion returns a row that still exists, here the one above the deleted row 8.
    EXPECT_EQ(motor->obrisiRed(0, 8), 7);
    EXPECT_EQ(g(0).rowCount(), 10);

    // The four-row block shrinks back: the third row's data return to "Ukupno".
    EXPECT_EQ(motor->obrisiRed(0, 5), 5);
    EXPECT_EQ(g(0).rowCount(), 9);
    EXPECT_EQ(g(0).cell(1, 7), QStringLiteral("Zagreb"));
    EXPECT_EQ(g(0).cell(2, 7), QStringLiteral("NE"));
    EXPECT_EQ(g(0).cell(6, 7), QStringLiteral("100,000"));
    EXPECT_EQ(g(0).cell(6, 8), QStringLiteral("100,000"));
    // Three rows are the smallest block, so a further deletion is refused with a message of its
    // own.
    EXPECT_EQ(motor->obrisiRed(0, 5), -1);
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Broj redova je u redu!")});

    // I.2 moves the third row too but leaves the "Ukupno" row empty.
    SheetGrid& t2 = motor->tablica(1);
    t2.editCell(1, 7, QStringLiteral("Split"));
    t2.editCell(5, 5, QStringLiteral("1"));
    t2.editCell(6, 6, QStringLiteral("2"));
    // In this table the amounts sit in columns 5 and 6, and one of them on each transaction row is
    // enough to allow the new row.
    EXPECT_EQ(motor->dodajRed(1, 5), 7);
    EXPECT_EQ(g(1).cell(1, 7), QStringLiteral("Split"));
    EXPECT_TRUE(g(1).cell(1, 8).isEmpty());
    EXPECT_EQ(motor->dodajRed(2, 5), -1) << "II.1 blocks keep three rows";
}

TEST_F(PdIpoTest, DeletingTheOnlyPersonEmptiesItAndDeletingTheFirstRenumbersTheSecond) {
    SheetGrid& t = motor->tablica(0);
    t.editCell(1, 5, QStringLiteral("Prvi d.o.o."));
    t.editCell(14, 5, QStringLiteral("1"));
    t.editCell(6, 5, QStringLiteral("100"));
    // A person is deleted only from the row with the serial number; row 6 belongs to the same
    // block but is refused.
    EXPECT_FALSE(motor->obrisiOsobu(0, 6));
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Niste odabrali red s rednim brojem.")});
    // The last remaining block is emptied instead of removed, so the table keeps its nine rows,
    // the number 1 and the labels.
    EXPECT_TRUE(motor->obrisiOsobu(0, 5));
    EXPECT_EQ(g(0).rowCount(), 9);
    EXPECT_EQ(g(0).cell(0, 5), QStringLiteral("1"));
    EXPECT_EQ(kljuc(0, 7), QStringLiteral("Ukupno"));
    for (int c : {1, 6, 14}) EXPECT_TRUE(g(0).cell(c, 5).isEmpty()) << c;
    // The person's own total goes blank with the block, while the grand total is written as a
    // computed zero.
    EXPECT_TRUE(g(0).cell(6, 7).isEmpty());
    EXPECT_EQ(g(0).cell(6, 8), QStringLiteral("0,000"));

    motor->dodajOsobu(2);
    motor->tablica(2).editCell(1, 8, QStringLiteral("Drugi d.d."));
    motor->tablica(2).editCell(5, 8, QStringLiteral("300"));
    motor->tablica(2).editCell(5, 5, QStringLiteral("200"));
    // The second person's rows 8 to 10 move up to 5 to 7 and get the number 1. Row 8 is then the
    // grand total, which falls from 500 to 300.
    EXPECT_TRUE(motor->obrisiOsobu(2, 5));
    EXPECT_EQ(g(2).rowCount(), 9);
    EXPECT_EQ(g(2).cell(0, 5), QStringLiteral("1"));
    EXPECT_EQ(g(2).cell(1, 5), QStringLiteral("Drugi d.d."));
    EXPECT_EQ(g(2).cell(5, 8), QStringLiteral("300,000"));
}

TEST_F(PdIpoTest, CellsOpenTheirEditorsOnlyWhereTheRowsAllow) {
    // One expectation per cell: table, column, row, whether it can be edited, and the editor it
    // opens.
    struct Slucaj {
        int tablica, stupac, red;
        bool uredi;
        CellEditor urednik;
    };
    // In a fresh table rows 5 and 6 take transactions, row 7 is "Ukupno" and row 8 is "Sveukupno",
    // so the editor depends on the row as well as the column. Column 3 of table 0, for instance,
    // is a Float share on row 6 but a List on row 7.
    const Slucaj slucajevi[] = {
        {0, 4, 5, true, CellEditor::Float},  // the four-fold amount on the first row
        {0, 4, 6, false, CellEditor::None},  // ... and nowhere else
        {0, 5, 6, true, CellEditor::Date},  {0, 5, 7, false, CellEditor::None},
        {0, 9, 7, false, CellEditor::None}, {0, 6, 7, true, CellEditor::Plain},
        {0, 6, 8, true, CellEditor::Float}, {0, 5, 8, false, CellEditor::None},
        {0, 2, 5, true, CellEditor::List},  {0, 2, 6, true, CellEditor::List},
        {0, 3, 6, true, CellEditor::Float}, {0, 3, 7, true, CellEditor::List},
        {0, 14, 5, true, CellEditor::List}, {0, 14, 6, false, CellEditor::None},
        {0, 0, 5, false, CellEditor::None}, {0, 6, 2, false, CellEditor::None},
        {1, 4, 6, true, CellEditor::Date},  {1, 5, 7, true, CellEditor::Float},
        {1, 8, 7, false, CellEditor::None}, {1, 8, 8, false, CellEditor::None},
        {2, 4, 6, true, CellEditor::List},  {2, 4, 7, false, CellEditor::None},
        {2, 5, 7, true, CellEditor::Plain}, {2, 4, 8, false, CellEditor::None},
        {3, 8, 5, true, CellEditor::List},
    };
    for (const Slucaj& s : slucajevi) {
        const CellFormat f = motor->tablica(s.tablica).format(s.stupac, s.red);
        EXPECT_EQ(f.canEdit, s.uredi) << s.tablica << " " << s.stupac << " " << s.red;
        EXPECT_EQ(f.editor, s.urednik) << s.tablica << " " << s.stupac << " " << s.red;
    }
    EXPECT_EQ(
        motor->tablica(2).format(4, 5).items,
        (QStringList{QStringLiteral("Roba"), QStringLiteral("Usluga"), QStringLiteral("Ostalo")}));
    EXPECT_EQ(motor->tablica(0).format(3, 7).items.join(QString()), QStringLiteral("-USPOD"));
    EXPECT_EQ(motor->tablica(0).format(14, 5).items.join(QString()), QStringLiteral("123"));
    EXPECT_EQ(motor->tablica(0).format(2, 5).dropDownRows, 30);
    // On a closed cell editCell reports false and writes nothing; it does not throw as it does for
    // a text that is no number.
    EXPECT_FALSE(motor->tablica(0).editCell(4, 6, QStringLiteral("100")));
    EXPECT_TRUE(g(0).cell(4, 6).isEmpty());
    EXPECT_FALSE(motor->tablica(1).format(4, 7).canSelect) << "the label \"Ukupno\"";
    EXPECT_FALSE(motor->tablica(0).format(0, 5).canSelect);
}

TEST_F(PdIpoTest, TheSharesCountryColoursAndHintsShowAsEachTableWants) {
    for (int i = 0; i < kBrojTablica; ++i)
        EXPECT_EQ(motor->tablica(i).displayText(3, 5), i == 1 ? QStringLiteral("0") : QString())
            << i;
    g(1).setCell(3, 6, QStringLiteral("-"));
    EXPECT_EQ(motor->tablica(1).displayText(3, 6), QStringLiteral("0"));
    g(0).setCell(3, 5, QStringLiteral("12,5"));
    EXPECT_EQ(motor->tablica(0).displayText(3, 5), QStringLiteral("12,50"));
    g(0).setCell(2, 5, QStringLiteral("Slovenija"));
    // Capitals belong to the display alone, and the stored country keeps its spelling.
    EXPECT_EQ(motor->tablica(0).displayText(2, 5), QStringLiteral("SLOVENIJA"));
    EXPECT_EQ(g(0).cell(2, 5), QStringLiteral("Slovenija"));
    g(0).setCell(5, 5, QStringLiteral("01.02.2024"));
    // Column 5 holds dates on this row, so its text must pass through without the number
    // formatting that turned "12,5" into "12,50".
    EXPECT_EQ(motor->tablica(0).displayText(5, 5), QStringLiteral("01.02.2024"));

    const SheetGrid& t = motor->tablica(0);
    // Colour goes by cell, not by row: on the grand total row the label column is silver while the
    // amount column beside it has no background of its own.
    EXPECT_EQ(t.format(5, 7).background, kSivoBez);
    EXPECT_EQ(t.format(5, 8).background, kSrebrna);
    EXPECT_EQ(t.format(6, 8).background, std::nullopt);
    EXPECT_EQ(t.format(14, 6).background, kSivoBez);
    EXPECT_EQ(t.format(14, 5).background, std::nullopt);
    EXPECT_TRUE(t.format(3, 0).bold);
    EXPECT_EQ(t.format(5, 7).align, CellAlign::Right);
    EXPECT_EQ(t.format(5, 6).align, CellAlign::Center);
    EXPECT_TRUE(t.hintText(2, 6).startsWith(QStringLiteral("slovna oznaka \"DA\"")));
    EXPECT_TRUE(t.hintText(2, 7).endsWith(QStringLiteral("\"NE\" ako nema pravo na prijenos.")));
    EXPECT_TRUE(t.hintText(3, 7).startsWith(QStringLiteral("-\r\nU - član uprave")));
    EXPECT_EQ(t.hintText(14, 5), QStringLiteral("1 - OIB\r\n2 - PDV-ID\r\n3 - porezni broj"));
    EXPECT_TRUE(motor->tablica(2).hintText(2, 7).endsWith(QStringLiteral("ako nemaju pravo.")));
    EXPECT_TRUE(motor->tablica(1).hintText(2, 6).startsWith(QStringLiteral("Slovna oznaka")));
}

// The hint of the loss-transfer column on a "Ukupno" row, whole: each table
// ends it in its own words.
TEST_F(PdIpoTest, TheLossTransferHintIsWholeInEveryTable) {
    // The wording shared by the four tables is written once, so each case below lists only its own
    // ending.
    const QString pocetak = QStringLiteral(
        "Slovna oznaka \"DA\" ukoliko\r\npovezana osoba ili porezni obveznik imaju pravo na "
        "prijenos\r\nporeznog gubitka iz članka 13. stavka 5. točke 2. Zakona. ");
    const std::pair<int, const char*> slucajevi[] = {
        {0, "\"NE\" ako nema pravo na prijenos."},
        {1, "\"NE\" ako nema pravo."},
        {2, "\"NE\" ako nemaju pravo."},
        {3, "\"NE\" ako nemaju."},
    };
    for (const auto& [tablica, kraj] : slucajevi) {
        // The hint depends on the row, so the test first makes sure that row 7 really is the
        // "Ukupno" row and stops if it is not.
        ASSERT_EQ(kljuc(tablica, 7), QStringLiteral("Ukupno")) << tablica;
        EXPECT_EQ(motor->tablica(tablica).hintText(2, 7), pocetak + QString::fromUtf8(kraj))
            << tablica;
    }
}

TEST_F(PdIpoTest, DeleteEmptiesACellKeepsTheLabelsAndRecomputesNothing) {
    SheetGrid& t = motor->tablica(0);
    t.editCell(6, 5, QStringLiteral("100"));
    const auto pravila = brisanje(motor->opis(0));
    // Deleting does not recompute: the person's total is gone while the grand total still shows
    // the old 100.
    EXPECT_TRUE(deleteKey(t, pravila, 6, 7));
    EXPECT_TRUE(g(0).cell(6, 7).isEmpty());
    EXPECT_EQ(g(0).cell(6, 8), QStringLiteral("100,000"));
    // The key counts as handled on a label cell too, so true does not mean that the cell was
    // emptied.
    EXPECT_TRUE(deleteKey(t, pravila, 5, 7));
    EXPECT_EQ(kljuc(0, 7), QStringLiteral("Ukupno"));
    // False means that the column lies outside the range the rules cover for this table.
    EXPECT_FALSE(deleteKey(t, brisanje(motor->opis(2)), 8, 5)) << "II.1 stops at column 7";
}

TEST_F(PdIpoTest, AWrongOibOnThePersonsSecondRowIsNamedAndStays) {
    SheetGrid& t = motor->tablica(0);
    // Both numbers have eleven digits and differ in the check digit: by the OIB rule (ISO 7064,
    // MOD 11,10) 1234567890 calls for a final 3, not 1, while 6943515153 calls for the 0 it has. A
    // wrong number is reported but not removed.
    t.editCell(1, 6, QStringLiteral("12345678901"));
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Ili OIB nije dobar ili broj nije OIB!!!")});
    EXPECT_EQ(g(0).cell(1, 6), QStringLiteral("12345678901"));
    poruke.clear();
    t.editCell(1, 6, QStringLiteral("69435151530"));
    // The same wrong number on the first row, where the name goes, raises no message, so the check
    // is tied to the second row.
    t.editCell(1, 5, QStringLiteral("12345678901"));
    EXPECT_TRUE(poruke.isEmpty());
}

TEST_F(PdIpoTest, NumberingAndLabelsFollowTheBlocks) {
    Grid& t = g(3);
    motor->dodajOsobu(3);
    motor->dodajOsobu(3);
    t.setCell(0, 8, QString());
    t.setCell(0, 11, QStringLiteral("7"));
    // The second argument is the label column. Three blocks start on rows 5, 8 and 11; the missing
    // number is filled in and the wrong 7 is replaced by 3. The labels are still whole at this
    // point and are damaged only afterwards, so each repair has the other's marks to go by.
    Numeracija(t, 4);
    EXPECT_EQ(t.cell(0, 8), QStringLiteral("2"));
    EXPECT_EQ(t.cell(0, 11), QStringLiteral("3"));
    t.setCell(4, 10, QString());
    t.setCell(4, 14, QString());
    UkupnoSveukupno(t, 4);
    EXPECT_EQ(t.cell(4, 10), QStringLiteral("Ukupno"));
    EXPECT_EQ(t.cell(4, 13), QStringLiteral("Ukupno"));
    EXPECT_EQ(t.cell(4, 14), QStringLiteral("Sveukupno"));
    // The search goes down from row 8 to the next "Ukupno" on row 10. Row 15 is past the end of
    // the 15 rows, and 0 means not found, which cannot be mistaken for a block since row 0 is a
    // heading.
    EXPECT_EQ(UkupnoRedBroj(t, 4, 8), 10);
    EXPECT_EQ(UkupnoRedBroj(t, 4, 15), 0);
    // This search goes upwards from row 10 to the serial number on row 8; from the heading rows
    // there is nothing to find, so it gives 0.
    EXPECT_EQ(RedRedniBrojPremaGore(t, 10), 8);
    EXPECT_EQ(RedRedniBrojPremaGore(t, 4), 0);

    // A new report drops the two added persons and brings the table back to a single block.
    motor->bt_noviClick();
    EXPECT_EQ(t.rowCount(), 9);
    EXPECT_EQ(t.cell(0, 5), QStringLiteral("1"));
}

TEST_F(PdIpoTest, APersonStoredFromOneTablePastesIntoAnotherWithItsIdentificationKind) {
    const QStringList osoba{QStringLiteral("Zajmodavac d.o.o."),
                            QStringLiteral("69435151530"),
                            QStringLiteral("Zagreb, Ilica 1"),
                            QStringLiteral("Hrvatska"),
                            QStringLiteral("NE"),
                            QStringLiteral("DA"),
                            QStringLiteral("25,00"),
                            QStringLiteral("30,00"),
                            QStringLiteral("U")};
    // Pairs of column and row offset within the block, in the same order as osoba: entry 3, the
    // country, goes to column 2 on the person's first row.
    const int mjesta[9][2] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1},
                              {2, 2}, {3, 0}, {3, 1}, {3, 2}};
    for (int n = 0; n < 9; ++n) g(0).setCell(mjesta[n][0], 5 + mjesta[n][1], osoba[n]);
    g(0).setCell(14, 5, QStringLiteral("1"));
    motor->spremiOsobu(0, 5);
    EXPECT_TRUE(poruke.isEmpty());

    // Into the second person of II.1: its nine cells and column 8.
    motor->dodajOsobu(2);
    ASSERT_EQ(g(2).cell(0, 8), QStringLiteral("2"));
    // An amount inside the target block, put there to show that pasting touches only the
    // identification cells.
    g(2).setCell(6, 8, QStringLiteral("500,00"));
    EXPECT_TRUE(motor->zalijepiOsobu(2, 8));
    for (int n = 0; n < 9; ++n) EXPECT_EQ(g(2).cell(mjesta[n][0], 8 + mjesta[n][1]), osoba[n]) << n;
    // The identification kind was stored from column 14 of table 0 and arrives in column 8 here,
    // so it follows its meaning and not its column index.
    EXPECT_EQ(g(2).cell(8, 8), QStringLiteral("1"));
    EXPECT_EQ(g(2).cell(6, 8), QStringLiteral("500,00")) << "amounts stay";
    EXPECT_EQ(kljuc(2, 10), QStringLiteral("Ukupno")) << "labels stay";

    // A row without a serial number: no paste, and a store empties the memory.
    EXPECT_FALSE(motor->zalijepiOsobu(2, 9));
    motor->spremiOsobu(0, 6);
    // Checked with ASSERT because the next lines index the list, which must hold both messages.
    ASSERT_EQ(poruke.size(), 2);
    EXPECT_EQ(poruke[0], QStringLiteral("Nije odabran red s rednim brojem u prvoj koloni."));
    EXPECT_EQ(poruke[1], QStringLiteral("Nije odabran red s imenom i prezimenom."));
    // The failed store left the memory empty, and pasting it still succeeds: it blanks the nine
    // cells and the identification kind.
    EXPECT_TRUE(motor->zalijepiOsobu(2, 8));
    for (int n = 0; n < 9; ++n)
        EXPECT_TRUE(g(2).cell(mjesta[n][0], 8 + mjesta[n][1]).isEmpty()) << n;
    EXPECT_TRUE(g(2).cell(8, 8).isEmpty());
}

TEST_F(PdIpoTest, AClientGoesIntoThePersonAsNameOibSeatAndCountryForAValidOib) {
    const auto klijent = [](const char* vrsta, const char* oib) {
        TKlijent k;
        // The list gets its full length first because the fields are then assigned by index. Both
        // the company name and the personal names are filled, so the result shows which of them
        // vrsta selects.
        k.stupci = QStringList(TKlijent::BrojStupaca, QString());
        k.stupci[TKlijent::Naziv] = QStringLiteral("Čelik & žica d.o.o.");
        k.stupci[TKlijent::Ime] = QStringLiteral("Ana");
        k.stupci[TKlijent::Prezime] = QStringLiteral("Kovač");
        k.stupci[TKlijent::Mjesto] = QStringLiteral("Split");
        k.stupci[TKlijent::Ulica] = QStringLiteral("Obala");
        k.stupci[TKlijent::Broj] = QStringLiteral("3a");
        k.stupci[TKlijent::Oib] = QString::fromLatin1(oib);
        k.stupci[TKlijent::Vrsta] = QString::fromUtf8(vrsta);
        return k;
    };
    const struct {
        const char* vrsta;
        const char* oib;
        const char* naziv;
        const char* drzava;
    } slucajevi[] = {
        {"Društvo", " 69435151530 ", "Čelik & žica d.o.o.", "Hrvatska"},
        {"Osoba", "69435151530", "Ana Kovač", "Hrvatska"},
        {"Osoba", "12345678901", "Ana Kovač", "Italija"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.oib);
        // The country is set back in each round. A valid OIB must replace it with "Hrvatska", and
        // the invalid one in the last case must leave "Italija" standing.
        g(1).setCell(2, 5, QStringLiteral("Italija"));
        ASSERT_TRUE(motor->redZaKlijenta(1, 5));
        motor->klijentUOsobu(1, 5, klijent(s.vrsta, s.oib));
        EXPECT_EQ(g(1).cell(1, 5), QString::fromUtf8(s.naziv));
        // The first case has spaces around its OIB; they are trimmed before the number is stored,
        // and it still counts as valid.
        EXPECT_EQ(g(1).cell(1, 6), QString::fromLatin1(s.oib).trimmed());
        EXPECT_EQ(g(1).cell(1, 7), QStringLiteral("Split, Obala 3a"));
        EXPECT_EQ(g(1).cell(2, 5), QString::fromUtf8(s.drzava));
    }
    // Unlike typing, filling in a client with a wrong OIB raises no message; the only effect is
    // that the country is left alone.
    EXPECT_TRUE(poruke.isEmpty());
    EXPECT_FALSE(motor->redZaKlijenta(1, 6));
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Nije odabran red s rednim brojem.")});
}

TEST_F(PdIpoTest, EuroDividesTheSummedAmountsByTheRateAndLeavesTheRest) {
    Grid& t = g(0);
    // The amounts are multiples of the rate 7.5345, so the results come out round: 7534.50 gives
    // 1000 and 15069 gives 2000.
    t.setCell(6, 5, QStringLiteral("7.534,50"));
    t.setCell(7, 5, QStringLiteral("0,00"));
    t.setCell(4, 5, QStringLiteral("7.534,50"));
    t.setCell(5, 5, QStringLiteral("01.02.2024"));
    t.setCell(9, 5, QStringLiteral("5,00"));
    t.setCell(10, 6, QStringLiteral("15069"));
    // setCell computes nothing, so the totals have to be built before the conversion.
    motor->izracunaj(0);
    motor->uEure(0);
    EXPECT_EQ(t.cell(6, 5), QStringLiteral("1.000,000"));
    EXPECT_EQ(t.cell(6, 7), QStringLiteral("1.000,000")) << "the person's total";
    EXPECT_EQ(t.cell(6, 8), QStringLiteral("1.000,000")) << "the grand total";
    EXPECT_EQ(t.cell(10, 6), QStringLiteral("2.000,000"));
    // A zero keeps its two decimals, so it is not rewritten, and an empty cell is not turned into
    // a zero.
    EXPECT_EQ(t.cell(7, 5), QStringLiteral("0,00"));
    EXPECT_EQ(t.cell(8, 5), QString());
    EXPECT_EQ(t.cell(4, 5), QStringLiteral("7.534,50")) << "the four-fold share stays";
    EXPECT_EQ(t.cell(5, 5), QStringLiteral("01.02.2024"));
    EXPECT_EQ(t.cell(9, 5), QStringLiteral("5,00"));
    // Nothing marks a table as already converted, so a second call divides again: 1000 / 7.5345 =
    // 132.7228, stored as 132,723.
    motor->uEure(0);
    EXPECT_EQ(t.cell(6, 5), QStringLiteral("132,723"));
    EXPECT_TRUE(poruke.isEmpty());
}
