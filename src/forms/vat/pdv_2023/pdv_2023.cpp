/*
 * Describes the VAT return used from January 2023 and adds the behaviour that is particular to its
 * page. The rows, panels, hints and special field numbers are gathered once into a TablicaPdv, and
 * the free functions at the end hand out parts of that one table. Pdv2023 passes the table to
 * StranicaRedaka and then sets up controls by name, so its own steps must follow the base
 * constructor. Part VI's corrections, the clearing of names and the refund account are handled
 * here and not in the table.
 */
#include "forms/vat/pdv_2023/pdv_2023.h"

namespace veltrano::vat {
namespace {

using S = QString;
using K = ControlKind;

const QString kPrefix = QStringLiteral("pdv_15_");

// Control name of a numbered field: ime(21) is "pdv_15_21". Rows, panels, hints and handlers build
// their names here, so they meet on the same control.
QString ime(int n) {
    return kPrefix + QString::number(n);
}

// The lines of part VI's asset corrections, summed into pdv_15_114.
constexpr int kDioVI[] = {115, 117, 118, 119, 120};

// A row holds label, text, value field, tax field and rate in percent; a zero field means that the
// column is missing and a zero rate that the line has no rate of its own. The order is part of the
// contract: paneli() cuts the list at the labels II., III. and IV., so a line must stand between
// its own part's heading and the next. The numbers need not rise, as I.11 with field 149 shows.
std::vector<RedakPdv> redci() {
    const S pretporez = S("PRETPOREZ OD PRIMLJENIH ISPORUKA U TUZEMSTVU");
    const S stjecanje = S("PRETPOREZ OD STJECANJA DOBARA UNUTAR EU");
    const S usluge = S("PRETPOREZ OD PRIMLJENIH USLUGA IZ EU");
    const S bezSjedista = S(
        "PRETPOREZ OD PRIMLJENIH ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH");
    // Adds the rate as a second caption line, so 25 gives "po stopi od 25%"; the closing % is not
    // part of the placeholder.
    const auto stopom = [](const S& tekst, int stopa) -> QString {
        return tekst + QStringLiteral("\npo stopi od %1%").arg(stopa);
    };
    // clang-format off
    return {
        {S(""), S("OBRAČUN PDV-a U OBAVLJENIM TRANSAKCIJAMA DOBARA I USLUGA\n- UKUPNO (I. + II.)"), 21, 0, 0},
        {S("I."), S("TRANSAKCIJE KOJE NE PODLIJEŽU OPOREZIVANJU I OSLOBOĐENE - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.)"), 22, 0, 0},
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
        {S("11."), S("ISPORUKE PO STOPI 0%"), 149, 0, 0},
        {S("II."), S("OPOREZIVE TRANSAKCIJE - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.+12.+13.+14.+15.)"), 33, 34, 0},
        {S("1."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 5%"), 35, 36, 5},
        {S("2."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 13%"), 37, 38, 13},
        {S("3."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 25%"), 39, 40, 25},
        {S("4."), S("PRIMLJENE ISPORUKE U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)"), 41, 42, 0},
        {S("5."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 5%"), 43, 44, 5},
        {S("6."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 13%"), 45, 46, 13},
        {S("7."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 25%"), 47, 48, 25},
        {S("8."), S("PRIMLJENE USLUGE IZ EU PO STOPI 5%"), 49, 50, 5},
        {S("9."), S("PRIMLJENE USLUGE IZ EU PO STOPI 13%"), 51, 52, 13},
        {S("10."), S("PRIMLJENE USLUGE IZ EU PO STOPI 25%"), 53, 54, 25},
        {S("11."), S("PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 0% i 5%"), 55, 56, 5},
        {S("12."), S("PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 13%"), 57, 58, 13},
        {S("13."), S("PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 25%"), 59, 60, 25},
        {S("14."), S("NAKNADNO OSLOBOĐENJE IZVOZA U OKVIRU OSOBNOG PUTNIČKOG PROMETA"), 61, 62, 0},
        {S("15."), S("OBRAČUNANI PDV PRI UVOZU"), 63, 64, 0},
        {S("III."), S("OBRAČUNANI PRETPOREZ - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.+12.+13.+14.+15.)"), 65, 66, 0},
        {S("1."), stopom(pretporez, 5), 67, 68, 5},
        {S("2."), stopom(pretporez, 13), 69, 70, 13},
        {S("3."), stopom(pretporez, 25), 71, 72, 25},
        {S("4."), S("PRETPOREZ OD PRIMLJENIH ISPORUKA U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)"), 73, 74, 0},
        {S("5."), stopom(stjecanje, 5), 75, 76, 5},
        {S("6."), stopom(stjecanje, 13), 77, 78, 13},
        {S("7."), stopom(stjecanje, 25), 79, 80, 25},
        {S("8."), stopom(usluge, 5), 81, 82, 5},
        {S("9."), stopom(usluge, 13), 83, 84, 13},
        {S("10."), stopom(usluge, 25), 85, 86, 25},
        {S("11."), stopom(bezSjedista, 5), 87, 88, 5},
        {S("12."), stopom(bezSjedista, 13), 89, 90, 13},
        {S("13."), stopom(bezSjedista, 25), 91, 92, 25},
        {S("14."), S("PRETPOREZ PRI UVOZU"), 93, 94, 0},
        {S("15."), S("ISPRAVCI PRETPOREZA"), 0, 95, 0},
        {S("IV."), S("OBVEZA PDV-a U OBRAČUNSKOM RAZDOBLJU: ZA UPLATU (II. - III.) ILI ZA POVRAT (III. - II.)"), 0, 96, 0},
        {S("V."), S("IZNOS GODIŠNJEG RAZMJERNOG ODBITKA PRETPOREZA (%)"), 99, 0, 0},
    };
    // clang-format on
}

// `duljina`: the most characters the e-filing schema takes of the field.
FieldRow polje(const char* label, int n, K kind, int duljina = 0) {
    // Makes a labelled row for a numbered field. The limit is stored even when none is given, and
    // is then 0.
    FieldRow r{S(label), ime(n), kind};
    r.maxLength = duljina;
    return r;
}
// The same without a label, for a control that belongs to the labelled one before it, as check box
// 134 does to field 133.
FieldRow uz(int n, K kind, int duljina = 0) {
    FieldRow r{{}, ime(n), kind};
    r.maxLength = duljina;
    return r;
}
// For controls whose name holds no field number, such as cb_pdv_oib_zastupnik_15. The type of the
// first argument picks the overload, and the name is used as it stands, without the prefix.
FieldRow uz(const char* name, K kind) {
    return {{}, S(name), kind};
}

// Needs t.redci to be filled already, as the parts are found by searching it. The labels II., III.
// and IV. occur once each, unlike "1.", so each search has one possible answer. With the present
// rows they stand at 13, 29 and 45 out of 47.
std::vector<PanelStranice> paneli(const TablicaPdv& t) {
    const int ii = t.indeksOznake(S("II."));
    const int iii = t.indeksOznake(S("III."));
    const int iv = t.indeksOznake(S("IV."));
    const int kraj = static_cast<int>(t.redci.size());
    const auto redciOd = [&t](int prvi, int zadnji) { return t.redciOd(prvi, zadnji); };
    // Names, places and streets, house numbers, identifiers, the note.
    constexpr int N = 128, B = 10, O = 11, M = 500;
    // clang-format off
    const FieldTable obveznik = {
        polje("Ime i prezime", 135, K::CheckBox),
        polje("Naziv", 1, K::Edit, N), polje("Ime", 2, K::Edit, N), polje("Prezime", 3, K::Edit, N),
        polje("Mjesto / grad", 4, K::Edit, N), polje("Ulica", 5, K::Edit, N), polje("Broj", 6, K::Edit, B),
        polje("OIB", 7, K::Edit, O),
        polje("PDV identifikacijski broj", 133, K::Edit, O), uz(134, K::CheckBox),
    };
    const FieldTable zastupnik = {
        polje("Porezni zastupnik", 136, K::CheckBox), polje("Ime i prezime", 138, K::CheckBox),
        polje("Naziv", 8, K::Edit, N), polje("Ime", 9, K::Edit, N), polje("Prezime", 10, K::Edit, N),
        polje("Mjesto / grad", 11, K::Edit, N), polje("Ulica", 12, K::Edit, N), polje("Broj", 13, K::Edit, B),
        polje("OIB", 14, K::Edit, O), uz("cb_pdv_oib_zastupnik_15", K::Combo),
        polje("PDV identifikacijski broj", 139, K::Edit, O), uz(137, K::CheckBox),
    };
    // Each combo is followed by an unlabelled edit field. Fields 15, 16 and 17 are listed as
    // disabled in tablica(), so the user works with the combos.
    const FieldTable ispostava = {
        {S("Područni ured"), S("cb_podrucni_ured_15"), K::Combo}, uz(15, K::Edit),
        {S("Ispostava"), S("cb_ispostava_15"), K::Combo}, uz(16, K::Edit),
        polje("Šifra ispostave", 17, K::Edit, 4),
    };
    const FieldTable razdoblje = {
        {S("Godina"), S("cb_godina_15"), K::Combo}, uz(20, K::Edit),
        {S("Mjesec"), S("cb_mjeseci_15"), K::Combo},
        polje("od", 18, K::Date), polje("do", 19, K::Date),
    };
    const FieldTable napomena = {polje("Napomena:", 147, K::CheckBox), uz(146, K::Memo, M)};
    // The first line is the total of 1.1 to 1.5. Its parts are the fields in kDioVI, so a
    // correction added here must be added there too, or it would be missing from the sum.
    const FieldTable ostali = {
        polje("1. ZA ISPRAVAK PRETPOREZA\n(UKUPNO 1.1.+1.2.+1.3.+1.4.+1.5.)", 114, K::Amount),
        polje("1.1. NABAVA NEKRETNINA", 115, K::Amount),
        polje("1.2. NABAVA OSOBNIH AUTOMOBILA I DRUGIH SREDSTAVA ZA OSOBNI PRIJEVOZ", 117, K::Amount),
        polje("1.3. PRODAJA OSOBNIH AUTOMOBILA I DRUGIH SREDSTAVA ZA OSOBNI PRIJEVOZ", 118, K::Amount),
        polje("1.4. NABAVA OSTALE DUGOTRAJNE IMOVINE", 119, K::Amount),
        polje("1.5. PRODAJA OSTALE DUGOTRAJNE IMOVINE", 120, K::Amount),
        polje("2. OTUĐENJE/STJECANJE GOSPODARSKE CJELINE ILI POGONA", 121, K::Amount),
        polje("3. UKUPNO PRIMLJENE USLUGE OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH (EU + TREĆE ZEMLJE)", 130, K::Amount),
        polje("4. UKUPNO OBAVLJENE USLUGE POREZNIM OBVEZNICIMA BEZ SJEDIŠTA U RH (EU + TREĆE ZEMLJE)", 131, K::Amount),
        polje("5. PRIMLJENA DOBRA IZ EU U OKVIRU TROSTRANOG POSLA", 148, K::Amount),
        polje("6. POSTUPAK OPOREZIVANJA PREMA NAPLAĆENIM NAKNADAMA", 132, K::RadioGroup),
    };
    // The choice in 112 decides whether the account field 150 is visible; Pdv2023 sets that up.
    const FieldTable povrat = {
        {{}, ime(112), K::RadioGroup}, {{}, S("Button5"), K::Button},
        polje("POVRAT", 100, K::Amount), polje("PREDUJAM", 101, K::Amount),
        polje("USTUP POVRATA", 102, K::Amount),
        polje("Broj računa povrata: ", 150, K::Edit, 21),
    };
    // Field 108 has a date control beside it, pdv_15_108_de, which the table names as its source.
    // The limit of 19 fits a stamp written like 2023-01-31T10:15:00.
    const FieldTable sastavio = {
        polje("Ime", 103, K::Edit, N), polje("Prezime", 104, K::Edit, N),
        polje("Nadnevak primitka", 108, K::Edit), uz("pdv_15_108_de", K::Date),
        polje("Vrijeme izrade", 109, K::Date),
        polje("Datum i vrijeme", 110, K::Edit, 19),
        polje("Sastavio (Ime i prezime)", 111, K::Edit, N),
    };
    const FieldTable subjekt = {
        polje("Zaposlenik drugog subjekta:", 140, K::CheckBox),
        polje("OIB", 141, K::Edit, O), polje("Ime", 142, K::Edit, N), polje("Prezime", 143, K::Edit, N),
        polje("Naziv tvrtke", 144, K::Edit, N), uz(145, K::CheckBox),
    };
    return {
        {S("Zaglavlje"), S("pn_pdv_15_0"),
         {{S("POREZNI OBVEZNIK"), obveznik}, {S("POREZNI ZASTUPNIK"), zastupnik},
          {S("NADLEŽNA ISPOSTAVA"), ispostava},
          {S("Prijava poreza na dodanu vrijednost (od 1. mjeseca 2023.)"), razdoblje},
          {{}, napomena}}},
        {S("I. dio"), S("pn_pdv_15_1"), {{{}, redciOd(0, ii), {S("Vrijednost")}}}},
        {S("II. dio"), S("pn_pdv_15_2"), {{{}, redciOd(ii, iii), {S("Vrijednost"), S("PDV")}}}},
        {S("III. dio"), S("pn_pdv_15_3"),
         {{{}, redciOd(iii, iv), {S("Vrijednost"), S("Pretporez")}}}},
        {S("IV.-VII."), S("pn_pdv_15_4"),
         {{{}, redciOd(iv, kraj)}, {{}, {{{}, S("lb_pdv_IV_15"), K::Label}}}}},
        {S("VIII."), S("pn_pdv_15_5"),
         {{S("VI. OSTALI PODACI"), ostali, {S("Vrijednost isporuke iznos u eurima i centima")}}}},
        {S("Podnožje"), S("pn_pdv_15_6"),
         {{{}, povrat}, {S("OBRAČUN SASTAVIO"), sastavio}, {{}, subjekt}}},
    };
    // clang-format on
}

// Pairs of control name and hint. The text for the check boxes is shared, so a change to it shows
// on all seven of them.
std::vector<std::pair<QString, QString>> savjeti() {
    const QString identifikator =
        QStringLiteral("Uključeno - PDV identifikacijski broj\r\nIsključeno - OIB");
    std::vector<std::pair<QString, QString>> v;
    for (int n : {134, 135, 136, 137, 138, 140, 145}) v.emplace_back(ime(n), identifikator);
    v.emplace_back(
        ime(147), QStringLiteral("Uključeno - PDV identifikacijski broj\r\nIsključeno - Napomena"));
    v.emplace_back(QStringLiteral("rgAutomat_15"),
                   QStringLiteral("Isključite automatski izračun kod ručnog ispravljanja "
                                  "desetinki i stotinki."));
    return v;
}

// Ties the roles that the shared page code knows to this form's field numbers and control names. A
// number here must match the row or panel entry that creates the control.
TablicaPdv tablica() {
    TablicaPdv t;
    t.prefix = kPrefix;
    // The highest field number, not a count of fields: the numbering has gaps, for instance at 97,
    // 98 and 116.
    t.brojPolja = 150;
    t.nacin = S("rgAutomat_15");
    // Has to come before paneli(t) below, which looks up the part headings in these rows; with an
    // empty list there would be nothing to find.
    t.redci = redci();
    t.oznakaIV = S("lb_pdv_IV_15");
    t.povrat = {100, 101, 102};
    t.vrstaPovrata = 112;
    t.obrisi = S("Button5");
    // Which name fields exclude which: company name 1 goes against the person's names 2 and 3, and
    // both point back to 1. The same holds for 8 with 9 and 10, and for 144 with 142 and 143. Both
    // directions are listed, so a new pair needs two entries.
    t.imena = {{1, {2, 3}}, {2, {1}},          {3, {1}},     {8, {9, 10}}, {9, {8}},
               {10, {8}},   {144, {142, 143}}, {142, {144}}, {143, {144}}};
    t.podrucniUred = S("cb_podrucni_ured_15");
    t.ispostava = S("cb_ispostava_15");
    t.poljeUreda = 15;
    t.poljeIspostave = 16;
    t.poljeSifre = 17;
    t.godina = S("cb_godina_15");
    t.mjeseci = S("cb_mjeseci_15");
    t.poljeGodine = 20;
    t.od = 18;
    t.doDatuma = 19;
    t.datumRijecima = 108;
    t.datum = S("pdv_15_108_de");
    t.vrijeme = 109;
    t.oznakaVremena = 110;
    // A change of the time alone is enough to rewrite the stamp in field 110.
    t.vrijemeMijenjaOznaku = true;
    t.ime = 103;
    t.prezime = 104;
    t.sastavio = 111;
    t.paneli = paneli(t);
    t.savjeti = savjeti();
    // Fields the user does not type into because other controls supply them; 111, for example, is
    // made from the names in 103 and 104.
    t.onemogucena = {ime(15), ime(16), ime(17), ime(110), ime(111)};
    return t;
}

}  // namespace

const TablicaPdv& TablicaPdv2023() {
    // Built on the first call and kept until the program ends, so the references handed out by the
    // functions below stay valid.
    static const TablicaPdv t = tablica();
    return t;
}

// A view into the shared table, without a copy. RedakPdv2023 has to be the same type as the
// table's rows, otherwise the reference could not be returned.
const std::vector<RedakPdv2023>& RedciPdv2023() {
    return TablicaPdv2023().redci;
}

const std::vector<PanelStranice>& PaneliPdv2023() {
    return TablicaPdv2023().paneli;
}

// Returned by value, unlike its neighbours, because the list is made by a call and is not a member
// of the table.
QStringList CvoroviPdv2023() {
    return TablicaPdv2023().cvorovi();
}

const std::vector<std::pair<QString, QString>>& SavjetiPdv2023() {
    return TablicaPdv2023().savjeti;
}

const QStringList& OnemogucenaPoljaPdv2023() {
    return TablicaPdv2023().onemogucena;
}

Pdv2023::Pdv2023(ControlRegistry& kontrole, QObject* parent)
    : StranicaRedaka(TablicaPdv2023(), kontrole, parent) {
    // Looking controls up by name works from here on, because the base constructor has received
    // the table and the registry.
    kontrole.get<RadioGroupControl>(ime(132)).setItems(
        {QStringLiteral("DA"), QStringLiteral("NE")});
    // The cash-basis choice runs across the line.
    kontrole.get<RadioGroupControl>(ime(132)).setColumns(2);
    // The identification numbers of the taxpayer and the representative accept digits alone.
    tekst(7).setNumbersOnly(true);
    tekst(14).setNumbersOnly(true);
    // The refund account is asked for only while "POVRAT" is chosen.
    kontrole.setVisibleWhen(tekst(150),
                            [this](const ControlRegistry&) { return pdv_15_150Vidljivo(); });

    // Keeps 114 up to date while the user types into one of the five correction fields. Zbrojevi()
    // uses the same list, so both ways give the same total.
    zbrajaj({std::begin(kDioVI), std::end(kDioVI)}, 114);
    auto& osoba = kontrole.get<CheckBoxControl>(ime(135));
    // Ticking the box says that the taxpayer is a person, so the company name goes. Unticking
    // clears nothing here.
    osoba.setOnChange([this, &osoba] {
        if (osoba.checked()) tekst(1).setText({});
    });
    auto& naziv = kontrole.get<CheckBoxControl>(ime(145));
    // Works in both directions: ticked, the company name 144 counts and the person's names are
    // emptied; unticked, 144 is emptied. Thus the two kinds of name do not stay filled together
    // after a switch.
    naziv.setOnChange([this, &naziv] {
        if (naziv.checked()) {
            tekst(142).setText({});
            tekst(143).setText({});
        } else {
            tekst(144).setText({});
        }
    });
    // An account number typed earlier must not stay behind in a field that is no longer shown. It
    // is emptied before the signal goes out, so whoever listens already sees the final state.
    kontrole.get<RadioGroupControl>(ime(112)).setOnChange([this] {
        if (!pdv_15_150Vidljivo()) tekst(150).setText({});
        Q_EMIT prikazPromijenjen();
    });
}

// Recalculates the shared totals first and then part VI, which the base table does not list among
// its rows. With 100 in 115, 50 in 117 and zeros elsewhere, 114 becomes 150. The total is
// overwritten, so a sum typed into 114 by hand does not survive this call.
void Pdv2023::Zbrojevi() {
    StranicaRedaka::Zbrojevi();
    long double vi = 0;
    for (int n : kDioVI) vi += iznos(n).value();
    iznos(114).setValue(vi);
}

// Index 0 is the choice "POVRAT". With nothing selected the index is -1, so the account is hidden
// then too. Both the visibility rule and the clearing of field 150 ask here, which keeps them in
// step; moving the choice within the group would need a change in this one place.
bool Pdv2023::pdv_15_150Vidljivo() const {
    return kontrole().get<RadioGroupControl>(ime(112)).itemIndex() == 0;
}

}  // namespace veltrano::vat
