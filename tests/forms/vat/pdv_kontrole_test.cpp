/*
 * Runs the VAT checks on tables of field values built in memory and compares the messages they
 * return. Builders supply values that pass, and the table-driven tests break one field of a fresh
 * copy, so a message can only come from that change. Kontrola_pdv_15 gathers all findings of the
 * 2023 return, while KontrolaPdv takes a page number and ends at the first step that fails.
 * NalaziUPopis then puts the findings into the list that the user reads.
 */
#include "forms/vat/pdv_kontrole.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/nalazi.h"
#include "forms/vat/pdv_2023/pdv_2023_izvoz.h"
#include "xml_support.h"

using namespace veltrano;
using veltrano::test::ValueTable;

namespace {

QString p15(int n) {
    return QStringLiteral("pdv_15_") + QString::number(n);
}

// A 2023 return that passes: a company with its OIB, a representative
// company, and a compiler employed by another business, named as a person.
ValueTable ispravan2023() {
    ValueTable v;
    const auto e = [&](int n, const char16_t* t) { v.edit(p15(n), QString::fromUtf16(t)); };
    e(110, u"2023-08-14T10:20:30");
    e(111, u"Pero Perić");
    e(108, u"14. kolovoza 2023.");
    e(1, u"Dobra tvrtka d.o.o.");
    e(2, u"");
    e(3, u"");
    e(4, u"Zagreb");
    e(5, u"Radnička cesta");
    // The last digit of an OIB is a check digit worked out from the ten before it: 1234567890
    // gives 3, so 12345678903 passes and the same number ending in 4 is refused in the table
    // below.
    e(7, u"12345678903");
    e(133, u"");
    e(17, u"3314");
    e(8, u"Zastupnik d.o.o.");
    e(9, u"");
    e(10, u"");
    e(11, u"Split");
    e(12, u"Obala");
    e(14, u"11111111119");
    e(139, u"");
    e(141, u"22222222226");
    e(142, u"Ivo");
    e(143, u"Ivić");
    e(144, u"");
    v.date(p15(18), QStringLiteral("01.07.2023")).date(p15(19), QStringLiteral("31.07.2023"));
    // These boxes switch which fields are checked. 134 and 137 ask for a VAT number in place of
    // the OIB, for the taxpayer and the representative; 135 and 138 make them persons with a first
    // name and surname; 145 makes the employer a company.
    for (int n : {134, 135, 137, 138, 145}) v.check(p15(n), false);
    // These two bring the representative and the employer into the check. With them off, mistakes
    // in fields 8 to 14 and 141 to 144 would give no message.
    v.check(p15(136), true).check(p15(140), true);
    return v;
}

// One way to break a passing return: promjena changes the values in place, and poruka is the
// single message that must result. opis only labels a failure.
struct Greska2023 {
    const char* opis;
    std::function<void(ValueTable&)> promjena;
    const char16_t* poruka;
};

// Turns the taxpayer into a person. The company name is cleared as well, which shows that field 1
// isn't required once box 135 is on; an empty or one-letter name then gives the message for the
// first name or surname.
void osoba(ValueTable& v, const char16_t* ime, const char16_t* prezime) {
    v.check(p15(135), true).edit(p15(1), {});
    v.edit(p15(2), QString::fromUtf16(ime)).edit(p15(3), QString::fromUtf16(prezime));
}
// The same switch for the representative, with box 138 and fields 8 to 10.
void zastupnikOsoba(ValueTable& v, const char16_t* ime, const char16_t* prezime) {
    v.check(p15(138), true).edit(p15(8), {});
    v.edit(p15(9), QString::fromUtf16(ime)).edit(p15(10), QString::fromUtf16(prezime));
}
// Makes a change that sets one field. The lambda keeps the pointer t and not a copy of the text,
// so t must outlive it, as a string literal does.
std::function<void(ValueTable&)> tekst(int n, const char16_t* t) {
    return [n, t](ValueTable& v) { v.edit(p15(n), QString::fromUtf16(t)); };
}

// clang-format off
const Greska2023 kGreske2023[] = {
    {"stamp of 18 characters", tekst(110, u"2023-08-14T10:20:3"), u"Nije upisan \"Nadnevak i vrijeme izrade za ePoreznu\"."},
    {"compiler of one letter", tekst(111, u"P"), u"Nije upisan podatak u \"Sastavio (ime i prezime)\"."},
    {"no date of receipt", tekst(108, u""), u"Nije upisan podatak u \"Nadnevak\"."},
    {"person without first name", [](ValueTable& v) { osoba(v, u"", u"Horvat"); }, u"Podatak za \"ObveznikIme\" nije u redu."},
    {"person without surname", [](ValueTable& v) { osoba(v, u"Ana", u""); }, u"Podatak za \"ObveznikPrezime\" nije u redu."},
    {"company without name", tekst(1, u""), u"Podatak za \"ObveznikNaziv\" nije u redu."},
    {"company name of one letter", tekst(1, u"D"), u"Podatak za \"ObveznikNaziv\" nije u redu."},
    {"first name of one letter", [](ValueTable& v) { osoba(v, u"A", u"Horvat"); }, u"Podatak za \"ObveznikIme\" nije u redu."},
    {"surname of one letter", [](ValueTable& v) { osoba(v, u"Ana", u"H"); }, u"Podatak za \"ObveznikPrezime\" nije u redu."},
    {"place of one letter", tekst(4, u"Z"), u"Podatak za \"ObveznikAdresaMjesto\" nije u redu."},
    {"no street", tekst(5, u""), u"Podatak za \"ObveznikAdresaUlica\" nije u redu."},
    {"bad VAT number", [](ValueTable& v) { v.check(p15(134), true).edit(p15(133), QStringLiteral("12345678904")); }, u"Podatak za ObveznikPDVID nije u redu."},
    {"bad OIB", tekst(7, u"12345678904"), u"Podatak za OIB nije u redu."},
    {"branch code of three digits", tekst(17, u"331"), u"Podatak za \"Ispostava\" nije u redu."},
    {"representative without first name", [](ValueTable& v) { zastupnikOsoba(v, u"", u"Ivić"); }, u"Podatak za \"ZastupnikIme\" nije u redu."},
    {"representative without surname", [](ValueTable& v) { zastupnikOsoba(v, u"Ivo", u""); }, u"Podatak za \"ZastupnikPrezime\" nije u redu."},
    {"representative without name", tekst(8, u""), u"Podatak za \"ZastupnikNaziv\" nije u redu."},
    {"representative's bad VAT number", [](ValueTable& v) { v.check(p15(137), true).edit(p15(139), QStringLiteral("1111111111")); }, u"Podatak za ZastupnikPDVID nije u redu."},
    {"representative's bad OIB", tekst(14, u"11111111110"), u"Podatak za ZastupnikOIB nije u redu."},
    {"representative's name of one letter", tekst(8, u"Z"), u"Podatak za \"ZastupnikNaziv\" nije u redu."},
    {"representative's first name of one letter", [](ValueTable& v) { zastupnikOsoba(v, u"I", u"Ivić"); }, u"Podatak za \"ZastupnikIme\" nije u redu."},
    {"representative's place of one letter", tekst(11, u"S"), u"Podatak za \"ZastupnikAdresaMjesto\" nije u redu."},
    {"representative without street", tekst(12, u""), u"Podatak za \"ZastupnikAdresaUlica\" nije u redu."},
    {"employer person without first name", tekst(142, u""), u"Podatak za \"PoslovniSubjektIme\" nije u redu."},
    {"employer person without surname", tekst(143, u""), u"Podatak za \"PoslovniSubjektPrezime\" nije u redu."},
    {"employer company without name", [](ValueTable& v) { v.check(p15(145), true); }, u"Podatak za \"PoslovniSubjektNaziv\" nije u redu."},
    {"employer's bad OIB", tekst(141, u"2222222222"), u"Podatak za PoslovniSubjektOIB nije u redu."},
};
// clang-format on

}  // namespace

TEST(KontrolaPdv2023, ACompleteReturnPassesAndTheListSaysSo) {
    EXPECT_TRUE(vat::Kontrola_pdv_15(ispravan2023()).isEmpty());
    // A person with a VAT number and a company employer pass as well.
    ValueTable v = ispravan2023();
    // With box 134 on, the VAT number is checked and the OIB isn't, so the nonsense put into field
    // 7 gives no finding.
    osoba(v, u"Ana", u"Horvat");
    v.check(p15(134), true).edit(p15(133), QStringLiteral("98765432106"));
    v.edit(p15(7), QStringLiteral("nije OIB"));
    v.check(p15(145), true).edit(p15(144), QStringLiteral("Knjigovodstvo j.d.o.o."));
    EXPECT_TRUE(vat::Kontrola_pdv_15(v).isEmpty());

    // The list starts with an old entry to show that it is emptied first. Without findings the
    // call returns true and leaves one line saying that no mistake was found.
    Nalazi popis;
    popis.dodajNalaz(QStringLiteral("stari nalaz"));
    EXPECT_TRUE(NalaziUPopis({}, popis, vat::kCrticaPdv15));
    EXPECT_EQ(popis.redovi(), QStringList{QStringLiteral("Kontrola nije našla grešku.")});
}

TEST(KontrolaPdv2023, EachBrokenFieldGivesItsOneMessage) {
    for (const Greska2023& g : kGreske2023) {
        SCOPED_TRACE(g.opis);
        // Built anew for each row, so that changes don't pile up from one row to the next.
        ValueTable v = ispravan2023();
        g.promjena(v);
        // The whole list is compared, so a second message caused by the same change would fail the
        // row too.
        EXPECT_EQ(vat::Kontrola_pdv_15(v), QStringList{QString::fromUtf16(g.poruka)});
    }
}

TEST(KontrolaPdv2023, AnEmptyReturnGivesEveryFindingInOrderUnderItsHyphens) {
    // Without the boxes the representative and the employer are not checked.
    const QStringList nalazi = vat::Kontrola_pdv_15(ValueTable());
    const QStringList ocekivano = {
        QStringLiteral("Nije upisan \"Nadnevak i vrijeme izrade za ePoreznu\"."),
        QStringLiteral("Nije upisan podatak u \"Sastavio (ime i prezime)\"."),
        QStringLiteral("Nije upisan podatak u \"Nadnevak\"."),
        QStringLiteral("Podatak za \"ObveznikNaziv\" nije u redu."),
        QStringLiteral("Podatak za \"ObveznikAdresaMjesto\" nije u redu."),
        QStringLiteral("Podatak za \"ObveznikAdresaUlica\" nije u redu."),
        QStringLiteral("Podatak za OIB nije u redu."),
        QStringLiteral("Podatak za \"Ispostava\" nije u redu."),
        QStringLiteral("Podatak za \"DatumOd\" nije u redu."),
        QStringLiteral("Podatak za \"DatumDo\" nije u redu."),
    };
    EXPECT_EQ(nalazi, ocekivano);

    Nalazi popis;
    // Two findings are enough to show the layout: a hyphen line follows each of them, the last one
    // too, and "\r\n" stands between lines but not at the end. The result is false because there
    // were findings.
    EXPECT_FALSE(NalaziUPopis(nalazi.mid(0, 2), popis, vat::kCrticaPdv15));
    EXPECT_EQ(popis.tekst(), ocekivano[0] + QStringLiteral("\r\n--------------------\r\n") +
                                 ocekivano[1] + QStringLiteral("\r\n--------------------"));
}

namespace {

// An older page that passes its check: a return (pages 0, 3, 4) or a list
// (pages 1, 2), with its fields under the page's prefix.
ValueTable ispravnaStranica(const QString& p, bool lista) {
    ValueTable v;
    // Lists number their footer fields differently from returns: the stamp is field 28 in place of
    // 92, and the phone 23 in place of 87. The compiler follows the stamp and the fax follows the
    // phone, so for "zp_13_" these are 28, 29, 23 and 24.
    const int datum = lista ? 28 : 92;
    const int telefon = lista ? 23 : 87;
    v.edit(p + QString::number(datum), QStringLiteral("2023-08-14T10:20:30"));
    v.edit(p + QString::number(datum + 1), QStringLiteral("Pero Perić"));
    v.edit(p + QStringLiteral("17"), QStringLiteral("3314"));
    v.edit(p + QString::number(telefon), QStringLiteral("+38516601456"));
    v.edit(p + QString::number(telefon + 1), QStringLiteral("+38516601457"));
    v.edit(p + QStringLiteral("7"), QStringLiteral("12345678903"));
    // The representative's OIB may be empty; it is checked only when something is entered.
    v.edit(p + QStringLiteral("14"), QString());
    // A list also needs a filled table. Row 0 is the heading, and the "1" in the next row is what
    // keeps it from counting as empty.
    if (lista)
        v.grid(p + QStringLiteral("30"), {{QStringLiteral("Red. br.")}, {QStringLiteral("1")}});
    return v;
}

// One changed field of a passing page. The rows show that phone and fax need the form with "+385",
// and that an empty fax is refused on the return but accepted on the list of page 1.
struct GreskaStranice {
    int stranica;
    const char* polje;  // set to the text below
    const char16_t* tekst;
    const char16_t* poruka;  // nullptr: the check passes
};

// clang-format off
const GreskaStranice kGreskeStranica[] = {
    {0, "pdv_13_92", u"", u"Greška: Podnožje/Ostali podaci/Datum i vrijeme. Nije upisano."},
    {3, "pdvk_13_93", u"", u"Greška: Podnožje/Ostali podaci/Sastavio. Nije upisano."},
    {4, "pdv_14_17", u"", u"Greška: Zaglavlje/Šifra ispostave. Nije upisana."},
    {0, "pdv_13_87", u"016601456", u"Greška: Podnožje/Obračun sastavio/Telefon i Fax. Nije dobar format."},
    {0, "pdv_13_88", u"", u"Greška: Podnožje/Obračun sastavio/Telefon i Fax. Nije dobar format."},
    {4, "pdv_14_7", u"12345678904", u"Greška: OIB poreznog obveznika nije dobar."},
    {0, "pdv_13_14", u"11111111110", u"Greška: OIB poreznog zastupnika nije dobar."},
    {0, "pdv_13_14", u"11111111119", nullptr},
    {1, "pdvs_13_24", u"", nullptr},
    {1, "pdvs_13_23", u"016601456", u"Greška: Podnožje/Obračun sastavio/Telefon. Nije dobar format."},
    {2, "zp_13_24", u"016601457", u"Greška: Podnožje/Obračun sastavio/Fax. Nije dobar format."},
    {1, "pdvs_13_7", u"1", u"Greška: OIB poreznog obveznika nije dobar."},
    {2, "zp_13_7", u"1", u"Greška: OIB nije dobar."},
    {2, "zp_13_29", u"", u"Greška: Podnožje/Ostali podaci/Sastavio. Nije upisano."},
};
// clang-format on

QString prefiksStranice(int stranica) {
    static const QStringList p = {"pdv_13_", "pdvs_13_", "zp_13_", "pdvk_13_", "pdv_14_"};
    return p[stranica];
}

}  // namespace

TEST(KontrolaPdv, TheOlderPagesStopAtTheFirstFinding) {
    // The unchanged pages must pass first, or a message in the loop below would prove nothing
    // about the changed field.
    for (int s = 0; s <= 4; ++s)
        EXPECT_TRUE(
            vat::KontrolaPdv(s, ispravnaStranica(prefiksStranice(s), s == 1 || s == 2)).isEmpty())
            << s;
    for (const GreskaStranice& g : kGreskeStranica) {
        SCOPED_TRACE(g.polje);
        ValueTable v =
            ispravnaStranica(prefiksStranice(g.stranica), g.stranica == 1 || g.stranica == 2);
        v.edit(QLatin1String(g.polje), QString::fromUtf16(g.tekst));
        const QStringList ocekivano =
            g.poruka ? QStringList{QString::fromUtf16(g.poruka)} : QStringList{};
        EXPECT_EQ(vat::KontrolaPdv(g.stranica, v), ocekivano);
    }

    // An empty list, then an empty stamp too: only the first finding.
    ValueTable v = ispravnaStranica(QStringLiteral("zp_13_"), true);
    // A row without a number in its first cell counts as no row, so the table is reported as
    // empty.
    v.grid(QStringLiteral("zp_13_30"), {{QStringLiteral("Red. br.")}, {QString()}});
    EXPECT_EQ(vat::KontrolaPdv(2, v),
              QStringList{QStringLiteral("Greška: I. dio/Tablica/Prazna.")});
    // The table is still empty, yet only the stamp is reported: the stamp is checked before the
    // table.
    v.edit(QStringLiteral("zp_13_28"), QString());
    EXPECT_EQ(vat::KontrolaPdv(2, v),
              QStringList{
                  QStringLiteral("Greška: Podnožje/Ostali podaci/Datum i vrijeme. Nije upisano.")});
}

TEST(KontrolaPdv, ThePpoReportNeedsAnOibInEveryRowOfALongerMonth) {
    ValueTable v;
    v.edit(QStringLiteral("ppo_1_34"), QStringLiteral("2014-01-14T10:20:30"));
    v.edit(QStringLiteral("ppo_1_35"), QStringLiteral("Pero Perić"));
    v.edit(QStringLiteral("ppo_1_27"), QStringLiteral("+38516601456"));
    v.edit(QStringLiteral("ppo_1_28"), QStringLiteral("+38516601457"));
    // A month with a single row may lack its OIB, as a month without entries does.
    v.grid(QStringLiteral("ppo_sg_1"), {{QStringLiteral("1"), QString(), QString()}});
    EXPECT_TRUE(vat::KontrolaPdv(9, v).isEmpty());

    // With two rows the second one needs an OIB. The finding names the month, here 3 from the grid
    // ppo_sg_3, and a general message about the tables follows it.
    v.grid(QStringLiteral("ppo_sg_3"), {{QStringLiteral("1"), QStringLiteral("12345678903")},
                                        {QStringLiteral("2"), QString()}});
    EXPECT_EQ(
        vat::KontrolaPdv(9, v),
        (QStringList{
            QStringLiteral("Greška: 3. mjesec. Postoji red, nema OIB-a. Obrisati prazan red."),
            QStringLiteral("Greška: Greška u tablicama za unos mjesečnih iznosa i OIB-a.")}));

    // The grid is left broken, but the missing fax is found earlier and ends the check, so neither
    // table message appears.
    v.edit(QStringLiteral("ppo_1_28"), QString());
    EXPECT_EQ(vat::KontrolaPdv(9, v),
              QStringList{QStringLiteral(
                  "Greška: Podnožje/Obračun sastavio/Telefon i Fax. Nije dobar format.")});
}

TEST(KontrolaPdv, TheOtherPagesPassWithoutACheck) {
    // Page 10 passes here even with no values at all, because KontrolaPdv doesn't check it. The
    // 2023 return has to go through Kontrola_pdv_15, which reports ten findings for the same empty
    // table.
    for (int s : {5, 6, 7, 8, 10}) EXPECT_TRUE(vat::KontrolaPdv(s, ValueTable()).isEmpty()) << s;
}
