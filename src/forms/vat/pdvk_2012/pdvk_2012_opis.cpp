/*
 * Describes the PDV-K window as data for the frame: pages and their fields, the saved document,
 * the checks, the XML export and the print. paneli() lays out the controls by name, and the
 * engine, Pdvk2012, later finds them in the registry by the same names. OpisPdvk2012() joins that
 * layout with the functions the frame is to call, and registriraj_pdvk_2012() enters the result in
 * the register of forms with its buttons. Renaming a field here therefore means renaming it in the
 * engine, the table of lines and the print.
 */
#include "common/dokument/dokument.h"
#include "common/okvir_dokument.h"
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_polja_stranice.h"
#include "forms/vat/pdvk_2012/pdvk_2012.h"
#include "platform/report/report.h"

// The window as the frame builds it: its three pages, its document, the
// taxpayer and service fields, the checks, the export and the print.
namespace veltrano {
namespace vat {
namespace {

using S = QString;
using K = ControlKind;
using namespace polja;

FieldRow iznos(const char* label, const char* ime) {
    return redak(label, ime);
}
// An entry of a line at two rates, with the hint of what it takes.
FieldRow unos(const char* label, const char* ime) {
    // Used for the first field of a two-rate pair; the second is added beside it with uz() and
    // carries no hint of its own. The text tells the user that the entry is a base or a tax,
    // depending on the calculation mode.
    FieldRow r{S::fromUtf8(label), S(ime), K::Amount};
    r.hint =
        S("Ako je Automatski izračun:\r\n- PDV iz osnovice - unosi se Osnovica\r\n- Osnovica "
          "iz PDV-a - unosi se iznos poreza");
    return r;
}

// The highest number of a pdvk field, the time stamp pdvk96. The saved layout and the clearing of
// amounts both use it, and the print passes the same 96 as a literal, so a new numbered field
// means changing both places.
const int kBrojPolja = 96;

// Builds the field tables first and arranges them into three pages at the end. A field made with
// uz() has no label of its own and belongs to the row before it, so the order of the entries is
// part of the layout. Moving a row means moving its uz() fields with it.
std::vector<PanelStranice> paneli() {
    // pdvk5 is read-only because the engine writes it from the year combo, together with the dates
    // pdvk2 and pdvk3. Those dates stay open to editing, so a period shorter than the year can be
    // entered.
    const FieldTable razdoblje = {
        polje("Godina", "cb_pdvk_godina", K::Combo),
        samoCitanje(uz("pdvk5", K::Edit)),
        polje("od", "pdvk2", K::Date),
        polje("do", "pdvk3", K::Date),
        polje("Verzija obrasca", "cb_pdv_godina", K::Combo),
    };
    const FieldTable obveznik = {
        polje("Naziv", "pdvk74", K::Edit, 128),
        polje("Ime", "pdvk75", K::Edit, 64),
        polje("Prezime", "pdvk76", K::Edit, 64),
        polje("Mjesto", "pdvk77", K::Edit, 64),
        polje("Ulica", "pdvk78", K::Edit, 64),
        polje("Broj", "pdvk79", K::Edit, 10),
        oib("OIB", "pdvk41"),
        polje("Šifra djelatnosti", "pdvk40", K::Edit, 6),
    };
    // pdvk85 is read-only since the engine derives it from pdvk80 whenever that text changes.
    const FieldTable ured = {
        polje("Područni ured", "cb_pdvk_pu", K::Combo),
        samoCitanje(uz("pdvk4", K::Edit)),
        polje("Ispostava", "cb_pdvk_is", K::Combo),
        samoCitanje(uz("pdvk80", K::Edit)),
        samoCitanje(polje("Šifra ispostave", "pdvk85", K::Edit, 4)),
    };
    // pdvk95 and pdvk96 are results: the first joins pdvk81 and pdvk82, the second the date and
    // time pickers below it. Both are read-only so that typing cannot part them from their
    // sources.
    const FieldTable sastavio = {
        polje("Ime", "pdvk81", K::Edit, 64),
        polje("Prezime", "pdvk82", K::Edit, 64),
        polje("Telefon", "pdvk83", K::Edit, 20),
        polje("Fax", "pdvk84", K::Edit, 20),
        polje("E-mail", "pdvk37", K::Edit, 64),
        samoCitanje(polje("Sastavio (ime i prezime)", "pdvk95")),
        polje("Datum", "DateTimePicker1", K::Date),
        polje("Vrijeme", "DateTimePicker2", K::Date),
        samoCitanje(uz("pdvk96", K::Edit)),
    };
    const FieldTable zastupnik = {polje("Naziv", "pdvk72", K::Edit, 128), oib("OIB", "pdvk71")};
    const FieldTable drugi = {
        oib("OIB", "pdvk91"),
        polje("Naziv", "pdvk92", K::Edit, 128),
        polje("Ime", "pdvk93", K::Edit, 64),
        polje("Prezime", "pdvk94", K::Edit, 64),
    };
    // Built apart from the table because it needs a hint: the amount paid is entered with a minus
    // sign.
    FieldRow uplaceno = iznos("V. UPLAĆENO DO DANA PODNOŠENJA OBRAČUNA", "pdvk35");
    uplaceno.hint = S("Iznos s minusom");
    // The engine also caps this percentage at 99.
    FieldRow odbitak = polje("% Pretporez koji se može odbiti", "pdvk89", K::Amount, 5);
    // clang-format off
    const FieldTable isporuke = {
        iznos("ISPORUKE - UKUPNO (I. + II.)", "pdvk6"),
        iznos("I. NEOPOREZIVE, OSLOBOĐENE I PO STOPI 0% (1. + 2. + 3.)", "pdvk7"),
        iznos("1. koje ne podliježu oporezivanju", "pdvk8"),
        iznos("2. oslobođene poreza - ukupno (2.1. + 2.2. + 2.3. + 2.4.)", "pdvk9"),
        iznos("2.1. izvozne", "pdvk19"),
        iznos("2.2. isporuke dobara bez prava na odbitak pretporeza", "pdvk21"),
        iznos("2.3. tuzemne, bez prava na odbitak pretporeza", "pdvk10"),
        iznos("2.4. ostale, s pravom na odbitak pretporeza", "pdvk11"),
        iznos("3. isporuke po stopi od 0%", "pdvk12"),
        iznos("II. OPOREZIVE ISPORUKE - UKUPNO (1. + 2. + 3. + 4.)", "pdvk13"), uz("pdvk14", K::Amount),
        iznos("1. zaračunane i nezaračunane isporuke", "pdvk15"), uz("pdvk16", K::Amount),
        unos("osnovica / porez po stopi 5% i 10%", "pdvk15_5"), uz("pdvk15_10", K::Amount),
        iznos("2. zaračunane i nezaračunane isporuke po stopi 22% i 23%", "pdvk17"), uz("pdvk18", K::Amount),
        unos("osnovica / porez po stopi 22% i 23%", "ce_22p"), uz("ce_23p", K::Amount),
        iznos("3. zaračunane i nezaračunane isporuke po stopi 25%", "pdvk61"), uz("pdvk62", K::Amount),
        iznos("4. naknadno oslobođenje izvoza u osobnom putničkom prometu", "pdvk23"), uz("pdvk24", K::Amount),
    };
    // Rows 5 to 7 carry a third field, pdvk86 to pdvk88, for the NEODBITNI column; the other rows
    // fill at most two. The entries under rows 1 and 2 feed those rows at two rates, as the
    // engine's table of lines sets out.
    const FieldTable pretporez = {
        iznos("III. PRETPOREZ - UKUPNO (1. do 8.)", "pdvk25"), uz("pdvk26", K::Amount),
        iznos("1. pretporez iz primljenih računa", "pdvk38"), uz("pdvk39", K::Amount),
        unos("osnovica / porez po stopi 5% i 10%", "pdvk38_5"), uz("pdvk38_10", K::Amount),
        iznos("2. pretporez iz primljenih računa po stopi 22% i 23%", "pdvk27"), uz("pdvk28", K::Amount),
        unos("osnovica / porez po stopi 22% i 23%", "ce_22_III_2"), uz("ce_23_III_2", K::Amount),
        iznos("3. pretporez iz primljenih računa po stopi 25%", "pdvk63"), uz("pdvk64", K::Amount),
        iznos("4. plaćeni PDV pri uvozu", "pdvk29"), uz("pdvk30", K::Amount),
        iznos("5. PDV na usluge inozemnih poduzetnika po stopi 10%", "pdvk43"), uz("pdvk44", K::Amount), uz("pdvk86", K::Amount),
        iznos("6. PDV na usluge inozemnih poduzetnika po stopi 22% i 23%", "pdvk31"), uz("pdvk32", K::Amount), uz("pdvk87", K::Amount),
        iznos("7. PDV na usluge inozemnih poduzetnika po stopi 25%", "pdvk65"), uz("pdvk66", K::Amount), uz("pdvk88", K::Amount),
        iznos("8. ispravci pretporeza", "pdvk33"),
        iznos("IV. OBVEZA: ZA UPLATU (II. - III.) ILI ZA POVRAT (III. - II.)", "pdvk34"),
        uplaceno,
        iznos("VI. UKUPNO RAZLIKA: ZA UPLATU / ZA POVRAT", "pdvk36"),
        odbitak,
    };
    // 51 and 70 are read-only because the engine's table defines them as sums. A new row under 1.
    // must also join the list for 51 there, or the sum will miss it. pdvk60 is likewise derived,
    // from the date in pdvk90.
    const FieldTable ostali = {
        samoCitanje(iznos("1. ZA ISPRAVAK PRETPOREZA (1.1. do 1.6.)", "pdvk51")),
        iznos("1.1. nabava nekretnina", "pdvk52"),
        iznos("1.2. prodaja nekretnina", "pdvk53"),
        iznos("1.3. nabava osobnih automobila", "pdvk54"),
        iznos("1.4. prodaja osobnih automobila", "pdvk55"),
        iznos("1.5. nabava ostale dugotrajne imovine", "pdvk57"),
        iznos("1.6. prodaja ostale dugotrajne imovine", "pdvk58"),
        iznos("2. otuđenje/stjecanje gospodarske cjeline ili pogona", "pdvk59"),
        iznos("3. osnovica za vlastitu potrošnju za osobna vozila nabavljena do 31.12.2009.", "pdvk69"),
        samoCitanje(iznos("KONTROLNI ZBROJ (1. + 2. + 3.)", "pdvk70")),
        polje("POČETAK ILI PRESTANAK OBAVLJANJA DJELATNOSTI", "pdvk90", K::Date),
        samoCitanje(uz("pdvk60", K::Edit)),
    };
    // clang-format on
    const FieldTable povrat = {
        uz("pdvk48", K::RadioGroup),
        iznos("POVRAT", "pdvk45"),
        iznos("PREDUJAM", "pdvk46"),
        iznos("USTUP POVRATA", "pdvk47"),
    };
    const QStringList stupci = {S("VRIJEDNOST ISPORUKE"), S("IZNOS POREZA")};
    return {
        {S("Osnovni podaci"),
         S("ts_pdvk_osnovni_podaci"),
         {{S("RAZDOBLJE"), razdoblje},
          {S("POREZNI OBVEZNIK"), obveznik},
          {S("NADLEŽNA ISPOSTAVA"), ured},
          {S("OBRAČUN SASTAVIO"), sastavio},
          {S("POREZNI ZASTUPNIK"), zastupnik},
          {S("ZAPOSLENIK DRUGOG SUBJEKTA"), drugi}}},
        {S("Obračun (1)"),
         S("ts_pdv_k_obracun_1"),
         {{S("IZRAČUN"), {polje("Automatski izračun", "rgAutomat_PDVK", K::RadioGroup)}},
          {{}, isporuke, stupci},
          {S("II.1."), {uz("label_II_1", K::Label)}},
          {{}, pretporez, {S("VRIJEDNOST"), S("IZNOS POREZA"), S("NEODBITNI")}},
          {S("III.1."), {uz("label_III_1", K::Label)}},
          {S("POVRAT"), povrat}}},
        {S("Obračun (2)"), S("ts_pdv_k_obracun_2"), {{S("VII. OSTALI PODACI"), ostali}}},
    };
}

// The numbered fields in number order; the refund choice is no part of it.
QStringList linije(const ControlRegistry& k, const dokument::DocumentLayout& d) {
    QStringList l;
    for (const QString& r : d.write(k))
        if (!k.find<RadioGroupControl>(dokument::tekst_Spremljenih_naz_komp(r))) l << r;
    return l;
}

// Puts the year and both office combos back on their first item. For the year that is the prompt,
// which the engine ignores, so the period dates are not overwritten. The version combo is left out
// and keeps its choice.
void kombinacijeNaPocetak(ControlRegistry& k) {
    for (const char* c : {"cb_pdvk_godina", "cb_pdvk_pu", "cb_pdvk_is"})
        k.get<ComboControl>(S(c)).setItemIndex(0);
}

}  // namespace

OpisStranice OpisPdvk2012() {
    OpisStranice o;
    o.tabSheet = S("pg_pdvk");
    o.naslov = S("PDV-K-2012");
    o.paneli = paneli();
    o.stablo = S("tv_pdvk");
    // The engine keeps a reference to this registry, so the registry must outlive it.
    o.motor = [](ControlRegistry& k) { return std::make_unique<Pdvk2012>(k); };

    OpisDokumenta& d = o.dokument;
    d.naslov = S("PDV-K");
    d.raspored =
        dokument::DocumentLayout(dokument::LineStyle::RedakZarez, dokument::MemoJoin::ZarezniTekst);
    // The family must be added before the layout is copied below, or the writer would work from a
    // layout without the numbered fields.
    d.raspored.family(S("pdvk"), kBrojPolja);
    d.filter = S("PDVK (*.pdk)|*.pdk");
    d.zadanaEkstenzija = S("pdk");
    d.kodArhive = S("PDV-K");
    d.forma = kFormaPdvk2012;
    d.tab = 0;
    // The document name puts the surname first, the archive row the first name.
    d.poljeNaziva = S("pdvk74");
    // The crossing is deliberate: on the page pdvk75 is Ime and pdvk76 is Prezime.
    d.poljeImena = S("pdvk76");
    d.poljePrezimena = S("pdvk75");
    d.poljeGodine = S("pdvk2");
    d.mjesecUNazivu = true;
    d.redSamoSObveznikom = true;
    d.datotekaUNaslovu = true;
    // A copy for the writer to own: d is a reference into the local o, and capturing it would
    // leave the writer with a dangling reference once this function returns.
    const dokument::DocumentLayout raspored = d.raspored;
    d.pisi = [raspored](const ControlRegistry& k, const QString& put) {
        raspored.saveLines(k, linije(k, raspored), put);
    };
    // The period dates stay for a new document although the year combo returns to its prompt.
    d.noviZadrzava = {S("pdvk2"), S("pdvk3"), S("pdvk90"), S("pdvk48")};
    d.prijeOtvaranja = kombinacijeNaPocetak;
    d.nakonNovog = kombinacijeNaPocetak;

    o.zaglavlje = ZaglavljePdvk();
    o.brisiIznose = brisiIznosePolja(S("pdvk"), kBrojPolja);

    KontrolaStranice kontrola;
    // Returns a list of messages, and each one stops the export.
    kontrola.provjeri = KontrolaPdvk2012;
    kontrola.prikaz = PrikazKontrole::Poruke;
    o.kontrola = kontrola;

    IzvozStranice x;
    // The variant that checks against the schema, not IzradiXmlPdvk2012, which skips that step.
    x.izradi = XmlPdvk2012;
    // Shown to the user as plain text, so it has to be kept in step with the schemas ShemaPdvk2012
    // picks.
    x.bezSheme =
        S("Dokument se provjerava pri izradi prema shemi odabrane verzije obrasca "
          "(ObrazacPDVK v4-0 za 2012., v5-0 za 2013.).");
    x.filter = S("XML (*.xml)|*.xml");
    o.xml = x;

    o.ispis = ispisPdvk(S("pdvk_2012.txt"), S("PDV-K"));
    return o;
}

}  // namespace vat

// Registers the window under the same number that its document description carries in d.forma. The
// description is moved into the register at the end, so o must not be used after that call.
void registriraj_pdvk_2012(RegistarObrazaca& r) {
    OpisObrasca o;
    o.forma = vat::kFormaPdvk2012;
    o.naslov = QStringLiteral("PDV-K-2012");
    using R = Radnja;
    o.gumbi = {R::Novi,     R::Otvori, R::SpremiKao,  R::Ispis, R::Pdf,  R::Xml,
               R::Klijenti, R::Servis, R::BrisiIznos, R::Izlaz, R::Pomoc};
    o.stranice.push_back(vat::OpisPdvk2012());
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
