/*
 * Fills the controls of a form header from client and service data and checks the result by
 * reading the controls back. Controls are found by name in a ControlRegistry, and PoljaObveznika
 * and PoljaServisa say which name plays which role, so a test varies the form by changing a name
 * in these structs. The fixture registers the controls first and then fills both structs. For the
 * office combos PripremiUrede has to run before a choice is made, since it fills the office list
 * and makes a choice write to the edits.
 */
#include "common/okvir_obveznik.h"

#include <gtest/gtest.h>

#include "greska.h"
#include "platform/controls/registry.h"

using namespace veltrano;

namespace {

QString s(const char* tekst) {
    return QString::fromUtf8(tekst);
}

// A form header with fields of both kinds of taxpayer, a person switch, the
// two office combos and the compiled-by fields.
struct Zaglavlje : ::testing::Test {
    ControlRegistry reg;
    PoljaObveznika obveznik;
    PoljaServisa servis;
    int ispostava = 0;

    void SetUp() override {
        // Each name used in the two structs below needs a control here, because filling a role
        // whose name has no control throws.
        for (const char* ime :
             {"naziv", "ime", "prezime", "mjesto", "ulica", "broj", "oib", "ured", "ispostava",
              "sifra", "djelatnost", "s_ime", "s_prezime", "s_tel", "s_fax", "s_email", "s_godina"})
            reg.add<EditControl>(s(ime));
        reg.add<CheckBoxControl>(s("osoba"));
        reg.add<ComboControl>(s("cb_podrucni_ured"));
        reg.add<ComboControl>(s("cb_ispostava"));
        // The values are positional, so their order must follow the declaration of PoljaObveznika.
        // All but the last are plain strings: two swapped names would still compile and send data
        // to the wrong field. The last value maps a client column to an extra edit.
        obveznik = {s("naziv"),        s("ime"),
                    s("prezime"),      s("mjesto"),
                    s("ulica"),        s("broj"),
                    s("oib"),          s("ured"),
                    s("ispostava"),    s("sifra"),
                    s("osoba"),        s("cb_podrucni_ured"),
                    s("cb_ispostava"), {{TKlijent::SifraDjelatnosti, s("djelatnost")}}};
        servis.ime = s("s_ime");
        servis.prezime = s("s_prezime");
        servis.telefon = s("s_tel");
        servis.fax = s("s_fax");
        servis.email = s("s_email");
        servis.godina = s("s_godina");
    }
    QString tekst(const char* ime) { return reg.get<EditControl>(s(ime)).text(); }
};

// Only the company name and the kind vary. Even a company row carries a first name and a surname,
// so a test can tell "not written for this kind" from "no data".
TKlijent klijent(const char* naziv, const char* vrsta) {
    TKlijent k;
    // The columns must exist before the assignments below, because indexing a QStringList does not
    // make it longer.
    for (int c = 0; c < TKlijent::BrojStupaca; ++c) k.stupci << QString();
    k.stupci[TKlijent::Naziv] = s(naziv);
    k.stupci[TKlijent::Ime] = s("Đurđa");
    k.stupci[TKlijent::Prezime] = s("Šimić");
    k.stupci[TKlijent::Mjesto] = s("Čakovec");
    k.stupci[TKlijent::Ulica] = s("Ulica žrtava");
    k.stupci[TKlijent::Broj] = s("5/1");
    k.stupci[TKlijent::PodrucniUred] = s("Čakovec");
    k.stupci[TKlijent::Ispostava] = s("Prelog");
    k.stupci[TKlijent::SifraDjelatnosti] = s("6920");
    // The blanks around the number must not reach the form; the first test expects the digits
    // alone.
    k.stupci[TKlijent::Oib] = s(" 69435151530 ");
    k.stupci[TKlijent::Vrsta] = s(vrsta);
    return k;
}

}  // namespace

TEST_F(Zaglavlje, ACompanyFillsItsNameAndAPersonItsNamesTheOtherKindKeepsItsText) {
    KlijentUObrazac(reg, obveznik, klijent("Obrt Žuta d.o.o.", "Društvo"));
    EXPECT_EQ(tekst("naziv"), s("Obrt Žuta d.o.o."));
    EXPECT_EQ(tekst("ime"), QString());
    EXPECT_FALSE(reg.get<CheckBoxControl>(s("osoba")).checked());
    EXPECT_EQ(tekst("oib"), s("69435151530"));
    EXPECT_EQ(tekst("mjesto"), s("Čakovec"));
    EXPECT_EQ(tekst("ulica"), s("Ulica žrtava"));
    EXPECT_EQ(tekst("broj"), s("5/1"));
    EXPECT_EQ(tekst("ured"), s("Čakovec"));
    EXPECT_EQ(tekst("ispostava"), s("Prelog"));
    EXPECT_EQ(tekst("djelatnost"), s("6920"));

    // A person after a company: the old company name stays in its field.
    KlijentUObrazac(reg, obveznik, klijent("", "Osoba"));
    EXPECT_EQ(tekst("naziv"), s("Obrt Žuta d.o.o."));
    EXPECT_EQ(tekst("ime"), s("Đurđa"));
    EXPECT_EQ(tekst("prezime"), s("Šimić"));
    EXPECT_TRUE(reg.get<CheckBoxControl>(s("osoba")).checked());
}

TEST_F(Zaglavlje, AFieldTheFormDoesNotHaveIsAnErrorOfTheForm) {
    // The message quotes the control name set here, not the role it was meant for.
    obveznik.mjesto = s("nema");
    EXPECT_EQ(porukaGreske([&] { KlijentUObrazac(reg, obveznik, klijent("A", "Društvo")); }),
              s("Obrazac nema polje nema."));
}

// Everything after the first blank is surname, so "Ana Marija Kovač" gives "Ana" and "Marija
// Kovač". Without a blank the whole text is the surname. A leading blank is itself the first one,
// which leaves the first name empty.
TEST_F(Zaglavlje, HeadOfAccountingSplitsAtTheFirstBlank) {
    const struct {
        const char* voditelj;
        const char* ime;
        const char* prezime;
    } slucajevi[] = {
        {"Ana Kovač", "Ana", "Kovač"},   {"Ana Marija Kovač", "Ana", "Marija Kovač"},
        {"Kovač", "", "Kovač"},          {"", "", ""},
        {" Ana Kovač", "", "Ana Kovač"},
    };
    for (const auto& c : slucajevi) {
        EXPECT_EQ(ImeVoditelja(s(c.voditelj)), s(c.ime)) << c.voditelj;
        EXPECT_EQ(PrezimeVoditelja(s(c.voditelj)), s(c.prezime)) << c.voditelj;
    }
    // With false the separating blank stays on the first name, so "Ana " and "Kovač" join back
    // into the full text.
    EXPECT_EQ(ImeVoditelja(s("Ana Kovač"), false), s("Ana "));
}

TEST_F(Zaglavlje, ServiceDataGoIntoTheCompiledByFields) {
    PodaciServisa p;
    p.voditelj = s("Ivana Marić Horvat");
    p.pozivni = s("1");
    p.telefon = s("2345678");
    // The dash is dropped and the area code shared with the telephone goes in front: "1" and
    // "234-5679" give "+38512345679".
    p.fax = s("234-5679");
    p.email = s("ured@racunovodstvo.hr");
    p.godina = s("2024");
    OsnovnePostavkeUnos(reg, servis, p);
    EXPECT_EQ(tekst("s_ime"), s("Ivana"));
    EXPECT_EQ(tekst("s_prezime"), s("Marić Horvat"));
    EXPECT_EQ(tekst("s_tel"), s("+38512345678"));
    EXPECT_EQ(tekst("s_fax"), s("+38512345679"));
    EXPECT_EQ(tekst("s_email"), s("ured@racunovodstvo.hr"));
    EXPECT_EQ(tekst("s_godina"), s("2024."));
}

TEST_F(Zaglavlje, OfficeFillsItsBranchesAndTheBranchItsNameAndCode) {
    PripremiUrede(reg, obveznik);
    auto& ured = reg.get<ComboControl>(s("cb_podrucni_ured"));
    auto& isp = reg.get<ComboControl>(s("cb_ispostava"));
    // The prompt and the 21 offices.
    ASSERT_EQ(ured.items().size(), 22u);
    // This prompt has a blank before the dots, while the one IspostavePopuni puts into a branch
    // list has none. A comparison must use the right one.
    EXPECT_EQ(ured.text(), s("Odaberite ..."));
    EXPECT_EQ(ured.items().back().text, s("Ured za velike porezne obveznike"));

    ured.userSelect(ured.indexOfText(s("Čakovec")));
    EXPECT_EQ(tekst("ured"), s("Čakovec"));
    ASSERT_EQ(isp.items().size(), 4u);
    EXPECT_EQ(isp.itemIndex(), 0);
    isp.userSelect(isp.indexOfText(s("Mursko Središće")));
    EXPECT_EQ(tekst("ispostava"), s("Mursko Središće"));
    EXPECT_EQ(tekst("sifra"), s("3422"));

    // Another office selects the branch prompt without running the branch
    // handler: the branch and its code stay until a branch is chosen.
    ured.userSelect(ured.indexOfText(s("Zagreb")));
    EXPECT_EQ(isp.itemIndex(), 0);
    EXPECT_EQ(tekst("ispostava"), s("Mursko Središće"));
    EXPECT_EQ(tekst("sifra"), s("3422"));

    // Variant A writes only the name.
    obveznik.sifraIspostave.clear();
    PripremiUrede(reg, obveznik);
    // The field still holds 3422 from the earlier choice. Unless it is emptied here, the last
    // check could not show that choosing Hvar writes no code.
    reg.get<EditControl>(s("sifra")).setText(QString());
    ured.userSelect(ured.indexOfText(s("Split")));
    isp.userSelect(isp.indexOfText(s("Hvar")));
    EXPECT_EQ(tekst("ispostava"), s("Hvar"));
    EXPECT_EQ(tekst("sifra"), QString());
}

TEST_F(Zaglavlje, CompiledByFieldsGetTheirHintsAndAFormsOwnHintStays) {
    reg.get<EditControl>(s("s_fax")).setHint(s("Vlastiti savjet"));
    SavjetiServisa(reg, servis);
    EXPECT_EQ(reg.get<EditControl>(s("s_ime")).hint(), SavjetImenaServisa());
    EXPECT_EQ(reg.get<EditControl>(s("s_prezime")).hint(), SavjetImenaServisa());
    EXPECT_EQ(reg.get<EditControl>(s("s_tel")).hint(),
              s("Broj mora biti u formatu:\r\n+3851xxxxxxx"));
    EXPECT_EQ(reg.get<EditControl>(s("s_fax")).hint(), s("Vlastiti savjet"));
    EXPECT_TRUE(reg.get<EditControl>(s("s_email")).hint().isEmpty());
    // Names left at their default mean that the form has no such fields and are skipped, unlike a
    // name without a control, which KlijentUObrazac reports as an error.
    PoljaServisa bez;  // a form without compiled-by fields
    EXPECT_NO_THROW(SavjetiServisa(reg, bez));
}
