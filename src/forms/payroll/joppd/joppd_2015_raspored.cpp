/*
 * Describes the JOPPD form as tables of rows and then builds its controls from them. The static
 * functions return the rows for the tabs of pages A and B, the strip under page B, page C and the
 * bottom panel. izgradiRaspored registers those rows in kontrole_, then adds captions, click
 * handlers, page tabs and the navigation tree. Control names are the link between these steps, so
 * a name in the caption or action list must also stand in a table. The build ends by calling the
 * tree's own change handler, which brings up the start page.
 */
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_alati.h"
#include "forms/payroll/joppd/joppd_stope.h"

namespace veltrano::joppd {

namespace {

using S = QString;
using K = ControlKind;

// Name of a page-A control: a(72) gives jpd_1_72. NoviJoppd clears and klijentUvezi fills fields
// by the same names, so a number changed in the tables has to change there too.
QString a(int broj) {
    return QStringLiteral("jpd_1_%1").arg(broj);
}

// An amount of page A under its point and text.
FieldRow iznos(int broj, const char* tekst) {
    // The text is decoded as UTF-8 because the labels carry letters such as č and ž, which Latin-1
    // does not have.
    return {QString::fromUtf8(tekst), a(broj), K::Amount};
}

// A page-B entry field under its column's header.
FieldRow b(int broj) {
    // Label, name and kind all come from one column number, so the entry field follows page B's
    // column definitions; iznosB decides between an amount and plain text.
    return {Joppd2015::zaglavljaB().value(broj), Joppd2015::poljeB(broj),
            Joppd2015::iznosB(broj) ? K::Amount : K::Edit};
}

// The row carries no caption: izgradiRaspored sets it later by the button's name, so a button
// added with this helper also needs an entry in the caption list there. opis is just the row's
// description.
FieldRow gumb(const char* ime, const char* opis = "") {
    return {QString(), QString::fromLatin1(ime), K::Button, QString::fromUtf8(opis)};
}

}  // namespace

// The order gives the page indexes of pc_joppd_1_0, so a title put in the middle shifts the pages
// after it.
QStringList Joppd2015::stranice() {
    return {S("A"), S("B"), S("C"), S("Literatura"), S("Upute"), S("Primjeri")};
}

// Index 0 to 4 stands for appendix 1 to 5: gumbPriloga(2) gives sb_j_1_6, the button of Prilog 3.
// The range test comes before the array is read, and an index outside it gives an empty string.
QString Joppd2015::gumbPriloga(int stranica) {
    const char* const gumbi[] = {"sb_jpd_1_8", "sb_6_1", "sb_j_1_6", "sb_j_1_33", "sb_j_1_35"};
    return stranica >= 0 && stranica < 5 ? QString::fromLatin1(gumbi[stranica]) : QString();
}

// izgradiRaspored asks for tabs 0 to kTabovaA - 1, and the window's registration hands the same
// tables on as the page's fields, so a row added here reaches both. A new case also has to be
// covered by kTabovaA. An unknown tab gives an empty table.
FieldTable Joppd2015::poljaA(int tab) {
    switch (tab) {
        case 0:
            // An empty label marks a field that belongs with the row above it: 72 and 73 share
            // "Ime / prezime", 15 and 16 share "Ulica / broj".
            return {
                {S("Izvješće na dan"), S("jpd_1_1_dt"), K::Date},
                {QString(), a(1), K::Edit},
                {S("I. Oznaka izvješća"), a(2), K::Edit},
                {S("II. Vrsta izvješća"), a(3), K::Edit},
                {QString(), S("jpd_1_3_cb"), K::Combo},
                {S("Uvoz:"), S("rg_uvoz"), K::RadioGroup},
                {S("III.1.1 Naziv podnositelja"), a(4), K::Edit},
                {S("Ime / prezime"), a(72), K::Edit},
                {QString(), a(73), K::Edit},
                {S("III.1.2 Mjesto"), a(5), K::Edit},
                {S("Ulica / broj"), a(15), K::Edit},
                {QString(), a(16), K::Edit},
                {S("III.1.3 Adresa e-pošte"), a(6), K::Edit},
                {S("III.1.4 OIB podnositelja"), a(7), K::Edit},
                {S("III.1.5 Oznaka podnositelja"), a(8), K::Edit},
                {QString(), gumbPriloga(0), K::Button, S("Prilog 1: oznaka podnositelja")},
                {QString(), S("jpd_1_8_opis"), K::Edit},
                {S("III.2.1 Naziv obveznika"), a(9), K::Edit},
                {S("Ime / prezime"), a(74), K::Edit},
                {QString(), a(75), K::Edit},
                {S("III.2.2 Mjesto"), a(10), K::Edit},
                {S("Ulica / broj"), a(17), K::Edit},
                {QString(), a(18), K::Edit},
                {S("III.2.3 Adresa e-pošte"), a(11), K::Edit},
                {S("III.2.4 OIB obveznika"), a(12), K::Edit},
                {S("IV.1. Broj osoba za koje se podnosi izvješće"), a(13), K::Edit},
                {S("IV.2. Broj redaka s podacima na stranici B"), a(14), K::Edit},
                gumb("bt_A_kont_fr", "Formalna kontrola stranice A"),
            };
        case 1:
            // Rows follow the order of the report's points, while the number is only the control's
            // name, and the two can part: V.5 is field 39 but V.6 is field 77.
            return {
                iznos(33,
                      "V.1. Predujam poreza i prireza po osnovi nesamostalnog rada "
                      "(V.1.1 + V.1.2)"),
                iznos(34, "V.1.1 po osnovi plaće"),
                iznos(35, "V.1.2 po osnovi mirovine"),
                iznos(36, "V.2. po osnovi dohotka od kapitala"),
                iznos(37, "V.3. po osnovi dohotka od imovinskih prava"),
                iznos(38, "V.4. po osnovi dohotka od osiguranja"),
                iznos(39, "V.5. po osnovi primitaka koji se smatraju drugim dohotkom"),
                iznos(77, "V.6. po osnovi dohotka od kamata"),
            };
        case 2:
            return {
                iznos(40, "VI.1.1 po osnovi nesamostalnog rada"),
                iznos(41, "VI.1.2 po osnovi drugog dohotka"),
                iznos(42, "VI.1.3 po osnovi poduzetničke plaće"),
                iznos(43, "VI.1.4 za osiguranike prema posebnim propisima"),
                iznos(44, "VI.1.5 poseban doprinos za osobe osigurane u određenim okolnostima"),
                iznos(45, "VI.1.6 dodatni doprinos za staž s povećanim trajanjem"),
                iznos(78, "VI.1.7 osobe koje same obračunavaju doprinose"),
            };
        case 3:
            return {
                iznos(46, "VI.2.1 po osnovi nesamostalnog rada"),
                iznos(47, "VI.2.2 po osnovi drugog dohotka"),
                iznos(48, "VI.2.3 po osnovi poduzetničke plaće"),
                iznos(49, "VI.2.4 za osiguranike prema posebnim propisima"),
                iznos(50, "VI.2.5 dodatni doprinos za staž s povećanim trajanjem"),
                iznos(82, "VI.2.6 osobe koje same obračunavaju doprinose"),
            };
        case 4:
            // VI.3.1 to VI.3.10 run from 51 to 60 and the last two jump to 80 and 81, so a number
            // cannot be worked out from its point and each is written out.
            return {
                iznos(51, "VI.3.1 po osnovi nesamostalnog rada"),
                iznos(52, "VI.3.2 zaštita zdravlja na radu, nesamostalni rad"),
                iznos(53, "VI.3.3 po osnovi poduzetničke plaće"),
                iznos(54, "VI.3.4 zaštita zdravlja na radu, poduzetnička plaća"),
                iznos(55, "VI.3.5 po osnovi drugog dohotka"),
                iznos(56, "VI.3.6 poseban doprinos za zdravstvenu zaštitu u inozemstvu"),
                iznos(57, "VI.3.7 dodatni doprinos korisnika mirovina"),
                iznos(58, "VI.3.8 za osiguranike prema posebnim propisima"),
                iznos(59, "VI.3.9 zaštita zdravlja na radu prema posebnim propisima"),
                iznos(60, "VI.3.10 poseban doprinos za osobe osigurane u određenim okolnostima"),
                iznos(80, "VI.3.11 osobe koje same obračunavaju doprinose"),
                iznos(81,
                      "VI.3.12 zaštita zdravlja na radu, osobe koje same obračunavaju "
                      "doprinose"),
            };
        case 5:
            return {
                iznos(61, "VI.4.1 doprinos za zapošljavanje"),
                iznos(62, "VI.4.2 poseban doprinos za zapošljavanje osoba s invaliditetom"),
                iznos(76, "VI.4.3 doprinos za zapošljavanje, poduzetnička plaća"),
                iznos(79, "VI.4.4 osobe koje same obračunavaju doprinose"),
                iznos(63, "VII. Isplaćeni neoporezivi primici"),
                iznos(64, "VIII. Naplaćena kamata za doprinose II. stupa"),
            };
        case 6:
            // X.1 counts persons and is therefore a text field among the amounts; NoviJoppd
            // empties it, whereas it sets an amount such as X.2 to zero.
            return {
                iznos(83,
                      "IX. Neoporezivi primici nerezidenata koje isplaćuju neprofitne "
                      "organizacije"),
                {S("X.1. Broj osoba s invaliditetom koje je trebalo zaposliti"), a(85), K::Edit},
                iznos(86, "X.2. Obračunana novčana naknada"),
                {S("Sastavio: ime / prezime"), a(67), K::Edit},
                {QString(), a(68), K::Edit},
                {S("Sastavio"), a(66), K::Edit},
                {S("Datum i vrijeme"), S("de_pdvs_jpd_1_65_datum"), K::Date},
                {QString(), S("jpd_1_65_vrijeme"), K::Date},
                {S("Datum"), S("jpd_1_65_datum"), K::Edit},
                {S("Vremenska oznaka"), a(65), K::Edit},
                {S("Telefon / telefaks / e-pošta"), a(69), K::Edit},
                {QString(), a(70), K::Edit},
                {QString(), a(71), K::Edit},
            };
        default:
            return {};
    }
}

// Tabs 1 to 3 hold the columns of one payee line in order: 1 to 14, 15 to 30 and 31 to 37. The
// other tabs carry the page header, the maximum rates and the grid. As with page A, an unknown tab
// gives an empty table.
FieldTable Joppd2015::poljaB(int tab) {
    switch (tab) {
        case 0:
            return {
                {S("I. OIB podnositelja izvješća"), S("j_1_B_I"), K::Edit},
                {S("II. Oznaka izvješća"), S("j_1_B_II"), K::Edit},
                {S("III. Vrsta izvješća"), S("j_1_B_III"), K::Edit},
                {S("IV. Redni broj stranice"), S("j_1_B_IV"), K::Edit},
            };
        case 1: {
            FieldTable t{
                b(1),
                {S("Županija / grad"), S("cb_tz_zupa"), K::Combo},
                {QString(), S("cb_tz_grad"), K::Combo},
                b(2),
                {S("Županija / grad"), S("cb_zupa2"), K::Combo},
                {QString(), S("cb_grad2"), K::Combo},
                b(3),
                b(4),
                b(5),
                {QString(), gumbPriloga(1), K::Button, S("Prilog 2: oznaka stjecatelja")},
                gumb("Button3"),
                b(6),
                {QString(), gumbPriloga(2), K::Button, S("Prilog 3: oznaka primitka")},
                gumb("Button4"),
            };
            // Each of these four columns is followed by a combo named after it: b(7) by cb_j_1_7,
            // up to b(10) by cb_j_1_10.
            for (int n = 7; n <= 10; ++n) {
                t.push_back(b(n));
                t.push_back({QString(), QStringLiteral("cb_j_1_%1").arg(n), K::Combo});
            }
            t.push_back(b(11));
            t.push_back(b(12));
            t.push_back(b(13));
            // The date picker is a control apart from the column's own entry field, and likewise
            // for column 14.
            t.push_back({QString(), S("dt_j_1_13"), K::Date});
            t.push_back(b(14));
            t.push_back({QString(), S("dt_j_1_14"), K::Date});
            return t;
        }
        case 2: {
            FieldTable t;
            // Rows appear in the order they are pushed, so b(n) goes in before the extras of its
            // column: b(16) is followed by two buttons and the check box, b(27) and b(28) by one
            // button each.
            for (int n = 15; n <= 30; ++n) {
                t.push_back(b(n));
                // The quick calculations stand beside the point they fill.
                if (n == 16) {
                    t.push_back(gumb("bt_12"));
                    t.push_back(gumb("Button8"));
                    t.push_back({S("II. stup"), S("cb_ii_stup"), K::CheckBox,
                                 S("Uključiti ili isključiti II. stup mirovinskog")});
                }
                if (n == 27) t.push_back(gumb("bt_13_2"));
                if (n == 28) t.push_back(gumb("Button5"));
            }
            return t;
        }
        case 3:
            // Only the b() rows are columns of the payee line; ce_prirez and the buttons stand
            // among them as aids to the entry.
            return {
                {S("Stopa prireza"), S("ce_prirez"), K::Amount, S("Stopa prireza")},
                gumb("Button6"),
                b(31),
                b(32),
                b(33),
                {QString(), gumbPriloga(3), K::Button, S("Prilog 4: oznaka neoporezivog primitka")},
                b(34),
                b(35),
                {QString(), gumbPriloga(4), K::Button, S("Prilog 5: oznaka načina isplate")},
                b(36),
                gumb("Button7"),
                b(37),
                gumb("Button2"),
            };
        case 4: {
            // The maximum rates of the mathematical control, kept in the
            // rates file by the button under them.
            FieldTable t;
            // The rows are taken from poljaStopa, so a rate added to that list gets its field here
            // by itself, and the save button still comes last.
            for (const PoljeStope& p : poljaStopa()) t.push_back({p.natpis, p.polje, K::Amount});
            t.push_back(
                {S("Spremi promjenu"), S("bt_stope_spremi"), K::Button, S("Spremi promjenu")});
            return t;
        }
        case 5:
            return {{QString(), S("sg_str_B"), K::Grid}};
        default:
            return {};
    }
}

// Three rows open a line with their label: Primatelj, Unos and Lista primatelja. Buttons without a
// label continue the line they follow, while a labelled row that should do so has to be passed
// through uzPrethodni, as the quick list is.
FieldTable Joppd2015::ispodB() {
    // Three short lines, so that most of the page stays in view: the moves
    // between lines, the line's commands, the payee quick list.
    const auto uzPrethodni = [](FieldRow r) {
        // r is taken by value, so the mark is set on a copy and the row handed in stays as it was.
        r.column = kBeside;
        return r;
    };
    FieldTable t{
        {S("Primatelj"), S("bt_B_prvi"), K::Button},
        gumb("bt_B_ptrethodni"),
        gumb("bt_B_sljedeci"),
        gumb("bt_B_zadnji"),
        uzPrethodni({S("Primatelji na stranici B"), S("cb_B_primatelji"), K::Combo}),
        {S("Unos"), S("bt_j_1_dodaj"), K::Button},
        gumb("bt_j_1_azuriraj"),
        gumb("bt_B_obrisi_polja"),
        gumb("bt_kontrola_1_formalna_B", "Formalna kontrola tekućeg primatelja"),
        gumb("bt_kontrola_2_matematicka", "Matematička kontrola tekućeg primatelja"),
        {S("Lista primatelja"), S("cb_sg_str_B"), K::Combo,
         S("Odabrani primatelj vraća točke 2. do 7.2.")},
        gumb("SpeedButton1", "Briše odabranog primatelja iz liste."),
        gumb("SpeedButton2", "Upisuje polja 2. do 9. u odabranog primatelja liste."),
    };
    // The tools' rows join the last line in the order AlatiJoppd gives them; without the mark a
    // labelled one would open a fourth line.
    for (const FieldRow& r : AlatiJoppd::ispodB()) t.push_back(uzPrethodni(r));
    return t;
}

// The four move buttons have names of their own but are wired to page B's handlers in
// izgradiRaspored, so a move made here is the same move as on page B. A change to those handlers
// affects both pages.
FieldTable Joppd2015::poljaC() {
    return {
        {S("Redak"), S("bt_sg_pocetak"), K::Button},
        gumb("bt_sg_prethodni"),
        gumb("bt_sg_iduci"),
        gumb("bt_sg_kraj"),
        gumb("bt_sg_minus"),
        {QString(), S("sg_j_1"), K::Grid},
    };
}

FieldTable Joppd2015::donjiPanel() {
    FieldTable t{
        {S("Automatski izračun (uključen/isključen)"), S("cb_automatika"), K::CheckBox},
        {S("Trajanje opisa polja"), S("cb_hint"), K::CheckBox},
    };
    // Index 1 is cb_hint, which shares the line of cb_automatika. A row inserted ahead of it would
    // receive the mark instead, so the index has to follow the row.
    t[1].column = kBeside;
    return t;
}

QStringList Joppd2015::napomene() {
    return {S("Polja označena plavom bojom popunjavaju se automatski"),
            S("Automatski izračun je u skladu s vrijednostima točaka III.5. na str. A i 6.1. i "
              "6.2. na str. B")};
}

void Joppd2015::izgradiRaspored() {
    auto& k = kontrole_;
    // The tables are registered first because the captions and handlers below fetch these controls
    // by name and work on the reference they get back.
    for (int t = 0; t < kTabovaA; ++t) k.addFields(poljaA(t));
    for (int t = 0; t < kTabovaB; ++t) k.addFields(poljaB(t));
    k.addFields(ispodB());
    k.addFields(poljaC());
    k.addFields(donjiPanel());

    // A caption does not identify a button: bt_12 and Button2 both read "11.", Button3 and Button4
    // both read "0000". Only the control name tells them apart.
    const std::pair<const char*, const char*> natpisi[] = {
        {"bt_B_prvi", "Prvi primatelj"},
        {"bt_B_ptrethodni", "Prethodni primatelj"},
        {"bt_B_sljedeci", "Idući primatelj"},
        {"bt_B_zadnji", "Zadnji primatelj"},
        {"bt_j_1_dodaj", "Novi primatelj"},
        {"bt_j_1_azuriraj", "Ažuriraj primatelja"},
        {"bt_B_obrisi_polja", "Obriši sva polja unosa"},
        {"bt_kontrola_1_formalna_B", "Formalna kontrola tekućeg primatelja"},
        {"bt_kontrola_2_matematicka", "Matematička kontrola tekućeg primatelja"},
        {"bt_A_kont_fr", "Formalna kontrola stranice A"},
        {"bt_sg_pocetak", "Prvi"},
        {"bt_sg_prethodni", "Prethodni"},
        {"bt_sg_iduci", "Idući"},
        {"bt_sg_kraj", "Zadnji"},
        {"bt_sg_minus", "Obriši odabranoga"},
        {"SpeedButton1", "Obriši"},
        {"SpeedButton2", "Promijeni"},
        {"bt_12", "11."},
        {"Button2", "11."},
        {"bt_13_2", "12.1+12.2"},
        {"Button5", "11-13.1-13.2"},
        {"Button7", "11-13.1-13.2-14.1-14.2+15.2"},
        {"Button6", "Porez i prirez"},
        {"Button8", "12.1/12.2/12.3/12.4/12.5"},
        {"Button3", "0000"},
        {"Button4", "0000"},
    };
    for (const auto& [n, t] : natpisi) k.get<ButtonControl>(S(n)).setCaption(QString::fromUtf8(t));
    // The names come from gumbPriloga, as they do in the tables, so a renamed button needs a
    // change in one place only. The bound has to match the array there, since an index past it
    // would look up an empty name.
    for (int p = 0; p < 5; ++p) k.get<ButtonControl>(gumbPriloga(p)).setCaption(S("Nađi"));
    k.get<ComboControl>(S("cb_sg_str_B")).setText(S("Odaberite ..."));

    // The handlers all take nothing and return nothing, which lets a single list and loop wire
    // them; one with parameters would need its own setOnChange call.
    const std::pair<const char*, void (Joppd2015::*)()> radnje[] = {
        {"bt_B_prvi", &Joppd2015::bt_B_prviClick},
        {"bt_B_ptrethodni", &Joppd2015::bt_B_ptrethodniClick},
        {"bt_B_sljedeci", &Joppd2015::bt_B_sljedeciClick},
        {"bt_B_zadnji", &Joppd2015::bt_B_zadnjiClick},
        {"bt_sg_pocetak", &Joppd2015::bt_B_prviClick},
        {"bt_sg_prethodni", &Joppd2015::bt_B_ptrethodniClick},
        {"bt_sg_iduci", &Joppd2015::bt_B_sljedeciClick},
        {"bt_sg_kraj", &Joppd2015::bt_B_zadnjiClick},
        {"bt_j_1_dodaj", &Joppd2015::bt_j_1_dodajClick},
        {"bt_j_1_azuriraj", &Joppd2015::bt_j_1_azurirajClick},
        {"bt_B_obrisi_polja", &Joppd2015::bt_B_obrisi_poljaClick},
        {"bt_sg_minus", &Joppd2015::bt_sg_minusClick},
        {"SpeedButton1", &Joppd2015::SpeedButton1Click},
        {"SpeedButton2", &Joppd2015::SpeedButton2Click},
    };
    for (const auto& radnja : radnje) {
        // The member pointer is copied so that the lambda holds it by value. radnje is a local
        // array, gone by the time a button is pressed, and a captured reference to its element
        // would dangle.
        const auto f = radnja.second;
        k.get<ButtonControl>(S(radnja.first)).setOnChange([this, f] { (this->*f)(); });
    }

    // The page controls and the tree stand in none of the field tables, so they are added one by
    // one: the outer pages here, the tabs of A and B after their titles are collected.
    auto& pc = k.add<PageControl>(S("pc_joppd_1_0"));
    pc.setPages(stranice());
    QStringList tabA, tabB;
    // Tab titles are the level-1 entries of stablo(), which keeps tabs and tree in the same words
    // and order. Letter A goes to page A's tabs; a level-1 entry with another letter lands among
    // page B's.
    for (const Cvor& c : stablo()) {
        if (c.razina != 1) continue;
        (c.slovo == S("A") ? tabA : tabB) << c.tekst;
    }
    k.add<PageControl>(S("pc_joppd_1_a")).setPages(tabA);
    k.add<PageControl>(S("pc_joppd_1_b")).setPages(tabB);

    // stablo_ is the tree control, a local reference despite the trailing underscore; stablo() is
    // the list of entries it shows.
    auto& stablo_ = k.add<TreeControl>(S("fc_joppd_1"));
    stablo_.setHint(S("Odaberite dio"));
    std::vector<TreeNode> cvorovi;
    // Entries of all levels go in, unlike in the tab loop above, so a node's position equals its
    // position in stablo(). Leaving one out would shift the positions after it.
    for (const Cvor& c : stablo()) cvorovi.push_back({c.tekst, c.slovo, c.opis, c.razina});
    stablo_.setNodes(std::move(cvorovi));
    // The tree is fetched by name at each change and its selection passed to fc_joppd_1Change, the
    // function that also opens the start page below.
    stablo_.setOnChange(
        [this] { fc_joppd_1Change(kontrole_.get<TreeControl>(S("fc_joppd_1")).selected()); });
    // Giving this as the context makes Qt drop the connections when the engine is destroyed, so
    // the lambda cannot run on a dead object. They are made before the closing call, so an update
    // it causes in a page control also reaches stranicaPrikazana.
    for (const char* pc : {"pc_joppd_1_0", "pc_joppd_1_a", "pc_joppd_1_b"})
        connect(&k.get(S(pc)), &Control::updated, this, [this] { stranicaPrikazana(); });
    // Page A and its first tab show at the start.
    fc_joppd_1Change(1);
}

}  // namespace veltrano::joppd
