/*
 * Checks the PDV-F page through its controls, its saved document and its print. The fixture types
 * into the row fields and clicks the row buttons, so that the handlers connected by the engine are
 * tested as well. Most expected amounts come from the two sample rows, whose sums are 1.100,50,
 * 275,13 and 220,10. The document tests build registries of their own, because they compare a page
 * that saves with one that opens.
 */
#include "forms/vat/pdvf/pdvf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/okvir_dokument.h"
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_stranica.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

using S = QString;

// The engine's helper of this name is local to its own source, so the tests build the names
// themselves.
QString polje(int n) {
    return QStringLiteral("pdvf_14_%1").arg(n);
}

// One list row as texts in UTF-8, in the order of the row fields. The amounts are written with a
// decimal comma, as a user types them.
struct Red {
    const char* broj;
    const char* nadnevak;
    const char* cijena;
    const char* porez;
    const char* iznos;
    const char* povrat;
};

// The page as the user fills it: the row fields typed, then a row button.
struct PdvFTest : ::testing::Test {
    // The registry stands before the engine: members are built in this order and destroyed in
    // reverse, and the engine keeps a reference to the registry.
    ControlRegistry reg;
    PdvF pdv{reg};

    EditControl& tekst(const QString& ime) { return reg.get<EditControl>(ime); }
    AmountControl& iznos(const QString& ime) { return reg.get<AmountControl>(ime); }
    Grid& g() { return pdv.grid(); }
    // Fields 3 to 5 are the totals of list columns 2 to 4, so ukupno(3) belongs to column 2.
    QString ukupno(int n) { return iznos(polje(n)).text(); }
    void klik(const char* gumb) { reg.get<ButtonControl>(QString::fromLatin1(gumb)).click(); }

    // Fills the row fields without touching the list; dodaj also clicks the button that adds the
    // row.
    void upisi(const Red& r) {
        tekst(S("pdvf_14_9_1a")).setText(QString::fromUtf8(r.broj));
        tekst(S("pdvf_14_9_1b")).setText(QString::fromUtf8(r.nadnevak));
        iznos(S("pdvf_14_9_2")).setText(QString::fromUtf8(r.cijena));
        iznos(S("pdvf_14_9_3")).setText(QString::fromUtf8(r.porez));
        iznos(S("pdvf_14_9_4")).setText(QString::fromUtf8(r.iznos));
        tekst(S("pdvf_14_9_5")).setText(QString::fromUtf8(r.povrat));
    }
    void dodaj(const Red& r) {
        upisi(r);
        klik("SpeedButton13");
    }
    QStringList red(int n) { return g().rowCells(n); }
};

const Red kPrvi{"R-1", "02.03.2023.", "100,00", "25,00", "20,00", "10.03.2023."};
// Has a letter outside ASCII and an amount with a thousands point, so that both are carried
// through the list, the document and the print.
const Red kDrugi{"Račun Đ-7", "05.03.2023.", "1.000,50", "250,13", "200,10", "12.03.2023."};

}  // namespace

TEST_F(PdvFTest, StartsWithOneEmptyRowUnderTheTitlesAndTheDateButtonsAtToday) {
    EXPECT_EQ(g().colCount(), 6);
    EXPECT_EQ(g().rowCount(), 2);
    EXPECT_EQ(g().fixedRows(), 1);
    EXPECT_EQ(g().fixedCols(), 0);
    EXPECT_EQ(red(0), NasloviPdvF());
    // The joined text is empty when no cell of the row holds anything, its number included.
    EXPECT_EQ(red(1).join(QString()), QString());
    for (const char* d : {"pdvf_14_2_de", "pdvf_14_8_de", "pdvf_14_9_1b_de", "pdvf_14_9_5_de"})
        EXPECT_EQ(reg.get<DateControl>(QString::fromLatin1(d)).date(), Clock::today()) << d;
    EXPECT_TRUE(tekst(polje(2)).text().isEmpty()) << "the date fields wait for a pick";
    const auto& poravnanje = reg.get<GridControl>(S("pdvf_14_9")).cellAlignment();
    ASSERT_TRUE(poravnanje);
    // The arguments are column and row: row 0 is the centred title row, and below it the amounts
    // in columns 2 to 4 stand right.
    EXPECT_EQ(poravnanje(3, 0), Qt::AlignHCenter);
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(poravnanje(c, 1), Qt::AlignRight) << c;
    for (int c : {0, 1, 5}) EXPECT_EQ(poravnanje(c, 2), Qt::Alignment()) << c;
    EXPECT_EQ(reg.get<ButtonControl>(S("SpeedButton13")).shortcut(), S("F4"));
    EXPECT_EQ(reg.get<ButtonControl>(S("SpeedButton13")).hint(),
              S("Dodaje novi red s prikazanim podacima (F4)"));
}

TEST_F(PdvFTest, TheFirstAdditionFillsRowOneAndTheSecondAppends) {
    dodaj(kPrvi);
    ASSERT_EQ(g().rowCount(), 2);
    EXPECT_EQ(red(1), QStringList({S("1"), S("R-1; 02.03.2023."), S("100,00"), S("25,00"),
                                   S("20,00"), S("10.03.2023.")}));
    // The added row must be current, as Update and Remove work on the current row.
    EXPECT_EQ(g().currentRow(), 1);
    EXPECT_EQ(g().currentCol(), 1);

    // Row 1 now has text in column 1, so this addition makes a new row instead of filling the
    // first one.
    dodaj(kDrugi);
    ASSERT_EQ(g().rowCount(), 3);
    EXPECT_EQ(red(2), QStringList({S("2"), S("Račun Đ-7; 05.03.2023."), S("1.000,50"), S("250,13"),
                                   S("200,10"), S("12.03.2023.")}));
    EXPECT_EQ(g().currentRow(), 2);
    // 100,00 + 1.000,50; below it 25,00 + 250,13 and 20,00 + 200,10.
    EXPECT_EQ(ukupno(3), S("1.100,50"));
    EXPECT_EQ(ukupno(4), S("275,13"));
    EXPECT_EQ(ukupno(5), S("220,10"));
}

TEST_F(PdvFTest, UpdateRewritesTheCurrentRowOnly) {
    dodaj(kPrvi);
    dodaj(kDrugi);
    // Moving to row 1 loads it into the row fields. That is why the two changes below are enough
    // and the invoice date 02.03.2023. stays in the cell.
    g().setCurrentCell(1, 1);
    iznos(S("pdvf_14_9_2")).setText(S("300,00"));
    tekst(S("pdvf_14_9_1a")).setText(S("R-1a"));
    klik("SpeedButton15");
    EXPECT_EQ(red(1)[1], S("R-1a; 02.03.2023."));
    EXPECT_EQ(red(1)[2], S("300,00"));
    EXPECT_EQ(red(2)[1], S("Račun Đ-7; 05.03.2023."));
    EXPECT_EQ(g().rowCount(), 3);
    // 300,00 + 1.000,50: the total follows the update at once.
    EXPECT_EQ(ukupno(3), S("1.300,50"));
}

TEST_F(PdvFTest, RemoveDeletesTheCurrentRowAndEmptiesTheOnlyOne) {
    dodaj(kPrvi);
    dodaj(kDrugi);
    // After the additions row 2 is current, so the first row has to be picked to be the one
    // removed.
    g().setCurrentCell(1, 1);
    klik("SpeedButton14");
    ASSERT_EQ(g().rowCount(), 2);
    EXPECT_EQ(red(1)[0], S("1")) << "renumbered";
    EXPECT_EQ(red(1)[1], S("Račun Đ-7; 05.03.2023."));
    // Just the second invoice's tax is left in the sum.
    EXPECT_EQ(ukupno(4), S("250,13"));

    // One data row is left now, so this click takes the other branch: the cells are emptied and
    // the row count stays 2.
    klik("SpeedButton14");
    EXPECT_EQ(g().rowCount(), 2);
    EXPECT_EQ(red(1).join(QString()), QString()) << "the only row is emptied, its number too";
    for (int n = 3; n <= 5; ++n) EXPECT_EQ(ukupno(n), S("0,00")) << n;

    // Without a current data row nothing goes.
    dodaj(kPrvi);
    // Row 0 is the title row, which both buttons refuse before they write anything.
    g().setCurrentCell(1, 0);
    klik("SpeedButton14");
    EXPECT_EQ(red(1)[1], S("R-1; 02.03.2023."));
    klik("SpeedButton15");
    EXPECT_EQ(red(0), NasloviPdvF()) << "the titles are no row to update";
}

TEST_F(PdvFTest, ADashCountsAsNothingAndACellThatIsNoAmountKeepsTheTotals) {
    dodaj(kPrvi);
    dodaj(kDrugi);
    // Written straight into the cell, past the row fields, as an opened document can bring it.
    g().setCell(3, 1, S("-"));
    // The fields still hold the second row, so the update writes the same values again and serves
    // to run the sums: "-" and 250,13 give 250,13.
    klik("SpeedButton15");  // row 2 is current: the totals are summed again
    EXPECT_EQ(ukupno(4), S("250,13"));
    EXPECT_EQ(ukupno(3), S("1.100,50"));

    // The update itself goes through, but summing column 2 fails on this text. No total may change
    // then, not even those whose columns can be read.
    g().setCell(2, 1, S("sto"));
    EXPECT_THROW(klik("SpeedButton15"), Error);
    EXPECT_EQ(ukupno(3), S("1.100,50"));
    EXPECT_EQ(ukupno(4), S("250,13"));
}

TEST_F(PdvFTest, APickedRowGoesBackIntoTheFields) {
    dodaj(kPrvi);
    dodaj(kDrugi);
    // Row 2 is current while its cells are changed, so nothing is loaded yet. The loop goes to row
    // 1 first and then back, which makes both steps a change of row.
    g().setCell(1, 2, S("bez odvajača"));
    g().setCell(3, 2, S("-"));
    const struct {
        int red;
        const char* broj;
        const char* nadnevak;
        const char* cijena;
        const char* porez;
        const char* povrat;
    } kSlucajevi[] = {
        {1, "R-1", "02.03.2023.", "100,00", "25,00", "10.03.2023."},
        // without "; " the number and date stay as they were; the amounts load
        {2, "R-1", "02.03.2023.", "1.000,50", "0,00", "12.03.2023."},
    };
    for (const auto& s : kSlucajevi) {
        g().setCurrentCell(1, s.red);
        EXPECT_EQ(tekst(S("pdvf_14_9_1a")).text(), QString::fromUtf8(s.broj)) << s.red;
        EXPECT_EQ(tekst(S("pdvf_14_9_1b")).text(), QString::fromUtf8(s.nadnevak)) << s.red;
        EXPECT_EQ(iznos(S("pdvf_14_9_2")).text(), QString::fromUtf8(s.cijena)) << s.red;
        EXPECT_EQ(iznos(S("pdvf_14_9_3")).text(), QString::fromUtf8(s.porez)) << s.red;
        EXPECT_EQ(tekst(S("pdvf_14_9_5")).text(), QString::fromUtf8(s.povrat)) << s.red;
    }
    // A row whose amount is no amount changes no field.
    g().setCell(4, 1, S("x"));
    EXPECT_THROW(pdv.RedUPolja(1), Error);
    EXPECT_EQ(iznos(S("pdvf_14_9_2")).text(), S("1.000,50"));
}

TEST_F(PdvFTest, TheAmountPaidIsWrittenInEuroWordsAndZeroLeavesThem) {
    // The cases share one page and depend on their order: 0,00 expects the words written for
    // 12,05. With 21,01 both "euro" and "cent" take the singular form.
    const struct {
        const char* upisano;
        const char16_t* rijeci;
    } kSlucajevi[] = {
        {"12,05", u"dvanaesteuraipetcenti"},
        {"0,00", u"dvanaesteuraipetcenti"},
        {"21,01", u"dvadesetjedaneuroijedancent"},
        {"1.234,56", u"tisućudvjestotridesetčetirieuraipedesetšestcenti"},
    };
    for (const auto& s : kSlucajevi) {
        iznos(polje(6)).setText(QString::fromLatin1(s.upisano));
        EXPECT_EQ(tekst(polje(7)).text(), QString::fromUtf16(s.rijeci)) << s.upisano;
    }
}

TEST_F(PdvFTest, DateButtonsWriteTheirFieldsWhichTakeTypedTextToo) {
    // Inside this loop the name polje is a field's name and hides the helper function, which is
    // used again after it.
    for (const auto& [polje, gumb] : {std::pair{"pdvf_14_2", "pdvf_14_2_de"},
                                      {"pdvf_14_8", "pdvf_14_8_de"},
                                      {"pdvf_14_9_1b", "pdvf_14_9_1b_de"},
                                      {"pdvf_14_9_5", "pdvf_14_9_5_de"}}) {
        // Setting the date runs the button's handler, which writes day and month with two digits
        // and a point after the year.
        reg.get<DateControl>(QString::fromLatin1(gumb)).setDate(QDate(2023, 3, 5));
        EXPECT_EQ(tekst(QString::fromLatin1(polje)).text(), S("05.03.2023.")) << polje;
        // The date fields have no typing rule, so words are accepted beside dates.
        EXPECT_TRUE(tekst(QString::fromLatin1(polje)).acceptsTyped(S("početkom ožujka")));
    }
    // The record's number is a whole number.
    const EditControl& broj = tekst(polje(1));
    for (const char* t : {"12", "-3", ""}) EXPECT_TRUE(broj.acceptsTyped(S(t))) << t;
    // The minus is allowed just in first place, and a comma is refused even though a document may
    // bring one.
    for (const char* t : {"1,5", "1a", "1-"}) EXPECT_FALSE(broj.acceptsTyped(S(t))) << t;
}

TEST_F(PdvFTest, NewEmptiesTheRecordTheListAndTheRowFieldsClearAmountsOnlyTheRowFields) {
    // The actions are taken from the page's descriptor, so the test also shows that they are
    // connected there.
    const OpisStranice o = OpisPdvF();
    tekst(polje(1)).setText(S("7"));
    iznos(polje(6)).setText(S("12,05"));
    dodaj(kPrvi);
    dodaj(kDrugi);

    // Clears the row fields alone: the titles and both entries remain, 3 rows in all, and so does
    // the record's number.
    o.brisiIznose(reg);
    for (const char* f : {"pdvf_14_9_1a", "pdvf_14_9_1b", "pdvf_14_9_5"})
        EXPECT_TRUE(tekst(S(f)).text().isEmpty()) << f;
    for (const char* f : {"pdvf_14_9_2", "pdvf_14_9_3", "pdvf_14_9_4"})
        EXPECT_EQ(iznos(S(f)).text(), S("0,00")) << f;
    EXPECT_EQ(g().rowCount(), 3);
    EXPECT_EQ(tekst(polje(1)).text(), S("7"));

    // The row fields were emptied just above. They are filled again so that the clearing below has
    // something to empty.
    upisi(kPrvi);
    // Unlike the action before, this also empties the list down to one blank row, the numbered
    // fields and the totals.
    ocistiStranicu(reg, o.dokument);
    EXPECT_EQ(g().rowCount(), 2);
    EXPECT_EQ(red(1).join(QString()), QString());
    EXPECT_EQ(red(0), NasloviPdvF());
    EXPECT_TRUE(tekst(polje(1)).text().isEmpty());
    EXPECT_TRUE(tekst(polje(7)).text().isEmpty());
    EXPECT_EQ(iznos(polje(3)).text(), S("0,00"));
    EXPECT_TRUE(tekst(S("pdvf_14_9_1a")).text().isEmpty());
    EXPECT_EQ(iznos(S("pdvf_14_9_4")).text(), S("0,00"));
}

TEST_F(PdvFTest, ClientsHaveNothingForThePage) {
    try {
        pdv.klijentPreuzet();
        // Reached when no error was thrown; the text of the error is what the user is told.
        FAIL() << "no message";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), S("Nema podataka."));
    }
    const OpisStranice o = OpisPdvF();
    EXPECT_FALSE(o.zaglavlje) << "no taxpayer or service copy";
    EXPECT_FALSE(o.xml) << "the window answers \"Ne postoji.\"";
    EXPECT_EQ(o.dokument.kodListe, S("PDVF_14"));
    EXPECT_EQ(o.dokument.filter, S("PFD (*.pfd)|*.pfd"));
    EXPECT_EQ(o.stavkaObrasca, S("PDV-F_2023"));
}

TEST(PdvFDokument, SavedAndReopenedCellByCell) {
    QTemporaryDir dir;
    const QString put = dir.filePath(S("evidencija.pfd"));
    ControlRegistry prvi;
    PdvF p1(prvi);
    prvi.get<EditControl>(polje(1)).setText(S("7"));
    // The dates are picked through the buttons, so the saved document holds the text that their
    // handlers write.
    prvi.get<DateControl>(S("pdvf_14_2_de")).setDate(QDate(2023, 3, 15));
    prvi.get<AmountControl>(polje(6)).setText(S("234,56"));
    prvi.get<DateControl>(S("pdvf_14_8_de")).setDate(QDate(2023, 3, 20));
    for (const Red& r : {kPrvi, kDrugi}) {
        prvi.get<EditControl>(S("pdvf_14_9_1a")).setText(QString::fromUtf8(r.broj));
        prvi.get<EditControl>(S("pdvf_14_9_1b")).setText(QString::fromUtf8(r.nadnevak));
        prvi.get<AmountControl>(S("pdvf_14_9_2")).setText(QString::fromUtf8(r.cijena));
        prvi.get<AmountControl>(S("pdvf_14_9_3")).setText(QString::fromUtf8(r.porez));
        prvi.get<AmountControl>(S("pdvf_14_9_4")).setText(QString::fromUtf8(r.iznos));
        prvi.get<EditControl>(S("pdvf_14_9_5")).setText(QString::fromUtf8(r.povrat));
        prvi.get<ButtonControl>(S("SpeedButton13")).click();
    }
    StranicaPdvF().dokument().save(prvi, put);

    ControlRegistry drugi;
    PdvF p2(drugi);
    // A longer list than the document's goes first.
    for (int i = 0; i < 3; ++i) drugi.get<ButtonControl>(S("SpeedButton13")).click();
    // The engine is passed along so that it can load the first row into the row fields after the
    // reading.
    otvoriDokument(drugi, OpisPdvF().dokument, put, &p2);
    for (int n = 1; n <= 8; ++n) {
        // The eight numbered fields are of two kinds, amounts and plain texts, and each is
        // compared through its own control class.
        const Control& c = prvi.get(polje(n));
        if (c.kind() == ControlKind::Amount)
            EXPECT_EQ(drugi.get<AmountControl>(polje(n)).text(),
                      static_cast<const AmountControl&>(c).text())
                << n;
        else
            EXPECT_EQ(drugi.get<EditControl>(polje(n)).text(),
                      static_cast<const EditControl&>(c).text())
                << n;
    }
    EXPECT_EQ(drugi.get<EditControl>(polje(2)).text(), S("15.03.2023."));
    ASSERT_EQ(p2.grid().rowCount(), p1.grid().rowCount());
    // Starts at row 0, so the titles must survive the opening too.
    for (int r = 0; r < p1.grid().rowCount(); ++r)
        EXPECT_EQ(p2.grid().rowCells(r), p1.grid().rowCells(r)) << r;
    EXPECT_EQ(drugi.get<EditControl>(S("pdvf_14_9_1a")).text(), S("R-1")) << "row 1 in the fields";
    EXPECT_EQ(drugi.get<AmountControl>(S("pdvf_14_9_2")).text(), S("100,00"));
}

TEST(PdvFDokument, OpensADocumentOfTheWindowsProgram) {
    ControlRegistry reg;
    PdvF pdv(reg);
    // A stored file is used here, so the expected texts do not depend on what this program saves.
    otvoriDokument(reg, OpisPdvF().dokument,
                   QStringLiteral(VELTRANO_TEST_DIR "/fixtures/pdvf_windows.pfd"), &pdv);
    const auto t = [&](int n) { return reg.get<EditControl>(polje(n)).text(); };
    const auto a = [&](int n) { return reg.get<AmountControl>(polje(n)).text(); };
    EXPECT_EQ(t(1), S("7"));
    EXPECT_EQ(t(2), S("15.03.2023."));
    // Agrees with the rows checked below: 1.000,00 + 350,00, then 250,00 with "-" as nothing, and
    // 200,00 + 34,56.
    EXPECT_EQ(a(3), S("1.350,00"));
    EXPECT_EQ(a(4), S("250,00")) << "the totals as the file holds them";
    EXPECT_EQ(a(5), S("234,56"));
    EXPECT_EQ(a(6), S("234,56"));
    EXPECT_EQ(t(7), S("dvjestotridesetčetirieuraipedesetšestcenti"));
    EXPECT_EQ(t(8), S("20.03.2023."));
    const Grid& g = pdv.grid();
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.rowCells(1), QStringList({S("1"), S("R-101/2023; 02.03.2023."), S("1.000,00"),
                                          S("250,00"), S("200,00"), S("10.03.2023.")}));
    // The "-" stays in the cell as text; it becomes zero just when it is summed or loaded into a
    // field.
    EXPECT_EQ(g.rowCells(2), QStringList({S("2"), S("Račun Đ-7; 05.03.2023."), S("350,00"), S("-"),
                                          S("34,56"), S("12.03.2023.")}));
    EXPECT_EQ(reg.get<EditControl>(S("pdvf_14_9_1a")).text(), S("R-101/2023"));
    EXPECT_EQ(reg.get<EditControl>(S("pdvf_14_9_1b")).text(), S("02.03.2023."));
    EXPECT_EQ(reg.get<AmountControl>(S("pdvf_14_9_2")).text(), S("1.000,00"));
    EXPECT_EQ(reg.get<EditControl>(S("pdvf_14_9_5")).text(), S("10.03.2023."));

    // Saved again, it is the same file.
    QTemporaryDir dir;
    const QString put = dir.filePath(S("natrag.pfd"));
    // Opening converts the number and fills the row fields. The comparison byte by byte shows that
    // none of this gets into the saved document.
    StranicaPdvF().dokument().save(reg, put);
    QFile izvorni(QStringLiteral(VELTRANO_TEST_DIR "/fixtures/pdvf_windows.pfd"));
    QFile spremljeni(put);
    ASSERT_TRUE(izvorni.open(QIODevice::ReadOnly) && spremljeni.open(QIODevice::ReadOnly));
    EXPECT_EQ(spremljeni.readAll(), izvorni.readAll());
}

TEST(PdvFDokument, ANumberWrittenAsAnAmountOpensAsAWholeNumber) {
    QTemporaryDir dir;
    const QString put = dir.filePath(S("broj.pfd"));
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One line is enough for a document: name, slash, value. The list stays with its blank row,
    // whose empty amount cells load as zero.
    f.write("pdvf_14_1/12,00\r\n");
    f.close();
    ControlRegistry reg;
    PdvF pdv(reg);
    otvoriDokument(reg, OpisPdvF().dokument, put, &pdv);
    // The typing rule refuses "12,00" because of the comma, so the text is converted and written
    // back without decimals.
    EXPECT_EQ(reg.get<EditControl>(polje(1)).text(), S("12"));
}

TEST(PdvFIspis, WholeEurosAndCentsWithoutALeadingZero) {
    const struct {
        long double iznos;
        const char* euri;
        const char* centi;
    } kSlucajevi[] = {{12.05L, "12", "5"},      {12.50L, "12", "50"}, {0, "0", "0"},
                      {1234.99L, "1234", "99"}, {0.07L, "0", "7"},    {2.675L, "2", "68"}};
    for (const auto& s : kSlucajevi) {
        EXPECT_EQ(CijeliEuri(s.iznos), S(s.euri)) << s.euri << "," << s.centi;
        EXPECT_EQ(Centi(s.iznos), S(s.centi)) << s.euri << "," << s.centi;
    }
}

TEST_F(PdvFTest, ThePrintHoldsTheRowsTheNumberLineTotalsAndTheWords) {
    tekst(polje(1)).setText(S("7"));
    tekst(polje(2)).setText(S("15.03.2023."));
    tekst(polje(8)).setText(S("20.03.2023."));
    iznos(polje(6)).setText(S("12,05"));
    dodaj(kPrvi);
    dodaj(kDrugi);
    auto rp = IzvjestajIzRasporeda(S("pdvf_14.txt"));
    // Laid out before it is filled, the report must print nothing, because its sub-report is not
    // visible yet.
    const report::Document prazno = report::layout(*rp, report::ApproximateMetrics());
    for (const report::Page& p : prazno.pages) EXPECT_TRUE(p.elements.empty());

    Ispis_pdvf_14(*rp, reg);
    const report::Document d = report::layout(*rp, report::ApproximateMetrics());
    ASSERT_EQ(d.pageCount(), 1);
    // Number and date share this label, in place of the bare number.
    EXPECT_EQ(d.text(S("pp_pdf_14_1")), S("BROJ: 7 DATUM: 15.03.2023."));
    EXPECT_EQ(d.text(S("pp_pdf_14_3")), S("1.100,50"));
    EXPECT_EQ(d.text(S("pp_pdf_14_5")), S("220,10"));
    EXPECT_EQ(d.text(S("pp_pdf_14_6a")), S("12"));
    EXPECT_EQ(d.text(S("pp_pdf_14_6b")), S("5"));
    // The words may be broken into lines to fit the label, so the line breaks are taken out before
    // comparing.
    EXPECT_EQ(d.text(S("pp_pdf_14_7")).remove(u'\n'), S("dvanaesteuraipetcenti"));
    EXPECT_EQ(d.text(S("pp_pdf_14_8")), S("20.03.2023."));
    const QStringList tekstovi = d.texts(0);
    for (const char* t : {"R-1; 02.03.2023.", "Račun Đ-7; 05.03.2023.", "1.000,50", "250,13",
                          "200,10", "12.03.2023.",
                          "RAČUNA O PRODANIM DOBRIMA RADI POVRATA PDV-a "
                          "U OKVIRU PUTNIČKOG PROMETA"})
        EXPECT_TRUE(tekstovi.join(u' ').simplified().contains(QString::fromUtf8(t))) << t;

    // The pipeline answers its field names in either case.
    const report::SubReport* sr = rp->subReport(S("sr_pdvf_14"));
    ASSERT_TRUE(sr && sr->pipeline);
    EXPECT_EQ(sr->pipeline->recordCount(), 2);
    // Record 2 is list row 2, and field 0 is its number column.
    EXPECT_EQ(sr->pipeline->value(2, S("PL_PDF_0")), S("2"));
    EXPECT_EQ(sr->pipeline->value(2, S("pl_pdf_5")), S("12.03.2023."));
    // The columns end at 5, so a field beyond them gives an empty text instead of an error.
    EXPECT_EQ(sr->pipeline->value(2, S("pl_pdf_6")), QString());
}
