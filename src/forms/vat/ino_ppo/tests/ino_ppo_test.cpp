#include "forms/vat/ino_ppo/ino_ppo.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/xml/control_value_source.h"
#include "forms/vat/tests/prozor_ppo.h"
#include "forms/vat/tests/unos_pdv.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/text/text.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

const QString kOib1 = QStringLiteral("61877856058");
const QString kOib2 = QStringLiteral("89482564059");
const QString kFixtures = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/");

struct Prozor : ProzorPpo {
    Prozor() : ProzorPpo(OpisInoPpo()) {}
    const Ppo& ppo() const {
        return static_cast<const Ppo&>(static_cast<MotorSaZaglavljem&>(*motor).motor());
    }
    // A report that passes the check: February 2016, a firm, the composer.
    void popuni() {
        odaberi(QStringLiteral("2016"), QStringLiteral("2"));
        t(1, "Žitna polja & sin d.o.o.");
        t(4, "Čakovec");
        t(5, "Ulica 5/1");
        t(6, "3");
        t(7, "63285790380");
        t(15, "Područni ured Varaždin");
        t(16, "Ispostava Čakovec");
        t(17, "3402");
        t(25, "Đurđa");
        t(26, "Kovač");
        reg.get<DateControl>(QStringLiteral("ppo_1_36_dt")).setDate(QDate(2016, 3, 10));
        datum(37).setTime(QTime(10, 15, 0));
    }
    XmlDatoteka xml() { return opis.xml->izradi(xml::ControlValueSource(reg)); }
    QStringList kontrola() { return opis.kontrola->provjeri(xml::ControlValueSource(reg)); }
};

struct InoPpo : ::testing::Test, Prozor {};

}  // namespace

TEST_F(InoPpo, ANewWindowHoldsTheFirstQuarterOf2015AndOneListOfSevenColumns) {
    EXPECT_EQ(datum(18).date(), QDate(2015, 1, 1));
    EXPECT_EQ(datum(19).date(), QDate(2015, 3, 31));
    const auto& m = reg.get<ComboControl>(QStringLiteral("ppo_1_mjesec"));
    ASSERT_EQ(m.items().size(), 13u);
    EXPECT_EQ(m.items().front().text, QStringLiteral("Mjesec ..."));
    EXPECT_EQ(m.items().back().text, QStringLiteral("12"));
    const auto& g = reg.get<ComboControl>(QStringLiteral("ppo_1_godina"));
    EXPECT_EQ(g.items()[1].text, QStringLiteral("2013"));
    EXPECT_EQ(g.items().back().text, QString::number(Clock::today().year() + 1));
    // The fields the quarterly report has and this one lacks.
    for (int n : {8, 14, 20, 21, 23, 27, 28, 29, 40, 41, 44, 45})
        EXPECT_EQ(reg.find(polje(n)), nullptr) << n;
    for (int n : {2, 3, 7, 24}) EXPECT_TRUE(reg.get(polje(n)).enabled()) << n;
    for (int n : {7, 24}) {
        EXPECT_TRUE(tekst(n).numbersOnly()) << n;
        EXPECT_EQ(tekst(n).maxLength(), 11) << n;
    }

    const Grid& l = grid().grid();
    ASSERT_EQ(l.colCount(), 7);
    EXPECT_EQ(l.rowCells(0), QStringList({QStringLiteral("1"), {}, {}, {}, {}, {}, {}}));
    const SheetGrid& sheet = *grid().sheet();
    EXPECT_FALSE(sheet.format(0, 0).canEdit);
    EXPECT_EQ(sheet.format(kInoDrzava, 0).editor, CellEditor::List);
    EXPECT_EQ(sheet.format(kInoDrzava, 0).items.size(), 28);
    EXPECT_TRUE(sheet.format(kInoDrzava, 0).items.contains(QStringLiteral("HR")));
    EXPECT_EQ(sheet.format(kInoUkupno, 0).editor, CellEditor::Float);
    for (int s = 0; s < 7; ++s) EXPECT_EQ(sheet.format(s, 0).align, CellAlign::Right) << s;
    const GridControl& z = reg.get<GridControl>(QStringLiteral("ppo_sg_1_0"));
    EXPECT_EQ(z.grid().rowCells(0),
              QStringList({QStringLiteral("Red. br."), QStringLiteral("Kôd države"),
                           QStringLiteral("PDV identifikacijski broj/OIB primatelja"),
                           QStringLiteral("Vrijednost isporuke dobara i usluga (u eurima i "
                                          "centima) po stopi 5%"),
                           QStringLiteral("Vrijednost isporuke dobara i usluga (u eurima i "
                                          "centima) po stopi 13%"),
                           QStringLiteral("Vrijednost isporuke dobara i usluga (u eurima i "
                                          "centima) po stopi 25%"),
                           QStringLiteral("Vrijednost isporuke dobara i usluga (u eurima i "
                                          "centima) ukupno")}));
    EXPECT_FALSE(z.sheet()->format(3, 0).canSelect);
    EXPECT_TRUE(z.sheet()->format(3, 0).bold);
    for (int n = 3; n <= 6; ++n) EXPECT_EQ(zbroj(n), QStringLiteral("0,00")) << n;
}

TEST_F(InoPpo, TheMonthGivesItsFirstAndLastDay) {
    const struct {
        const char* godina;
        const char* mjesec;
        QDate od, doDana;
    } kSlucajevi[] = {
        {"2016", "2", {2016, 2, 1}, {2016, 2, 29}},
        {"2023", "12", {2023, 12, 1}, {2023, 12, 31}},
        {"2015", "2", {2015, 2, 1}, {2015, 2, 28}},
        {"2024", "4", {2024, 4, 1}, {2024, 4, 30}},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.mjesec);
        odaberi(QLatin1String(s.godina), QLatin1String(s.mjesec));
        EXPECT_EQ(datum(18).date(), s.od);
        EXPECT_EQ(datum(19).date(), s.doDana);
    }
}

TEST_F(InoPpo, AMonthWithoutAYearChangesNothing) {
    auto& m = reg.get<ComboControl>(QStringLiteral("ppo_1_mjesec"));
    try {
        m.userSelect(m.indexOfText(QStringLiteral("5")));
        FAIL() << "no message";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nije odabrana godina"));
    }
    EXPECT_EQ(datum(18).date(), QDate(2015, 1, 1));
    EXPECT_EQ(datum(19).date(), QDate(2015, 3, 31));
}

// A row's amounts at the three rates give its total, and the four totals
// follow each column.
TEST_F(InoPpo, TheRowTotalAndTheFourTotalsFollowTheAmounts) {
    EXPECT_EQ(redak({QStringLiteral("AT"),
                     QStringLiteral("U12345678"),
                     QStringLiteral("100"),
                     {},
                     QStringLiteral("200")}),
              QString());
    EXPECT_EQ(grid().cell(kInoUkupno, 0), QStringLiteral("300,00"));
    EXPECT_EQ(grid().displayText(kInoUkupno, 0), QStringLiteral("300,00"));
    EXPECT_EQ(grid().displayText(kIno5, 0), QStringLiteral("100,00"));
    EXPECT_EQ(zbroj(3), QStringLiteral("100,00"));
    EXPECT_EQ(zbroj(4), QStringLiteral("0,00"));
    EXPECT_EQ(zbroj(5), QStringLiteral("200,00"));
    EXPECT_EQ(zbroj(6), QStringLiteral("300,00"));

    redak({QStringLiteral("DE"), QStringLiteral("123456789"), {}, QStringLiteral("13.5")});
    EXPECT_EQ(grid().cell(0, 1), QStringLiteral("2"));
    EXPECT_EQ(grid().cell(kInoUkupno, 1), QStringLiteral("13,50"));
    EXPECT_EQ(zbroj(4), QStringLiteral("13,50"));
    EXPECT_EQ(zbroj(6), QStringLiteral("313,50"));
    // The total column typed over is summed as typed, until an amount of its row changes.
    grid().editCell(kInoUkupno, 1, QStringLiteral("20"));
    EXPECT_EQ(zbroj(6), QStringLiteral("320,00"));

    // Removing a row renumbers the rest and lowers the totals.
    grid().grid().setCurrentCell(1, 0);
    klik("ppo_sg_minus_1");
    EXPECT_EQ(grid().grid().rowCount(), 1);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(zbroj(3), QStringLiteral("0,00"));
    EXPECT_EQ(zbroj(6), QStringLiteral("20,00"));
    klik("ppo_sg_minus_1");
    EXPECT_EQ(grid().grid().rowCells(0),
              QStringList({QStringLiteral("1"), {}, {}, {}, {}, {}, {}}));
    EXPECT_EQ(zbroj(6), QStringLiteral("0,00"));
}

TEST_F(InoPpo, AnAmountTypedWithAPointOrACommaIsTheSameAmount) {
    for (const char* v : {"1000.5", "1.000,50", "1000,5", "1,000.50"}) {
        SCOPED_TRACE(v);
        grid().editCell(kIno25, 0, QLatin1String(v));
        EXPECT_EQ(zbroj(5), QStringLiteral("1.000,50"));
        EXPECT_EQ(grid().displayText(kIno25, 0), QStringLiteral("1.000,50"));
        EXPECT_EQ(grid().cell(kInoUkupno, 0), QStringLiteral("1.000,50"));
    }
}

// The recipient's number: an OIB for "HR" (trimmed when good), a VAT number
// of the country's format otherwise; the messages never refuse the text.
TEST_F(InoPpo, TheRecipientsNumberIsCheckedByItsCountry) {
    const struct {
        const char* drzava;
        const char* broj;
        const char* poruke;
        const char* ostaje;
    } kSlucajevi[] = {
        {"HR", "12345678901", "OIB nije dobar!\nVAT broj nije dobar!!", "12345678901"},
        {"HR", " 61877856058 ", "", "61877856058"},
        {"AT", "U1234", "VAT broj nije dobar!!", "U1234"},
        {"AT", "U12345678", "", "U12345678"},
        {"", "123", "VAT broj nije dobar!!", "123"},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.broj);
        klik("ppo_sg_minus_1");
        EXPECT_EQ(redak({QLatin1String(s.drzava), QLatin1String(s.broj)}),
                  QString::fromUtf8(s.poruke));
        EXPECT_EQ(grid().cell(kInoBroj, 0), QLatin1String(s.ostaje));
        EXPECT_EQ(grid().cell(0, 0), QStringLiteral("1"));
    }
    // A country chosen after the number checks the number again.
    klik("ppo_sg_minus_1");
    EXPECT_THROW(grid().editCell(kInoBroj, 0, QStringLiteral("U1234")), Error);
    EXPECT_EQ(grid().cell(kInoBroj, 0), QStringLiteral("U1234"));
    try {
        grid().editCell(kInoDrzava, 0, QStringLiteral("AT"));
        FAIL() << "no message";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("VAT broj nije dobar!!"));
    }
    EXPECT_EQ(grid().cell(kInoDrzava, 0), QStringLiteral("AT"));
}

// "Klijenti" puts the client's OIB into the taxpayer's number; the picker's
// "Zastupnik" gives only the representative's number.
TEST_F(InoPpo, TheClientDatabaseFillsTheTaxpayerAndTheRepresentativesNumber) {
    KlijentUObrazac(reg, opis.zaglavlje->obveznik, klijenti[1]);
    motor->klijentPreuzet();
    EXPECT_EQ(tekst(2).text(), QStringLiteral("Ana"));
    EXPECT_EQ(tekst(3).text(), QStringLiteral("Kovač"));
    EXPECT_EQ(tekst(7).text(), QStringLiteral("69435151530"));

    motor->stranicaPrikazana();
    auto& c = reg.get<ComboControl>(QStringLiteral("cb_baza_ppo_1"));
    c.userSelect(c.indexOfText(QStringLiteral("Žitna polja d.o.o.")));
    EXPECT_EQ(tekst(1).text(), QStringLiteral("Žitna polja d.o.o."));
    EXPECT_TRUE(tekst(2).text().isEmpty());
    EXPECT_EQ(tekst(7).text(), QStringLiteral("63285790380"));
    reg.get<RadioGroupControl>(QStringLiteral("rg_baza_ppo_1")).setItemIndex(1);
    c.userSelect(c.indexOfText(QStringLiteral("Kovač / Ana")));
    EXPECT_EQ(tekst(24).text(), QStringLiteral("69435151530"));
    EXPECT_EQ(tekst(1).text(), QStringLiteral("Žitna polja d.o.o.")) << "no name is touched";
    // A client gone from the database since the picker was filled.
    klijenti.pop_back();
    c.setItemIndex(c.indexOfText(QStringLiteral("Žitna polja d.o.o.")));
    c.userSelect(c.indexOfText(QStringLiteral("Kovač / Ana")));
    EXPECT_TRUE(tekst(24).text().isEmpty());
}

TEST_F(InoPpo, ASavedReportReopensCellByCell) {
    popuni();
    reg.get<CheckBoxControl>(polje(39)).setChecked(true);
    t(24, "69435151530");
    redak({QStringLiteral("AT"),
           QStringLiteral("U12345678"),
           QStringLiteral("100"),
           {},
           QStringLiteral("200")});
    redak({QStringLiteral("HR"), kOib1, {}, QStringLiteral("1.000,50")});
    redak({QStringLiteral("SI"), QStringLiteral("12345678/9")});

    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("ino.ipb"));
    opis.dokument.raspored.save(reg, put);
    EXPECT_EQ(predlozeniNaziv(reg, opis.dokument, 0),
              QStringLiteral("Obrazac INOPPO_15_Zitna polja  i  sin doo_2016_2"));

    Prozor drugi;
    drugi.redak({QStringLiteral("DE"), QStringLiteral("1"), QStringLiteral("5")});
    drugi.t(4, "ostaje od prije");
    otvoriDokument(drugi.reg, opis.dokument, put, drugi.motor.get());
    for (int n = 1; n <= 40; ++n) {
        if (const auto* e = reg.find<EditControl>(polje(n))) {
            EXPECT_EQ(drugi.tekst(n).text(), e->text()) << n;
        } else if (const auto* d = reg.find<DateControl>(polje(n))) {
            EXPECT_EQ(drugi.datum(n).date(), d->date()) << n;
        }
    }
    EXPECT_TRUE(drugi.kvacica(39).checked());
    EXPECT_EQ(drugi.tekst(34).text(), QStringLiteral("2016-03-10T10:15:00"));
    ASSERT_EQ(drugi.grid().grid().rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(drugi.grid().grid().rowCells(r), grid().grid().rowCells(r)) << r;
    for (int n = 3; n <= 6; ++n) EXPECT_EQ(drugi.zbroj(n), zbroj(n)) << n;
    EXPECT_EQ(drugi.zbroj(6), QStringLiteral("1.300,50"));
}

TEST_F(InoPpo, ADocumentOfTheWindowsProgramOpensAndSavesBackLineForLine) {
    const QString izvor = kFixtures + QStringLiteral("ino_ppo_windows.ipb");
    otvoriDokument(reg, opis.dokument, izvor, motor.get());
    EXPECT_EQ(tekst(1).text(), QStringLiteral("Obrt Đurđević & sin"));
    EXPECT_EQ(tekst(5).text(), QStringLiteral("Ulica 5/1"));
    EXPECT_EQ(datum(18).date(), QDate(2016, 2, 1));
    EXPECT_EQ(datum(19).date(), QDate(2016, 2, 29));
    EXPECT_TRUE(kvacica(39).checked());
    EXPECT_EQ(grid().grid().rowCells(1), QStringList({QStringLiteral("2"),
                                                      QStringLiteral("HR"),
                                                      kOib1,
                                                      {},
                                                      QStringLiteral("1.000,50"),
                                                      {},
                                                      QStringLiteral("1.000,50")}));
    EXPECT_EQ(zbroj(6), QStringLiteral("1.300,50"));
    EXPECT_EQ(tekst(34).text(), QStringLiteral("2016-03-10T10:15:00"));

    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("natrag.ipb"));
    opis.dokument.raspored.save(reg, put);
    IstiRedci(izvor, put);
}

TEST_F(InoPpo, NewEmptiesTheReportAndKeepsThePeriod) {
    popuni();
    kvacica(39).setChecked(true);
    redak({QStringLiteral("AT"), QStringLiteral("U12345678"), QStringLiteral("100")});
    redak({QStringLiteral("AT"), QStringLiteral("U12345678"), QStringLiteral("100")});
    ocistiStranicu(reg, opis.dokument);
    motor->dokumentNov();
    EXPECT_TRUE(tekst(1).text().isEmpty());
    EXPECT_FALSE(kvacica(39).checked());
    EXPECT_EQ(grid().grid().rowCount(), 1);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("1"));
    for (int n = 3; n <= 6; ++n) EXPECT_EQ(zbroj(n), QStringLiteral("0,00")) << n;
    EXPECT_EQ(datum(18).date(), QDate(2016, 2, 1));
}

// The date and time, the composer, then a recipient's number in every row
// of a list of several rows; the first failed rule is the only one shown.
TEST_F(InoPpo, TheCheckStopsAtTheFirstFailedRule) {
    const QString tablice =
        QStringLiteral("Greška: Greška u tablicama za unos mjesečnih iznosa i OIB-a.");
    const struct {
        const char* opis;
        std::function<void(Prozor&)> pokvari;
        QStringList poruke;
    } kSlucajevi[] = {
        {"ispravno", [](Prozor&) {}, {}},
        {"bez datuma i vremena",
         [](Prozor& f) { f.t(34, ""); },
         {QStringLiteral("Greška: Podnožje/Ostali podaci/Datum i vrijeme. Nije upisano.")}},
        {"bez sastavljača",
         [](Prozor& f) {
             f.t(25, "");
             f.t(26, "");
         },
         {QStringLiteral("Greška: Podnožje/Ostali podaci/Sastavio. Nije upisano.")}},
        {"drugi red bez broja",
         [](Prozor& f) {
             f.redak({QStringLiteral("AT"), {}, QStringLiteral("10")});
         },
         {QStringLiteral("Greška: 1. mjesec. Postoji red, nema OIB-a. Obrisati prazan red."),
          tablice}},
        {"jedan red bez broja",
         [](Prozor& f) {
             f.klik("ppo_sg_minus_1");
             f.redak({QStringLiteral("AT"), {}, QStringLiteral("10")});
         },
         {}},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.opis);
        Prozor f;
        f.popuni();
        f.redak({QStringLiteral("AT"), QStringLiteral("U12345678"), QStringLiteral("100")});
        s.pokvari(f);
        EXPECT_EQ(f.kontrola(), s.poruke);
    }
}

namespace {

struct Zlatni {
    const char* datoteka;
    std::function<void(Prozor&)> popuni;
};

}  // namespace

// The documents against their golden files (identifier and time masked),
// well-formed UTF-8: no schema of the form is at hand.
TEST_F(InoPpo, TheDocumentsMatchTheirGoldenFiles) {
    const Zlatni kSlucajevi[] = {
        // A single empty row is one supply of 0.00; no representative.
        {"ObrazacINOPPO_2016_2_prazno.xml", [](Prozor&) {}},
        // Two rows, one Croatian; the representative's number; a person.
        {"ObrazacINOPPO_2016_2_zastupnik.xml",
         [](Prozor& f) {
             f.t(1, "");
             f.t(2, "Ivo");
             f.t(3, "Ivić");
             f.kvacica(39).setChecked(true);
             f.t(24, "69435151530");
             f.redak({QStringLiteral("AT"),
                      QStringLiteral("U12345678"),
                      QStringLiteral("100"),
                      {},
                      QStringLiteral("200")});
             f.redak({QStringLiteral("HR"),
                      QStringLiteral("61877856058"),
                      {},
                      QStringLiteral("1000.5")});
         }},
    };
    for (const Zlatni& s : kSlucajevi) {
        SCOPED_TRACE(s.datoteka);
        Prozor f;
        f.popuni();
        s.popuni(f);
        EXPECT_EQ(f.kontrola(), QStringList());
        const XmlDatoteka d = f.xml();
        const QByteArray bajtovi = d.dokument.bytes();
        EXPECT_EQ(test::wellFormedFindings(bajtovi), QStringList());
        // The header by the tax administration's basic types, as the export checks it.
        EXPECT_EQ(f.opis.xml->nalaziSheme(d, &f.opis), QStringList());
        EXPECT_EQ(QString::fromUtf8(bajtovi).toUtf8(), bajtovi) << "UTF-8";
        EXPECT_FALSE(bajtovi.contains("ppo_")) << bajtovi.toStdString();
        const QString put = QStringLiteral(VELTRANO_TEST_DIR "/") + QLatin1String(s.datoteka);
        const QByteArray maskirano = test::maskVolatile(bajtovi);
        EXPECT_EQ(QString::fromUtf8(maskirano), test::goldenText(maskirano, put));
    }
}

TEST_F(InoPpo, TheDocumentsNameAndItsValues) {
    popuni();
    redak({QStringLiteral("AT"), QStringLiteral("<Isporuka></Isporuka>")});
    const XmlDatoteka d = xml();
    EXPECT_EQ(d.naziv, QStringLiteral("2016_Zitna polja  i  sin doo_Obrazac INOPPO_2"));
    const QByteArray b = d.dokument.bytes();
    // A typed value is a value: escaped, never a place for more rows.
    EXPECT_EQ(b.count("<Isporuka>"), 1);
    EXPECT_TRUE(b.contains("<PDVID>&lt;Isporuka&gt;&lt;/Isporuka&gt;</PDVID>"));
    EXPECT_TRUE(
        b.contains("\xC5\xBD"
                   "itna polja &amp; sin d.o.o."));
    EXPECT_FALSE(b.contains("<Zastupnik>"));
}

TEST_F(InoPpo, ThePrintShowsThePeriodTheRowsAndTheTotals) {
    popuni();
    kvacica(39).setChecked(true);
    t(24, "69435151530");
    redak({QStringLiteral("AT"),
           QStringLiteral("U12345678"),
           QStringLiteral("100"),
           {},
           QStringLiteral("200")});
    redak({QStringLiteral("HR"), kOib2, {}, QStringLiteral("13")});
    std::unique_ptr<report::Report> r = opis.ispis->izvjestaj();
    opis.ispis->pripremi(*r, reg);
    EXPECT_EQ(r->text(QStringLiteral("ppo_1_18_prt")), QStringLiteral("ZA MJESEC 02 GODINA 2016."));
    EXPECT_EQ(r->text(QStringLiteral("ppo_1_14_prt")), QStringLiteral("69435151530"));
    EXPECT_EQ(r->text(QStringLiteral("ppo_1_35_prt")), QStringLiteral("Đurđa Kovač"));
    const QString sve = ispis();
    for (const char* t :
         {"PRIJAVA ZA ISPORUKE DOBARA I USLUGA IZ ČLANKA 75. STAVKA 2. ZAKONA", "Obrazac INO PPO",
          "ZA MJESEC 02 GODINA 2016.", "Žitna polja & sin d.o.o.", "Čakovec, Ulica 5/1 3",
          "63285790380", "69435151530", "U12345678", "89482564059", "100,00", "200,00", "300,00",
          "13,00", "313,00", "UKUPNA VRIJEDNOST", "po stopi 13% (11)", "Potpis (19)"})
        EXPECT_TRUE(sve.contains(QString::fromUtf8(t))) << t;
    kvacica(39).setChecked(false);
    opis.ispis->pripremi(*r, reg);
    EXPECT_TRUE(r->text(QStringLiteral("ppo_1_14_prt")).isEmpty());
    EXPECT_EQ(opis.ispis->nazivPdf(reg),
              QStringLiteral("2016_Zitna polja  i  sin doo_Obrazac INOPPO_15_2"));
}
