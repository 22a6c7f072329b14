/*
 * Turns the fields of a VAT page into its XML document by replacing fragments of a template. A
 * public function picks a page description; popuni then loads the template and runs the numbered
 * fields through the rules, where true means the number has been dealt with. The rules search for
 * the template's own text, tags with field names between them, so a fragment must be replaced
 * before the fields inside it are. Page-specific parts and the GUID follow, and IzvozPdv pairs the
 * document with the title, taxpayer and date of its file name.
 */
#include "forms/vat/pdv_xml.h"

#include <tuple>

#include "common/datoteke.h"
#include "common/formati.h"
#include "forms/vat/pdv_polja.h"
#include "platform/base/error.h"

namespace veltrano::vat {

using xml::BlockField;
using xml::CellKind;
using xml::Replacement;
using xml::ValueSource;
using xml::XmlPredlozak;

namespace {

// How a page writes its tax representative in place of the template's block.
enum class Zastupnik {
    SamoOib,   // the identifier alone, as the PDV-S and ZP schemas have it
    SAdresom,  // name, identifier and address (the monthly and annual returns)
};

struct Stranica {
    const char16_t* predlozak;
    const char16_t* prefix;
    int broj;  // fields 1 to broj
    const char16_t* naslov;
    Zastupnik zastupnik;
    bool povrati;  // refund elements dropped when their amount is zero
};

// clang-format off
const Stranica kPdv2013{u"Obrazac PDV_2013_07.xml", u"pdv_13_", 94, u"Obrazac PDV", Zastupnik::SAdresom, true};
// On the PDV-S and ZP pages fields 30 and 31 are grids, the supplier rows and their totals, which
// lista reads by these numbers.
const Stranica kPdvs{u"Obrazac PDVS.xml", u"pdvs_13_", 31, u"Obrazac PDVS", Zastupnik::SamoOib, false};
const Stranica kZp{u"Obrazac ZP.xml", u"zp_13_", 31, u"Obrazac ZP", Zastupnik::SamoOib, false};
const Stranica kPdvk2013{u"PDVK_2013_07.xml", u"pdvk_13_", 105, u"Obrazac PDVK", Zastupnik::SAdresom, true};
const Stranica kPdv2014{u"Obrazac PDV_2014_01.xml", u"pdv_14_", 112, u"Obrazac PDV", Zastupnik::SAdresom, true};
const Stranica kPdvk2014{u"PDVK_2014_01.xml", u"pdvk_14_", 95, u"Obrazac PDVK", Zastupnik::SAdresom, true};
// clang-format on

QString markupOf(const QString& tag, const QString& placeholder) {
    // Builds search text, not output: the placeholder goes in as it stands, and the result has to
    // match the template exactly. Values typed by the user go through Replacement::element
    // instead.
    return u'<' + tag + u'>' + placeholder + QStringLiteral("</") + tag + u'>';
}

// The search text for the whole representative block. The name is part of it even for SamoOib,
// because the template has that element although the written block leaves it out.
QString blokZastupnika(const Stranica& s, const PoljaPdv& p) {
    QString blok = QStringLiteral("<Zastupnik>") + markupOf(QStringLiteral("Naziv"), p.ime(8)) +
                   markupOf(QStringLiteral("OIB"), p.ime(14));
    if (s.zastupnik == Zastupnik::SAdresom)
        blok += QStringLiteral("<Adresa>") + markupOf(QStringLiteral("Mjesto"), p.ime(11)) +
                markupOf(QStringLiteral("Ulica"), p.ime(12)) +
                markupOf(QStringLiteral("Broj"), p.ime(13)) + QStringLiteral("</Adresa>");
    return blok + QStringLiteral("</Zastupnik>");
}

}  // namespace

Replacement AdresaPdv(const PoljaPdv& p, int mjesto) {
    // The constructor opens the element and the last markup call closes it, so anything added to
    // the address belongs between them. With 11 as the start, the place is field 11, the street 12
    // and the number 13.
    return Replacement(QStringLiteral("<Adresa>"))
        .element(QStringLiteral("Mjesto"), p.tekst(mjesto))
        .element(QStringLiteral("Ulica"), p.tekst(mjesto + 1))
        .element(QStringLiteral("Broj"), p.tekst(mjesto + 2))
        .markup(QStringLiteral("</Adresa>"));
}

bool PravilaFragmenata(XmlPredlozak& d, const PoljaPdv& p, const FragmentiPdv& f, int n,
                       const std::optional<QString>& vrijednost) {
    const auto blok = [&p](const QString& oznaka, int naziv, int oib) -> QString {
        return u'<' + oznaka + u'>' + markupOf(QStringLiteral("Naziv"), p.ime(naziv)) +
               markupOf(QStringLiteral("OIB"), p.ime(oib)) + QStringLiteral("</") + oznaka + u'>';
    };
    // A filled company name falls through and returns false, which leaves the number to the
    // caller.
    if (n == f.naziv && p.prazno(n)) {
        d.ReplaceText(markupOf(QStringLiteral("Naziv"), p.ime(n)),
                      Replacement()
                          .element(QStringLiteral("Ime"), p.tekst(f.ime))
                          .element(QStringLiteral("Prezime"), p.tekst(f.prezime)));
        return true;
    }
    // Either number of a pair drops the whole block, and both count as handled. If one of them
    // were filled first, its placeholder would be gone and the block's search text would no longer
    // match.
    for (const auto& [oznaka, naziv, oib] :
         {std::tuple{QStringLiteral("Zastupnik"), f.zastupnikNaziv, f.zastupnikOib},
          std::tuple{QStringLiteral("PoslovniSubjekt"), f.subjektNaziv, f.subjektOib}})
        if (naziv && (n == naziv || n == oib) && (p.prazno(naziv) || p.prazno(oib))) {
            d.ReplaceText(blok(oznaka, naziv, oib), Replacement());
            return true;
        }
    // The comparison is with the exact text "0.00", and a missing value is not equal to it, so
    // then the element stays. With povrat at 82, number 83 has offset 1 and drops Predujam.
    if (f.povrat && n >= f.povrat && n < f.povrat + 3 && vrijednost == QStringLiteral("0.00")) {
        static const QString kOznake[] = {QStringLiteral("Povrat"), QStringLiteral("Predujam"),
                                          QStringLiteral("UstupPovrata")};
        d.ReplaceText(markupOf(kOznake[n - f.povrat], p.ime(n)), Replacement());
        return true;
    }
    return false;
}

namespace {

// The taxpayer's name, the representative and the refund elements, shared by
// the pages whose header is fields 1 to 20.
bool pravilaZaglavlja(XmlPredlozak& d, const Stranica& s, const PoljaPdv& p, int n,
                      const std::optional<QString>& vrijednost) {
    // A person has no company name: the single Naziv element gives way to Ime and Prezime, taken
    // from fields 2 and 3.
    if (n == 1 && p.prazno(1)) {
        d.ReplaceText(markupOf(QStringLiteral("Naziv"), p.ime(1)),
                      Replacement()
                          .element(QStringLiteral("Ime"), p.tekst(2))
                          .element(QStringLiteral("Prezime"), p.tekst(3)));
        return true;
    }
    // The block is replaced as a whole, and its search text also holds the placeholders of the
    // address and of field 14. It must therefore be handled while those are still unfilled.
    if (n >= 8 && n <= 10) {
        const QString blok = blokZastupnika(s, p);
        // Without any name there is no representative, and the block goes even if an identifier
        // stands in field 14.
        if (p.prazno(8) && p.prazno(9) && p.prazno(10)) {
            d.ReplaceText(blok, Replacement());
            return true;
        }
        // A first name makes it a person; otherwise the company name stands,
        // also beside a surname typed alone.
        const QString naziv = p.prazno(9) ? p.tekst(8) : QString(p.tekst(9) + u' ' + p.tekst(10));
        Replacement r(QStringLiteral("<Zastupnik>"));
        // The name and the address are written only for SAdresom; the identifier from field 14 is
        // written in both forms, between them.
        if (s.zastupnik != Zastupnik::SamoOib) r.element(QStringLiteral("Naziv"), naziv);
        r.element(QStringLiteral("OIB"), p.tekst(14));
        if (s.zastupnik == Zastupnik::SAdresom) r.append(AdresaPdv(p, 11));
        d.ReplaceText(blok, r.markup(QStringLiteral("</Zastupnik>")));
        return true;
    }
    // The povrati flag keeps this to the returns; the offset from 82 picks the tag, so 84 drops
    // UstupPovrata.
    if (s.povrati && n >= 82 && n <= 84 && vrijednost == QStringLiteral("0.00")) {
        static const QString kOznake[] = {QStringLiteral("Povrat"), QStringLiteral("Predujam"),
                                          QStringLiteral("UstupPovrata")};
        d.ReplaceText(markupOf(kOznake[n - 82], p.ime(n)), Replacement());
        return true;
    }
    return false;
}

XmlIzvoz izvoz(const Stranica& s, const ValueSource& izvor, XmlPredlozak dokument) {
    return IzvozPdv(QString::fromUtf16(s.naslov), QString::fromUtf16(s.prefix), izvor,
                    std::move(dokument));
}

// The common course of pages 0 to 4: fields with the header rules, then what
// the page adds.
XmlPredlozak popuni(const Stranica& s, const ValueSource& izvor,
                    const XmlPredlozak::FieldRule& vlastito = {}) {
    // The page's own rule, if there is one, is asked first, and the header rules see just the
    // numbers it leaves. The document is returned by value for the caller to finish.
    XmlPredlozak d = XmlPredlozak::ucitaj(QString::fromUtf16(s.predlozak));
    const PoljaPdv p(izvor, QString::fromUtf16(s.prefix));
    d.fillFields(izvor, QString::fromUtf16(s.prefix), 1, s.broj,
                 [&](int n, const std::optional<QString>& v) {
                     return (vlastito && vlastito(n, v)) || pravilaZaglavlja(d, s, p, n, v);
                 });
    return d;
}

// PDV-S and ZP: one block per supplier before "</Isporuke>" and the totals.
XmlIzvoz lista(const Stranica& s, const ValueSource& izvor, int iznosa) {
    XmlPredlozak d = popuni(s, izvor);
    // Contact elements that the user left blank are taken out after the fields have been filled,
    // when it is known which are empty.
    d.removeEmptyElements(
        {QStringLiteral("Telefon"), QStringLiteral("Fax"), QStringLiteral("Email")});

    QList<BlockField> iznosi;
    // Amount columns start at grid column 3, after the row number, country code and VAT number: I1
    // is column 3 and, with four amounts, I4 is column 6.
    for (int i = 1; i <= iznosa; ++i)
        iznosi.append({QStringLiteral("I%1").arg(i), 2 + i, CellKind::Amount});
    const QList<BlockField> stupci = QList<BlockField>{{QStringLiteral("RedBr"), 0},
                                                       {QStringLiteral("KodDrzave"), 1},
                                                       {QStringLiteral("PDVID"), 2}} +
                                     iznosi;
    const QString prefix = QString::fromUtf16(s.prefix);
    QList<Replacement> blokovi;
    for (const QStringList& red : xml::dataRows(izvor, prefix + QStringLiteral("30"), 1))
        blokovi.append(xml::rowBlock(QStringLiteral("<Isporuka>"), red, stupci,
                                     QStringLiteral("</Isporuka>")));
    d.insertBlocksBefore(QStringLiteral("</Isporuke>"), blokovi);

    // The totals grid uses the same amount columns as the supplier rows. When it has no row,
    // value(0) gives an empty one rather than failing.
    const QStringList zbroj = izvor.gridRows(prefix + QStringLiteral("31")).value(0);
    // The template holds this element empty, and the search text must match it with nothing
    // between the tags.
    d.ReplaceText(QStringLiteral("<IsporukeUkupno></IsporukeUkupno>"),
                  xml::rowBlock(QStringLiteral("<IsporukeUkupno>"), zbroj, iznosi,
                                QStringLiteral("</IsporukeUkupno>")));
    d.insertGuid();
    return izvoz(s, izvor, std::move(d));
}

XmlIzvoz povrat(const Stranica& s, const ValueSource& izvor) {
    XmlPredlozak d = popuni(s, izvor);
    d.insertGuid();
    return izvoz(s, izvor, std::move(d));
}

}  // namespace

XmlIzvoz IzvozPdv(const QString& naslov, const QString& prefix, const ValueSource& izvor,
                  XmlPredlozak dokument) {
    const PoljaPdv p(izvor, prefix);
    // The name parts are read from the page's fields, not from the document, so the rules that
    // replaced elements there do not affect the file name.
    const QString obveznik = p.prazno(1) ? p.tekst(2) + u'_' + p.tekst(3) : p.tekst(1);
    return {std::move(dokument), naslov, obveznik, tekstUDatum(p.tekst(18))};
}

QString NazivXml(const XmlIzvoz& izvoz) {
    // The month has no leading zero, so July gives "_7". An invalid date has year 0 and month 0 in
    // Qt, and the name would carry those.
    return NazivDokumenta(izvoz.naslov, izvoz.obveznik, QString::number(izvoz.razdoblje.year())) +
           u'_' + QString::number(izvoz.razdoblje.month());
}

XmlIzvoz XmlPdv2013(const ValueSource& polja) {
    return povrat(kPdv2013, polja);
}
XmlIzvoz XmlPdvs(const ValueSource& polja) {
    // Two amounts per supplier, I1 and I2, from grid columns 3 and 4.
    return lista(kPdvs, polja, 2);
}
XmlIzvoz XmlZp(const ValueSource& polja) {
    // Four amounts per supplier, I1 to I4, from grid columns 3 to 6.
    return lista(kZp, polja, 4);
}
XmlIzvoz XmlPdvk2013(const ValueSource& polja) {
    return povrat(kPdvk2013, polja);
}
XmlIzvoz XmlPdv2014(const ValueSource& polja) {
    return povrat(kPdv2014, polja);
}

XmlIzvoz Xml_pdvk_14(const ValueSource& polja) {
    const Stranica& s = kPdvk2014;
    // This page draws on three sets of fields: the header under its own prefix and two further
    // sets, pdvk_5_ and pdvk_6_, each numbered from 1 to 61.
    const PoljaPdv redak5(polja, QStringLiteral("pdvk_5_"));
    const PoljaPdv zaglavlje(polja, QString::fromUtf16(s.prefix));
    XmlPredlozak d = popuni(s, polja, [&](int n, const std::optional<QString>&) {
        if (n != 95) return false;
        // The start or end of the activity goes in only when asked for and given.
        const QString element = markupOf(QStringLiteral("Podatak850"), redak5.ime(61));
        if (zaglavlje.oznaceno(95) && !redak5.prazno(61))
            d.ReplaceText(element,
                          Replacement().element(QStringLiteral("Podatak850"), redak5.tekst(61)));
        else
            d.ReplaceText(element, Replacement());
        return true;
    });
    d.fillFields(polja, QStringLiteral("pdvk_5_"), 1, 61);
    d.fillFields(polja, QStringLiteral("pdvk_6_"), 1, 61);
    d.insertGuid();
    return izvoz(s, polja, std::move(d));
}

}  // namespace veltrano::vat
