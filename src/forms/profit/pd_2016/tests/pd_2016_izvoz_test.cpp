/*
 * Tests the two checks, the XML document, the printed labels and the import on a real Dobit2016
 * with its ControlRegistry. Prijava fills in a return that passes both checks, and the tests
 * change a few fields and look at the outcome. It is both the base of the fixture and a plain
 * object, so the table of cases can make a new return for each entry. Documents are compared with
 * stored files once their changing parts are masked, and the import reads statements written to a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "common/tablice/gfi_uvoz.h"
#include "common/xml/control_value_source.h"
#include "forms/profit/pd_2016/pd_2016.h"
#include "gfi_dokument.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::pd2016;

namespace {

using S = QString;

// A return ready for filing: a company with two accounts, the office, the
// period, the maker and a few amounts.
struct Prijava {
    Prijava() {
        // The form comes first: the lines after it fetch controls by name from the registry, which
        // starts out empty.
        motor = std::make_unique<Dobit2016>(k);
        e(13).setText(S("Čokolada & Keks d.o.o."));
        e(16).setText(S("69435151530"));
        e(20).setText(S("Zagreb"));
        e(22).setText(S("Ilica"));
        e(10).setText(S("5"));
        e(29).setText(S("1082"));
        e(11).setText(S("3301"));
        e(261).setText(S("Ana Anić"));
        // The checks read fields 236 and 260, which are not set here directly. They pass because
        // setting these two controls fills them.
        k.get<DateControl>(S("deNadn")).setDate(QDate(2017, 4, 28));
        k.get<DateControl>(S("DateTimePicker1")).setTime(QTime(10, 5, 7));
        racun(1, "HR1723600001101234565", "ZAGREBAČKA BANKA d.d. Zagreb", "Zagreb");
        a(51).setText(S("1.234.567,80"));
        a(89).setText(S("1.000.000,00"));
    }
    AmountControl& a(int n) { return k.get<AmountControl>(db(n)); }
    EditControl& e(int n) { return k.get<EditControl>(db(n)); }
    // Row 0 is the header, so the first account is row 1. The grid grows only when needed: for row
    // 2 it must have at least three rows.
    void racun(int red, const char* broj, const char* banka, const char* sjediste) {
        auto& g = k.get<GridControl>(S("sg_racuni"));
        if (g.grid().rowCount() <= red) g.grid().setRowCount(red + 1);
        g.setCell(1, red, S::fromUtf8(broj));
        g.setCell(2, red, S::fromUtf8(banka));
        g.setCell(3, red, S::fromUtf8(sjediste));
    }
    ProvjeraIzvoza provjera() { return provjeraPrijeIzvoza(xml::ControlValueSource(k)); }
    QStringList kratka() { return kratkaKontrola(xml::ControlValueSource(k)); }
    QByteArray dokument() { return xmlIzradi(xml::ControlValueSource(k)).dokument.bytes(); }

    // Declared before motor, which is built on it. Members are destroyed in reverse order, so the
    // registry outlives the form.
    ControlRegistry k;
    std::unique_ptr<Dobit2016> motor;
};

// The test framework makes a new object for each test, so changes to the return do not carry over.
// Deriving from Prijava lets the tests call e(), a() and racun() directly.
struct Pd2016Izvoz : ::testing::Test, Prijava {};

TEST_F(Pd2016Izvoz, TheShortCheckAndItsAccountRows) {
    // Proves the starting point, so that the findings below come from the changes alone.
    EXPECT_TRUE(kratka().isEmpty()) << kratka().join(u'\n').toStdString();
    // Has the right eleven digits, but the last one breaks the check-digit rule; after 1234567890
    // it would have to be 3.
    e(16).setText(S("12345678901"));
    // Breaks two columns at once: the number is empty, and "X" is one character short of the two a
    // bank name needs. "Split" is long enough, so column 3 gives nothing. Grid row 2 is reported
    // as 3 because the header is counted.
    racun(2, "", "X", "Split");
    e(261).setText({});
    EXPECT_EQ(
        kratka(),
        (QStringList{S("Nije upisan podatak u \"Sastavio (ime i prezime)\"."),
                     S("Podatak za OIB nije u redu."),
                     S("Nije upisan podatak \"Broj računa\" u red br. 3 u koloni 1 stavke \"Računi "
                       "kod banaka (naziv i sjedište)\"."),
                     S("Nije upisan podatak \"Naziv banke\" u red br. 3 u koloni 2 stavke \"Računi "
                       "kod banaka (naziv i sjedište)\".")}));
}

TEST_F(Pd2016Izvoz, TheExportsChecksInTheirOrder) {
    EXPECT_TRUE(provjera().uRedu());
    struct Slucaj {
        const char* naziv;
        std::function<void(Prijava&)> promjena;
        // Only a flag: anything but an empty string means that the message held in the variable
        // tablica is expected.
        const char* tablica;
        QStringList nalazi;
        QStringList obavezna;
    };
    const QString tablica =
        S("Tablica u kojoj su brojevi žiro-računa ne smije imati prazno polje ili prazan red.");
    const Slucaj slucajevi[] = {
        {"an empty account cell stops before the full check",
         [](Prijava& t) {
             t.racun(1, "HR1723600001101234565", "", "Zagreb");
             // The maker is emptied too, so the empty list of findings shows that the check
             // stopped at the account table.
             t.e(261).setText({});
         },
         "table",
         {},
         {}},
        {"a first name with a one-letter surname",
         [](Prijava& t) {
             t.k.get<CheckBoxControl>(db(99)).setChecked(true);
             t.e(14).setText(S("Ivo"));
             // One character where two are needed, and reported because the first name is filled.
             t.e(18).setText(S("I"));
         },
         "",
         {S("Podatak za \"ObveznikPrezime\" nije u redu.")},
         {}},
        {"no first name and no surname give neither finding",
         [](Prijava& t) {
             t.k.get<CheckBoxControl>(db(99)).setChecked(true);
             t.e(14).setText({});
             t.e(18).setText({});
         },
         "",
         {},
         {}},
        {"a one-letter name",
         [](Prijava& t) { t.e(13).setText(S("A")); },
         "",
         {S("Podatak za \"ObveznikNaziv\" nije u redu.")},
         {}},
        {"a one-letter first name",
         [](Prijava& t) {
             t.k.get<CheckBoxControl>(db(99)).setChecked(true);
             t.e(14).setText(S("I"));
             t.e(18).setText(S("Horvat"));
         },
         "",
         {S("Podatak za \"ObveznikIme\" nije u redu.")},
         {}},
        {"a short place, no street and a short activity code",
         [](Prijava& t) {
             // Lengths 1, 0 and 3 stand against minimums of 2, 2 and 4, which gives one finding
             // each, in the order of the check.
             t.e(20).setText(S("Z"));
             t.e(22).setText({});
             t.e(29).setText(S("123"));
         },
         "",
         {S("Podatak za \"ObveznikAdresaMjesto\" nije u redu."),
          S("Podatak za \"ObveznikAdresaUlica\" nije u redu."),
          S("Podatak za \"ObveznikSifraDjelatnosti\" nije u redu.")},
         {}},
        {"the branch code",
         [](Prijava& t) { t.e(11).setText(S("33")); },
         "",
         {S("Podatak za \"Ispostava\" nije u redu.")},
         {}},
        {"an empty branch code is also a required field",
         [](Prijava& t) { t.e(11).setText({}); },
         "",
         {S("Podatak za \"Ispostava\" nije u redu.")},
         {}},
    };
    for (const Slucaj& s : slucajevi) {
        // A new return for each case, so one change cannot affect the next. The lambda gets this
        // object and not the fixture.
        Prijava t;
        s.promjena(t);
        const ProvjeraIzvoza p = t.provjera();
        EXPECT_EQ(p.tablica, *s.tablica ? tablica : QString()) << s.naziv;
        // Whole lists are compared, so an extra finding or another order fails the case as well.
        EXPECT_EQ(p.nalazi, s.nalazi) << s.naziv;
        EXPECT_EQ(p.obavezna, s.obavezna) << s.naziv;
    }
}

TEST_F(Pd2016Izvoz, TheDocumentWithTwoAccountsAndWithoutContributions) {
    racun(2, "HR6023600001101234567", "RAIFFEISENBANK AUSTRIA d.d. Zagreb", "Zagreb");
    // Only the second pair of line 61 gives no contributions element.
    k.get<DateControl>(db(277)).setDate(QDate(2016, 3, 1));
    k.get<DateControl>(db(278)).setDate(QDate(2016, 5, 31));
    const QByteArray d = dokument();
    EXPECT_TRUE(test::wellFormedFindings(d).isEmpty());
    const QString t = QString::fromUtf8(d);
    // The template's empty element has to vanish, not stay behind without content.
    EXPECT_FALSE(t.contains(S("DoprinosiDrugaDjelatnost")));
    // The accounts must keep the order of the grid rows.
    EXPECT_LT(t.indexOf(S("HR1723600001101234565")), t.indexOf(S("HR6023600001101234567")));
    EXPECT_FALSE(t.contains(S("<Oznaka>")));
    // Each document gets a GUID of its own, so the raw bytes cannot be compared with a stored
    // file.
    const QByteArray m = test::maskVolatile(d);
    EXPECT_EQ(QString::fromUtf8(m),
              test::goldenText(m, S(VELTRANO_TEST_DIR "/dokumenti/pd_2016_bez_doprinosa.xml")));
    // Nothing in the fixture sets dePgOd, so the year in the name comes from the period the form
    // starts with.
    const QString naziv = xmlIzradi(xml::ControlValueSource(k)).naziv;
    EXPECT_TRUE(naziv.contains(S("Obrazac PD")) && naziv.contains(S("2016")))
        << naziv.toStdString();
}

TEST_F(Pd2016Izvoz, TheDocumentOfAPersonWithContributionsAndTheMark) {
    k.get<CheckBoxControl>(db(99)).setChecked(true);
    e(14).setText(S("Ivo"));
    e(18).setText(S("Ivić"));
    // This box is what puts L into the mark; the test itself writes nothing to field 264.
    k.get<CheckBoxControl>(db(262)).setChecked(true);
    k.get<ButtonControl>(S("Button9")).click();
    k.get<DateControl>(db(275)).setDate(QDate(2016, 1, 1));
    k.get<DateControl>(db(276)).setDate(QDate(2016, 6, 30));
    // The third pair is filled and the second left empty, so the date must come out as
    // Podatak61Od3, without renumbering.
    k.get<DateControl>(db(279)).setDate(QDate(2016, 8, 1));
    k.get<DateControl>(db(280)).setDate(QDate(2016, 9, 30));
    a(293).setText(S("120.000,00"));
    a(294).setText(S("15"));
    // The choice reaches the document through field 297, which xmlIzradi reads as the status code,
    // here 1.
    k.get<ComboControl>(S("db_297a")).userSelect(1);
    const QByteArray d = dokument();
    EXPECT_TRUE(test::wellFormedFindings(d).isEmpty());
    const QString t = QString::fromUtf8(d);
    EXPECT_TRUE(t.contains(S("<Ime>Ivo</Ime><Prezime>Ivić</Prezime>")));
    EXPECT_TRUE(t.contains(S("</Razdoblje><Oznaka>L</Oznaka>")));
    EXPECT_TRUE(t.contains(S("<SifraStatusaObveznoMirovinsko>1</SifraStatusaObveznoMirovinsko>")));
    EXPECT_TRUE(t.contains(S("<Podatak61Od3>2016-08-01</Podatak61Od3>")));
    const QByteArray m = test::maskVolatile(d);
    EXPECT_EQ(QString::fromUtf8(m),
              test::goldenText(m, S(VELTRANO_TEST_DIR "/dokumenti/pd_2016_osoba.xml")));
}

TEST_F(Pd2016Izvoz, ThePrintedLabels) {
    k.get<CheckBoxControl>(db(99)).setChecked(true);
    e(14).setText(S("Ivo"));
    e(18).setText(S("Ivić"));
    // An account without a number must not be printed: pp_25 below holds the first account alone.
    racun(2, "", "Banka bez računa", "Split");
    // Only the start date is set, so pp_265 shows a date and pp_266 stays empty.
    k.get<DateControl>(db(265)).setDate(QDate(2016, 3, 1));
    k.get<ButtonControl>(S("Button12")).click();
    std::unique_ptr<report::Report> r = izvjestajDobit();
    napuniLabeleDobit(*r, k);
    EXPECT_EQ(r->text(S("pp_51")), S("1.234.567,80"));
    // An amount that was not entered is printed as 0,00 and not left blank.
    EXPECT_EQ(r->text(S("pp_109")), S("0,00"));
    EXPECT_EQ(r->text(S("pp_286")), S("12"));
    EXPECT_EQ(r->text(S("pp_265")), S("01.03.2016."));
    EXPECT_EQ(r->text(S("pp_266")), S(""));
    // For a person pp_13 is blank, and pp_14 carries the first name and surname together.
    EXPECT_EQ(r->text(S("pp_13")), S(""));
    EXPECT_EQ(r->text(S("pp_14")), S("Ivo Ivić"));
    // Street and house number, fields 22 and 10, share one label.
    EXPECT_EQ(r->text(S("pp_22")), S("Ilica, 5"));
    EXPECT_EQ(r->text(S("pp_25")),
              S("HR1723600001101234565, ZAGREBAČKA BANKA d.d. Zagreb, Zagreb"));
    for (const char* sr : {"dob_01", "dob_02", "dob_03", "dob_04"})
        EXPECT_TRUE(r->subReport(S::fromLatin1(sr))->visible) << sr;
    EXPECT_TRUE(nazivPdfDobit(k).contains(S("Ivo"))) << nazivPdfDobit(k).toStdString();
}

TEST_F(Pd2016Izvoz, TheImportFromASavedStatement) {
    QTemporaryDir mapa;
    // A default-constructed reader is enough for the missing file, since the path is checked
    // before the reader is used.
    GfiUvoz uvoz;
    // A missing file says so and changes nothing.
    EXPECT_THROW(uvozIzGfi(k, uvoz, mapa.filePath(S("nema.gfi"))), Error);
    EXPECT_EQ(e(13).text(), S("Čokolada & Keks d.o.o."));

    k.get<CheckBoxControl>(db(99)).setChecked(true);
    e(14).setText(S("Ivo"));
    e(18).setText(S("Ivić"));
    e(40).setText(S("7"));
    e(243).setText(S("Stara djelatnost"));
    using R = GfiUvoz::Radni;
    const QString gfi = mapa.filePath(S("firma.gfi"));
    // ukupni_prihodi stands in columns 5 and 6 with different amounts, so 500.000,00 in field 51
    // shows that column 6 was read.
    test::pisiGfi(gfi, {
                           {R::Opci, "naziv_obveznika", 4, S("Firma d.o.o.")},
                           {R::Opci, "osobni_identifikacijski_broj_oib", 4, S("69435151530")},
                           {R::Opci, "mjesto", 4, S("Split")},
                           {R::Opci, "ulica_i_kucni_broj", 4, S("Riva 1")},
                           {R::Opci, "sifra_nkd_a", 4, S("9999")},
                           {R::RDG, "ukupni_prihodi", 5, S("1,00")},
                           {R::RDG, "ukupni_prihodi", 6, S("500000,00")},
                           {R::RDG, "ukupni_rashodi", 6, S("400000,00")},
                       });
    GfiUvoz citac(test::mapeIzvora());
    // A file that is no statement of a known layout changes nothing.
    const QString krivi = mapa.filePath(S("krivi.gfi"));
    QFile f(krivi);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nije izvjestaj\r\n");
    f.close();
    // Unlike a missing file, an unreadable one does not throw; the caller has to look at ucitano.
    EXPECT_FALSE(uvozIzGfi(k, citac, krivi).ucitano);
    EXPECT_EQ(e(14).text(), S("Ivo"));
    const UvozGfi ishod = uvozIzGfi(k, citac, gfi);
    ASSERT_TRUE(ishod.ucitano) << citac.poruke().join(u'\n').toStdString();
    EXPECT_EQ(e(13).text(), S("Firma d.o.o."));
    // uvozIzGfi writes to neither name field itself; both are emptied as a consequence of the
    // import.
    EXPECT_EQ(e(14).text(), S(""));
    EXPECT_EQ(e(18).text(), S(""));
    EXPECT_EQ(e(20).text(), S("Split"));
    EXPECT_EQ(e(22).text(), S("Riva 1"));
    EXPECT_EQ(e(29).text(), S("9999"));
    // No employee count and an unknown activity code leave their fields.
    EXPECT_EQ(e(40).text(), S("7"));
    EXPECT_EQ(e(243).text(), S("Stara djelatnost"));
    EXPECT_EQ(a(51).text(), S("500.000,00"));
    EXPECT_EQ(a(135).text(), S("100.000,00"));
}

}  // namespace
