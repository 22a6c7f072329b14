/*
 * Drives a whole report window through its named controls and checks what comes back in fields,
 * the page-B table, messages and the quick-list file. Each test starts on a new temporary folder
 * with a window created for 15 March 2015. Typed or chosen values run the window's own rules, so
 * expected results include fields the test did not type. Messages gather in one list that outlives
 * a reopened window, and reopening on the same folder shows what was really saved. Several tests
 * are one long sequence in which a step relies on the state left by the step before it, so steps
 * cannot be reordered freely.
 */
#include "forms/payroll/joppd/joppd_2015.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/grid/grid.h"

using namespace veltrano;
using joppd::Joppd2015;

// PrintTo for QString comes with the annex window's tests.
void PrintTo(const QString& s, std::ostream* os);

namespace {

// A report window on a fresh data folder, with what its messages say.
class Joppd : public ::testing::Test {
protected:
    // ASSERT ends the set-up at once when the temporary folder could not be made; without a folder
    // the window would have nowhere to keep its files.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        otvori();
    }
    // Replaces the window but keeps the folder and the gathered messages, so a test can call it
    // again to see what a later window loads from the files of the earlier one. References to
    // controls of the earlier window must be fetched anew afterwards.
    void otvori() {
        j = std::make_unique<Joppd2015>(QString(), dir.path());
        // The message sink goes in before FormCreate, because creation itself can report
        // something: the test with a damaged quick list expects exactly one message from this
        // step.
        j->postaviPoruke([this](const QString& t) { poruke << t; });
        j->FormCreate(QDate(2015, 3, 15));
        // These lines are typed without the automatic amounts, which reset
        // the codes of a line that fits no code group; they have tests of
        // their own.
        k().get<CheckBoxControl>(QStringLiteral("cb_automatika")).setChecked(false);
    }
    ControlRegistry& k() { return j->kontrole(); }
    QString t(const char* polje) { return j->tekst(QString::fromUtf8(polje)); }
    void u(const char* polje, const QString& tekst) { j->upisi(QString::fromUtf8(polje), tekst); }
    // The page-B table itself. Cells are addressed as column first, then row; row 0 holds the
    // headings and lines start at row 1.
    const Grid& b() { return k().get<GridControl>(QStringLiteral("sg_j_1")).grid(); }
    // A payee in the entry fields.
    void primatelj(const QString& ime, const QString& oib, const QString& iznos = {}) {
        u("j_1_1", QStringLiteral("01333"));
        u("j_1_2", QStringLiteral("01333"));
        u("j_1_3", oib);
        u("j_1_4", ime);
        u("j_1_5", QStringLiteral("0001"));
        u("j_1_6", QStringLiteral("0001"));
        u("j_1_7", QStringLiteral("1"));
        u("j_1_8", QStringLiteral("2"));
        u("j_1_9", QStringLiteral("3"));
        u("j_1_10", QStringLiteral("1"));
        // Without an amount the field j_1_15 is left as it stands, so a second call in the same
        // test needs an explicit "0" to replace an amount typed earlier.
        if (!iznos.isEmpty()) u("j_1_15", iznos);
    }

    // Declared before the window: members are destroyed in reverse order, so the folder is removed
    // only after the window that uses it is gone.
    QTemporaryDir dir;
    std::unique_ptr<Joppd2015> j;
    QStringList poruke;
};

}  // namespace

// The mark is the last two digits of the year followed by the day of the year in three digits. 15
// March 2015 is day 31 + 28 + 15 = 74, which gives 15074; the last day of the leap year 2016 is
// day 366, which gives 16366. The zero padding shows in 15001.
TEST_F(Joppd, TheReportDateGivesTheMarkWhichPageBFollows) {
    const struct {
        QDate datum;
        const char* dan;
        const char* oznaka;
    } cases[] = {
        {QDate(2015, 1, 1), "01.01.2015", "15001"},
        {QDate(2016, 12, 31), "31.12.2016", "16366"},
        {QDate(2015, 3, 15), "15.03.2015", "15074"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oznaka);
        k().get<DateControl>(QStringLiteral("jpd_1_1_dt")).setDate(c.datum);
        EXPECT_EQ(t("jpd_1_1"), QString::fromUtf8(c.dan));
        EXPECT_EQ(t("jpd_1_2"), QString::fromUtf8(c.oznaka));
        EXPECT_EQ(t("j_1_B_II"), QString::fromUtf8(c.oznaka));
    }
}

// The written number is counted from 1 while the combo counts from 0, so the last of the 13 items,
// index 12, writes "13". Both ends are tried, and index 10 for a number of two digits.
TEST_F(Joppd, TheKindComboWritesItsIndexPlusOneAndPageBFollows) {
    auto& cb = k().get<ComboControl>(QStringLiteral("jpd_1_3_cb"));
    ASSERT_EQ(cb.items().size(), 13u);
    for (int i : {0, 10, 12}) {
        cb.userSelect(i);
        EXPECT_EQ(t("jpd_1_3"), QString::number(i + 1));
        EXPECT_EQ(t("j_1_B_III"), QString::number(i + 1));
    }
}

// Code 5 puts the submitter's own OIB (jpd_1_7) on page B and code 7 the payer's (jpd_1_12). Codes
// 12 and "x" leave page B's OIB alone. Of the four, only 7 keeps the payer's fields open; the
// others close them and empty jpd_1_18.
TEST_F(Joppd, TheSubmitterCodeOpensThePayerAndChoosesTheOibOfPageB) {
    const struct {
        const char* oznaka;
        bool obveznik;
        const char* oibB;
    } cases[] = {
        {"5", false, "11111111111"},
        {"7", true, "22222222222"},
        {"12", false, "33333333333"},  // unchanged
        {"x", false, "33333333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oznaka);
        // The code is emptied before the OIBs are typed, so the rule of the previous case does not
        // act on them. The tested code is written last, when all the values it chooses between are
        // in place.
        u("jpd_1_8", {});
        u("jpd_1_7", QStringLiteral("11111111111"));
        // An earlier case may have closed these fields. Opening them by hand makes a closed field
        // at the end the work of this case's code.
        for (const char* n : {"jpd_1_9", "jpd_1_12", "jpd_1_18"})
            k().get<EditControl>(QString::fromUtf8(n)).setEnabled(true);
        u("jpd_1_12", QStringLiteral("22222222222"));
        u("jpd_1_18", QStringLiteral("5a"));
        u("j_1_B_I", QStringLiteral("33333333333"));
        u("jpd_1_8", QString::fromUtf8(c.oznaka));
        EXPECT_EQ(k().get(QStringLiteral("jpd_1_9")).enabled(), c.obveznik);
        EXPECT_EQ(k().get(QStringLiteral("jpd_1_18")).enabled(), c.obveznik);
        // The house number typed above must survive when the payer is open and be gone when it is
        // closed, hence the comparison of two conditions instead of a fixed text.
        EXPECT_EQ(t("jpd_1_18").isEmpty(), !c.obveznik);
        EXPECT_EQ(t("j_1_B_I"), QString::fromUtf8(c.oibB));
    }
    // A later change of the OIB follows into page B as well.
    u("jpd_1_8", QStringLiteral("3"));
    // Here only the OIB changes while code 3 stands, so the copy to page B has to come from the
    // OIB field's own change and not from the code's.
    u("jpd_1_7", QStringLiteral("44444444444"));
    EXPECT_EQ(t("j_1_B_I"), QStringLiteral("44444444444"));
}

// Writing a firm name empties both name fields of the person, since a party is either one or the
// other. The sum reads and writes amounts with a dot for thousands and a comma for decimals:
// 1.000,50 + 99,50 = 1.100,00.
TEST_F(Joppd, AFirmNameClearsThePersonAndV1IsTheSumOfItsParts) {
    u("jpd_1_72", QStringLiteral("Ana"));
    u("jpd_1_73", QStringLiteral("Anić"));
    u("jpd_1_4", QStringLiteral("Firma d.o.o."));
    EXPECT_EQ(t("jpd_1_72"), QString());
    EXPECT_EQ(t("jpd_1_73"), QString());
    u("jpd_1_34", QStringLiteral("1.000,50"));
    u("jpd_1_35", QStringLiteral("99,50"));
    EXPECT_EQ(t("jpd_1_33"), QStringLiteral("1.100,00"));
}

// One continuous session on page B: add two lines, browse, choose, update, delete both. The
// current line moves along with it, and update and deletion act on that line, so each block
// depends on where the previous one stopped.
TEST_F(Joppd, LinesAreAddedCountedBrowsedAndDeleted) {
    // An empty table already has two rows, the headings and one blank line. The first payee fills
    // that blank row, so the count stays 2 after the first addition and becomes 3 only after the
    // second.
    ASSERT_EQ(b().rowCount(), 2);
    EXPECT_EQ(b().colCount(), 39);
    EXPECT_EQ(b().cell(0, 0), QStringLiteral("1. Redni broj"));

    primatelj(QStringLiteral("Ana Anić"), QStringLiteral("12345678903"), QStringLiteral("1234,5"));
    j->bt_j_1_dodajClick();
    EXPECT_EQ(b().rowCount(), 2);
    EXPECT_EQ(b().cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(b().cell(4, 1), QStringLiteral("Ana Anić"));
    // The typed "1234,5" comes out in the table with a thousands dot and two decimals, and the
    // amount nobody typed is stored as "0,00", not as an empty cell.
    EXPECT_EQ(b().cell(15, 1), QStringLiteral("1.234,50"));
    EXPECT_EQ(b().cell(16, 1), QStringLiteral("0,00"));
    EXPECT_EQ(t("jpd_1_14"), QStringLiteral("1"));
    EXPECT_EQ(j->statusPrimatelj(), QStringLiteral("Str. B - Ana Anić"));

    // The same OIB on a second line is still one person.
    primatelj(QStringLiteral("Ana Anić"), QStringLiteral("12345678903"), QStringLiteral("0"));
    // The amount 0 sets this line apart from the first one, which has 1.234,50; the browsing
    // checks below tell by that field which line was loaded.
    j->bt_j_1_dodajClick();
    EXPECT_EQ(b().rowCount(), 3);
    EXPECT_EQ(b().cell(0, 2), QStringLiteral("2"));
    EXPECT_EQ(t("jpd_1_14"), QStringLiteral("2"));
    // jpd_1_14 counts lines and jpd_1_13 counts different OIBs, so two lines of one person give 2
    // and 1. Once the second line gets another OIB further down, both are 2.
    EXPECT_EQ(t("jpd_1_13"), QStringLiteral("1"));

    // Browsing: the edges say so and move nothing.
    j->bt_B_zadnjiClick();
    // The line just added is the current one, so asking for the last line finds the window already
    // there. The messages are never cleared in this test, which is why the later check expects the
    // whole list so far.
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Zadnji!")});
    j->bt_B_prviClick();
    EXPECT_EQ(j->tekuciRedak(), 1);
    EXPECT_EQ(t("j_1_15"), QStringLiteral("1.234,50"));
    j->bt_B_ptrethodniClick();
    j->bt_B_sljedeciClick();
    EXPECT_EQ(j->tekuciRedak(), 2);
    j->bt_B_sljedeciClick();
    EXPECT_EQ(poruke, (QStringList{QStringLiteral("Zadnji!"), QStringLiteral("Prvi!"),
                                   QStringLiteral("Zadnji!")}));
    EXPECT_EQ(t("j_1_15"), QStringLiteral("0,00"));

    // A line chosen in the table is loaded as well.
    j->sg_j_1SelectCell(4, 1);
    EXPECT_EQ(t("j_1_15"), QStringLiteral("1.234,50"));
    j->sg_j_1SelectCell(4, 2);

    // Updating the current line rewrites it in place.
    u("j_1_3", QStringLiteral("98765432106"));
    j->bt_j_1_azurirajClick();
    EXPECT_EQ(b().cell(3, 2), QStringLiteral("98765432106"));
    EXPECT_EQ(t("jpd_1_13"), QStringLiteral("2"));

    j->bt_sg_minusClick();
    EXPECT_EQ(b().rowCount(), 2);
    EXPECT_EQ(b().cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(t("jpd_1_14"), QStringLiteral("1"));

    // Deleting the only line empties the counts and clears the entry.
    j->bt_sg_minusClick();
    // The table never shrinks below the headings and one row: the last line is blanked, not
    // removed. The two counts become empty texts here, not "0", while the coded entry fields j_1_7
    // and j_1_35 do go back to "0".
    EXPECT_EQ(b().rowCount(), 2);
    EXPECT_EQ(b().cell(0, 1), QString());
    EXPECT_EQ(b().cell(4, 1), QString());
    EXPECT_EQ(t("jpd_1_13"), QString());
    EXPECT_EQ(t("jpd_1_14"), QString());
    EXPECT_EQ(t("j_1_4"), QString());
    EXPECT_EQ(t("j_1_7"), QStringLiteral("0"));
    EXPECT_EQ(t("j_1_35"), QStringLiteral("0"));
}

// What a field becomes depends on the field and its content. The codes of points 2 and 3 are
// emptied unless they hold "0", so "01333" goes and "0" stays; j_1_7 and j_1_33 get "0" even from
// an empty text; amounts get "0,00"; names and dates are emptied.
TEST_F(Joppd, ClearingTheEntryKeepsAZeroAndResetsTheCodedFields) {
    const struct {
        const char* polje;
        const char* prije;
        const char* poslije;
    } cases[] = {
        {"j_1_2", "0", "0"},         {"j_1_1", "01333", ""},       {"j_1_12", "0", "0"},
        {"j_1_4", "Ana", ""},        {"j_1_7", "3", "0"},          {"j_1_33", "", "0"},
        {"j_1_15", "12,00", "0,00"}, {"j_1_13", "01.03.2015", ""},
    };
    for (const auto& c : cases) u(c.polje, QString::fromUtf8(c.prije));
    j->bt_B_obrisi_poljaClick();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.polje);
        EXPECT_EQ(t(c.polje), QString::fromUtf8(c.poslije));
    }
}

// The pattern has to cover the whole cell, so "Ivo" does not find "Ivo Ivić". Letter case is
// ignored, also for ć. "Iv*" fits rows 1 and 2 and the first one is returned; -1 means nothing was
// found. This list has no heading row, so row 0 is a payee too.
TEST_F(Joppd, TheQuickListFindsWholeCellsWithWildcards) {
    Grid g(11, 3);
    g.setCell(4, 0, QStringLiteral("Ana Anić"));
    g.setCell(4, 1, QStringLiteral("Ivo Ivić"));
    g.setCell(4, 2, QStringLiteral("Ivana"));
    const struct {
        const char* tekst;
        int redak;
    } cases[] = {
        {"Ivo Ivić", 1}, {"ivo ivić", 1}, {"Ivo", -1}, {"Iv*", 1}, {"?vana", 2}, {"Marko", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joppd2015::ListaPrimateljaTrazi(g, 4, QString::fromUtf8(c.tekst)), c.redak)
            << c.tekst;
}

TEST_F(Joppd, TheQuickListIsSavedInAFreshFolderAndRestoresPoints2To72) {
    const QString mapa = dir.path() + QStringLiteral("/LMR_JOPPD/");
    // Shows that adding a payee creates the folder by itself; nothing else in the test makes it.
    ASSERT_FALSE(QDir(mapa).exists());
    primatelj(QStringLiteral("Ana Anić"), QStringLiteral("12345678903"));
    j->bt_j_1_dodajClick();
    primatelj(QStringLiteral("Ivo Ivić"), QStringLiteral("98765432106"));
    j->bt_j_1_dodajClick();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(mapa + QStringLiteral("sg_str_B.txt")));

    // The next window loads it and restores points 2. to 7.2. only.
    otvori();
    auto& cb = k().get<ComboControl>(QStringLiteral("cb_sg_str_B"));
    ASSERT_EQ(cb.items().size(), 2u);
    EXPECT_EQ(cb.items()[1].text, QStringLiteral("Ivo Ivić"));
    // The stored payee was typed with 3 and 1 in these two points. Setting both to 0 before the
    // choice makes it visible if loading wrote them back, while j_1_8 must come back as the stored
    // 2.
    u("j_1_9", QStringLiteral("0"));
    u("j_1_10", QStringLiteral("0"));
    cb.userSelect(1);
    EXPECT_EQ(t("j_1_4"), QStringLiteral("Ivo Ivić"));
    EXPECT_EQ(t("j_1_3"), QStringLiteral("98765432106"));
    EXPECT_EQ(t("j_1_8"), QStringLiteral("2"));
    EXPECT_EQ(t("j_1_9"), QStringLiteral("0"));
    EXPECT_EQ(t("j_1_10"), QStringLiteral("0"));

    // Changing and deleting a payee are saved too.
    u("j_1_1", QStringLiteral("09999"));
    // Stores the changed entry over the chosen payee, here Ivo at index 1. Then index 0 is chosen
    // and deleted, so the one payee found after reopening must carry 09999: that proves the change
    // and the deletion both reached the file.
    j->SpeedButton2Click();
    cb.userSelect(0);
    j->SpeedButton1Click();
    EXPECT_EQ(cb.text(), QString());
    otvori();
    // Fetched again because the earlier reference belongs to the window that otvori() has just
    // replaced.
    auto& cb2 = k().get<ComboControl>(QStringLiteral("cb_sg_str_B"));
    ASSERT_EQ(cb2.items().size(), 1u);
    cb2.userSelect(0);
    EXPECT_EQ(t("j_1_1"), QStringLiteral("09999"));
}

// A plain file occupies the folder's name, so the folder cannot be created and saving the list
// fails. The failure is reported once and the page-B line stays, because the list is only a
// convenience beside the report.
TEST_F(Joppd, AQuickListThatCannotBeWrittenSaysSoAndTheLineStays) {
    // A file where the report folder should be.
    QFile f(dir.path() + QStringLiteral("/LMR_JOPPD"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    primatelj(QStringLiteral("Ana Anić"), QStringLiteral("12345678903"));
    j->bt_j_1_dodajClick();
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].contains(QStringLiteral("lista primatelja nije spremljena")))
        << poruke[0].toStdString();
    EXPECT_EQ(b().cell(4, 1), QStringLiteral("Ana Anić"));
}

// The settings folder is looked for at each call, not once at construction: the same window
// answers with the report folder before mkpath and with the settings folder after it. Both answers
// end with a slash, so a file name can be appended directly.
TEST_F(Joppd, TheSettingsFolderIsTheReportFolderWhenItExists) {
    EXPECT_EQ(j->mapa(), QDir(dir.path()).absoluteFilePath(QStringLiteral("LMR_JOPPD")) + u'/');
    const QString postavke = dir.path() + QStringLiteral("/moj");
    Joppd2015 bez(postavke, dir.path());
    EXPECT_EQ(bez.MapaZaSpremanje(), j->mapa());
    ASSERT_TRUE(QDir().mkpath(postavke));
    EXPECT_EQ(bez.MapaZaSpremanje(), QDir(postavke).absolutePath() + u'/');
}

// The items are whole descriptions, and only the leading character goes into the field; poljeB
// gives the field's name for a page-B column. The sizes are checked first, so that an index past
// the end stops the test before the selection.
TEST_F(Joppd, CodeCombosWriteTheirFirstCharacter) {
    const struct {
        int broj;
        int stavka;
        const char* kod;
        size_t stavki;
    } cases[] = {{7, 4, "4", 5}, {8, 2, "2", 3}, {9, 5, "5", 6}, {10, 3, "3", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broj);
        auto& cb = k().get<ComboControl>(QStringLiteral("cb_j_1_%1").arg(c.broj));
        ASSERT_EQ(cb.items().size(), c.stavki);
        cb.userSelect(c.stavka);
        EXPECT_EQ(j->tekst(Joppd2015::poljeB(c.broj)), QString::fromUtf8(c.kod));
    }
    EXPECT_TRUE(Joppd2015::sifreB(7)[4].endsWith(QStringLiteral("kao 18 mj.")));
}

// Columns 0, 1 and 3 of the town table hold the county, the town and its code. The county is
// compared without regard to letter case, so the rows in capitals and in small letters both belong
// to "Zagrebačka županija/1", and the row of Zagreb does not.
TEST_F(Joppd, ACountyListsItsTownsAndATownWritesItsCode) {
    Grid gradovi(4, 4);
    gradovi.setFixedRows(1);
    const char* redovi[][4] = {
        {"ZAGREBAČKA ŽUPANIJA", "Samobor", "", "3751"},
        {"GRAD ZAGREB", "Zagreb", "", "1333"},
        {"Zagrebačka županija", "Velika Gorica", "", "4715"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) gradovi.setCell(c, r + 1, QString::fromUtf8(redovi[r][c]));
    int ucitano = 0;
    j->postaviGradove([&]() -> const Grid* {
        ++ucitano;
        return &gradovi;
    });
    auto& zupa = k().get<ComboControl>(QStringLiteral("cb_tz_zupa"));
    auto& grad = k().get<ComboControl>(QStringLiteral("cb_tz_grad"));
    ASSERT_EQ(zupa.items().size(), 22u);
    zupa.userSelect(zupa.indexOfText(QStringLiteral("Zagrebačka županija/1")));
    EXPECT_EQ(ucitano, 1);
    // Three items are the prompt and the county's two towns, so the first real town stands at
    // index 1. The code 4715 is widened to five digits on its way into the field, 04715.
    ASSERT_EQ(grad.items().size(), 3u);
    EXPECT_EQ(grad.items()[0].text, QStringLiteral("Odaberite ..."));
    EXPECT_EQ(grad.items()[2].text, QStringLiteral("Velika Gorica/4715"));
    grad.userSelect(2);
    EXPECT_EQ(t("j_1_1"), QStringLiteral("04715"));
    zupa.userSelect(0);
    EXPECT_TRUE(grad.items().empty());

    // The second pair of combos serves point 3 in the same way; the last check makes sure it
    // leaves the code of point 2 alone.
    auto& zupa2 = k().get<ComboControl>(QStringLiteral("cb_zupa2"));
    auto& grad2 = k().get<ComboControl>(QStringLiteral("cb_grad2"));
    zupa2.userSelect(zupa2.indexOfText(QStringLiteral("Grad Zagreb/21")));
    grad2.userSelect(1);
    EXPECT_EQ(t("j_1_2"), QStringLiteral("01333"));
    EXPECT_EQ(t("j_1_1"), QStringLiteral("04715"));
}

TEST_F(Joppd, TheTreeShowsPagesAndTabsAndTheArrowsLeaveATabThroughIt) {
    const auto& s = Joppd2015::stablo();
    // A node is found by its text together with its letter, which names the page it belongs to. An
    // unknown pair gives -1 and so fails the comparison that uses it.
    auto indeks = [&](const char* tekst, const char* slovo) {
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].tekst == QString::fromUtf8(tekst) && s[i].slovo == QString::fromUtf8(slovo))
                return static_cast<int>(i);
        return -1;
    };
    using P = Joppd2015::Prikaz;
    const struct {
        const char* tekst;
        const char* slovo;
        P prikaz;
    } cases[] = {
        {"Str. A", "A", {0, 0}},
        {"VI.2.", "A", {0, 3}},
        {"Ostalo", "A", {0, 6}},
        {"Str. B - unos", "B", {1, 0}},
        {"11.-13.5.", "B", {1, 2}},
        {"Lista primatelja", "B", {1, 5}},
        {"Str. B - tablica", "C", {2, -1}},
        {"Primjeri", "F", {5, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        j->fc_joppd_1Change(indeks(c.tekst, c.slovo));
        EXPECT_EQ(j->prikaz(), c.prikaz);
    }
    // "Obrasci" leaves the page as it was.
    j->fc_joppd_1Change(indeks("Obrasci", "Obrasci"));
    // The page is still that of the last case, "Primjeri"; -1 as the second number stands for a
    // page without tabs.
    EXPECT_EQ(j->prikaz(), (P{5, -1}));

    j->fc_joppd_1Change(indeks("11.-13.5.", "B"));
    // The return value tells whether the key was used up by a jump. Up leaves the tab from j_1_15
    // but not from j_1_16, and Down leaves the previous tab from j_1_14, where Up does nothing.
    EXPECT_FALSE(j->tipka(QStringLiteral("j_1_16"), Joppd2015::Tipka::Gore));
    EXPECT_TRUE(j->tipka(QStringLiteral("j_1_15"), Joppd2015::Tipka::Gore));
    EXPECT_EQ(j->odabraniCvor(), indeks("1.-10.", "B"));
    EXPECT_EQ(j->prikaz(), (P{1, 1}));
    EXPECT_FALSE(j->tipka(QStringLiteral("j_1_14"), Joppd2015::Tipka::Gore));
    EXPECT_TRUE(j->tipka(QStringLiteral("j_1_14"), Joppd2015::Tipka::Dolje));
    EXPECT_EQ(j->odabraniCvor(), indeks("11.-13.5.", "B"));

    // A page or tab shown by code or by its tab takes the tree with it.
    auto& stranice = k().get<PageControl>(QStringLiteral("pc_joppd_1_0"));
    auto& tabA = k().get<PageControl>(QStringLiteral("pc_joppd_1_a"));
    auto& tabB = k().get<PageControl>(QStringLiteral("pc_joppd_1_b"));
    auto& stablo = k().get<TreeControl>(QStringLiteral("fc_joppd_1"));
    const struct {
        std::function<void()> pokazi;
        const char* tekst;
        const char* slovo;
    } pokazane[] = {
        {[&] { stranice.setActivePage(0); }, "VI.3.", "A"},
        {[&] { tabA.userSelectPage(1); }, "V.", "A"},
        {[&] { stranice.userSelectPage(1); }, "11.-13.5.", "B"},
        {[&] { tabB.setActivePage(4); }, "Postavke", "B"},
        {[&] { stranice.setActivePage(2); }, "Str. B - tablica", "C"},
        {[&] { stranice.setActivePage(4); }, "Upute", "E"},
    };
    // Sets page A's tab while page B is in front, so the first case finds "VI.3." when page A is
    // shown. The cases run in order: page B then still has the tab "11.-13.5." where the arrow key
    // above left it.
    tabA.setActivePage(4);
    for (const auto& p : pokazane) {
        SCOPED_TRACE(p.tekst);
        p.pokazi();
        EXPECT_EQ(j->odabraniCvor(), indeks(p.tekst, p.slovo));
        EXPECT_EQ(stablo.selected(), indeks(p.tekst, p.slovo));
    }
}

// The check looks at the whole text the field would get, so "1," is refused for its comma, and an
// empty text passes because a field must be clearable. The message names the refused character.
// The name field j_1_4 has no such limit and therefore no message.
TEST_F(Joppd, DigitFieldsRefuseOtherCharactersWithAMessage) {
    const auto polje = [&](const char* ime) -> EditControl& {
        return k().get<EditControl>(QString::fromLatin1(ime));
    };
    EXPECT_TRUE(polje("j_1_5").acceptsTyped(QStringLiteral("7")));
    EXPECT_TRUE(polje("j_1_4").acceptsTyped(QStringLiteral("a")));
    EXPECT_TRUE(polje("jpd_1_8").acceptsTyped(QString()));
    EXPECT_FALSE(polje("jpd_1_8").acceptsTyped(QStringLiteral("x")));
    EXPECT_FALSE(polje("j_1_B_I").acceptsTyped(QStringLiteral("1,")));
    EXPECT_EQ(polje("jpd_1_8").refusalFor(QStringLiteral("x")),
              QStringLiteral("Oznaka nije broj: x"));
    EXPECT_EQ(polje("j_1_B_I").refusalFor(QStringLiteral(",")),
              QStringLiteral("Oznaka nije broj: ,"));
    EXPECT_EQ(polje("j_1_4").refusalMessage(), QString());
}

// The page number of the annex decides the field, and spaces around the code are cut: " 7 "
// arrives as "7". Code 5 is typed first to close the payer, so the open payer at the end can only
// come from the chosen 7.
TEST_F(Joppd, AnnexPickersWriteTheChosenCodeIntoTheirField) {
    const struct {
        int stranica;
        const char* oznaka;
        const char* polje;
        const char* tekst;
    } cases[] = {
        {0, " 7 ", "jpd_1_8", "7"}, {1, "0001 ", "j_1_5", "0001"}, {2, "0101", "j_1_6", "0101"},
        {3, "17", "j_1_33", "17"},  {4, "1", "j_1_35", "1"},
    };
    u("jpd_1_8", QStringLiteral("5"));
    ASSERT_FALSE(k().get(QStringLiteral("jpd_1_9")).enabled());
    for (const auto& c : cases) {
        j->prilogOdabran(c.stranica, QString::fromUtf8(c.oznaka));
        EXPECT_EQ(t(c.polje), QString::fromUtf8(c.tekst)) << c.polje;
    }
    // The submitter code chosen in annex 1 runs the submitter rules.
    EXPECT_TRUE(k().get(QStringLiteral("jpd_1_9")).enabled());
}

TEST_F(Joppd, ADamagedQuickListIsKeptBeforeTheNextPayeeIsSaved) {
    const QString mapa = dir.path() + QStringLiteral("/LMR_JOPPD");
    ASSERT_TRUE(QDir().mkpath(mapa));
    QFile f(mapa + QStringLiteral("/sg_str_B.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nije tablica\r\n");
    f.close();
    // The window of the set-up started before the damaged file existed, so a second one is opened
    // to read it. It reports the damage once; the file is set aside only when a payee is saved.
    otvori();
    ASSERT_EQ(poruke.size(), 1);
    primatelj(QStringLiteral("Ana Anić"), QStringLiteral("12345678903"));
    j->bt_j_1_dodajClick();
    const QStringList kopije =
        QDir(mapa).entryList({QStringLiteral("sg_str_B-ostecena-*")}, QDir::Files);
    ASSERT_EQ(kopije.size(), 1);
    QFile kopija(mapa + u'/' + kopije[0]);
    ASSERT_TRUE(kopija.open(QIODevice::ReadOnly));
    // The copy must match byte for byte, including the line end, and the list itself starts again
    // with just the new payee.
    EXPECT_EQ(kopija.readAll(), QByteArray("nije tablica\r\n"));
    otvori();
    ASSERT_EQ(k().get<ComboControl>(QStringLiteral("cb_sg_str_B")).items().size(), 1u);
}

// The check runs when the field is left and only informs: the typed text stays. For the first ten
// digits 1234567890 the check digit is 3, so the ending 1 is refused; the last case is one digit
// short. The two fields have messages of their own.
TEST_F(Joppd, LeavingAnOibFieldSaysWhenItIsWrongAndKeepsTheText) {
    const struct {
        const char* polje;
        const char* oib;
        const char* poruka;
    } cases[] = {
        {"jpd_1_7", "12345678903", nullptr},
        {"jpd_1_7", "12345678901", "OIB nije dobar!"},
        {"j_1_3", "98765432106", nullptr},
        {"j_1_3", "9876543210", "OIB stjecatelja je formalno neispravan."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oib);
        poruke.clear();
        u(c.polje, QString::fromUtf8(c.oib));
        k().get(QString::fromUtf8(c.polje)).leave();
        EXPECT_EQ(poruke, c.poruka ? QStringList{QString::fromUtf8(c.poruka)} : QStringList{});
        EXPECT_EQ(t(c.polje), QString::fromUtf8(c.oib));
    }
}

TEST_F(Joppd, TheTreeControlChoosesWhatThePageControlsShow) {
    const auto& s = Joppd2015::stablo();
    auto indeks = [&](const char* tekst, const char* slovo) {
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].tekst == QString::fromUtf8(tekst) && s[i].slovo == QString::fromUtf8(slovo))
                return static_cast<int>(i);
        return -1;
    };
    auto& stablo = k().get<TreeControl>(QStringLiteral("fc_joppd_1"));
    auto stranica = [&](const char* ime) {
        return k().get<PageControl>(QString::fromLatin1(ime)).activePage();
    };
    ASSERT_EQ(stablo.count(), static_cast<int>(s.size()));
    EXPECT_EQ(stablo.nodes()[2].hint, s[2].opis);
    EXPECT_EQ(stablo.parentOf(indeks("Postavke", "B")), indeks("Str. B - unos", "B"));
    // Page A's first tab shows at the start.
    EXPECT_EQ(stablo.selected(), indeks("I.-IV.", "A"));
    EXPECT_EQ(stranica("pc_joppd_1_0"), 0);
    EXPECT_EQ(stranica("pc_joppd_1_a"), 0);
    EXPECT_EQ(k().get<PageControl>(QStringLiteral("pc_joppd_1_b")).pageCount(),
              Joppd2015::kTabovaB);

    // Each case gives the expected page and the tabs of pages A and B. A page out of view keeps
    // its tab, so "VI.3." leaves 4 for page A through all later rows. "Str. B - unos" goes to page
    // B's first tab, and "Obrasci" moves nothing. The rows therefore depend on their order.
    const struct {
        const char* tekst;
        const char* slovo;
        int str, a, b;
    } cases[] = {
        {"VI.3.", "A", 0, 4, 0}, {"14.1.-17.", "B", 1, 4, 3},     {"Str. B - unos", "B", 1, 4, 0},
        {"Upute", "E", 4, 4, 0}, {"Obrasci", "Obrasci", 4, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        stablo.setSelected(indeks(c.tekst, c.slovo));
        EXPECT_EQ(j->odabraniCvor(), indeks(c.tekst, c.slovo));
        EXPECT_EQ(stranica("pc_joppd_1_0"), c.str);
        EXPECT_EQ(stranica("pc_joppd_1_a"), c.a);
        EXPECT_EQ(stranica("pc_joppd_1_b"), c.b);
    }
    // A jump of the arrows selects the node in the tree too.
    stablo.setSelected(indeks("11.-13.5.", "B"));
    EXPECT_TRUE(j->tipka(QStringLiteral("j_1_15"), Joppd2015::Tipka::Gore));
    EXPECT_EQ(stablo.selected(), indeks("1.-10.", "B"));
    EXPECT_EQ(stranica("pc_joppd_1_b"), 1);
}

// Clicks the buttons themselves, which proves they are joined to their handlers. Two callbacks
// record what other parts of the window are told: one gets the number of a line loaded or updated,
// the other is asked to refresh the list of lines and gets 0 when no single line is meant.
TEST_F(Joppd, TheLineButtonsRunTheirHandlersAndTheLaterPartsHearOfTheLines) {
    std::vector<int> predani;
    int osvjezeno = 0;
    j->postaviRedakPredan([&](int r) { predani.push_back(r); });
    std::vector<int> osvjezeniRetci;
    j->postaviOsvjeziRetke([&](int redak) {
        ++osvjezeno;
        osvjezeniRetci.push_back(redak);
    });
    auto klik = [&](const char* gumb) {
        k().get<ButtonControl>(QString::fromLatin1(gumb)).click();
    };
    EXPECT_EQ(k().get<ButtonControl>(QStringLiteral("bt_j_1_dodaj")).caption(),
              QStringLiteral("Novi primatelj"));
    EXPECT_EQ(k().get<ButtonControl>(QStringLiteral("sb_j_1_33")).caption(),
              QStringLiteral("Nađi"));

    primatelj(QStringLiteral("Ana Anić"), QStringLiteral("94577403194"));
    klik("bt_j_1_dodaj");
    primatelj(QStringLiteral("Ivo Ivić"), QStringLiteral("69435151530"));
    klik("bt_j_1_dodaj");
    EXPECT_EQ(osvjezeno, 2);
    EXPECT_EQ(j->statusPrimatelj(), QStringLiteral("Str. B - Ivo Ivić"));
    klik("bt_sg_pocetak");
    EXPECT_EQ(t("j_1_4"), QStringLiteral("Ana Anić"));
    klik("bt_sg_prethodni");
    // At the first line the button only gives its message. Nothing is loaded again, so this click
    // leaves no entry in the list of reported lines checked below.
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Prvi!")});
    u("j_1_15", QStringLiteral("100,00"));
    klik("bt_j_1_azuriraj");
    EXPECT_EQ(b().cell(15, 1), QStringLiteral("100,00"));
    EXPECT_EQ(osvjezeno, 3);
    klik("bt_sg_kraj");
    klik("bt_sg_minus");
    EXPECT_EQ(osvjezeno, 4);
    EXPECT_EQ(b().rowCount(), 2);
    EXPECT_EQ(t("j_1_4"), QStringLiteral("Ana Anić"));
    // Loaded: the first line; updated: the first; loaded: the last, then
    // the line left after the deletion.
    EXPECT_EQ(predani, (std::vector<int>{1, 1, 2, 1}));
    // Only the update names its line: the combo changes that item alone.
    EXPECT_EQ(osvjezeniRetci, (std::vector<int>{0, 0, 1, 0}));
    klik("bt_B_obrisi_polja");
    EXPECT_EQ(t("j_1_4"), QString());
    EXPECT_EQ(t("j_1_7"), QStringLiteral("0"));
}
