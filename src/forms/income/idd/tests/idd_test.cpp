/*
 * Tests both reports through their controls, from typing into the table to the saved document and
 * the exported XML. A Prozor joins one engine to its own set of controls, so two of them in a test
 * do not affect each other. IddTest fixes the time, the GUID and a shared naming setting, which
 * makes stamps and file names repeatable; IddXml adds the comparison with stored XML and the
 * schema. Cells are given as column, then row, both counted from 0.
 */
#include "forms/income/idd/idd.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "common/klijent.h"
#include "common/usluge.h"
#include "common/xml/control_value_source.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::idd;

namespace {

using S = QString;

const QString kFixture = QStringLiteral(VELTRANO_TEST_DIR "/");

// One report window's engine over its own controls.
class Prozor {
public:
    explicit Prozor(const VrstaIdd& v)
        : motor(std::make_unique<ObrazacIdd>(kontrole, v)), vrsta(v) {}

    EditControl& u(int n) { return kontrole.get<EditControl>(unos(n)); }
    SheetGrid& t() { return motor->tablica(); }
    QString cell(int c, int r) { return motor->grid().cell(c, r); }
    // The user types into a cell and leaves it.
    bool upisi(int c, int r, const QString& tekst) { return t().editCell(c, r, tekst); }
    void odaberi(const QString& combo, const QString& stavka) {
        auto& c = kontrole.get<ComboControl>(combo);
        // Chosen as a user would do it, so that the engine's change handler runs and copies the
        // choice into its field.
        c.userSelect(c.indexOfText(stavka));
    }
    OpisDokumenta opis() const { return OpisDokumentaIdd(vrsta); }

    // Declared before the engine, which holds a reference to it: members are built in this order
    // and destroyed in reverse, so the controls outlive the engine.
    ControlRegistry kontrole;
    std::unique_ptr<ObrazacIdd> motor;
    const VrstaIdd& vrsta;
};

class IddTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The date field and the stamp of a new window come from this moment, so the tests can
        // expect them to the second.
        Clock::setNowSource([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 30, 15)); });
        Clock::setGuidSource([] { return S("6f1c1d9e-6c4e-4a7e-9a53-0d6f3c1e2b10"); });
        // The setting belongs to the whole process; its old value is kept here and put back in
        // TearDown, or later tests would run with 0.
        dokIme = std::exchange(postavkeUsluga().DokIme, 0);
    }
    void TearDown() override {
        postavkeUsluga().DokIme = dokIme;
        Clock::reset();
    }
    int dokIme = 0;
    QTemporaryDir dir;
};

TEST_F(IddTest, NonResidentsLinesFollowEachLeftCell) {
    Prozor p(Idd());
    // Form column 7 ("NEREZIDENTI") is the table's column 6, line 2 its row 5.
    p.upisi(6, 5, S("100"));
    // Row 7 is row 5 less row 6: 100 - 30 = 70. Row 16 gives the same 70 while row 15 is empty and
    // counts as 0, and column 8 holds the total of each row, the derived ones included.
    p.upisi(6, 6, S("30"));
    for (const auto& [c, r, ocekivano] : {std::tuple{6, 7, "70,00"},
                                          {6, 16, "70,00"},
                                          {8, 7, "70,00"},
                                          {8, 16, "70,00"},
                                          {8, 5, "100,00"},
                                          {8, 6, "30,00"}})
        EXPECT_EQ(p.cell(c, r), S(ocekivano)) << c << "/" << r;
    // Row 15 is subtracted in row 16 only: 70 - 10 = 60, while row 7 keeps its 70.
    p.upisi(6, 15, S("10"));
    EXPECT_EQ(p.cell(6, 16), S("60,00"));
    EXPECT_EQ(p.cell(8, 16), S("60,00"));
    EXPECT_EQ(p.cell(6, 7), S("70,00"));
    // Shown with thousands and two decimals; typed cells keep what was typed.
    EXPECT_EQ(p.cell(6, 5), S("100"));
    EXPECT_EQ(p.t().displayText(6, 5), S("100,00"));
}

TEST_F(IddTest, DerivedLinesOnlyWhereTheColumnHasThem) {
    Prozor p(Idd());
    // Column 3 of the form has no line 4 (locked), but line 7 follows.
    p.upisi(2, 5, S("1.000,00"));
    EXPECT_FALSE(p.upisi(2, 6, S("200")));  // no line 3 in this column
    // The locked row 6 counts as 0, so row 7 is 1000,00 and row 16 is 1000 - 150,50 = 849,50.
    // Computed cells are stored without the thousands mark that the user typed.
    p.upisi(2, 15, S("150,50"));
    EXPECT_EQ(p.cell(2, 7), S("1000,00"));
    EXPECT_EQ(p.cell(2, 16), S("849,50"));
    p.upisi(4, 5, S("500"));
    // The derived row is locked in this column and stays empty, yet row 16 still gets the 500. Its
    // total then joins both columns: 849,50 + 500,00 = 1349,50.
    EXPECT_EQ(p.cell(4, 7), QString());
    EXPECT_EQ(p.cell(4, 16), S("500,00"));
    EXPECT_EQ(p.cell(8, 16), S("1349,50"));
    // Line 10 = 8 + 9, and its total.
    p.upisi(7, 17, S("12.5"));
    p.upisi(7, 18, S("2,25"));
    // 12.5 + 2,25 = 14,75: a dot and a comma may both serve as the decimal mark, even within one
    // sum.
    EXPECT_EQ(p.cell(7, 19), S("14,75"));
    EXPECT_EQ(p.cell(8, 19), S("14,75"));
    // A typed total is the user's: nothing is computed from it.
    p.upisi(8, 9, S("5"));
    EXPECT_EQ(p.cell(8, 9), S("5"));
}

TEST_F(IddTest, NumbersTypedEitherWayAndCountsAreWhole) {
    struct Slucaj {
        const char* upisano;
        int red;
        const char* ukupno;
    };
    // When both marks occur, the last one is the decimal mark. A lone dot before three digits
    // separates thousands, so "1.234" is 1234, while in "1234.5" it is decimal. Row 4 is the count
    // row, and its total therefore has no decimals.
    for (const Slucaj& s : {Slucaj{"1234.5", 5, "1234,50"}, Slucaj{"1.234,50", 5, "1234,50"},
                            Slucaj{"1.234", 5, "1234,00"}, Slucaj{"1,234.5", 5, "1234,50"},
                            Slucaj{"1.234", 4, "1234"}, Slucaj{"17", 4, "17"}}) {
        // A new window for each case, so that the total has a single addend.
        Prozor p(Idd());
        p.upisi(6, s.red, S(s.upisano));
        EXPECT_EQ(p.cell(8, s.red), S(s.ukupno)) << s.upisano;
    }
    Prozor p(Idd1());
    // IDD-1: 2 recipients in form column 3 and 3 in column 7 give 5.
    p.upisi(2, 3, S("2"));
    p.upisi(6, 3, S("3"));
    EXPECT_EQ(p.cell(7, 3), S("5"));
    EXPECT_EQ(p.t().displayText(7, 3), S("5"));
    p.upisi(3, 4, S("1.500,25"));
    p.upisi(6, 4, S("499.75"));
    // 1500,25 + 499,75; the thousands mark appears only in the displayed text, not in the stored
    // one.
    EXPECT_EQ(p.cell(7, 4), S("2000,00"));
    EXPECT_EQ(p.t().displayText(7, 4), S("2.000,00"));
    // A count with decimals is refused and the cell stays as it was.
    EXPECT_THROW(p.upisi(3, 3, S("2,5")), Error);
    EXPECT_EQ(p.cell(3, 3), QString());
    EXPECT_EQ(p.cell(7, 3), S("5"));
}

TEST_F(IddTest, LockedCellsRefuseTyping) {
    Prozor idd1(Idd1());
    for (int c = 2; c <= 7; ++c) {
        EXPECT_FALSE(idd1.upisi(c, 14, S("1"))) << c;  // line 3.9
        EXPECT_FALSE(idd1.upisi(c, 5, S("1"))) << c;   // the heading 3.
        EXPECT_EQ(idd1.cell(c, 14), QString());
        EXPECT_EQ(idd1.t().format(c, 14).background, (Rgb{236, 233, 216}));
    }
    // Locking goes by cell, not by whole row: in row 6 column 5 refuses and column 6 accepts.
    EXPECT_FALSE(idd1.upisi(5, 6, S("1")));
    EXPECT_TRUE(idd1.upisi(6, 6, S("1")));
    Prozor idd(Idd());
    // One locked cell from each of the columns 2 to 8.
    for (const auto& [c, r] :
         {std::pair{2, 6}, {3, 15}, {4, 7}, {5, 13}, {6, 14}, {7, 6}, {8, 8}}) {
        EXPECT_FALSE(idd.upisi(c, r, S("1"))) << c << "/" << r;
        EXPECT_EQ(idd.t().format(c, r).background, (Rgb{207, 231, 250}));
    }
    // The total column is open to typing except in the rows where it is locked, such as row 8
    // above.
    EXPECT_TRUE(idd.upisi(8, 5, S("1")));
    // The sheet's own texts are never typed over.
    EXPECT_FALSE(idd.upisi(1, 5, S("x")));
    EXPECT_EQ(idd.cell(1, 5), S("ISPLAĆENI PRIMICI"));
}

TEST_F(IddTest, ACellThatIsNoNumberStopsTheRecalculationAndChangesNothing) {
    Prozor p(Idd());
    // As a damaged document may bring it.
    p.motor->grid().setCell(6, 6, S("trideset"));
    try {
        // The bad text sits in row 6, but leaving row 5 recomputes row 7, which reads both.
        p.upisi(6, 5, S("100"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("Cell does not contain a float value")));
        // This message gives the table's own indices from 0, unlike the XML export's, which names
        // the printed line and counts columns from 1.
        EXPECT_TRUE(e.message().contains(S("redak 6, stupac 6"))) << e.message().toStdString();
    }
    // Even the typed 100 is not kept, and neither the total nor the derived line has been touched.
    EXPECT_EQ(p.cell(6, 5), QString());
    EXPECT_EQ(p.cell(8, 5), QString());
    EXPECT_EQ(p.cell(6, 7), QString());
}

TEST_F(IddTest, NameRulesAndMonthAndYear) {
    Prozor p(Idd());
    // The constructor has already filled these; the month is expected to start at 1., not at the
    // clock's March.
    EXPECT_EQ(p.u(1).text(), S("1."));
    EXPECT_EQ(p.u(2).text(), S("2026."));
    EXPECT_EQ(p.u(6).text(), S("10. ožujka 2026."));
    EXPECT_EQ(p.u(11).text(), S("2026-03-10T09:30:15"));
    p.u(3).setText(S("Čačić d.o.o."));
    p.u(9).setText(S("Ivan"));
    // A person's name and a company's name exclude each other: entering one empties the other, so
    // a document never names two submitters.
    EXPECT_EQ(p.u(3).text(), QString());
    p.u(10).setText(S("Horvat"));
    p.odaberi(kMjesec, S("2."));
    p.odaberi(kGodina, S("2012."));
    EXPECT_EQ(p.u(1).text(), S("2."));
    EXPECT_EQ(p.u(2).text(), S("2012."));
    // The first item sets nothing.
    p.odaberi(kMjesec, S("Mjesec ..."));
    EXPECT_EQ(p.u(1).text(), S("2."));
    // IDD puts the surname first, IDD-1 the first name.
    EXPECT_EQ(NazivDatoteke(p.kontrole, Idd()), S("Obrazac IDD_Horvat_Ivan_2012_2"));
    // The same controls serve both calls, since the order of the names comes from the VrstaIdd
    // passed in and not from the window.
    EXPECT_EQ(NazivDatoteke(p.kontrole, Idd1()), S("Obrazac IDD-1_Ivan_Horvat_2012_2"));
    p.u(3).setText(S("Obrt Mlin"));
    EXPECT_EQ(p.u(9).text(), QString());
    EXPECT_EQ(p.u(10).text(), QString());
    EXPECT_EQ(NazivDatoteke(p.kontrole, Idd()), S("Obrazac IDD_Obrt Mlin_2012_2"));

    Prozor d(Idd1());
    // IDD-1 has no time picker, so this control must be looked up with find, which gives null, and
    // not with get.
    EXPECT_EQ(d.kontrole.find(kVrijeme), nullptr);
    d.kontrole.get<DateControl>(kDatum).setDate(QDate(2013, 12, 31));
    EXPECT_EQ(d.u(6).text(), S("31. prosinca 2013."));
}

TEST_F(IddTest, ClientsFillTheSubmitterOnlyOnTheFirstPage) {
    Prozor p(Idd1());
    TKlijent osoba;
    // All columns exist and are empty at first, so the ones set below can be reached by index.
    osoba.stupci = QStringList(27, QString());
    osoba.stupci[TKlijent::Oib] = S("94577403194");
    osoba.stupci[TKlijent::Vrsta] = TKlijent::Osoba();
    osoba.stupci[TKlijent::Ime] = S("Ana");
    osoba.stupci[TKlijent::Prezime] = S("Kovač");
    osoba.stupci[TKlijent::Mjesto] = S("Osijek");
    osoba.stupci[TKlijent::Ulica] = S("Kapucinska");
    osoba.stupci[TKlijent::Broj] = S("3");
    // Left over from an earlier entry: filling in a person must clear the company, while field 11
    // is not the submitter's and has to stay.
    p.u(3).setText(S("Stara tvrtka"));
    p.u(11).setText(S("Obveznik"));
    auto& stranice = p.kontrole.get<PageControl>(kStranice);
    // With the table's page in front the call must change nothing; the same call is repeated after
    // returning to the first page.
    stranice.setActivePage(1);
    Klijent(p.kontrole, osoba);
    EXPECT_EQ(p.u(5).text(), QString());
    stranice.setActivePage(0);
    Klijent(p.kontrole, osoba);
    for (const auto& [n, ocekivano] : {std::pair{5, "94577403194"},
                                       {9, "Ana"},
                                       {10, "Kovač"},
                                       {3, ""},
                                       {4, "Osijek"},
                                       {7, "Kapucinska"},
                                       {8, "3"},
                                       {11, "Obveznik"}})
        EXPECT_EQ(p.u(n).text(), S::fromUtf8(ocekivano)) << n;
}

TEST_F(IddTest, BothDocumentsSaveEveryCellAndReopenCellByCell) {
    for (const VrstaIdd* v : {&Idd(), &Idd1()}) {
        Prozor p(*v);
        p.u(3).setText(S("Čačić & sinovi, d.o.o."));
        p.u(7).setText(S("Šetalište 5/1"));
        p.odaberi(kMjesec, S("11."));
        p.upisi(2, v->redBroja, S("4"));
        // Typed with a thousands mark and one decimal to show that the document stores the text as
        // typed, not a formatted number.
        p.upisi(6, v->redBroja + 1, S("1.234,5"));
        p.upisi(6, v->redBroja + 2, S("100.25"));
        const QString put = dir.filePath(v->kod + S(".doc"));
        DokumentIdd(*v).save(p.kontrole, put);
        const QStringList retci = text::readCp1250Lines(put);
        const int celija = (v->celije.zadnjiRed - v->celije.prviRed + 1) *
                           (v->celije.zadnjiStupac - v->celije.prviStupac + 1);
        // One line for each field and one for each cell, empty cells included, which is what lets
        // opening clear old values.
        ASSERT_EQ(retci.size(), v->brojPolja + celija) << v->kod.toStdString();
        EXPECT_EQ(retci[0], S("unos_1,11."));
        EXPECT_EQ(retci[2], S("unos_3,Čačić & sinovi, d.o.o."));
        // A cell's line is table, column, row and text, parted by slashes. The next line is column
        // 3 of the same row, so the document runs row by row, whereas the XML export goes column
        // by column.
        EXPECT_EQ(retci[v->brojPolja], S("sg_1/2/%1/4").arg(v->redBroja));
        EXPECT_EQ(retci[v->brojPolja + 1], S("sg_1/3/%1/").arg(v->redBroja));
        EXPECT_TRUE(retci.contains(S("sg_1/6/%1/1.234,5").arg(v->redBroja + 1)));

        Prozor q(*v);
        q.upisi(5, v->redBroja + 1, S("9"));  // not in the document: emptied
        DokumentIdd(*v).open(q.kontrole, put);
        for (int n = 1; n <= v->brojPolja; ++n) EXPECT_EQ(q.u(n).text(), p.u(n).text()) << n;
        // The whole sheet is compared, so captions and computed cells must come back as well.
        for (int r = 0; r < v->redaka; ++r)
            for (int c = 0; c < v->stupaca; ++c)
                EXPECT_EQ(q.cell(c, r), p.cell(c, r)) << c << "/" << r;
    }
}

TEST_F(IddTest, WindowsDocumentsOpenAsWritten) {
    Prozor p(Idd());
    DokumentIdd(Idd()).open(p.kontrole, kFixture + S("windows.idd"));
    EXPECT_EQ(p.u(3).text(), S("Čačić & sinovi d.o.o."));
    EXPECT_EQ(p.u(7).text(), S("Šetalište 5/1"));
    EXPECT_EQ(p.u(12).text(), S("Žana Škorić"));
    // The text arrives as it stands in the document, with no second decimal added.
    EXPECT_EQ(p.cell(6, 6), S("250,5"));
    EXPECT_EQ(p.cell(8, 19), S("106,13"));
    // Nothing is recomputed.
    EXPECT_EQ(p.cell(6, 16), S("749,50"));

    Prozor q(Idd1());
    DokumentIdd(Idd1()).open(q.kontrole, kFixture + S("windows.idj"));
    EXPECT_EQ(q.u(10).text(), S("Horvat"));
    EXPECT_EQ(q.u(16).text(), S("94577403194"));
    EXPECT_EQ(q.cell(7, 3), S("5"));
    EXPECT_EQ(q.cell(2, 4), S("5.000,00"));
}

TEST_F(IddTest, AnotherFormsDocumentOpensNothing) {
    struct Slucaj {
        const VrstaIdd* vrsta;
        const char* datoteka;
    };
    // The last two cases hand each report the other one's document.
    for (const Slucaj& s : {Slucaj{&Idd(), "id_stranica.idd"}, Slucaj{&Idd(), "windows.idj"},
                            Slucaj{&Idd1(), "windows.idd"}}) {
        Prozor p(*s.vrsta);
        // Values entered beforehand would betray a document that was partly loaded before the
        // error.
        p.u(3).setText(S("Ostaje"));
        p.upisi(2, s.vrsta->redBroja, S("7"));
        EXPECT_THROW(DokumentIdd(*s.vrsta).open(p.kontrole, kFixture + S(s.datoteka)), Error)
            << s.datoteka;
        EXPECT_EQ(p.u(3).text(), S("Ostaje"));
        EXPECT_EQ(p.cell(2, s.vrsta->redBroja), S("7"));
    }
}

TEST_F(IddTest, NewEmptiesTheFieldsAndTheLinesButKeepsTheStampAndTheSheet) {
    Prozor p(Idd());
    p.u(3).setText(S("Firma"));
    p.u(12).setText(S("Ana Kovač"));
    p.upisi(6, 5, S("100"));
    // The description decides what is cleared: the month goes although a new window starts with
    // one, and fields 11 and 12 survive.
    ocistiStranicu(p.kontrole, p.opis());
    EXPECT_EQ(p.u(3).text(), QString());
    EXPECT_EQ(p.u(1).text(), QString());
    EXPECT_EQ(p.u(12).text(), S("Ana Kovač"));
    EXPECT_EQ(p.u(11).text(), S("2026-03-10T09:30:15"));
    EXPECT_EQ(p.cell(6, 5), QString());
    // The computed total is emptied too, not recomputed to zero.
    EXPECT_EQ(p.cell(8, 5), QString());
    EXPECT_EQ(p.cell(1, 5), S("ISPLAĆENI PRIMICI"));
    // The lines are emptied in place; no row is removed.
    EXPECT_EQ(p.motor->grid().rowCount(), 20);
}

class IddXml : public IddTest {
protected:
    XmlDatoteka izvoz(Prozor& p) { return IzvozIdd(xml::ControlValueSource(p.kontrole)); }
    void usporedi(const XmlDatoteka& d, const char* zlatna) {
        // Parts that may differ from run to run are masked before the comparison with the stored
        // text, while the schema check takes the document's real bytes. An empty list means that
        // it found nothing.
        const QByteArray dobiveno = test::maskVolatile(d.dokument.bytes());
        EXPECT_EQ(QString::fromUtf8(dobiveno), test::goldenText(dobiveno, kFixture + S(zlatna)));
        EXPECT_EQ(
            test::schemaFindings(d.dokument.bytes(),
                                 test::schemaDir() + S("/ObrazacIDD/v1-0/ObrazacIDD-v1-0.xsd")),
            QStringList());
    }
    // Leaves out the name, so that each test can choose a company or a person.
    void podnositelj(Prozor& p) {
        p.u(4).setText(S("Đakovo"));
        p.u(5).setText(S("12345678903"));
        p.u(7).setText(S("Šetalište"));
        p.u(8).setText(S("5/1"));
        p.u(12).setText(S("Žana Škorić"));
    }
};

TEST_F(IddXml, ACompanysFebruaryOf2012EndsOnThe29th) {
    Prozor p(Idd());
    podnositelj(p);
    p.u(3).setText(S("Čačić & sinovi d.o.o."));
    p.odaberi(kMjesec, S("2."));
    p.odaberi(kGodina, S("2012."));
    p.upisi(6, 4, S("1.234"));
    p.upisi(6, 5, S("100"));
    p.upisi(6, 6, S("30"));
    p.upisi(6, 15, S("10"));
    p.upisi(2, 9, S("1234.5"));
    p.upisi(7, 17, S("1.000,25"));
    const XmlDatoteka d = izvoz(p);
    // The & becomes " i " between the spaces already there, hence the double spaces; accents and
    // dots are dropped and the month has two digits. Inside the XML the name keeps its letters and
    // only the & is escaped.
    EXPECT_EQ(d.naziv, S("Obrazac IDD_Cacic  i  sinovi doo_2012_02"));
    const QString x = QString::fromUtf8(d.dokument.bytes());
    EXPECT_TRUE(x.contains(S("<DatumOd>2012-02-01</DatumOd>")));
    EXPECT_TRUE(x.contains(S("<DatumDo>2012-02-29</DatumDo>")));
    EXPECT_TRUE(x.contains(S("<Naziv>Čačić &amp; sinovi d.o.o.</Naziv>")));
    usporedi(d, "idd_drustvo.xml");
}

TEST_F(IddXml, AnEmptyTableOfAPersonWritesZeros) {
    Prozor p(Idd());
    podnositelj(p);
    p.u(9).setText(S("Ivan"));
    p.u(10).setText(S("Horvat"));
    p.odaberi(kMjesec, S("3."));
    p.odaberi(kGodina, S("2013."));
    const XmlDatoteka d = izvoz(p);
    EXPECT_EQ(d.naziv, S("Obrazac IDD_Horvat_Ivan_2013_03"));
    const QString x = QString::fromUtf8(d.dokument.bytes());
    // The brackets in the pattern make it match only an element's whole text. The counts come out
    // as 0, the amounts as 0.00.
    EXPECT_EQ(x.count(S(">0<")), 7);
    EXPECT_EQ(x.count(S(">0.00<")), 65);
    EXPECT_TRUE(x.contains(S("<Ime>Ivan</Ime><Prezime>Horvat</Prezime>")));
    EXPECT_TRUE(x.contains(S("<DatumDo>2013-03-31</DatumDo>")));
    usporedi(d, "idd_osoba.xml");
}

TEST_F(IddXml, AfterNewTheExportAsksForTheMonthAndACellMustBeANumber) {
    Prozor p(Idd());
    podnositelj(p);
    // Clearing the page empties the month and year, so the export has to stop before it looks at
    // the table.
    ocistiStranicu(p.kontrole, p.opis());
    try {
        izvoz(p);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("Odaberite mjesec i godinu")))
            << e.message().toStdString();
    }
    // With the period valid again, the next error can come only from the cell, which setCell fills
    // directly, without the check made on typing.
    p.odaberi(kMjesec, S("5."));
    p.odaberi(kGodina, S("2016."));
    p.motor->grid().setCell(3, 5, S("x"));
    try {
        izvoz(p);
        FAIL() << "no error";
    } catch (const Error& e) {
        // Row 5 is reported by its printed number, 2., and column index 3 as 4.
        EXPECT_TRUE(e.message().contains(S("Redak 2., stupac 4"))) << e.message().toStdString();
    }
}

}  // namespace
