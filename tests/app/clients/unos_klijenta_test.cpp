/*
 * Tests the client form UnosKlijenta against a small client table on disk, without a real window
 * for the reference tables. The fixture saves three clients to a temporary file and hands the form
 * an in-memory set of reference tables. From there a test shows a client, sets field texts or
 * picks list entries, and reads back the fields, the findings of Provjera, the grid or a freshly
 * opened copy of the file. The form and the test share one BazaKlijenata, so the current row, the
 * filter and the unsaved state can be checked from outside. The typing and account-format rules
 * are free functions and are tested from tables of cases without the fixture.
 */
#include "app/clients/unos_klijenta.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "app/clients/baza_klijenata.h"
#include "app/settings/postavke.h"
#include "platform/grid/grid.h"

using namespace veltrano;

namespace {

// The literals hold Croatian letters, so they are decoded as UTF-8 explicitly, and expected values
// compare letter for letter.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The reference tables as the reference-tables window holds them, a few rows each.
struct Tablice : ReferentneTablice {
    // Sizes are columns, then rows, and setCell takes the column first too. Row 0 of each grid is
    // left as the header. pbr starts with that row alone, which is how PBR_puni sees that it has
    // not been filled yet.
    Grid banke{3, 3}, nkd{2, 4}, gradovi{4, 4}, pbr{3, 1};
    // Counts calls to PBR_puni, including those that find the grid already filled.
    int pbrPunjen = 0;

    Tablice() {
        banke.setCell(1, 1, s("Privredna banka Zagreb d.d."));
        banke.setCell(2, 1, s("2340009"));
        banke.setCell(1, 2, s("Erste&Steiermärkische Bank d.d."));
        banke.setCell(2, 2, s("2402006"));
        nkd.setCell(0, 1, s("Računovodstvene, knjigovodstvene i revizijske djelatnosti"));
        nkd.setCell(1, 1, s("6920"));
        nkd.setCell(0, 2, s("Proizvodnja kruha; svježih peciva i kolača"));
        nkd.setCell(1, 2, s("1071"));
        // The "/" inside this name matters: the picker test expects the name whole in one field
        // and 0161 in the other.
        nkd.setCell(0, 3, s("Djelatnosti u/za poljoprivredu"));
        nkd.setCell(1, 3, s("0161"));
        gradovi.setCell(0, 1, s("Čakovec"));
        gradovi.setCell(1, 1, s("31"));
        // Column 3 holds the county number. The two towns with 20 must be listed for that county
        // and Zagreb, with 21, must not.
        gradovi.setCell(3, 1, s("20"));
        gradovi.setCell(0, 2, s("Belica"));
        gradovi.setCell(1, 2, s("7"));
        gradovi.setCell(3, 2, s("20"));
        gradovi.setCell(0, 3, s("Zagreb"));
        gradovi.setCell(1, 3, s("133"));
        gradovi.setCell(3, 3, s("21"));
    }
    Grid& sg_banke() override { return banke; }
    Grid& sg_NKD() override { return nkd; }
    Grid& sg_gradovi() override { return gradovi; }
    Grid& sg_pbr() override { return pbr; }
    void PBR_puni() override {
        ++pbrPunjen;
        // A second call keeps the rows of the first one, so filling is harmless to repeat.
        if (pbr.rowCount() > 1) return;
        pbr.setRowCount(3);
        pbr.setCell(1, 1, s("40000"));
        pbr.setCell(2, 1, s("Čakovec"));
        pbr.setCell(1, 2, s("40319"));
        pbr.setCell(2, 2, s("Belica"));
    }
    // Simpler than a search in one column: the column argument is ignored and the cells are
    // searched column by column below the header. The first cell containing the text, in any
    // letter case, decides the row, and the cell of that row in column rezultat is returned. No
    // match gives an empty string.
    QString TraziUKoloni(Grid& g, int, const QString& tekst, int rezultat) override {
        for (int c = 0; c < g.colCount(); ++c)
            for (int r = g.fixedRows(); r < g.rowCount(); ++r)
                if (g.cell(c, r).contains(tekst, Qt::CaseInsensitive)) return g.cell(rezultat, r);
        return QString();
    }
};

// GoogleTest builds a new fixture for each test, so no test sees rows or files left by another.
// mapa is declared first and therefore destroyed last, after the database and the tables.
struct Kartica : ::testing::Test {
    QTemporaryDir mapa;
    BazaKlijenata baza;
    Tablice tablice;

    void SetUp() override {
        // The path has to be set before Spremi below, and a second BazaKlijenata opened in a test
        // reads the same file through it.
        postavke().postaviTekst(QStringLiteral("de_baza"),
                                mapa.filePath(QStringLiteral("Baza.csv")));
        // Three clients and the header row.
        baza.asg_Baza.setRowCount(4);
        const char* nazivi[] = {"Alfa d.o.o.", "Beta obrt", "Gama"};
        for (int r = 1; r <= 3; ++r) {
            baza.asg_Baza.setCell(TKlijent::Naziv, r, s(nazivi[r - 1]));
            baza.asg_Baza.setCell(TKlijent::Vrsta, r, TKlijent::Drustvo());
        }
        baza.Prenumeriraj();
        // Starting from a saved table makes izmijenjeno meaningful later: whatever it reports
        // comes from the test's own steps. ASSERT stops the test here if the file cannot be
        // written.
        ASSERT_TRUE(baza.Spremi());
    }
    QString polje(UnosKlijenta& u, int n) { return u.b(n).text(); }
};

}  // namespace

TEST_F(Kartica, ShowsTheCurrentClientAndWalksWithinTheTable) {
    baza.asg_Baza.setCurrentCell(1, 2);
    UnosKlijenta u(baza, &tablice);
    u.FormShow();
    EXPECT_EQ(polje(u, 1), s("Beta obrt"));
    // One entry per bank row, with no extra entry in front, so index 0 is the first bank.
    EXPECT_EQ(u.cb_ziro_1.items().size(), 2u);
    // Three activities and one leading entry that stands for no row, so index 1 is the first
    // activity.
    EXPECT_EQ(u.cb_kd_djelatnosti.items().size(), 4u);
    u.Sljedeci();
    EXPECT_EQ(polje(u, 1), s("Gama"));
    EXPECT_EQ(baza.asg_Baza.currentRow(), 3);
    // Already on the last client: the step must leave the form where it is instead of running past
    // the table.
    u.Sljedeci();
    EXPECT_EQ(polje(u, 1), s("Gama"));
    u.Prethodni();
    u.Prethodni();
    EXPECT_EQ(polje(u, 1), s("Alfa d.o.o."));
    // The same limit at the other end: row 1 is the first client and row 0, the header, is never
    // shown as one.
    u.Prethodni();
    EXPECT_EQ(polje(u, 1), s("Alfa d.o.o."));
    EXPECT_EQ(baza.asg_Baza.currentRow(), 1);

    // The header row counts as the first client.
    baza.asg_Baza.setCurrentCell(1, 0);
    UnosKlijenta v(baza, &tablice);
    v.FormShow();
    EXPECT_EQ(polje(v, 1), s("Alfa d.o.o."));
}

TEST_F(Kartica, ChecksOfOibAccountsAndEmail) {
    UnosKlijenta u(baza, &tablice);
    u.FormShow();
    // Each rejected text sits close to an accepted one. The last OIB digit is an ISO 7064 MOD
    // 11,10 check digit: for 6943515153 the remainder ends at 1, 11 - 1 = 10 is written as 0, so a
    // final 1 fails. The old account 2360000-1101234567 passes with or without its dash, and its
    // 17 digits follow HR60 in the IBAN. With HR61 the remainder modulo 97 is 2 where 1 is
    // required. "2340009-" is a bank code without an account number.
    const struct {
        int polje;
        const char* tekst;
        const char* nalaz;  // empty: passes
    } slucajevi[] = {
        {21, "69435151530", ""},
        {21, "69435151531", "OIB 69435151531 nije ispravan."},
        {21, "6943515153", "OIB 6943515153 nije ispravan."},
        {9, "2360000-1101234567", ""},
        {9, "23600001101234567", ""},
        {9, "HR6023600001101234567", ""},
        {9, "HR6123600001101234567",
         "Žiroračun_1: HR6123600001101234567 nije ni ispravan IBAN ni broj računa."},
        {9, "2340009-", "Žiroračun_1: 2340009- nije ni ispravan IBAN ni broj računa."},
        {11, "1234", "Žiroračun_2: 1234 nije ni ispravan IBAN ni broj računa."},
        {23, "ured@racunovodstvo-simic.hr", ""},
        {23, "ured@racunovodstvo", "E-mail adresa ured@racunovodstvo nije ispravna."},
        {23, "ured racunovodstvo.hr", "E-mail adresa ured racunovodstvo.hr nije ispravna."},
    };
    for (const auto& sl : slucajevi) {
        // All checked fields are emptied before each case, so a finding can come from the tested
        // field alone and the list can be compared as a whole.
        for (int n : {9, 11, 21, 23}) u.b(n).setText(QString());
        u.b(sl.polje).setText(s(sl.tekst));
        const QStringList nalazi = u.Provjera();
        if (*sl.nalaz)
            EXPECT_EQ(nalazi, QStringList{s(sl.nalaz)}) << sl.tekst;
        else
            EXPECT_TRUE(nalazi.isEmpty()) << sl.tekst << " " << nalazi.join(u'|').toStdString();
    }
    // Empty fields are no error: none of these four has to be filled in.
    for (int n : {9, 11, 21, 23}) u.b(n).setText(QString());
    EXPECT_TRUE(u.Provjera().isEmpty());
}

TEST_F(Kartica, KindDecidesWhichNameIsTypedAndAPersonsNameFollowsTheirNames) {
    UnosKlijenta u(baza, &tablice);
    u.FormShow();
    EXPECT_TRUE(u.nazivUredan());
    EXPECT_TRUE(u.imePrezimeUredni());
    u.b(18).setText(s("Ana"));
    // For a company the typed first name must not touch the client's name.
    EXPECT_EQ(polje(u, 1), s("Alfa d.o.o."));

    u.DO();
    EXPECT_EQ(polje(u, 25), s("Osoba"));
    EXPECT_FALSE(u.nazivUredan());
    EXPECT_TRUE(u.imePrezimeUredni());
    u.b(18).setText(s("Đurđa"));
    // With the surname still empty the name has no leading blank. Once both are there, the surname
    // comes first.
    EXPECT_EQ(polje(u, 1), s("Đurđa"));
    u.b(19).setText(s("Š"));
    EXPECT_EQ(polje(u, 1), s("Š Đurđa"));
    u.b(19).setText(s("Šimić"));
    EXPECT_EQ(polje(u, 1), s("Šimić Đurđa"));
    u.DO();
    EXPECT_EQ(polje(u, 25), s("Društvo"));

    u.b(25).setText(QString());
    // Without a kind neither the name nor the person's names can be typed.
    EXPECT_FALSE(u.nazivUredan());
    EXPECT_FALSE(u.imePrezimeUredni());
    u.DO();
    EXPECT_EQ(polje(u, 25), s("Društvo"));

    // Showing a person does not rebuild the stored name.
    baza.asg_Baza.setCell(TKlijent::Vrsta, 2, TKlijent::Osoba());
    baza.asg_Baza.setCell(TKlijent::Ime, 2, s("Ivo"));
    // Moving to row 2 loads its first name too, and that load must not count as typing: otherwise
    // "Beta obrt" would turn into "Ivo".
    u.Sljedeci();
    EXPECT_EQ(polje(u, 1), s("Beta obrt"));
}

TEST(TipkanjeRacuna, AnAccountTakesTheOldFormOrAnIbanAndANumberOnlyDigits) {
    // The text before the key, where the key lands (-1: at the end), the key.
    const struct {
        // The rule depends on the kind of field, the text already there and the position of the
        // key, so a case needs all three. The full 21-character IBAN still takes a digit, which
        // shows that length is not judged while typing. A digit put before "HR12" is refused
        // because the text would no longer begin as an IBAN.
        Tipkanje tipkanje;
        const char* tekst;
        int mjesto;
        char16_t znak;
        bool dopusten;
    } slucajevi[] = {
        // An IBAN as it is typed, also in small letters and with the blanks of its print.
        {Tipkanje::Racun, "", -1, u'H', true},
        {Tipkanje::Racun, "", -1, u'h', true},
        {Tipkanje::Racun, "H", -1, u'R', true},
        {Tipkanje::Racun, "h", -1, u'r', true},
        {Tipkanje::Racun, "HR", -1, u'1', true},
        {Tipkanje::Racun, "HR12", -1, u' ', true},
        {Tipkanje::Racun, "HR12 1001", -1, u'0', true},
        {Tipkanje::Racun, "HR1210010051863000160", -1, u'5', true},
        // Letters and blanks anywhere else.
        {Tipkanje::Racun, "", -1, u'R', false},
        {Tipkanje::Racun, "", -1, u' ', false},
        {Tipkanje::Racun, "H", -1, u'H', false},
        {Tipkanje::Racun, "H", -1, u'1', false},
        {Tipkanje::Racun, "HR12", 0, u'1', false},
        {Tipkanje::Racun, "HR12", 0, u'H', false},
        {Tipkanje::Racun, "HR12", -1, u'-', false},
        {Tipkanje::Racun, "HR12", -1, u'X', false},
        {Tipkanje::Racun, "2340009", 0, u'H', false},
        {Tipkanje::Racun, "2340009", -1, u'R', false},
        // The old form: digits, and the "-" after the bank code.
        {Tipkanje::Racun, "", -1, u'2', true},
        {Tipkanje::Racun, "2340009", -1, u'-', true},
        {Tipkanje::Racun, "2340009-", -1, u'1', true},
        {Tipkanje::Racun, "2340009-", 3, u'5', true},
        {Tipkanje::Racun, "2340009", -1, u' ', false},
        {Tipkanje::Racun, "2340009", -1, u'/', false},
        // A text in neither form still takes digits, nothing else.
        {Tipkanje::Racun, "2340009 11", -1, u'1', true},
        {Tipkanje::Racun, "2340009 11", -1, u'-', false},
        // Number fields: digits only, "-" and blanks too are refused.
        {Tipkanje::Znamenke, "123", -1, u'4', true},
        {Tipkanje::Znamenke, "123", -1, u'-', false},
        {Tipkanje::Znamenke, "", -1, u'H', false},
        {Tipkanje::Znamenke, "", -1, u'\u0663', false},  // an Arabic-Indic three
        {Tipkanje::Slobodno, "Ilica", -1, u'!', true},
    };
    for (const auto& sl : slucajevi) {
        const QString tekst = s(sl.tekst);
        // A negative position is replaced by the text length, which is the place after the last
        // character.
        const int mjesto = sl.mjesto < 0 ? int(tekst.size()) : sl.mjesto;
        EXPECT_EQ(ZnakDopusten(sl.tipkanje, tekst, mjesto, QChar(sl.znak)), sl.dopusten)
            << sl.tekst << " + " << QString(QChar(sl.znak)).toStdString() << " at " << mjesto;
    }
}

TEST(TipkanjeRacuna, TheTableKeepsAnIbanWithoutItsBlanksInCapitals) {
    const struct {
        const char* upisano;
        const char* zapisano;
    } slucajevi[] = {
        {"HR12 1001 0051 8630 0016 0", "HR1210010051863000160"},
        {" hr1210010051863000160 ", "HR1210010051863000160"},
        {"2360000-1101234567 ", "2360000-1101234567"},
        {"2340009 11", "2340009 11"},  // not an IBAN: only trimmed
        {"", ""},
    };
    // Blanks inside the text are removed and letters raised just for an IBAN. The blank within
    // "2340009 11" stays, so a text in neither form is not silently turned into another number.
    for (const auto& sl : slucajevi) EXPECT_EQ(RacunZaUpis(s(sl.upisano)), s(sl.zapisano));
}

TEST_F(Kartica, AnIbanTypedWithBlanksIsKeptWithout) {
    baza.asg_Baza.setCurrentCell(1, 2);
    UnosKlijenta u(baza, &tablice);
    u.FormShow();
    u.b(TKlijent::Ziro1).setText(s("HR12 1001 0051 8630 0016 0"));
    // Leaving the field is what rewrites its text, before anything is saved.
    u.Napusti(TKlijent::Ziro1);
    EXPECT_EQ(polje(u, TKlijent::Ziro1), s("HR1210010051863000160"));
    EXPECT_TRUE(u.Provjera().isEmpty()) << u.Provjera().join(u'|').toStdString();
    // Written back without leaving the field first.
    u.b(TKlijent::Ziro2).setText(s("hr12 1001 0051 8630 0016 0 "));
    EXPECT_TRUE(u.Provjera().isEmpty()) << u.Provjera().join(u'|').toStdString();
    // The second account was never left, so Promijeni has to normalise it itself, both in the cell
    // and in the field that stays on screen.
    ASSERT_TRUE(u.Promijeni());
    EXPECT_EQ(baza.asg_Baza.cell(TKlijent::Ziro1, 2), s("HR1210010051863000160"));
    EXPECT_EQ(baza.asg_Baza.cell(TKlijent::Ziro2, 2), s("HR1210010051863000160"));
    EXPECT_EQ(polje(u, TKlijent::Ziro2), s("HR1210010051863000160"));
}

TEST_F(Kartica, LeavingAFieldTrimsItAndCompletesTheWebAddress) {
    UnosKlijenta u(baza, &tablice);
    u.FormShow();
    u.b(6).setText(s("  Čakovec "));
    u.Napusti(6);
    EXPECT_EQ(polje(u, 6), s("Čakovec"));
    // Field 24 is empty here, and leaving it puts in the prefix. An address that already has a
    // scheme, such as https, is kept as it is.
    u.Napusti(24);
    EXPECT_EQ(polje(u, 24), s("http://"));
    u.b(24).setText(s("https://firma.hr"));
    u.Napusti(24);
    EXPECT_EQ(polje(u, 24), s("https://firma.hr"));
}

TEST_F(Kartica, WriteBackSavesAndANewClientNotWrittenGoesAwayAtClosing) {
    baza.asg_Baza.setCurrentCell(1, 2);
    UnosKlijenta u(baza, &tablice);
    u.FormShow();
    u.b(6).setText(s("Varaždin"));
    u.b(26).setText(s("1234567"));
    // Promijeni copies the fields into the grid row and saves the file as well, so nothing is left
    // unsaved.
    ASSERT_TRUE(u.Promijeni());
    EXPECT_FALSE(baza.izmijenjeno());
    {
        // A second database object reads the file itself, which proves the save and not just the
        // shared grid.
        BazaKlijenata naDisku;
        naDisku.BazaOtvori();
        EXPECT_EQ(naDisku.asg_Baza.cell(TKlijent::Mjesto, 2), s("Varaždin"));
        EXPECT_EQ(naDisku.asg_Baza.cell(TKlijent::Rno, 2), s("1234567"));
        EXPECT_EQ(naDisku.asg_Baza.cell(TKlijent::Naziv, 2), s("Beta obrt"));
    }

    // "&Novi" under a filter: the filter goes off, a numbered empty row is added.
    baza.ed_filter.setText(s("Alfa"));
    baza.cb_filter.setChecked(true);
    u.Novi();
    EXPECT_FALSE(baza.cb_filter.checked());
    EXPECT_EQ(baza.brojKlijenata(), 4);
    EXPECT_EQ(baza.asg_Baza.cell(0, 4), s("4"));
    EXPECT_EQ(u.red(), 4);
    EXPECT_EQ(polje(u, 1), QString());
    EXPECT_EQ(polje(u, 6), QString());
    // The new row was never written back, so closing removes it. The table is then the same three
    // clients as in the file, hence no unsaved change.
    u.Zatvori();
    EXPECT_EQ(baza.brojKlijenata(), 3);
    EXPECT_FALSE(baza.izmijenjeno());

    // A new client written back stays, in the table and in the file.
    UnosKlijenta v(baza, &tablice);
    v.FormShow();
    v.Novi();
    v.DO();
    v.b(1).setText(s("Delta d.d."));
    ASSERT_TRUE(v.Promijeni());
    // Promijeni has made the row a real client, so the same closing step now leaves it in place.
    v.Zatvori();
    EXPECT_EQ(baza.brojKlijenata(), 4);
    BazaKlijenata naDisku;
    naDisku.BazaOtvori();
    EXPECT_EQ(naDisku.asg_Baza.cell(TKlijent::Naziv, 4), s("Delta d.d."));
    EXPECT_EQ(naDisku.asg_Baza.cell(TKlijent::Vrsta, 4), s("Društvo"));
}

TEST_F(Kartica, ANewRowSavedWithAnotherClientLeavesTheDatabaseToBeSaved) {
    UnosKlijenta u(baza, &tablice);
    u.FormShow();
    u.Novi();
    // Row 4 stays in the grid, empty, while the form goes back to row 3. Promijeni then saves the
    // whole grid, with four rows. Closing drops row 4 from the grid alone, so grid and file differ
    // and the database must report a change.
    u.Prethodni();
    u.b(6).setText(s("Pula"));
    ASSERT_TRUE(u.Promijeni());
    u.Zatvori();
    EXPECT_EQ(baza.brojKlijenata(), 3);
    // The file still holds the empty row: the grid is what should be saved.
    EXPECT_TRUE(baza.izmijenjeno());
}

TEST_F(Kartica, PickersFillTheirFields) {
    UnosKlijenta u(baza, &tablice);
    u.FormShow();

    u.cb_podrucni_ured.userSelect(u.cb_podrucni_ured.indexOfText(s("Čakovec")));
    EXPECT_EQ(polje(u, 7), s("Čakovec"));
    // Choosing the regional office loads the list of its branch offices and puts it on its first
    // entry.
    ASSERT_EQ(u.cb_ispostava.items().size(), 4u);
    EXPECT_EQ(u.cb_ispostava.itemIndex(), 0);
    u.cb_ispostava.userSelect(2);
    EXPECT_EQ(polje(u, 8), s("Mursko Središće"));
    EXPECT_EQ(u.cb_podrucni_ured.items().size(), 21u);

    u.cb_kd_djelatnosti.userSelect(1);
    EXPECT_EQ(polje(u, 13), s("Računovodstvene, knjigovodstvene i revizijske djelatnosti"));
    EXPECT_EQ(polje(u, 14), s("6920"));
    u.cb_kd_djelatnosti.userSelect(3);
    EXPECT_EQ(polje(u, 13), s("Djelatnosti u/za poljoprivredu"));
    EXPECT_EQ(polje(u, 14), s("0161"));
    // With the filter on, "kruh" leaves the leading entry and the one matching activity, so two
    // items. Changing the text switches the filter off and brings back the full list.
    u.ed_kd_nkd.setText(s("kruh"));
    u.cb_kd_filtriraj.setChecked(true);
    EXPECT_EQ(u.cb_kd_djelatnosti.items().size(), 2u);
    u.ed_kd_nkd.setText(s("kruha"));
    EXPECT_FALSE(u.cb_kd_filtriraj.checked());
    EXPECT_EQ(u.cb_kd_djelatnosti.items().size(), 4u);

    u.cb_tz_zupa.userSelect(u.cb_tz_zupa.indexOfText(s("Međimurska županija/20")));
    // The leading entry and the two towns of county 20. Each town is listed as its name, a slash
    // and its number.
    ASSERT_EQ(u.cb_tz_grad.items().size(), 3u);
    EXPECT_EQ(u.cb_tz_grad.items()[2].text, s("Belica/7"));
    // The postal codes are loaded by now, through a single call.
    EXPECT_EQ(tablice.pbrPunjen, 1);
    // One choice fills three fields: the town, its number 7 padded to three digits, and the postal
    // code found beside Belica in pbr.
    u.cb_tz_grad.userSelect(2);
    EXPECT_EQ(polje(u, 6), s("Belica"));
    EXPECT_EQ(polje(u, 17), s("007"));
    EXPECT_EQ(polje(u, 5), s("40319"));
    // The leading entry is no town, so choosing it must not clear what was filled in.
    u.cb_tz_grad.userSelect(0);
    EXPECT_EQ(polje(u, 6), s("Belica"));

    // Index 1 is the second bank, as this list has no leading entry. The account field gets the
    // bank code and the dash, ready for the number to be typed, and the first account stays
    // untouched.
    u.cb_ziro_2.userSelect(1);
    EXPECT_EQ(polje(u, 12), s("Erste&Steiermärkische Bank d.d."));
    EXPECT_EQ(polje(u, 11), s("2402006-"));
    EXPECT_EQ(polje(u, 9), QString());
}

TEST_F(Kartica, WithoutReferenceTablesThePickersStayEmpty) {
    // The form accepts a null table source: its lists stay empty, choosing a county does no lookup
    // that would need the tables, and the client is still shown.
    UnosKlijenta u(baza, nullptr);
    u.FormShow();
    EXPECT_TRUE(u.cb_ziro_1.items().empty());
    u.cb_tz_zupa.userSelect(3);
    EXPECT_TRUE(u.cb_tz_grad.items().empty());
    EXPECT_EQ(polje(u, 1), s("Alfa d.o.o."));
}
