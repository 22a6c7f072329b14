/*
 * Drives the DNR engine through its controls and its table, then checks the cells, totals, files
 * and report that result. Each test gets a fresh registry and engine on a fixed clock, and
 * payments mostly enter by the same button a user would click. The document tests write to
 * temporary folders and read back, one of them into a second registry, and the salary test feeds
 * the engine with results of the real calculator.
 */
#include "forms/income/dnr/dnr.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "common/datoteke.h"
#include "common/klijent.h"
#include "forms/payroll/placa/placa.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::dnr;

namespace {

using S = QString;

class Dnr : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the engine is built, because a new record takes today's date into its
        // first row.
        Clock::setNowSource([] { return QDateTime(QDate(2025, 3, 10), QTime(9, 30, 15)); });
        motor = std::make_unique<ObrazacDnr>(kontrole);
    }
    // The clock's source is shared by the whole process; left in place it would reach tests that
    // run later.
    void TearDown() override { Clock::reset(); }

    EditControl& e(const QString& ime) { return kontrole.get<EditControl>(ime); }
    AmountControl& a(const QString& ime) { return kontrole.get<AmountControl>(ime); }
    Grid& g() { return motor->grid(); }
    // Goes through the button and not the handler, so the engine's wiring of the click is tested
    // too.
    void klik(const char* gumb) { kontrole.get<ButtonControl>(S::fromLatin1(gumb)).click(); }
    // A payment typed into the entry fields and entered with "&Unesi".
    void unesi(const char* datum, const char* iznos, const char* mio1 = "") {
        e(var(0)).setText(S(datum));
        e(var(7)).setText(S(datum));
        a(var(1)).setText(S(iznos));
        // Set even when empty, so that a contribution from an earlier call does not slip into this
        // payment.
        a(var(2)).setText(S(mio1));
        klik("Button2");
    }
    // The payment rows of one column in their present order, headers left out, so a sort shows in
    // the result.
    QStringList stupac(int c) {
        QStringList s;
        for (int r = kPrviRed; r < g().rowCount(); ++r) s << g().cell(c, r);
        return s;
    }

    // Declared before the engine, which keeps a reference to it: members are destroyed in reverse
    // order, so the engine goes first.
    ControlRegistry kontrole;
    std::unique_ptr<ObrazacDnr> motor;
};

}  // namespace

// A new record: one payment row with today's dates, totals 0; "Novi" after
// rows brings that back.
TEST_F(Dnr, ANewRecordHasOneRowWithTodaysDates) {
    EXPECT_EQ(g().rowCount(), kPrviRed + 1);
    EXPECT_EQ(g().cell(0, kPrviRed), S("10.03.2025"));
    EXPECT_EQ(g().cell(7, kPrviRed), S("10.03.2025"));
    // Row 3 is the last header row; it numbers the columns from 1, so grid column 5 is the form's
    // column 6.
    EXPECT_EQ(g().cell(5, 3), S("6 (2 - 3 - 4 - 5)"));
    EXPECT_EQ(a(zbr(2)).value(), 0);
    // The first payment fills the blank row and the second appends one, giving 1.000 + 1.000.
    unesi("15.01.2025", "1000");
    unesi("15.02.2025", "1000");
    EXPECT_EQ(a(zbr(2)).text(), S("2.000,00"));
    e(unos(3)).setText(S("Firma d.o.o."));
    // Clearing the page and telling the engine about a new document are two steps: the first
    // empties the fields and the table, and the second brings back the row with today's dates.
    ocistiStranicu(kontrole, OpisDokumentaDnr());
    motor->dokumentNov();
    EXPECT_EQ(g().rowCount(), kPrviRed + 1);
    // Compares the whole row, so an amount left over from the earlier payments would show as well.
    EXPECT_EQ(
        g().rowCells(kPrviRed),
        (QStringList{S("10.03.2025"), {}, {}, {}, {}, {}, {}, S("10.03.2025"), {}, {}, {}, {}}));
    EXPECT_EQ(a(zbr(2)).value(), 0);
    EXPECT_EQ(e(unos(3)).text(), QString());
}

// The employer is a firm or a person, never both; the employee's names run
// the same check.
TEST_F(Dnr, TheEmployerIsAFirmOrAPerson) {
    e(unos(9)).setText(S("Ana"));
    e(unos(3)).setText(S("Firma d.o.o."));
    EXPECT_EQ(e(unos(9)).text(), QString());
    e(unos(10)).setText(S("Kovač"));
    EXPECT_EQ(e(unos(3)).text(), QString());
    e(unos(3)).setText(S("Firma d.o.o."));
    // An employee's first name typed after the firm must leave the firm standing.
    e(unos(11)).setText(S("Ivo"));
    EXPECT_EQ(e(unos(10)).text(), QString());
    EXPECT_EQ(e(unos(3)).text(), S("Firma d.o.o."));

    TKlijent t;
    // The list gets its full length first, since the entries below are assigned by index.
    t.stupci = QStringList(TKlijent::BrojStupaca, QString());
    t.stupci[TKlijent::Vrsta] = TKlijent::Osoba();
    t.stupci[TKlijent::Ime] = S("Ana");
    t.stupci[TKlijent::Prezime] = S("Kovač");
    t.stupci[TKlijent::Oib] = S("94577403194");
    Klijent(kontrole, t);
    // The firm typed above has to give way when the client is a person.
    EXPECT_EQ(e(unos(3)).text(), QString());
    EXPECT_EQ(e(unos(9)).text() + u' ' + e(unos(10)).text(), S("Ana Kovač"));
    EXPECT_EQ(Poslodavac(kontrole, S("_")), S("Ana_Kovač"));
    // On the page "Podaci" a client changes nothing.
    kontrole.get<PageControl>(kPanel).setActivePage(1);
    t.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
    t.stupci[TKlijent::Naziv] = S("Druga firma");
    Klijent(kontrole, t);
    // The client is a firm by now, yet the field stays empty because the other page is active.
    EXPECT_EQ(e(unos(3)).text(), QString());
}

// The entry fields: 6 = 2 - 3 - 4 - 5, and 3, 4 and 7 copied into 9, 10
// and 11; amounts typed either way read alike.
TEST_F(Dnr, EntryFieldsFollowTheirRules) {
    // Both spellings mean 1000,50, and 1000,50 - 150 - 50,10 - 560 = 240,40. The fields count from
    // 0, so var(5) is the form's column 6 and var(8) its column 9.
    for (const char* t : {"1000.5", "1.000,50"}) {
        a(var(1)).setText(S(t));
        a(var(2)).setText(S("150"));
        a(var(3)).setText(S("50,1"));
        a(var(4)).setText(S("560"));
        EXPECT_EQ(a(var(5)).text(), S("240,40")) << t;
        EXPECT_EQ(a(var(8)).text(), S("150,00"));
        EXPECT_EQ(a(var(9)).text(), S("50,10"));
    }
    a(var(6)).setText(S("44,50"));
    EXPECT_EQ(a(var(10)).text(), S("44,50"));
    // Picking a date in the date control writes it as text into the entry field beside it.
    kontrole.get<DateControl>(S("DateEdit1")).setDate(QDate(2025, 1, 15));
    EXPECT_EQ(e(var(0)).text(), S("15.01.2025"));
    kontrole.get<DateControl>(S("DateEdit2")).setDate(QDate(2025, 1, 16));
    EXPECT_EQ(e(var(7)).text(), S("16.01.2025"));
}

// "&Unesi" fills the new record's row, then appends; a last row whose amount
// was cleared is filled again. Selecting a row brings it back into the fields.
TEST_F(Dnr, EnterFillsTheLastRowOrAppendsOne) {
    // The new record's only row has no amount yet, so it is filled and the count stays.
    unesi("15.01.2025", "1000", "150");
    EXPECT_EQ(g().rowCount(), kPrviRed + 1);
    unesi("15.02.2025", "1.200,00");
    EXPECT_EQ(g().rowCount(), kPrviRed + 2);
    EXPECT_EQ(stupac(1), (QStringList{S("1.000,00"), S("1.200,00")}));
    // The second payment was entered without a contribution, so its copy in column 9 stays blank
    // too.
    EXPECT_EQ(stupac(8), (QStringList{S("150,00"), QString()}));
    // An empty amount marks the last row as free: the next payment overwrites it, and the total is
    // 1.000 + 900 with nothing left of the 1.200.
    g().setCell(1, kPrviRed + 1, QString());
    unesi("15.03.2025", "900");
    EXPECT_EQ(stupac(0), (QStringList{S("15.01.2025"), S("15.03.2025")}));
    EXPECT_EQ(a(zbr(2)).text(), S("1.900,00"));

    // The column does not matter here; selecting any cell of the row loads the row into the entry
    // fields.
    g().setCurrentCell(3, kPrviRed);
    EXPECT_EQ(e(var(0)).text(), S("15.01.2025"));
    EXPECT_EQ(a(var(1)).text(), S("1.000,00"));
    EXPECT_EQ(a(var(2)).text(), S("150,00"));

    g().sortByColumn(0, Grid::SortDirection::Descending);
    EXPECT_EQ(stupac(0), (QStringList{S("15.03.2025"), S("15.01.2025")}));
    // These dates tell the two orders apart: compared as text, "02.01.2026" would come before
    // "15.12.2025".
    g().setCell(7, kPrviRed, S("02.01.2026"));
    g().setCell(7, kPrviRed + 1, S("15.12.2025"));
    g().sortByColumn(7, Grid::SortDirection::Ascending);
    EXPECT_EQ(stupac(7), (QStringList{S("15.12.2025"), S("02.01.2026")})) << "sorted as dates";
    // Puts January back on top, so the deletion below takes the March payment of 900 and leaves
    // 1.000.
    g().sortByColumn(0, Grid::SortDirection::Ascending);

    g().setCurrentCell(1, kPrviRed + 1);
    klik("bt_tablica_red_brisi");
    EXPECT_EQ(g().rowCount(), kPrviRed + 1);
    EXPECT_EQ(a(zbr(2)).text(), S("1.000,00"));
    g().setCurrentCell(1, kPrviRed);
    klik("bt_tablica_red_brisi");
    EXPECT_EQ(g().rowCount(), kPrviRed + 1) << "the only row stays";
}

// A cell edit: column 6 from 2 to 5 with two decimals, the copies, the totals.
TEST_F(Dnr, CellEditsRecomputeTheirRowAndTheTotals) {
    SheetGrid& t = motor->tablica();
    // 1000,50 - 150 - 1000 = -149,50, with the blank column 4 counted as zero. An edited row may
    // have a negative base, unlike one taken over from the calculator.
    t.editCell(1, kPrviRed, S("1000.5"));
    t.editCell(2, kPrviRed, S("150"));
    t.editCell(4, kPrviRed, S("1.000,00"));
    EXPECT_EQ(g().cell(5, kPrviRed), S("-149,50"));
    // The copy takes the text as typed, "150" and not "150,00"; two decimals appear in the
    // computed column, the totals and the display text.
    EXPECT_EQ(g().cell(8, kPrviRed), S("150"));
    t.editCell(6, kPrviRed, S("12,5"));
    EXPECT_EQ(g().cell(10, kPrviRed), S("12,5"));
    EXPECT_EQ(a(zbr(2)).text(), S("1.000,50"));
    EXPECT_EQ(a(zbr(6)).text(), S("-149,50"));
    EXPECT_EQ(a(zbr(11)).text(), S("12,50"));
    EXPECT_EQ(t.displayText(1, kPrviRed), S("1.000,50"));
}

// The calculator's results: tax and surtax into 7 and 11 (2015 with the
// city's surtax of 18 %, 2025 the tax alone), and an allowance above the
// income leaves the base 0.
TEST_F(Dnr, TakesOverTheSalaryCalculation) {
    Placa p;
    // Runs the calculator for one year and gross amount. It returns a copy, so an earlier result
    // stays as it was when the same calculator runs again.
    const auto racunaj = [&p](int godina, const char* bruto) {
        p.kontrole().get<SpinEditControl>(S("rx_godina")).setValue(godina);
        auto& cb = p.kontrole().get<ComboControl>(S("cbGradPrirez"));
        // Looks the city up by name, so the test does not depend on its place in the list.
        for (int k = 0; k < int(cb.items().size()); ++k)
            if (cb.items()[size_t(k)].value.compare(S("Zagreb"), Qt::CaseInsensitive) == 0)
                cb.userSelect(k);
        p.kontrole().get<ComboControl>(S("cb_MIO")).setItemIndex(0);
        p.kontrole().get<CheckBoxControl>(S("cb_bruto")).setChecked(true);
        p.kontrole().get<AmountControl>(S("ce_svota")).setText(S(bruto));
        p.Button1Click();
        return p.rezultat();
    };
    const TPlacaRezultat r15 = racunaj(2015, "10000");
    EXPECT_EQ(BrojUIznos(r15.PrirezStopa), S("18,00"));
    // With a surtax of 0 the checks below would pass even if the engine left it out of the sum.
    ASSERT_GT(r15.Prirez, 0);
    // Takes the place of the modal calculator, so the click needs no user. It holds r15 by
    // reference and may run only while r15 exists.
    motor->postaviObracun([&r15] { return std::optional<TPlacaRezultat>(r15); });
    klik("fcShapeBtn1");
    EXPECT_EQ(a(var(1)).text(), S("10.000,00"));
    EXPECT_EQ(a(var(6)).text(), BrojUIznos(r15.PorezIPrirez));
    EXPECT_EQ(a(var(10)).text(), BrojUIznos(r15.PorezIPrirez));
    EXPECT_EQ(a(var(6)).value(), Zaokruzi2(r15.PorezUkupno + r15.Prirez));
    EXPECT_EQ(a(var(8)).text(), BrojUIznos(r15.Mio1));
    EXPECT_EQ(a(var(11)).text(), BrojUIznos(r15.Neto));

    const TPlacaRezultat r25 = racunaj(2025, "2000");
    // The same city is chosen, but for 2025 there is no surtax, so the tax alone goes into column
    // 7.
    EXPECT_EQ(r25.Prirez, 0);
    motor->preuzmiObracun(r25);
    EXPECT_EQ(a(var(6)).text(), BrojUIznos(r25.PorezUkupno));

    const TPlacaRezultat malo = racunaj(2025, "300");
    // Makes sure the case is the intended one: income less allowance is below zero, and the base
    // still has to come out as 0.
    ASSERT_GT(malo.OsobniOdbitak, malo.Dohodak);
    motor->preuzmiObracun(malo);
    EXPECT_EQ(a(var(5)).value(), 0);
    // An empty result is what the engine gets on cancel; the 300,00 from the last calculation has
    // to stay.
    motor->postaviObracun([] { return std::optional<TPlacaRezultat>(); });
    klik("fcShapeBtn1");
    EXPECT_EQ(a(var(1)).text(), S("300,00")) << "a cancelled calculator changes nothing";
}

// Five rows saved and opened in a new window give five rows; a two-row
// document opened over four rows leaves two; the totals come from the file.
TEST_F(Dnr, ARecordSavedAndReopenedKeepsItsRows) {
    e(unos(3)).setText(S("Firma d.o.o."));
    e(unos(11)).setText(S("Ivo"));
    e(unos(3)).setText(S("Firma d.o.o."));
    // The first payment fills the blank row and the other four append, so they take rows 4 to 8.
    for (int m = 1; m <= 5; ++m)
        unesi(qPrintable(S("15.%1.2025").arg(m, 2, 10, QChar(u'0'))), "1000");
    QTemporaryDir mapa;
    const QString put = mapa.filePath(S("dnr.dnr"));
    DnrSpremi(kontrole, put);
    const QStringList linije = text::readCp1250Lines(put);
    // The form has no edit controls numbered 1 and 2, so the document begins with 3.
    EXPECT_EQ(linije.first(), S("unos_3,Firma d.o.o."));
    EXPECT_TRUE(linije.contains(S("zbr_2,5.000,00")));
    EXPECT_TRUE(linije.contains(S("sg_1/3/4/"))) << "empty cells are written too";
    // The last column of row 8; from this line the reader learns that there are five payments.
    EXPECT_EQ(linije.last(), S("sg_1/11/8/"));
    EXPECT_EQ(NazivDokumenta(S("Obrazac DNR"), S("Firma d.o.o."), S("2025")),
              OpisDokumentaDnr().nazivDatoteke(kontrole));

    ControlRegistry druge;
    ObrazacDnr drugi(druge);
    // The second window starts with four payment rows, so opening must replace them: adding the
    // five would give nine.
    for (int i = 0; i < 3; ++i) drugi.grid().insertRows(drugi.grid().rowCount());
    DnrOtvori(druge, put);
    // Stops the test here on a wrong count, before the loop compares rows that may not exist.
    ASSERT_EQ(drugi.grid().rowCount(), kPrviRed + 5);
    for (int r = kPrviRed; r < g().rowCount(); ++r)
        EXPECT_EQ(drugi.grid().rowCells(r), g().rowCells(r));
    EXPECT_EQ(druge.get<AmountControl>(zbr(2)).text(), S("5.000,00"));
    EXPECT_EQ(druge.get<EditControl>(unos(11)).text(), S("Ivo"));

    // Two rows over four.
    qsizetype kraj = 0;
    while (kraj < linije.size() && !linije[kraj].startsWith(S("sg_1/0/6/"))) ++kraj;
    // Cut just before row 6, which leaves rows 4 and 5 whole; the last line is now "sg_1/11/5/"
    // and counts two payments.
    const QStringList dva = linije.mid(0, kraj);
    text::writeCp1250Lines(put, dva);
    DnrOtvori(druge, put);
    EXPECT_EQ(drugi.grid().rowCount(), kPrviRed + 2);
}

// A damaged document changes nothing: a last line that is no cell, rows it
// counts without their cells, a cell beyond them. A year that cannot be
// read stops the name before any dialog.
TEST_F(Dnr, ADamagedDocumentLeavesTheWindowAsItWas) {
    unesi("15.01.2025", "1000");
    QTemporaryDir mapa;
    const QString put = mapa.filePath(S("los.dnr"));
    // In the second case the last line counts rows 4 to 6 and row 5 has no cell. In the third it
    // counts only row 4, so the cell in row 9 lies outside. In the fourth the last line is good,
    // but "abc" is no amount.
    const QStringList slucajevi[] = {
        {S("unos_3,Firma"), S("zbr_2,1,00")},
        {S("unos_3,Firma"), S("sg_1/0/4/15.01.2025"), S("sg_1/0/6/15.01.2025")},
        {S("unos_3,Firma"), S("sg_1/0/9/x"), S("sg_1/0/4/15.01.2025")},
        {S("unos_3,Firma"), S("zbr_2,abc"), S("sg_1/0/4/15.01.2025")},
    };
    for (const QStringList& s : slucajevi) {
        text::writeCp1250Lines(put, s);
        EXPECT_THROW(DnrOtvori(kontrole, put), Error) << s.join(u'|').toStdString();
        // Each case starts with a good "unos_3" line; a reader that applied lines as it went would
        // have left "Firma" here.
        EXPECT_EQ(e(unos(3)).text(), QString());
        EXPECT_EQ(g().cell(1, kPrviRed), S("1.000,00"));
    }
    g().setCell(0, kPrviRed, S("x"));
    try {
        OpisDokumentaDnr().nazivDatoteke(kontrole);
        FAIL();
    } catch (const Error& err) {
        // Checks only the beginning, which names the cell and quotes its text, so the rest of the
        // message can change freely.
        EXPECT_TRUE(err.message().startsWith(S("Nadnevak isplate u prvom retku tablice (\"x\")")));
    }
}

// A Windows document: CP1250, CR LF, a person employer.
TEST_F(Dnr, AWindowsDocumentOpens) {
    DnrOtvori(kontrole, S(VELTRANO_TEST_DIR "/windows.dnr"));
    // These letters lie outside ASCII and come out right only when the bytes are decoded as
    // CP1250.
    EXPECT_EQ(e(unos(9)).text(), S("Đurđa"));
    EXPECT_EQ(e(unos(10)).text(), S("Šimić"));
    EXPECT_EQ(g().rowCount(), kPrviRed + 2);
    EXPECT_EQ(g().cell(1, kPrviRed + 1), S("1.234,50"));
    EXPECT_EQ(a(zbr(2)).text(), S("2.234,50"));
    EXPECT_EQ(Poslodavac(kontrole, S(" ")), S("Đurđa Šimić"));
}

// The print: a line per payment with its dates and ".", the totals, the
// person employer by name; the PDF name by the employer and the year.
TEST_F(Dnr, ThePrintListsThePaymentsAndTotals) {
    e(unos(9)).setText(S("Ana"));
    e(unos(10)).setText(S("Kovač"));
    unesi("15.01.2025", "1000.5");
    unesi("15.02.2025", "2000");
    IspisStranice ispis = IspisDnr();
    auto r = ispis.izvjestaj();
    // Labels and pipeline have to be set before the report is prepared, since preparing it is what
    // lays out the payment rows.
    ispis.pripremi(*r, kontrole);
    const report::Document d = report::prepare(*r, report::ApproximateMetrics());
    r->finishPrint();
    EXPECT_EQ(d.text(S("ispis_3")), S("Ana Kovač"));
    EXPECT_EQ(d.text(S("ispis_z_2")), S("3.000,50"));
    // Joins the texts of the first page, so the checks do not depend on where the layout puts
    // them.
    const QString svi = d.texts(0).join(u'\n');
    for (const char* t : {"15.01.2025.", "15.02.2025.", "1.000,50", "2.000,00"})
        EXPECT_TRUE(svi.contains(S(t))) << t;
    // Every part is joined by "_", the person's two names included, and the name carries no
    // extension.
    EXPECT_EQ(ispis.nazivPdf(kontrole), S("Obrazac DNR_Ana_Kovač_2025"));
}
