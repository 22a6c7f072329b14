#include "forms/vat/pz_42_63/pz_42_63.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/xml/control_value_source.h"
#include "forms/vat/tests/prozor_ppo.h"
#include "forms/vat/tests/unos_pdv.h"
#include "platform/base/error.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

const QString kFixtures = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/");

struct Prozor : ProzorPpo {
    Prozor() : ProzorPpo(OpisPz4263()) {}
    // December 2023, a firm, the composer.
    void popuni() {
        odaberi(QStringLiteral("2023"), QStringLiteral("12"));
        t(1, "Uvoz & izvoz d.o.o.");
        t(4, "Rijeka");
        t(5, "Riva");
        t(6, "1");
        t(23, "63285790380");
        t(17, "2801");
        t(25, "Đurđa");
        t(26, "Kovač");
        reg.get<DateControl>(QStringLiteral("ppo_1_36_dt")).setDate(QDate(2024, 1, 10));
        datum(37).setTime(QTime(9, 30, 0));
    }
    XmlDatoteka xml() { return opis.xml->izradi(xml::ControlValueSource(reg)); }
};

struct Pz4263 : ::testing::Test, Prozor {};

}  // namespace

TEST_F(Pz4263, ANewWindowHoldsTheFirstQuarterOf2015AndTheListOfSupplies) {
    EXPECT_EQ(datum(18).date(), QDate(2015, 1, 1));
    EXPECT_EQ(datum(19).date(), QDate(2015, 3, 31));
    for (int n : {7, 20, 21, 24, 39}) EXPECT_EQ(reg.find(polje(n)), nullptr) << n;
    for (int n : {27, 28, 29}) EXPECT_NE(reg.find(polje(n)), nullptr) << n;
    EXPECT_TRUE(tekst(23).numbersOnly());
    EXPECT_EQ(tekst(23).maxLength(), 11);
    EXPECT_FALSE(opis.kontrola.has_value()) << "the export runs without a check";
    // The client picker fills one block: there is no choice of side.
    EXPECT_EQ(reg.find(QStringLiteral("rg_baza_ppo_1")), nullptr);

    const SheetGrid& s = *grid().sheet();
    ASSERT_EQ(grid().grid().colCount(), 7);
    const QStringList drzave = s.format(kPzDrzava, 0).items;
    EXPECT_EQ(drzave.size(), 27);
    EXPECT_FALSE(drzave.contains(QStringLiteral("HR")));
    EXPECT_EQ(s.format(kPzDrzava, 0).editor, CellEditor::List);
    EXPECT_EQ(s.format(0, 0).align, CellAlign::Right);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(s.format(c, 0).align, CellAlign::Left) << c;
    EXPECT_EQ(s.format(kPzVrijednost, 0).align, CellAlign::Right);
    EXPECT_EQ(s.format(kPzVrijednost, 0).editor, CellEditor::Float);
    const Grid& z = reg.get<GridControl>(QStringLiteral("ppo_sg_1a")).grid();
    EXPECT_EQ(z.rowCells(0),
              QStringList({QStringLiteral("Red. br."),
                           QStringLiteral("PDV identifikacijski broj/porezni broj stranog "
                                          "poreznog obveznika koji obavlja isporuku dobra u "
                                          "postupcima 42 i 63"),
                           QStringLiteral("Porezni broj stranog poreznog obveznika koji obavlja "
                                          "isporuku dobra u postupcima 42 i 63"),
                           QStringLiteral("EORI broj stranog poreznog obveznika koji obavlja "
                                          "isporuku dobra u postupcima 42 i 63"),
                           QStringLiteral("Kôd države primatelja"),
                           QStringLiteral("PDV identifikacijski broj primatelja"),
                           QStringLiteral("Vrijednost isporuke dobara u postupcima 42 i 63 (u "
                                          "eurima i centima)")}));
}

TEST_F(Pz4263, TheMonthGivesItsFirstAndLastDay) {
    odaberi(QStringLiteral("2023"), QStringLiteral("12"));
    EXPECT_EQ(datum(18).date(), QDate(2023, 12, 1));
    EXPECT_EQ(datum(19).date(), QDate(2023, 12, 31));
    odaberi(QStringLiteral("2016"), QStringLiteral("2"));
    EXPECT_EQ(datum(19).date(), QDate(2016, 2, 29));
}

// The value column's total; the recipient's VAT number by its country; the
// message never refuses the text.
TEST_F(Pz4263, TheTotalFollowsTheValuesAndTheRecipientsNumberIsChecked) {
    EXPECT_EQ(redak({QStringLiteral("DE123"),
                     {},
                     {},
                     QStringLiteral("DE"),
                     QStringLiteral("123456789"),
                     QStringLiteral("1000.5")}),
              QString());
    EXPECT_EQ(redak({{},
                     QStringLiteral("99"),
                     QStringLiteral("ATEOS123"),
                     QStringLiteral("AT"),
                     QStringLiteral("U1234"),
                     QStringLiteral("1.000,50")}),
              QStringLiteral("VAT broj nije dobar!"));
    EXPECT_EQ(grid().cell(kPzPrimatelj, 1), QStringLiteral("U1234"));
    EXPECT_EQ(grid().cell(0, 1), QStringLiteral("2"));
    EXPECT_EQ(grid().displayText(kPzVrijednost, 0), QStringLiteral("1.000,50"));
    EXPECT_EQ(zbroj(5), QStringLiteral("2.001,00"));
    // The country chosen again checks the number again.
    EXPECT_THROW(grid().editCell(kPzDrzava, 1, QStringLiteral("BE")), Error);
    grid().grid().setCurrentCell(1, 0);
    klik("ppo_sg_minus_1");
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(zbroj(5), QStringLiteral("1.000,50"));
}

TEST_F(Pz4263, AValueTypedWithAPointOrACommaIsTheSameAmount) {
    for (const char* v : {"1000.5", "1.000,50", "1000,5"}) {
        SCOPED_TRACE(v);
        grid().editCell(kPzVrijednost, 0, QLatin1String(v));
        EXPECT_EQ(zbroj(5), QStringLiteral("1.000,50"));
    }
}

// "Klijenti" puts the OIB into the VAT number and ticks the person's box for
// a person; the picker fills the names and the address and leaves the number.
TEST_F(Pz4263, TheClientDatabaseFillsTheTaxpayer) {
    KlijentUObrazac(reg, opis.zaglavlje->obveznik, klijenti[1]);
    motor->klijentPreuzet();
    EXPECT_TRUE(kvacica(40).checked());
    EXPECT_EQ(tekst(2).text(), QStringLiteral("Ana"));
    EXPECT_EQ(tekst(23).text(), QStringLiteral("69435151530"));
    EXPECT_FALSE(reg.get(polje(1)).enabled());

    motor->stranicaPrikazana();
    auto& c = reg.get<ComboControl>(QStringLiteral("cb_baza_ppo_1"));
    c.userSelect(c.indexOfText(QStringLiteral("Žitna polja d.o.o.")));
    EXPECT_FALSE(kvacica(40).checked());
    EXPECT_EQ(tekst(1).text(), QStringLiteral("Žitna polja d.o.o."));
    EXPECT_EQ(tekst(4).text(), QStringLiteral("Čakovec"));
    EXPECT_EQ(tekst(23).text(), QStringLiteral("69435151530")) << "the number stays";
    // A client gone from the database since the picker was filled.
    klijenti.pop_back();
    c.userSelect(c.indexOfText(QStringLiteral("Kovač / Ana")));
    EXPECT_TRUE(tekst(4).text().isEmpty());
    EXPECT_TRUE(tekst(6).text().isEmpty());
    EXPECT_EQ(tekst(23).text(), QStringLiteral("69435151530"));
}

TEST_F(Pz4263, ASavedReportReopensCellByCell) {
    popuni();
    t(27, "+38551123456");
    redak({QStringLiteral("DE123"),
           {},
           QStringLiteral("DEEORI1"),
           QStringLiteral("AT"),
           QStringLiteral("U12345678"),
           QStringLiteral("250.5")});
    redak({{},
           QStringLiteral("99/1"),
           {},
           QStringLiteral("SI"),
           QStringLiteral("12345678"),
           QStringLiteral("1.000,00")});
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("pz.pza"));
    opis.dokument.raspored.save(reg, put);
    EXPECT_EQ(predlozeniNaziv(reg, opis.dokument, 0),
              QStringLiteral("OBRAZAC-PZ-42-63_Uvoz  i  izvoz doo_2023_12"));

    Prozor drugi;
    drugi.t(4, "ostaje od prije");
    drugi.redak({QStringLiteral("X"), {}, {}, {}, {}, QStringLiteral("5")});
    otvoriDokument(drugi.reg, opis.dokument, put, drugi.motor.get());
    for (int n = 1; n <= 40; ++n)
        if (const auto* e = reg.find<EditControl>(polje(n))) {
            EXPECT_EQ(drugi.tekst(n).text(), e->text()) << n;
        }
    EXPECT_EQ(drugi.datum(18).date(), QDate(2023, 12, 1));
    ASSERT_EQ(drugi.grid().grid().rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(drugi.grid().grid().rowCells(r), grid().grid().rowCells(r)) << r;
    EXPECT_EQ(drugi.zbroj(5), QStringLiteral("1.250,50"));
}

TEST_F(Pz4263, ADocumentOfTheWindowsProgramOpensAndSavesBackLineForLine) {
    const QString izvor = kFixtures + QStringLiteral("pz_42_63_windows.pza");
    otvoriDokument(reg, opis.dokument, izvor, motor.get());
    EXPECT_TRUE(kvacica(40).checked());
    EXPECT_EQ(tekst(2).text(), QStringLiteral("Željko"));
    EXPECT_EQ(tekst(3).text(), QStringLiteral("Đurić"));
    EXPECT_TRUE(reg.get(polje(2)).enabled());
    EXPECT_EQ(datum(18).date(), QDate(2023, 12, 1));
    EXPECT_EQ(grid().grid().rowCells(1), QStringList({QStringLiteral("2"),
                                                      {},
                                                      QStringLiteral("99"),
                                                      {},
                                                      QStringLiteral("AT"),
                                                      QStringLiteral("U12345678"),
                                                      QStringLiteral("1.000,50")}));
    EXPECT_EQ(zbroj(5), QStringLiteral("1.251,00"));
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("natrag.pza"));
    opis.dokument.raspored.save(reg, put);
    IstiRedci(izvor, put);
}

namespace {

struct Zlatni {
    const char* datoteka;
    std::function<void(Prozor&)> popuni;
};

}  // namespace

// The documents against their golden files (identifier and time masked),
// well-formed UTF-8: no schema of the form is at hand.
TEST_F(Pz4263, TheDocumentsMatchTheirGoldenFiles) {
    const Zlatni kSlucajevi[] = {
        // A single empty row: one supply of empty texts and 0.00; no
        // telephone, fax or e-mail.
        {"ObrazacPZ4263_2023_12_prazno.xml", [](Prozor&) {}},
        // A person; a typed text that reads as the total's placeholder stays.
        {"ObrazacPZ4263_2023_12_osoba.xml",
         [](Prozor& f) {
             f.kvacica(40).setChecked(true);
             f.t(2, "Željko");
             f.t(3, "Đurić");
             f.t(27, "+38551123456");
             f.t(29, "ured@uvoz.hr");
             f.redak({QStringLiteral("DE123"),
                      {},
                      QStringLiteral("ppo_sgzbroj_5"),
                      QStringLiteral("AT"),
                      QStringLiteral("U12345678"),
                      QStringLiteral("250.5")});
             f.redak({{},
                      QStringLiteral("99"),
                      {},
                      QStringLiteral("SI"),
                      QStringLiteral("12345678"),
                      QStringLiteral("1.000,00")});
         }},
    };
    for (const Zlatni& s : kSlucajevi) {
        SCOPED_TRACE(s.datoteka);
        Prozor f;
        f.popuni();
        s.popuni(f);
        const XmlDatoteka d = f.xml();
        const QByteArray bajtovi = d.dokument.bytes();
        EXPECT_EQ(test::wellFormedFindings(bajtovi), QStringList());
        // The header by the tax administration's basic types, as the export checks it.
        EXPECT_EQ(f.opis.xml->nalaziSheme(d, &f.opis), QStringList());
        const QString put = QStringLiteral(VELTRANO_TEST_DIR "/") + QLatin1String(s.datoteka);
        const QByteArray maskirano = test::maskVolatile(bajtovi);
        EXPECT_EQ(QString::fromUtf8(maskirano), test::goldenText(maskirano, put));
    }
}

TEST_F(Pz4263, TheDocumentsNameAndItsValues) {
    popuni();
    kvacica(40).setChecked(true);
    t(2, "Ivo");
    t(3, "Ivić");
    redak({{}, {}, QStringLiteral("ppo_sgzbroj_5"), {}, {}, QStringLiteral("7")});
    const XmlDatoteka d = xml();
    EXPECT_EQ(d.naziv, QStringLiteral("2023_Ivo_Ivic_OBRAZAC-PZ-42-63_12"));
    const QByteArray b = d.dokument.bytes();
    EXPECT_TRUE(b.contains("<Ime>Ivo</Ime><Prezime>Ivi\xC4\x87</Prezime>"));
    EXPECT_FALSE(b.contains("<Naziv>"));
    EXPECT_TRUE(b.contains("<EORIBroj>ppo_sgzbroj_5</EORIBroj>"));
    EXPECT_TRUE(b.contains("<Ukupno>7.00</Ukupno>"));
    EXPECT_TRUE(b.contains("<Vrijednost>7.00</Vrijednost>"));
    EXPECT_FALSE(b.contains("<Telefon>"));
}

// The supplier's VAT number, else its tax number; the recipient's country
// and number together in one column.
TEST_F(Pz4263, ThePrintShowsTheSupplierAndTheRecipientInOneColumnEach) {
    popuni();
    t(15, "Područni ured Rijeka");
    redak({QStringLiteral("DE123"),
           QStringLiteral("77"),
           {},
           QStringLiteral("AT"),
           QStringLiteral("U1234"),
           QStringLiteral("250.5")});
    redak({{},
           QStringLiteral("99"),
           QStringLiteral("EORI9"),
           QStringLiteral("SI"),
           QStringLiteral("12345678"),
           QStringLiteral("1.000,00")});
    std::unique_ptr<report::Report> r = opis.ispis->izvjestaj();
    opis.ispis->pripremi(*r, reg);
    EXPECT_EQ(r->text(QStringLiteral("ppo_1_18_prt")),
              QStringLiteral("Za 12. mjesec, 2023. godine"));
    EXPECT_EQ(r->text(QStringLiteral("ppo_1_7_prt")), QStringLiteral("63285790380"));
    EXPECT_EQ(r->text(QStringLiteral("ppo_1_35_prt")), QStringLiteral("Đurđa Kovač"));
    const report::SubReport* s = r->subReport(QStringLiteral("sr_ppo_sg_1"));
    ASSERT_TRUE(s && s->pipeline);
    const auto polje = [&s](int zapis, const char* ime) {
        return s->pipeline->value(zapis, QLatin1String(ime));
    };
    EXPECT_EQ(polje(0, "GRD_1"), QStringLiteral("DE123"));
    EXPECT_EQ(polje(1, "GRD_1"), QStringLiteral("99"));
    EXPECT_EQ(polje(0, "GRD_4"), QStringLiteral("ATU1234"));
    EXPECT_EQ(polje(1, "GRD_3"), QStringLiteral("EORI9"));
    EXPECT_EQ(polje(0, "GRD_6"), QStringLiteral("250,50"));
    EXPECT_EQ(polje(0, "grd_0"), QStringLiteral("1"));
    EXPECT_TRUE(polje(0, "GRD_2").isEmpty());
    const QString sve = ispis();
    for (const char* t : {"Prijava isporuka dobara u druge države članice", "OBRAZAC PZ 42 i 63",
                          "Za 12. mjesec, 2023. godine", "Uvoz & izvoz d.o.o.", "Rijeka, Riva 1",
                          "Područni ured Rijeka", "DE123", "ATU1234", "SI12345678", "1.250,50",
                          "UKUPNA VRIJEDNOST (12)", "Potpis (14)"})
        EXPECT_TRUE(sve.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(opis.ispis->nazivPdf(reg),
              QStringLiteral("2023_Uvoz  i  izvoz doo_OBRAZAC-PZ-42-63_12"));
}
