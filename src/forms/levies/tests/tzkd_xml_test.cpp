/*
 * Fills the controls of the levy pages by name, exports a page through IzradiXml and checks the
 * XML, the suggested file name and the findings of the checks run on the page. The fixture owns an
 * Okolina with the controls and page motors, and its helpers type a header or grid rows as
 * Croatian text. An export reads the controls at the moment of the call, so fields must be filled
 * before izradi. Several documents are then compared with stored golden files and, where the page
 * has a schema, validated against it. TzKontrola is also tested on its own, with a plain record
 * and no controls.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QUuid>
#include <utility>

#include "common/usluge.h"
#include "common/xml/control_value_source.h"
#include "forms/levies/tests/okolina.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/greska_polja.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::levies;
using veltrano::levies::test::s;

namespace {

struct LevyXml : ::testing::Test {
    levies::test::Okolina o;
    // Holds the DokIme setting that stood before the test. The setting lives outside the fixture,
    // so without putting it back a test would change the ones that run after it.
    int dokIme = 0;

    // Saves the old value and sets 0 in one step, so the expected file names do not depend on what
    // an earlier test left.
    void SetUp() override { dokIme = std::exchange(postavkeUsluga().DokIme, 0); }
    void TearDown() override {
        postavkeUsluga().DokIme = dokIme;
        Clock::reset();
    }

    void tekst(const QString& ime, const char* t) { o.k.get<EditControl>(ime).setText(s(t)); }
    void iznos(const QString& ime, const char* t) { o.k.get<AmountControl>(ime).setText(s(t)); }
    // Builds a fresh value source over the live controls on each call, so a second export sees
    // whatever was typed since the first.
    XmlDatoteka izradi(int stranica) { return IzradiXml(stranica, xml::ControlValueSource(o.k)); }
    // The header of a tourist-board page or SR: a company, or a person
    // when the name is empty.
    void obveznik(const QString& n, const char* naziv, int ime = 25, int prezime = 26) {
        // Field names are the page's prefix plus a number, for example "tz18_" and "3" give
        // "tz18_3". The name is written even when it is empty, which clears an earlier one.
        tekst(n + s("3"), naziv);
        if (!*naziv) {
            tekst(n + QString::number(ime), "Ivo");
            tekst(n + QString::number(prezime), "Đurić");
        }
        tekst(n + s("4"), "94577403194");
        tekst(n + s("5"), "Žminj");
        tekst(n + s("6"), "047");
        tekst(n + s("23"), "Ulica");
        tekst(n + s("24"), "5/1");
        tekst(n + s("8"), "5510");
        // SR keeps the preparer and the office code in fields 26 and 25, the default places of
        // surname and first name. Callers for SR must therefore pass other numbers (21 and 22), or
        // a person's names would be overwritten here.
        if (n == u"Spom") {
            tekst(s("Spom26"), "Ana Kovač");
            tekst(s("Spom25"), "0418");
            return;
        }
        tekst(n + s("20"), "Ana Kovač");
        tekst(n + s("22"), "0418");
    }
    // Checks the raw bytes for well-formed XML first, then masks the parts that differ from run to
    // run, such as the identifier, and compares the rest with the golden file. Both checks are
    // EXPECTs, so a failure in the first still shows the difference in the second.
    void usporedi(const XmlDatoteka& d, const char* zlatna) {
        const QByteArray bajtovi = d.dokument.bytes();
        EXPECT_EQ(veltrano::test::wellFormedFindings(bajtovi), QStringList()) << zlatna;
        const QByteArray dobiveno = veltrano::test::maskVolatile(bajtovi);
        const QString put = QStringLiteral(VELTRANO_TEST_DIR "/") + QString::fromUtf8(zlatna);
        EXPECT_EQ(QString::fromUtf8(dobiveno), veltrano::test::goldenText(dobiveno, put)) << zlatna;
    }
    // Validates the bytes twice: directly against the schema file named by the export, and through
    // the export's own nalaziSheme. The ASSERT leaves just this helper when the page has no
    // export; the calling test goes on.
    void valjan(int stranica, const XmlDatoteka& d) {
        const auto izvoz = IzvozLevyStranice(stranica);
        ASSERT_TRUE(izvoz);
        EXPECT_EQ(veltrano::test::schemaFindings(d.dokument.bytes(),
                                                 veltrano::test::schemaDir() + u'/' + izvoz->shema),
                  QStringList());
        EXPECT_EQ(izvoz->nalaziSheme(d), QStringList());
    }
    // PP-MI-PO with a header, February 2024 and rows typed through the grid.
    void ppMiPo(const char* naziv, int redova) {
        // redova may be 0, 1 or 2, because the table of towns below has two rows and is indexed
        // without a check.
        tekst(s("pp_mi_po_1"), naziv);
        if (!*naziv) {
            tekst(s("pp_mi_po_2"), "Ivo");
            tekst(s("pp_mi_po_3"), "Đurić");
        }
        tekst(s("pp_mi_po_7"), "94577403194");
        tekst(s("pp_mi_po_4"), "Zagreb");
        tekst(s("pp_mi_po_5"), "Ilica");
        tekst(s("pp_mi_po_6"), "1");
        tekst(s("pp_mi_po_10"), "3405");
        tekst(s("pp_mi_po_11"), "Ana");
        tekst(s("pp_mi_po_12"), "Kovač");
        auto& g = o.k.get<ComboControl>(s("cb_godina_ppmipo"));
        // The year and month are picked by their text, so the order of the items in the lists does
        // not matter. The month "2." appears as "02" in the file name.
        g.userSelect(g.indexOfText(s("2024")));
        auto& m = o.k.get<ComboControl>(s("cb_mjeseci_ppmipo"));
        m.userSelect(m.indexOfText(s("2.")));
        MotorTzKd& motor = *o.motori[PPMIPO];
        SheetGrid& r = *motor.sg_pp_mi_po();
        const char* gradovi[][2] = {{"00042", "Zagreb"}, {"21005", "Split"}};
        for (int i = 0; i < redova; ++i) {
            // The button is pressed before the cells of row i are typed, once for each row wanted.
            motor.SpeedButton1Click();
            r.editCell(1, i, s(gradovi[i][0]));
            r.editCell(2, i, s(gradovi[i][1]));
            // The two rows give 3 + 1 = 4 objects. The tax is 12.500,00 at 3 % = 375,00 and
            // 1.000,50 at 2,5 % = 25,0125, together 400,01 after rounding; the totals test relies
            // on these numbers.
            r.editCell(3, i, i == 0 ? s("3") : s("1"));
            r.editCell(4, i, i == 0 ? s("12.500,00") : s("1.000,50"));
            r.editCell(5, i, i == 0 ? s("3") : s("2,5"));
        }
    }
};

}  // namespace

// Starts from a record without findings and spoils one field at a time, so each finding can be
// tied to its cause. The lists are compared whole, which fixes the order of the findings as well
// as their text.
TEST(TzKontrola, FindsEachFaultInOrder) {
    TzKontrolniZapis cist;
    cist.DatumVrijeme = s("2025-02-14T09:05:07");
    cist.Sastavio = s("Ana Kovač");
    cist.Naziv = s("Obrt");
    cist.Mjesto = s("Žminj");
    cist.Ulica = s("Ulica");
    cist.Oib = s("94577403194");
    cist.SifraDjelatnosti = s("5510");
    cist.Ispostava = s("0418");
    cist.Osnovica = 1000;
    // The rate is a percentage: 1000 × 0,14212 / 100 = 1,4212, which rounds to the 1,42 below.
    cist.Stopa = 0.14212L;
    cist.Svota = 1.42L;
    EXPECT_EQ(TzKontrola(cist), QStringList()) << "1.000,00 at 0,14212 is 1,42";

    const struct {
        const char* slucaj;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*promjena)(TzKontrolniZapis&);
        // With rate 0 the expected list has the rate alone, although 1,42 no longer fits the base.
        // An amount of 0 with a real rate gives two findings, the mismatch and the zero.
        QStringList nalazi;
    } slucajevi[] = {
        {"1,43 against 1,42",
         [](TzKontrolniZapis& z) { z.Svota = 1.43L; },
         {s("Polje: Podatak03 (3. Obračunata svota)")}},
        {"a name of one letter",
         [](TzKontrolniZapis& z) { z.Naziv = s("A"); },
         {s("Polje: ObveznikNaziv")}},
        {"an empty name", [](TzKontrolniZapis& z) { z.Naziv.clear(); }, {}},
        {"a first name of one letter",
         [](TzKontrolniZapis& z) { z.Ime = s("I"); },
         {s("Polje: ObveznikIme")}},
        {"rate 0", [](TzKontrolniZapis& z) { z.Stopa = 0; }, {s("Polje: Podatak02 (Stopa=0)")}},
        {"nothing computed",
         [](TzKontrolniZapis& z) { z.Svota = 0; },
         {s("Polje: Podatak03 (3. Obračunata svota)"), s("Polje: Obračunata svota=0")}},
    };
    for (const auto& c : slucajevi) {
        // Works on a copy, so one case's change does not leak into the next.
        TzKontrolniZapis z = cist;
        c.promjena(z);
        EXPECT_EQ(TzKontrola(z), c.nalazi) << c.slucaj;
    }
    // A wholly empty record has no finding for the missing name, in line with the empty-name case
    // above, and none for a mismatch of the amount.
    const QStringList sve{s("Polje: Ostali podaci/Datum i vrijeme!!"),
                          s("Polje: Ostali podaci/Sastavio (Ime i prezime)!!"),
                          s("Polje: ObveznikAdresaMjesto"),
                          s("Polje: ObveznikAdresaUlica"),
                          s("Polje: ObveznikOIB"),
                          s("Polje: ObveznikSifraDjelatnosti"),
                          s("Polje: Ispostava"),
                          s("Polje: Podatak02 (Stopa=0)"),
                          s("Polje: Obračunata svota=0")};
    EXPECT_EQ(TzKontrola(TzKontrolniZapis{}), sve);
}

TEST_F(LevyXml, TheCheckReadsThePagesOwnRecordWhileItsBoxIsTicked) {
    const auto kontrola = KontrolaLevyStranice(TZ);
    ASSERT_TRUE(kontrola && kontrola->provjeriMotor);
    EXPECT_EQ(kontrola->crtica, 20);
    EXPECT_FALSE(KontrolaLevyStranice(TZ2));
    const auto nalazi = [&] {
        return kontrola->provjeriMotor(xml::ControlValueSource(o.k), o.motori[TZ].get());
    };
    // Field 13, the computed amount, is not typed before the first check. An empty list there
    // means the page has worked out 1,42 itself, since an amount of 0 would be reported.
    obveznik(s("tz18_"), "Obrt");
    iznos(s("tz18_11"), "1.000,00");
    iznos(s("tz18_12"), "0,14212");
    tekst(s("tz18_27"), "2025-02-14T09:05:08");
    EXPECT_EQ(nalazi(), QStringList());
    iznos(s("tz18_13"), "1,43");
    EXPECT_EQ(nalazi(), QStringList{s("Polje: Podatak03 (3. Obračunata svota)")});
    // A one-letter name would be a finding if it were read. The count stays at 1, the mismatch
    // typed above.
    tekst(s("tz_3"), "X");
    EXPECT_EQ(nalazi().size(), 1) << "TZ 1's name is TZ 1's record";
    // The wrong 1,43 is still on the page, so the empty list comes from the box and not from
    // corrected data.
    o.k.get<CheckBoxControl>(s("CheckBox3")).setChecked(false);
    EXPECT_EQ(nalazi(), QStringList()) << "no check without the box";
}

// The e-filing timestamp a new page shows is valid as it stands: the check
// takes it without the user touching the pickers.
TEST_F(LevyXml, TheTimestampANewPageShowsPassesTheCheck) {
    for (const int stranica : {TZ, TZ1}) {
        const auto kontrola = KontrolaLevyStranice(stranica);
        ASSERT_TRUE(kontrola && kontrola->provjeriMotor);
        const QString n = stranica == TZ ? s("tz18_") : s("tz_");
        SCOPED_TRACE(n.toStdString());
        // 19 is the length of a timestamp such as 2025-02-14T09:05:07.
        ASSERT_EQ(o.k.get<EditControl>(n + s("27")).text().size(), 19);
        obveznik(n, "Obrt");
        iznos(n + s("11"), "1.000,00");
        iznos(n + s("12"), "0,14212");
        // The box must be ticked here: without it the check returns an empty list and the test
        // would pass without having looked at the timestamp.
        o.k.get<CheckBoxControl>(stranica == TZ ? s("CheckBox3") : s("cbKontrola"))
            .setChecked(true);
        EXPECT_EQ(kontrola->provjeriMotor(xml::ControlValueSource(o.k), o.motori[stranica].get()),
                  QStringList());
    }
}

TEST_F(LevyXml, TzOfACompanyWritesTheRateAsShownAndAmountsWithCents) {
    obveznik(s("tz18_"), "Obrt Čačić & sin");
    iznos(s("tz18_11"), "1.234,5");
    iznos(s("tz18_12"), "0,11367");
    iznos(s("tz18_14"), "1,00");
    const XmlDatoteka d = izradi(TZ);
    const QString t = d.dokument.text();
    EXPECT_TRUE(t.contains(s("<Podatak01>1234.50</Podatak01>")));
    EXPECT_TRUE(t.contains(s("<Podatak02>0.11367</Podatak02>")));
    // The file name drops the diacritics and turns "&" into " i ". The spaces typed around "&"
    // stay, hence two on each side.
    EXPECT_EQ(d.naziv, s("Obrazac TZ_Obrt Cacic  i  sin_2024"));
    usporedi(d, "tz_drustvo.xml");
}

TEST_F(LevyXml, Tz1OfAPersonWritesFirstNameSurnameAndTheBox) {
    obveznik(s("tz_"), "");
    tekst(s("tz_37"), "0400");
    iznos(s("tz_11"), "10.000,00");
    iznos(s("tz_12"), "0,11367");
    o.k.get<CheckBoxControl>(s("tz_36")).setChecked(true);
    const XmlDatoteka d = izradi(TZ1);
    const QString t = d.dokument.text();
    EXPECT_TRUE(t.contains(s("<Ime>Ivo</Ime><Prezime>Đurić</Prezime>")));
    EXPECT_FALSE(t.contains(s("<Naziv>")));
    EXPECT_TRUE(t.contains(s("<Podatak14>1</Podatak14>")));
    // The name of a TZ 1 document begins with "Obrazac TZ_", the same as that of TZ. For a person
    // it takes first name and surname, with "Đ" written as "D".
    EXPECT_EQ(d.naziv, s("Obrazac TZ_Ivo Duric_2024"));
    usporedi(d, "tz1_osoba.xml");
}

TEST_F(LevyXml, Tz2WritesCountsAmountsAndBoxesAndMeetsTheSchema) {
    obveznik(s("tz2_"), "");
    // The amounts belong together: 3 × 45,00 = 135,00. The count is written without decimals.
    iznos(s("tz2_38"), "3");
    iznos(s("tz2_48"), "45,00");
    iznos(s("tz2_58"), "135,00");
    iznos(s("tz2_66"), "135,00");
    iznos(s("tz2_72"), "135,00");
    o.k.get<CheckBoxControl>(s("tz2_47")).setChecked(true);
    iznos(s("tz2_74"), "45,00");
    const XmlDatoteka d = izradi(TZ2);
    const QString t = d.dokument.text();
    EXPECT_TRUE(t.contains(s("<Podatak01>3</Podatak01>")));
    EXPECT_TRUE(t.contains(s("<Podatak34>1</Podatak34>")));
    EXPECT_TRUE(t.contains(s("<Podatak32>0</Podatak32>")));
    EXPECT_EQ(d.naziv, s("Obrazac TZ2_Ivo Duric_2024"));
    usporedi(d, "tz2_osoba.xml");
    valjan(TZ2, d);

    // A new identifier on every export, lower case without braces.
    const QString prvi = t.section(s("<Identifikator"), 1).section(u'>', 1, 1).left(36);
    // Takes the text after the first "<Identifikator", skips to the end of that tag whatever
    // attributes it has, and keeps 36 characters, the length of a UUID with hyphens and no braces.
    const QString drugi =
        izradi(TZ2).dokument.text().section(s("<Identifikator"), 1).section(u'>', 1, 1).left(36);
    EXPECT_NE(prvi, drugi);
    EXPECT_EQ(prvi, prvi.toLower());
    EXPECT_FALSE(prvi.contains(u'{'));
}

// A firm files TZ 2 too: its name is the taxpayer's "Ime" and the required
// "Prezime" repeats it; the document meets the schema.
TEST_F(LevyXml, Tz2OfAFirmNamesItInBothNameElementsAndMeetsTheSchema) {
    struct Slucaj {
        const char* naziv;
        // The name as it stands in the XML text, so "&" is already "&amp;" here.
        const char* element;
    };
    const Slucaj slucajevi[] = {
        {"Hotel Čakovec d.o.o.", "Hotel Čakovec d.o.o."},
        {"Kovač & Šimić j.d.o.o.", "Kovač &amp; Šimić j.d.o.o."},
    };
    for (const Slucaj& c : slucajevi) {
        SCOPED_TRACE(c.naziv);
        obveznik(s("tz2_"), c.naziv);
        iznos(s("tz2_38"), "2");
        iznos(s("tz2_48"), "45,00");
        const XmlDatoteka d = izradi(TZ2);
        const QString t = d.dokument.text();
        EXPECT_FALSE(t.contains(s("<Naziv>")));
        // Both %1 are replaced by the one argument, so the two elements must hold the same text.
        EXPECT_TRUE(t.contains(s("<Ime>%1</Ime><Prezime>%1</Prezime>").arg(s(c.element))));
        EXPECT_TRUE(d.naziv.startsWith(s("Obrazac TZ2_")) && d.naziv.endsWith(s("_2024")));
        valjan(TZ2, d);
    }
}

TEST_F(LevyXml, SrWritesItsPeriodFromTheDatePickers) {
    obveznik(s("Spom"), "", 21, 22);
    iznos(s("Spom9"), "100.000,00");
    iznos(s("Spom10"), "0,0500");
    o.k.get<DateControl>(s("Spom16")).setDate(QDate(2023, 1, 1));
    o.k.get<DateControl>(s("Spom17")).setDate(QDate(2023, 6, 30));
    const XmlDatoteka d = izradi(SR);
    const QString t = d.dokument.text();
    EXPECT_TRUE(t.contains(s("<DatumOd>2023-01-01</DatumOd>")));
    EXPECT_TRUE(t.contains(s("<DatumDo>2023-06-30</DatumDo>")));
    EXPECT_TRUE(t.contains(s("<Podatak02>0.0500</Podatak02>")));
    // The year is that of the period in the pickers, 2023, while the other pages tested here get
    // 2024.
    EXPECT_EQ(d.naziv, s("Obrazac SR_Ivo Duric_2023"));
    usporedi(d, "sr_osoba.xml");
}

// SR has no schema of its own: its header is checked by the basic types
// before anything is written, each finding naming the field.
TEST_F(LevyXml, SrIsCheckedBeforeWritingAndEachFindingNamesTheField) {
    const auto izvoz = IzvozLevyStranice(SR);
    ASSERT_TRUE(izvoz);
    // The page description is handed to the check so that a finding can carry the field's label,
    // such as "Šifra općine".
    const OpisStranice stranica = OpisStraniceProzora(SR);
    // Exports again on each call, so the findings follow the current contents of the controls. On
    // the empty page this also shows that the export itself does not throw.
    const auto nalazi = [&] { return izvoz->nalaziSheme(izradi(SR), &stranica); };

    // A new, empty page: no exception, every required field named.
    EXPECT_EQ(nalazi(), (QStringList{
                            s("Polje \"Naziv\": obavezan podatak."),
                            s("Polje \"OIB\": obavezan podatak."),
                            s("Polje \"Šifra općine\": obavezan podatak."),
                            s("Polje \"Mjesto\": obavezan podatak."),
                            s("Polje \"Ulica\": obavezan podatak."),
                            s("Polje \"Šifra djelatnosti\": obavezan podatak."),
                            s("Polje \"Šifra ispostave\": obavezan podatak."),
                        }));

    obveznik(s("Spom"), "Obrt d.o.o.", 21, 22);
    o.k.get<DateControl>(s("Spom16")).setDate(QDate(2023, 1, 1));
    o.k.get<DateControl>(s("Spom17")).setDate(QDate(2023, 6, 30));
    EXPECT_EQ(nalazi(), QStringList());

    // Each case breaks one field of a header that has just passed. For example, the OIB loses its
    // last digit and has 10 digits instead of 11, and the municipality code has two digits instead
    // of three.
    const struct {
        const char* polje;
        QString vrijednost;
        const char* nalaz;
    } slucajevi[] = {
        {"Spom23", QString(2000, u'x'), "predugačak tekst"},
        {"Spom5", s("Ž"), "neispravan oblik"},
        {"Spom4", s("9457740319"), "neispravan oblik"},
        {"Spom24", s("12345678901"), "predugačak tekst"},
        {"Spom6", s("47"), "neispravan oblik"},
    };
    for (const auto& c : slucajevi) {
        auto& e = o.k.get<EditControl>(s(c.polje));
        const QString bilo = e.text();
        e.setText(c.vrijednost);
        const QStringList n = nalazi();
        ASSERT_EQ(n.size(), 1) << c.polje << n.join(u'\n').toStdString();
        EXPECT_TRUE(n[0].endsWith(s(c.nalaz) + u'.')) << n[0].toStdString();
        // Puts the old text back; otherwise the next case would have two findings and stop at the
        // size check.
        e.setText(bilo);
    }
}

// A date in words that is no date stops the export naming its field.
TEST_F(LevyXml, ADateInWordsThatIsNoDateNamesItsField) {
    for (int st : {TZ, TZ1}) {
        const QString ime = imeKontrole(st, 9);
        o.k.get<EditControl>(ime).setText(s("tridesetog veljače"));
        try {
            izradi(st);
            ADD_FAILURE() << "exported " << st;
        } catch (const GreskaPolja& e) {
            // The exception must carry the control's own name, compared without regard to case,
            // and the page description must have a label for it, so that a message can name the
            // field to the user.
            EXPECT_EQ(e.kontrola().compare(ime, Qt::CaseInsensitive), 0) << st;
            EXPECT_FALSE(nazivPolja(OpisStraniceProzora(st), ime).isEmpty()) << st;
        }
    }
}

TEST_F(LevyXml, PpMiPoWritesItsRowsAndTotalsAndMeetsTheSchema) {
    ppMiPo("Obrt d.o.o.", 2);
    const XmlDatoteka d = izradi(PPMIPO);
    const QString t = d.dokument.text();
    EXPECT_EQ(t.count(s("<Obracun>")), 2);
    // The entries keep the order of the grid rows.
    EXPECT_LT(t.indexOf(s("<NazivOpcineGrada>Zagreb<")), t.indexOf(s("<NazivOpcineGrada>Split<")));
    EXPECT_TRUE(t.contains(s("<UkBrojObjekata>4</UkBrojObjekata>")));
    EXPECT_TRUE(t.contains(s("<UkPorez>400.01</UkPorez>")));
    // The dots of "d.o.o." are left out of the file name, and the month stands before the year.
    EXPECT_EQ(d.naziv, s("Obrazac PPMIPO_Obrt doo_02_2024"));
    usporedi(d, "ppmipo_drustvo.xml");
    valjan(PPMIPO, d);
}

TEST_F(LevyXml, PpMiPoOfAPersonAndAnEmptyGridHasNoEntry) {
    ppMiPo("", 0);
    const XmlDatoteka d = izradi(PPMIPO);
    const QString t = d.dokument.text();
    EXPECT_FALSE(t.contains(s("<Obracun>")));
    // With no rows the container element is still written, empty, and the document must pass the
    // schema in that form.
    EXPECT_TRUE(t.contains(s("<Obracuni />")));
    EXPECT_TRUE(t.contains(s("<Ime>Ivo</Ime><Prezime>Đurić</Prezime>")));
    EXPECT_EQ(d.naziv, s("Obrazac PPMIPO_Ivo Duric_02_2024"));
    usporedi(d, "ppmipo_osoba.xml");
    valjan(PPMIPO, d);
}

TEST_F(LevyXml, TypedMarkupAndPlaceholderTextsStayAsTyped) {
    // The name contains markup and the words pp_mi_po_4, itself the name of a filled field, and
    // xml_ukupno_obj. They must come out as typed, with "&", "<" and ">" escaped, and not be
    // replaced by other values.
    ppMiPo("Obrt & sin <Čačić> pp_mi_po_4 xml_ukupno_obj", 1);
    const XmlDatoteka d = izradi(PPMIPO);
    const QByteArray b = d.dokument.bytes();
    EXPECT_TRUE(b.contains(
        QStringLiteral("<Naziv>Obrt &amp; sin &lt;Čačić&gt; pp_mi_po_4 xml_ukupno_obj</Naziv>")
            .toUtf8()));
    // Bytes that are not valid UTF-8 would be decoded to replacement characters and encode back
    // differently, so an equal round trip proves the encoding.
    EXPECT_EQ(QString::fromUtf8(b).toUtf8(), b) << "valid UTF-8";
    usporedi(d, "ppmipo_znakovi.xml");
    valjan(PPMIPO, d);
}

TEST_F(LevyXml, PagesWithoutADocumentHaveNoExport) {
    for (int st : {KD, OKFS, HGK}) {
        // Callers can ask for the export first and get an empty result; going straight to
        // IzradiXml for such a page throws.
        EXPECT_FALSE(IzvozLevyStranice(st)) << st;
        EXPECT_THROW(izradi(st), Error) << st;
    }
    // The filter text differs between the pages, so each is compared literally.
    EXPECT_EQ(IzvozLevyStranice(TZ)->filter, s("XML files|*.xml"));
    EXPECT_EQ(IzvozLevyStranice(PPMIPO)->filter, s("XML (*.xml)|*.xml"));
}
