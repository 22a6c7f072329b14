/*
 * Builds the table that describes an older VAT return page and hands it to the window's frame. A
 * caller assembles the lines with RedciStarogPdv, which wraps parts II and III, for example those
 * of DijeloviIIiIII2013, between a fixed head and tail, and puts them in a StariPdv.
 * TablicaStarogPdv turns that record into field numbers, control names and panels, and
 * opisStarogPdv fills the page descriptor from the result. The field numbers are literals repeated
 * across these functions, so a number changed in one has to change in the others.
 */
#include "forms/vat/pdv_stari.h"

#include "forms/vat/pdv_zaglavlje.h"

namespace veltrano::vat {
namespace {

using S = QString;
using K = ControlKind;

}  // namespace

// A line holds its mark, its text, the number of its value field, the number of its tax field and
// its rate; 0 stands where it has no such field or rate. The fixed lines take fields 21 to 32
// before the given parts and 78 to 81 after them. The given lines must include the marks II. and
// III., because TablicaStarogPdv cuts the panels there.
std::vector<RedakPdv> RedciStarogPdv(const std::vector<RedakPdv>& dijeloviIIiIII) {
    // clang-format off
    std::vector<RedakPdv> r = {
        {S(""), S("OBRAČUN PDV-a U OBAVLJENIM TRANSAKCIJAMA DOBARA I USLUGA\n- UKUPNO (I. + II.)"), 21, 0, 0},
        {S("I."), S("TRANSAKCIJE KOJE NE PODLIJEŽU OPOREZIVANJU I OSLOBOĐENE - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.)"), 22, 0, 0},
        {S("1."), S("ISPORUKE U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ\n(tuzemni prijenos porezne obveze)"), 23, 0, 0},
        {S("2."), S("ISPORUKE DOBARA OBAVLJENE U DRUGIM DRŽAVAMA ČLANICAMA"), 24, 0, 0},
        {S("3."), S("ISPORUKE DOBARA UNUTAR EU"), 25, 0, 0},
        {S("4."), S("OBAVLJENE USLUGE UNUTAR EU"), 26, 0, 0},
        {S("5."), S("OBAVLJENE USLUGE OSOBAMA BEZ SJEDIŠTA U RH"), 27, 0, 0},
        {S("6."), S("SASTAVLJANJE I POSTAVLJANJE DOBARA\nU DRUGOJ DRŽAVI ČLANICI EU"), 28, 0, 0},
        {S("7."), S("ISPORUKE NOVIH PRIJEVOZNIH SREDSTAVA U EU"), 29, 0, 0},
        {S("8."), S("TUZEMNE ISPORUKE"), 30, 0, 0},
        {S("9."), S("IZVOZNE ISPORUKE"), 31, 0, 0},
        {S("10."), S("OSTALA OSLOBOĐENJA"), 32, 0, 0},
    };
    r.insert(r.end(), dijeloviIIiIII.begin(), dijeloviIIiIII.end());
    // Lines IV to VI have only a tax field, while VII keeps its percentage in the value field.
    r.insert(r.end(), {
        {S("IV."), S("OBVEZA PDV-a U OBRAČUNSKOM RAZDOBLJU: ZA UPLATU (II. - III.) ILI ZA POVRAT (III. - II.)"), 0, 78, 0},
        {S("V."), S("PO PRETHODNOM OBRAČUNU: NEUPLAĆENI PDV DO DANA PODNOŠENJA OVE PRIJAVE - VIŠE UPLAĆENO - POREZNI KREDIT"), 0, 79, 0},
        {S("VI."), S("UKUPNO RAZLIKA: ZA UPLATU/ZA POVRAT"), 0, 80, 0},
        {S("VII."), S("IZNOS GODIŠNJEG RAZMJERNOG ODBITKA PRETPOREZA (%)"), 81, 0, 0},
    });
    // clang-format on
    return r;
}

TablicaPdv TablicaStarogPdv(const StariPdv& s) {
    // A name given in the record wins as it stands, without the suffix. With sufiks "_14" and an
    // empty godina, "cb_godina" becomes "cb_godina_14".
    const auto ime = [&s](const QString& vlastito, const char* osnova) -> QString {
        return vlastito.isEmpty() ? S(osnova) + s.sufiks : vlastito;
    };
    TablicaPdv t;
    // The lambdas below hold t by reference and ask it for control names through t.polje, so the
    // prefix and the number ranges are filled in before any of them runs.
    t.prefix = s.prefix;
    t.nizovi = s.nizovi;
    // The number of the refund choice group doubles as the field count, so the page's numbering is
    // taken to end at that group.
    t.brojPolja = s.vrstaPovrata;
    t.nacin = ime(s.nacin, "rgAutomat");
    t.redci = s.redci;
    t.oznakaIV = ime(s.oznakaIV, "lb_pdv_IV");
    // These are the tax fields of lines V and VI in RedciStarogPdv and must follow any renumbering
    // there.
    t.prethodnoV = 79;
    t.razlikaVI = 80;
    t.povrat = {82, 83, 84};
    t.vrstaPovrata = s.vrstaPovrata;
    t.obrisi = s.obrisi;
    // Ties the company name to the person's names: field 1 with 2 and 3 for the taxpayer, field 8
    // with 9 and 10 for the representative. First name and surname each point back to the company
    // name but not to each other.
    t.imena = {{1, {2, 3}}, {2, {1}}, {3, {1}}, {8, {9, 10}}, {9, {8}}, {10, {8}}};
    t.podrucniUred = ime(s.podrucniUred, "cb_podrucni_ured");
    t.ispostava = ime(s.ispostava, "cb_ispostava");
    t.poljeUreda = 15;
    t.poljeIspostave = 16;
    t.poljeSifre = 17;
    t.ispostavaPiseSifru = s.ispostavaPiseSifru;
    t.godina = ime(s.godina, "cb_godina");
    t.mjeseci = ime(s.mjeseci, "cb_mjeseci");
    t.poljeGodine = 20;
    t.od = 18;
    t.doDatuma = 19;
    t.datumRijecima = 90;
    t.datum = s.datum;
    t.vrijeme = 91;
    t.oznakaVremena = 92;
    t.vrijemeMijenjaOznaku = s.vrijemeMijenjaOznaku;
    t.ime = 85;
    t.prezime = 86;
    t.sastavio = 93;

    // Leaving out duljina puts 0 in maxLength; field 17, for example, passes 4.
    const auto polje = [&t](const char* label, int n, K kind, int duljina = 0) {
        FieldRow r{S(label), t.polje(n), kind};
        r.maxLength = duljina;
        return r;
    };
    const auto uz = [&t](int n, K kind) { return FieldRow{{}, t.polje(n), kind}; };
    // Both identifiers get the same limit of 11 characters, but whether they refuse anything
    // except digits depends on the return's oibZnamenke.
    const auto oib = [&](const char* label, int n) {
        FieldRow r = polje(label, n, K::Edit, 11);
        r.digitsOnly = s.oibZnamenke;
        return r;
    };
    constexpr int N = 128, B = 10;
    // clang-format off
    const FieldTable obveznik = {
        polje("Naziv", 1, K::Edit, N), polje("Ime", 2, K::Edit, N), polje("Prezime", 3, K::Edit, N),
        polje("Mjesto / grad", 4, K::Edit, N), polje("Ulica", 5, K::Edit, N), polje("Broj", 6, K::Edit, B),
        oib("PDV IDENTIFIKACIJSKI BROJ / OIB", 7),
    };
    const FieldTable zastupnik = {
        polje("Naziv", 8, K::Edit, N), polje("Ime", 9, K::Edit, N), polje("Prezime", 10, K::Edit, N),
        polje("Mjesto / grad", 11, K::Edit, N), polje("Ulica", 12, K::Edit, N), polje("Broj", 13, K::Edit, B),
        oib("PDV IDENTIFIKACIJSKI BROJ POREZNOG ZASTUPNIKA / OIB", 14),
        {{}, ime(s.zastupnici, "cb_pdv_oib_zastupnik"), K::Combo},
    };
    const FieldTable ispostava = {
        {S("Područni ured"), t.podrucniUred, K::Combo}, uz(15, K::Edit),
        {S("Ispostava"), t.ispostava, K::Combo}, uz(16, K::Edit),
        polje("Šifra ispostave", 17, K::Edit, 4),
    };
    const FieldTable razdoblje = {
        {S("Godina"), t.godina, K::Combo}, uz(20, K::Edit),
        {S("Mjesec"), t.mjeseci, K::Combo},
        polje("od", 18, K::Date), polje("do", 19, K::Date),
    };
    // The footer's refund block grows in display order, so the clearing button lands between the
    // choice group and the amounts, and a return with an empty obrisi gets no button row at all.
    FieldTable povrat = {{{}, t.polje(s.vrstaPovrata), K::RadioGroup}};
    if (!s.obrisi.isEmpty()) povrat.push_back({{}, s.obrisi, K::Button});
    povrat.push_back(polje("POVRAT", 82, K::Amount));
    povrat.push_back(polje("PREDUJAM", 83, K::Amount));
    povrat.push_back(polje("USTUP POVRATA", 84, K::Amount));
    const FieldTable sastavio = {
        polje("Ime", 85, K::Edit, N), polje("Prezime", 86, K::Edit, N),
        polje("Tel", 87, K::Edit), polje("Fax", 88, K::Edit), polje("E-mail", 89, K::Edit),
    };
    const FieldTable ostali = {
        polje("Nadnevak primitka", 90, K::Edit), {{}, s.datum, K::Date},
        polje("Vrijeme izrade", 91, K::Date),
        polje("Datum i vrijeme", 92, K::Edit, 19),
        polje("Sastavio (Ime i prezime)", 93, K::Edit, N),
    };
    // clang-format on
    const int ii = t.indeksOznake(S("II."));
    const int iii = t.indeksOznake(S("III."));
    const int iv = t.indeksOznake(S("IV."));
    const int kraj = static_cast<int>(t.redci.size());
    const auto panel = [&s](int n) -> QString { return s.stablo + QString::number(n); };
    t.paneli = {
        {S("Zaglavlje"),
         panel(0),
         {{S("POREZNI OBVEZNIK"), obveznik},
          {S("POREZNI ZASTUPNIK"), zastupnik},
          {S("NADLEŽNA ISPOSTAVA"), ispostava},
          {s.naslov, razdoblje}}},
        {S("I. dio"), panel(1), {{{}, t.redciOd(0, ii), {s.vrijednostI}}}},
        {S("II. dio"), panel(2), {{{}, t.redciOd(ii, iii), {s.vrijednostII, s.porezII}}}},
    };
    const BlokPolja ivDoVii{{}, t.redciOd(iv, kraj)};
    const BlokPolja oznakaIV{{}, {{{}, t.oznakaIV, K::Label}}};
    const BlokPolja dioIII{{}, t.redciOd(iii, iv), {s.vrijednostIII, s.porezIII}};
    // Both branches show the same blocks in the same order; only the panel boundary differs. A
    // separate part III uses panels 3 and 4, a shared one just panel 3.
    if (s.dioIIIZaseban) {
        t.paneli.push_back({S("III. dio"), panel(3), {dioIII}});
        t.paneli.push_back({S("IV.-VI."), panel(4), {ivDoVii, oznakaIV}});
    } else {
        t.paneli.push_back({S("III. dio"), panel(3), {dioIII, ivDoVii, oznakaIV}});
    }
    // The size is read before the footer is added, so it equals the next free panel number: 5 when
    // part III stands alone, 4 when it shares its panel.
    t.paneli.push_back(
        {S("Podnožje"),
         panel(static_cast<int>(t.paneli.size())),
         {{{}, povrat}, {S("OBRAČUN SASTAVIO"), sastavio}, {S("OSTALI PODACI"), ostali}}});

    const QString telefon = S("Broj mora biti u formatu:\r\n+3851xxxxxxx");
    t.savjeti = {{t.polje(87), telefon},
                 {t.polje(88), telefon},
                 {t.nacin, S("Isključite automatski izračun kod ručnog ispravljanja desetinki i "
                             "stotinki.")}};
    t.onemogucena = {t.polje(15), t.polje(16), t.polje(17), t.polje(92), t.polje(93)};
    return t;
}

// Fills o in place from a table that TablicaStarogPdv has completed. The default engine factory
// and the hook run before opening keep a reference to t, so the table must outlive the descriptor
// and their later calls.
void opisStarogPdv(OpisStranice& o, const TablicaPdv& t, const QString& stablo,
                   std::function<std::unique_ptr<MotorStranice>(ControlRegistry&)> motor) {
    // An empty std::function tests false, and the page then runs on the plain line engine. A given
    // factory replaces that engine entirely, so it has to return one that also handles the lines.
    if (motor)
        o.motor = std::move(motor);
    else
        o.motor = [&t](ControlRegistry& k) { return std::make_unique<StranicaRedaka>(t, k); };
    o.paneli = t.paneli;
    // The period, the time of compiling and the stamp made of it hold values
    // from the start that a return cannot go without; New keeps them.
    for (int n : {t.od, t.doDatuma, t.poljeGodine, t.vrijeme, t.oznakaVremena})
        o.dokument.noviZadrzava << t.polje(n);
    // The office and period combos show no choice of their own for an opened
    // document.
    o.dokument.prijeOtvaranja = [&t](ControlRegistry& k) {
        // Selects the first entry in each combo, using the names already resolved from the suffix
        // or the record.
        for (const QString& c : {t.podrucniUred, t.ispostava, t.godina, t.mjeseci})
            k.get<ComboControl>(c).setItemIndex(0);
    };
    o.stablo = stablo;
    o.uzStablo = {QStringLiteral("Izračunaj"), {{{}, t.nacin, ControlKind::RadioGroup}}};

    // Office and branch are taken from edits 15 and 16, not from the combos beside them. The
    // service's details are fields 85 to 89, the same ones the footer shows as the compiler of the
    // return.
    ZaglavljeObveznika z;
    z.obveznik.naziv = t.polje(1);
    z.obveznik.ime = t.polje(2);
    z.obveznik.prezime = t.polje(3);
    z.obveznik.mjesto = t.polje(4);
    z.obveznik.ulica = t.polje(5);
    z.obveznik.kucniBroj = t.polje(6);
    z.obveznik.oib = t.polje(7);
    z.obveznik.podrucniUred = t.polje(t.poljeUreda);
    z.obveznik.ispostava = t.polje(t.poljeIspostave);
    z.servis.ime = t.polje(85);
    z.servis.prezime = t.polje(86);
    z.servis.telefon = t.polje(87);
    z.servis.fax = t.polje(88);
    z.servis.email = t.polje(89);
    o.zaglavlje = z;
    // Comes last because it receives the whole descriptor and needs o.zaglavlje to be set already.
    dodajZaglavlje(o);
}

std::vector<RedakPdv> DijeloviIIiIII2013() {
    const QString bezSjedista = QStringLiteral(
        "PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI ");
    // clang-format off
    return {
        {QStringLiteral("II."), QStringLiteral("OPOREZIVE TRANSAKCIJE - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.+12.+13.+14.)"), 33, 34, 0},
        {QStringLiteral("1."), QStringLiteral("ISPORUKE DOBARA I USLUGA U RH PO STOPI 5%"), 35, 36, 5},
        {QStringLiteral("2."), QStringLiteral("ISPORUKE DOBARA I USLUGA U RH PO STOPI 10%"), 37, 38, 10},
        {QStringLiteral("3."), QStringLiteral("ISPORUKE DOBARA I USLUGA U RH PO STOPI 25%"), 39, 40, 25},
        {QStringLiteral("4."), QStringLiteral("PRIMLJENE ISPORUKE U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)"), 41, 42, 0},
        {QStringLiteral("5."), QStringLiteral("STJECANJE DOBARA UNUTAR EU PO STOPI 5%"), 43, 44, 5},
        {QStringLiteral("6."), QStringLiteral("STJECANJE DOBARA UNUTAR EU PO STOPI 10%"), 45, 46, 10},
        {QStringLiteral("7."), QStringLiteral("STJECANJE DOBARA UNUTAR EU PO STOPI 25%"), 47, 48, 25},
        {QStringLiteral("8."), QStringLiteral("PRIMLJENE USLUGE IZ EU PO STOPI 5%"), 49, 50, 5},
        {QStringLiteral("9."), QStringLiteral("PRIMLJENE USLUGE IZ EU PO STOPI 10%"), 51, 52, 10},
        {QStringLiteral("10."), QStringLiteral("PRIMLJENE USLUGE IZ EU PO STOPI 25%"), 53, 54, 25},
        {QStringLiteral("11."), bezSjedista + QStringLiteral("10%"), 55, 56, 10},
        {QStringLiteral("12."), bezSjedista + QStringLiteral("25%"), 57, 58, 25},
        {QStringLiteral("13."), QStringLiteral("NAKNADNO OSLOBOĐENJE IZVOZA U OKVIRU OSOBNOG PUTNIČKOG PROMETA"), 59, 60, 0},
        {QStringLiteral("14."), QStringLiteral("OBRAČUNANI PDV PRI UVOZU"), 61, 62, 0},
        {QStringLiteral("III."), QStringLiteral("OBRAČUNANI PRETPOREZ - UKUPNO (1.+2.+3.+4.+5.+6.+7.)"), 63, 64, 0},
        {QStringLiteral("1."), QStringLiteral("PRETPOREZ OD PRIMLJENIH ISPORUKA U TUZEMSTVU"), 65, 66, 0},
        {QStringLiteral("2."), QStringLiteral("PRETPOREZ OD PRIMLJENIH ISPORUKA U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)"), 67, 68, 0},
        {QStringLiteral("3."), QStringLiteral("PRETPOREZ OD STJECANJA DOBARA UNUTAR EU"), 69, 70, 0},
        {QStringLiteral("4."), QStringLiteral("PRETPOREZ OD PRIMLJENIH USLUGA IZ EU"), 71, 72, 0},
        {QStringLiteral("5."), QStringLiteral("PRETPOREZ OD PRIMLJENIH ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH"), 73, 74, 0},
        {QStringLiteral("6."), QStringLiteral("PRETPOREZ PRI UVOZU"), 75, 76, 0},
        {QStringLiteral("7."), QStringLiteral("ISPRAVCI PRETPOREZA"), 0, 77, 0},
    };
    // clang-format on
}

}  // namespace veltrano::vat
