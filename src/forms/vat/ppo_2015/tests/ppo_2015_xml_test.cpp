#include <gtest/gtest.h>

#include <QDir>

#include "common/paths.h"
#include "common/xml/control_value_source.h"
#include "forms/vat/pdv_kontrole.h"
#include "forms/vat/ppo_2015/ppo_2015.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

QString polje(int n) {
    return QStringLiteral("ppo_1_%1").arg(n);
}

// The report's controls and engine as the window makes them.
struct Prozor {
    OpisStranice opis = OpisPpo2015();
    ControlRegistry reg;
    std::unique_ptr<MotorStranice> motor;

    Prozor() {
        QDir(paths::MapaVK()).removeRecursively();
        for (const PanelStranice& p : opis.paneli)
            for (const BlokPolja& b : p.blokovi) reg.addFields(b.polja);
        reg.addFields(opis.uzStablo.polja);
        motor = opis.motor(reg);
    }
    void t(int n, const char* v) { reg.get<EditControl>(polje(n)).setText(QString::fromUtf8(v)); }
    void kvacica(int n, bool v = true) { reg.get<CheckBoxControl>(polje(n)).setChecked(v); }
    void red(int k, int r, const char* oib, const char* vrijednost) {
        GridControl& g = reg.get<GridControl>(GridPpo(k));
        if (g.grid().rowCount() <= r)
            reg.get<ButtonControl>(QStringLiteral("ppo_sg_plus_%1").arg(k)).click();
        if (*oib) g.editCell(kStupacOib, r, QLatin1String(oib));
        if (*vrijednost) g.editCell(kStupacVrijednost, r, QLatin1String(vrijednost));
    }
    // A quarter that passes the check: the third quarter of 2016.
    void tromjesecje() {
        auto& g = reg.get<ComboControl>(QStringLiteral("ppo_1_godina"));
        g.userSelect(g.indexOfText(QStringLiteral("2016")));
        auto& m = reg.get<ComboControl>(QStringLiteral("ppo_1_mjesec"));
        m.userSelect(m.indexOfText(QStringLiteral("7")));
        t(1, "Žitna polja & sin d.o.o.");
        t(4, "Čakovec");
        t(5, "Ulica 5/1");
        t(6, "3");
        t(7, "63285790380");
        t(17, "3402");
        t(25, "Đurđa");
        t(26, "Kovač");
        reg.get<DateControl>(QStringLiteral("ppo_1_36_dt")).setDate(QDate(2016, 10, 10));
        reg.get<DateControl>(polje(37)).setTime(QTime(10, 15, 0));
        red(1, 0, "61877856058", "1234,5");
        red(1, 1, "89482564059", "1.000,00");
    }
    QStringList kontrola() { return KontrolaPpo(xml::ControlValueSource(reg)); }
};

struct Ppo2015Xml : ::testing::Test, Prozor {};

}  // namespace

// Each rule once, in order; the first that fails is the only one shown.
TEST_F(Ppo2015Xml, TheCheckStopsAtTheFirstFailedRule) {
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
        {"telefon s nulom",
         [](Prozor& f) { f.t(27, "012345678"); },
         {QStringLiteral("Greška: Podnožje/Obračun sastavio/Telefon. Nije dobar format.")}},
        {"fax bez plusa",
         [](Prozor& f) { f.t(28, "38512345678"); },
         {QStringLiteral("Greška: Podnožje/Obračun sastavio/Fax. Nije dobar format.")}},
        {"drugi red bez OIB-a",
         [](Prozor& f) { f.red(1, 2, "", "10"); },
         {QStringLiteral("Greška: 1. mjesec. Postoji red, nema OIB-a. Obrisati prazan red."),
          tablice}},
        {"treći mjesec, prazan drugi red",
         [](Prozor& f) {
             f.red(3, 0, "61877856058", "5");
             f.reg.get<ButtonControl>(QStringLiteral("ppo_sg_plus_3")).click();
         },
         {QStringLiteral("Greška: 3. mjesec. Postoji red, nema OIB-a. Obrisati prazan red."),
          tablice}},
        // A single row passes whatever it holds.
        {"jedan prazan red", [](Prozor& f) { f.red(2, 0, "", "7"); }, {}},
        // Both rules fail; the first one stops the check.
        {"telefon i tablica",
         [](Prozor& f) {
             f.t(27, "0911234567");
             f.red(1, 2, "", "10");
         },
         {QStringLiteral("Greška: Podnožje/Obračun sastavio/Telefon. Nije dobar format.")}},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.opis);
        Prozor f;
        f.tromjesecje();
        f.t(27, "+38511234567");
        s.pokvari(f);
        EXPECT_EQ(f.kontrola(), s.poruke);
    }
}

TEST_F(Ppo2015Xml, TheDescriptorChecksAndValidatesAgainstObrazacPpo) {
    ASSERT_TRUE(opis.kontrola && opis.xml);
    EXPECT_EQ(opis.kontrola->prikaz, PrikazKontrole::Poruke);
    EXPECT_EQ(opis.xml->shema, QStringLiteral("ObrazacPPO/v1-0/ObrazacPPO-v1-0.xsd"));
    EXPECT_EQ(opis.xml->filter, QStringLiteral("XML (*.xml)|*.xml"));
    tromjesecje();
    const XmlDatoteka d = opis.xml->izradi(xml::ControlValueSource(reg));
    EXPECT_TRUE(d.naziv.contains(QStringLiteral("Obrazac PPO"))) << d.naziv.toStdString();
    EXPECT_TRUE(d.naziv.contains(QStringLiteral("2016")) && d.naziv.endsWith(QStringLiteral("_7")))
        << d.naziv.toStdString();
    EXPECT_EQ(opis.xml->nalaziSheme(d, &opis), QStringList());
}

// A value that is no number stops the export and names its cell.
TEST_F(Ppo2015Xml, AValueThatIsNoNumberStopsTheExport) {
    tromjesecje();
    reg.get<GridControl>(GridPpo(2)).setCell(kStupacRbr, 0, QStringLiteral("1"));
    reg.get<GridControl>(GridPpo(2)).setCell(kStupacVrijednost, 0, QStringLiteral("1,2,3"));
    try {
        opis.xml->izradi(xml::ControlValueSource(reg));
        FAIL() << "no message";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("2. mjesec/1. red")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"1,2,3\"")));
    }
}

namespace {

struct Zlatni {
    const char* datoteka;
    std::function<void(Prozor&)> popuni;
};

}  // namespace

// The documents against their golden files (the identifier and the time
// masked), each valid by ObrazacPPO v1-0.
TEST_F(Ppo2015Xml, TheDocumentsMatchTheirGoldenFilesAndTheSchema) {
    const Zlatni kSlucajevi[] = {
        // A firm by OIB, no representative; a month whose first row is 0 and
        // whose second has a value is written; an empty third month.
        {"ObrazacPPO_2016_3.xml",
         [](Prozor& f) {
             f.t(27, "+38511234567");
             f.t(28, "+38511234568");
             f.t(29, "ured@zitna.hr");
             f.red(2, 0, "61877856058", "0");
             f.red(2, 1, "89482564059", "500,00");
         }},
        // A representative firm; no telephone, fax or e-mail; the other
        // subject a person.
        {"ObrazacPPO_2016_3_zastupnik_tvrtka.xml",
         [](Prozor& f) {
             f.kvacica(44);
             f.t(8, "Zastupnik & partneri d.o.o.");
             f.t(11, "Split");
             f.t(12, "Riva");
             f.t(13, "2");
             f.t(14, "88858002102");
             f.kvacica(45);
             f.kvacica(43);
             f.t(30, "69435151530");
             f.t(31, "Žarko");
             f.t(33, "Đurić");
         }},
        // A person by VAT number; a representative person by VAT number; the
        // other subject a firm.
        {"ObrazacPPO_2016_3_zastupnik_osoba.xml",
         [](Prozor& f) {
             f.kvacica(41);
             f.t(2, "Ivo");
             f.t(3, "Ivić");
             f.kvacica(40);
             f.t(23, "94577403194");
             f.kvacica(44);
             f.kvacica(42);
             f.kvacica(39);
             f.t(9, "Marko");
             f.t(10, "Marić");
             f.t(11, "Osijek");
             f.t(12, "Trg slobode");
             f.t(13, "1a");
             f.t(24, "61877856058");
             f.kvacica(45);
             f.t(30, "69435151530");
             f.t(32, "Knjigovodstvo Đurđa d.o.o.");
         }},
    };
    for (const Zlatni& s : kSlucajevi) {
        SCOPED_TRACE(s.datoteka);
        Prozor f;
        f.tromjesecje();
        s.popuni(f);
        EXPECT_EQ(f.kontrola(), QStringList());
        const XmlDatoteka d = f.opis.xml->izradi(xml::ControlValueSource(f.reg));
        const QByteArray bajtovi = d.dokument.bytes();
        EXPECT_EQ(test::schemaFindings(bajtovi,
                                       test::schemaDir() + QStringLiteral("/") + f.opis.xml->shema),
                  QStringList());
        const QString put = QStringLiteral(VELTRANO_TEST_DIR "/") + QLatin1String(s.datoteka);
        const QByteArray maskirano = test::maskVolatile(bajtovi);
        EXPECT_EQ(QString::fromUtf8(maskirano), test::goldenText(maskirano, put));
    }
}

TEST_F(Ppo2015Xml, CroatianLettersAndAmpersandReachTheFileAsUtf8AndAnEntity) {
    tromjesecje();
    const QByteArray b = opis.xml->izradi(xml::ControlValueSource(reg)).dokument.bytes();
    EXPECT_TRUE(
        b.contains("\xC5\xBD"
                   "itna polja &amp; sin d.o.o."));
    EXPECT_TRUE(
        b.contains("<Ime>\xC4\x90ur\xC4\x91"
                   "a</Ime>"));
    // Written as stored, the total with two decimals; the empty months.
    EXPECT_TRUE(b.contains("<Iznos>1234.5</Iznos>"));
    EXPECT_TRUE(
        b.contains("<Iznos>2234.50</Iznos><DatumOd>2016-07-01</DatumOd>"
                   "<DatumDo>2016-07-31</DatumDo>"));
    EXPECT_TRUE(
        b.contains("<Podaci />\r\n\t\t\t\t<Iznos>0.00</Iznos><DatumOd>2016-09-01</DatumOd>"
                   "<DatumDo>2016-09-30</DatumDo>"));
    EXPECT_TRUE(b.contains("<Tromjesecje>3</Tromjesecje>\r\n\t\t\t<Godina>2016</Godina>"));
    EXPECT_FALSE(b.contains("ppo_"));
}
