#include "common/datoteke.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/xml/value_source.h"
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_polja.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"
#include "forms/vat/pdvk_2012/pdvk_2012.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/formati.h"

// The checks of the export and the e-filing document of the version chosen.
namespace veltrano::vat {
namespace {

using S = QString;
using xml::Replacement;
using xml::XmlPredlozak;

QString element(const QString& tag, const QString& sadrzaj) {
    return u'<' + tag + u'>' + sadrzaj + S("</") + tag + u'>';
}

const FragmentiPdv kFragmenti{74, 75, 76, 72, 71, 0, 0, 45};
const QString kDrugiSubjekt =
    S("<PoslovniSubjekt><Naziv>pdvk92</Naziv><OIB>pdvk91</OIB></PoslovniSubjekt>");

// A person: the first name and surname in place of the name.
Replacement osoba(const PoljaPdv& p, int ime, int prezime) {
    return Replacement().element(S("Ime"), p.tekst(ime)).element(S("Prezime"), p.tekst(prezime));
}

}  // namespace

QString ShemaPdvk2012(int verzija) {
    return verzija == 0 ? S("ObrazacPDVK/v4-0/ObrazacPDVK-v4-0.xsd")
                        : S("ObrazacPDVK/v5-0/ObrazacPDVK-v5-0.xsd");
}

QStringList KontrolaPdvk2012(const xml::ValueSource& polja) {
    const PoljaPdv p(polja, S("pdvk"));
    // The compiler's name joins first name and surname with a blank: a blank
    // alone names nobody.
    if (p.tekst(95).trimmed().isEmpty()) return {S("Ispuniti polje \"Sastavio (ime i prezime).")};
    for (int n : {83, 84})
        if (!p.tekst(n).startsWith(u'+'))
            return {S("Polja \"Telefon\" i \"Fax\" moraju počimati s \"+385\".")};
    const QString godina = VerzijaPdvk2012(polja) == 0 ? S("2012.") : S("2013.");
    if (p.tekst(5) != godina)
        return {S("\"Odabrana verzija PDV-K obrasca\" ne odgovara odabranoj \"Godini\"")};
    return {};
}

XmlDatoteka IzradiXmlPdvk2012(const xml::ValueSource& polja) {
    const PoljaPdv p(polja, S("pdvk"));
    XmlPredlozak d =
        XmlPredlozak::ucitaj(VerzijaPdvk2012(polja) == 0 ? S("PDV_K_25.xml") : S("PDV_K_2013.xml"));
    d.fillFields(polja, S("pdvk"), 1, 96, [&](int n, const std::optional<QString>& v) {
        const bool prazno = !v || v->isEmpty();
        // The other entity's employee: a firm by its name, a person by the
        // first name and surname; the block goes without an identifier.
        if ((n == 91 || n == 92) && prazno) {
            d.ReplaceText(kDrugiSubjekt, Replacement());
            return true;
        }
        if (n == 91) {
            d.ReplaceText(
                element(S("Naziv"), p.ime(92)),
                p.prazno(93) ? Replacement().element(S("Naziv"), p.tekst(92)) : osoba(p, 93, 94));
            d.ReplaceText(element(S("OIB"), p.ime(91)), Replacement().element(S("OIB"), *v));
            return true;
        }
        // The start or end of the activity only when its date is given in words.
        if (n == 90) {
            d.ReplaceText(element(S("Podatak750"), p.ime(90)),
                          p.prazno(60) || prazno ? Replacement()
                                                 : Replacement().element(S("Podatak750"), *v));
            return true;
        }
        return PravilaFragmenata(d, p, kFragmenti, n, v);
    });
    d.removeEmptyElements({S("Telefon"), S("Fax"), S("Email")});
    d.insertGuid();
    const QString obveznik = p.prazno(74) ? p.tekst(76) + u'_' + p.tekst(75) : p.tekst(74);
    XmlIzvoz x{std::move(d), S("PDV-K"), obveznik, tekstUDatum(p.tekst(2))};
    const QString naziv = NazivXml(x);
    return XmlDatoteka{std::move(x.dokument), naziv};
}

XmlDatoteka XmlPdvk2012(const xml::ValueSource& polja) {
    static const OpisStranice opis = OpisPdvk2012();
    return PremaShemi(IzradiXmlPdvk2012(polja), ShemaPdvk2012(VerzijaPdvk2012(polja)), opis);
}

QString NazivPdvk2012(const ControlRegistry& k) {
    return NazivPdvk(k, S("PDV-K"));
}

}  // namespace veltrano::vat
