/*
 * Checks the pages of the working-time window: the column navigator, the page buttons with their
 * captions, the status label and the title rows' format. The fixture makes the window with the
 * date 5 March 2024; drustvo() writes a company with two workers to the data files, makes the
 * window again and ticks the choice that lets a month be opened. The tests then act through the
 * controls as a user would, or call the handlers, and read the result from the same controls.
 */
#include "forms/books/erv/erv_stranice.h"

#include <gtest/gtest.h>

#include <QDir>

#include "common/paths.h"
#include "erv_okolina.h"
#include "forms/books/erv/erv.h"
#include "platform/base/clock.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"
#include "platform/controls/list_box.h"
#include "platform/controls/page_buttons.h"
#include "platform/grid/grid_datoteka.h"

using namespace veltrano;
using namespace veltrano::erv;

namespace {

using S = QString;

struct StraniceTest : erv::test::OkolinaErv {
    StraniceTest() : OkolinaErv(QDateTime(QDate(2024, 3, 5), QTime(10, 30))) {}
    void SetUp() override {
        OkolinaErv::SetUp();
        stvori();
    }
    // Company 101 "Alfa" with Ana Šarić and Ivo Čop, chosen, "Svi" ticked.
    void drustvo() {
        // Row 1 already holds code 101 on a first start, so the name alone completes the company.
        // It is saved here because the window is made anew below.
        m->sg_drustva().setCell(kNazivDrustva, 1, S("Alfa"));
        m->bt_spremi_0Click();
        RadniciPocetno(m->radnici(), S("101"), Clock::today());
        Grid& r = m->sg_radnici();
        // The title row and two workers; red 1 and 2 are both the row and the running number.
        r.setRowCount(3);
        const std::array<std::array<const char16_t*, 3>, 2> radnici = {
            {{u"1001", u"Ana", u"Šarić"}, {u"1002", u"Ivo", u"Čop"}}};
        for (int red = 1; red <= 2; ++red) {
            const auto& p = radnici[static_cast<size_t>(red - 1)];
            r.setCell(kRedniBroj, red, QString::number(red));
            r.setCell(kSifraRadnika, red, QString::fromUtf16(p[0]));
            r.setCell(kIme, red, QString::fromUtf16(p[1]));
            r.setCell(kPrezime, red, QString::fromUtf16(p[2]));
            r.setCell(kNocOd, red, S("22:00"));
            r.setCell(kNocDo, red, S("6:00"));
        }
        GridDatoteka::save(r, PutDatoteke(Radnici, S("101")));
        AutoPocetno(m->autoUnos());
        Grid& a = m->sg_auto();
        // The settings table has kPrviAuto title rows, so worker red stands in row kPrviAuto + red
        // - 1.
        a.setRowCount(kPrviAuto + 2);
        for (int red = 1; red <= 2; ++red) {
            const auto& p = radnici[static_cast<size_t>(red - 1)];
            const int ar = kPrviAuto + red - 1;
            a.setCell(0, ar, QString::fromUtf16(p[0]));
            a.setCell(1, ar, QString::fromUtf16(p[1]) + u' ' + QString::fromUtf16(p[2]));
            a.setCell(2, ar, S("8:00"));
            a.setCell(3, ar, S("16:00"));
        }
        GridDatoteka::save(a, PutDatoteke(Auto, S("101")));
        // The files must be written before this call, since the new window shows what they hold.
        stvori();
        // The company comes before "Svi", which is refused while no company is chosen.
        m->oznaci(m->cvorDrustva(S("101")));
        m->oznaci(m->cvorSvi());
        ASSERT_EQ(m->drustvo(), S("101")) << m->poruke().join(u'\n').toStdString();
    }
    PageButtonsControl& gumbi() const { return m->stranice().bg_tablice(); }
    QStringList stavke() const {
        QStringList s;
        for (const ComboItem& i : m->stranice().lb_stupci().items()) s << i.text;
        return s;
    }
    // Looks the label up by its name, so the tests see the text that the window shows.
    QString status() const { return kontrole->get<LabelControl>(S("lb_radnik")).text(); }
};

}  // namespace

// Each page's navigator: one item per column, headings where they change,
// the sub-headings of a spanning heading marked "> " on the pages that have
// them; the companies page lists nothing.
TEST_F(StraniceTest, TheNavigatorListsEachPagesColumnsUnderTheirHeadings) {
    const struct {
        int stranica;
        int stupaca;
        // Samples only: the column index and its expected item. The full number of items is
        // checked through stupaca.
        std::vector<std::pair<int, const char16_t*>> stavke;
    } slucajevi[] = {
        {StrDrustva, 0, {}},
        {StrRadnici,
         kStupciRadnika,
         {{0, u"Red. br. [0]"}, {3, u"Ime [3]"}, {30, u"Ugovoreni broj radnih sati po danu [30]"}}},
        {StrEvidencija,
         kStupciEvidencije,
         {{0, u"Dan u mjesecu [0]"},
          {5, u"Završetak rada [5]"},
          {6, u"Dnevno radno vrijeme [6]"},
          {7, u"> Rad noću [7]"},
          {8, u"> Prekovrem. rad [8]"},
          {11, u"> I smjena [11]"},
          {13, u"> III smjena [13]"},
          {14, u"Sati za blagd. ili ner. dan [14]"},
          {17, u"Bolovanje [17]"},
          {18, u"> Na teret poslodavca [18]"},
          {21, u"> Bolovanje u trudnoći [21]"},
          {22, u"Roditeljski dopust [22]"},
          {28, u"Ukupno [28]"}}},
        {StrAuto,
         kStupciAuto,
         {{1, u"Ime i prezime [1]"},
          {4, u"Dnevno radno vrijeme [4]"},
          {5, u"> Rad noću [5]"},
          {28, u"Tjedni raspored [28]"}}},
        {StrUkupno,
         kStupciUkupno,
         {{0, u"Ime i prezime [0]"},
          {1, u"Dnevno radno vrijeme [1]"},
          {8, u"> III smjena [8]"},
          {12, u"Bolovanje [12]"},
          {16, u"> Bolovanje u trudnoći [16]"},
          {23, u"Ukupno [23]"}}},
    };
    // The order must follow the page constants, because the page number is used as the index.
    const std::array<SheetGrid*, 5> tablice = {&m->drustva(), &m->radnici(), &m->evidencija(),
                                               &m->autoUnos(), &m->ukupno()};
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.stranica);
        const QStringList stavke =
            StupciNavigatora(*tablice[static_cast<size_t>(s.stranica)], s.stranica);
        // Stops the test on a wrong count, since the samples below index the list directly.
        ASSERT_EQ(stavke.size(), s.stupaca);
        for (const auto& [n, tekst] : s.stavke) EXPECT_EQ(stavke[n], QString::fromUtf16(tekst));
    }
    // A totals table that has no headings yet lists nothing.
    m->sg_ukupno().setCell(0, 0, {});
    EXPECT_TRUE(StupciNavigatora(m->ukupno(), StrUkupno).isEmpty());

    // The bold items are headings that stand by themselves or open a group; in the record column
    // 17 is bold and its sub-headings from 18 on are not.
    const std::vector<std::pair<int, QSet<int>>> podebljani = {
        {StrDrustva, {}},
        {StrRadnici, {3, 4, 5, 7, 10, 11, 13, 14, 15, 17, 30}},
        {StrEvidencija, {3, 6, 17, 28}},
        {StrAuto, {1, 4, 15, 26}},
        {StrUkupno, {0, 1, 12, 23}},
    };
    for (const auto& [stranica, stupci] : podebljani)
        EXPECT_EQ(PodebljaniStupci(stranica), stupci) << stranica;
}

// Pressing a page button switches the page: the caption left goes grey and
// regular, the new one black and bold, the status label is cleared and the
// navigator lists the new table's columns with its bold items.
TEST_F(StraniceTest, APageButtonSwitchesThePageItsCaptionsAndTheNavigator) {
    // A look is the caption's colour and whether it is bold.
    const PageButtonsControl::Look siva{ControlColor{128, 128, 128}, false};
    const PageButtonsControl::Look crna{ControlColor{0, 0, 0}, true};
    EXPECT_EQ(gumbi().itemIndex(), StrDrustva);
    EXPECT_EQ(gumbi().look(StrDrustva), crna);
    EXPECT_EQ(gumbi().look(StrUkupno), siva);
    EXPECT_TRUE(stavke().isEmpty());
    EXPECT_FALSE(gumbi().buttonEnabled(StrRadnici)) << "no company chosen";

    drustvo();
    ASSERT_TRUE(gumbi().buttonEnabled(StrRadnici));
    // Puts a name in the status label first, so that the page switch has something to clear.
    m->sg_drustva().setCurrentCell(2, 1);
    EXPECT_EQ(status(), S("Alfa"));
    gumbi().userPress(StrRadnici);
    EXPECT_EQ(m->stranica(), StrRadnici);
    EXPECT_EQ(status(), QString()) << "a page switch clears the status label";
    EXPECT_EQ(gumbi().look(StrDrustva), siva);
    EXPECT_EQ(gumbi().look(StrRadnici), crna);
    ASSERT_EQ(stavke().size(), kStupciRadnika);
    EXPECT_TRUE(m->stranice().lb_stupci().bold(30));
    EXPECT_FALSE(m->stranice().lb_stupci().bold(6));
    // The label follows the current row: row 2 is the second worker, whatever the column.
    m->sg_radnici().setCurrentCell(5, 2);
    EXPECT_EQ(status(), S("Ivo Čop"));
    // The button is disabled while no record is open, so the press has no effect on the page.
    gumbi().userPress(StrEvidencija);
    EXPECT_EQ(m->stranica(), StrRadnici) << "the record is closed";

    // Opening the month switches by code, and the navigator follows.
    m->bt_filtrirajClick();
    ASSERT_TRUE(m->otvorena());
    EXPECT_EQ(gumbi().itemIndex(), StrEvidencija);
    EXPECT_EQ(gumbi().look(StrRadnici), siva);
    EXPECT_EQ(gumbi().look(StrEvidencija), crna);
    // value() gives an empty text when the list is too short, so a missing item fails the
    // comparison and does not stop the run.
    EXPECT_EQ(stavke().value(6), S("Dnevno radno vrijeme [6]"));
    EXPECT_TRUE(m->stranice().lb_stupci().bold(17));

    // A click on column 16 moves the current cell there in its row.
    Grid& e = m->sg_evidencija();
    // The record hides the rows of other days, so a shown row has to be mapped to its real one.
    // Below the titles and totals stand day 5 of Ana and day 5 of Ivo; the second is real row 3 +
    // 31 + 4 = 38.
    const int red = e.realRow(kPrviDan + 1);
    e.setCurrentCell(4, red);
    m->stranice().lb_stupci().userClick(16);
    EXPECT_EQ(e.currentCol(), 16);
    EXPECT_EQ(e.currentRow(), red);

    // The settings page: its status label and its jumps to the first and
    // the last settings row.
    gumbi().userPress(StrAuto);
    ASSERT_EQ(m->stranica(), StrAuto);
    Grid& a = m->sg_auto();
    ASSERT_EQ(a.rowCount(), kPrviAuto + 2);
    m->stranice().bt_dolje_2Click();
    // With two workers the last settings row is kPrviAuto + 1, and the jump lands in column 2, the
    // start time.
    EXPECT_EQ(std::pair(a.currentCol(), a.currentRow()), std::pair(2, kPrviAuto + 1));
    EXPECT_EQ(status(), S("Ivo Čop"));
    m->stranice().bt_gore_2Click();
    EXPECT_EQ(std::pair(a.currentCol(), a.currentRow()), std::pair(2, kPrviAuto));
    EXPECT_EQ(status(), S("Ana Šarić"));
    // Calls the handler directly with the column; the row stays at the one the last jump chose.
    m->stranice().lb_stupciClick(26);
    EXPECT_EQ(std::pair(a.currentCol(), a.currentRow()), std::pair(26, kPrviAuto));

    // Paging the calendar to another month closes the record.
    m->kal_od().userShowMonth(2024, 4);
    // The settings and record pages need an open record, so the window falls back to the workers
    // page and the navigator lists that table again.
    EXPECT_FALSE(m->otvorena());
    EXPECT_EQ(gumbi().itemIndex(), StrRadnici);
    EXPECT_FALSE(gumbi().buttonEnabled(StrEvidencija));
    EXPECT_FALSE(gumbi().buttonEnabled(StrAuto));
    EXPECT_EQ(stavke().size(), kStupciRadnika);
}

// The companies' and workers' title rows are bold, the companies' centred.
TEST_F(StraniceTest, TitleRowsOfCompaniesAndWorkersAreBold) {
    // Pairs title cells with body cells of the same tables, so a format that spread from row 0 to
    // the rows below would be noticed.
    const struct {
        SheetGrid* tablica;
        int stupac, red;
        bool bold;
        CellAlign poravnanje;
    } slucajevi[] = {
        {&m->drustva(), 1, 0, true, CellAlign::Center},
        {&m->drustva(), 8, 0, true, CellAlign::Center},
        {&m->drustva(), 6, 1, false, CellAlign::Default},
        {&m->radnici(), 4, 0, true, CellAlign::Center},
        {&m->radnici(), 4, 1, false, CellAlign::Default},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(s.stupac).arg(s.red).toStdString());
        const CellFormat f = s.tablica->format(s.stupac, s.red);
        EXPECT_EQ(f.bold, s.bold);
        EXPECT_EQ(f.align, s.poravnanje);
    }
}
