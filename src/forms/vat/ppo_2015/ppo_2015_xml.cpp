#include "common/datumi.h"
#include "common/xml/xml_predlozak.h"
#include "forms/vat/pdv_polja.h"
#include "forms/vat/ppo_2015/ppo_2015.h"

namespace veltrano::vat {

using xml::Replacement;
using xml::ValueSource;
using xml::XmlPredlozak;

namespace {

const QString kPrefix = QStringLiteral("ppo_1_");

// A taxpayer's or representative's identifier: the OIB, or the VAT
// identification number in the element the schema names PPOID.
Replacement identifikator(const PoljaPdv& p, bool pdvId, int oib, int broj) {
    return pdvId ? Replacement().element(QStringLiteral("PPOID"), p.tekst(broj))
                 : Replacement().element(QStringLiteral("OIB"), p.tekst(oib));
}

Replacement zastupnik(const PoljaPdv& p) {
    Replacement z;
    if (!p.oznaceno(44)) return z;
    z.markup(QStringLiteral("<Zastupnik>"));
    if (p.oznaceno(42))
        z.element(QStringLiteral("Ime"), p.tekst(9))
            .element(QStringLiteral("Prezime"), p.tekst(10));
    else
        z.element(QStringLiteral("Naziv"), p.tekst(8));
    return z.append(identifikator(p, p.oznaceno(39), 14, 24))
        .append(AdresaPdv(p, 11))
        .markup(QStringLiteral("</Zastupnik>"));
}

Replacement poslovniSubjekt(const PoljaPdv& p) {
    Replacement s;
    if (!p.oznaceno(45)) return s;
    s.markup(QStringLiteral("<PoslovniSubjekt>"));
    if (p.oznaceno(43))
        s.element(QStringLiteral("Ime"), p.tekst(31))
            .element(QStringLiteral("Prezime"), p.tekst(33));
    else
        s.element(QStringLiteral("Naziv"), p.tekst(32));
    return s.element(QStringLiteral("OIB"), p.tekst(30))
        .markup(QStringLiteral("</PoslovniSubjekt>"));
}

}  // namespace

XmlIzvoz Xml_ppo_2015(const ValueSource& polja) {
    const PoljaPdv p(polja, kPrefix);
    XmlPredlozak d = XmlPredlozak::ucitaj(QStringLiteral("ObrazacPPO2015.xml"));
    d.fillFields(polja, kPrefix, 1, 45, [](int, const std::optional<QString>&) { return false; });
    d.removeEmptyElements(
        {QStringLiteral("Telefon"), QStringLiteral("Fax"), QStringLiteral("Email")});
    d.ReplaceText(QStringLiteral("<Naziv></Naziv>"),
                  p.oznaceno(41) ? Replacement()
                                       .element(QStringLiteral("Ime"), p.tekst(2))
                                       .element(QStringLiteral("Prezime"), p.tekst(3))
                                 : Replacement().element(QStringLiteral("Naziv"), p.tekst(1)));
    d.ReplaceText(QStringLiteral("xppo_1_7"), identifikator(p, p.oznaceno(40), 7, 23));
    d.ReplaceText(QStringLiteral("<Zastupnik></Zastupnik>"), zastupnik(p));
    MjeseciPpoXml(d, polja, 3, true);
    d.insertGuid();
    d.ReplaceText(QStringLiteral("<PoslovniSubjekt></PoslovniSubjekt>"), poslovniSubjekt(p));
    const QDate od = TekstUDatumTocke(p.tekst(18));
    d.ReplaceText(QStringLiteral("<Godina></Godina>"),
                  Replacement().element(QStringLiteral("Godina"),
                                        od.isValid() ? QString::number(od.year()) : QString()));
    return IzvozPdv(QStringLiteral("Obrazac PPO"), kPrefix, polja, std::move(d));
}

}  // namespace veltrano::vat
