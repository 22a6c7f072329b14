/*
 * Builds the e-filing XML of the payroll report by filling a template from the window's values.
 * XmlJoppd first places the page-A fields, handling itself those whose elements depend on the
 * content, then drops empty counts and inserts the identifier. Last it turns the rows of the
 * page-B table into P blocks through the column map of poljaRetka. NazivJoppd makes the file name
 * from the same fields, and IzvozJoppd wraps the whole for the export.
 */
#include "forms/payroll/joppd/joppd_xml.h"

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/xml/datum_polja.h"
#include "common/xml/value_source.h"
#include "common/xml/xml_predlozak.h"

namespace veltrano::joppd {

namespace {

using S = QString;
using xml::CellKind;
using xml::Replacement;

S s(const char* t) {
    return QString::fromUtf8(t);
}

// The number completes the control's name, so 72 reads the text of "jpd_1_72".
S polje(const xml::ValueSource& v, int broj) {
    return v.control(QStringLiteral("jpd_1_%1").arg(broj)).text;
}

// A firm's name, or a person's first name and surname when the firm name
// is empty.
Replacement naziv(const xml::ValueSource& v, int tvrtka, int ime, int prezime) {
    const S n = polje(v, tvrtka);
    if (!n.isEmpty()) return Replacement().element(s("Naziv"), n);
    return Replacement().element(s("Ime"), polje(v, ime)).element(s("Prezime"), polje(v, prezime));
}

// One filled field of the three is enough. The callers use this to choose between writing a name
// and treating the party as absent.
bool imaNaziv(const xml::ValueSource& v, int tvrtka, int ime, int prezime) {
    return !polje(v, tvrtka).isEmpty() || !polje(v, ime).isEmpty() || !polje(v, prezime).isEmpty();
}

// A page-B line: P1 to P17 from the table's columns 0 to 37.
const QList<xml::BlockField>& poljaRetka() {
    // The running `stupac` ties elements to columns, so the order of the pushes is the mapping: P1
    // is column 0, P101 is 13, P11 is 15, P151 is 33 and P17 is 37. An entry inserted in the
    // middle shifts those after it.
    static const QList<xml::BlockField> p = [] {
        QList<xml::BlockField> f;
        const char* const tekstovi[] = {"P1",  "P2",  "P3", "P4", "P5",  "P61", "P62",
                                        "P71", "P72", "P8", "P9", "P10", "P100"};
        int stupac = 0;
        for (const char* t : tekstovi) f.push_back({s(t), stupac++, CellKind::Text});
        f.push_back({s("P101"), stupac++, CellKind::Date});
        f.push_back({s("P102"), stupac++, CellKind::Date});
        const char* const iznosi[] = {"P11",  "P12",  "P121", "P122", "P123", "P124",
                                      "P125", "P126", "P127", "P128", "P129", "P131",
                                      "P132", "P133", "P134", "P135", "P141", "P142"};
        for (const char* t : iznosi) f.push_back({s(t), stupac++, CellKind::Amount});
        f.push_back({s("P151"), stupac++, CellKind::Text});
        f.push_back({s("P152"), stupac++, CellKind::Amount});
        f.push_back({s("P161"), stupac++, CellKind::Text});
        f.push_back({s("P162"), stupac++, CellKind::Amount});
        f.push_back({s("P17"), stupac++, CellKind::Amount});
        return f;
    }();
    return p;
}

}  // namespace

QString NazivJoppd(const xml::ValueSource& v) {
    // Firm "Alfa" with "24065", "1" and "05.03.2024." in fields 2, 3 and 1 hands
    // "Alfa_24065_1_05.03.2024." to ImeDatoteke. Without a firm name, field 73 and field 72 take
    // its place.
    const S tvrtka = polje(v, 4);
    const S osoba = tvrtka.isEmpty() ? polje(v, 73) + u'_' + polje(v, 72) : tvrtka;
    return ImeDatoteke(osoba + u'_' + polje(v, 2) + u'_' + polje(v, 3) + u'_' + polje(v, 1));
}

XmlDatoteka XmlJoppd(const xml::ValueSource& v) {
    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(s("Obrazac JOPPD-2015.xml"));
    // The callback returns true for a field it has placed itself and false for one left to the
    // ordinary filling.
    d.fillFields(v, s("jpd_1_"), 1, 86, [&](int broj, const std::optional<S>& vrijednost) {
        switch (broj) {
            case 1:
                d.ReplaceText(s("<DatumIzvjesca>jpd_1_1</DatumIzvjesca>"),
                              Replacement().element(
                                  s("DatumIzvjesca"),
                                  xml::datumPoljaUIso(vrijednost.value_or(S()), s("jpd_1_1"))));
                return true;
            case 4:
                if (!imaNaziv(v, 4, 72, 73)) return false;
                // The whole element is replaced, not just its text, because a person needs Ime and
                // Prezime in place of Naziv.
                d.ReplaceText(s("<Naziv>jpd_1_4</Naziv>"), naziv(v, 4, 72, 73));
                return true;
            case 9: {
                Replacement obveznik;
                // Without a payer's name `obveznik` stays empty, so the replacement below removes
                // the element together with its address, e-mail and OIB.
                if (imaNaziv(v, 9, 74, 75)) {
                    obveznik.markup(s("<ObveznikPlacanja>"))
                        .append(naziv(v, 9, 74, 75))
                        .markup(s("<Adresa>"))
                        .element(s("Mjesto"), polje(v, 10))
                        .element(s("Ulica"), polje(v, 17))
                        .element(s("Broj"), polje(v, 18))
                        .markup(s("</Adresa>"))
                        .element(s("Email"), polje(v, 11))
                        .element(s("OIB"), polje(v, 12))
                        .markup(s("</ObveznikPlacanja>"));
                }
                d.ReplaceText(s("<ObveznikPlacanja></ObveznikPlacanja>"), obveznik);
                return true;
            }
            default:
                return false;
        }
    });

    // The counts are optional; a report whose totals left them empty
    // leaves them out rather than file an empty number.
    d.removeEmptyElements({s("BrojOsoba"), s("BrojRedaka")});
    d.insertGuid();
    // The lines go in last, so that no replacement before them runs over
    // the thousands of lines.
    const QList<QStringList> retci = v.gridRows(s("sg_j_1"));
    // Row 0 is the heading, so lines start at row 1. A table whose first line has an empty first
    // column counts as having no lines, since an empty table may still show one blank row.
    if (retci.size() < 2 || retci[1].value(0).isEmpty()) {
        d.ReplaceText(s("<Primatelji></Primatelji>"), Replacement(s("<Primatelji />")));
    } else {
        QList<Replacement> blokovi;
        blokovi.reserve(retci.size() - 1);
        for (qsizetype r = 1; r < retci.size(); ++r)
            blokovi << xml::rowBlock(s("<P>"), retci[r], poljaRetka(), s("</P>"));
        d.insertBlocksBefore(s("</Primatelji>"), blokovi);
    }
    return {std::move(d), NazivDokumenta(s("Obrazac JOPPD"), NazivJoppd(v), S())};
}

IzvozStranice IzvozJoppd() {
    // The document is built when the export calls this function, so it takes the values of that
    // moment, and errors of XmlJoppd come out there.
    IzvozStranice i{[](const xml::ValueSource& v) { return XmlJoppd(v); }};
    i.filter = s("XML files|*.xml");
    i.shema = s("ObrazacJOPPD/v1-1-rev2024/ObrazacJOPPD-v1-1.xsd");
    return i;
}

}  // namespace veltrano::joppd
