/*
 * Runs the margin-scheme engine against in-memory control registries and checks what reaches the
 * fields, the grid, the list files, saved documents and the printed page. Values go in through the
 * entry fields, dodaj moves them into grid rows and into the remembered lists, and picking a row
 * brings them back. The list tests share two files in the folder paths::MapaVK() names, so their
 * fixture deletes them around each test. Document and print tests start from the page descriptors
 * instead, and build a registry before the engine that works on it. Expected amounts are texts in
 * Croatian format, with a decimal comma and two places.
 */
#include "forms/vat/pdvmi/evidencija.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/okvir_obveznik.h"
#include "common/paths.h"
#include "forms/vat/pdv_stranica.h"
#include "platform/grid/grid.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

// The hand-checked margin and VAT of the record of sales.
TEST(MarzaPdvmi, MarginAndVatByRate) {
    // The prices and rates are typed, the other three are what the engine must work out. At 5 %, a
    // margin of 200,00 holds 200 × 4,7619 % = 9,5238, shown as 9,52, which leaves 190,48. A sale
    // below the purchase price gives a margin of 0, not a negative one, and a rate of 0 or less
    // gives no VAT.
    const struct {
        const char* nabavna;
        const char* prodajna;
        const char* stopa;
        const char* marza;
        const char* pdv;
        // The margin less its VAT, expected in field 11, for example 200,00 − 18,18 = 181,82.
        const char* umanjena;
    } slucajevi[] = {
        {"800,00", "1.000,00", "25", "200,00", "40,00", "160,00"},
        {"800,00", "1.000,00", "5", "200,00", "9,52", "190,48"},
        {"800,00", "1.000,00", "10", "200,00", "18,18", "181,82"},
        {"0,00", "100,00", "13", "100,00", "11,50", "88,50"},
        {"1.000,00", "800,00", "25", "0,00", "0,00", "0,00"},
        {"100,00", "300,00", "0", "200,00", "0,00", "200,00"},
        {"100,00", "300,00", "-5", "200,00", "0,00", "200,00"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(std::string(s.prodajna) + " @ " + s.stopa);
        // A new registry and engine for each case, so no amount from the case before can pass for
        // a result. The registry comes first because the engine keeps a reference to it.
        ControlRegistry reg;
        Evidencija e(EvidencijaPdvmi(), reg);
        const auto iznos = [&reg](int n) -> AmountControl& {
            return reg.get<AmountControl>(EvidencijaPdvmi().unos(n));
        };
        // Typing is the only trigger here: nothing calls a calculation, so fields 9, 12 and 11 are
        // right only if the engine's handlers follow the input. The rate comes last, when both
        // prices are in place.
        ASSERT_TRUE(iznos(7).setTypedText(QString::fromUtf8(s.nabavna)));
        ASSERT_TRUE(iznos(8).setTypedText(QString::fromUtf8(s.prodajna)));
        ASSERT_TRUE(iznos(10).setTypedText(QString::fromUtf8(s.stopa)));
        EXPECT_EQ(iznos(9).text(), QString::fromUtf8(s.marza));
        EXPECT_EQ(iznos(12).text(), QString::fromUtf8(s.pdv));
        EXPECT_EQ(iznos(11).text(), QString::fromUtf8(s.umanjena));
    }
    // The converted rate of 13 % gives 11,5044 before the field keeps two decimals.
    EXPECT_EQ(PdvIzMarze(100, 13), 11.5044L);
}

}  // namespace
}  // namespace veltrano::vat

namespace veltrano::vat {
namespace {

// The literals in this source are UTF-8; a plain conversion from Latin-1 would spoil letters such
// as Š and Đ.
QString u(const char* t) {
    return QString::fromUtf8(t);
}

// A page's engine on its own registry, its lists in an empty reference folder.
struct EvidencijaTest : ::testing::Test {
    // The lists live in a folder outside the test, so entries left there by another run would
    // change the combos and the file comparisons.
    explicit EvidencijaTest(const OpisEvidencije& opis = EvidencijaPdvmi()) : o(opis) {
        for (const QString& d : {o.datotekaPartnera, o.datotekaDobara})
            QFile::remove(paths::MapaVK() + d);
    }
    void TearDown() override {
        // Tests of both records add entries with dodaj; removing the files here keeps the next
        // test from starting with them.
        for (const QString& d : {o.datotekaPartnera, o.datotekaDobara})
            QFile::remove(paths::MapaVK() + d);
    }
    // The order of these three members matters: they are initialised from top to bottom, and the
    // engine's initialiser uses both the record and the registry. In reverse, the engine is
    // destroyed before the registry it refers to.
    const OpisEvidencije& o;
    ControlRegistry reg;
    std::unique_ptr<Evidencija> e = std::make_unique<Evidencija>(o, reg);

    // The number picks the control's type: 1 and 3 to 6 are texts, 2 is the date, 7 and above are
    // amounts. Entry field n belongs to grid column n, as column 0 is the row number.
    EditControl& tekst(int n) { return reg.get<EditControl>(o.unos(n)); }
    AmountControl& iznos(int n) { return reg.get<AmountControl>(o.unos(n)); }
    DateControl& datum() { return reg.get<DateControl>(o.unos(2)); }
    Grid& g() { return e->grid().grid(); }
    // Column first, then row; row 0 holds the headings and data starts at row 1.
    QString celija(int c, int r) { return g().cell(c, r); }

    // One invoice into the entry fields: number, date, partner, goods, prices.
    void upisi(const char* racun, QDate d, const char* partner, const char* sjediste,
               const char* oib, const char* dobro, const char* nabavna, const char* prodajna = "0",
               const char* stopa = "25") {
        // Sets only what a user enters. Margin, reduced margin and VAT (9, 11 and 12) are left to
        // the engine, so a row added afterwards also tests the calculation.
        tekst(1).setText(u(racun));
        datum().setDate(d);
        tekst(3).setText(u(partner));
        tekst(4).setText(u(sjediste));
        tekst(5).setText(u(oib));
        tekst(6).setText(u(dobro));
        // An ASSERT needs a function returning void and leaves only this helper when it fails; the
        // calling test carries on.
        ASSERT_TRUE(iznos(7).setTypedText(u(nabavna)));
        // The record of purchases ends at field 7, so it has no sale price or rate to type.
        if (o.prodaja) {
            ASSERT_TRUE(iznos(8).setTypedText(u(prodajna)));
            ASSERT_TRUE(iznos(10).setTypedText(u(stopa)));
        }
    }
    // A file that is not there reads as empty.
    QByteArray datoteka(const QString& ime) {
        QFile f(paths::MapaVK() + ime);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray fixture(const QString& ime) {
        QFile f(QStringLiteral(VELTRANO_TEST_DIR "/fixtures/") + ime);
        // The marker differs from the empty result of datoteka, so a missing fixture can't compare
        // equal to a missing list file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nema>");
    }
    // Moves the selection as a click would; the engine answers by loading the row into the entry
    // fields. Column 1 is arbitrary, only the row counts.
    void odaberi(int red) { g().setCurrentCell(1, red); }
};

// TEST_F constructs its fixture without arguments, so the other record needs a class of its own to
// pass it on.
struct EvidencijaPdvmuTest : EvidencijaTest {
    EvidencijaPdvmuTest() : EvidencijaTest(EvidencijaPdvmu()) {}
};

TEST_F(EvidencijaTest, GridHasItsTitlesAndWidths) {
    // The row number and the twelve entry fields.
    EXPECT_EQ(g().colCount(), 13);
    // Even an empty record has the heading row and one blank data row, which the first dodaj
    // fills.
    EXPECT_EQ(g().rowCount(), 2);
    EXPECT_EQ(celija(0, 0), u("Red. br."));
    EXPECT_EQ(celija(11, 0), u("Marža umanjena za PDV"));
    EXPECT_EQ(g().colWidth(3), 150);
    EXPECT_EQ(g().colWidth(12), 100);
    // Headings centred; the prices, margin, rate and VAT right-aligned.
    const auto& poravnanje = e->grid().cellAlignment();
    // The alignment is a callable taking column and row; it must be set before the calls below.
    ASSERT_TRUE(poravnanje);
    EXPECT_EQ(poravnanje(3, 0), Qt::AlignHCenter);
    EXPECT_EQ(poravnanje(3, 1), Qt::Alignment()) << "the buyer";
    EXPECT_EQ(poravnanje(12, 1), Qt::AlignRight) << "the VAT";
    EXPECT_EQ(datum().date(), QDate::currentDate());
    // Header field 6 takes the OIB, which has 11 digits.
    EXPECT_TRUE(reg.get<EditControl>(o.polje(6)).numbersOnly());
    EXPECT_EQ(reg.get<EditControl>(o.polje(6)).maxLength(), 11);
    EXPECT_TRUE(
        iznos(10).hint().startsWith(u("Stopa:\r\n5% - preračunana stopa PDV-a iznosi 4,7619%")));
}

// Row 1 is filled first, then rows are appended and numbered; remove empties
// the only row and renumbers the others; update rewrites the selected row.
TEST_F(EvidencijaTest, RowsAreAddedRemovedUpdatedAndRenumbered) {
    upisi("1-2024", QDate(2014, 3, 5), "Šimić Žarko", "Čakovec", "12345678903", "Stolica", "800,00",
          "1.000,00");
    e->dodaj();
    // Still two rows: the blank row 1 was used and none appended.
    ASSERT_EQ(g().rowCount(), 2);
    // Columns 9 to 12 were not typed as such: 1.000,00 − 800,00 = 200,00, the rate 25 is shown as
    // 25,00, its VAT is 40,00 and the rest 160,00.
    const QStringList prvi = {u("1"),        u("1-2024"),      u("05.03.2014."), u("Šimić Žarko"),
                              u("Čakovec"),  u("12345678903"), u("Stolica"),     u("800,00"),
                              u("1.000,00"), u("200,00"),      u("25,00"),       u("160,00"),
                              u("40,00")};
    EXPECT_EQ(g().rowCells(1), prvi);
    EXPECT_EQ(g().currentRow(), 1);

    upisi("2-2024", QDate(2014, 3, 6), "Anić Ana", "Đakovo", "69435151530", "Ormar", "100,00",
          "150,00", "5");
    e->dodaj();
    upisi("3-2024", QDate(2014, 3, 7), "Anić Ana", "Đakovo", "69435151530", "Stol", "10,00",
          "20,00");
    e->dodaj();
    ASSERT_EQ(g().rowCount(), 4);
    EXPECT_EQ(celija(0, 3), u("3"));
    // The margin 150,00 − 100,00 = 50,00 at 5 % holds 50 × 4,7619 % = 2,38095, kept as 2,38.
    EXPECT_EQ(celija(12, 2), u("2,38"));

    // The middle row goes; the last becomes number 2.
    odaberi(2);
    e->oduzmi();
    ASSERT_EQ(g().rowCount(), 3);
    EXPECT_EQ(celija(1, 2), u("3-2024"));
    EXPECT_EQ(celija(0, 2), u("2"));

    // Update rewrites the selected row from the fields, and only it.
    odaberi(1);
    // Picking the row has loaded all its cells, so the update below changes the invoice number and
    // writes the others back as they were.
    EXPECT_EQ(tekst(1).text(), u("1-2024"));
    tekst(1).setText(u("1a-2024"));
    e->azuriraj();
    EXPECT_EQ(celija(1, 1), u("1a-2024"));
    EXPECT_EQ(celija(1, 2), u("3-2024"));

    // Two data rows are left at this point. The first call takes one away; after that the count
    // stays at two however often oduzmi runs, because the last data row is never deleted.
    e->oduzmi();
    e->oduzmi();
    ASSERT_EQ(g().rowCount(), 2);
    e->oduzmi();  // the only row is emptied, its number too
    EXPECT_EQ(g().rowCount(), 2);
    // Joining the cells lets one comparison catch a leftover in any column.
    EXPECT_EQ(g().rowCells(1).join(QString()), QString());
    upisi("4-2024", QDate(2014, 3, 8), "", "", "", "", "1,00", "2,00");
    e->dodaj();  // row 1 is taken again
    EXPECT_EQ(g().rowCount(), 2);
    EXPECT_EQ(celija(0, 1), u("1"));
}

// Picking a row takes the date apart by position and reads the amounts; an
// empty date cell keeps the picker's date; a row without an invoice number
// is not picked.
TEST_F(EvidencijaTest, PickingARowFillsTheFields) {
    // The cells are written straight into the grid, past dodaj, to get rows it would not make
    // here: row 2 has no date and row 3 no invoice number.
    g().setRowCount(4);
    const QStringList red = {u("1"),        u("7/2014"),      u("09.11.2014."), u("Kupac"),
                             u("Zagreb"),   u("94577403194"), u("Sat"),         u("1.200,00"),
                             u("1.500,50"), u("300,50"),      u("13,00"),       u("265,93"),
                             u("34,57")};
    for (int c = 0; c < red.size(); ++c) g().setCell(c, 1, red[c]);
    g().setCell(1, 2, u("8/2014"));
    g().setCell(7, 2, u("5,00"));
    g().setCell(0, 3, u("3"));
    g().setCell(7, 3, u("9,00"));

    // A date unlike the one in row 1, so that a pick that failed to set it would show.
    datum().setDate(QDate(2020, 1, 2));
    odaberi(1);
    EXPECT_EQ(tekst(1).text(), u("7/2014"));
    EXPECT_EQ(datum().date(), QDate(2014, 11, 9));
    EXPECT_EQ(tekst(5).text(), u("94577403194"));
    // 1500.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(iznos(8).value(), 1500.5L);
    // The stored margin and VAT are shown as the row has them.
    EXPECT_EQ(iznos(9).text(), u("300,50"));
    EXPECT_EQ(iznos(11).text(), u("265,93"));
    EXPECT_EQ(iznos(12).text(), u("34,57"));

    odaberi(2);
    // The date is still the one row 1 brought, while the purchase price already comes from row 2.
    EXPECT_EQ(datum().date(), QDate(2014, 11, 9)) << "an empty date keeps the picker's";
    EXPECT_EQ(iznos(7).text(), u("5,00"));
    odaberi(3);
    // Row 3 holds 9,00, so 5,00 proves that the fields still show row 2.
    EXPECT_EQ(iznos(7).text(), u("5,00")) << "a row without an invoice number is not picked";
}

// A buyer whose OIB is remembered with another seat replaces the entry; the
// grid rows stay; goods need both prices; the files are CP1250 and sorted.
TEST_F(EvidencijaTest, BuyersAndGoodsAreRemembered) {
    upisi("1", QDate(2014, 3, 5), "Šimić Žarko", "Čakovec", "12345678903", "Stolica", "800,00",
          "1.000,00");
    e->dodaj();
    // The purchase price of 0,00 keeps Ormar out of the goods list, but the buyer is complete and
    // is remembered.
    upisi("2", QDate(2014, 3, 6), "Anić Ana", "Đakovo", "69435151530", "Ormar", "0,00", "500,00");
    e->dodaj();
    // The same OIB as the first invoice with another seat: the list must end with one entry for
    // this buyer, now in Osijek, and Stolica must not appear twice.
    upisi("3", QDate(2014, 3, 7), "Šimić Žarko", "Osijek", "12345678903", "Stolica", "800,00",
          "1.000,00");
    e->dodaj();
    // Incomplete partners are not remembered.
    upisi("4", QDate(2014, 3, 7), "Bez Oiba", "Split", "", "Vaza", "5,00", "0,00");
    e->dodaj();
    // Row 1 keeps the seat it was entered with, though the list now says Osijek.
    EXPECT_EQ(celija(4, 1), u("Čakovec"));
    EXPECT_EQ(datoteka(o.datotekaPartnera), fixture(o.datotekaPartnera));
    EXPECT_EQ(datoteka(o.datotekaDobara), fixture(o.datotekaDobara));
    const auto& kupci = reg.get<ComboControl>(o.partneri);
    ASSERT_EQ(kupci.items().size(), 2u);
    // An item's text is name and seat joined by "<>", and its value is the OIB. Sorting puts Anić
    // first, so Šimić is at index 1.
    EXPECT_EQ(kupci.items()[1], (ComboItem{u("Šimić Žarko<>Osijek"), u("12345678903")}));

    // Remove and update change no list.
    odaberi(1);
    e->oduzmi();
    // A new name goes into the grid by way of azuriraj; since only dodaj remembers partners, the
    // file must stay as it was.
    tekst(3).setText(u("Netko Drugi"));
    e->azuriraj();
    EXPECT_EQ(datoteka(o.datotekaPartnera), fixture(o.datotekaPartnera));

    // Choosing splits the entries; a new engine reads the files.
    ControlRegistry r2;
    // A separate registry shares no controls with the first, so whatever its combos show can only
    // have come from the files.
    Evidencija e2(o, r2);
    e2.stranicaPrikazana();
    auto& c = r2.get<ComboControl>(o.partneri);
    // Choosing splits the text at "<>" into fields 3 and 4 and puts the item's value into field 5.
    c.userSelect(0);
    EXPECT_EQ(r2.get<EditControl>(o.unos(3)).text(), u("Anić Ana"));
    EXPECT_EQ(r2.get<EditControl>(o.unos(4)).text(), u("Đakovo"));
    EXPECT_EQ(r2.get<EditControl>(o.unos(5)).text(), u("69435151530"));
    r2.get<ComboControl>(o.dobra).userSelect(0);
    EXPECT_EQ(r2.get<EditControl>(o.unos(6)).text(), u("Stolica"));
    EXPECT_EQ(r2.get<AmountControl>(o.unos(7)).text(), u("800,00"));
    EXPECT_EQ(r2.get<AmountControl>(o.unos(8)).text(), u("1.000,00"));
    // Not stored with the goods: the margin is worked out again from the two prices just filled
    // in.
    EXPECT_EQ(r2.get<AmountControl>(o.unos(9)).text(), u("200,00"));

    // The removal button drops the chosen entry from the list and its file.
    c.userSelect(1);
    e2.ukloniPartnera();
    EXPECT_EQ(c.items().size(), 1u);
    // The removed entry was the last one; the selection falls back to the entry that remains.
    EXPECT_EQ(c.itemIndex(), 0);
    // In CP1250 the bytes E6 and D0 are ć and Đ. The literal is split after \xd0 because the
    // following "a" is a hex digit and would be read as part of the escape. Each line is text,
    // tab, OIB and CRLF.
    EXPECT_EQ(datoteka(o.datotekaPartnera), QByteArray("Ani\xe6 Ana<>\xd0"
                                                       "akovo\t69435151530\r\n"));
}

TEST_F(EvidencijaPdvmuTest, SuppliersAndGoodsAreRemembered) {
    EXPECT_EQ(g().colCount(), 8);
    upisi("1", QDate(2014, 3, 5), "Čolić Đuro", "Zagreb", "69435151530", "Škrinja", "250,00");
    e->dodaj();
    // The same supplier moves to Požega, and the goods cost 0,00, which keeps Poklon out of the
    // list.
    upisi("2", QDate(2014, 3, 6), "Čolić Đuro", "Požega", "69435151530", "Poklon", "0,00");
    e->dodaj();
    upisi("3", QDate(2014, 3, 6), "Čolić Đuro", "Požega", "69435151530", "Škrinja", "250,00");
    e->dodaj();
    EXPECT_EQ(g().rowCells(2),
              QStringList({u("2"), u("2"), u("06.03.2014."), u("Čolić Đuro"), u("Požega"),
                           u("69435151530"), u("Poklon"), u("0,00")}));
    EXPECT_EQ(celija(4, 1), u("Zagreb"));
    EXPECT_EQ(datoteka(o.datotekaPartnera), fixture(o.datotekaPartnera));
    EXPECT_EQ(datoteka(o.datotekaDobara), fixture(o.datotekaDobara));
    // Poklon would sort before Škrinja, so finding Škrinja at index 0 also shows that Poklon was
    // not remembered.
    reg.get<ComboControl>(o.dobra).userSelect(0);
    EXPECT_EQ(tekst(6).text(), u("Škrinja"));
    EXPECT_EQ(iznos(7).text(), u("250,00"));
}

// New and "Obriši iznose" empty the entry fields and keep the date.
TEST_F(EvidencijaTest, ClearingTheEntryFields) {
    upisi("1", QDate(2014, 3, 5), "A", "B", "1", "C", "800,00", "1.000,00");
    // Static and given a registry, so it works without an engine at hand.
    Evidencija::isprazniUnos(o, reg);
    for (int n : {1, 3, 4, 5, 6}) EXPECT_TRUE(tekst(n).text().isEmpty()) << n;
    // The computed amounts 9, 11 and 12 must go to zero along with the typed ones.
    for (int n = 7; n <= 12; ++n) EXPECT_EQ(iznos(n).text(), u("0,00")) << n;
    EXPECT_EQ(datum().date(), QDate(2014, 3, 5));
}

// Both records' combos widen when entered and shrink back when left or chosen from.
TEST_F(EvidencijaTest, CombosWidenAndShrink) {
    for (const OpisEvidencije* opis : {&EvidencijaPdvmi(), &EvidencijaPdvmu()}) {
        ControlRegistry r;
        Evidencija ev(*opis, r);
        EXPECT_EQ(ev.sirina(opis->partneri), kUskaKombinacija);
        ev.kombinacijaUlaz(opis->partneri);
        EXPECT_EQ(ev.sirina(opis->partneri), kSirokaKombinacija);
        // The two combos keep separate widths; entering one must not widen the other.
        EXPECT_EQ(ev.sirina(opis->dobra), kUskaKombinacija);
        r.get<ComboControl>(opis->partneri).leave();
        EXPECT_EQ(ev.sirina(opis->partneri), kUskaKombinacija);
    }
}

}  // namespace
}  // namespace veltrano::vat

namespace veltrano::vat {
namespace {

// A document of the Windows program opens cell by cell, shows row 1 in the
// entry fields and saves back byte for byte; a second engine reads the same.
TEST(EvidencijaDokument, WindowsDocumentsOpenAndSaveBack) {
    const struct {
        const OpisEvidencije* o;
        const char* datoteka;
        // Data rows only; the grid has one more for the headings.
        int redova;
        OpisStranice s;
    } slucajevi[] = {
        {&EvidencijaPdvmi(), "pdvmi_windows.pmi", 2, OpisPdvmi()},
        {&EvidencijaPdvmu(), "pdvmu_windows.pmu", 3, OpisPdvmu()},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.datoteka);
        const OpisEvidencije& o = *s.o;
        const OpisDokumenta& opis = s.s.dokument;
        ControlRegistry reg;
        Evidencija e(o, reg);
        const QString izvor = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/") + s.datoteka;
        // The engine is passed along so that it is told when the document has been read and can
        // show row 1 in the entry fields.
        otvoriDokument(reg, opis, izvor, &e);
        const Grid& g = e.grid().grid();
        ASSERT_EQ(g.rowCount(), s.redova + 1);
        EXPECT_EQ(reg.get<EditControl>(o.polje(4)).text(), o.prodaja ? u("5/1") : u("1"));
        EXPECT_EQ(reg.get<EditControl>(o.unos(1)).text(), g.cell(1, 1));
        EXPECT_EQ(reg.get<AmountControl>(o.unos(7)).text(), g.cell(7, 1));
        EXPECT_EQ(reg.get<DateControl>(o.unos(2)).date(),
                  o.prodaja ? QDate(2014, 3, 5) : QDate(2014, 11, 9));

        QTemporaryDir mapa;
        // The last three characters of the file filter serve as the extension of the saved copy.
        const QString put = mapa.filePath(QStringLiteral("natrag.") + opis.filter.right(3));
        opis.raspored.save(reg, put);
        QFile a(izvor), b(put);
        // Both files must open, or two empty reads would compare as equal.
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());

        ControlRegistry opet;
        Evidencija e2(o, opet);
        // Reads the saved copy, not the fixture, into fresh controls, so the comparison covers a
        // full round trip.
        otvoriDokument(opet, opis, put, &e2);
        const Grid& g2 = e2.grid().grid();
        ASSERT_EQ(g2.rowCount(), g.rowCount());
        for (int r = 1; r < g.rowCount(); ++r) EXPECT_EQ(g2.rowCells(r), g.rowCells(r)) << r;
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(opet.get<EditControl>(o.polje(n)).text(),
                      reg.get<EditControl>(o.polje(n)).text());

        // New empties the header, the grid and the entry fields.
        ASSERT_FALSE(opet.get<EditControl>(o.unos(1)).text().isEmpty());
        ocistiStranicu(opet, opis);
        EXPECT_EQ(g2.rowCount(), 2);
        EXPECT_TRUE(opet.get<EditControl>(o.polje(1)).text().isEmpty());
        EXPECT_TRUE(opet.get<EditControl>(o.unos(1)).text().isEmpty());
        EXPECT_EQ(opet.get<AmountControl>(o.unos(7)).value(), 0);
    }
}

}  // namespace
}  // namespace veltrano::vat

namespace veltrano::vat {
namespace {

// The page's controls as the frame makes them from its panels, then its engine.
std::unique_ptr<MotorStranice> motorStranice(const OpisStranice& s, ControlRegistry& reg) {
    // The fields must be in the registry before the engine is made, because it connects to the
    // controls it finds and creates only the missing ones. The caller's registry has to outlive
    // the returned engine.
    for (const PanelStranice& p : s.paneli)
        for (const BlokPolja& b : p.blokovi) reg.addFields(b.polja);
    return s.motor(reg);
}

// "Klijenti" writes a person's first name and surname into the one name
// field, a company's name alike, with the activity code and the identifier.
TEST(EvidencijaKlijent, TheClientFillsTheShortHeader) {
    const auto klijent = [](const QString& vrsta) {
        TKlijent k;
        // Every column needs an element before the assignments below can index it.
        for (int i = 0; i < TKlijent::BrojStupaca; ++i) k.stupci << QString();
        k.stupci[TKlijent::Vrsta] = vrsta;
        // Both kinds of client get a business name and a personal name, so the result shows which
        // one the kind selects.
        k.stupci[TKlijent::Naziv] = QStringLiteral("Obrt Đurić");
        k.stupci[TKlijent::Ime] = QStringLiteral("Ivo");
        k.stupci[TKlijent::Prezime] = QStringLiteral("Đurić");
        k.stupci[TKlijent::Mjesto] = QStringLiteral("Čakovec");
        k.stupci[TKlijent::Ulica] = QStringLiteral("Glavna");
        k.stupci[TKlijent::Broj] = QStringLiteral("3");
        k.stupci[TKlijent::SifraDjelatnosti] = QStringLiteral("47.79");
        // The spaces around the identifier must be gone when it reaches field 6.
        k.stupci[TKlijent::Oib] = QStringLiteral(" 94577403194 ");
        return k;
    };
    for (const OpisStranice& s : {OpisPdvmi(), OpisPdvmu()}) {
        SCOPED_TRACE(s.tabSheet.toStdString());
        ASSERT_TRUE(s.zaglavlje.has_value());
        ControlRegistry reg;
        const auto motor = motorStranice(s, reg);
        const QString p = s.indeks == 6 ? QStringLiteral("pdvmi_14_") : QStringLiteral("pdvmu_14_");
        const auto polje = [&](int n) {
            return reg.get<EditControl>(p + QString::number(n)).text();
        };
        KlijentUObrazac(reg, s.zaglavlje->obveznik, klijent(TKlijent::Osoba()));
        // Has to follow KlijentUObrazac, which leaves the surname in a field of its own; this step
        // joins "Ivo" and "Đurić" in field 1.
        motor->klijentPreuzet();
        EXPECT_EQ(polje(1), QStringLiteral("Ivo Đurić"));
        // The company comes second on the same registry, so a surname left over from the person
        // would show up behind its name.
        KlijentUObrazac(reg, s.zaglavlje->obveznik, klijent(TKlijent::Drustvo()));
        motor->klijentPreuzet();
        EXPECT_EQ(polje(1), QStringLiteral("Obrt Đurić"));
        EXPECT_EQ(polje(2), QStringLiteral("Čakovec"));
        EXPECT_EQ(polje(3), QStringLiteral("Glavna"));
        EXPECT_EQ(polje(4), QStringLiteral("3"));
        EXPECT_EQ(polje(5), QStringLiteral("47.79"));
        EXPECT_EQ(polje(6), QStringLiteral("94577403194"));
        EXPECT_FALSE(s.xml.has_value()) << "no XML: \"Ne postoji.\"";
    }
}

}  // namespace
}  // namespace veltrano::vat

namespace veltrano::vat {
namespace {

// The pipelines answer by field name without case; the rate is not printed.
TEST(EvidencijaIspis, PipelineFieldsByName) {
    // Print fields are not numbered like columns. Field 3 joins columns 3 and 4, so field 4 is
    // column 5 and field 8 is column 9; the rate in column 10 is skipped, making fields 9 and 10
    // columns 11 and 12. A number past the last field, or the other record's prefix, gives an
    // empty text.
    const QStringList mi = {"1",      "R1",       "05.03.2014.", "Kupac", "Zagreb", "123",  "Sat",
                            "800,00", "1.000,00", "200,00",      "25,00", "160,00", "40,00"};
    const QStringList mu = {"2", "R2", "06.03.2014.", "Dobavljač", "Split", "456", "Vaza", "50,00"};
    const struct {
        const OpisEvidencije* o;
        const QStringList* red;
        const char* polje;
        const char* vrijednost;
    } slucajevi[] = {
        {&EvidencijaPdvmi(), &mi, "pl_pdvmi_14_0", "1."},
        {&EvidencijaPdvmi(), &mi, "PL_PDVMI_14_2", "05.03.2014."},
        {&EvidencijaPdvmi(), &mi, "pl_pdvmi_14_3", "Kupac; Zagreb"},
        {&EvidencijaPdvmi(), &mi, "pl_pdvmi_14_4", "123"},
        {&EvidencijaPdvmi(), &mi, "pl_pdvmi_14_8", "200,00"},
        {&EvidencijaPdvmi(), &mi, "pl_pdvmi_14_9", "160,00"},
        {&EvidencijaPdvmi(), &mi, "pl_pdvmi_14_10", "40,00"},
        {&EvidencijaPdvmi(), &mi, "pl_pdvmi_14_11", ""},
        {&EvidencijaPdvmi(), &mi, "pl_pdvmu_14_1", ""},
        {&EvidencijaPdvmu(), &mu, "pl_pdvmu_14_0", "2."},
        {&EvidencijaPdvmu(), &mu, "pl_pdvmu_14_3", "Dobavljač; Split"},
        {&EvidencijaPdvmu(), &mu, "pl_pdvmu_14_6", "50,00"},
        {&EvidencijaPdvmu(), &mu, "pl_pdvmu_14_7", ""},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(PoljeIspisa(*s.o, *s.red, QString::fromLatin1(s.polje)),
                  QString::fromUtf8(s.vrijednost))
            << s.polje;
}

// Both printed records hold the header and every row.
TEST(EvidencijaIspis, TheRecordsPrintTheirHeaderAndRows) {
    for (const OpisStranice& s : {OpisPdvmi(), OpisPdvmu()}) {
        SCOPED_TRACE(s.tabSheet.toStdString());
        ControlRegistry reg;
        const auto motor = motorStranice(s, reg);
        const bool mi = s.indeks == 6;
        const OpisEvidencije& o = mi ? EvidencijaPdvmi() : EvidencijaPdvmu();
        reg.get<EditControl>(o.polje(1)).setText(QStringLiteral("Šimić obrt"));
        reg.get<EditControl>(o.polje(2)).setText(QStringLiteral("Čakovec"));
        reg.get<EditControl>(o.polje(3)).setText(QStringLiteral("Glavna"));
        reg.get<EditControl>(o.polje(4)).setText(QStringLiteral("3"));
        Grid& g = reg.get<GridControl>(o.grid()).grid();
        g.setRowCount(3);
        // Each cell carries its own row and column, so a printed text tells exactly which cell it
        // came from.
        for (int r = 1; r <= 2; ++r)
            for (int c = 0; c <= o.zadnjiStupac(); ++c)
                g.setCell(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        auto rp = s.ispis->izvjestaj();
        // Fills the new report from the registry, so the header and the grid must be complete by
        // now.
        s.ispis->pripremi(*rp, reg);
        const report::Document d = report::layout(*rp, report::ApproximateMetrics());
        // An ASSERT, since the texts of page 0 are read next.
        ASSERT_EQ(d.pageCount(), 1);
        const QStringList t = d.texts(0);
        EXPECT_TRUE(t.contains(QStringLiteral("Šimić obrt")));
        // One label built from three header fields: seat, street and number.
        EXPECT_TRUE(t.contains(QStringLiteral("Čakovec, Glavna 3")));
        // The dot is added in print; the cell itself holds "r2c0".
        EXPECT_TRUE(t.contains(QStringLiteral("r2c0.")));
        EXPECT_TRUE(t.contains(QStringLiteral("r2c3; r2c4")));
        EXPECT_TRUE(t.contains(mi ? QStringLiteral("r1c12") : QStringLiteral("r1c7")));
        EXPECT_FALSE(t.contains(QStringLiteral("r1c10"))) << "the rate is not printed";
        // Column 11 exists only in the record of sales; the other grid ends at column 7.
        EXPECT_EQ(t.contains(QStringLiteral("r1c11")), mi);
    }
}

}  // namespace
}  // namespace veltrano::vat
