#include "forms/income/doh_z/doh_z.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/datoteke.h"
#include "common/klijent.h"
#include "common/paths.h"
#include "common/xml/control_value_source.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"
#include "platform/text/text.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::doh_z;

namespace {

using S = QString;

const QString kOib = S("94577403194");
const QString kOib2 = S("69435151530");

class DohZTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 30, 5)); });
        motor = std::make_unique<DohZ>(kontrole);
    }
    void TearDown() override { Clock::reset(); }

    EditControl& edit(int n) { return kontrole.get<EditControl>(polje(n)); }
    AmountControl& iznos(int n) { return kontrole.get<AmountControl>(polje(n)); }
    Grid& sup() { return motor->supoduzetnici().grid(); }
    Grid& pod() { return motor->podaci().grid(); }
    QString prikaz(int c, int r) { return motor->podaci().displayText(c, r); }
    // A cell typed by the user; the message an edit shows, empty for none.
    QString upisi(SheetGrid& s, int c, int r, const QString& t) {
        try {
            s.editCell(c, r, t);
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }
    // Receipts 100.000,00 and expenditures 40.000,00, reductions 5.000,00 and
    // 1.000,00 on lines 5 and 8: line 9 54.000,00.
    void redak9() {
        iznos(30).setText(S("100000.00"));
        iznos(31).setText(S("40.000,00"));
        iznos(14).setText(S("5000"));
        iznos(17).setText(S("1.000,00"));
    }
    OpisDokumenta opis() const { return OpisDokumentaDohZ(); }

    ControlRegistry kontrole;
    std::unique_ptr<DohZ> motor;
};

TEST_F(DohZTest, NewReturnIsForLastYearAndStampsItsMaking) {
    EXPECT_EQ(edit(4).text(), S("2025."));
    EXPECT_EQ(kontrole.get<DateControl>(polje(25)).text(), S("01.01.2025"));
    EXPECT_EQ(kontrole.get<DateControl>(polje(26)).text(), S("31.12.2025"));
    EXPECT_EQ(edit(34).text(), S("2026-03-10T09:30:05"));
    kontrole.get<DateControl>(polje(33)).setTime(QTime(16, 34, 41));
    EXPECT_EQ(edit(34).text(), S("2026-03-10T16:34:41"));
    auto& godine = kontrole.get<ComboControl>(S("cb_pdvk_godina"));
    godine.userSelect(godine.indexOfText(S("2024")));
    EXPECT_EQ(edit(4).text(), S("2024"));
    EXPECT_EQ(kontrole.get<DateControl>(polje(26)).text(), S("31.12.2024"));
    // "Godine..." and typed text change nothing.
    godine.userSelect(0);
    EXPECT_EQ(edit(4).text(), S("2024"));
}

TEST_F(DohZTest, LinesFourAndNineFollowTheirInputs) {
    redak9();
    EXPECT_EQ(iznos(13).text(), S("60.000,00"));
    EXPECT_EQ(iznos(18).text(), S("54.000,00"));
    // Amounts typed either way read alike; a text that is no number is refused
    // and the field keeps its value.
    iznos(30).setText(S("1234.5"));
    EXPECT_EQ(iznos(30).text(), S("1.234,50"));
    iznos(30).setText(S("1.234,50"));
    EXPECT_EQ(iznos(30).text(), S("1.234,50"));
    EXPECT_THROW(iznos(30).setText(S("12a")), Error);
    EXPECT_EQ(iznos(30).text(), S("1.234,50"));
    EXPECT_EQ(iznos(13).text(), S("-38.765,50"));
}

TEST_F(DohZTest, SharesFollowLineNine) {
    redak9();
    SheetGrid& p = motor->podaci();
    EXPECT_EQ(upisi(p, 2, 3, S("25")), QString());
    EXPECT_EQ(prikaz(3, 3), S("13.500,00"));
    EXPECT_EQ(prikaz(5, 3), S("13.500,00"));
    EXPECT_EQ(upisi(p, 4, 3, S("-500")), QString());
    EXPECT_EQ(prikaz(5, 3), S("13.000,00"));
    EXPECT_EQ(prikaz(2, 3), S("25,0000"));
    // A share typed with a point or a comma.
    for (const char* t : {"25.5", "25,5"}) {
        upisi(p, 2, 4, QString());
        upisi(p, 2, 4, S(t));
        EXPECT_EQ(prikaz(2, 4), S("25,5000")) << t;
        EXPECT_EQ(prikaz(3, 4), S("13.770,00")) << t;
    }
    // Delete empties the amount and recomputes the total and the share.
    motor->obrisiCeliju(p, 4, 3);
    EXPECT_EQ(prikaz(5, 3), S("13.500,00"));
    // A text that is no number is refused and the cell keeps its text.
    EXPECT_NE(upisi(p, 3, 3, S("abc")), QString());
    EXPECT_EQ(prikaz(3, 3), S("13.500,00"));
}

TEST_F(DohZTest, LineNineAtZeroDerivesNothing) {
    SheetGrid& p = motor->podaci();
    upisi(p, 2, 2, S("40"));
    EXPECT_EQ(pod().cell(3, 2), QString());
    EXPECT_EQ(pod().cell(5, 2), QString());
    upisi(p, 3, 2, S("1000"));
    EXPECT_EQ(prikaz(5, 2), S("1.000,00"));
    EXPECT_EQ(prikaz(2, 2), S("40,0000"));
}

TEST_F(DohZTest, OibsAreCheckedAndCopiedIntoTheDistribution) {
    SheetGrid& s = motor->supoduzetnici();
    struct Slucaj {
        const char* upisano;
        const char* ostaje;
        const char* poruka;
    };
    const Slucaj slucajevi[] = {
        {"123", "123", "OIB nema 11 znakova."},
        {"945774031941", "94577403194", "OIB nema 11 znakova."},
        {"69435151530", "69435151530", ""},
    };
    int red = 1;
    for (const Slucaj& c : slucajevi) {
        EXPECT_EQ(upisi(s, 2, red, S(c.upisano)), S(c.poruka)) << c.upisano;
        EXPECT_EQ(sup().cell(2, red), S(c.ostaje));
        EXPECT_EQ(pod().cell(1, red + 1), S(c.ostaje));
        ++red;
    }
    // The holder's OIB goes into the first distribution row; an emptied OIB
    // cell warns and copies nothing.
    edit(12).setText(kOib);
    EXPECT_EQ(pod().cell(1, 2), kOib);
    try {
        motor->obrisiCeliju(s, 2, 2);
        ADD_FAILURE() << "no message";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), kOibPoruka);
    }
    EXPECT_EQ(pod().cell(1, 3), S("94577403194"));
    EXPECT_EQ(upisi(motor->podaci(), 1, 5, S("12")), kOibPoruka);
}

TEST_F(DohZTest, ClientGoesWhereThePageSays) {
    TKlijent t;
    t.stupci = QVector<QString>(TKlijent::BrojStupaca).toList();
    t.stupci[TKlijent::Naziv] = S("Zajednički obrt");
    t.stupci[TKlijent::Ime] = S("Ana");
    t.stupci[TKlijent::Prezime] = S("Kovač");
    t.stupci[TKlijent::Oib] = kOib2;
    t.stupci[TKlijent::Mjesto] = S("Đurđevac");
    t.stupci[TKlijent::Ulica] = S("Ulica 5/1");
    t.stupci[TKlijent::Broj] = S("7");
    auto& stranice = kontrole.get<PageControl>(S("pc_obrasci"));
    stranice.setActivePage(Podaci);
    sup().setCurrentCell(1, 10);
    Klijent(kontrole, t);
    EXPECT_EQ(sup().cell(1, 10), S("Ana Kovač"));
    EXPECT_EQ(sup().cell(2, 10), kOib2);
    EXPECT_EQ(sup().cell(3, 10), S("Đurđevac, Ulica 5/1 7"));
    EXPECT_EQ(pod().cell(1, 11), kOib2);

    stranice.setActivePage(Referentna);
    kontrole.get<RadioGroupControl>(S("rg_baza")).setItemIndex(1);
    Klijent(kontrole, t);
    EXPECT_EQ(edit(9).text(), S("Ana"));
    EXPECT_EQ(edit(27).text(), S("Kovač"));
    EXPECT_EQ(pod().cell(1, 2), kOib2);
    kontrole.get<RadioGroupControl>(S("rg_baza")).setItemIndex(0);
    Klijent(kontrole, t);
    EXPECT_EQ(edit(5).text(), S("Zajednički obrt"));
    EXPECT_EQ(edit(23).text(), S("7"));
}

TEST_F(DohZTest, ActivityShowsTheCraftNumber) {
    auto& c = kontrole.get<ComboControl>(S("cb_djelatnost"));
    c.userSelect(1);
    EXPECT_EQ(edit(24).text(), kSamostalna);
    edit(29).setText(S("12345678"));
    c.userSelect(2);
    EXPECT_EQ(edit(24).text(), S("imovina"));
    EXPECT_EQ(edit(29).text(), QString());
}

TEST_F(DohZTest, SavedReturnReopensWhole) {
    redak9();
    edit(5).setText(S("Obrt \"Šišmiš\", Split"));
    edit(7).setText(S("Ulica 5/1"));
    edit(9).setText(S("Ivo"));
    edit(12).setText(kOib);
    iznos(19).setText(S("2654.46"));
    kontrole.get<ComboControl>(S("cb_djelatnost")).userSelect(1);
    edit(29).setText(S("98765432"));
    upisi(motor->supoduzetnici(), 1, 1, S("Ana/Marija Kovač"));
    upisi(motor->supoduzetnici(), 2, 1, kOib2);
    upisi(motor->podaci(), 2, 3, S("25"));
    upisi(motor->popis(), 0, 4, S("Ostalo, str. 1/2"));

    QTemporaryDir mapa;
    const QString put = mapa.filePath(S("zajednicka.dhz"));
    opis().pisi(kontrole, put);
    const QStringList linije = text::readCp1250Lines(put);
    // Every cell of the three grids, the empty ones too.
    EXPECT_EQ(linije.filter(S("sg_supoduzetnici_1/")).size(), 30);
    EXPECT_EQ(linije.filter(S("sg_podaci/")).size(), 50);
    EXPECT_EQ(linije.filter(S("sg_popis/")).size(), 9);
    EXPECT_TRUE(linije.contains(S("sg_podaci/2/3/25")));
    EXPECT_TRUE(linije.contains(S("doh_z_30,100.000,00")));
    EXPECT_TRUE(linije.filter(S("doh_z_33")).isEmpty());

    ControlRegistry druge;
    DohZ drugi(druge);
    druge.get<DateControl>(polje(33)).setTime(QTime(7, 0, 0));
    opis().citaj(druge, put);
    drugi.dokumentProcitan();
    for (int n = 1; n <= kBrojPolja; ++n) {
        if (n == 22 || n == 33) continue;
        const Control* a = kontrole.find(polje(n));
        const Control* b = druge.find(polje(n));
        ASSERT_TRUE(a && b) << n;
        if (const auto* e = qobject_cast<const EditControl*>(a)) {
            EXPECT_EQ(e->text(), static_cast<const EditControl*>(b)->text()) << n;
        } else if (const auto* m = qobject_cast<const AmountControl*>(a)) {
            EXPECT_EQ(m->text(), static_cast<const AmountControl*>(b)->text()) << n;
        } else if (const auto* d = qobject_cast<const DateControl*>(a)) {
            EXPECT_EQ(d->text(), static_cast<const DateControl*>(b)->text()) << n;
        }
    }
    EXPECT_EQ(druge.get<DateControl>(polje(33)).time(), QTime(7, 0, 0));
    for (const auto& r : Rasponi()) {
        for (int red = r.prviRed; red <= r.zadnjiRed; ++red) {
            for (int c = r.prviStupac; c <= r.zadnjiStupac; ++c) {
                EXPECT_EQ(druge.get<GridControl>(r.ime).grid().cell(c, red),
                          kontrole.get<GridControl>(r.ime).grid().cell(c, red))
                    << r.ime.toStdString() << " " << c << "/" << red;
            }
        }
    }
    EXPECT_EQ(drugi.podaci().displayText(2, 3), S("25,0000"));
}

TEST_F(DohZTest, DamagedDocumentChangesNothing) {
    edit(5).setText(S("Prije"));
    upisi(motor->popis(), 0, 0, S("Prilog"));
    const struct {
        const char* redak;
        const char* poruka;
    } slucajevi[] = {
        {"doh_z_30,12a", "12a"},
        {"sg_podaci/1/0/OIB", "sg_podaci"},
        {"sg_popis/0/9/Deseti", "sg_popis"},
        {"nesto bez kose crte", "nije podatak ovog obrasca"},
        {"sg_podaci/x/3/1", "sg_podaci"},
    };
    QTemporaryDir mapa;
    for (const auto& c : slucajevi) {
        const QString put = mapa.filePath(S("ostecen.dhz"));
        QFile f(put);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("doh_z_5,Poslije\r\nsg_popis/0/0/Drugi\r\n");
        f.write(c.redak);
        f.write("\r\n");
        f.close();
        try {
            opis().citaj(kontrole, put);
            ADD_FAILURE() << c.redak;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(S("ostecen.dhz"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(S(c.poruka))) << e.message().toStdString();
        }
        EXPECT_EQ(edit(5).text(), S("Prije"));
        EXPECT_EQ(motor->popis().grid().cell(0, 0), S("Prilog"));
    }
}

TEST_F(DohZTest, DocumentOfTheWindowsProgramOpens) {
    opis().citaj(kontrole, S(VELTRANO_TEST_DIR "/dokumenti/windows.dhz"));
    motor->dokumentProcitan();
    EXPECT_EQ(edit(5).text(), S("Zajednički obrt Čačak"));
    EXPECT_EQ(iznos(13).text(), S("60.000,00"));
    EXPECT_EQ(iznos(18).text(), S("54.000,00"));
    EXPECT_EQ(sup().cell(1, 1), S("Ana Kovač"));
    EXPECT_EQ(sup().cell(3, 1), S("Zagreb, Ilica 5/1"));
    EXPECT_EQ(pod().cell(2, 2), S("50,00"));
    EXPECT_EQ(motor->podaci().displayText(2, 2), S("50,0000"));
    EXPECT_EQ(motor->popis().grid().cell(0, 0), Prilozi()[0]);
    EXPECT_EQ(kontrole.get<ComboControl>(S("cb_pdvk_godina")).text(), S("2024"));
}

TEST_F(DohZTest, NewEmptiesTheReturnButItsYear) {
    redak9();
    edit(9).setText(S("Ivo"));
    upisi(motor->supoduzetnici(), 1, 3, S("Ana"));
    ocistiStranicu(kontrole, opis());
    motor->dokumentNov();
    EXPECT_EQ(edit(9).text(), QString());
    EXPECT_EQ(iznos(18).text(), S("0,00"));
    EXPECT_EQ(sup().cell(1, 3), QString());
    EXPECT_EQ(sup().rowCount(), 11);
    EXPECT_EQ(pod().rowCount(), 12);
    EXPECT_EQ(edit(4).text(), S("2025."));
    EXPECT_FALSE(edit(34).text().isEmpty());
}

class DohZXml : public DohZTest {
protected:
    void SetUp() override {
        DohZTest::SetUp();
        edit(1).setText(S("Zagreb"));
        edit(2).setText(S("Zagreb - Centar"));
        edit(5).setText(S("Obrt & sinovi"));
        edit(9).setText(S("Ivo"));
        edit(27).setText(S("Horvat"));
        edit(12).setText(kOib);
        edit(35).setText(S("Đuro Šimić"));
        redak9();
    }
    void usporedi(const char* zlatna) {
        const XmlDatoteka d = IzvozDohZ(xml::ControlValueSource(kontrole));
        const QByteArray bajtovi = d.dokument.bytes();
        EXPECT_EQ(test::wellFormedFindings(bajtovi), QStringList());
        EXPECT_TRUE(QString::fromUtf8(bajtovi).toUtf8() == bajtovi) << "not valid UTF-8";
        const QByteArray dobiveno = test::maskVolatile(bajtovi);
        const QString put = S(VELTRANO_TEST_DIR "/xml/") + S::fromUtf8(zlatna);
        EXPECT_EQ(S::fromUtf8(dobiveno), test::goldenText(dobiveno, put)) << zlatna;
        EXPECT_EQ(d.naziv, NazivDokumenta(S("Obrazac DOH-Z"), S("Horvat Ivo"), S("2025")));
    }
};

TEST_F(DohZXml, PropertyWithoutTelephoneOrAttachments) {
    kontrole.get<ComboControl>(S("cb_djelatnost")).userSelect(2);
    const QString x = S::fromUtf8(IzvozDohZ(xml::ControlValueSource(kontrole)).dokument.bytes());
    EXPECT_FALSE(x.contains(S("Telefon")));
    EXPECT_TRUE(x.contains(S("<Vrsta>1</Vrsta>")));
    EXPECT_FALSE(x.contains(S("MBObrta")));
    EXPECT_TRUE(x.contains(S("<Prilozi />")));
    EXPECT_TRUE(x.contains(S("<Poduzetnici />")));
    usporedi("imovina.xml");
}

TEST_F(DohZXml, CraftWithTelephoneAndDistribution) {
    edit(8).setText(S("01/234-567"));
    kontrole.get<ComboControl>(S("cb_djelatnost")).userSelect(1);
    upisi(motor->supoduzetnici(), 1, 1, S("Ana Kovač"));
    upisi(motor->supoduzetnici(), 2, 1, kOib2);
    // An OIB and no name: no co-entrepreneur.
    upisi(motor->supoduzetnici(), 2, 2, S("12345678901"));
    upisi(motor->podaci(), 2, 2, S("75"));
    // A row with amounts and no OIB gives nothing.
    upisi(motor->podaci(), 3, 5, S("100"));
    upisi(motor->popis(), 0, 0, Prilozi()[0]);
    upisi(motor->popis(), 0, 2, S("Ostalo <1>"));
    const QString x = S::fromUtf8(IzvozDohZ(xml::ControlValueSource(kontrole)).dokument.bytes());
    EXPECT_EQ(x.count(S("<Telefon>")), 1);
    EXPECT_TRUE(x.contains(S("<Telefon>01/234-567</Telefon>")));
    EXPECT_TRUE(x.contains(S("<Vrsta>2</Vrsta><MBObrta></MBObrta>")));
    // Row 2 has the first co-entrepreneur's OIB over the holder's, row 3 the
    // second's.
    EXPECT_EQ(x.count(S("<RaspodijeljeniDohodak>")), 2);
    EXPECT_TRUE(
        x.contains(S("<OIB>12345678901</OIB><PostotakUdjela>0.0000</PostotakUdjela>"
                     "<DohodakGubitak>0.00</DohodakGubitak>")));
    EXPECT_EQ(x.count(S("<Poduzetnik>")), 1);
    EXPECT_TRUE(x.contains(S("Obrt &amp; sinovi")));
    EXPECT_TRUE(x.contains(S("Ostalo &lt;1&gt;")));
    usporedi("obrt.xml");
}

TEST_F(DohZTest, PrintFillsBothPages) {
    auto r = IzvjestajDohZ();
    ASSERT_TRUE(r->subReport(S("sr_obrazac_1")) && r->subReport(S("sr_obrazac_2")));
    redak9();
    kontrole.get<DateControl>(polje(32)).setDate(QDate(2018, 2, 3));
    edit(9).setText(S("Ivo"));
    edit(27).setText(S("Horvat"));
    upisi(motor->podaci(), 1, 4, kOib2);
    upisi(motor->podaci(), 2, 4, S("25"));
    upisi(motor->popis(), 0, 8, S("Ostalo"));
    IspisDohZ(*r, kontrole);
    const auto tekst = [&r](const char* ime) {
        const report::Item* i = r->item(S::fromLatin1(ime));
        return i ? i->text : S("(nema)");
    };
    EXPECT_EQ(tekst("doh_z_r_4"), S("PRIJAVA DOHOTKA OD ZAJEDNIČKE DJELATNOSTI ZA 2025. GODINU"));
    EXPECT_EQ(tekst("doh_z_r_22a"), S("03.02.2018."));
    EXPECT_EQ(tekst("doh_z_r_22"), S("03.02.2018."));
    EXPECT_EQ(tekst("doh_z_r_9"), S("Ivo Horvat"));
    EXPECT_EQ(tekst("doh_z_r_18"), S("54.000,00"));
    EXPECT_EQ(tekst("doh_z_r_10_1_4"), kOib2);
    EXPECT_EQ(tekst("doh_z_r_10_2_4"), S("25,0000"));
    EXPECT_EQ(tekst("doh_z_r_10_3_4"), S("13.500,00"));
    EXPECT_EQ(tekst("doh_z_r_12_0_8"), S("Ostalo"));
    EXPECT_EQ(NazivPdf(kontrole), NazivDokumenta(S("Obrazac DOH-Z"), S("Ivo"), S("2025")));
}

}  // namespace
