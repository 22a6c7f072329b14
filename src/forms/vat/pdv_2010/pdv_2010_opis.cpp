/*
 * Describes the five pages of a tax form window as data and handlers, then registers them.
 * registriraj_pdv_2010 adds the window first, then calls OpisStranice2010 for each row of
 * Stranice2010(); that function picks the panel builder, the engine and the document, print, XML,
 * client, service and check handlers by page number. The numbers 0 to 4 select switch branches and
 * also index the two per-page name lists, so these must agree in order. Controls are reached
 * inside handlers, through the ControlRegistry passed in. Control names tie tables and handlers
 * together as plain strings, so a renamed field must be changed in both.
 */
#include <array>

#include "common/datumi.h"
#include "forms/vat/pdv_2010/ispis_izvjesca.h"
#include "forms/vat/pdv_2010/pdv_2010.h"
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_polja_stranice.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

// The window's pages as the frame builds them: their fields tables, their
// documents, archive rows, client and settings data.
namespace veltrano {
namespace vat {
namespace {

using S = QString;
using K = ControlKind;
using namespace polja;

// A row without a caption whose visibility test answers false whatever the registry holds. The
// field therefore stays declared under its name, for code that looks it up, while the user does
// not see it.
FieldRow skriven(const char* ime, K kind) {
    FieldRow r{{}, S(ime), kind};
    r.visibleWhen = [](const ControlRegistry&) { return false; };
    return r;
}
// The taxpayer's name, first name, surname, place, street, number and OIB.
FieldTable obveznikStranice(std::array<const char*, 7> imena) {
    // The names are taken by position: name, first name, surname, place, street, number, OIB. All
    // are plain strings, so a swapped pair compiles and puts a value under the wrong caption. A
    // list shorter than seven compiles too and leaves null pointers at the end.
    return {
        polje("Naziv", imena[0], K::Edit, 128),
        polje("Ime", imena[1], K::Edit, 64),
        polje("Prezime", imena[2], K::Edit, 64),
        polje("Mjesto", imena[3], K::Edit, 64),
        polje("Ulica", imena[4], K::Edit, 64),
        polje("Broj", imena[5], K::Edit, 10),
        oib("OIB", imena[6]),
    };
}

// The regional office and branch combos, the fields they fill and the code.
FieldTable uredStranice(const char* cbUred, const char* ured, const char* cbIspostava,
                        const char* ispostava, const char* sifra) {
    // The user chooses in the two combos; the texts beside them and the code are read-only. The
    // arguments alternate combo, text, combo, text and end with the code, and the compiler cannot
    // tell them apart.
    return {
        polje("Područni ured", cbUred, K::Combo),
        samoCitanje(uz(ured)),
        polje("Ispostava", cbIspostava, K::Combo),
        samoCitanje(uz(ispostava)),
        samoCitanje(polje("Šifra ispostave", sifra, K::Edit, 4)),
    };
}

// Shared by both fields of a split, since which of the two is typed in depends on the calculation
// mode: the tax in one mode, the base in the other. The \r\n pairs break the hint into lines.
const QString kSavjetPodjele = S(
    "Ako je Automatski izračun:\r\n- PDV iz osnovice - unosi se Osnovica\r\n- Osnovica iz PDV-a - "
    "unosi se iznos poreza");

// Returns two amount rows for one split. The caption goes on the first alone, while the hint goes
// on both, so that it can be read from either field.
FieldTable podjela(const char* label, const char* prva, const char* druga) {
    FieldRow a = polje(label, prva, K::Amount);
    a.hint = kSavjetPodjele;
    FieldRow b = uz(druga, K::Amount);
    b.hint = kSavjetPodjele;
    return {a, b};
}

// Joins tables in the order given, which becomes the order of the rows. It is needed where a split
// stands among single rows: podjela returns a table of two rows, and a braced list of rows cannot
// take a table as one element.
FieldTable spoji(std::initializer_list<FieldTable> dijelovi) {
    FieldTable t;
    for (const FieldTable& d : dijelovi) t.insert(t.end(), d.begin(), d.end());
    return t;
}

// Headings for the amount columns, passed as the optional third member of a group. A line with two
// amounts is written as redak for the first, with the caption, followed by uz for the second.
const QStringList kStupciIznosa = {S("VRIJEDNOST ISPORUKE"), S("IZNOS POREZA")};
const QStringList kStupciPretporeza = {S("VRIJEDNOST"), S("IZNOS POREZA")};

// Panels of page 0. The field tables are built first, one for each captioned group, and the return
// statement then deals them out to four tabs.
std::vector<PanelStranice> paneliPdv() {
    FieldTable obveznik =
        obveznikStranice({"CE_21", "CE_22", "CE_59", "CE_60", "CE_61", "CE_62", "ce_41"});
    // Added here and not in obveznikStranice because pages 0 and 1 have an activity code and page
    // 4, which uses the same helper, has none. zaglavlje names ce_40 again to connect it with the
    // client's SifraDjelatnosti.
    obveznik.push_back(polje("Šifra djelatnosti", "ce_40", K::Edit, 6));
    const FieldTable zastupnik = {polje("Naziv", "CE_56", K::Edit, 128), oib("OIB", "CE_57")};
    const FieldTable drugi = {oib("OIB", "CE_67"), polje("Naziv", "CE_68", K::Edit, 128),
                              polje("Ime", "CE_69", K::Edit, 64),
                              polje("Prezime", "CE_70", K::Edit, 64)};
    const FieldTable ured =
        uredStranice("cb_podrucni_ured", "ce_4", "cb_ispostava", "CE_71", "CE_72");
    const FieldTable razdoblje = {
        polje("Godina", "cb_godina", K::Combo),
        uz("CE_5"),
        polje("Mjesec", "cb_mjeseci", K::Combo),
        polje("od", "CE_2", K::Date),
        polje("do", "CE_3", K::Date),
    };
    const FieldTable izracun = {
        polje("Automatski izračun", "rgAutomat", K::RadioGroup),
        polje("PDV obrazac za 2012. ili 2013.", "cb_pdv_godina", K::Combo),
    };
    const FieldTable isporuke = spoji({
        {
            redak("ISPORUKE - UKUPNO ( I. + II.)", "CE_6"),
            redak("I. ISPORUKE KOJE NE PODLIJEŽU OPOREZIVANJU, OSLOBOĐENE I PO STOPI 0% (1. + 2. + "
                  "3.)",
                  "CE_7"),
            redak("1. KOJE NE PODLIJEŽU OPOREZIVANJU", "CE_8"),
            redak("2. OSLOBOĐENE POREZA - UKUPNO (2.1.+ 2.2. + 2.3. + 2.4.)", "CE_9"),
            redak("2.1. izvozne, s pravom na odbitak pretporeza", "CE_19"),
            redak("2.2. isporuke dobara za koje nije bilo moguće odbiti pretporez", "CE_55"),
            redak("2.3. tuzemne, bez prava na odbitak pretporeza", "CE_10"),
            redak("2.4. ostale oslobođene", "CE_11"),
            redak("3. ISPORUKE PO STOPI OD 0%", "CE_12"),
            redak("II. OPOREZIVE ISPORUKE - UKUPNO (1.+ 2.+ 3.+ 4.)", "CE_13"),
            uz("CE_14", K::Amount),
            redak("1. zaračunane i nezaračunane isporuke", "CE_15"),
            uz("CE_16", K::Amount),
        },
        podjela("osnovica / porez po stopi 5% i 10%", "ce_15_5", "ce_15_10"),
        {redak("2. zaračunane i nezaračunane isporuke po stopi 22% i 23%", "CE_17"),
         uz("CE_18", K::Amount)},
        podjela("osnovica / porez po stopi 22% i 23%", "ce_22p", "ce_23p"),
        {redak("3. zaračunane i nezaračunane isporuke po stopi 25%", "ce_49"),
         uz("ce_50", K::Amount),
         redak("4. naknadno oslobođenje izvoza u osobnom putničkom prometu", "CE_23"),
         uz("CE_24", K::Amount)},
    });
    // Built apart from its table because the hint has to be set on the row before it is copied
    // into the list. The hint reminds the user to enter the amount with a minus.
    FieldRow prethodni = redak(
        "V. NEUPLAĆENI PDV, VIŠE UPLAĆENO ILI POREZNI KREDIT IZ PRETHODNOG OBRAČUNA", "CE_35");
    prethodni.hint = S("Iznos s minusom");
    const FieldTable pretporez = spoji({
        {redak("III. PRETPOREZ - UKUPNO (1. + 2. + 3. + 4. + 5. + 6. + 7. + 8.)", "CE_25"),
         uz("CE_26", K::Amount), redak("1. pretporez iz primljenih računa", "CE_38"),
         uz("CE_39", K::Amount)},
        podjela("osnovica / porez po stopi 5% i 10%", "ce_38_5", "ce_38_10"),
        {redak("2. pretporez iz primljenih računa po stopi 22% i 23%", "CE_27"),
         uz("CE_28", K::Amount)},
        podjela("osnovica / porez po stopi 22% i 23%", "ce_22_III_2", "ce_23_III_2"),
        {redak("3. pretporez iz primljenih računa po stopi 25%", "ce_53"), uz("ce_54", K::Amount),
         redak("4. plaćeni PDV pri uvozu", "CE_29"), uz("CE_30", K::Amount),
         redak("5. plaćeni PDV na usluge inozemnih poduzetnika po stopi 10%", "CE_43"),
         uz("CE_44", K::Amount), uz("ce_73", K::Amount),
         redak("6. plaćeni PDV na usluge inozemnih poduzetnika po stopi 22% i 23%", "CE_31"),
         uz("CE_32", K::Amount), uz("ce_74", K::Amount),
         redak("7. plaćeni PDV na usluge inozemnih poduzetnika po stopi 25%", "ce_51"),
         uz("ce_52", K::Amount), uz("ce_75", K::Amount), redak("8. ISPRAVCI PRETPOREZA", "CE_33"),
         redak("IV. OBVEZA ZA RAZDOBLJE: ZA UPLATU (II. - III.) ILI ZA POVRAT (III. - II.)",
               "CE_34"),
         prethodni, uz("Button1", K::Button),
         redak("VI. UKUPNO RAZLIKA : ZA UPLATU / ZA POVRAT", "CE_36")},
    });
    const FieldTable povrat = {
        uz("CE_48", K::RadioGroup),
        uz("Button2", K::Button),
        polje("POVRAT", "CE_45", K::Amount),
        polje("PREDUJAM", "CE_46", K::Amount),
        polje("USTUP POVRATA", "CE_47", K::Amount),
    };
    // The two dates are pairs: a date control whose name ends in "a" and a second field with the
    // plain name, as ce_42a and ce_42. Of the second fields, ce_76 is read-only and ce_42 is not.
    const FieldTable sastavio = {
        polje("Ime", "ce_37", K::Edit, 64),         polje("Prezime", "ce_63", K::Edit, 64),
        polje("Telefon", "CE_64", K::Edit, 20),     polje("Fax", "CE_65", K::Edit, 20),
        polje("E-mail", "CE_66", K::Edit, 64),      samoCitanje(polje("Sastavio", "ce_77")),
        polje("Datum", "ce_42a", K::Date),          uz("ce_42"),
        polje("Vrijeme izrade", "ce_76a", K::Date), samoCitanje(uz("ce_76")),
    };
    // Each entry is one tab: its caption, its control name and its groups. A group holds a
    // caption, a table and, where needed, column headings; {} as the caption leaves the group
    // without a title.
    return {
        {S("Zaglavlje"),
         S("pn_pdv_0"),
         {{S("POREZNI OBVEZNIK"), obveznik},
          {S("POREZNI ZASTUPNIK"), zastupnik},
          {S("ZAPOSLENIK DRUGOG SUBJEKTA"), drugi},
          {S("NADLEŽNA ISPOSTAVA"), ured},
          {S("RAZDOBLJE"), razdoblje},
          {S("IZRAČUN"), izracun}}},
        {S("Isporuke"),
         S("pn_pdv_1"),
         {{{}, isporuke, kStupciIznosa}, {S("II.1."), {uz("Label_II_1", K::Label)}}}},
        {S("Pretporez i obveza"),
         S("pn_pdv_2"),
         {{{}, pretporez, kStupciPretporeza}, {S("III.1."), {uz("Label_III_1", K::Label)}}}},
        {S("Podnožje"), S("pn_pdv_3"), {{S("POVRAT"), povrat}, {S("OBRAČUN SASTAVIO"), sastavio}}},
    };
}

// Panels of page 1, built like those of page 0 but with other names and a different division. The
// tax representative sits in the payer's group instead of one of its own, and the period has a
// year combo without a month.
std::vector<PanelStranice> paneliPdvk() {
    FieldTable obveznik =
        obveznikStranice({"pdvk74", "pdvk75", "pdvk76", "pdvk77", "pdvk78", "pdvk79", "pdvk41"});
    obveznik.push_back(polje("Šifra djelatnosti", "pdvk40", K::Edit, 6));
    obveznik.push_back(polje("Porezni zastupnik", "pdvk72", K::Edit, 128));
    obveznik.push_back(oib("OIB zastupnika", "pdvk71"));
    const FieldTable ured = uredStranice("cb_pdvk_pu", "pdvk4", "cb_pdvk_is", "pdvk80", "pdvk85");
    const FieldTable razdoblje = {
        polje("Godina", "cb_pdvk_godina", K::Combo),
        uz("pdvk5"),
        polje("od", "pdvk2", K::Date),
        polje("do", "pdvk3", K::Date),
    };
    const FieldTable sastavio = {
        polje("Ime", "pdvk81", K::Edit, 64),
        polje("Prezime", "pdvk82", K::Edit, 64),
        polje("Telefon", "pdvk83", K::Edit, 20),
        polje("Fax", "pdvk84", K::Edit, 20),
        polje("E-mail", "pdvk37", K::Edit, 64),
        samoCitanje(polje("Sastavio", "pdvk87")),
        polje("Datum", "DateEdit1", K::Date),
        uz("pdvk88"),
        polje("Vrijeme izrade", "DateTimePicker1", K::Date),
        samoCitanje(uz("pdvk86")),
    };
    const FieldTable izracun = {polje("Automatski izračun", "rgAutomat_PDVK", K::RadioGroup)};
    // Takes its hint before it enters the table below, as the corresponding row of page 0 does.
    FieldRow prethodni = redak("V. UPLAĆENO DO DANA PODNOŠENJA OBRAČUNA", "pdvk35");
    prethodni.hint = S("Iznos s minusom");
    const FieldTable obracun = {
        redak("ISPORUKE - UKUPNO (I. + II.)", "pdvk6"),
        redak("I. ISPORUKE KOJE NE PODLIJEŽU OPOREZIVANJU, OSLOBOĐENE I PO STOPI 0% (1. + 2. + 3.)",
              "pdvk7"),
        redak("1. KOJE NE PODLIJEŽU OPOREZIVANJU", "pdvk8"),
        redak("2. OSLOBOĐENE POREZA - UKUPNO (2.1 + 2.2 + 2.3 + 2.4.)", "pdvk9"),
        redak("2.1. izvozne, s pravom na odbitak pretporeza", "pdvk19"),
        redak("2.2. U VEZI S MEĐUNARODNIM PRIJEVOZOM", "pdvk21"),
        redak("2.3. tuzemne, bez prava na odbitak pretporeza", "pdvk10"),
        redak("2.4. ostale, s pravom na odbitak pretporeza", "pdvk11"),
        redak("3. ISPORUKE PO STOPI OD 0% (čl. 10.a. Zakona)", "pdvk12"),
        redak("II. OPOREZIVE ISPORUKE - UKUPNO (1.+2.+3.+4.)", "pdvk13"),
        uz("pdvk14", K::Amount),
        redak("1. zaračunane i nezaračunane isporuke po stopi 10%", "pdvk15"),
        uz("pdvk16", K::Amount),
        redak("2. zaračunane i nezaračunane isporuke po stopi 22%", "pdvk17"),
        uz("pdvk18", K::Amount),
        redak("3. zaračunane i nezaračunane isporuke po stopi 23%", "pdvk61"),
        uz("pdvk62", K::Amount),
        redak("4. naknadno oslobođenje izvoza u osobnom putničkom prometu", "pdvk23"),
        uz("pdvk24", K::Amount),
        redak("III. PRETPOREZ - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.)", "pdvk25"),
        uz("pdvk26", K::Amount),
        redak("1. pretporez iz primljenih računa po stopi 10%", "pdvk38"),
        uz("pdvk39", K::Amount),
        redak("2. pretporez iz primljenih računa po stopi 22%", "pdvk27"),
        uz("pdvk28", K::Amount),
        redak("3. pretporez iz primljenih računa po stopi 23%", "pdvk63"),
        uz("pdvk64", K::Amount),
        redak("4. plaćeni PDV pri uvozu", "pdvk29"),
        uz("pdvk30", K::Amount),
        redak("5. plaćeni PDV na usluge inozemnih poduzetnika po stopi 10%", "pdvk43"),
        uz("pdvk44", K::Amount),
        redak("6. plaćeni PDV na usluge inozemnih poduzetnika po stopi 22%", "pdvk31"),
        uz("pdvk32", K::Amount),
        redak("7. plaćeni PDV na usluge inozemnih poduzetnika po stopi 23%", "pdvk65"),
        uz("pdvk66", K::Amount),
        redak("8. ISPRAVCI PRETPOREZA (čl. 20. st.. 5. Zakona)", "pdvk33"),
        redak("IV. OBVEZA ZA RAZDOBLJE: ZA UPLATU (II. - III.) ILI ZA POVRAT (III. - II.)",
              "pdvk34"),
        prethodni,
        redak("VI. UKUPNO RAZLIKA: ZA UPLATU/ZA POVRAT", "pdvk36"),
    };
    const FieldTable povrat = {
        uz("pdvk48", K::RadioGroup),
        polje("POVRAT", "pdvk45", K::Amount),
        polje("PREDUJAM", "pdvk46", K::Amount),
        polje("USTUP POVRATA", "pdvk47", K::Amount),
    };
    const FieldTable ostali = {
        redak("1. ZA ISPRAVAK PRETPOREZA (UKUPNO 1.1.+1.2.+1.3.+1.4.+1.5.+1.6.)", "pdvk51"),
        redak("1.1. NABAVA NEKRETNINA - ISPORUČITELJ (PRODAVATELJ) NEKRETNINA", "pdvk52"),
        redak("1.2. PRODAJA NEKRETNINA - PRIMATELJ (KUPAC) NEKRETNINA", "pdvk53"),
        redak("1.3. NABAVA OSOBNIH AUTOMOBILA", "pdvk54"),
        redak("1.4. PRODAJA OSOBNIH AUTOMOBILA", "pdvk55"),
        redak("1.5. NABAVA OSTALE DUGOTRAJNE IMOVINE", "pdvk57"),
        redak("1.6. PRODAJA OSTALE DUGOTRAJNE IMOVINE", "pdvk58"),
        redak("2. OTUĐENJE/STJECANJE GOSPODARSKE CJELINE ILI POGONA", "pdvk59"),
        redak("3. NABAVA DOBARA I USLUGA ZA REPREZENTACIJU", "pdvk67"),
        redak("4. NABAVA OSOBNIH AUTOMOBILA I OSTALIH SREDSTAVA ZA OSOBNI PRIJEVOZ TE DOBARA I "
              "USLUGA POVEZANIH S NJIMA",
              "pdvk68"),
        redak("5. OSNOVICA ZA OBRAČUN VLASTITE POTROŠNJE ZA OSOBNA VOZILA NABAVLJENA DO "
              "31.12.2009.",
              "pdvk69"),
        samoCitanje(redak("KONTROLNI ZBROJ (1.+2.+3.+4.+5.)", "pdvk70")),
        polje("POČETAK ILI PRESTANAK OBAVLJANJA DJELATNOSTI", "dtp_pdvk_3", K::Date),
        uz("pdvk60"),
    };
    return {{S("Osnovni podaci"),
             S("pn_pdvk_0"),
             {{S("POREZNI OBVEZNIK"), obveznik},
              {S("NADLEŽNA ISPOSTAVA"), ured},
              {S("RAZDOBLJE"), razdoblje},
              {S("OBRAČUN SASTAVIO"), sastavio}}},
            {S("Obračun (1)"),
             S("pn_pdvk_1"),
             {{S("IZRAČUN"), izracun}, {{}, obracun, kStupciIznosa}, {S("POVRAT"), povrat}}},
            {S("Obračun (2)"), S("pn_pdvk_2"), {{S("VII. OSTALI PODACI"), ostali}}}};
}

// The payer and the signature of the special-tax reports IPP and IPP-SD.
FieldTable podnositeljIpp(const char* naziv, const char* adresa, const char* oibPolje) {
    return {polje("Naziv ili ime i prezime", naziv, K::Edit, 128),
            polje("Adresa", adresa, K::Edit, 128), oib("OIB", oibPolje)};
}
FieldTable potpisIpp(const char* osoba, const char* mjesto, const char* datum,
                     const char* rijecima) {
    // The last name is the field beside the date. On page 3 that is ipp_sd_14, where the service
    // handler writes the date in words.
    return {polje("Ovlaštena osoba", osoba, K::Edit, 64), polje("Mjesto", mjesto, K::Edit, 64),
            polje("Datum", datum, K::Date), uz(rijecima)};
}

// Panels of page 2, which fit on one tab. The special-tax table is generated in a loop instead of
// being written out, because its control names run in sequence.
std::vector<PanelStranice> paneliIpp() {
    const FieldTable obveznik = podnositeljIpp("ipp_fr_3", "ipp_fr_4", "ipp_fr_5");
    const FieldTable razdoblje = {
        polje("Godina", "cb_ipp_godine", K::Combo),
        uz("ipp_fr_2"),
        polje("Mjesec", "cb_ipp_mjeseci", K::Combo),
        uz("ipp_fr_1"),
        skriven("dtp_ipp", K::Date),
    };
    const FieldTable potpis = potpisIpp("ipp_fr_21", "ipp_fr_22", "ipp_fr_23a", "ipp_fr_23");
    FieldTable dioII;
    const char* redci[] = {"Plaća", "Mirovina", "Drugi dohodak", "Dividende i udjeli u dobiti",
                           "Ukupno"};
    // Five rows of three fields take the names ipp_fr_6 to ipp_fr_20. The signature begins at
    // ipp_fr_21, so a sixth row would produce names that potpis already uses.
    for (int r = 0; r < 5; ++r) {
        // The name number is 6 + 3 * r + stupac. For "Drugi dohodak" r is 2, which gives
        // ipp_fr_12, ipp_fr_13 and ipp_fr_14 for columns 0, 1 and 2.
        const auto ime = [r](int stupac) -> QString {
            return S("ipp_fr_") + QString::number(6 + 3 * r + stupac);
        };
        // The first field of the row carries the caption; the other two get an empty one and stand
        // under their column headings.
        dioII.push_back({S::fromUtf8(redci[r]), ime(0), K::Amount});
        dioII.push_back({{}, ime(1), K::Amount});
        dioII.push_back({{}, ime(2), K::Amount});
        // The last row is the total, so its three fields become read-only. They have just been
        // appended: the table then holds 15 rows and the loop marks indexes 12, 13 and 14. It must
        // stay after the three push_back calls.
        if (r == 4)
            for (size_t i = dioII.size() - 3; i < dioII.size(); ++i) dioII[i].readOnly = true;
    }
    return {{S("IPP"),
             S("pn_ipp_0"),
             {{S("PODACI O OBVEZNIKU"), obveznik},
              {S("RAZDOBLJE"), razdoblje},
              {S("II. PODACI O POSEBNOM POREZU"),
               dioII,
               {S("Broj stjecatelja"), S("Porezna osnovica"), S("Iznos posebnog poreza")}},
              {S("POTPIS"), potpis}}}};
}

// Panels of page 3, again on a single tab. The period has a year and no month. The two
// differences, ipp_sd_7 and ipp_sd_8, are read-only, and the check boxes ipp_sd_15 and ipp_sd_16
// each follow the amount they stand beside.
std::vector<PanelStranice> paneliIppSd() {
    const FieldTable obveznik = podnositeljIpp("ipp_sd_2", "ipp_sd_3", "ipp_sd_4");
    const FieldTable razdoblje = {
        polje("Godina", "cb_ippsd_godine", K::Combo),
        uz("ipp_sd_1"),
        skriven("dtp_ippsd", K::Date),
    };
    const FieldTable potpis = potpisIpp("ipp_sd_11", "ipp_sd_12", "ipp_sd_de", "ipp_sd_14");
    const FieldTable dioII = {
        polje("Ukupna obveza posebnog poreza ", "ipp_sd_5", K::Amount),
        polje("Uplaćeni predujam posebnog poreza", "ipp_sd_6", K::Amount),
        samoCitanje(polje("Razlika posebnog poreza za uplatu", "ipp_sd_7", K::Amount)),
        samoCitanje(polje("Razlika posebnog poreza za povrat ", "ipp_sd_8", K::Amount)),
        polje("Povrat posebnog poreza", "ipp_sd_9", K::Amount),
        uz("ipp_sd_15", K::CheckBox),
        polje("Za uračunavanje u posebni porez idućih razdoblja", "ipp_sd_10", K::Amount),
        uz("ipp_sd_16", K::CheckBox),
    };
    return {{S("IPP-SD"),
             S("pn_ippsd_0"),
             {{S("PODACI O OBVEZNIKU"), obveznik},
              {S("RAZDOBLJE"), razdoblje},
              {S("II. PODACI O POSEBNOM POREZU"), dioII},
              {S("POTPIS"), potpis}}}};
}

// Panels of page 4, on three tabs: general data, amounts with contributions, and the table by
// municipality. The payer and office groups come from the same helpers as on pages 0 and 1.
std::vector<PanelStranice> paneliId() {
    const FieldTable obveznik =
        obveznikStranice({"id_3", "id_132", "id_133", "id_4", "id_134", "id_135", "id_139"});
    const FieldTable ured = uredStranice("cb_id_pu", "id_136", "cb_id_is", "id_137", "id_138");
    // The two hidden dates, id_141 and id_142, are also listed in noviZadrzava. They have to
    // remain in this table although nobody sees them.
    const FieldTable razdoblje = {
        polje("Godina", "cb_id_Godina", K::Combo),
        uz("id_2"),
        polje("Mjesec", "cb_id_Mjesec", K::Combo),
        uz("id_1"),
        skriven("id_141", K::Date),
        skriven("id_142", K::Date),
    };
    const FieldTable sastavio = {
        polje("Sastavio", "id_144", K::Edit, 64),
        polje("Datum", "deID", K::Date),
        uz("id_48"),
        polje("Vrijeme izrade", "DateTimePicker2", K::Date),
        samoCitanje(uz("id_143")),
    };
    // The entry is limited to two digits here. The range 1 to 13 appears in the caption, the hint
    // and the refusal message, so a change to it has to reach all three texts.
    FieldRow vrsta = polje("Identifikator podnositelja (1 do 13)", "id_140", K::Edit, 2);
    vrsta.digitsOnly = true;
    vrsta.hint =
        S("Broj vrste podnositelja izvješća prema članku 63.a Pravilnika o porezu na "
          "dohodak (1 do 13).");
    vrsta.refusalMessage = S("Identifikator podnositelja je broj od 1 do 13.");
    // The combo is hidden beside the typed number but still takes part in opening a document:
    // kombinacijeZaOtvaranje sets it back to its first item.
    const FieldTable identifikator = {vrsta, skriven("cb_id_identifikator", K::Combo)};
    const FieldTable dioII = {
        redak("1. ISPLAĆENI PRIMICI (članak 14. Zakona)", "id_20"),
        samoCitanje(
            redak("2. DOPRINOSI IZ OSNOVICE ZA OBVEZNA OSIGURANJA (2.1. + 2.2. + 2.3.)", "id_21")),
        redak("2.1. za mirovinsko osiguranje na temelju generacijske solidarnosti", "id_23"),
        redak("2.2. za mirovinsko osiguranje na temelju individualne kapitalizirane štednje",
              "id_24"),
        redak("2.3. ostali obračunani i obustavljeni doprinosi", "id_25"),
        samoCitanje(redak("3. DOHODAK (članak 13. Zakona)", "id_30")),
        redak("4. OSOBNI ODBICI", "id_31"),
        samoCitanje(redak("5. POREZNA OSNOVICA (3. - 4.)", "id_32")),
        samoCitanje(redak("6. OBRAČUNANI POREZ NA DOHODAK I PRIREZ (6.1. + 6.2.)", "id_33")),
        redak("6.1. porez na dohodak", "id_34"),
        redak("6.2. prirez porezu na dohodak", "id_35"),
        polje("Stopa prireza (%)", "id_130", K::Amount),
        uz("cbGradPrirez", K::Combo),
        uz("SpeedButton1", K::Button),
        uz("cb_prirez", K::CheckBox),
        skriven("id_131", K::Amount),
        samoCitanje(redak("7. UPLAĆENI POREZ NA DOHODAK I PRIREZ", "id_36")),
        redak("8. BROJ RADNIKA, DRUGIH PRIMATELJA ILI UMIROVLJENIKA", "id_37"),
    };
    // The basic contributions 1.1, 2.1, 3.1, 3.2 and 4.1 are read-only. The additional and special
    // ones, 1.2, 2.2, 3.3, 4.2, and the number of insured persons are typed in.
    const FieldTable dioIII = {
        samoCitanje(redak("1.1. doprinos za mirovinsko osiguranje", "id_38")),
        redak("1.2. dodatni doprinos za staž osiguranja s povećanim trajanjem", "id_39"),
        samoCitanje(redak("2.1. doprinos za individualnu kapitaliziranu štednju", "id_40")),
        redak("2.2. dodatni doprinos za drugi stup", "id_41"),
        samoCitanje(redak("3.1. doprinos za zdravstveno osiguranje", "id_42")),
        samoCitanje(redak("3.2. doprinos za zaštitu zdravlja na radu", "id_43")),
        redak("3.3. posebni doprinos za zdravstvenu zaštitu u inozemstvu", "id_44"),
        samoCitanje(redak("4.1. doprinos za zapošljavanje", "id_45")),
        redak("4.2. posebni doprinos za zapošljavanje osoba s invaliditetom", "id_46"),
        redak("5. Broj osiguranih osoba", "id_47"),
    };
    const FieldTable tablica = {
        polje("Županija", "cb_zupanije", K::Combo),
        polje("Općina / grad", "cb_gradovi", K::Combo),
        polje(" ", "fcButtonGroup2fcShapeBtn1", K::Button),
        uz("fcButtonGroup2fcShapeBtn2", K::Button),
        polje(" ", "sg_id", K::Grid),
    };
    return {{S("Opći podaci"),
             S("pn_id_0"),
             {{S("PODACI O PODNOSITELJU"), obveznik},
              {S("IDENTIFIKATOR"), identifikator},
              {S("NADLEŽNA ISPOSTAVA"), ured},
              {S("RAZDOBLJE"), razdoblje},
              {S("OBRAČUN SASTAVIO"), sastavio}}},
            {S("Podaci I."),
             S("pn_id_1"),
             {{S("II. PODACI O ISPLAĆENIM PRIMICIMA I OBRAČUNU POREZA"), dioII},
              {S("III. OBRAČUNANI DOPRINOSI"), dioIII}}},
            {S("Podaci II."),
             S("pn_id_2"),
             {{S("IV. PODACI O OBRAČUNANOM POREZU I PRIREZU PREMA OPĆINI/GRADU"), tablica}}}};
}

// The name field of pages 2 and 3: the name, or the first name and surname;
// the address: postcode, place, street and number.
void klijentIpp(ControlRegistry& k, const TKlijent& c, const char* naziv, const char* adresa,
                const char* oibPolje) {
    // The explicit QString gives both arms of the conditional one type. Where Qt's string builder
    // is enabled, a + chain has a type of its own, which need not match the other arm.
    k.get<EditControl>(S(naziv)).setText(
        c.osoba() ? QString(c[TKlijent::Ime] + u' ' + c[TKlijent::Prezime]) : c[TKlijent::Naziv]);
    // The separators are written whatever the parts contain, so an empty street or number still
    // leaves its comma and spaces in the field.
    k.get<EditControl>(S(adresa)).setText(c[TKlijent::Pbr] + u' ' + c[TKlijent::Mjesto] + S(", ") +
                                          c[TKlijent::Ulica] + u' ' + c[TKlijent::Broj]);
    // Surrounding blanks are removed from the OIB, unlike the name and address, which are copied
    // as the client record holds them.
    k.get<EditControl>(S(oibPolje)).setText(c[TKlijent::Oib].trimmed());
}

// Tells which fields take client and service data on a page. Page 0 fills both halves and page 4
// the client half, since its service data has a handler of its own. Pages 2 and 3 get a present
// but empty description, and their client data goes through klijentIpp instead.
std::optional<ZaglavljeObveznika> zaglavlje(int stranica) {
    ZaglavljeObveznika z;
    PoljaObveznika& o = z.obveznik;
    PoljaServisa& s = z.servis;
    switch (stranica) {
        case 0:
            // Filled by position, so the order must follow the members of PoljaObveznika, and {}
            // keeps the place of one without a field here. The names repeat those in paneliPdv.
            o = {S("CE_21"),
                 S("CE_22"),
                 S("CE_59"),
                 S("CE_60"),
                 S("CE_61"),
                 S("CE_62"),
                 S("ce_41"),
                 S("ce_4"),
                 S("CE_71"),
                 {},
                 {},
                 S("cb_podrucni_ured"),
                 S("cb_ispostava"),
                 {{TKlijent::SifraDjelatnosti, S("ce_40")}}};
            // The office fields ce_4 and CE_71 appear in this half as well as in the client half,
            // so both kinds of data have the same two fields as their target.
            s = {S("ce_37"), S("ce_63"), S("CE_64"), S("CE_65"), S("CE_66"), S("CE_5"),
                 S("ce_4"),  S("CE_71"), S("CE_56"), S("CE_57"), true};
            return z;
        case 1:
            return ZaglavljePdvk();
        case 4:
            o = {S("id_3"),   S("id_132"),   S("id_133"),   S("id_4"),   S("id_134"),
                 S("id_135"), S("id_139"),   S("id_136"),   S("id_137"), {},
                 {},          S("cb_id_pu"), S("cb_id_is"), {}};
            return z;
        default:
            return z;
    }
}

// The combos an opened document shows no choice of; on page 0 also the split
// fields, which no document holds.
const std::vector<QStringList>& kombinacijeZaOtvaranje() {
    // Indexed by page, with the first list for page 0. Built on the first call and returned by
    // reference, so a caller reads the shared lists without copying them.
    static const std::vector<QStringList> k = {
        {S("cb_podrucni_ured"), S("cb_ispostava"), S("cb_godina"), S("cb_mjeseci")},
        {S("cb_pdvk_godina"), S("cb_pdvk_pu"), S("cb_pdvk_is")},
        {S("cb_ipp_godine"), S("cb_ipp_mjeseci")},
        {S("cb_ippsd_godine")},
        {S("cb_id_identifikator"), S("cb_id_pu"), S("cb_id_is"), S("cb_id_Mjesec"),
         S("cb_id_Godina"), S("cb_zupanije"), S("cb_gradovi")},
    };
    return k;
}

// Fields beyond the count New empties, and the dates and choices New keeps.
const std::vector<QStringList>& noviZadrzava() {
    // The two empty lists for pages 2 and 3 must stay: the index is the page number, and without
    // them the lookup for page 4 would run past the end and throw.
    static const std::vector<QStringList> k = {
        {S("CE_2"), S("CE_3"), S("CE_48"), S("ce_76"), S("ce_77")},
        {S("pdvk2"), S("pdvk3"), S("pdvk48"), S("pdvk86"), S("pdvk87"), S("pdvk88")},
        {},
        {},
        {S("id_141"), S("id_142"), S("id_143"), S("id_144")},
    };
    return k;
}

}  // namespace

// Assembles the full description of one page. The page number must be from 0 to 4: the switch
// sends any other value to the branch of page 4, but the at() lookup further down throws for it. A
// new page needs its own switch branch and an entry in both per-page lists.
OpisStranice OpisStranice2010(int stranica) {
    const Stranica2010& s = Stranica2010Za(stranica);
    OpisStranice o;
    o.indeks = s.indeks;
    o.tabSheet = s.tabSheet;
    o.naslov = s.naslov;
    o.stavkaObrasca = s.stavka;
    // Chooses the panels and, for pages with more than one tab, the name for stablo. Pages 2 and 3
    // have a single tab and leave it unset.
    switch (stranica) {
        case 0:
            o.paneli = paneliPdv();
            o.stablo = S("tv_pdv");
            // The engine is made when the factory is called, over the registry given to it, and
            // ownership passes to the caller. Setting it here also keeps the general engine below
            // from being used.
            o.motor = [](ControlRegistry& k) { return std::make_unique<Pdv2010>(k); };
            break;
        case 1:
            o.paneli = paneliPdvk();
            o.stablo = S("pg_pdvk");
            o.motor = [](ControlRegistry& k) { return std::make_unique<Pdvk2011>(k); };
            break;
        case 2:
            o.paneli = paneliIpp();
            break;
        case 3:
            o.paneli = paneliIppSd();
            break;
        default:
            o.paneli = paneliId();
            o.stablo = S("PageControl1");
            break;
    }
    // Pages 2, 3 and 4 set no engine in the switch and share Zaglavlje2010, told apart by page
    // number. The test has to follow the switch, otherwise it would find the field empty for pages
    // 0 and 1 too.
    if (!o.motor)
        o.motor = [stranica](ControlRegistry& k) {
            return std::make_unique<Zaglavlje2010>(stranica, k);
        };

    // A reference into o, so what is set through d lands in the description that is returned.
    OpisDokumenta& d = o.dokument;
    d.naslov = s.naslov;
    d.raspored = RasporedDokumenta2010(stranica);
    d.filter = s.filter();
    // For opening, plain text files come first in the list and the page's own type after them.
    d.filterOtvaranja = S("Tekst (*.txt)|*.txt|") + s.filter();
    d.zadanaEkstenzija = s.ekstenzija;
    d.kodArhive = s.kodArhive;
    // The five pages share this form key, so tab is what separates their documents.
    d.forma = kFormaPdv2010;
    d.tab = s.indeks;
    d.poljeNaziva = s.naziv;
    d.poljeImena = s.ime;
    d.poljePrezimena = s.prezime;
    d.poljeGodine = s.datum;
    d.mjesecUNazivu = true;
    d.redSamoSObveznikom = true;
    d.datotekaUNaslovu = true;
    // This handler and those below run after the function has returned, so they capture the page
    // number by value. Capturing o or d by reference would leave them pointing at a local that is
    // gone.
    d.pisi = [stranica](const ControlRegistry& k, const QString& put) {
        SpremiDokument2010(k, stranica, put);
    };
    // The file is decoded from code page 1250, the Central European one, before CitajDokument2010
    // starts. It receives the lines together with the path.
    d.citaj = [stranica](ControlRegistry& k, const QString& put) {
        CitajDokument2010(k, stranica, put, text::readCp1250Lines(put));
    };
    d.noviZadrzava = noviZadrzava().at(static_cast<size_t>(stranica));
    // Adds the fields numbered above s.novi, up to and including s.spremi. With a prefix "CE_",
    // novi 70 and spremi 72 it would add CE_71 and CE_72; with equal counts it adds nothing. The
    // fixed list must be assigned first, as the assignment would discard names added earlier.
    for (int n = s.novi + 1; n <= s.spremi; ++n) d.noviZadrzava << s.prefix + QString::number(n);
    d.prijeOtvaranja = [stranica](ControlRegistry& k) {
        // A combo missing from the registry is passed over, since the result of find is tested.
        // Item 0 stands for no choice.
        for (const QString& c : kombinacijeZaOtvaranje().at(static_cast<size_t>(stranica)))
            if (auto* combo = k.find<ComboControl>(c)) combo->setItemIndex(0);
        // Without this reset the amounts left from the previous document would stay beside the
        // totals of the one being opened.
        if (stranica == 0)
            for (const char* p : {"ce_22p", "ce_23p", "ce_22_III_2", "ce_23_III_2"})
                k.get<AmountControl>(S(p)).setValue(0);
    };
    if (stranica == 4) d.nakonNovog = [](ControlRegistry& k) { PripremiTablicuId(k); };
    // Comes after the document has been filled in, because d is handed over at this point. Pages 0
    // and 1 get their print descriptions in the branches below.
    if (stranica >= 2) o.ispis = IspisStranice2010(stranica, d);

    // The schema depends on the rate period chosen in the form, so no single path can be set here.
    // The bezSheme text tells the user so in its place.
    if (stranica == 0) {
        o.ispis = IspisStranicePdv2010();
        IzvozStranice x;
        x.izradi = XmlPdv2010;
        x.bezSheme =
            S("Dokument se provjerava pri izradi prema shemi odabranog razdoblja stopa "
              "(ObrazacPDV v5-0 za 2012., v6-0 za 2013.).");
        x.filter = S("XML (*.xml)|*.xml");
        o.xml = x;
    }
    // Unlike page 0, this page has one fixed schema, so shema is set and bezSheme is not needed.
    if (stranica == 1) {
        o.ispis = ispisPdvk(S("pdvk_2011.txt"), S("Obrazac PDV-K"));
        IzvozStranice x;
        x.izradi = XmlPdvk2011;
        x.shema = S("ObrazacPDVK/v3-0/ObrazacPDVK-v3-0.xsd");
        x.filter = S("XML (*.xml)|*.xml");
        o.xml = x;
    }
    // There is no schema for this report, so the description carries the explanation instead of a
    // path. Pages 2 and 3 set no XML export at all.
    if (stranica == 4) {
        IzvozStranice x;
        x.izradi = XmlId;
        x.bezSheme =
            S("Za izvješće ID program nema objavljenu shemu; predložak je složen prema "
              "objavljenom obrascu ID.");
        x.filter = S("XML (*.xml)|*.xml");
        o.xml = x;
    }
    o.zaglavlje = zaglavlje(stranica);
    // Pages 2 and 3 hold the name and the address in one field each, which the field-by-field
    // description from zaglavlje cannot express. They therefore get client handlers that join the
    // parts.
    if (stranica == 2)
        o.klijent = [](ControlRegistry& k, const TKlijent& c) {
            klijentIpp(k, c, "ipp_fr_3", "ipp_fr_4", "ipp_fr_5");
        };
    if (stranica == 3) {
        o.klijent = [](ControlRegistry& k, const TKlijent& c) {
            klijentIpp(k, c, "ipp_sd_2", "ipp_sd_3", "ipp_sd_4");
        };
        o.servis = [](ControlRegistry& k, const PodaciServisa& p) {
            // The year is written with a full stop, as Croatian writes ordinals: 2012 becomes
            // "2012.".
            k.get<EditControl>(S("ipp_sd_1")).setText(p.godina + u'.');
            k.get<EditControl>(S("ipp_sd_12")).setText(p.mjesto);
            k.get<EditControl>(S("ipp_sd_14")).setText(DatumRijecima(p.datumIzrade));
        };
    }
    // A handler that writes nothing, so service data leaves the fields of page 2 as they are.
    if (stranica == 2) o.servis = [](ControlRegistry&, const PodaciServisa&) {};
    // Completes what zaglavlje leaves out for this page: the year goes to id_2 and the date in
    // words to id_48.
    if (stranica == 4)
        o.servis = [](ControlRegistry& k, const PodaciServisa& p) {
            k.get<EditControl>(S("id_2")).setText(p.godina + u'.');
            k.get<EditControl>(S("id_48")).setText(DatumRijecima(p.datumIzrade));
        };
    o.servisNakonNovog = true;
    // True for page 0 alone, while the setting above it holds for the five pages alike.
    o.servisPriStvaranju = stranica == 0;
    o.brisiIznose = brisiIznosePolja(s.prefix, s.brisi);
    // "K" answers on every page; pages 1 to 3 have nothing to find.
    {
        KontrolaStranice kontrola;
        // Within this lambda the parameter polja hides the namespace of the same name, so helpers
        // such as redak cannot be reached as polja::redak here. The values arrive as a const
        // source and not as the registry.
        kontrola.provjeri = [stranica](const xml::ValueSource& polja) {
            return Kontrola2010(stranica, polja);
        };
        kontrola.crtica = 20;
        kontrola.prijeIzvoza = false;
        kontrola.bezNalaza = S("Kontrola nije našla pogrešku.");
        o.kontrola = kontrola;
    }
    return o;
}

}  // namespace vat

// The VAT window of 2010 to 2013: its five pages, each from its own row.
void registriraj_pdv_2010(RegistarObrazaca& r) {
    // Registers the window before its pages, which are then attached to it by the same form key.
    OpisObrasca o;
    o.forma = vat::kFormaPdv2010;
    o.naslov = QStringLiteral("Obrazac PDV");
    using R = Radnja;
    // Kontrola is the one action here without a menu item below; the other eleven have one.
    o.gumbi = {R::Novi,     R::Otvori, R::SpremiKao,  R::Ispis, R::Pdf,   R::Xml,
               R::Klijenti, R::Servis, R::BrisiIznos, R::Izlaz, R::Pomoc, R::Kontrola};
    // The icon table gives the items of "&Obrazac" their captions; the help
    // item is one of the window's own and keeps its caption.
    using S = QString;
    // The alias S is declared again because the one used above lives inside namespace vat. The
    // second string of an item is the name of the button it goes with, and the help item adds a
    // third, its own name.
    o.izbornici = {
        {S("&Obrazac"),
         {{S("Novi"), S("bt_novi")},
          {S("Otvori"), S("bt_otvori")},
          {S("Spremi kao ..."), S("bt_spremi_kao")},
          {S("Ispis"), S("bt_ispis")},
          {S("pdf"), S("bt_pdf")},
          {S("mixml"), S("bt_xml")},
          {S("Klijenti"), S("bt_klijenti")},
          {S("Servis"), S("bt_servis")},
          {S("Obrišite samo iznose"), S("bt_brisi_iznos")},
          {S("Izlaz"), S("bt_izlaz")}}},
        {S("&Pomoć"), {{S("Osnovni podaci o poduzeću"), S("bt_pomoc"), S("miOsnovniPodaci")}}},
    };
    // o is moved from here and must not be read afterwards.
    r.dodajProzor(std::move(o));
    // The pages are added in the order of the Stranice2010() rows, and s.indeks is what selects
    // the description, so a row's index has to match its switch branch and its place in the
    // per-page lists.
    for (const vat::Stranica2010& s : vat::Stranice2010())
        r.dodajStranicu(vat::kFormaPdv2010, vat::OpisStranice2010(s.indeks));
}

}  // namespace veltrano
