#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/izbor_datoteke.h"
#include "common/tablice/gfi_uvoz.h"
#include "forms/levies/tests/okolina.h"
#include "forms/levies/tzkd.h"
#include "gfi_dokument.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using namespace veltrano::levies;
using levies::test::Okolina;
using levies::test::s;
using R = GfiUvoz::Radni;

namespace {

struct Uvoz : ::testing::Test {
    Okolina o;
    ControlRegistry& k = o.k;
    GfiUvoz uvoz;
    QTemporaryDir mapa;

    void TearDown() override {
        postaviIzborDatoteke(nullptr);
        Clock::reset();
    }
    // An item of a working grid, as a loaded statement leaves it.
    void stavka(R r, const char* kljuc, int stupac, const char* vrijednost) {
        const int red = uvoz.TraziBrReda(r, 2, s(kljuc));
        ASSERT_GT(red, 0) << kljuc;
        uvoz.grid(r).setCell(stupac, red, s(vrijednost));
    }
    void izvjestaj() {
        stavka(R::Opci, "naziv_obveznika", 4, "Obrt d.o.o.");
        stavka(R::Opci, "osobni_identifikacijski_broj_oib", 4, "94577403194");
        stavka(R::Opci, "sifra_opcine_grada", 4, "409");
        stavka(R::Opci, "postanski_broj", 4, "21000");
        stavka(R::Opci, "mjesto", 4, "Split");
        stavka(R::Opci, "ulica_i_kucni_broj", 4, "Obala 1");
        stavka(R::Opci, "broj_zaposlenih_krajem_razdoblja_u_tekucoj_godini", 4, "12");
        stavka(R::Bilanca, "ukupno_aktiva", 5, "8000000,00");
        stavka(R::Bilanca, "ukupno_aktiva", 6, "9000000,00");
        stavka(R::RDG, "ukupni_prihodi", 5, "16000000,00");
        stavka(R::RDG, "ukupni_prihodi", 6, "17.000.000,00");
        stavka(R::PD, "prihodi_od_dividendi_i_udjela_u_dobiti", 4, "2.500,00");
    }
    QString tekst(const char* ime) const { return o.tekst(ime); }
    QString iznos(const char* ime) const { return o.iznos(ime); }
    QString datoteka(const char* sadrzaj) {
        const QString put = mapa.filePath(s("pd.pdb"));
        QFile f(put);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sadrzaj);
        return put;
    }
};

}  // namespace

// Each page takes its own table: HGK the previous year's column and the
// joined address, TZ 1, SR and OKFŠ the current year's revenue, KD no
// revenue at all; only the page applied changes.
TEST_F(Uvoz, EachPageTakesItsTableAndNoOtherPageChanges) {
    izvjestaj();
    EXPECT_TRUE(GfiUStranicu(k, HGK, uvoz, false).isEmpty());
    EXPECT_EQ(tekst("hgk_fr_7"), s("21000 Split, Obala 1"));
    EXPECT_EQ(iznos("hgk_fr_1"), s("8.000.000,00"));
    EXPECT_EQ(iznos("hgk_fr_2"), s("16.000.000,00"));
    EXPECT_EQ(iznos("hgk_fr_10"), s("16.000.000,00"));
    EXPECT_EQ(iznos("hgk_fr_3"), s("12"));
    EXPECT_EQ(tekst("hgk_fr_5"), s("Obrt d.o.o."));
    EXPECT_EQ(tekst("tz_3"), QString()) << "only the page applied";
    EXPECT_EQ(tekst("KD_4"), QString());

    EXPECT_TRUE(GfiUStranicu(k, TZ1, uvoz, false).isEmpty());
    EXPECT_EQ(iznos("tz_11"), s("17.000.000,00"));
    EXPECT_EQ(tekst("tz_6"), s("409"));
    EXPECT_TRUE(GfiUStranicu(k, SR, uvoz, false).isEmpty());
    EXPECT_EQ(iznos("Spom9"), s("17.000.000,00"));
    EXPECT_EQ(tekst("Spom4"), s("94577403194"));

    EXPECT_TRUE(GfiUStranicu(k, KD, uvoz, false).isEmpty());
    EXPECT_EQ(tekst("KD_31"), s("Split, Obala 1"));
    EXPECT_EQ(iznos("KD_13"), s("0,00")) << "KD takes no revenue";

    // OKFŠ: the dividends only with a profit-tax return loaded.
    EXPECT_TRUE(GfiUStranicu(k, OKFS, uvoz, false).isEmpty());
    EXPECT_EQ(tekst("SUME4"), s("Split, Obala 1"));
    EXPECT_EQ(iznos("sume14"), s("17.000.000,00"));
    EXPECT_EQ(iznos("sume22"), s("0,00"));
    EXPECT_TRUE(GfiUStranicu(k, OKFS, uvoz, true).isEmpty());
    EXPECT_EQ(iznos("sume22"), s("2.500,00"));
}

// A key the grid lacks skips its row: a missing last part of an address
// writes nothing. An amount that does not read names its field and the other
// rows are still copied.
TEST_F(Uvoz, MissingItemsAndBadAmounts) {
    izvjestaj();
    k.get<EditControl>(s("hgk_fr_7")).setText(s("staro"));
    stavka(R::Opci, "ulica_i_kucni_broj", 4, "");
    // An empty cell is still an item: the address ends in ", ".
    GfiUStranicu(k, HGK, uvoz, false);
    EXPECT_EQ(tekst("hgk_fr_7"), s("21000 Split, "));

    stavka(R::Bilanca, "ukupno_aktiva", 5, "puno");
    k.get<AmountControl>(s("hgk_fr_1")).setText(s("5,00"));
    const QStringList poruke = GfiUStranicu(k, HGK, uvoz, false);
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].startsWith(s("Polje \"Ukupna aktiva (POD-BIL AOP 60)\": ")))
        << poruke[0].toStdString();
    EXPECT_EQ(iznos("hgk_fr_1"), s("5,00"));
    EXPECT_EQ(iznos("hgk_fr_2"), s("16.000.000,00"));
}

// The profit-tax lines: the last "db_51" wins, into every revenue line at
// once; "Obrazac PD >>>" takes revenue (and on OKFŠ the dividends); a
// cancelled dialog or a file without the line changes nothing.
TEST_F(Uvoz, TheProfitTaxReturnsRevenueAndDividends) {
    const QString pd = datoteka("db_50,1\r\ndb_51,1.000,00\r\ndb_51,1234.5\r\ndb_90,300,00\r\n");
    EXPECT_TRUE(PrihodIzPdb(k, pd).isEmpty());
    for (const char* polje : {"sume14", "Spom9", "tz_11", "hgk_fr_2"})
        EXPECT_EQ(iznos(polje), s("1.234,50")) << polje;
    EXPECT_EQ(iznos("sume22"), s("0,00"));

    QStringList pitano;
    postaviIzborDatoteke([&](const DatotecniDijalog& d) {
        pitano << d.Filter;
        return pd;
    });
    k.get<ButtonControl>(s("Button8")).click();
    EXPECT_EQ(iznos("sume22"), s("300,00"));
    EXPECT_EQ(pitano, QStringList{s("Tekst (*.txt)|*.txt|PD (*.pdb)|*.pdb")});

    k.get<AmountControl>(s("Spom9")).setText(s("1,00"));
    postaviIzborDatoteke([](const DatotecniDijalog&) { return QString(); });
    k.get<ButtonControl>(s("Button9")).click();
    EXPECT_EQ(iznos("Spom9"), s("1,00"));
    EXPECT_TRUE(PdUSr(k, datoteka("db_90,5,00\r\n")).isEmpty());
    EXPECT_EQ(iznos("Spom9"), s("1,00"));
    EXPECT_THROW(PdUSr(k, mapa.filePath(s("nema.pdb"))), Error);
    EXPECT_EQ(PdUOkfs(k, datoteka("db_51,abc\r\ndb_90,7,00\r\n")).size(), 1);
    EXPECT_EQ(iznos("sume22"), s("7,00"));
}

// "Uvoz" from a saved statement and a profit-tax return of 2011: only the
// ticked pages change; OKFŠ takes the dividends of the return. Without an
// existing return the statements are still copied and the dividends stay;
// a statement that does not exist or does not read changes nothing.
TEST_F(Uvoz, TheImportFillsTheTickedPagesFromSavedDocuments) {
    const QString gfi = mapa.filePath(s("firma.gfi"));
    veltrano::test::pisiGfi(gfi, {
                                     {R::Opci, "naziv_obveznika", 4, s("Obrt d.o.o.")},
                                     {R::Opci, "postanski_broj", 4, s("21000")},
                                     {R::Opci, "mjesto", 4, s("Split")},
                                     {R::Opci, "ulica_i_kucni_broj", 4, s("Obala 1")},
                                     {R::Bilanca, "ukupno_aktiva", 5, s("8000000,00")},
                                     {R::RDG, "ukupni_prihodi", 5, s("16000000,00")},
                                     {R::RDG, "ukupni_prihodi", 6, s("17000000,00")},
                                 });
    const QString pd = datoteka("db_34,2011\r\ndb_51,17.000.000,00\r\ndb_90,2.500,00\r\n");
    GfiUvoz citac(veltrano::test::mapeIzvora());
    QStringList poruke;
    std::vector<int> koraci;
    const auto uvezi = [&](const QString& izvor, const QString& pdb, std::vector<int> obrasci) {
        return UvozUStranice(
            k, {izvor, pdb, std::move(obrasci)}, citac, [&](const QString& p) { poruke << p; },
            [&](int p) { koraci.push_back(p); });
    };

    IshodUvoza ishod = uvezi(gfi, pd, {2, 4});
    EXPECT_TRUE(ishod.ucitano) << citac.poruke().join(u'\n').toStdString();
    EXPECT_TRUE(ishod.greske.isEmpty()) << ishod.greske.join(u'\n').toStdString();
    EXPECT_TRUE(poruke.isEmpty());
    EXPECT_EQ(koraci, (std::vector<int>{50, 70, 80, 100}));
    EXPECT_EQ(tekst("hgk_fr_7"), s("21000 Split, Obala 1"));
    EXPECT_EQ(iznos("hgk_fr_1"), s("8.000.000,00"));
    EXPECT_EQ(iznos("sume14"), s("17.000.000,00"));
    EXPECT_EQ(iznos("sume22"), s("2.500,00"));
    for (const char* netaknuto : {"tz_3", "Spom3", "KD_4"})
        EXPECT_EQ(tekst(netaknuto), QString()) << netaknuto;

    k.get<AmountControl>(s("sume22")).setText(s("1,00"));
    ishod = uvezi(gfi, mapa.filePath(s("nema.pdb")), {0, 4});
    EXPECT_TRUE(ishod.ucitano);
    EXPECT_EQ(poruke, QStringList{s("File PDB ne postoji")});
    EXPECT_EQ(tekst("tz_3"), s("Obrt d.o.o."));
    EXPECT_EQ(iznos("tz_11"), s("17.000.000,00"));
    EXPECT_EQ(iznos("sume22"), s("1,00"));

    k.get<EditControl>(s("tz_3")).setText(s("Ručno"));
    try {
        uvezi(mapa.filePath(s("nema.gfi")), pd, {0});
        ADD_FAILURE() << "a missing statement must stop the import";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), s("File GFI ne postoji"));
    }
    const QString nijeIzvjestaj = mapa.filePath(s("tekst.gfi"));
    QFile f(nijeIzvjestaj);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ovo nije izvještaj\r\n");
    f.close();
    EXPECT_FALSE(uvezi(nijeIzvjestaj, pd, {0}).ucitano);
    EXPECT_EQ(tekst("tz_3"), s("Ručno"));
}

// "Unesi ukupan prihod…": the chosen return's revenue into the four pages; a
// cancelled dialog changes nothing.
TEST_F(Uvoz, RevenueFromAChosenProfitTaxReturn) {
    const QString pd = datoteka("db_51,2.000,00\r\n");
    postaviIzborDatoteke([](const DatotecniDijalog&) { return QString(); });
    EXPECT_TRUE(PrihodIzOdabranogPdb(k).isEmpty());
    EXPECT_EQ(iznos("tz_11"), s("0,00"));
    postaviIzborDatoteke([&](const DatotecniDijalog& d) {
        EXPECT_EQ(d.DefaultExt, s("pdb"));
        return pd;
    });
    EXPECT_TRUE(PrihodIzOdabranogPdb(k).isEmpty());
    for (const char* polje : {"sume14", "Spom9", "tz_11", "hgk_fr_2"})
        EXPECT_EQ(iznos(polje), s("2.000,00")) << polje;
}
