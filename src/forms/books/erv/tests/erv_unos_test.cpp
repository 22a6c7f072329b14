/*
 * Tests the entry of working hours into an opened month, by hand over chosen cells and by the
 * automatic fill, and the yearly holiday lists that steer both. In the fixture, drustvo() builds a
 * company's files and starts a new form on them, and otvori() opens a month; raspon() with
 * bt_unosJedanEvdClick(), or popuni(), then writes into sg_evidencija. Manual entry leaves the
 * record marked as changed, while the fill saves it. A holiday list, or a server to fetch it from,
 * has to be in place before otvori(), because opening the month is what looks for it.
 */
#include "forms/books/erv/erv_unos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <functional>
#include <map>
#include <tuple>

#include "common/paths.h"
#include "common/usluge.h"
#include "common/verzija.h"
#include "erv_okolina.h"
#include "erv_praznici_pomoc.h"
#include "forms/books/erv/erv.h"
#include "forms/books/erv/erv_kartica_auto.h"
#include "forms/books/erv/erv_praznici.h"
#include "local_http_server.h"
#include "platform/base/clock.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"
#include "platform/grid/cell_choice.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::erv;
using namespace veltrano::erv::test;

namespace {

using S = QString;

// The schedules are taken by position, so the order of TjedniRasporedi() matters here: two of 40
// hours, then two of x hours. A changed order would give the cases other schedules without a
// compile error.
const QString k5x8 = TjedniRasporedi().at(0);   // "5 dana, 40 sati, ..."
const QString k6x40 = TjedniRasporedi().at(1);  // "6 dana, 40 sati, ..."
const QString k5xY = TjedniRasporedi().at(2);   // "5 dana, x sati, ..."
const QString k6xY = TjedniRasporedi().at(3);   // "6 dana, x sati, ..."

// A worker of company 101 with the automatic settings of one working day.
struct Radnik {
    QString sifra, ime, prezime;
    QString od = S("8:00"), kraj = S("16:00");
    // With "DA" the hours also go into a shift column: 13 for 22:00-6:00 and 11 for 7:00-12:00. On
    // the holiday of 6 January 2024 column 11 stays empty.
    QString smjenski = S("NE");
    QString raspored = k5x8;
    // Only the whole hours count where a schedule of x hours uses this: "7:30" is taken as 7.
    QString ugovoreno = S("8:00");
    // When false, drustvo() writes the worker but no row of automatic settings, which is one of
    // the two ways to make the fill refuse.
    bool postavke = true;
};

// The record of one company: its workers and settings saved, a month opened.
struct Mjesec : OkolinaErv {
    bool internet = true;
    PostavkeUsluga prije;

    Mjesec() : OkolinaErv(QDateTime(QDate(2024, 3, 5), QTime(10, 30))) {}
    void SetUp() override {
        OkolinaErv::SetUp();
        // postavkeUsluga() hands out shared settings that outlive a test, so they are kept here
        // and put back in TearDown(). The download server is cleared as a common start; only the
        // holiday download test sets one.
        prije = postavkeUsluga();
        postavkeUsluga().posluziteljPreuzimanja.clear();
        postaviProvjeruInterneta([this] { return internet; });
    }
    void TearDown() override {
        OkolinaErv::TearDown();
        // The check installed in SetUp() captures this fixture, so it must be taken out before the
        // fixture is destroyed.
        postaviProvjeruInterneta(nullptr);
        postavkeUsluga() = prije;
    }
    void drustvo(const std::vector<Radnik>& radnici) {
        // The old form goes before its folder does, so the files are not removed from under a
        // living form. Each call therefore starts with no data of an earlier case.
        m.reset();
        QDir(paths::MapaErv()).removeRecursively();
        stvori();
        m->sg_drustva().setCell(kNazivDrustva, 1, S("Alfa"));
        // The first company saved into the emptied folder gets the code 101. The file paths below
        // and the check at the end rely on it.
        m->bt_spremi_0Click();
        RadniciPocetno(m->radnici(), S("101"), Clock::today());
        AutoPocetno(m->autoUnos());
        Grid& g = m->sg_radnici();
        Grid& a = m->sg_auto();
        // The two grids are counted apart: they start at different rows, and a worker without
        // settings moves on only the first.
        int red = 1, redA = kPrviAuto;
        for (const Radnik& r : radnici) {
            g.setRowCount(red + 1);
            g.setCell(kSifraRadnika, red, r.sifra);
            g.setCell(kIme, red, r.ime);
            g.setCell(kPrezime, red, r.prezime);
            g.setCell(kNocOd, red, S("22:00"));
            g.setCell(kNocDo, red, S("6:00"));
            g.setCell(kUgovoreniSati, red++, r.ugovoreno);
            if (!r.postavke) continue;
            const auto od = CitajVrijeme(r.od), kraj = CitajVrijeme(r.kraj);
            // The hours come from the form's own reckoning. If a time cannot be read, as with the
            // empty end in "no end of work", "8" stands in, so that only the time itself is
            // unusable in the settings row.
            const QString sati = od && kraj ? m->SatiRaspona(r.sifra, *od, *kraj).ukupno : S("8");
            a.setRowCount(redA + 1);
            const std::map<int, QString> celije = {
                {0, r.sifra},
                {1, r.ime + u' ' + r.prezime},
                {2, r.od},
                {3, r.kraj},
                {4, sati + S("\r\n(") + r.od + u'-' + r.kraj + u')'},
                {26, sati},
                {27, r.smjenski},
                {28, r.raspored}};
            for (const auto& [c, t] : celije) a.setCell(c, redA, t);
            ++redA;
        }
        GridDatoteka::save(g, PutDatoteke(Radnici, S("101")));
        GridDatoteka::save(a, PutDatoteke(Auto, S("101")));
        // The grids were filled and saved behind the form's back, so a new form is started to work
        // from the files, as it would after a restart.
        stvori();
        m->oznaci(m->cvorDrustva(S("101")));
        ASSERT_EQ(m->drustvo(), S("101")) << m->poruke().join(u'\n').toStdString();
    }
    // Opens the month of `dan` for one ticked worker (the whole month) or all.
    void otvori(const QDate& dan, const QString& radnik = S("1001"), const QDate& doDana = {}) {
        // The button is a switch: on an open record it closes it. Without this first click, the
        // one below would close the month instead of opening the new one.
        if (m->otvorena()) m->bt_filtrirajClick();
        m->oznaci(radnik.isEmpty() ? m->cvorSvi() : m->cvorRadnika(radnik));
        // The whole month of the date is opened in either case. The range matters to the fills
        // limited to chosen days, and without `doDana` it is a single day.
        m->kal_od().setRange(dan, doDana.isValid() ? doDana : dan);
        m->bt_filtrirajClick();
        ASSERT_TRUE(m->otvorena()) << m->poruke().join(u'\n').toStdString();
    }
    // The row of a day of the first worker's month.
    static int red(int dan) { return kPrviDan + dan - 1; }
    QString celija(int stupac, int dan) const { return m->sg_evidencija().cell(stupac, red(dan)); }
    void raspon(const QString& od, const QString& kraj) {
        m->kontrole().get<EditControl>(S("tm_odEvd")).setText(od);
        m->kontrole().get<EditControl>(S("tm_doEvd")).setText(kraj);
    }
    ComboControl& subote() { return m->kontrole().get<ComboControl>(S("cbSubote")); }
    void popuni(int opseg) {
        m->kontrole().get<ComboControl>(S("cb_auto")).userSelect(opseg);
        EXPECT_TRUE(m->bt_auto_okClick()) << m->poruke().join(u'\n').toStdString();
    }
};

// The cells a case expects: column, day and text.
struct Ocekivano {
    int stupac, dan;
    QString tekst;
};

TEST_F(Mjesec, ManualEntryWritesTheRangeIntoTheChosenCellsByColumnAndWeekendChoice) {
    const struct {
        const char* slucaj;
        QDate mjesec;
        Radnik radnik;
        // Times may be typed in a short form: "8" and "16.00" in the annual leave case are read as
        // 8:00 and 16:00.
        QString od, kraj;
        int vikend;  // -1: the list's text typed over
        // The choice is made before the button is clicked. Choosing the start column fills more
        // than itself: in the first case the end, the hours and the day's total follow. As
        // 22:00-6:00 is just the night range drustvo() sets, those hours land in columns 7 and 13.
        std::function<void(CellChoice&)> izbor;
        std::vector<Ocekivano> celije;
        // The 8 comes from day 20, which the loop sets before the entry. A case that also enters 8
        // hours of leave expects 8 + 8 = 16.
        QString ukupno16 = S("8");  // the totals row of annual leave
    } slucajevi[] = {
        {"22:00-6:00 into the start of a shift worker",
         QDate(2024, 3, 5),
         {S("1001"), S("Ana"), S("Šarić"), S("8:00"), S("16:00"), S("DA")},
         S("22:00"),
         S("6:00"),
         ObaNeradna,
         [](CellChoice& c) { c.click(kPocetak, red(5)); },
         {{4, 5, S("22:00")},
          {5, 5, S("6:00")},
          {7, 5, S("8\r\n(22:00-6:00)")},
          {11, 5, {}},
          {12, 5, {}},
          {13, 5, S("8\r\n(22:00-6:00)")},
          {28, 5, S("8")}}},
        {"8:00-16:00 into annual leave, the hours and the range",
         QDate(2024, 3, 5),
         {S("1001"), S("Ana"), S("Šarić")},
         S("8"),
         S("16.00"),
         ObaNeradna,
         [](CellChoice& c) { c.click(16, red(5)); },
         {{16, 5, S("8\r\n(8:00-16:00)")}, {4, 5, {}}, {28, 5, {}}},
         S("16")},
        {"a week's rectangle with a non-working weekend",
         QDate(2024, 3, 5),
         {S("1001"), S("Ana"), S("Šarić")},
         S("8:00"),
         S("16:00"),
         ObaNeradna,
         [](CellChoice& c) {
             // 4 March 2024 is a Monday, so the rectangle runs to Sunday the 10th. Saturday and
             // Sunday are passed over, and the 11th is checked because it lies just outside.
             c.click(6, red(4));
             c.stretchTo(6, red(10));
         },
         {{6, 4, S("8\r\n(8:00-16:00)")},
          {6, 8, S("8\r\n(8:00-16:00)")},
          {6, 9, {}},
          {6, 10, {}},
          {6, 11, {}}}},
        {"Saturday working leaves Sunday empty",
         QDate(2024, 3, 5),
         {S("1001"), S("Ana"), S("Šarić")},
         S("8:00"),
         S("12:00"),
         SubotaRadna,
         [](CellChoice& c) {
             c.click(6, red(9));
             c.stretchTo(6, red(10));
         },
         {{6, 9, S("4\r\n(8:00-12:00)")}, {6, 10, {}}}},
        {"a weekend text typed over fills Saturday and Sunday",
         QDate(2024, 3, 5),
         {S("1001"), S("Ana"), S("Šarić")},
         S("8:00"),
         S("16:00"),
         -1,
         [](CellChoice& c) {
             // Column 9 takes the hours without the range, and the day's total is written with it.
             // Column 16 in the annual leave case does the opposite: it keeps the range and leaves
             // the total empty.
             c.click(9, red(9));
             c.stretchTo(9, red(10));
         },
         {{9, 9, S("8")}, {28, 9, S("8")}, {9, 10, S("8")}, {28, 10, S("8")}}},
        {"a holiday Saturday of a six-day week, cells picked one by one",
         QDate(2024, 1, 6),
         {S("1001"), S("Ana"), S("Šarić"), S("7:00"), S("14:00"), S("NE"), k6x40},
         S("7:00"),
         S("14:00"),
         SubotaRadna,
         [](CellChoice& c) {
             // The argument `true` adds a cell to those already picked. Five days of 7 hours make
             // 35 of the 40, so Saturday has 5 left: the holiday column gets 7:00-12:00, while
             // column 6 keeps the 7 hours entered.
             c.click(kPocetak, red(6));
             c.click(6, red(6), true);
         },
         {{4, 6, S("7:00")},
          {5, 6, S("14:00")},
          {6, 6, S("7\r\n(7:00-14:00)")},
          {9, 6, S("5\r\n(7:00-12:00)")}}},
        {"the same cells as a rectangle",
         QDate(2024, 1, 6),
         {S("1001"), S("Ana"), S("Šarić"), S("7:00"), S("14:00"), S("NE"), k6x40},
         S("7:00"),
         S("14:00"),
         SubotaRadna,
         [](CellChoice& c) {
             // Here one rectangle covers the row from the start column to column 6. Column 9 then
             // stays empty, so the way the cells are chosen changes the result.
             c.click(kPocetak, red(6));
             c.stretchTo(6, red(6));
         },
         {{4, 6, S("7:00")}, {6, 6, S("7\r\n(7:00-14:00)")}, {9, 6, {}}}},
        {"a six-day week of x hours takes the contracted whole hours",
         QDate(2024, 1, 6),
         {S("1001"), S("Ana"), S("Šarić"), S("7:00"), S("14:00"), S("NE"), k6xY, S("7:30")},
         S("22:00"),
         S("6:00"),
         SubotaRadna,
         [](CellChoice& c) {
             // The contracted "7:30" counts as 7 hours, so the holiday column ends at 22:00 + 7 =
             // 5:00. Annual leave takes the full range of 8 hours.
             c.click(6, red(6));
             c.click(16, red(6), true);
         },
         {{9, 6, S("7\r\n(22:00-5:00)")}, {16, 6, S("8\r\n(22:00-6:00)")}},
         S("16")},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.slucaj);
        drustvo({s.radnik});
        // The list must be there before otvori(): opening a month without one would go looking for
        // it on the server.
        text::writeCp1250Lines(PutPraznika(2024), PopisIzReference(2024));
        otvori(s.mjesec);
        m->sg_evidencija().setCell(16, red(20), S("8"));
        raspon(s.od, s.kraj);
        if (s.vikend >= 0)
            subote().userSelect(s.vikend);
        else
            subote().userSetText(S("subota"));
        s.izbor(m->izborCelija());
        ASSERT_TRUE(m->bt_unosJedanEvdClick()) << m->poruke().join(u'\n').toStdString();
        for (const Ocekivano& o : s.celije)
            EXPECT_EQ(celija(o.stupac, o.dan), o.tekst)
                << "column " << o.stupac << ", day " << o.dan;
        EXPECT_EQ(m->sg_evidencija().cell(16, kRedUkupno), s.ukupno16);
        EXPECT_TRUE(m->evidencijaIzmijenjena());
    }
}

TEST_F(Mjesec, ATimeThatIsNoTimeIsNamedAndNothingIsFilled) {
    drustvo({{S("1001"), S("Ana"), S("Šarić")}});
    otvori(QDate(2024, 3, 5));
    m->izborCelija().click(6, red(5));
    // One wrong time is enough to stop the entry: an hour past the day's end, a word, and no text
    // at all. The message names the field at fault, and the chosen cell is kept from one try to
    // the next.
    for (const auto& [od, kraj, polje] : {std::tuple{S("25:00"), S("16:00"), S("\"od\"")},
                                          std::tuple{S("8:00"), S("osam"), S("\"do\"")},
                                          std::tuple{S("8:00"), S(""), S("\"do\"")}}) {
        raspon(od, kraj);
        EXPECT_FALSE(m->bt_unosJedanEvdClick());
        EXPECT_TRUE(m->poruke().last().contains(polje)) << m->poruke().last().toStdString();
        EXPECT_EQ(celija(6, 5), QString());
    }
    EXPECT_FALSE(m->evidencijaIzmijenjena());
}

TEST_F(Mjesec, EmptyingClearsTheChosenCellsAndTheDaysTotalWithItsTimes) {
    drustvo({{S("1001"), S("Ana"), S("Šarić")}});
    otvori(QDate(2024, 3, 5));
    raspon(S("8:00"), S("16:00"));
    m->izborCelija().click(kPocetak, red(4));
    m->izborCelija().stretchTo(kPocetak, red(6));
    ASSERT_TRUE(m->bt_unosJedanEvdClick());
    // A click without the adding argument begins a new choice, so this entry goes to column 16
    // alone. Three days of 8 hours give the 24 below.
    m->izborCelija().click(16, red(4));
    m->izborCelija().stretchTo(16, red(6));
    ASSERT_TRUE(m->bt_unosJedanEvdClick());
    EXPECT_EQ(m->sg_evidencija().cell(16, kRedUkupno), S("24"));
    EXPECT_TRUE(m->evidencija().hintText(16, red(5)).contains(S("(8:00-16:00)")))
        << "a cell's hint is its whole text";

    const struct {
        int stupac, dan;
        // Tells whether column 28 keeps its text. It does when leave is emptied and even when it
        // is chosen itself; it goes when the start or the end of work is emptied.
        bool ukupnoOstaje;
    } slucajevi[] = {{16, 4, true}, {28, 4, true}, {kZavrsetak, 5, false}, {kPocetak, 6, false}};
    for (const auto& s : slucajevi) {
        m->izborCelija().click(s.stupac, red(s.dan));
        m->SpeedButton2Click();
        EXPECT_EQ(celija(28, s.dan).isEmpty(), !s.ukupnoOstaje) << s.stupac;
        if (s.stupac != 28) {
            EXPECT_EQ(celija(s.stupac, s.dan), QString()) << s.stupac;
        }
    }
    EXPECT_EQ(celija(kPocetak, 4), S("8:00"));
    EXPECT_EQ(celija(kZavrsetak, 4), S("16:00"));
    // Only day 4 lost its leave, so 24 - 8 = 16 hours remain.
    EXPECT_EQ(m->sg_evidencija().cell(16, kRedUkupno), S("16"));
}

TEST_F(Mjesec, TheFillWritesEachWorkersDaysByTheWeeklySchedule) {
    const struct {
        const char* slucaj;
        QDate mjesec;
        Radnik radnik;
        // March 2024 has 21 weekdays and 5 Saturdays, hence 21 or 26. May has 23 weekdays less the
        // holidays on the 1st and 30th, again 21. January has 23 weekdays and 4 Saturdays less the
        // holiday on Monday the 1st, 26; Saturday the 6th counts, as it keeps its times.
        int popunjenih;  // rows with a start of work
        std::vector<Ocekivano> celije;
    } slucajevi[] = {
        {"five days of 8 hours: the 21 weekdays of March",
         QDate(2024, 3, 1),
         {S("1001"), S("Ana"), S("Šarić")},
         21,
         {{4, 1, S("8:00")},
          {5, 1, S("16:00")},
          {6, 1, S("8\r\n(8:00-16:00)")},
          {28, 1, S("8")},
          {4, 2, {}},
          {28, 3, {}}}},
        {"six days of 40 hours: a short Saturday",
         QDate(2024, 3, 1),
         {S("1001"), S("Ana"), S("Šarić"), S("7:00"), S("14:00"), S("NE"), k6x40},
         26,
         {{4, 2, S("7:00")},
          {5, 2, S("12:00")},
          {6, 2, S("5\r\n(7:00-12:00)")},
          {28, 2, S("5")},
          {4, 3, {}},
          {5, 4, S("14:00")},
          {28, 4, S("7")}}},
        {"six days of x hours: Saturday as a weekday",
         QDate(2024, 3, 1),
         {S("1001"), S("Ana"), S("Šarić"), S("8:00"), S("16:00"), S("NE"), k6xY},
         26,
         {{5, 2, S("16:00")}, {6, 2, S("8\r\n(8:00-16:00)")}, {28, 2, S("8")}}},
        {"five days of x hours as five of 40",
         QDate(2024, 3, 1),
         {S("1001"), S("Ana"), S("Šarić"), S("8:00"), S("16:00"), S("NE"), k5xY},
         21,
         {{4, 2, {}}}},
        {"a holiday weekday: only the holiday's hours and the day's total",
         QDate(2024, 5, 1),
         {S("1001"), S("Ana"), S("Šarić")},
         21,
         {{4, 1, {}},
          {5, 1, {}},
          {6, 1, {}},
          {9, 1, S("8\r\n(8:00-16:00)")},
          {28, 1, S("8")},
          {9, 30, S("8\r\n(8:00-16:00)")},
          {6, 31, S("8\r\n(8:00-16:00)")}}},
        {"a holiday short Saturday",
         QDate(2024, 1, 1),
         {S("1001"), S("Ana"), S("Šarić"), S("7:00"), S("14:00"), S("DA"), k6x40},
         26,
         {{4, 6, S("7:00")},
          {5, 6, S("12:00")},
          {6, 6, {}},
          {9, 6, S("5")},
          {11, 6, {}},
          {28, 6, S("5")},
          {11, 13, S("5\r\n(7:00-12:00)")}}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.slucaj);
        drustvo({s.radnik});
        text::writeCp1250Lines(PutPraznika(2024), PopisIzReference(2024));
        otvori(s.mjesec);
        popuni(MjesecSvi);
        const Grid& g = m->sg_evidencija();
        int popunjeno = 0;
        for (int r = kPrviDan; r < g.rowCount(); ++r) popunjeno += !g.cell(kPocetak, r).isEmpty();
        EXPECT_EQ(popunjeno, s.popunjenih);
        for (const Ocekivano& o : s.celije)
            EXPECT_EQ(celija(o.stupac, o.dan), o.tekst)
                << "column " << o.stupac << ", day " << o.dan;
        // Unlike manual entry, the fill saves the record itself, and it leaves the month open on
        // the record's page.
        EXPECT_TRUE(m->otvorena());
        EXPECT_FALSE(m->evidencijaIzmijenjena()) << "saved";
        EXPECT_EQ(m->stranica(), StrEvidencija);
    }
}

TEST_F(Mjesec, TheFillKeepsToItsScopeAndASecondFillGivesTheSameFile) {
    drustvo({{S("1001"), S("Ana"), S("Šarić")}, {S("1002"), S("Ivo"), S("Čop")}});
    otvori(QDate(2024, 3, 4), S("1001"), QDate(2024, 3, 8));
    // March has 31 rows for the first worker. Adding 4 to this row gives the 5th, inside the
    // chosen range, and adding 10 gives Monday the 11th, outside it.
    const int ivo = kPrviDan + 31;  // 1.3. of the second worker
    Grid& g = m->sg_evidencija();
    // The two marks tell the scopes apart: the one on the 11th must survive a fill of 4 to 8
    // March, while the one on the 5th is cleared because its row is filled.
    g.setCell(16, red(11), S("3"));
    g.setCell(16, red(5), S("3"));
    popuni(DaniOdabrani);
    EXPECT_EQ(celija(kPocetak, 1), QString()) << "before the run";
    for (int dan = 4; dan <= 8; ++dan) EXPECT_EQ(celija(kPocetak, dan), S("8:00")) << dan;
    EXPECT_EQ(celija(16, 5), QString()) << "a filled row is cleared first";
    EXPECT_EQ(celija(16, 11), S("3"));
    EXPECT_EQ(g.cell(kPocetak, ivo + 4), QString()) << "not ticked";

    // The days stay the same, but now the worker who is not ticked is filled as well.
    popuni(DaniSvi);
    EXPECT_EQ(g.cell(kPocetak, ivo + 4), S("8:00"));
    EXPECT_EQ(g.cell(kPocetak, ivo + 10), QString());

    popuni(MjesecSvi);
    // Comparing the bytes of the saved file shows that filling again adds nothing to the hours
    // already there.
    const QByteArray prvi = procitaj(PutDatoteke(Evidencija, S("101"), 2024, 3));
    popuni(MjesecSvi);
    EXPECT_EQ(procitaj(PutDatoteke(Evidencija, S("101"), 2024, 3)), prvi);
    EXPECT_EQ(g.cell(kPocetak, ivo + 10), S("8:00"));
    EXPECT_EQ(celija(16, 11), QString());

    // With no scope chosen nothing is filled, and the record is saved.
    g.setCell(16, red(11), S("3"));
    m->kontrole().get<ComboControl>(S("cb_auto")).setText(OpsegPocetno());
    EXPECT_TRUE(m->bt_auto_okClick());
    EXPECT_EQ(celija(16, 11), S("3"));
    EXPECT_FALSE(m->evidencijaIzmijenjena());
}

TEST_F(Mjesec, AWorkerWithoutUsableSettingsStopsTheFillBeforeAnyChange) {
    const struct {
        const char* slucaj;
        Radnik drugi;
    } slucajevi[] = {
        {"no settings row",
         {S("1002"), S("Ivo"), S("Čop"), S("8:00"), S("16:00"), S("NE"), k5x8, S("8:00"), false}},
        {"no end of work", {S("1002"), S("Ivo"), S("Čop"), S("8:00"), S("")}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.slucaj);
        drustvo({{S("1001"), S("Ana"), S("Šarić")}, s.drugi});
        otvori(QDate(2024, 3, 5), {});
        // Read after the month is opened, so the comparison below sees only what the fill did. The
        // usable first worker must stay empty too, which means that all settings are checked
        // before any cell is written.
        const QByteArray prije = procitaj(PutDatoteke(Evidencija, S("101"), 2024, 3));
        m->kontrole().get<ComboControl>(S("cb_auto")).userSelect(MjesecSvi);
        EXPECT_FALSE(m->bt_auto_okClick());
        EXPECT_TRUE(m->poruke().last().contains(S("1002 Ivo Čop")))
            << m->poruke().last().toStdString();
        EXPECT_FALSE(m->poruke().last().contains(S("1001")));
        EXPECT_EQ(celija(kPocetak, 5), QString());
        EXPECT_EQ(procitaj(PutDatoteke(Evidencija, S("101"), 2024, 3)), prije);
        EXPECT_TRUE(m->otvorena());
    }
    // The record is still open from the last case, so this click closes it and the fill has no
    // month to write into.
    m->bt_filtrirajClick();
    EXPECT_FALSE(m->bt_auto_okClick());
    EXPECT_EQ(m->poruke().last(), S("Nije otvorena evidencija."));
}

// The server's files are in the Central European code page.
std::string popisServera(const QStringList& linije) {
    QByteArray b;
    text::toCp1250(linije.join(S("\r\n")) + S("\r\n"), b);
    return b.toStdString();
}

TEST_F(Mjesec, AMissingHolidayListIsFetchedAndKeptOnlyWhenItIsTheYearsList) {
    using A = LocalHttpServer::Answer;
    const struct {
        const char* slucaj;
        QDate dan;
        std::vector<A> odgovori;
        bool internetDa;
        // Whether the list is kept is separate from whether it gives holidays. The list with
        // "01.05.2024" is accepted and kept, yet the month gets none from it.
        bool datoteka;
        std::array<int, 4> praznici;
    } slucajevi[] = {
        {"May 2024",
         {2024, 5, 2},
         {LocalHttpServer::ok(popisServera(PopisIzReference(2024)))},
         true,
         true,
         {1, 30, 0, 0}},
        {"May 2019, before the change of 2020",
         {2019, 5, 2},
         {LocalHttpServer::ok(popisServera(PopisIzReference(2019)))},
         true,
         true,
         {1, 0, 0, 0}},
        {"June 2019",
         {2019, 6, 2},
         {LocalHttpServer::ok(popisServera(PopisIzReference(2019)))},
         true,
         true,
         {20, 22, 25, 0}},
        {"June 2020",
         {2020, 6, 2},
         {LocalHttpServer::ok(popisServera(PopisIzReference(2020)))},
         true,
         true,
         {11, 22, 0, 0}},
        {"November 2020",
         {2020, 11, 2},
         {LocalHttpServer::ok(popisServera(PopisIzReference(2020)))},
         true,
         true,
         {1, 18, 0, 0}},
        {"a month written with a leading zero",
         {2024, 5, 2},
         {LocalHttpServer::ok("01.05.2024\tPraznik rada\r\n")},
         true,
         true,
         {}},
        {"not published: 404", {2024, 5, 2}, {LocalHttpServer::status(404)}, true, false, {}},
        {"an error page",
         {2024, 5, 2},
         {LocalHttpServer::ok("<html><body>Nema datoteke</body></html>")},
         true,
         false,
         {}},
        {"another year's list",
         {2024, 5, 2},
         {LocalHttpServer::ok(popisServera(PopisIzReference(2023)))},
         true,
         false,
         {}},
        {"offline", {2024, 5, 2}, {}, false, false, {}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.slucaj);
        drustvo({{S("1001"), S("Ana"), S("Šarić")}});
        LocalHttpServer server(s.odgovori);
        // Set after drustvo() and before otvori(), since the request is made when the month is
        // opened.
        postavkeUsluga().posluziteljPreuzimanja = QString::fromStdString(server.url("/"));
        internet = s.internetDa;
        otvori(s.dan);
        EXPECT_EQ(m->PrazniciMjeseca(), s.praznici);
        const QString put = PutPraznika(s.dan.year());
        EXPECT_EQ(QFileInfo::exists(put), s.datoteka);
        EXPECT_EQ(QDir(paths::MapaErv()).entryList({S("*.preuzimanje")}, QDir::Files),
                  QStringList());
        const auto zahtjevi = server.requests();
        // One request for each prepared answer, so a refused list is not asked for again; offline,
        // no request is made at all.
        EXPECT_EQ(zahtjevi.size(), s.odgovori.size());
        if (!zahtjevi.empty()) {
            // The space after ".txt" ends the path in the request line, so a longer path would not
            // match.
            EXPECT_NE(zahtjevi[0].find("GET /download/veltrano/" + std::to_string(s.dan.year()) +
                                       ".txt "),
                      std::string::npos);
        }
        // The case with the leading zero is left out, because its kept file is not the reference
        // list.
        if (s.datoteka && s.praznici[0] != 0) {
            EXPECT_EQ(text::readCp1250Lines(put), PopisIzReference(s.dan.year()));
        }
        // The form must be gone before the server, which ends with this pass. The list is removed
        // because several cases share the year 2024 and would otherwise find it instead of
        // fetching their own.
        m.reset();
        QFile::remove(put);
    }
}

TEST(ErvPraznici, AListOfTheYearIsDatesATabAndNamesAndADayCountsOnce) {
    // One wrong line spoils the whole list. Blank lines are let through, but at least one dated
    // line with a tab and a name is needed, and a date must exist and fall in the given year.
    const struct {
        QStringList linije;
        bool ispravan;
    } slucajevi[] = {
        {{S("1.1.2024\tNova godina"), S("25.12.2024\tBožić"), S("")}, true},
        {{S("01.05.2024\tPraznik rada")}, true},
        {{}, false},
        {{S("")}, false},
        {{S("1.1.2024 Nova godina")}, false},
        {{S("1.1.2024\t ")}, false},
        {{S("30.2.2024\tNema")}, false},
        {{S("1.1.2023\tNova godina")}, false},
        {{S("<!DOCTYPE html>"), S("1.1.2024\tNova godina")}, false},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(PopisPraznikaIspravan(s.linije, 2024), s.ispravan)
            << s.linije.join(u'|').toStdString();
    // Corpus Christi fell on Statehood Day in 2024: one day of five.
    const QStringList svibanj = {S("1.5.2024\ta"), S("30.5.2024\tb"), S("30.5.2024\tc"),
                                 S("2.5.2024\td"), S("3.5.2024\te"),  S("4.5.2024\tf")};
    // The days keep the order of the list and are not sorted. The second 30 is dropped, and with
    // four places filled the fifth day, the 4th, is left out.
    EXPECT_EQ(PrazniciMjeseca(svibanj, 2024, 5), (std::array<int, 4>{1, 30, 2, 3}));
    // Minutes are cut off, not rounded, and a text that is no time counts as 0.
    EXPECT_EQ(UgovoreniSati(S("8:00")), 8);
    EXPECT_EQ(UgovoreniSati(S("7:30")), 7);
    EXPECT_EQ(UgovoreniSati(S("")), 0);
    EXPECT_EQ(UgovoreniSati(S("osam")), 0);
}

// The holidays of the tests' lists are those of the reference list beside
// the repository, where it is at hand.
TEST(ErvPraznici, TheListsFixtureIsTheReferenceList) {
    // The path is built in as a string literal. Where the file is absent the test is skipped, not
    // failed; otherwise both files must match byte for byte.
    const QString referenca = QStringLiteral(HOLIDAYS_REFERENCE);
    if (!QFileInfo::exists(referenca)) GTEST_SKIP() << "no list at " << referenca.toStdString();
    EXPECT_EQ(procitaj(fixture("holidays_hr.csv")), procitaj(referenca));
}

}  // namespace
