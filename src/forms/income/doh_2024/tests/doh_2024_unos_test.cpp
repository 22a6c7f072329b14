/*
 * Drives the return's model without a window: a test puts text or amounts into cells of numbered
 * grids, runs an edit, a list choice or a button handler, and reads back the cells that should
 * have changed. Raw cell writes trigger no validation, while edits and handler calls carry the
 * consequences, so the order of the two matters. The model is rebuilt for each test, but the cases
 * of a table share one model, and the writes at the head of a loop have to undo the case before.
 */
#include <gtest/gtest.h>

#include "common/porezne_uprave.h"
#include "forms/income/doh_2024/doh_2024.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::doh;

namespace {

class DohUnos : public ::testing::Test {
protected:
    void SetUp() override {
        motor = std::make_unique<Dohodak2024>(kontrole);
        motor->FormCreate();
    }
    QString celija(int grid, int c, int r) const { return motor->sg(grid).grid().cell(c, r); }
    void upisi(int grid, int c, int r, const QString& t) {
        motor->sg(grid).grid().setCell(c, r, t);
    }
    // Gives the text a date cell holds, so d(1, 3) is "01.03.2024".
    static QString d(int dan, int mjesec, int godina = 2024) {
        return QDate(godina, mjesec, dan).toString(QStringLiteral("dd.MM.yyyy"));
    }

    // Declared before the model, which is handed this registry on construction; members are
    // destroyed in reverse order, so the registry outlives the model.
    ControlRegistry kontrole;
    std::unique_ptr<Dohodak2024> motor;
};

}  // namespace

TEST_F(DohUnos, TheHeaderOffersItsListsMasksAndBranches) {
    SheetGrid& s = motor->sg(0);
    const struct {
        int red;
        CellEditor editor;
        int duljina;
        const char* maska;
    } slucajevi[] = {
        {0, CellEditor::List, 0, ""},
        {1, CellEditor::Plain, 0, ""},
        {2, CellEditor::Digits, 0, "!0000"},
        {3, CellEditor::Digits, 4, "!0000"},
        {4, CellEditor::Plain, 0, ""},
        {9, CellEditor::Plain, 10, ""},
        {10, CellEditor::Plain, 4, ""},
        {11, CellEditor::Plain, 0, "+9999999999999"},
        {13, CellEditor::Digits, 0, "00000000000"},
        {14, CellEditor::List, 0, ""},
        {15, CellEditor::Digits, 0, ""},
    };
    for (const auto& c : slucajevi) {
        const CellFormat f = s.format(1, c.red);
        EXPECT_TRUE(f.canEdit) << c.red;
        EXPECT_EQ(f.editor, c.editor) << c.red;
        EXPECT_EQ(f.maxLength, c.duljina) << c.red;
        EXPECT_EQ(f.inputMask, QString::fromLatin1(c.maska)) << c.red;
        EXPECT_FALSE(s.format(0, c.red).canEdit) << c.red;
    }
    EXPECT_EQ(s.format(1, 0).items.size(), 22);
    EXPECT_EQ(s.format(1, 14).items, (QStringList{"DA", "NE"}));
    EXPECT_TRUE(s.format(1, 11).hint.contains(QStringLiteral("Ubaci osnovne podatke servisa.")));

    // An office gives its code and the branch cell its list, once.
    const int split = static_cast<int>(s.format(1, 0).items.indexOf(QStringLiteral("Split")));
    // A missing name gives -1. Stopping here keeps it from reaching the handler as an item index.
    ASSERT_GT(split, 0);
    motor->sg_0ComboChange(1, 0, split);
    EXPECT_EQ(celija(0, 1, 16), ZupanijaSifra(QStringLiteral("Split")));
    EXPECT_FALSE(celija(0, 1, 16).isEmpty());
    EXPECT_EQ(s.format(1, 1).editor, CellEditor::DropDown);
    // Taking the items uses them up: the cell is a drop-down before this call and plain text after
    // it. The editor is therefore checked first, and the items are kept in a variable for the
    // lookup below.
    const QStringList ispostave = s.takeListItems(1, 1);
    const int ispostava = static_cast<int>(ispostave.indexOf(QStringLiteral("Split")));
    ASSERT_GT(ispostava, 0) << ispostave.join(u'|').toStdString();
    EXPECT_EQ(s.format(1, 1).editor, CellEditor::Plain) << "the second opening is plain text";
    motor->sg_0ComboChange(1, 1, ispostava);
    EXPECT_EQ(celija(0, 1, 2), IspostavaSifra(QStringLiteral("Split")));

    // The names refresh the display name when they are validated.
    s.editCell(1, 5, QStringLiteral("Horvat"));
    s.editCell(1, 4, QStringLiteral("Ana"));
    EXPECT_EQ(kontrole.get<EditControl>(Dohodak2024::poljeNaziva()).text(),
              QStringLiteral("Horvat Ana"));
}

TEST_F(DohUnos, DeleteEmptiesACellOfItsTableAndValidatesWhereItSays) {
    // prazni says that the key empties the cell and reports true; provjera says that the grid's
    // validator then runs. Emptying without validation is a case of its own, as in grid 1, column
    // 1.
    const struct {
        int grid, c, r;
        bool prazni, provjera;
    } slucajevi[] = {
        {0, 1, 4, true, false},  {0, 0, 4, false, false}, {1, 5, 2, true, false},
        {1, 3, 2, false, false}, {2, 10, 2, true, true},  {3, 1, 0, true, false},
        {5, 1, 1, true, true},   {7, 2, 3, true, true},   {7, 2, 9, false, false},
        {15, 2, 3, true, true},  {19, 1, 0, true, false}, {25, 2, 3, true, false},
        {27, 0, 1, true, false}, {28, 1, 4, true, true},  {32, 1, 1, true, false},
        {33, 1, 2, true, true},  {34, 1, 1, true, false},
    };
    for (const auto& s : slucajevi) {
        // The cell must hold something first: an already empty one would pass as deleted. Where
        // the key is refused, "7,00" has to remain.
        upisi(s.grid, s.c, s.r, QStringLiteral("7,00"));
        int provjera = 0;
        motor->sg(s.grid).setOnValidate([&](int, int, QString&) { return ++provjera > 0; });
        EXPECT_EQ(motor->tipkaDelete(s.grid, s.c, s.r), s.prazni) << s.grid << " " << s.c;
        EXPECT_EQ(celija(s.grid, s.c, s.r).isEmpty(), s.prazni) << s.grid << " " << s.c;
        EXPECT_EQ(provjera, s.provjera ? 1 : 0) << s.grid << " " << s.c;
    }
}

TEST_F(DohUnos, TheMarksPairAndHrviCarriesTheIncomeInto418) {
    upisi(2, 5, 2, QStringLiteral("DA"));
    upisi(2, 10, 2, QStringLiteral("60,00"));
    // Income of 1.000,00 from employment (4.1.1) in a return of 4.000,00 in all
    // (the other 3.000,00 from 4.2.1): the return sums 4.1.7 and 5. itself.
    upisi(7, 4, 9, QStringLiteral("1000,00"));
    upisi(15, 5, 12, QStringLiteral("3000,00"));
    // Has to run before the mark is chosen, because the share is taken from the totals it writes:
    // 1.000 ÷ 4.000 gives the 25 expected below.
    motor->PoreznaOsnovicaPorez();
    upisi(14, 1, 4, QStringLiteral("5,00"));
    motor->sg_2ComboChange(7, 2, 0);  // "I": DA
    EXPECT_EQ(celija(2, 7, 2), QStringLiteral("DA"));
    EXPECT_EQ(celija(2, 9, 2), QStringLiteral("NE"));
    EXPECT_EQ(motor->iznos(14, 1, 3), 60);
    EXPECT_EQ(motor->iznos(14, 2, 3), 1000);
    EXPECT_EQ(motor->iznos(14, 3, 3), 25);
    EXPECT_EQ(motor->iznos(14, 1, 4), 0) << "the second period is no HRVI";

    // Item 0 is DA and item 1 is NE. Columns 7 and 9 exclude each other, so choosing NE here puts
    // DA into column 7 of the same row.
    motor->sg_2ComboChange(9, 3, 1);  // "I*": NE
    EXPECT_EQ(celija(2, 7, 3), QStringLiteral("DA"));

    // A grand total of 0 leaves the share as it was.
    upisi(15, 5, 12, QStringLiteral("-1000,00"));
    motor->PoreznaOsnovicaPorez();
    upisi(14, 3, 3, QStringLiteral("7,00"));
    motor->sg_2ComboChange(9, 2, 0);
    EXPECT_EQ(celija(2, 7, 2), QStringLiteral("NE"));
    EXPECT_EQ(motor->iznos(14, 3, 3), 7);
    EXPECT_EQ(motor->iznos(14, 2, 3), 1000);
}

TEST_F(DohUnos, InvalidityPeriodsSplitAtASharedMonthInsideTheYear) {
    // n is the date the result carries for an end that is missing or a period that drops out.
    const QDate n(2000, 1, 1);
    const auto D = [](int dan, int mjesec) { return QDate(2024, mjesec, dan); };
    // With March shared, 0,4 gives the month to the second period (the first ends on 29.2., the
    // second starts on 1.3.), and 1,5 gives it to the first (it ends on 31.3., the second starts
    // on 1.4.). A period left with no month drops out: the first one for January with 0,4, the
    // second for December with 1,5. Periods in different months keep their dates as entered.
    const struct {
        const char* naziv;
        QString od1, do1, od2, do2;
        double faktor;
        QDate e1, e2, e3, e4;
    } slucajevi[] = {
        {"none given", {}, {}, {}, {}, 0.4, n, n, n, n},
        {"only the first end", d(1, 1), d(10, 4), {}, {}, 0.4, D(1, 1), D(10, 4), n, n},
        {"different months", d(1, 1), d(10, 4), d(1, 6), d(31, 12), 0.4, D(1, 1), D(10, 4), D(1, 6),
         D(31, 12)},
        {"same month with 0.4", d(1, 1), d(10, 3), d(11, 3), d(31, 12), 0.4, D(1, 1), D(29, 2),
         D(1, 3), D(31, 12)},
        {"same month with 1.5", d(1, 1), d(10, 3), d(11, 3), d(31, 12), 1.5, D(1, 1), D(31, 3),
         D(1, 4), D(31, 12)},
        {"January with 0.4", d(1, 1), d(10, 1), d(11, 1), d(31, 12), 0.4, n, n, D(1, 1), D(31, 12)},
        {"December with 1.5", d(1, 1), d(10, 12), d(11, 12), d(31, 12), 1.5, D(1, 1), D(31, 12), n,
         n},
    };
    for (const auto& s : slucajevi) {
        upisi(2, 2, 2, s.od1);
        upisi(2, 4, 2, s.do1);
        upisi(2, 2, 3, s.od2);
        upisi(2, 4, 3, s.do2);
        const auto& r = motor->RazdobljaInvalidnosti(s.faktor);
        EXPECT_EQ(r.od1, s.e1) << s.naziv;
        EXPECT_EQ(r.do1, s.e2) << s.naziv;
        EXPECT_EQ(r.od2, s.e3) << s.naziv;
        EXPECT_EQ(r.do2, s.e4) << s.naziv;
    }
    // The first period ending after the second starts keeps the last periods.
    upisi(2, 4, 2, d(10, 6));
    upisi(2, 2, 3, d(1, 3));
    const auto& r = motor->RazdobljaInvalidnosti(1.5);
    EXPECT_EQ(r.do1, D(31, 12));
    EXPECT_EQ(r.od2, n);
}

TEST_F(DohUnos, PersonsAreCopiedIntoSection2AndTheRowsBelowStay) {
    // Rows 3 and 4 stay empty between the persons; the copy closes the gap, so rows 2, 5 and 6
    // arrive in rows 3, 4 and 5 of section 2.
    upisi(33, 1, 2, QStringLiteral("Dijete"));
    upisi(33, 3, 2, QStringLiteral("50"));
    upisi(33, 4, 2, QStringLiteral("0,4"));
    upisi(33, 1, 5, QStringLiteral("Supružnik"));
    upisi(33, 4, 5, QStringLiteral("1,5"));
    upisi(33, 6, 5, d(1, 3));
    upisi(33, 1, 6, QStringLiteral("Roditelj"));
    upisi(4, 2, 6, QStringLiteral("staro"));
    motor->OsobeUClanove();
    EXPECT_EQ(celija(4, 2, 3), QStringLiteral("Dijete"));
    EXPECT_EQ(celija(4, 4, 3), QStringLiteral("I"));
    EXPECT_EQ(celija(4, 8, 3), QStringLiteral("50"));
    EXPECT_EQ(celija(4, 5, 3), d(1, 1));
    EXPECT_EQ(celija(4, 2, 4), QStringLiteral("Supružnik"));
    EXPECT_EQ(celija(4, 4, 4), QStringLiteral("I*"));
    EXPECT_EQ(celija(4, 5, 4), d(1, 3));
    EXPECT_EQ(celija(4, 2, 5), QStringLiteral("Roditelj"));
    EXPECT_EQ(celija(4, 4, 5), QString()) << "a factor of 0 gives no mark";
    EXPECT_EQ(celija(4, 2, 6), QStringLiteral("staro"));
}

TEST_F(DohUnos, MonthsAbroadLoseTheirAllowance) {
    // A month is lost when the stay abroad covers it whole: 15 to 20 March costs nothing, 1 March
    // to 31 May costs months 3, 4 and 5. HRVATSKA or a missing end date costs nothing.
    const struct {
        const char *od, *doDatuma, *drzava;
        std::vector<int> nula;
    } slucajevi[] = {
        {"15.03.2024", "20.03.2024", "NJEMAČKA", {}},
        {"01.03.2024", "31.05.2024", "NJEMAČKA", {3, 4, 5}},
        {"01.03.2024", "31.05.2024", "HRVATSKA", {}},
        {"01.03.2024", "", "NJEMAČKA", {}},
    };
    for (const auto& s : slucajevi) {
        // Restores 560 in the twelve months, since the third case follows one that left zeros.
        motor->OsobniOdbitakPoMjesecima();
        SheetGrid& g = motor->sg(1);
        upisi(1, 2, 2, QString::fromUtf8(s.od));
        upisi(1, 4, 2, QString::fromUtf8(s.doDatuma));
        upisi(1, 5, 2, QString());
        // The country goes in last and as an edit, so its validation finds both dates in place.
        g.editCell(5, 2, QString::fromUtf8(s.drzava));
        for (int m = 1; m <= 12; ++m) {
            const bool nula = std::find(s.nula.begin(), s.nula.end(), m) != s.nula.end();
            // Month m stands in row m + 3, so March is row 6; columns 1 and 4 must agree.
            EXPECT_EQ(motor->iznos(28, 1, m + 3), nula ? 0 : 560) << s.od << " " << m;
            EXPECT_EQ(motor->iznos(28, 4, m + 3), nula ? 0 : 560) << s.od << " " << m;
        }
    }
}

TEST_F(DohUnos, AnIbanNamesItsBankAndAForeignCountryGivesItsCode) {
    // The bank code is the seven digits after HR and the two check digits: HR 10 2340009
    // 1110000000.
    const QString iban = QStringLiteral("HR1023400091110000000");
    ASSERT_EQ(iban.size(), 21);
    motor->sg(3).editCell(1, 0, iban);
    EXPECT_FALSE(celija(3, 1, 1).isEmpty());
    EXPECT_EQ(celija(3, 1, 1), BankaNaziv(QStringLiteral("2340009")));
    upisi(3, 1, 1, QStringLiteral("staro"));
    motor->sg(3).editCell(1, 0, QStringLiteral("HR102340009111000000"));
    EXPECT_EQ(celija(3, 1, 1), QStringLiteral("staro")) << "20 characters name no bank";

    const QStringList drzave = motor->sg(34).format(1, 5).items;
    const qsizetype i = drzave.indexOf(QStringLiteral("Njemačka [276]"));
    ASSERT_GE(i, 0) << drzave.mid(0, 3).join(u'|').toStdString();
    motor->sg_34ComboChange(1, 5, static_cast<int>(i));
    EXPECT_EQ(celija(34, 1, 6), QStringLiteral("276"));
    EXPECT_FALSE(motor->sg(34).format(0, 5).canEdit);
    EXPECT_EQ(motor->sg(34).format(1, 6).editor, CellEditor::Digits);
}

TEST_F(DohUnos, TheYoungTaxpayersButtonsFollowTheirFormula) {
    // The figures agree with this arithmetic. For 26 to 30 below the threshold, 20 % of 40.000
    // halved is 4.000, so 3.000 paid leaves 1.000 in row 15 and 5.000 paid gives 1.000 in row 16.
    // Above it, (12.000 + 30 % of 9.600) ÷ 2 - 500 = 6.940.
    const struct {
        const char* naziv;
        bool do25;
        double a, p, s, r;
        double red15, red16;
    } slucajevi[] = {
        {"up to 25, base below the threshold", true, 40000, 0, 3000, 0, 0, 3000},
        {"up to 25, above, enough paid", true, 60000, 9600, 3000, 500, 0, -2380},
        {"up to 25, above, too little paid", true, 60000, 9600, 1000, 500, 2380, 0},
        {"26 to 30, below", false, 40000, 0, 3000, 0, 1000, 0},
        {"26 to 30, below, enough paid", false, 40000, 0, 5000, 0, 0, 1000},
        {"26 to 30, above", false, 60000, 9600, 3000, 500, 6940, 0},
    };
    for (const auto& s : slucajevi) {
        motor->upisi(30, 1, 1, s.a);
        motor->upisi(30, 1, 3, s.p);
        // Clears the results of the case before; the two inputs follow, as they lie among the same
        // rows.
        for (int r = 1; r <= 16; ++r) motor->upisi(31, 1, r, 0);
        motor->upisi(31, 1, 8, s.s);
        motor->upisi(31, 1, 14, s.r);
        if (s.do25)
            motor->fcShapeBtn8Click();
        else
            motor->fcShapeBtn7Click();
        EXPECT_EQ(static_cast<double>(motor->iznos(31, 1, 15)), s.red15) << s.naziv;
        EXPECT_EQ(static_cast<double>(motor->iznos(31, 1, 16)), s.red16) << s.naziv;
    }
    // Up to 25 with a negative sum changes nothing.
    motor->upisi(30, 1, 1, 40000);
    motor->upisi(31, 1, 8, -10);
    // 77 marks the row so that an unwanted write would show.
    motor->upisi(31, 1, 16, 77);
    motor->fcShapeBtn8Click();
    EXPECT_EQ(motor->iznos(31, 1, 16), 77);
}
