#include "common/xml/xml_predlozak.h"
#include "forms/vat/pdv_polja.h"
#include "forms/vat/pz_42_63/pz_42_63.h"

namespace veltrano::vat {

using xml::BlockField;
using xml::CellKind;
using xml::Replacement;
using xml::ValueSource;
using xml::XmlPredlozak;

XmlIzvoz Xml_pz_42_63(const ValueSource& polja) {
    const QString prefix = QStringLiteral("ppo_1_");
    const PoljaPdv p(polja, prefix);
    XmlPredlozak d = XmlPredlozak::ucitaj(QStringLiteral("ObrazacPZ4263_2015_1.xml"));
    d.fillFields(polja, prefix, 1, 40);

    // Every row of the list is a supply, an empty one too.
    static const QList<BlockField> kPolja = {
        {QStringLiteral("RedBr"), 0},
        {QStringLiteral("PDVIdentifikacijskiBrojIsporucitelj"), kPzPdvId},
        {QStringLiteral("PorezniBrojIsporucitelj"), kPzPorezni},
        {QStringLiteral("EORIBroj"), kPzEori},
        {QStringLiteral("KodDrzavePrimatelj"), kPzDrzava},
        {QStringLiteral("BrojPrimatelj"), kPzPrimatelj},
        {QStringLiteral("Vrijednost"), kPzVrijednost, CellKind::Amount},
    };
    IsporukePpoXml(d, polja, kPolja);
    d.insertGuid();
    d.ReplaceText(QStringLiteral("<Naziv>xppo_1_1</Naziv>"),
                  p.oznaceno(40) ? Replacement()
                                       .element(QStringLiteral("Ime"), p.tekst(2))
                                       .element(QStringLiteral("Prezime"), p.tekst(3))
                                 : Replacement().element(QStringLiteral("Naziv"), p.tekst(1)));
    // Only the template's own placeholder: a typed text that reads the same stays.
    d.ReplaceText(
        QStringLiteral("ppo_sgzbroj_5"),
        Replacement().value(xml::fieldValue(polja, ZbrojPpo(5)).value_or(QStringLiteral("0.00"))));
    // The composer's telephone, fax and e-mail are optional.
    d.removeEmptyElements(
        {QStringLiteral("Telefon"), QStringLiteral("Fax"), QStringLiteral("Email")});
    return IzvozPdv(QStringLiteral("OBRAZAC-PZ-42-63"), prefix, polja, std::move(d));
}

}  // namespace veltrano::vat
