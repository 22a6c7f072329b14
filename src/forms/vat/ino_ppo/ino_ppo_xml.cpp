#include "common/xml/xml_predlozak.h"
#include "forms/vat/ino_ppo/ino_ppo.h"
#include "forms/vat/pdv_polja.h"

namespace veltrano::vat {

using xml::BlockField;
using xml::CellKind;
using xml::Replacement;
using xml::ValueSource;
using xml::XmlPredlozak;

namespace {

const QString kPrefix = QStringLiteral("ppo_1_");

}  // namespace

XmlIzvoz Xml_ino_ppo(const ValueSource& polja) {
    const PoljaPdv p(polja, kPrefix);
    XmlPredlozak d = XmlPredlozak::ucitaj(QStringLiteral("ObrazacINOPPO2015_1.xml"));
    d.fillFields(polja, kPrefix, 1, 40, [&](int n, const std::optional<QString>&) {
        if (n == 1 && p.prazno(1)) {
            d.ReplaceText(QStringLiteral("<Naziv>ppo_1_1</Naziv>"),
                          Replacement()
                              .element(QStringLiteral("Ime"), p.tekst(2))
                              .element(QStringLiteral("Prezime"), p.tekst(3)));
            return true;
        }
        if (n != 24) return false;
        if (p.oznaceno(39))
            d.ReplaceText(
                QStringLiteral(">xppo_1_24<"),
                Replacement(QStringLiteral(">")).value(p.tekst(24)).markup(QStringLiteral("<")));
        else
            d.ReplaceText(QStringLiteral("<Zastupnik><OIB>xppo_1_24</OIB></Zastupnik>"),
                          Replacement());
        return true;
    });

    // Every row of the list is a supply, an empty one too.
    static const QList<BlockField> kPolja = {
        {QStringLiteral("RedBr"), 0},
        {QStringLiteral("KodDrzave"), kInoDrzava},
        {QStringLiteral("PDVID"), kInoBroj},
        {QStringLiteral("I1"), kIno5, CellKind::Amount},
        {QStringLiteral("I2"), kIno13, CellKind::Amount},
        {QStringLiteral("I3"), kIno25, CellKind::Amount},
        {QStringLiteral("I4"), kInoUkupno, CellKind::Amount},
    };
    IsporukePpoXml(d, polja, kPolja);

    for (int n = 3; n <= 6; ++n)
        d.ReplaceText(
            QStringLiteral(">ppo_sgzbroj_%1<").arg(n),
            Replacement(QStringLiteral(">"))
                .value(xml::fieldValue(polja, ZbrojPpo(n)).value_or(QStringLiteral("0.00")))
                .markup(QStringLiteral("<")));
    d.insertGuid();
    d.ReplaceText(QStringLiteral(">xppo_1_7</"),
                  Replacement(QStringLiteral(">")).value(p.tekst(7)).markup(QStringLiteral("</")));
    return IzvozPdv(QStringLiteral("Obrazac INOPPO"), kPrefix, polja, std::move(d));
}

}  // namespace veltrano::vat
