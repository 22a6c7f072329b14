/*
 * Describes the pages of the return as data: which blocks a page has, and which controls, captions
 * and lengths belong to them. The amount lines sit in one static table ordered by page, and iznos
 * turns its entries into field rows. Two pages go another way: podaci writes its rows out by hand,
 * and dioIX adds periods, rates and notes to the amounts of its table entry. blokoviStranice picks
 * the route, svaPolja joins the results of all pages, and natpisRetka searches the table
 * backwards, from control name to caption. No other state is kept, so calls may come in any order.
 */
#include <array>
#include <initializer_list>

#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/controls/controls.h"

namespace veltrano::pd2016 {
namespace {

using S = QString;
using K = ControlKind;

// An amount line of the return: its number on the official form, its field
// and its caption.
struct Redak {
    // Text, not a number, because of sub-lines such as 34.1 and of the months row, where it is
    // empty. It is no key either: 37 stands on two rows, fields 242 and 142.
    const char16_t* broj;
    int polje;
    // iznos puts the line number in front of it. Like the other strings of the table it is a
    // literal, so the raw pointer stays valid for the whole run.
    const char16_t* natpis;
};

// A titled group of amount lines that becomes one block on its page. A page may hold several:
// parts IV, V and VI share one.
struct Dio {
    const char16_t* naslov;
    std::vector<Redak> redci;
};

// The pages' parts, in the order of the official form.
const std::array<std::vector<Dio>, kBrojStranica>& dijelovi() {
    // The position in the outer array is the page index that blokoviStranice looks up, so pages
    // cannot be reordered here alone. The first entry is empty because that page has no amount
    // lines in this table. An entry left out at the end would still compile and give an empty
    // page, as missing array elements become empty vectors. The table is built on the first call
    // and lives until the program ends, so callers may hold the reference.
    static const std::array<std::vector<Dio>, kBrojStranica> d = {{
        {},
        {{u"I. DOBIT / GUBITAK IZ RAČUNA DOBITI I GUBITKA",
          {{u"1", 51, u"UKUPNI PRIHODI"},
           {u"2", 89, u"UKUPNI RASHODI"},
           {u"3", 135, u"DOBIT (r. br. 1 - r. br. 2)"},
           {u"4", 137, u"GUBITAK (r. br. 2. - r. br. 1.)"}}}},
        {{u"II. POVEĆANJA DOBITI / SMANJENJA GUBITKA",
          {{u"5", 109, u"Amortizacija (čl. 12. st. 13., 16., 17., 18. i 19. Zakona)"},
           {u"6", 111, u"70% troškova reprezentacije (čl. 7. st. 1. t. 3. Zakona)"},
           {u"7", 113, u"30% troškova za osobni prijevoz (čl. 7. st. 1. t. 4. Zakona)"},
           {u"8", 115,
            u"Manjkovi na imovini iznad visine utvrđene odlukom Hrvatske gospodarske komore, "
            u"odnosno Hrvatske obrtničke komore (čl. 7. st. 1. t. 5. Zakona)"},
           {u"9", 117, u"Rashodi utvrđeni u postupku nadzora (čl. 7. Zakona)"},
           {u"10", 119,
            u"Troškovi prisilne naplate poreza i druguh davanja (čl. 7. st. 1. t. 6. Zakona)"},
           {u"11", 121, u"Troškovi kazni za prekršaje i prijestupe (čl. 7. st. 1. t. 7. Zakona)"},
           {u"12", 123, u"Zatezne kamate između povezanih osoba (čl. 7. st. 1. t. 8. Zakona)"},
           {u"13", 125,
            u"Povlastice i drugi oblici imovinskih koristi (čl. 7. st. 1. t. 9. Zakona)"},
           {u"14", 127, u"Rashodi darovanja iznad propisanih svota (čl. 7. st. 1. t. 10. Zakona)"},
           {u"15", 129, u"Kamate na zajmove dioničara i članova društva (čl. 8. Zakona)"},
           {u"16", 131, u"Kamate između povezanih osoba (čl. 14. Zakona)"},
           {u"17", 133, u"Rashodi od nerealiziranih gubitaka (čl. 7. st. 1. t. 1. Zakona)"},
           {u"18", 245,
            u"Amortizacija iznad propisanih stopa (čl. 12. st. 5. i 6. Zakona i 22. Pravilnika)"},
           {u"19", 100,
            u"Iznos povećanja porezne osnovice zbog promjene metode utvrđivanja porezne "
            u"osnovice (čl. 16. Zakona)"},
           {u"20", 101, u"Vrijednosno usklađenje i otpis potraživanja (čl.  9. Zakona)"},
           {u"21", 102, u"Vrijednosno usklađenje zaliha (čl. 10. Zakona)"},
           {u"22", 103, u"Vrijednosno usklađenje financijske imovine (čl. 10. Zakona)"},
           {u"23", 104, u"Troškovi rezerviranja (čl. 11. Zakona)"},
           {u"24", 105,
            u"Povećanja porezne osnovice za sve druge rashode (čl. 7. st. 1. t. 13. Zakona) i "
            u"ostala povećanja"},
           {u"25", 106,
            u"Povećanja dobiti za ostale prihode i druga povećanja dobiti (čl. 17. st. 5., 6. "
            u"i 7. Zakona, čl. 6. st. 7. Zakona i čl. 12.a Pravilnika)"},
           {u"26", 107, u"UKUPNA POVEĆANJA DOBITI / SMANJENJA GUBITKA (red. br. 5 do 25)"}}}},
        {{u"III. SMANJENJA DOBITI / POVEĆANJA GUBITKA",
          {{u"27", 90, u"Prihodi od dividendi i udjela u dobiti (čl. 6. st. 1. t. 1. Zakona)"},
           {u"28", 91, u"Reinvestirana dobit ( čl. 6. st. 1. t. 6. Zakona i čl. 12.a Pravilnika)"},
           {u"29", 92,
            u"Prihodi od naplaćenih otpisanih potraživanja (čl. 6. st. 1. t. 3. Zakona)"},
           {u"30", 93,
            u"Nerealizirani dobici i ostali rashodi ranijih razdoblja (čl. 6. st. 1. t. 2. i "
            u"st. 2. Zakona)"},
           {u"31", 94, u"Smanjenje dobiti za ostale prihode"},
           {u"32", 52,
            u"Smanjenje dobiti zbog promjene metode utvrđivanja porezne osnovice (čl. 16. "
            u"Zakona)"},
           {u"33", 95,
            u"Trošak amortizacije koji ranije nije bio priznat (čl. 6. st. 1. t. 4. Zakona)"},
           {u"34", 96,
            u"Ukupni iznos državnih potpora, čl. 6. st. 1. t. 5. Zakona (r. br. 34.1. do r. "
            u"br. 34.2.)"},
           {u"34.1", 97, u"Državna potpora za obrazovanje i izobrazbu (čl. 14. Pravilnika)"},
           {u"34.2", 98, u"Državna potpora za istraživačko razvojne projekte (čl. 15. Pravilnika)"},
           {u"35", 53, u"UKUPNA SMANJENJA DOBITI / POVEĆANJA GUBITKA (r. br. 27 do 34)"}}}},
        {{u"IV. POREZNA OSNOVICA",
          {{u"36", 140,
            u"Dobit nakon povećanja i smanjenja (r. br. 3 + r. br. 26 - r. br. 35 ili r. br. "
            u"26 - r. br. 4 - r. br. 35)"},
           {u"37", 242, u"Preneseni porezni gubitak - upisati ovdje:"},
           {u"37", 142, u"Preneseni porezni gubitak (čl. 17. Zakona) do visine r. br. 36"},
           {u"38", 144, u"Porezna osnovica (r. br. 36 - r. br. 37)"}}},
         {u"V. POREZNI GUBITAK",
          {{u"39", 170,
            u"Dobit ili gubitak nakon povećanja i smanjenja (manji od prenesenog gubitka)"},
           {u"40", 172, u"Preneseni porezni gubitak (čl. 17. Zakona)"},
           {u"41", 174, u"Porezni gubitak za prijenos (r. br. 39 - r. br. 40)"}}},
         {u"VI. POREZNA OBVEZA",
          {{u"42", 177, u"Porezna osnovica (r. br. 38)"},
           {u"43", 179, u"Porezna stopa (čl. 28. Zakona)"},
           {u"44", 181, u"Porezna obveza (r. br. 42 x r. br. 43)"}}}},
        {{u"VII. OLAKŠICE, OSLOBOĐENJA I POTICAJI",
          {{u"45", 184,
            u"Olakšice i oslobođenja za potpomognuta područja (r. br. 46. + r. br. 47.)"},
           {u"46", 253,
            u"Olakšice i oslobođenja na području I. skupine i Grada Vukovara (čl. 28.a st. 1. "
            u"Zakona i čl. 42. Pravilnika)"},
           {u"47", 199,
            u"Olakšice i oslobođenja na području II. skupine (čl. 28.a st. 2. Zakona i čl. 42. "
            u"Pravilnika)"},
           {u"48", 201,
            u"Olakšice za korisnike slobodne zone (r. br. 48.1. + r. br. 48.2. + r. br. 48.3.)"},
           {u"48.1", 203, u"Iznos olakšice za korisnike slobodne zone (čl. 43. Pravilnika)"},
           {u"48.2", 205, u"Olakšice za korisnike slobodne zone (čl. 43. Pravilnika)"},
           {u"48.3", 255, u"Olakšice za korisnike slobodne zone (čl. 43. Pravilnika)"},
           {u"49", 207, u"Poticaji za ulaganja (r. br. 49.1. do r. br. 49.4.)"},
           {u"49.1", 209, u"Iznos olakšice za mikropoduzetnike uz primjenu umanjene stope za 50%"},
           {u"49.2", 211, u"Iznos olakšice uz primjenu umanjene stope za 50%"},
           {u"49.3", 213, u"Iznos olakšice uz primjenu umanjene stope za 75%"},
           {u"49.4", 215, u"Iznos olakšice uz primjenu umanjene stope za 100%"},
           {u"50", 54, u"Poticaji za ulaganja (r. br. 50.1. do r. br. 50.4.)"},
           {u"50.1", 55, u"Iznos olakšice uz primjenu umanjene stope za 50% i/ili stope 10%"},
           {u"50.2", 256, u"Iznos olakšice uz primjenu umanjene stope za 65% i/ili stope 7%"},
           {u"50.3", 257, u"Iznos olakšice uz primjenu umanjene stope za 85% i/ili stope 3%"},
           {u"50.4", 258, u"Iznos olakšice uz primjenu umanjene stope za 100% i/ili stope 0%"},
           {u"51", 259, u"UKUPNO POTICAJI ZA ULAGANJA (r. br. 49. + r. br. 50.)"},
           {u"52", 56,
            u"UKUPNO OLAKŠICE, OSLOBOĐENJA I POTICAJI (r. br. 45. + r. br. 48. + r. br. "
            u"51.)"}}}},
        {{u"VIII. POREZNA OBVEZA, PREDUJMOVI I RAZLIKA",
          {{u"53", 220, u"Porezna obveza (r. br. 44 - r. br. 52)"},
           {u"54", 222, u"Uračunavanje poreza plaćenog u inozemstvu (čl. 30. Zakona)"},
           {u"55", 224, u"Porezna obveza (r. br. 53 - r. br. 54)"},
           {u"56", 226, u"Uplaćeni predujmovi"},
           {u"57", 228, u"Razlika za uplatu (r. br. 55 - r. br. 56)"},
           {u"58", 230, u"Razlika za povrat (r. br. 56 - r. br. 55)"},
           {u"59", 232,
            u"Predujmovi za sljedeće porezno razdoblje (čl. 47. st. 3. t. 59. Pravilnika)"},
           {u"", 241,
            u"Broj mjeseci poslovanja u poreznom razdoblju za koji se podnosi ova prijava"}}}},
        {{u"IX. OBVEZA DOPRINOSA PO OSNOVI OBAVLJANJA DRUGE DJELATNOSTI",
          {{u"62", 285, u"Broj mjeseci obavljanja samostalne djelatnosti"},
           {u"63", 286, u"Broj mjeseci obavljanja druge djelatnosti"},
           {u"64", 287, u"Dobit od obavljanja druge djelatnosti (r. br. 63 / 12 x r. br. 3)"},
           {u"65", 288,
            u"Najviša osnovica za mjesece obavljanja druge djelatnosti (r. br. 63 / 12 x "
            u"propisana godišnja osnovica)"},
           {u"66", 289, u"Osnovica za obračun doprinosa (manji iznos od r. br. 64 i r. br. 65)"},
           {u"67", 290,
            u"Doprinos za mirovinsko osiguranje na temelju generacijske solidarnosti (čl. 13. "
            u"Zakona o doprinosima)"},
           {u"68", 291,
            u"Doprinos za mirovinsko osiguranje na temelju individualne kapitalizirane štednje "
            u"(čl. 17. Zakona o doprinosima)"},
           {u"69", 292,
            u"Doprinos za obvezno zdravstveno osiguranje (čl. 14. Zakona o doprinosima)"}}}},
    }};
    return d;
}

// The five date pairs of lines 60 and 61: the first field of each pair.
constexpr std::array<int, 5> kSamostalna = {265, 267, 269, 271, 273};
// The closing date has the next number, so 275 pairs with 276 and 283 with 284. The steps of two
// match razdoblja in the XML code, which counts the same fields from 265 and 275; a change here
// has to be made there as well.
constexpr std::array<int, 5> kDruga = {275, 277, 279, 281, 283};

// Only label, control name and kind are given; the other members of the row keep their defaults.
// natpisRetka hands out the same label, so a new format here shows there too.
FieldRow iznos(const Redak& r) {
    const QString broj = QString::fromUtf16(r.broj);
    // Field 51 gets the label "1. UKUPNI PRIHODI". The months row, field 241, has an empty number
    // and would otherwise begin with a stray dot and space.
    return {broj.isEmpty() ? QString::fromUtf16(r.natpis)
                           : broj + S(". ") + QString::fromUtf16(r.natpis),
            db(r.polje), K::Amount};
}

// Gives twelve rows for five pairs: ten dates, then two buttons. Both button names are plain
// strings, so swapping them compiles without a word. The clearing button is passed first, although
// its row is added last.
FieldTable datumi(const std::array<int, 5>& parovi, const char* obrisi, const char* godina) {
    FieldTable t;
    for (size_t i = 0; i < parovi.size(); ++i) {
        // The index counts from zero and the captions from one: with kSamostalna and i = 1 the
        // label is "2. razdoblje od" on db_267, and the row after it is db_268.
        t.push_back({S("%1. razdoblje od").arg(i + 1), db(parovi[i]), K::Date});
        // The members in between are spelled out only to reach the last one, kBeside, which sets
        // the closing date next to its opening date.
        t.push_back({S("do"), db(parovi[i] + 1), K::Date, {}, false, 0, false, {}, kBeside});
    }
    t.push_back({{}, S::fromLatin1(godina), K::Button});
    t.push_back({{},
                 S::fromLatin1(obrisi),
                 K::Button,
                 S("Obriši sve datume"),
                 false,
                 0,
                 false,
                 {},
                 kBeside});
    return t;
}

// The receipt box of the tax administration stays hidden, its fields saved.
bool nikad(const ControlRegistry&) {
    // Takes the registry only to fit the condition slot of a row and ignores it. Rows that use it
    // are still in the table, so svaPolja lists them; removing the rows instead would take them
    // off that list.
    return false;
}

// Several entries pair a chooser with a db_ field next to it, such as dePgOd with db_34 or deNadn
// with db_236. The checks and the XML document read db_34, db_35 and db_236, so the second half of
// such a pair is not mere decoration.
std::vector<BlokPolja> podaci() {
    const S broj = S("Otipkati samo broj!");
    // Makes an edit row with a length limit and the message for refused input. The message is
    // assigned afterwards because the brace list does not reach that member. broj is captured by
    // reference, which holds because the lambda is used only during this call.
    const auto znamenke = [&broj](const QString& natpis, const QString& ime, int duljina) {
        FieldRow r{natpis, ime, K::Edit, {}, false, duljina, true};
        r.refusalMessage = broj;
        return r;
    };
    // The length of 4 agrees with the export check, which reports a branch code of fewer than four
    // characters. The row has a name of its own because readOnly is set on top of what znamenke
    // returns.
    FieldRow sifra = znamenke(S("Šifra ispostave"), db(11), 4);
    sifra.readOnly = true;
    return {
        {S("Porezna uprava"),
         {{S("Područni ured"), S("cb_podrucni_ured"), K::Combo},
          {{}, db(5), K::Edit, {}, true, 0, false, {}, kBeside},
          {S("Ispostava"), S("cb_ispostava"), K::Combo},
          {{}, db(7), K::Edit, {}, true, 0, false, {}, kBeside},
          sifra}},
        {S("Vrsta prijave"),
         {{S("Likvidacija"), db(262), K::CheckBox},
          {S("Rješenje PU o različitom razdoblju od kalendarskog"),
           db(263),
           K::CheckBox,
           {},
           false,
           0,
           false,
           {},
           kBeside},
          {S("Oznaka"), db(264), K::Edit, {}, true, 1},
          {{}, S("SpeedButton1"), K::Button, S("Obriši oznaku"), false, 0, false, {}, kBeside}}},
        {S("Porezni obveznik"),
         {{S("Fizička osoba (ime i prezime)"), db(99), K::CheckBox},
          {S("Naziv"), db(13), K::Edit, {}, false, 128},
          {S("Ime"), db(14), K::Edit, {}, false, 128},
          {S("Prezime"), db(18), K::Edit, {}, false, 128},
          znamenke(S("OIB"), db(16), 11),
          {S("Naselje"), db(20), K::Edit, {}, false, 128},
          {S("Ulica i kućni broj"), db(22), K::Edit, {}, false, 128},
          {S("Kućni broj"), db(10), K::Edit, {}, false, 10, false, {}, kBeside}}},
        {S("Računi"),
         {{{}, S("sg_racuni"), K::Grid},
          {S("Odabrati banku"), S("cb_ziro_1"), K::Combo},
          {S("Vodeći broj"), S("bnk_pcb"), K::Edit, {}, true, 7},
          [&] {
              // A lambda called on the spot, because the row from znamenke still needs its column
              // and an initializer list has no room for statements.
              FieldRow r = znamenke(S("Upisati drugi dio broja"), S("bnk_ddb"), 15);
              r.column = kBeside;
              return r;
          }(),
          {S("Naziv banke"), S("bnk_nzb"), K::Edit, {}, true},
          {S("Sjedište"), S("bnk_sjd"), K::Edit, {}, false, 0, false, {}, kBeside},
          {{},
           S("SpeedButton2"),
           K::Button,
           S("1. odabrati banku\r\n2. upisati drugi dio broja računa\r\n3. korigirati "
             "sjedište\r\n4. unijeti u odabrani red \r\nProgram kreira IBAN i unosi ga u "
             "tablicu u kolonu \"Broj računa\"")},
          {{}, S("bt_tablica_red_dodaj"), K::Button, {}, false, 0, false, {}, kBeside},
          {{}, S("bt_tablica_red_brisi"), K::Button, {}, false, 0, false, {}, kBeside}}},
        {S("Djelatnost"),
         {{S("Šifra djelatnosti"), db(29), K::Edit, {}, false, 4},
          {{}, S("sb_nkd"), K::Button, S("Popuni iz NKD 2007"), false, 0, false, {}, kBeside},
          {S("Naziv djelatnosti"), db(243), K::Edit}}},
        {S("Porezno razdoblje"),
         {{S("Od"), S("dePgOd"), K::Date},
          {{}, db(34), K::Edit, {}, true, 0, false, {}, kBeside},
          {S("Do"), S("dePgDo"), K::Date},
          {{}, db(35), K::Edit, {}, true, 0, false, {}, kBeside},
          {{}, S("lb_godina_pravila"), K::Label}}},
        {S("Ostali podaci"),
         {znamenke(S("Broj zaposlenih prema satima rada na kraju razdoblja"), db(40), 6),
          {S("Nadnevak"), S("deNadn"), K::Date},
          {{}, db(236), K::Edit, {}, true, 0, false, {}, kBeside},
          {S("Vrijeme izrade"), S("DateTimePicker1"), K::Date},
          {S("Nadnevak i vrijeme izrade za ePoreznu"), db(260), K::Edit, {}, true, 19},
          {S("Sastavio (ime i prezime)"), db(261), K::Edit, {}, false, 128}}},
        {S("Potvrda primitka prijave"),
         {{S("Primljeno"), db(44), K::Edit, {}, true, 0, false, nikad},
          {{}, S("deNadnevak"), K::Date, {}, false, 0, false, nikad},
          {S("Potpis"), db(47), K::Edit, {}, true, 0, false, nikad},
          // The import is a menu command; its tool-bar button stays hidden.
          {{}, S("btUvoz"), K::Button, {}, false, 0, false, nikad}}},
    };
}

// Gives five blocks: two tables of periods, the amounts of part IX, the rates and the notes. Only
// the amounts come from dijelovi, so natpisRetka finds no caption for the dates or the rates.
std::vector<BlokPolja> dioIX() {
    std::vector<BlokPolja> b;
    b.push_back({S("60. Razdoblje obavljanja samostalne djelatnosti"),
                 datumi(kSamostalna, "Button10", "Button9")});
    b.push_back(
        {S("61. Razdoblje obavljanja druge djelatnosti"), datumi(kDruga, "Button11", "Button12")});
    FieldTable ix;
    // Index 0 is valid because this page's table entry holds one part. If the entry were empty,
    // the access would run out of bounds.
    for (const Redak& r : dijelovi()[DioIX][0].redci) ix.push_back(iznos(r));
    b.push_back({QString::fromUtf16(dijelovi()[DioIX][0].naslov), ix, {S("Iznos")}});
    // db_297a is the list to choose from and db_297 the field beside it. The XML document takes
    // the status code from db_297, so the two belong together.
    b.push_back({S("Osnovica i stope doprinosa"),
                 {{S("Propisana godišnja osnovica za drugu djelatnost"), db(293), K::Amount},
                  {S("Stopa doprinosa (čl. 13.) %"), db(294), K::Amount},
                  {S("Stopa doprinosa (čl. 17.) %"), db(295), K::Amount},
                  {S("Stopa doprinosa (čl. 14.) %"), db(296), K::Amount},
                  {S("Status obveznog mirovinskog osiguranja"), S("db_297a"), K::Combo},
                  {{}, db(297), K::Amount, {}, true, 0, false, {}, kBeside}}});
    b.push_back({S("Napomene"), {{{}, S("mm_napomene"), K::Memo, {}, true}}});
    return b;
}

}  // namespace

// Adds no leading zeros: 5 gives db_5. The import's table spells such names out and the XML code
// passes the prefix to fillFields, so a change here has to reach both.
QString db(int n) {
    return S("db_") + QString::number(n);
}

// Takes a page index from 0 to kBrojStranica - 1; the array access below is not range-checked. The
// blocks are built afresh on each call and belong to the caller.
std::vector<BlokPolja> blokoviStranice(int stranica) {
    if (stranica == Podaci) return podaci();
    // Has to come before the general path. The table has an entry for this page too, and the loop
    // below would give its amounts without the periods, rates and notes.
    if (stranica == DioIX) return dioIX();
    std::vector<BlokPolja> b;
    for (const Dio& d : dijelovi()[static_cast<size_t>(stranica)]) {
        FieldTable t;
        for (const Redak& r : d.redci) t.push_back(iznos(r));
        // One block for each part, so the page with parts IV, V and VI gets three.
        b.push_back({QString::fromUtf16(d.naslov), t, {S("Iznos")}});
    }
    return b;
}

FieldTable svaPolja() {
    FieldTable sve;
    // Goes through blokoviStranice and not through the table, so that the rows written by hand are
    // included. The rows come out in page, block and row order. The temporary vector lives until
    // its loop ends, and the rows are copied out before that.
    for (int s = 0; s < kBrojStranica; ++s)
        for (const BlokPolja& b : blokoviStranice(s))
            sve.insert(sve.end(), b.polja.begin(), b.polja.end());
    return sve;
}

// Ignores case, so DB_51 also gives "1. UKUPNI PRIHODI". The import passes this function to the
// copying step as its source of captions.
QString natpisRetka(const QString& kontrola) {
    for (const auto& stranica : dijelovi())
        for (const Dio& d : stranica)
            for (const Redak& r : d.redci)
                if (db(r.polje).compare(kontrola, Qt::CaseInsensitive) == 0) return iznos(r).label;
    // A control that is no amount line, such as db_13, ends here with an empty string, and callers
    // have to reckon with that.
    return {};
}

}  // namespace veltrano::pd2016
