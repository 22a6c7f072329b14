/*
 * Builds the e-filing XML of the return from a template. Plain fields are filled in by number,
 * then literal pieces of the template are replaced by elements that depend on the return's boxes
 * and choices. Those search strings must match the template's wording exactly. Optional parts are
 * replaced by nothing when they are not in use, so no empty element is left. A separate function
 * gives the warning shown for periods the layout no longer serves.
 */
#include "common/xml/xml_predlozak.h"
#include "forms/vat/pdv_2023/pdv_2023_izvoz.h"
#include "forms/vat/pdv_polja.h"

namespace veltrano::vat {

using xml::Replacement;
using xml::ValueSource;
using xml::XmlPredlozak;

namespace {
const QString kPrefix = QStringLiteral("pdv_15_");
}  // namespace

XmlIzvoz Xml_pdv_15(const ValueSource& polja) {
    const PoljaPdv p(polja, kPrefix);
    // Its taxpayer and representative go in through named placeholders.
    XmlPredlozak d = XmlPredlozak::ucitaj(QStringLiteral("Obrazac PDV_2023.xml"));
    d.fillFields(polja, kPrefix, 1, 150);

    // The surname is read from the field after the first name, so the two must stay neighbours: 2
    // and 3, 9 and 10, 142 and 143.
    const auto imeIliNaziv = [&](bool osoba, int naziv, int ime) {
        return osoba ? Replacement()
                           .element(QStringLiteral("Ime"), p.tekst(ime))
                           .element(QStringLiteral("Prezime"), p.tekst(ime + 1))
                     : Replacement().element(QStringLiteral("Naziv"), p.tekst(naziv));
    };
    const auto identifikator = [&](bool pdvId, int oib, int pdvid) {
        return pdvId ? Replacement().element(QStringLiteral("PDVID"), p.tekst(pdvid))
                     : Replacement().element(QStringLiteral("OIB"), p.tekst(oib));
    };

    d.ReplaceText(QStringLiteral("<Naziv>xpdv_15_1</Naziv>"), imeIliNaziv(p.oznaceno(135), 1, 2));
    d.ReplaceText(QStringLiteral("<OIB>xpdv_15_7</OIB>"), identifikator(p.oznaceno(134), 7, 133));

    // Stays empty unless box 136 is ticked, and the placeholder then disappears with nothing in
    // its place.
    Replacement zastupnik;
    if (p.oznaceno(136))
        zastupnik.markup(QStringLiteral("<Zastupnik>"))
            .append(imeIliNaziv(p.oznaceno(138), 8, 9))
            .append(identifikator(p.oznaceno(137), 14, 139))
            .append(AdresaPdv(p, 11))
            .markup(QStringLiteral("</Zastupnik>"));
    d.ReplaceText(QStringLiteral("<Zastupnik></Zastupnik>"), zastupnik);

    Replacement subjekt;
    // A ticked box 145 means a company, so it is negated to answer whether the subject is a
    // person.
    if (p.oznaceno(140))
        subjekt.markup(QStringLiteral("<PoslovniSubjekt>"))
            .append(imeIliNaziv(!p.oznaceno(145), 144, 142))
            .element(QStringLiteral("OIB"), p.tekst(141))
            .markup(QStringLiteral("</PoslovniSubjekt>"));
    d.ReplaceText(QStringLiteral("<PoslovniSubjekt></PoslovniSubjekt>"), subjekt);

    // The angle brackets tie the match to the element's whole content. Anything but "DA", no
    // choice included, is sent as false.
    d.ReplaceText(QStringLiteral(">xpdv_15_132<"),
                  p.tekst(132) == u"DA" ? QStringLiteral(">true<") : QStringLiteral(">false<"));

    // One element at most is written. "PREDUJAM" with 2.500,00 in field 101 gives Predujam and no
    // Povrat; with no kind chosen the placeholder is dropped. The account number goes with
    // "POVRAT" alone.
    Replacement povrat;
    const QString vrsta = p.tekst(112);
    if (vrsta == u"POVRAT") {
        povrat.element(QStringLiteral("Povrat"), p.iznos(100));
        // An empty account number would be an invalid element; it is optional.
        if (!p.prazno(150)) povrat.element(QStringLiteral("PovratIBAN"), p.tekst(150));
    } else if (vrsta == u"PREDUJAM") {
        povrat.element(QStringLiteral("Predujam"), p.iznos(101));
    } else if (vrsta == u"USTUP POVRATA") {
        povrat.element(QStringLiteral("UstupPovrata"), p.iznos(102));
    }
    d.ReplaceText(QStringLiteral("<Povrat>xpdv_15_100</Povrat>"), povrat);

    // A note typed while box 147 is off is not sent, which is why the length check skips it too.
    d.ReplaceText(QStringLiteral("<Napomena></Napomena>"),
                  p.oznaceno(147) ? Replacement().element(QStringLiteral("Napomena"), p.tekst(146))
                                  : Replacement());
    d.insertGuid();
    // The template is moved into the result, so every change to it must come before this line.
    return IzvozPdv(QStringLiteral("Obrazac PDV"), kPrefix, polja, std::move(d));
}

QString UpozorenjeXml_pdv_15(const ValueSource& polja) {
    const QDate od = QDate::fromString(polja.control(kPrefix + QStringLiteral("18")).text,
                                       QStringLiteral("dd.MM.yyyy"));
    // A start of 31.12.2024 gives no warning and 01.01.2025 does. A date that cannot be read gives
    // none either.
    if (!od.isValid() || od < QDate(2025, 1, 1)) return {};
    return QStringLiteral(
               "Ovaj obrazac izrađuje XML datoteku po shemi ObrazacPDV v10-0.\r\n"
               "Prijave za razdoblja od 1. siječnja 2025. predaju se po shemi ObrazacPDV v11-0, "
               "pa Porezna uprava ovu datoteku za razdoblje od %1 može odbiti.\r\n"
               "Kliknite na OK za izradu XML datoteke ili na CANCEL za odustajanje.")
        .arg(od.toString(QStringLiteral("d.M.yyyy.")));
}

}  // namespace veltrano::vat
