#include "forms/vat/pdvk_2012/pdvk_2012.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/arhiva.h"
#include "common/okvir_dokument.h"
#include "common/usluge.h"
#include "common/xml/control_value_source.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/report/report.h"
#include "platform/text/text.h"
#include "qstring_ispis.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

using S = QString;

QString fiksna(const char* ime) {
    return S(VELTRANO_TEST_DIR "/fixtures/") + S::fromUtf8(ime);
}

// The window's controls as the frame makes them, with its engine.
struct Obrazac {
    OpisStranice opis = OpisPdvk2012();
    ControlRegistry k;
    std::unique_ptr<MotorStranice> motor;
    QTemporaryDir mapa;
    int redoslijed = postavkeUsluga().DokIme;

    Obrazac() {
        Clock::setNowSource([] { return QDateTime(QDate(2014, 2, 10), QTime(9, 30, 15)); });
        for (const PanelStranice& p : opis.paneli)
            for (const BlokPolja& b : p.blokovi) k.addFields(b.polja);
        motor = opis.motor(k);
        postavkeUsluga().DokIme = 0;
    }
    ~Obrazac() {
        postavkeUsluga().DokIme = redoslijed;
        Clock::reset();
    }

    AmountControl& iznos(const QString& ime) { return k.get<AmountControl>(ime); }
    EditControl& tekst(const char* ime) { return k.get<EditControl>(S(ime)); }
    QString prikaz(const QString& ime) { return iznos(ime).text(); }
    void upisi(const QString& ime, const QString& t) {
        ASSERT_TRUE(iznos(ime).setTypedText(t)) << ime.toStdString();
    }
    void nacin(int n) { k.get<RadioGroupControl>(S("rgAutomat_PDVK")).setItemIndex(n); }
    void verzija(int v) { k.get<ComboControl>(S("cb_pdv_godina")).userSelect(v); }
    QString put(const char* ime) { return mapa.filePath(S::fromUtf8(ime)); }
    QStringList nalazi() { return KontrolaPdvk2012(xml::ControlValueSource(k)); }

    // A firm of 2013 whose checks pass.
    void tvrtka() {
        k.get<ComboControl>(S("cb_pdvk_godina")).userSelect(4);
        tekst("pdvk74").setText(S("Čađavac & sin d.o.o."));
        tekst("pdvk41").setText(S("12345678903"));
        tekst("pdvk40").setText(S("6920"));
        tekst("pdvk77").setText(S("Đakovo"));
        tekst("pdvk78").setText(S("Šetalište kneza Branimira"));
        tekst("pdvk79").setText(S("12a"));
        tekst("pdvk85").setText(S("0302"));
        tekst("pdvk81").setText(S("Ivana"));
        tekst("pdvk82").setText(S("Žužić"));
        tekst("pdvk83").setText(S("+38531123456"));
        tekst("pdvk84").setText(S("+38531123457"));
        tekst("pdvk72").setText(S("Zastupnik d.o.o."));
        tekst("pdvk71").setText(S("69435151530"));
        upisi(S("pdvk61"), S("1.000,00"));
        upisi(S("pdvk65"), S("200"));
        upisi(S("pdvk88"), S("12,5"));
        upisi(S("pdvk89"), S("80"));
        upisi(S("pdvk45"), S("0,01"));
        upisi(S("pdvk52"), S("100"));
    }
    QByteArray xmlDokument() { return XmlPdvk2012(xml::ControlValueSource(k)).dokument.bytes(); }
};

struct Prozor : ::testing::Test, Obrazac {};

// The cases worked by hand: a mode, the fields typed in order, the fields
// expected afterwards.
TEST_F(Prozor, TheModesComputeTheLines) {
    struct Slucaj {
        int nacin;
        std::vector<std::pair<const char*, const char*>> upisano;
        std::vector<std::pair<const char*, const char*>> ocekivano;
    };
    const std::vector<Slucaj> slucajevi = {
        {0,
         {{"pdvk35", "-10"}, {"pdvk61", "1.000,00"}},
         {{"pdvk62", "250,00"},
          {"pdvk13", "1.000,00"},
          {"pdvk14", "250,00"},
          {"pdvk34", "250,00"},
          {"pdvk36", "240,00"}}},
        {2,
         {{"pdvk66", "100,00"}, {"pdvk44", "10"}},
         {{"pdvk65", "400,00"}, {"pdvk43", "100,00"}, {"pdvk26", "110,00"}, {"pdvk34", "-110,00"}}},
        {2, {{"ce_23p", "23,00"}}, {{"pdvk17", "100,00"}, {"pdvk18", "23,00"}}},
        {0, {{"pdvk44", "7,77"}}, {{"pdvk43", "0,00"}, {"pdvk26", "7,77"}, {"pdvk34", "-7,77"}}},
        {1, {{"pdvk15_5", "100"}, {"ce_22_III_2", "50"}}, {{"pdvk15", "0,00"}, {"pdvk27", "0,00"}}},
        {1, {{"pdvk63", "100"}}, {{"pdvk64", "0,00"}, {"pdvk25", "100,00"}}},
        {0,
         {{"pdvk15_5", "100,00"}, {"pdvk15_10", "200"}},
         {{"pdvk15", "300,00"}, {"pdvk16", "25,00"}, {"pdvk14", "25,00"}}},
        {0,
         {{"pdvk38_5", "10,01"}, {"pdvk38_10", "10,01"}},
         {{"pdvk38", "20,02"}, {"pdvk39", "1,50"}}},
        {0, {{"pdvk31", "100.5"}}, {{"pdvk32", "23,12"}}},
        {0,
         {{"pdvk52", "100,00"}, {"pdvk59", "50"}, {"pdvk69", "1.000,50"}},
         {{"pdvk51", "100,00"}, {"pdvk70", "1.150,50"}}},
        {0,
         {{"pdvk8", "1.000,50"}, {"pdvk19", "1000.5"}, {"pdvk12", "1"}},
         {{"pdvk9", "1.000,50"}, {"pdvk7", "2.002,00"}, {"pdvk6", "2.002,00"}}},
    };
    for (size_t i = 0; i < slucajevi.size(); ++i) {
        Obrazac p;
        p.nacin(slucajevi[i].nacin);
        for (const auto& [ime, t] : slucajevi[i].upisano) p.upisi(S(ime), S(t));
        for (const auto& [ime, t] : slucajevi[i].ocekivano)
            EXPECT_EQ(p.prikaz(S(ime)), S::fromUtf8(t)) << "slučaj " << i << " " << ime;
    }
}

TEST_F(Prozor, EveryAmountFieldReadsBothStyles) {
    int polja = 0;
    for (const auto& c : k.controls()) {
        if (c->kind() != ControlKind::Amount) continue;
        const auto& a = static_cast<const AmountControl&>(*c);
        ++polja;
        EXPECT_EQ(a.read(S("1000.5")), 1000.5L) << a.name().toStdString();
        EXPECT_EQ(a.read(S("1.000,50")), 1000.5L) << a.name().toStdString();
    }
    EXPECT_GT(polja, 60);
}

TEST_F(Prozor, TheVersionSetsTheCaptionsAndTheYearThePeriod) {
    EXPECT_EQ(k.get<ComboControl>(S("cb_pdv_godina")).itemIndex(), 1);
    // The created window shows 2013's captions; the choice of 2012 and back.
    const struct {
        int stavka;
        const char* ii1;
        const char* iii1;
    } slucajevi[] = {
        {-1,
         "(čl. 2. st. 1. toč. 1a. i 1b., čl. 3. st. 5., čl. 4. st. 4., čl. 7. st. 1. i 4. i čl. "
         "15. st. 8. Zakona) po stopi od 5% i 10%",
         "(čl. 20. st. 1., 9., 10. i 11. Zakona) po stopi od 5% i 10%"},
        {1,
         "(čl. 2. st. 1. toč. 1a. i 1b., čl. 3. st. 5., čl. 4. st. 4., čl. 7. st. 1. i 4. i čl. "
         "15. st. 8. Zakona) po stopi od 5% i 10%",
         "(čl. 20. st. 1., 9., 10. i 11. Zakona) po stopi od 5% i 10%"},
        {0,
         "(čl. 2. st. 1. toč. 1a. i 1b., čl. 3. st. 5., čl. 4. st. 4., čl. 7. st. 1. i 4. i čl. "
         "15. st. 8. Zakona) po stopi od 10%",
         "(čl. 20. st. 1., 9., 10. i 11. Zakona) po stopi od 10%"},
    };
    for (const auto& c : slucajevi) {
        if (c.stavka >= 0) verzija(c.stavka);
        EXPECT_EQ(k.get<LabelControl>(S("label_II_1")).text(), S(c.ii1)) << c.stavka;
        EXPECT_EQ(k.get<LabelControl>(S("label_III_1")).text(), S(c.iii1)) << c.stavka;
    }
    k.get<ComboControl>(S("cb_pdvk_godina")).userSelect(3);
    EXPECT_EQ(tekst("pdvk5").text(), S("2012."));
    EXPECT_EQ(k.get<DateControl>(S("pdvk2")).date(), QDate(2012, 1, 1));
    EXPECT_EQ(k.get<DateControl>(S("pdvk3")).date(), QDate(2012, 12, 31));
    EXPECT_EQ(tekst("pdvk96").text(), S("2014-02-10T09:30:15"));
    tekst("pdvk81").setText(S("Ana"));
    tekst("pdvk82").setText(S("Kovač"));
    EXPECT_EQ(tekst("pdvk95").text(), S("Ana Kovač"));
    tekst("pdvk75").setText(S("Ivo"));
    tekst("pdvk74").setText(S("Firma"));
    EXPECT_EQ(tekst("pdvk75").text(), S(""));
    tekst("pdvk93").setText(S("Maja"));
    tekst("pdvk92").setText(S("Drugi d.o.o."));
    EXPECT_EQ(tekst("pdvk93").text(), S(""));
    k.get<DateControl>(S("pdvk90")).setDate(QDate(2012, 6, 15));
    EXPECT_FALSE(tekst("pdvk60").text().isEmpty());
}

// Each check stops the export with its own message, in this order.
TEST_F(Prozor, TheChecksStopTheExportInTheirOrder) {
    EXPECT_EQ(nalazi(), QStringList{S("Ispuniti polje \"Sastavio (ime i prezime).")});
    tekst("pdvk81").setText(S("Ana"));
    const QString telefon = S("Polja \"Telefon\" i \"Fax\" moraju počimati s \"+385\".");
    EXPECT_EQ(nalazi(), QStringList{telefon});
    tekst("pdvk83").setText(S("+3851111111"));
    EXPECT_EQ(nalazi(), QStringList{telefon});
    tekst("pdvk84").setText(S("+3851111112"));
    const QString godina = S("\"Odabrana verzija PDV-K obrasca\" ne odgovara odabranoj \"Godini\"");
    k.get<ComboControl>(S("cb_pdvk_godina")).userSelect(4);  // 2013.
    verzija(0);
    EXPECT_EQ(nalazi(), QStringList{godina});
    verzija(1);
    EXPECT_TRUE(nalazi().isEmpty());
    k.get<ComboControl>(S("cb_pdvk_godina")).userSelect(3);  // 2012.
    EXPECT_EQ(nalazi(), QStringList{godina});
    verzija(0);
    EXPECT_TRUE(nalazi().isEmpty());
}

TEST_F(Prozor, TheDocumentSavesAndReopensFieldByField) {
    tvrtka();
    k.get<RadioGroupControl>(S("pdvk48")).setItemIndex(2);
    const QStringList prije = opis.dokument.raspored.write(k);
    const QString p = put("a.pdk");
    spremiDokument(k, opis.dokument, p);
    const QStringList linije = text::readCp1250Lines(p);
    EXPECT_TRUE(linije.contains(S("pdvk61,1.000,00")));
    EXPECT_TRUE(linije.contains(S("pdvk2,01.01.2013")));
    EXPECT_TRUE(linije.contains(S("pdvk74,Čađavac & sin d.o.o.")));
    for (const QString& l : linije) EXPECT_FALSE(l.startsWith(S("pdvk48"))) << l.toStdString();
    EXPECT_TRUE(text::readFile(p).contains("pdvk41,12345678903\r\n"));

    ocistiStranicu(k, opis.dokument);
    EXPECT_EQ(prikaz(S("pdvk61")), S("0,00"));
    EXPECT_EQ(tekst("pdvk5").text(), S(""));
    opis.dokument.prijeOtvaranja(k);
    otvoriDokument(k, opis.dokument, p, motor.get());
    EXPECT_EQ(opis.dokument.raspored.write(k), prije);
    EXPECT_EQ(k.get<RadioGroupControl>(S("pdvk48")).itemIndex(), 2) << "New and Open keep it";
}

// In "Osnovica iz PDV-a" a reopened line's value comes from its tax again.
TEST_F(Prozor, ReopeningInModeTwoDerivesValuesFromTaxes) {
    upisi(S("pdvk61"), S("1.000"));
    upisi(S("pdvk62"), S("260"));  // typed over in mode 0
    const QString p = put("b.pdk");
    spremiDokument(k, opis.dokument, p);
    ocistiStranicu(k, opis.dokument);
    otvoriDokument(k, opis.dokument, p, motor.get());
    EXPECT_EQ(prikaz(S("pdvk61")), S("1.000,00"));
    EXPECT_EQ(prikaz(S("pdvk62")), S("260,00"));
    nacin(2);
    ocistiStranicu(k, opis.dokument);
    otvoriDokument(k, opis.dokument, p, motor.get());
    EXPECT_EQ(prikaz(S("pdvk61")), S("1.040,00"));
    EXPECT_EQ(prikaz(S("pdvk14")), S("260,00"));
}

TEST_F(Prozor, AWindowsDocumentOpens) {
    otvoriDokument(k, opis.dokument, fiksna("pdvk_2012_windows.pdk"), motor.get());
    EXPECT_EQ(prikaz(S("pdvk61")), S("1.234,56"));
    EXPECT_EQ(prikaz(S("pdvk62")), S("308,64"));
    EXPECT_EQ(prikaz(S("pdvk36")), S("308,64"));
    EXPECT_EQ(tekst("pdvk74").text(), S("Čađavac & sin d.o.o."));
    EXPECT_EQ(k.get<DateControl>(S("pdvk90")).date(), QDate(2012, 6, 15));
    EXPECT_EQ(k.get<DateControl>(S("pdvk3")).date(), QDate(2012, 12, 31));
}

TEST_F(Prozor, TheArchiveListsASavedDocumentOnlyWithAClient) {
    ArhivaObrazaca& a = arhivaObrazaca();
    const QString bez = put("bez.pdk");
    spremiDokument(k, opis.dokument, bez);
    EXPECT_FALSE(a.UArhivi(bez));
    tekst("pdvk75").setText(S("Ivo"));
    tekst("pdvk76").setText(S("Ivić"));
    const QString p = put("c.pdk");
    spremiDokument(k, opis.dokument, p);
    spremiDokument(k, opis.dokument, p);
    int redova = 0;
    for (int r = 0; r < a.sg_arhiva.rowCount(); ++r)
        if (istiPut(a.sg_arhiva.cell(arh::File, r), p)) {
            ++redova;
            EXPECT_EQ(a.sg_arhiva.cell(arh::Obrazac, r), S("PDV-K"));
            EXPECT_EQ(a.sg_arhiva.cell(arh::Klijent, r), S("Ivo Ivić"));
            EXPECT_EQ(a.sg_arhiva.cell(arh::Forma, r), S("18"));
            EXPECT_EQ(a.sg_arhiva.cell(arh::Tab, r), S("0"));
        }
    EXPECT_EQ(redova, 1);
    // The proposed names put the surname first.
    k.get<DateControl>(S("pdvk2")).setDate(QDate(2013, 1, 1));
    EXPECT_EQ(NazivPdvk2012(k), S("PDV-K_Ivic Ivo_2013_1"));
    EXPECT_EQ(predlozeniNaziv(k, opis.dokument, 0), NazivPdvk2012(k));
}

// The export's documents: each validates against its version's schema and
// equals its golden file but for the identifier.
TEST_F(Prozor, TheXmlOfEachVersionMeetsItsSchema) {
    tvrtka();
    k.get<DateControl>(S("pdvk90")).setDate(QDate(2013, 5, 4));
    QByteArray d = xmlDokument();
    EXPECT_EQ(test::schemaFindings(d, test::schemaDir() + u'/' + ShemaPdvk2012(1)), QStringList());
    EXPECT_EQ(S::fromUtf8(test::maskVolatile(d)),
              test::goldenText(test::maskVolatile(d), fiksna("PDV_K_2013_tvrtka.xml")));
    EXPECT_TRUE(d.contains("<Naziv>\xc4\x8c\x61\xc4\x91\x61vac &amp; sin d.o.o.</Naziv>"));
    EXPECT_TRUE(d.contains("<Povrat>0.01</Povrat>"));
    EXPECT_FALSE(d.contains("Predujam"));
    EXPECT_TRUE(d.contains("<Podatak750>2013-05-04</Podatak750>"));
    EXPECT_EQ(XmlPdvk2012(xml::ControlValueSource(k)).naziv, S("PDV-K_Cadavac  i  sin doo_2013_1"));

    // A person of 2012, no representative, an employee of another entity who is a person.
    tekst("pdvk74").setText({});
    tekst("pdvk75").setText(S("Ivo"));
    tekst("pdvk76").setText(S("Ivić"));
    tekst("pdvk71").setText({});
    tekst("pdvk91").setText(S("94577403194"));
    tekst("pdvk93").setText(S("Maja"));
    tekst("pdvk94").setText(S("Horvat"));
    tekst("pdvk60").setText({});
    upisi(S("pdvk45"), S("0"));
    k.get<ComboControl>(S("cb_pdvk_godina")).userSelect(3);
    verzija(0);
    d = xmlDokument();
    EXPECT_EQ(test::schemaFindings(d, test::schemaDir() + u'/' + ShemaPdvk2012(0)), QStringList());
    EXPECT_EQ(S::fromUtf8(test::maskVolatile(d)),
              test::goldenText(test::maskVolatile(d), fiksna("PDV_K_25_osoba.xml")));
    EXPECT_TRUE(d.contains("<Ime>Ivo</Ime>"));
    EXPECT_FALSE(d.contains("Zastupnik"));
    EXPECT_FALSE(d.contains("Povrat"));
    EXPECT_FALSE(d.contains("Podatak750"));
    EXPECT_TRUE(d.contains(
        "<PoslovniSubjekt><Ime>Maja</Ime><Prezime>Horvat</Prezime><OIB>94577403194</OIB>"));
    EXPECT_EQ(XmlPdvk2012(xml::ControlValueSource(k)).naziv, S("PDV-K_Ivic_Ivo_2012_1"));

    // A document the schema refuses is not made.
    tekst("pdvk41").setText(S("123"));
    EXPECT_THROW(xmlDokument(), Error);
}

TEST_F(Prozor, ThePrintFillsTheLabelsOfTheForm) {
    tvrtka();
    k.get<RadioGroupControl>(S("pdvk48")).setItemIndex(1);
    tekst("pdvk91").setText(S("94577403194"));
    tekst("pdvk92").setText(S("Drugi d.o.o."));
    tekst("pdvk37").setText(S("a@b.hr"));
    verzija(0);
    auto r = opis.ispis->izvjestaj();
    opis.ispis->pripremi(*r, k);
    EXPECT_EQ(r->text(S("pdvkRep61")), S("1.000,00"));
    EXPECT_EQ(r->text(S("pdvkRep62")), S("250,00"));
    EXPECT_EQ(r->text(S("pdvkRep1")), S("Čađavac & sin d.o.o."));
    EXPECT_EQ(r->text(S("pdvkRep2")), S("1.1."));
    EXPECT_EQ(r->text(S("pdvkRep3")), S("31.12."));
    EXPECT_EQ(r->text(S("pdvkRep77")), S("Đakovo, Šetalište kneza Branimira 12a"));
    EXPECT_EQ(r->text(S("pdvkRep37")), S("Ivana Žužić"));
    EXPECT_EQ(r->text(S("pdvkRep73")), S("+38531123456 / +38531123457 / a@b.hr"));
    EXPECT_EQ(r->text(S("pdvkRep91")), S("94577403194 Drugi d.o.o."));
    EXPECT_TRUE(r->text(S("ppLabel_II_1")).endsWith(S("po stopi od 10%")));
    EXPECT_FALSE(r->item(S("rp_cb_povrat"))->checked);
    EXPECT_TRUE(r->item(S("rp_cb_predujam"))->checked);
    EXPECT_TRUE(r->subReport(S("pdvk_sr_1"))->visible);
    EXPECT_TRUE(r->subReport(S("pdvk_sr_2"))->visible);
}

}  // namespace
