/*
 * Builds the e-filing document by replacing placeholders in a template with texts from the two
 * grids. Periods are collected first, then the template is loaded, empty optional elements are
 * removed, and the remaining placeholders are filled. An error at any step is thrown out of
 * XmlIzradi, so the caller receives either a whole document or none.
 */
#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/xml/value_source.h"
#include "common/xml/xml_predlozak.h"
#include "forms/profit/pd_dop/pd_dop.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"

// The e-filing document of the report from the template "Obrazac
// PD_DOP_2017.xml": placeholders ">r_sg_1_N<" of the basic data, ">r_sg_2_C_R<"
// of the form's cells and "<r_sg_2_datumi>" of the periods.
namespace veltrano::pd_dop {
namespace {

using S = QString;
using xml::Replacement;

long double broj(const QList<QStringList>& o, int stupac, int red) {
    const QString t = o.value(red).value(stupac).trimmed();
    long double b = 0;
    // An empty cell, "-" and "." count as zero; any other text that does not parse stops the
    // export with the row and column named.
    if (t.isEmpty() || t == u"-" || t == u".") return 0;
    if (!TekstUBrojProvjera(t, b))
        throw Error(S("U tablici \"PD-DOP\", redak %1, stupac %2 nije broj: \"%3\". "
                      "XML datoteka nije napravljena.")
                        .arg(red)
                        .arg(stupac)
                        .arg(t));
    return b;
}

// The period tags of one side: a row whose start is filled gives its start
// and its end; an end that is missing stops the export, naming the row.
Replacement razdoblja(const QList<QStringList>& o, int strana, int od, int doS) {
    Replacement r;
    for (int red = PrviPeriod; red <= ZadnjiPeriod; ++red) {
        const QString pocetak = o.value(red).value(od).trimmed();
        // The start decides: a row without one is left out even if it has an end.
        if (pocetak.isEmpty()) continue;
        const QString kraj = o.value(red).value(doS).trimmed();
        if (!DatumIspravan(kraj))
            throw Error(S("Točka %1., %2. redak razdoblja: nedostaje datum do kojeg je "
                          "djelatnost obavljana. XML datoteka nije napravljena.")
                            .arg(strana)
                            .arg(red - PrviPeriod + 1));
        // Numbered by place, not by count: periods in rows 2 and 4 of the first side give
        // Podatak1Od1 and Podatak1Od3, with no number 2.
        const QString n = QString::number(red - PrviPeriod + 1);
        const QString oznaka = S("Podatak") + QString::number(strana);
        r.element(oznaka + S("Od") + n, DatumUIso(pocetak));
        r.element(oznaka + S("Do") + n, DatumUIso(kraj));
    }
    return r;
}

}  // namespace

XmlDatoteka XmlIzradi(const xml::ValueSource& v) {
    const QList<QStringList> p = v.gridRows(S("sg_1"));
    const QList<QStringList> o = v.gridRows(S("sg_2"));
    const auto podatak = [&](int r) { return p.value(r).value(1); };
    // The periods first: one without its end stops before anything else.
    Replacement datumi = razdoblja(o, 1, 1, 3);
    datumi.append(razdoblja(o, 2, 6, 9));

    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(S("Obrazac PD_DOP_2017.xml"));
    // Has to come before the general filling: it looks for the element with its placeholder still
    // inside. Once that is replaced there is no match, and an empty element would remain.
    if (podatak(RedTelefon).trimmed().isEmpty())
        d.ReplaceText(S("<Telefon>r_sg_1_9</Telefon>"), Replacement());
    if (podatak(RedFax).trimmed().isEmpty())
        d.ReplaceText(S("<Fax>r_sg_1_10</Fax>"), Replacement());
    const auto zamijeni = [&d](const QString& oznaka, const QString& vrijednost) {
        // The brackets belong to the search text so that "r_sg_1_1" does not also hit "r_sg_1_10"
        // or "r_sg_1_11"; they are put back around the value.
        d.ReplaceText(u'>' + oznaka + u'<', Replacement(S(">")).value(vrijednost).markup(S("<")));
    };
    for (int r : {1, 2, 4, 5, 7, 8, 9, 10, 11, 13, 15})
        zamijeni(S("r_sg_1_") + QString::number(r), podatak(r));
    // Date and time are two rows of the grid but one value in the document, joined by "T".
    zamijeni(S("r_sg_1_16"),
             DatumUIso(podatak(RedDatum).trimmed()) + u'T' + podatak(RedVrijeme).trimmed());
    const auto celija = [](int s, int r) -> QString {
        return S("r_sg_2_") + QString::number(s) + u'_' + QString::number(r);
    };
    // Month counts go in as the cell's text, without the number formatting used for the amounts.
    for (int r : {RedMjeseci, RedMjeseciDruge})
        zamijeni(celija(kStupacIznosa, r), o.value(r).value(kStupacIznosa).trimmed());
    // Row 12 is missing on purpose: the share is written further down by its own formatting
    // function.
    for (int r : {11, 13, 14, 15, 16, 19, 20, 21})
        zamijeni(celija(kStupacIznosa, r), BrojUTekstXml(broj(o, kStupacIznosa, r)));
    for (int r = PrviDoprinos; r <= ZadnjiDoprinos; ++r)
        zamijeni(celija(kStupacStope, r), BrojUTekstXml(broj(o, kStupacStope, r)));
    zamijeni(celija(kStupacIznosa, RedUdio), BrojUTekstXml4(broj(o, kStupacIznosa, RedUdio)));
    // One tag takes the elements of both sides, the first side's before the second's.
    d.ReplaceText(S("<r_sg_2_datumi>"), datumi);
    d.insertGuid();
    return XmlDatoteka{std::move(d), NazivDokumenta(S("Obrazac PD-DOP-"), podatak(RedNositelj),
                                                    podatak(RedGodina))};
}

}  // namespace veltrano::pd_dop
