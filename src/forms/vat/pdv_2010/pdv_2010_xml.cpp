/*
 * Fills XML templates with the values of a form page and returns each finished document with a
 * proposed file name. A maker loads its template, replaces the numbered placeholders of its field
 * prefix and hands the result to uz, which tidies and names it. For the VAT return, one version
 * number picks the template, the field range and the schema, so the three must stay in step.
 * XmlPdv2010 also passes its document through PremaShemi, while the annual and ID makers return
 * theirs as filled.
 */
#include "common/datoteke.h"
#include "forms/vat/pdv_2010/pdv_2010.h"
#include "forms/vat/pdv_polja.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"
#include "platform/base/formati.h"

// The e-filing documents of the VAT return (page 0, the template of the rate
// period chosen) and of the annual calculation PDV-K of 2011 (page 1).
namespace veltrano::vat {
namespace {

using S = QString;
using xml::Replacement;
using xml::XmlPredlozak;

// The taxpayer and the period of a page's proposed name.
XmlDatoteka uz(XmlPredlozak d, const S& naslov, const PoljaPdv& p, int naziv, int ime, int prezime,
               int od) {
    // Runs after the fill, because only then is it known which contact elements stayed empty.
    d.removeEmptyElements({S("Telefon"), S("Fax"), S("Email")});
    d.insertGuid();
    // Without a company name the person is named surname first, so Ivo Ivić gives "Ivić_Ivo".
    const QString obveznik =
        p.prazno(naziv) ? p.tekst(prezime) + u'_' + p.tekst(ime) : p.tekst(naziv);
    XmlIzvoz x{std::move(d), naslov, obveznik, tekstUDatum(p.tekst(od))};
    // The name is read from the whole of x, so it must be taken before the document is moved out
    // of it.
    const QString ime_ = NazivXml(x);
    return XmlDatoteka{std::move(x.dokument), ime_};
}

}  // namespace

int VerzijaPdv2010(const xml::ValueSource& polja) {
    // Only the first entry means 2012; a combo with nothing chosen falls to version 1 as well.
    return polja.control(S("cb_pdv_godina")).index == 0 ? 0 : 1;
}

QString ShemaPdv2010(int verzija) {
    return verzija == 0 ? S("ObrazacPDV/v5-0/ObrazacPDV-v5-0.xsd")
                        : S("ObrazacPDV/v6-0/ObrazacPDV-v6-0.xsd");
}

void PopuniPdv2010(XmlPredlozak& d, const xml::ValueSource& polja, int verzija) {
    const PoljaPdv p(polja, S("CE_"));
    static const FragmentiPdv f{21, 22, 59, 56, 57, 68, 67, 45};
    d.fillFields(
        polja, S("CE_"), 1, verzija == 0 ? 75 : 77,
        [&](int n, const std::optional<QString>& v) { return PravilaFragmenata(d, p, f, n, v); });
    // The return of 2012 numbers its fields only to 75: its author and date
    // have named places of their own.
    if (verzija == 0) {
        // The pattern spans the closing and opening brackets, so it matches only an element whose
        // whole content is the placeholder.
        d.ReplaceText(S(">xpdv_autor</"), Replacement(S(">")).value(p.tekst(77)).markup(S("</")));
        d.ReplaceText(S(">xpdv_datum</"), Replacement(S(">")).value(p.tekst(76)).markup(S("</")));
    }
}

XmlDatoteka IzradiXmlPdv2010(const xml::ValueSource& polja) {
    const int verzija = VerzijaPdv2010(polja);
    XmlPredlozak d =
        XmlPredlozak::ucitaj(verzija == 0 ? S("Obrazac PDV_25.xml") : S("Obrazac PDV_2013.xml"));
    PopuniPdv2010(d, polja, verzija);
    return uz(std::move(d), S("Obrazac PDV"), PoljaPdv(polja, S("CE_")), 21, 22, 59, 2);
}

XmlDatoteka XmlPdv2010(const xml::ValueSource& polja) {
    static const OpisStranice opis = OpisStranice2010(0);
    return PremaShemi(IzradiXmlPdv2010(polja), ShemaPdv2010(VerzijaPdv2010(polja)), opis);
}

XmlDatoteka XmlPdvk2011(const xml::ValueSource& polja) {
    const PoljaPdv p(polja, S("pdvk"));
    static const FragmentiPdv f{74, 75, 76, 72, 71, 0, 0, 45};
    XmlPredlozak d = XmlPredlozak::ucitaj(S("Obrazac PDV-K.xml"));
    d.fillFields(polja, S("pdvk"), 1, 87, [&](int n, const std::optional<QString>& v) {
        return PravilaFragmenata(d, p, f, n, v);
    });
    return uz(std::move(d), S("Obrazac PDV-K"), p, 74, 75, 76, 2);
}

XmlDatoteka XmlId(const xml::ValueSource& polja) {
    const PoljaPdv p(polja, S("id_"));
    static const FragmentiPdv f{3, 132, 133, 0, 0, 0, 0, 0};
    XmlPredlozak d = XmlPredlozak::ucitaj(S("Obrazac ID.xml"));
    d.fillFields(polja, S("id_"), 1, 144, [&](int n, const std::optional<QString>&) {
        // The table's totals come from its last row below.
        if (n >= 127 && n <= 129) return true;
        // The counts are whole numbers.
        if (n == 37 || n == 47) {
            // The page shows counts with a thousands point, so "1.234" goes out as "1234".
            d.ReplaceText(S(">") + p.ime(n) + S("</"),
                          Replacement(S(">")).value(p.tekst(n).remove(u'.')).markup(S("</")));
            return true;
        }
        return PravilaFragmenata(d, p, f, n, {});
    });
    // One block per municipality row, in the table's order; the code is the
    // three digits of columns 1 to 3.
    const QList<QStringList> redci = polja.gridRows(TablicaId());
    const QList<xml::BlockField> stupci = {{S("Sifra"), 1},
                                           {S("Poreza"), 5, xml::CellKind::Amount},
                                           {S("Prireza"), 6, xml::CellKind::Amount},
                                           {S("Ukupno"), 7, xml::CellKind::Amount}};
    QList<Replacement> blokovi;
    // Data rows lie between three header rows and the totals row; a table of five rows therefore
    // gives one block, from row 3.
    for (qsizetype r = 3; r + 1 < redci.size(); ++r) {
        QStringList red = redci[r];
        while (red.size() < 8) red << QString();
        // Digits 0, 1 and 2 become "012" in column 1, where the Sifra field reads the code. The
        // row is a copy, so the table's own cells keep one digit each.
        red[1] = red[1] + red[2] + red[3];
        blokovi << xml::rowBlock(S("<ObracunatiPorez>"), red, stupci, S("</ObracunatiPorez>"));
    }
    d.insertBlocksAtAnchor(S("<ObracunatiPorez></ObracunatiPorez>"), blokovi,
                           S("ObracunatiPorezi"));
    // Five rows are the least that hold a data row and a totals row.
    if (redci.size() > 4) {
        const QStringList zbroj = redci.back();
        for (int c = 5; c <= 7; ++c) {
            // Column 5 takes the first name and placeholder 127, column 7 the last name and 129;
            // the fill above left these three in place for this step.
            const QString oznaka =
                S("UkupnoPoreza|UkupnoPrireza|Ukupno").section(u'|', c - 5, c - 5);
            d.ReplaceText(S("<") + oznaka + S(">") + p.ime(122 + c) + S("</") + oznaka + S(">"),
                          xml::rowBlock({}, zbroj, {{oznaka, c, xml::CellKind::Amount}}, {}));
        }
    }
    return uz(std::move(d), S("ID"), p, 3, 132, 133, 141);
}

}  // namespace veltrano::vat
