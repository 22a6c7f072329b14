/*
 * Builds the VAT window's controls and page engines from the registered pages and drives their
 * headers the way a user would: showing a page, choosing in a combo, leaving a field, clicking a
 * button. Clients come from a list in the fixture, representatives from a text file in the
 * application's folder; a page takes up changes in either when it is shown. The tests then read
 * the edit fields, the combo items and the bytes of the file. A test that needs saved
 * representatives has to put the file in place before it shows the page.
 */
#include "forms/vat/pdv_zaglavlje.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>

#include "common/dokument/dokument.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_obveznik.h"
#include "common/paths.h"
#include "common/porezne_uprave.h"
#include "forms/vat/pdv_stranica.h"
#include "platform/base/error.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace veltrano {
void registrirajSveObrasce(RegistarObrazaca& r);
}

namespace {

const QString kFixtures = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/");

// A file that cannot be opened gives an empty array, so a missing file and an empty one look the
// same to the caller.
QByteArray bajtovi(const QString& put) {
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TKlijent klijent(const QString& vrsta, const QString& naziv, const QString& ime,
                 const QString& prezime, const QString& mjesto, const QString& oib) {
    TKlijent k;
    // Every column gets an empty text first, because the assignments below write by index and need
    // the columns to exist. Columns not named here stay empty, among them the tax office and
    // branch that one test fills in later.
    for (int i = 0; i < TKlijent::BrojStupaca; ++i) k.stupci << QString();
    k.stupci[TKlijent::Vrsta] = vrsta;
    k.stupci[TKlijent::Naziv] = naziv;
    k.stupci[TKlijent::Ime] = ime;
    k.stupci[TKlijent::Prezime] = prezime;
    k.stupci[TKlijent::Mjesto] = mjesto;
    k.stupci[TKlijent::Ulica] = QStringLiteral("Ulica ") + mjesto;
    k.stupci[TKlijent::Broj] = QStringLiteral("7b");
    k.stupci[TKlijent::Oib] = oib;
    k.stupci[TKlijent::SifraDjelatnosti] = QStringLiteral("69.20");
    return k;
}

// The VAT window's controls and page engines as the frame makes them from
// the registered pages, with a client database of three clients.
struct Zaglavlje : ::testing::Test {
    // Order matters here: the engines are made from the controls in k, and members are destroyed
    // from last to first, so motori goes before k.
    RegistarObrazaca registar;
    ControlRegistry k;
    std::map<int, std::unique_ptr<MotorStranice>> motori;
    std::vector<TKlijent> klijenti = {
        klijent(TKlijent::Drustvo(), QStringLiteral("Računovodstvo Šušnjar d.o.o."), {}, {},
                QStringLiteral("Split"), QStringLiteral(" 12345678903 ")),
        klijent(TKlijent::Osoba(), QStringLiteral("Obrt Kovač"), QStringLiteral("Ana"),
                QStringLiteral("Kovač"), QStringLiteral("Zadar"), QStringLiteral("69435151530")),
        // No kind in column 25: a person.
        klijent({}, QStringLiteral("Horvat Ivo"), QStringLiteral("Ivo"), QStringLiteral("Horvat"),
                QStringLiteral("Osijek"), QStringLiteral("94577403194")),
    };

    void SetUp() override {
        // Removes the folder that an earlier test may have filled, so a test starts without a list
        // of representatives unless it puts one there.
        QDir(paths::MapaVK()).removeRecursively();
        // The source returns a copy of klijenti at the time it is asked. A test can therefore
        // change the vector and see the change at the next refill of a combo.
        postaviIzvorKlijenata([this] { return klijenti; });
        registrirajSveObrasce(registar);
        const OpisObrasca& o = *registar.obrazac(kFormaPdv);
        for (const OpisStranice& s : o.stranice) {
            for (const PanelStranice& p : s.paneli)
                for (const BlokPolja& b : p.blokovi) k.addFields(b.polja);
            k.addFields(s.uzStablo.polja);
            // Grids come from the parts of the document layout. One whose name is already
            // registered is passed over, so a control has one entry per name.
            for (const auto& dio : s.dokument.raspored.parts())
                if (const auto* g = std::get_if<dokument::GridPart>(&dio); g && !k.find(g->name))
                    k.add<GridControl>(g->name);
        }
        // A second loop, so the engines are made when the controls of all the pages exist. Pages
        // without an engine get no entry, and asking for one with at() throws.
        for (const OpisStranice& s : o.stranice)
            if (s.motor) motori[s.indeks] = s.motor(k);
    }
    // The source captures this fixture, which is about to be destroyed, so it is taken back here.
    void TearDown() override { postaviIzvorKlijenata(nullptr); }

    void prikazi(int stranica) { motori.at(stranica)->stranicaPrikazana(); }
    ZaglavljePdv& zaglavlje(int stranica) {
        return dynamic_cast<MotorSaZaglavljem&>(*motori.at(stranica)).zaglavlje();
    }
    // The number is the field number within the page's own prefix: page 10 and 14 mean pdv_15_14.
    // The page must have a header, since the pointer is used without a check; page 5 has none.
    EditControl& e(int stranica, int n) {
        return k.get<EditControl>(ZaglavljeZaStranicu(stranica)->polje(n));
    }
    ComboControl& zastupnici(int stranica) {
        return k.get<ComboControl>(ZaglavljeZaStranicu(stranica)->zastupnici);
    }
    QStringList prikazano(const ComboControl& c) {
        QStringList s;
        for (const ComboItem& i : c.items()) s << i.text;
        return s;
    }
    // Works on the shown text, so the combo has to be filled by prikazi first. The assertion
    // leaves this helper only: the test goes on and its later checks fail too. userSelect stands
    // for a choice by the user, which makes the engine fill the fields.
    void odaberi(ComboControl& c, const QString& tekst) {
        const int i = c.indexOfText(tekst);
        ASSERT_GE(i, 0) << tekst.toStdString();
        c.userSelect(i);
    }
    QString zastupniciPut() { return paths::MapaVK() + DatotekaZastupnika(); }
    // The folder is made again because SetUp has removed it, and an old file is deleted first
    // because QFile::copy does not overwrite.
    void postaviZastupnike(const QString& fixture) {
        QDir().mkpath(paths::MapaVK());
        QFile::remove(zastupniciPut());
        ASSERT_TRUE(QFile::copy(kFixtures + fixture, zastupniciPut()));
    }
    // The texts of every edit of the prefix.
    std::map<QString, QString> polja(const QString& prefix) {
        // A snapshot by control name, for comparing a page before and after. Combos and radio
        // groups are not part of it.
        std::map<QString, QString> m;
        for (const auto& c : k.controls())
            if (c->kind() == ControlKind::Edit && c->name().startsWith(prefix))
                m[c->name()] = static_cast<EditControl&>(*c).text();
        return m;
    }
};

}  // namespace

TEST_F(Zaglavlje, TheClientComboListsEveryClientSortedAndRefillsOnEveryPageChange) {
    prikazi(10);
    auto& baza = k.get<ComboControl>(QStringLiteral("cb_baza_pdv_15"));
    // Persons are listed as surname, " / " and first name, and sorted together with the companies.
    EXPECT_EQ(prikazano(baza),
              QStringList({"Horvat / Ivo", "Kovač / Ana", "Računovodstvo Šušnjar d.o.o."}));
    EXPECT_TRUE(baza.hint().startsWith(
        QStringLiteral("Popuni podatke o obvezniku ili zastupniku iz ove liste:")));
    klijenti.push_back(klijent(TKlijent::Drustvo(), QStringLiteral("Čvor d.d."), {}, {}, {}, {}));
    // The new client is in the source but not in the combo, because the list is read when the page
    // is shown. After that "Čvor d.d." comes first, since Č sorts before H in Croatian.
    EXPECT_EQ(baza.items().size(), 3u);
    prikazi(10);
    EXPECT_EQ(prikazano(baza), QStringList({"Čvor d.d.", "Horvat / Ivo", "Kovač / Ana",
                                            "Računovodstvo Šušnjar d.o.o."}));
    // Page 0 has no client combo; "Klijenti" refills the combo of the page.
    EXPECT_EQ(k.find(QStringLiteral("cb_baza_pdv_13")), nullptr);
    klijenti.pop_back();
    // Taking over a client refills the combo as well, here without a page change: the removed
    // client is gone and three are left.
    motori.at(10)->klijentPreuzet();
    EXPECT_EQ(baza.items().size(), 3u);
}

TEST_F(Zaglavlje, AChosenClientFillsTheChosenBlock) {
    // One choice of a client: the page, the block chosen as target, the text picked in the combo
    // and the texts expected by field number. A field of the target block missing from ocekivano
    // is left unchecked.
    struct Slucaj {
        const char* opis;
        int stranica;
        int cilj;  // 0 "Obveznik", 1 "Zastupnik"
        const char16_t* odabrano;
        bool izbrisan;  // gone from the database since the combo was filled
        std::map<int, const char16_t*> ocekivano;
    };
    const Slucaj slucajevi[] = {
        {"company",
         10,
         0,
         u"Računovodstvo Šušnjar d.o.o.",
         false,
         {{1, u"Računovodstvo Šušnjar d.o.o."},
          {2, u""},
          {3, u""},
          {4, u"Split"},
          {5, u"Ulica Split"},
          {6, u"7b"},
          {7, u"12345678903"}}},
        {"person",
         4,
         0,
         u"Kovač / Ana",
         false,
         {{1, u""},
          {2, u"Ana"},
          {3, u"Kovač"},
          {4, u"Zadar"},
          {5, u"Ulica Zadar"},
          {6, u"7b"},
          {7, u"69435151530"}}},
        {"empty column 25",
         10,
         0,
         u"Horvat / Ivo",
         false,
         {{1, u""}, {2, u"Ivo"}, {3, u"Horvat"}, {4, u"Osijek"}, {7, u"94577403194"}}},
        {"representative",
         10,
         1,
         u"Računovodstvo Šušnjar d.o.o.",
         false,
         {{8, u"Računovodstvo Šušnjar d.o.o."},
          {9, u""},
          {10, u""},
          {11, u"Split"},
          {12, u"Ulica Split"},
          {13, u"7b"},
          {14, u"12345678903"}}},
        // A person's text empties the company name; the names stay as they were.
        {"no row found",
         4,
         0,
         u"Kovač / Ana",
         true,
         {{1, u""}, {2, u"staro 2"}, {3, u"staro 3"}, {4, u""}, {5, u""}, {6, u""}, {7, u""}}},
    };
    const std::vector<TKlijent> baza = klijenti;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        klijenti = baza;
        const ZaglavljeStranice& t = *ZaglavljeZaStranicu(s.stranica);
        // Old texts in both blocks make it visible whether a field was emptied, replaced or left
        // alone. The snapshot is taken before the page is shown, so a change made by showing it
        // would be noticed too.
        for (int n = 1; n <= 14; ++n) e(s.stranica, n).setText(QStringLiteral("staro %1").arg(n));
        const auto prije = polja(t.prefix);
        prikazi(s.stranica);
        // The combo was filled just before, so its text now points to a client that the source no
        // longer has. The second client is Ana Kovač, the one that the case with this flag picks.
        if (s.izbrisan) klijenti.erase(klijenti.begin() + 1);
        k.get<RadioGroupControl>(t.cilj).setItemIndex(s.cilj);
        odaberi(k.get<ComboControl>(t.klijenti), QString::fromUtf16(s.odabrano));
        for (int n = 1; n <= 14; ++n) {
            const auto it = s.ocekivano.find(n);
            const QString ime = t.polje(n);
            // Three outcomes. A listed field must have its listed text. A field of the other block
            // must be as before: with target 0 that is 8 to 14, with target 1 it is 1 to 7. What
            // remains is in the target block but not listed, as 5 and 6 for "empty column 25", and
            // is compared with itself, so it cannot fail.
            const QString ocekivano = it != s.ocekivano.end()     ? QString::fromUtf16(it->second)
                                      : (s.cilj == 1) == (n <= 7) ? prije.at(ime)
                                                                  : e(s.stranica, n).text();
            EXPECT_EQ(e(s.stranica, n).text(), ocekivano) << ime.toStdString();
        }
    }
}

// The client combo with "Obveznik" and the command "Klijenti" fill the same
// fields: the taxpayer, its tax office and branch with the branch's code, and
// the two office combos show them. The representative takes no tax office.
TEST_F(Zaglavlje, BothWaysOfTakingAClientFillTheTaxOfficeAndItsCombos) {
    // The office and branch are taken from the program's own lists and not written out here.
    // value(1) gives an empty text when a list is too short, and the assertions stop the test
    // then, because comparing empty texts would prove nothing.
    const QString ured = PodrucniUredi().value(1);
    QStringList ispostave;
    IspostavePopuni(2, ispostave);
    const QString ispostava = ispostave.value(1);
    ASSERT_FALSE(ured.isEmpty() || ispostava.isEmpty());
    ASSERT_FALSE(IspostavaSifra(ispostava).isEmpty());
    klijenti[0].stupci[TKlijent::PodrucniUred] = ured;
    klijenti[0].stupci[TKlijent::Ispostava] = ispostava;
    const OpisObrasca& o = *registar.obrazac(kFormaPdv);
    for (int stranica : {0, 1, 2, 3, 4, 8, 10}) {
        SCOPED_TRACE(stranica);
        const ZaglavljeStranice& t = *ZaglavljeZaStranicu(stranica);
        auto& cbUred = k.get<ComboControl>(t.cbUred);
        auto& cbIspostava = k.get<ComboControl>(t.cbIspostava);
        // Run before each of the two ways, so the second cannot pass on what the first has left in
        // the fields and combos.
        const auto ocisti = [&] {
            for (int n : {1, 7, 15, 16, 17}) e(stranica, n).setText({});
            cbUred.setItemIndex(0);
            cbIspostava.setItemIndex(0);
        };
        std::vector<std::map<QString, QString>> putevi;
        // Some pages, page 0 for one, have no client combo. They go through the second way alone,
        // and there is then nothing to compare it with below.
        if (!t.klijenti.isEmpty()) {
            ocisti();
            prikazi(stranica);
            k.get<RadioGroupControl>(t.cilj).setItemIndex(0);
            odaberi(k.get<ComboControl>(t.klijenti), klijenti[0][TKlijent::Naziv]);
            putevi.push_back(polja(t.prefix));
            EXPECT_EQ(cbUred.text(), ured);
            EXPECT_EQ(cbIspostava.text(), ispostava);
        }
        ocisti();
        // Two steps: KlijentUObrazac writes the client into the fields of the descriptor's
        // taxpayer block, and klijentPreuzet lets the engine bring the page up to date. The checks
        // on the office combos come after both.
        KlijentUObrazac(k, o.stranica(stranica)->zaglavlje->obveznik, klijenti[0]);
        motori.at(stranica)->klijentPreuzet();
        putevi.push_back(polja(t.prefix));
        EXPECT_EQ(cbUred.text(), ured);
        EXPECT_EQ(cbIspostava.text(), ispostava);
        EXPECT_EQ(e(stranica, 15).text(), ured);
        EXPECT_EQ(e(stranica, 16).text(), ispostava);
        EXPECT_EQ(e(stranica, 17).text(), IspostavaSifra(ispostava));
        EXPECT_EQ(e(stranica, 1).text(), klijenti[0][TKlijent::Naziv]);
        // The snapshots cover every edit of the page's prefix, so a field that only one of the
        // ways fills would show here.
        if (putevi.size() == 2) {
            EXPECT_EQ(putevi[0], putevi[1]);
        }
    }

    // The representative block leaves the taxpayer's office alone.
    const ZaglavljeStranice& t = *ZaglavljeZaStranicu(10);
    // Page 10 is the last one in the loop above, so its client combo is still filled and the
    // choice below finds the client.
    e(10, 15).setText(QStringLiteral("staro"));
    k.get<RadioGroupControl>(t.cilj).setItemIndex(1);
    odaberi(k.get<ComboControl>(t.klijenti), klijenti[0][TKlijent::Naziv]);
    EXPECT_EQ(e(10, 15).text(), QStringLiteral("staro"));
}

// The identifiers of the taxpayer and the representative of the 2013 and
// 2014 returns take digits only.
TEST_F(Zaglavlje, TheIdentifiersOfTheEarlierReturnsTakeDigitsOnly) {
    // The return of page 10, with prefix pdv_15_, is held to the same rule. The street of the 2013
    // return is the counterexample that takes any character.
    for (const char* ime :
         {"pdv_13_7", "pdv_13_14", "pdv_14_7", "pdv_14_14", "pdv_15_7", "pdv_15_14"})
        EXPECT_TRUE(k.get<EditControl>(QString::fromLatin1(ime)).numbersOnly()) << ime;
    EXPECT_FALSE(k.get<EditControl>(QStringLiteral("pdv_13_5")).numbersOnly());
}

TEST_F(Zaglavlje, AChosenRepresentativeFillsItsNamesAndIdentifier) {
    postaviZastupnike(QStringLiteral("pdvs_oibi_zastupnici.txt"));
    prikazi(10);
    ComboControl& c = zastupnici(10);
    // The combo keeps the order of the file, unlike the sorted client combo. An entry ends in <0>
    // for a company and <1> for a person, and a line without a Tab is shown as it stands, without
    // a marker.
    EXPECT_EQ(prikazano(c), QStringList({"Računovodstvo Šušnjar d.o.o.<0>", "Đurđević/Žarko<1>",
                                         "Krk/Cres d.o.o.<0>", "Čičak zapis bez tabulatora",
                                         " Ćosić / Ana <1>"}));
    // The chosen text and what it should leave in fields 8, 9, 10 and 14. For a person the part
    // before "/" is the surname and the part after it the first name, with the blanks around them
    // removed: " Ćosić / Ana <1>" gives "Ana" and "Ćosić".
    struct Slucaj {
        const char16_t* odabrano;
        const char16_t *naziv, *ime, *prezime, *oib;
    };
    const Slucaj slucajevi[] = {
        // The marker decides: a company's "/" stays in its name.
        {u"Krk/Cres d.o.o.<0>", u"Krk/Cres d.o.o.", u"", u"", u"94577403194"},
        {u" Ćosić / Ana <1>", u"", u"Ana", u"Ćosić", u"11111111119"},
        {u"Đurđević/Žarko<1>", u"", u"Žarko", u"Đurđević", u"69435151530"},
        // A line of another writer without a Tab: a name and no identifier.
        {u"Čičak zapis bez tabulatora", u"", u"", u"Čičak zapis bez tabulatora", u""},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(QString::fromUtf16(s.odabrano).toStdString());
        // Set anew for each case, so the cases of persons show that the company name is emptied.
        e(10, 8).setText(QStringLiteral("staro"));
        odaberi(c, QString::fromUtf16(s.odabrano));
        EXPECT_EQ(e(10, 8).text(), QString::fromUtf16(s.naziv));
        EXPECT_EQ(e(10, 9).text(), QString::fromUtf16(s.ime));
        EXPECT_EQ(e(10, 10).text(), QString::fromUtf16(s.prezime));
        EXPECT_EQ(e(10, 14).text(), QString::fromUtf16(s.oib));
    }
}

TEST_F(Zaglavlje, AnEmptyRepresentativeTextStopsWhereThePageSaysSo) {
    // A page that stops on an empty text (the PDV-S list) beside one that
    // goes on and looks the empty text up.
    for (bool zaustavlja : {true, false}) {
        SCOPED_TRACE(zaustavlja);
        // A copy of the page's table with one switch changed, used with a header and controls of
        // its own. The engines of the fixture are not involved, so both settings can be tried on
        // the same page.
        ZaglavljeStranice t = *ZaglavljeZaStranicu(10);
        t.praznoZaustavlja = zaustavlja;
        ControlRegistry r;
        for (const PanelStranice& p : registar.obrazac(kFormaPdv)->stranica(10)->paneli)
            for (const BlokPolja& b : p.blokovi) r.addFields(b.polja);
        ZaglavljePdv z(t, r);
        for (int n : {8, 9, 10, 14}) r.get<EditControl>(t.polje(n)).setText(QStringLiteral("x"));
        // Index -1 is a combo with nothing chosen, whose text is empty. The header's handler is
        // then called directly.
        r.get<ComboControl>(t.zastupnici).setItemIndex(-1);
        z.zastupnikOdabran();
        for (int n : {8, 9, 10}) EXPECT_EQ(r.get<EditControl>(t.polje(n)).text(), QString());
        // The names are emptied under both settings. The identifier tells them apart: stopping
        // keeps the old "x", while going on looks up the empty text, finds nothing and clears the
        // field.
        EXPECT_EQ(r.get<EditControl>(t.polje(14)).text(),
                  zaustavlja ? QStringLiteral("x") : QString());
    }
}

TEST_F(Zaglavlje, LeavingTheIdentifierRemembersTheRepresentativeOnce) {
    postaviZastupnike(QStringLiteral("pdvs_oibi_zastupnici.txt"));
    prikazi(10);
    const QByteArray izvorno = bajtovi(zastupniciPut());
    // Nothing to remember: no identifier, or no name.
    e(10, 9).setText(QStringLiteral("Željka"));
    e(10, 10).setText(QStringLiteral("Bošnjak"));
    // Leaving the identifier field is what saves a representative. Here there is a name but no
    // identifier, and below an identifier but no name; neither may touch the file or the combo.
    e(10, 14).leave();
    e(10, 9).setText({});
    e(10, 10).setText({});
    e(10, 14).setText(QStringLiteral("94577403194"));
    e(10, 14).leave();
    EXPECT_EQ(bajtovi(zastupniciPut()), izvorno);
    EXPECT_EQ(zastupnici(10).items().size(), 5u);

    e(10, 9).setText(QStringLiteral("Željka"));
    e(10, 10).setText(QStringLiteral("Bošnjak"));
    e(10, 14).leave();
    const QByteArray dodan = bajtovi(kFixtures + QStringLiteral("pdvs_oibi_zastupnici_dodan.txt"));
    // The new entry goes to the end and the lines before it keep their bytes, as the second
    // fixture shows.
    EXPECT_EQ(bajtovi(zastupniciPut()), dodan);
    EXPECT_EQ(prikazano(zastupnici(10)).last(), QStringLiteral("Bošnjak/Željka<1>"));
    // Leaving the field again with the same representative lists it once.
    e(10, 14).leave();
    EXPECT_EQ(zastupnici(10).items().size(), 6u);
    EXPECT_EQ(bajtovi(zastupniciPut()), dodan);
    // A company already listed is not listed again either.
    e(10, 8).setText(QStringLiteral("Krk/Cres d.o.o."));
    // The fixture has "Krk/Cres d.o.o." with this same identifier, so the file and the six entries
    // stay as they are.
    e(10, 14).leave();
    EXPECT_EQ(bajtovi(zastupniciPut()), dodan);
    EXPECT_EQ(zastupnici(10).items().size(), 6u);
}

TEST_F(Zaglavlje, ARepresentativeTheFileCannotHoldIsShownAndStaysInTheCombo) {
    postaviZastupnike(QStringLiteral("pdvs_oibi_zastupnici.txt"));
    prikazi(10);
    // A name in Cyrillic letters, which the encoding of the list file cannot express.
    e(10, 9).setText(QStringLiteral("Жарко"));
    e(10, 10).setText(QStringLiteral("Ивић"));
    e(10, 14).setText(QStringLiteral("12345678903"));
    try {
        // The error comes out of leave() itself, so reaching the next line means that the save was
        // accepted without a word.
        e(10, 14).leave();
        ADD_FAILURE() << "no message";
    } catch (const Error& greska) {
        EXPECT_TRUE(greska.message().startsWith(QStringLiteral("Popis ") + zastupniciPut() +
                                                QStringLiteral(" nije spremljen: Znak")))
            << greska.message().toStdString();
    }
    // The two results belong together: the entry stays usable in the combo for this session, while
    // the file keeps its old content down to the last byte and is not cut off half written.
    EXPECT_EQ(prikazano(zastupnici(10)).last(), QStringLiteral("Ивић/Жарко<1>"));
    EXPECT_EQ(bajtovi(zastupniciPut()),
              bajtovi(kFixtures + QStringLiteral("pdvs_oibi_zastupnici.txt")));
}

TEST_F(Zaglavlje, RemovingWritesTheRestAndSelectsTheFirstNothingSelectedRemovesNothing) {
    postaviZastupnike(QStringLiteral("pdvs_oibi_zastupnici.txt"));
    prikazi(0);
    ComboControl& c = zastupnici(0);
    auto& ukloni = k.get<ButtonControl>(QStringLiteral("SpeedButton6"));
    EXPECT_EQ(ukloni.hint(), QStringLiteral("Ukloni odabranog iz padajuće liste"));
    // Without a selection the click must neither remove an entry nor rewrite the file.
    c.setItemIndex(-1);
    ukloni.click();
    EXPECT_EQ(c.items().size(), 5u);
    EXPECT_EQ(bajtovi(zastupniciPut()),
              bajtovi(kFixtures + QStringLiteral("pdvs_oibi_zastupnici.txt")));

    // Index 1 is "Đurđević/Žarko<1>". After the removal four entries are left, the first is
    // selected and the file holds the remaining lines.
    c.setItemIndex(1);
    ukloni.click();
    EXPECT_EQ(bajtovi(zastupniciPut()),
              bajtovi(kFixtures + QStringLiteral("pdvs_oibi_zastupnici_uklonjen.txt")));
    EXPECT_EQ(c.itemIndex(), 0);
    EXPECT_EQ(prikazano(c).size(), 4);
    EXPECT_FALSE(prikazano(c).contains(QStringLiteral("Đurđević/Žarko<1>")));
}

TEST_F(Zaglavlje, ListsAreReadOnlyWhenTheirFileExistsAndTravelBetweenPagesOnAPageChange) {
    prikazi(4);
    // There is no file yet, so showing the page leaves the combo empty and raises no error. The
    // name of this test means that a list is read, and only when its file exists.
    EXPECT_TRUE(zastupnici(4).items().empty());
    e(10, 8).setText(QStringLiteral("Porezni savjetnik d.o.o."));
    e(10, 14).setText(QStringLiteral("12345678903"));
    e(10, 14).leave();
    // Page 10 has written the file, but page 4 was shown before that. It learns of the new
    // representative when it is shown again.
    EXPECT_TRUE(zastupnici(4).items().empty());
    prikazi(4);
    EXPECT_EQ(prikazano(zastupnici(4)), QStringList({"Porezni savjetnik d.o.o.<0>"}));
    // A file gone since keeps what the combo has.
    QFile::remove(zastupniciPut());
    // A missing file is not taken as an empty list, so the entry read earlier survives.
    prikazi(4);
    EXPECT_EQ(zastupnici(4).items().size(), 1u);
}

TEST_F(Zaglavlje, TypingOnOnePageLeavesTheOtherPagesFieldsUnchanged) {
    postaviZastupnike(QStringLiteral("pdvs_oibi_zastupnici.txt"));
    for (int s : {0, 4}) prikazi(s);
    // Taken after pages 0 and 4 have been shown, so anything that showing them may fill in is
    // already part of the comparison.
    const auto stranica0 = polja(QStringLiteral("pdv_13_"));
    const auto stranica4 = polja(QStringLiteral("pdv_14_"));
    prikazi(10);
    e(10, 1).setText(QStringLiteral("Tvrtka d.o.o."));
    e(10, 2).setText(QStringLiteral("Ana"));
    // Typing a first name empties the company name on the same page, since a taxpayer is either a
    // company or a person.
    EXPECT_EQ(e(10, 1).text(), QString());
    e(10, 8).setText(QStringLiteral("Zastupnik d.o.o."));
    e(10, 16).setText(QStringLiteral("Split"));
    // The rest goes through the other ways in which page 10 fills fields: a client, a
    // representative and the saving on leaving the identifier. The fields of the other two pages
    // must stay untouched by each of them.
    odaberi(k.get<ComboControl>(QStringLiteral("cb_baza_pdv_15")), QStringLiteral("Kovač / Ana"));
    odaberi(zastupnici(10), QStringLiteral("Đurđević/Žarko<1>"));
    e(10, 14).leave();
    EXPECT_EQ(polja(QStringLiteral("pdv_13_")), stranica0);
    EXPECT_EQ(polja(QStringLiteral("pdv_14_")), stranica4);
}

TEST(PamceniPopis, ListFilesAreReadAndWrittenByteForByte) {
    // This test does not use the fixture class, so it clears and makes the folder itself.
    QDir(paths::MapaVK()).removeRecursively();
    QDir().mkpath(paths::MapaVK());
    struct Slucaj {
        QString datoteka;
        bool sortiran;
        const char* izvor;
        const char* ocekivano;
    };
    const Slucaj slucajevi[] = {
        {DatotekaZastupnika(), false, "pdvs_oibi_zastupnici.txt", "pdvs_oibi_zastupnici.txt"},
        // Names by OIB are kept in the Croatian order of their letters.
        {DatotekaOibi(), true, "pdvs_oibi.txt", "pdvs_oibi_poredani.txt"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.izvor);
        PamceniPopis p(s.datoteka, s.sortiran);
        // With no file there, reading reports false and the list stays empty.
        EXPECT_FALSE(p.ucitaj());
        EXPECT_TRUE(p.redci().isEmpty());
        ASSERT_TRUE(QFile::copy(kFixtures + QLatin1String(s.izvor), p.put()));
        EXPECT_TRUE(p.ucitaj());
        // The file just read is deleted, so the bytes compared below can only come from spremi.
        // For the unsorted list they equal the source; the sorted list is compared with a second
        // fixture that has the lines in order.
        QFile::remove(p.put());
        p.spremi();
        EXPECT_EQ(bajtovi(p.put()), bajtovi(kFixtures + QLatin1String(s.ocekivano)));
    }
    PamceniPopis oibi(DatotekaOibi(), true);
    oibi.ucitaj();
    // Reads the sorted file that the last round of the loop has saved. The lookup is by the exact
    // name, so a small č finds nothing and gives an empty text.
    EXPECT_EQ(oibi.vrijednostZa(QStringLiteral("Čvor d.d.")), QStringLiteral("94577403194"));
    EXPECT_EQ(oibi.vrijednostZa(QStringLiteral("čvor d.d.")), QString());
    EXPECT_TRUE(oibi.dodaj(QStringLiteral("Beta\t44444444446")));
    // In a sorted list a new line is put in its place and not at the end; here "Beta" lands
    // second.
    EXPECT_EQ(oibi.redci().at(1), QStringLiteral("Beta\t44444444446"));
}

TEST_F(Zaglavlje, EachPageListsItsSavedDocumentsUnderItsOwnCode) {
    // The position in this list is the page number, so PDV_13 belongs to page 0 and PDV_15 to page
    // 10. Saved documents are listed under these codes, and a page that changed its code would no
    // longer find the ones saved before.
    const QStringList kodovi = {"PDV_13",   "PDVS_13",  "ZP_13",   "PDVK_13", "PDV_14", "PDVF_14",
                                "PDVMI_14", "PDVMU_14", "PDVK_14", "PPO_14",  "PDV_15"};
    const OpisObrasca& o = *registar.obrazac(kFormaPdv);
    for (int s = 0; s < kodovi.size(); ++s)
        EXPECT_EQ(o.stranica(s)->dokument.kodListe, kodovi[s]) << s;
    // The pages wired to the header have it; the others come with their own issues.
    for (int s = 0; s <= 10; ++s)
        EXPECT_EQ(ZaglavljeZaStranicu(s) != nullptr, s <= 4 || s >= 6) << s;
}

// The margin-scheme records have the short header: one name field, the
// address, the activity code and the identifier. The record of sales takes
// a text with " / " for a person; the record of purchases asks the client's
// kind, so a company with " / " in its name stays a company there.
TEST_F(Zaglavlje, TheShortHeaderOfTheMarginRecordsFillsFromTheClients) {
    // A company whose name looks like a person's text in the combo, which a split at " / " would
    // turn into "Cres d.o.o. Krk".
    klijenti.push_back(klijent(TKlijent::Drustvo(), QStringLiteral("Krk / Cres d.o.o."), {}, {},
                               QStringLiteral("Krk"), QStringLiteral("11111111119")));
    struct Slucaj {
        int stranica;
        const char16_t* odabrano;
        const char16_t* naziv;
        const char16_t* mjesto;
        const char16_t* oib;
    };
    // Both pages turn "Kovač / Ana" around into "Ana Kovač", because the short header has a single
    // name field. The company with the separator is tried on page 7 alone, where the client's kind
    // decides.
    const Slucaj slucajevi[] = {
        {6, u"Kovač / Ana", u"Ana Kovač", u"Zadar", u"69435151530"},
        {7, u"Kovač / Ana", u"Ana Kovač", u"Zadar", u"69435151530"},
        {6, u"Računovodstvo Šušnjar d.o.o.", u"Računovodstvo Šušnjar d.o.o.", u"Split",
         u"12345678903"},
        {7, u"Krk / Cres d.o.o.", u"Krk / Cres d.o.o.", u"Krk", u"11111111119"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(QString::fromUtf16(s.odabrano).toStdString());
        prikazi(s.stranica);
        const ZaglavljeStranice& t = *ZaglavljeZaStranicu(s.stranica);
        odaberi(k.get<ComboControl>(t.klijenti), QString::fromUtf16(s.odabrano));
        // The field numbers differ from the long header: the place is 2, the house number 4, the
        // activity code 5 and the identifier 6. The identifier of the first client has blanks
        // around it in the database and arrives without them.
        EXPECT_EQ(e(s.stranica, 1).text(), QString::fromUtf16(s.naziv));
        EXPECT_EQ(e(s.stranica, 2).text(), QString::fromUtf16(s.mjesto));
        EXPECT_EQ(e(s.stranica, 4).text(), QStringLiteral("7b"));
        EXPECT_EQ(e(s.stranica, 5).text(), QStringLiteral("69.20"));
        EXPECT_EQ(e(s.stranica, 6).text(), QString::fromUtf16(s.oib));
    }
}
