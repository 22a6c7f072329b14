/*
 * Drives the client database window, the client card and the filling of a form's header against a
 * three-client CSV that is written afresh in a temporary folder for each test. The fixture swaps
 * the message and question dialogs for recorders: a test sets `odgovor` before an action and reads
 * `poruke` and `pitanja` after it. A modal window blocks the test body, so its steps are queued on
 * a zero timer first and run inside the window's own event loop. Whether something was saved is
 * judged from the file on disk, not from the table in memory.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "app/clients/ui/baza.h"
#include "app/clients/ui/unos.h"
#include "app/settings/postavke.h"
#include "common/nalazi.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "korisnik.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/grid/ui/grid_view.h"
#include "provjera_rasporeda.h"

using namespace veltrano;

// GoogleTest finds this by the argument's namespace, which for QString is the global one; inside
// the anonymous namespace below it would not be found. Without it a failed comparison prints the
// string as a container of characters instead of text.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// A form with one header for all its pages: the taxpayer of either kind
// with a person switch, and the compiled-by fields.
class TestObrazac : public ProzorObrasca {
    // Static because it runs in the base class's initializer, before this object's own part
    // exists.
    static OpisObrasca opis() {
        OpisObrasca o;
        o.instanca = s("fr_test");
        o.naslov = s("Test");
        return o;
    }

public:
    // Controls and header are tied together only by the text of their names, so a name changed in
    // one place must be changed in the other. The controls are registered before the header that
    // refers to them.
    TestObrazac() : ProzorObrasca(opis()) {
        for (const char* ime :
             {"ob_naziv", "ob_ime", "ob_prezime", "ob_mjesto", "ob_ulica", "ob_broj", "ob_oib",
              "ob_ured", "ob_ispostava", "ob_sifra_isp", "ob_email", "ob_nkd", "sa_ime",
              "sa_prezime", "sa_tel", "sa_fax", "sa_email", "sa_godina"})
            kontrole().add<EditControl>(s(ime));
        kontrole().add<CheckBoxControl>(s("ob_osoba"));
        kontrole().add<ComboControl>(s("cb_podrucni_ured"));
        kontrole().add<ComboControl>(s("cb_ispostava"));
        ZaglavljeObveznika z;
        // Filled by position: a name added or moved here shifts the ones after it to other roles.
        // The closing list pairs further columns of the client with fields of this form.
        z.obveznik = {
            s("ob_naziv"),
            s("ob_ime"),
            s("ob_prezime"),
            s("ob_mjesto"),
            s("ob_ulica"),
            s("ob_broj"),
            s("ob_oib"),
            s("ob_ured"),
            s("ob_ispostava"),
            s("ob_sifra_isp"),
            s("ob_osoba"),
            s("cb_podrucni_ured"),
            s("cb_ispostava"),
            {{TKlijent::Email, s("ob_email")}, {TKlijent::SifraDjelatnosti, s("ob_nkd")}}};
        z.servis.ime = s("sa_ime");
        z.servis.prezime = s("sa_prezime");
        z.servis.telefon = s("sa_tel");
        z.servis.fax = s("sa_fax");
        z.servis.email = s("sa_email");
        z.servis.godina = s("sa_godina");
        postaviZaglavlje(-1, z);
    }
    // Works only for names registered as EditControl above, not for the check box or the two
    // combos. It reads the control itself, so the form need not be shown.
    QString tekst(const char* ime) { return kontrole().get<EditControl>(s(ime)).text(); }
};

// The handlers set here are global and capture this object, so they must not outlive it. The
// temporary folder is a member and goes away with each test, and no test sees another's file.
struct Prozori : ::testing::Test {
    QTemporaryDir mapa;
    QString put;
    QStringList poruke;
    QStringList pitanja;
    // The answer to every question: true is OK, false is Cancel. It starts as false, so a test
    // that saves through a question has to ask for it.
    bool odgovor = false;

    void SetUp() override {
        put = mapa.filePath(QStringLiteral("Baza.csv"));
        // The database finds its file through this shared setting, so it has to be in place before
        // a test creates its window.
        postavke().postaviTekst(QStringLiteral("de_baza"), put);
        // Row 0 holds the captions and rows 1 to 3 the clients, so a client's row in the grid
        // equals its number in column 0.
        Grid g(27, 4);
        for (int c = 0; c < 27; ++c) g.setCell(c, 0, QString::fromUtf16(stupciBaze()[c].naslov));
        // The rows differ on purpose: a company, a person whose OIB has leading zeros and a space
        // on either side, and a company with no OIB. Two of the three are in Čakovec, so a filter
        // on the town leaves rows 2 and 3.
        const char* redovi[3][8] = {
            {"Alfa d.o.o.", "", "", "Zagreb", "Ilica", "1", "69435151530", "Društvo"},
            {"", "Đurđa", "Šimić", "Čakovec", "Ulica žrtava", "5/1", " 00012345678 ", "Osoba"},
            {"Gama obrt", "", "", "Čakovec", "Trg", "2", "", "Društvo"},
        };
        for (int r = 1; r <= 3; ++r) {
            const auto& d = redovi[r - 1];
            g.setCell(0, r, QString::number(r));
            g.setCell(TKlijent::Naziv, r, s(d[0]));
            g.setCell(TKlijent::Ime, r, s(d[1]));
            g.setCell(TKlijent::Prezime, r, s(d[2]));
            g.setCell(TKlijent::Mjesto, r, s(d[3]));
            g.setCell(TKlijent::Ulica, r, s(d[4]));
            g.setCell(TKlijent::Broj, r, s(d[5]));
            g.setCell(TKlijent::Oib, r, s(d[6]));
            g.setCell(TKlijent::Vrsta, r, s(d[7]));
            g.setCell(TKlijent::PodrucniUred, r, s("Čakovec"));
            g.setCell(TKlijent::Ispostava, r, s("Prelog"));
            g.setCell(TKlijent::Email, r, QStringLiteral("klijent%1@firma.hr").arg(r));
            g.setCell(TKlijent::SifraDjelatnosti, r, s("6920"));
        }
        GridDatoteka::save(g, put);
        postaviHandlerPoruka([this](const QString& p) { poruke << p; });
        // Title and text are kept as one string with "|" between them, the form in which the tests
        // compare them.
        postaviHandlerPitanja([this](const QString& n, const QString& t) {
            pitanja << n + u'|' + t;
            return odgovor;
        });
    }
    // Takes off everything global that a test may have set. A handler left behind would reach into
    // a fixture, a window or a local list that no longer exists.
    void TearDown() override {
        postaviHandlerPoruka(nullptr);
        postaviHandlerPitanja(nullptr);
        postaviOdabirKlijenta(nullptr);
        postaviIzvorServisa(nullptr);
        Tfr_baza::postaviOtvaranjePoveznice(nullptr);
    }
    // A file that cannot be opened gives an empty array, just as an empty file does.
    static QByteArray bajtovi(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // While the window is shown modally: `radnja`, then the button.
    static void zatim(Tfr_baza& baza, std::function<void()> radnja, bool da) {
        // Call this before opening the window: the timer fires only once an event loop runs, which
        // is then the modal one. `radnja` is copied because it runs after this function has
        // returned, and may be empty when only the button matters. With `baza` as context the call
        // is dropped if the window is destroyed first.
        QTimer::singleShot(0, &baza, [&baza, radnja, da] {
            if (radnja) radnja();
            test::klikni(baza.findChild<QPushButton*>(da ? QStringLiteral("bt_da")
                                                         : QStringLiteral("bt_ne")));
        });
    }
    // Clicks the client's row of the database's table.
    static void klikniKlijenta(Tfr_baza& baza, int red) {
        // `red` counts rows of the whole table, while the view counts the rows of its model, so
        // the number is translated before the click.
        auto* v = baza.findChild<GridView*>();
        test::klikniCeliju(v, static_cast<GridModel*>(v->model())->modelRowOf(red), 1);
    }
    // Clicks the card's field and types the text over what it holds.
    static void upisi(Tfr_unos& unos, int polje, const QString& tekst) {
        test::upisi(unos.b(polje), tekst);
        // An empty text types nothing that could replace the old one, so the field is cleared with
        // Delete.
        if (tekst.isEmpty()) test::tipka(unos.b(polje), Qt::Key_Delete);
    }
};

}  // namespace

TEST_F(Prozori, TheFormTakesTheChosenClientAndTheServiceOfTheSettings) {
    Tfr_baza baza;
    baza.FormCreate();
    // The form holds no reference to the window; this link is what lets its button open the
    // database and take the chosen client.
    poveziSOkvirom(&baza);
    TestObrazac obrazac;

    zatim(
        baza, [&] { klikniKlijenta(baza, 2); }, true);
    obrazac.bt_klijentiClick();
    EXPECT_EQ(obrazac.tekst("ob_ime"), s("Đurđa"));
    EXPECT_EQ(obrazac.tekst("ob_prezime"), s("Šimić"));
    EXPECT_EQ(obrazac.tekst("ob_naziv"), QString());
    // The switch follows the client's kind: "Osoba" in row 2 ticks it, and "Društvo" in row 1
    // clears it further down.
    EXPECT_TRUE(obrazac.kontrole().get<CheckBoxControl>(s("ob_osoba")).checked());
    EXPECT_EQ(obrazac.tekst("ob_mjesto"), s("Čakovec"));
    EXPECT_EQ(obrazac.tekst("ob_ulica"), s("Ulica žrtava"));
    EXPECT_EQ(obrazac.tekst("ob_broj"), s("5/1"));
    // The outer spaces of " 00012345678 " are dropped and the leading zeros stay, since an OIB is
    // text and not a number.
    EXPECT_EQ(obrazac.tekst("ob_oib"), s("00012345678"));
    EXPECT_EQ(obrazac.tekst("ob_ured"), s("Čakovec"));
    EXPECT_EQ(obrazac.tekst("ob_ispostava"), s("Prelog"));
    EXPECT_EQ(obrazac.tekst("ob_email"), s("klijent2@firma.hr"));
    EXPECT_EQ(obrazac.tekst("ob_nkd"), s("6920"));
    // Closing always asks about saving; Cancel saved nothing.
    EXPECT_EQ(pitanja.size(), 1);

    // A company after the person; the person's names stay.
    zatim(
        baza, [&] { klikniKlijenta(baza, 1); }, true);
    obrazac.bt_klijentiClick();
    EXPECT_EQ(obrazac.tekst("ob_naziv"), s("Alfa d.o.o."));
    EXPECT_EQ(obrazac.tekst("ob_ime"), s("Đurđa"));
    EXPECT_FALSE(obrazac.kontrole().get<CheckBoxControl>(s("ob_osoba")).checked());

    // "&Ne" leaves the form as it was.
    zatim(
        baza, [&] { klikniKlijenta(baza, 3); }, false);
    obrazac.bt_klijentiClick();
    EXPECT_EQ(obrazac.tekst("ob_naziv"), s("Alfa d.o.o."));

    // The leader's name is split at its first space: "Ana" becomes the first name and "Marija
    // Kovač", with its own space, the surname.
    postavke().postaviTekst(s("ed_Voditelj"), s("Ana Marija Kovač"));
    // The area code and number are joined into international form: "040" loses its zero, "123-456"
    // loses its dash, and with +385 in front the result is +38540123456. The year "2024" gains a
    // full stop.
    postavke().postaviTekst(s("ed_pozivni"), s("040"));
    postavke().postaviTekst(s("ed_Tel_servis"), s("123-456"));
    postavke().postaviTekst(s("ed_fax_servis"), s("123-457"));
    postavke().postaviTekst(s("ed_email"), s("ured@racunovodstvo.hr"));
    postavke().postaviTekst(s("se_godina"), s("2024"));
    obrazac.bt_servisClick();
    EXPECT_EQ(obrazac.tekst("sa_ime"), s("Ana"));
    EXPECT_EQ(obrazac.tekst("sa_prezime"), s("Marija Kovač"));
    EXPECT_EQ(obrazac.tekst("sa_tel"), s("+38540123456"));
    EXPECT_EQ(obrazac.tekst("sa_fax"), s("+38540123457"));
    EXPECT_EQ(obrazac.tekst("sa_email"), s("ured@racunovodstvo.hr"));
    EXPECT_EQ(obrazac.tekst("sa_godina"), s("2024."));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

TEST_F(Prozori, UnderAFilterDaReturnsTheChosenClientOfTheWholeTable) {
    Tfr_baza baza;
    baza.FormCreate();
    const QByteArray prije = bajtovi(put);
    bool odabrano = false;
    zatim(
        baza,
        [&] {
            // The column and the text are set before the filter is switched on. "čak" finds
            // "Čakovec" whatever the case of the letters.
            test::odaberi(baza.findChild<QComboBox*>(QStringLiteral("cb_stupci")), s("Mjesto"));
            test::upisi(baza.findChild<QLineEdit*>(QStringLiteral("ed_filter")), s("čak"));
            test::klikni(baza.cb_filter());
            // The second client shown is row 3; its number under the filter is 2.
            klikniKlijenta(baza, baza.asg_Baza().realRow(2));
            // A failed ASSERT leaves only this lambda. The button click in `zatim` still follows,
            // so the window closes and the test does not hang.
            ASSERT_EQ(baza.asg_Baza().cell(0, 3), s("2"));
        },
        true);
    odabrano = baza.FormModal();
    EXPECT_TRUE(odabrano);
    // Closing lifts the filter and restores the numbering, yet the choice still points at the same
    // client: the second row shown was row 3, "Gama obrt", and not row 2.
    EXPECT_FALSE(baza.asg_Baza().filterActive());
    EXPECT_EQ(baza.baza().trenutniKlijent()[TKlijent::Naziv], s("Gama obrt"));
    EXPECT_EQ(baza.asg_Baza().cell(0, 3), s("3"));
    ASSERT_EQ(pitanja.size(), 1);
    EXPECT_EQ(
        pitanja[0],
        s("Spremi izmjene|Ako želite sačuvati izmjene u tablici s osnovnim podacima \rkliknite "
          "na OK,\rako ne želite kliknite na CANCEL."));
    EXPECT_EQ(bajtovi(put), prije);

    // OK in the question saves the edit.
    odgovor = true;
    zatim(
        baza,
        [&] {
            // The cell is set directly in the grid, past the view, so the change has to be
            // reported by hand with `oznaciIzmjenu`.
            baza.asg_Baza().setCell(TKlijent::Ulica, 3, s("Novi trg"));
            baza.baza().oznaciIzmjenu();
        },
        false);
    // Choosing and saving are separate: "Ne" returns false, no client chosen, while OK in the
    // question still writes the edit.
    EXPECT_FALSE(baza.FormModal());
    Grid naDisku(0, 0);
    GridDatoteka::load(naDisku, put);
    EXPECT_EQ(naDisku.cell(TKlijent::Ulica, 3), s("Novi trg"));
}

TEST_F(Prozori, EditsDeclinedAtClosingAreGoneAtTheNextOpening) {
    Tfr_baza baza;
    baza.FormCreate();
    zatim(
        baza,
        [&] {
            baza.asg_Baza().setCell(TKlijent::Ulica, 1, s("Nespremljeno"));
            baza.baza().oznaciIzmjenu();
        },
        true);
    EXPECT_TRUE(baza.FormModal());
    // The caller reads the chosen row as it stood.
    EXPECT_EQ(baza.baza().trenutniKlijent()[TKlijent::Ulica], s("Nespremljeno"));
    // Nothing is done in this second showing, so the street can only have come back through the
    // opening itself.
    zatim(baza, {}, false);
    baza.FormModal();
    EXPECT_EQ(baza.asg_Baza().cell(TKlijent::Ulica, 1), s("Ilica"));
}

TEST_F(Prozori, LinksOpenOnlyWebAndMailAddresses) {
    Tfr_baza baza;
    baza.FormCreate();
    QList<QUrl> otvoreno;
    // Stands in for the system's opener, so no browser or mail program starts. It writes into a
    // local list, which is why TearDown has to remove it.
    Tfr_baza::postaviOtvaranjePoveznice([&](const QUrl& u) {
        otvoreno << u;
        return true;
    });
    // The firm's name becomes the subject of the mail link.
    postavke().postaviTekst(s("ed_Firma"), s("Servis"));
    // Column first, then row. The links act on the current client, so row 1 has to be current
    // before they are clicked.
    baza.asg_Baza().setCurrentCell(1, 1);
    EXPECT_TRUE(baza.lb_email()->text().contains(s("klijent1@firma.hr")));
    baza.lb_emailClick();
    baza.asg_Baza().setCell(TKlijent::Www, 1, s("https://alfa.hr"));
    baza.lb_wwwClick();
    ASSERT_EQ(otvoreno.size(), 2);
    EXPECT_EQ(otvoreno[0].toString(), s("mailto:klijent1@firma.hr?subject=Servis"));
    EXPECT_EQ(otvoreno[1].toString(), s("https://alfa.hr"));

    // Two kinds of refusal: a scheme that is not a web address, and an e-mail whose "?" would add
    // a parameter of its own to the mailto link. Each gives a message and neither reaches the
    // opener, so the count stays at 2.
    baza.asg_Baza().setCell(TKlijent::Www, 1, s("file:///etc/passwd"));
    baza.lb_wwwClick();
    baza.asg_Baza().setCell(TKlijent::Email, 1, s("a@b.hr?attach=/etc/passwd"));
    baza.lb_emailClick();
    EXPECT_EQ(otvoreno.size(), 2);
    ASSERT_EQ(poruke.size(), 2);
    EXPECT_TRUE(poruke[0].contains(s("otvaraju se samo web adrese"))) << poruke[0].toStdString();
    EXPECT_TRUE(poruke[1].contains(s("nije ispravna e-mail adresa"))) << poruke[1].toStdString();
}

TEST_F(Prozori, TheCardRefusesLettersInNumberFieldsAndLocksTheNamesByKind) {
    Tfr_baza baza;
    baza.FormCreate();
    // Row 2 is the person, so the card opens with the company name locked and grey and the
    // personal names free.
    baza.asg_Baza().setCurrentCell(1, 2);
    Tfr_unos unos(baza);
    // The card is shown here without its modal call, so FormShow is run by hand. It takes the
    // current row, which must be set before it.
    unos.unos().FormShow();
    unos.show();
    EXPECT_EQ(unos.b(TKlijent::Ime)->text(), s("Đurđa"));
    EXPECT_TRUE(unos.b(TKlijent::Naziv)->isReadOnly());
    EXPECT_FALSE(unos.b(TKlijent::Ime)->isReadOnly());
    EXPECT_EQ(unos.b(TKlijent::Naziv)->palette().color(QPalette::Base), QColor(192, 192, 192));
    // Switching the kind frees the company name at once; the kind itself cannot be typed over.
    test::klikni(unos.findChild<QPushButton*>(QStringLiteral("bt_do")));
    EXPECT_FALSE(unos.b(TKlijent::Naziv)->isReadOnly());
    EXPECT_TRUE(unos.b(TKlijent::Vrsta)->isReadOnly());

    QLineEdit* oib = unos.b(TKlijent::Oib);
    upisi(unos, TKlijent::Oib, QString());
    // Of "a7" the letter is refused with one message and the digit goes in. The visible field and
    // the control behind it must agree on the result.
    test::pisi(oib, s("a7"));
    EXPECT_EQ(oib->text(), s("7"));
    EXPECT_EQ(unos.unos().b(TKlijent::Oib).text(), s("7"));
    EXPECT_EQ(poruke, QStringList{s("Otipkati samo broj!")});
    EXPECT_EQ(oib->maxLength(), 11);

    // A bank code put in by the picker keeps its "-", and digits go on after it.
    QLineEdit* racun = unos.b(TKlijent::Ziro1);
    unos.unos().b(TKlijent::Ziro1).setText(s("2340009-"));
    test::klikni(racun);
    // End puts the cursor after the "-", wherever the click left it, so the digit is appended.
    test::tipka(racun, Qt::Key_End);
    test::pisi(racun, s("1"));
    EXPECT_EQ(unos.unos().b(TKlijent::Ziro1).text(), s("2340009-1"));
}

TEST_F(Prozori, TheCardWritesBackWithoutAQuestion) {
    Tfr_baza baza;
    baza.FormCreate();
    baza.asg_Baza().setCurrentCell(1, 2);
    Tfr_unos unos(baza);
    unos.unos().FormShow();
    unos.show();
    // Neither this bad number nor the edited town may bring up a question when the card writes
    // back.
    upisi(unos, TKlijent::Oib, s("123"));  // not an OIB
    upisi(unos, TKlijent::Mjesto, s("Žminj"));
    test::klikni(unos.findChild<QToolButton*>(QStringLiteral("bt_promijeni")));
    EXPECT_TRUE(pitanja.isEmpty()) << pitanja.join(u'\n').toStdString();
    EXPECT_EQ(baza.asg_Baza().cell(TKlijent::Mjesto, 2), s("Žminj"));
}

TEST_F(Prozori, TheAccountFieldsTakeTheOldFormAndAnIbanAsTheyAreTyped) {
    Tfr_baza baza;
    baza.FormCreate();
    baza.asg_Baza().setCurrentCell(1, 1);
    Tfr_unos unos(baza);
    unos.unos().FormShow();
    unos.show();
    // An account is either digits with "-" or an IBAN starting with HR, and each key is judged by
    // what already stands in the field. "hr" is raised to capitals and spaces are kept in an IBAN,
    // but a space after digits is refused: "2360000 1" gives "23600001". In "RH1" the R is
    // refused, H is accepted, and 1 is refused because R must follow, leaving "H" and two
    // messages. After "2340009" no letter is taken.
    const struct {
        const char* prije;
        const char* tipke;
        const char* poslije;
        int odbijeno;  // keys refused with "Otipkati samo broj!"
    } slucajevi[] = {
        {"", "HR1210010051863000160", "HR1210010051863000160", 0},
        {"", "hr12 1001 0051 8630 0016 0", "HR12 1001 0051 8630 0016 0", 0},
        {"", "2360000-1101234567", "2360000-1101234567", 0},
        {"2340009-", "1101234567", "2340009-1101234567", 0},
        {"", "2360000 1", "23600001", 1},
        {"", "HR12-3", "HR123", 1},
        {"", "RH1", "H", 2},
        {"", "IBAN", "", 4},
        {"2340009", "HR", "2340009", 2},
    };
    for (int polje : {int(TKlijent::Ziro1), int(TKlijent::Ziro2)}) {
        QLineEdit* racun = unos.b(polje);
        for (const auto& sl : slucajevi) {
            // The recorder gathers across cases, so it is emptied for each one to count only its
            // own refusals.
            poruke.clear();
            // What the bank picker puts in, then typed on at its end.
            unos.unos().b(polje).setText(s(sl.prije));
            test::klikni(racun);
            test::tipka(racun, Qt::Key_End);
            test::pisi(racun, QString::fromLatin1(sl.tipke));
            EXPECT_EQ(racun->text(), s(sl.poslije)) << sl.tipke;
            EXPECT_EQ(unos.unos().b(polje).text(), s(sl.poslije)) << sl.tipke;
            // Builds a list of `odbijeno` equal messages, so 0 expects an empty list and 4 expects
            // one for each key of "IBAN".
            EXPECT_EQ(poruke, QStringList(sl.odbijeno, s("Otipkati samo broj!"))) << sl.tipke;
        }
    }
    // The number fields still take digits only.
    poruke.clear();
    upisi(unos, TKlijent::Oib, QString());
    // "H", "-" and the space are each refused, even though the account fields take them; "12"
    // remains and three messages are counted.
    test::pisi(unos.b(TKlijent::Oib), QStringLiteral("H-1 2"));
    EXPECT_EQ(unos.b(TKlijent::Oib)->text(), s("12"));
    EXPECT_EQ(poruke.size(), 3);
}

TEST_F(Prozori, AnIbanTypedIntoTheCardIsWrittenBackWithoutAnyDialog) {
    Tfr_baza baza;
    baza.FormCreate();
    baza.asg_Baza().setCurrentCell(1, 1);
    // The findings and their window are shared by the whole process, so what an earlier test left
    // there is cleared first.
    zajednickiNalazi().ocisti();
    fr_joppd_kontrole().hide();
    // The real boxes, not the recorders: any message or question would be a
    // dialog of its own in front of the card.
    postaviHandlerPoruka(nullptr);
    postaviHandlerPitanja(nullptr);
    Tfr_unos unos(baza);
    // Any dialog that comes up is noted and closed again, so that the test does not wait.
    QStringList dijalozi;
    QTimer zatvarac;
    // With interval 0 the timer keeps firing in nested event loops too, so it can close a dialog
    // that is itself blocking the card's steps.
    zatvarac.setInterval(0);
    QObject::connect(&zatvarac, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            // The card is a dialog as well and must be passed over, or the timer would close it
            // before the typing is done.
            if (!d || d == &unos || !d->isVisible()) continue;
            auto* box = qobject_cast<QMessageBox*>(d);
            dijalozi << d->windowTitle() + u'|' + (box ? box->text() : QString());
            d->reject();
        }
    });
    zatvarac.start();
    QTimer::singleShot(0, &unos, [&] {
        QLineEdit* racun = unos.b(TKlijent::Ziro1);
        upisi(unos, TKlijent::Ziro1, QString());
        test::pisi(racun, QStringLiteral("HR1210010051863000160"));
        test::klikni(unos.findChild<QToolButton*>(QStringLiteral("bt_promijeni")));
        // After the write the card is still the active modal window, so nothing has opened in
        // front of it. The reject that follows ends FormModal.
        EXPECT_EQ(QApplication::activeModalWidget(), &unos);
        unos.reject();
    });
    unos.FormModal();
    zatvarac.stop();
    EXPECT_TRUE(dijalozi.isEmpty()) << dijalozi.join(u'\n').toStdString();
    EXPECT_TRUE(zajednickiNalazi().prazno()) << zajednickiNalazi().tekst().toStdString();
    EXPECT_EQ(baza.asg_Baza().cell(TKlijent::Ziro1, 1), s("HR1210010051863000160"));
    // The card's button brings the change to the file as well, without the database window being
    // opened or closed.
    Grid naDisku(0, 0);
    GridDatoteka::load(naDisku, put);
    EXPECT_EQ(naDisku.cell(TKlijent::Ziro1, 1), s("HR1210010051863000160"));
}

TEST_F(Prozori, WhatTheCardsChecksFindIsListedInFrontOfTheCard) {
    Tfr_baza baza;
    baza.FormCreate();
    baza.asg_Baza().setCurrentCell(1, 1);
    Tfr_unos unos(baza);
    Tfr_joppd_kontrole& lista = fr_joppd_kontrole();
    // Hidden first, because its becoming visible is what the test measures.
    lista.hide();
    bool prikazana = false;
    QTimer::singleShot(0, &unos, [&] {
        upisi(unos, TKlijent::Ziro1, s("HR1310010051863000160"));  // check digits off by one
        test::klikni(unos.findChild<QToolButton*>(QStringLiteral("bt_promijeni")));
        prikazana = lista.isVisible();
        // Stops here if the list did not appear, since a window that was never shown may have no
        // window handle to ask for its parent.
        ASSERT_TRUE(prikazana);
        // With the card as its transient parent the list stays in front of it.
        EXPECT_EQ(lista.windowHandle()->transientParent(), unos.windowHandle());
        EXPECT_EQ(lista.mm_kontrole->toPlainText(),
                  s("Žiroračun_1: HR1310010051863000160 nije ni ispravan IBAN ni broj "
                    "računa.\n------------------------"));
    });
    // The check above may end early: the card closes all the same.
    QTimer::singleShot(0, &unos, [&] { unos.reject(); });
    unos.FormModal();
    EXPECT_TRUE(prikazana);
    EXPECT_TRUE(pitanja.isEmpty()) << pitanja.join(u'\n').toStdString();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    // Written all the same: nothing typed is lost.
    EXPECT_EQ(baza.asg_Baza().cell(TKlijent::Ziro1, 1), s("HR1310010051863000160"));
    // The list is one shared window and would otherwise stay open for the tests that follow.
    lista.hide();
}

TEST_F(Prozori, MovingDownPastTheLastClientAddsOne) {
    Tfr_baza baza;
    baza.FormCreate();
    Grid& g = baza.asg_Baza();
    // The count includes the caption row: with 4 rows the last client is row 3, and Down adds row
    // 4, which is numbered "4".
    const int redova = g.rowCount();
    GridView* view = baza.findChild<GridView*>();
    ASSERT_NE(view, nullptr);
    baza.show();
    test::klikniCeliju(view, static_cast<GridModel*>(view->model())->modelRowOf(redova - 1), 1);
    test::tipka(view, Qt::Key_Down);
    EXPECT_EQ(g.rowCount(), redova + 1);
    EXPECT_EQ(g.cell(0, redova), QString::number(redova));  // numbered as a client
    EXPECT_EQ(view->currentRealRow(), redova);
}

// A person fills a client's row with Enter after each cell: each text lands
// in its own cell, not all of them in the first.
TEST_F(Prozori, EnterCommitsACellAndTheNextKeysGoToTheNextCell) {
    Tfr_baza baza;
    baza.FormCreate();
    baza.show();
    Grid& g = baza.asg_Baza();
    GridView* view = baza.asg_BazaView();
    const auto* model = static_cast<const GridModel*>(view->model());
    const int red = model->modelRowOf(3);
    // Committing with Enter moves the current cell one column to the right, from the street to the
    // number.
    test::upisiUCeliju(view, red, TKlijent::Ulica, s("Kapucinski trg"));
    EXPECT_EQ(g.cell(TKlijent::Ulica, 3), s("Kapucinski trg"));
    EXPECT_EQ(view->currentIndex(), model->index(red, TKlijent::Broj));
    // The next keys, with no click, open the next cell.
    QTest::keyClicks(view, s("7"));
    // Lets the editor opened by "7" take the focus. The "a" is then sent to whatever holds it,
    // which must be the editor and not the table.
    QApplication::processEvents();
    QWidget* urednik = QApplication::focusWidget();
    ASSERT_NE(urednik, view);
    QTest::keyClicks(urednik, s("a"));
    QTest::keyClick(urednik, Qt::Key_Return);
    QApplication::processEvents();
    // The first cell is checked again, since the fault guarded against is later text landing
    // there.
    EXPECT_EQ(g.cell(TKlijent::Ulica, 3), s("Kapucinski trg"));
    EXPECT_EQ(g.cell(TKlijent::Broj, 3), s("7a"));
    EXPECT_EQ(view->currentIndex(), model->index(red, TKlijent::Pbr));
    baza.hide();
}

// The table shows each caption whole ("Šifra djelatnosti", "Područna obr.
// komora") and scrolls sideways to its last column.
TEST_F(Prozori, TheTableShowsItsCaptionsWhole) {
    Tfr_baza baza;
    baza.FormCreate();
    baza.show();
    // The captions are measured against the laid-out header, so the window has to be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&baza));
    const QStringList nalazi = test::provjeriZaglavlja(&baza, s("Baza klijenata"));
    EXPECT_TRUE(nalazi.isEmpty()) << nalazi.join(u'\n').toStdString();
    baza.hide();
}

TEST_F(Prozori, AFailedSaveAtClosingIsShown) {
    Tfr_baza baza;
    baza.FormCreate();
    odgovor = true;
    zatim(
        baza,
        [&] {
            // The Cyrillic name is what makes this save fail, and OK in the question is what makes
            // it be tried.
            baza.asg_Baza().setCell(TKlijent::Naziv, 1, s("Жуков"));
            baza.baza().oznaciIzmjenu();
        },
        true);
    baza.FormModal();
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].startsWith(s("Baza klijenata nije spremljena.")))
        << poruke[0].toStdString();
    // After a failed save the edit still counts as unsaved and the file keeps its old contents, so
    // neither version is lost.
    EXPECT_TRUE(baza.baza().izmijenjeno());
    Grid naDisku(0, 0);
    GridDatoteka::load(naDisku, put);
    EXPECT_EQ(naDisku.cell(TKlijent::Naziv, 1), s("Alfa d.o.o."));
}

TEST_F(Prozori, ANewLocationDoesNotTakeTheEditsOfTheOldDatabase) {
    Tfr_baza baza;
    baza.FormCreate();
    const QString drugi = mapa.filePath(QStringLiteral("drugi/Baza.csv"));
    // QFile::copy does not create folders, so the target's folder is made first.
    QDir().mkpath(QFileInfo(drugi).path());
    QFile::copy(put, drugi);
    const QByteArray drugiPrije = bajtovi(drugi);

    // Saving comes first and declining second: the old file then holds "Spremljeno", which would
    // be gone if the declined "Odbačeno" had been written.
    for (const bool spremiti : {true, false}) {
        postavke().postaviTekst(QStringLiteral("de_baza"), put);
        baza.BazaOtvori();
        baza.asg_Baza().setCell(TKlijent::Ulica, 1, spremiti ? s("Spremljeno") : s("Odbačeno"));
        baza.baza().oznaciIzmjenu();
        // Changing the setting alone does nothing to the open database; the next BazaOtvori
        // notices the new path and asks about the edits still held for the old one.
        postavke().postaviTekst(QStringLiteral("de_baza"), drugi);
        pitanja.clear();
        odgovor = spremiti;
        baza.BazaOtvori();
        ASSERT_EQ(pitanja.size(), 1);
        EXPECT_TRUE(pitanja[0].contains(s("Lokacija baze klijenata je promijenjena.")))
            << pitanja[0].toStdString();
        // The new location shows its own file, which nothing has written.
        EXPECT_EQ(baza.asg_Baza().cell(TKlijent::Ulica, 1), s("Ilica"));
        EXPECT_EQ(bajtovi(drugi), drugiPrije);
        Grid stari(0, 0);
        GridDatoteka::load(stari, put);
        // OK saved the first round's edit into the old file; the declined one is not there.
        EXPECT_EQ(stari.cell(TKlijent::Ulica, 1), s("Spremljeno"));
    }
}

// A save of an older version, killed after it had renamed the database to
// Bazax.csv, left only the copy. The window does not show an empty table in
// silence: it asks once whether to put the copy back; declined, the copy
// stays where it is.
TEST_F(Prozori, ADatabaseLeftOnlyAsItsCopyIsOfferedBackAtTheStart) {
    const QString rezerva = mapa.filePath(QStringLiteral("Bazax.csv"));
    ASSERT_TRUE(QFile::rename(put, rezerva));
    {
        // The inner block destroys the first window before the second is made, so the second round
        // starts from the files alone.
        odgovor = false;
        Tfr_baza baza;
        baza.FormCreate();
        // Activating the window after creating it must not ask a second time.
        baza.FormActivate();
        ASSERT_EQ(pitanja.size(), 1);
        EXPECT_TRUE(pitanja[0].contains(QDir::toNativeSeparators(rezerva)))
            << pitanja[0].toStdString();
        EXPECT_EQ(baza.asg_Baza().cell(TKlijent::Naziv, 1), QString());
        EXPECT_TRUE(QFileInfo::exists(rezerva));
        // Declining also leaves the database's own name free: no empty file is created there.
        EXPECT_FALSE(QFileInfo::exists(put));
    }
    pitanja.clear();
    odgovor = true;
    Tfr_baza baza;
    baza.FormCreate();
    EXPECT_EQ(pitanja.size(), 1);
    EXPECT_EQ(baza.asg_Baza().cell(TKlijent::Naziv, 1), s("Alfa d.o.o."));
    // Hidden files are listed too, so neither the copy nor any helper file may remain beside the
    // restored database.
    EXPECT_EQ(QDir(mapa.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Baza.csv")});
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}
