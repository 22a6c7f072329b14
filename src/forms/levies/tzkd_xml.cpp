/*
 * Turns a levy page into its e-filing document by replacing numbered placeholders in a template.
 * IzradiXml runs through the page's numbers, vrijednost converts each control by its kind, and the
 * table from xmlStranice says which numbers to pass over and which amounts to write as shown.
 * PP-MI-PO also gets blocks made from its grid rows, and its totals. IzvozLevyStranice wraps this
 * for the export with the schema, if there is one. The TZ check is separate: KontrolaLevyStranice
 * runs TzKontrola on the record that the page's engine supplies.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/xml/value_source.h"
#include "common/xml/xml_iznos.h"
#include "forms/levies/tzkd.h"
#include "platform/base/error.h"
#include "platform/base/greska_polja.h"
#include "platform/base/novac.h"

// The e-filing documents of the levy pages: TZ, TZ 1, TZ 2, SR and PP-MI-PO,
// each from its template, and the TZ check before TZ and TZ 1 are written.
namespace veltrano::levies {
namespace {

using S = QString;
using xml::Replacement;

// How each page fills its template.
struct XmlStranice {
    const char* predlozak;
    const char* oznaka;   // the placeholders' prefix in the template ("tz_")
    int do_;              // numbers 1 to this
    const char* obrazac;  // the form's name in the offered file name
    // Numbers for which the loop leaves the placeholder alone. Their controls may still be read
    // elsewhere: on the TZ pages 25 and 26 supply the first name and surname.
    std::vector<int> bezVrijednosti;
    std::vector<int> kaoPrikazano;  // amounts written as shown, "," as "."
};

// The entries are built once and shared, so the pointer stays valid. nullptr marks a page without
// an XML form, and both IzradiXml and IzvozLevyStranice rely on that.
const XmlStranice* xmlStranice(int stranica) {
    static const XmlStranice tz{"Obrazac TZ.xml",     "tz_", 27, "Obrazac TZ",
                                {18, 19, 21, 25, 26}, {12}};
    static const XmlStranice tz1{
        "Obrazac TZ1.xml", "tz_", 40, "Obrazac TZ", {18, 19, 21, 25, 26, 34, 38, 39, 40}, {12}};
    static const XmlStranice tz2{"Obrazac TZ2.xml",
                                 "tz2_",
                                 75,
                                 "Obrazac TZ2",
                                 {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 25, 26,
                                  28, 29, 30, 31, 32, 33, 34, 35, 36, 56, 57},
                                 {38, 39, 40, 41, 42, 43, 44, 45}};
    static const XmlStranice sr{"Obrazac SR.xml", "Spom", 27, "Obrazac SR", {20}, {10}};
    static const XmlStranice ppmipo{
        "PPMIPO_2015_01.xml",
        "pp_mi_po_",
        33,
        "Obrazac PPMIPO",
        {14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33},
        {}};
    switch (stranica) {
        case TZ:
            return &tz;
        case TZ1:
            return &tz1;
        case TZ2:
            return &tz2;
        case SR:
            return &sr;
        case PPMIPO:
            return &ppmipo;
        default:
            return nullptr;
    }
}

bool ima(const std::vector<int>& v, int n) {
    return std::find(v.begin(), v.end(), n) != v.end();
}

// The controls of a page's number: the page's own prefix ("tz18_3").
S imeBroja(int stranica, int broj) {
    // This prefix names the control, while oznaka names the placeholder in the template. The two
    // need not be equal, so IzradiXml uses both.
    return opisStranice(stranica).prefiks + QString::number(broj);
}

// An amount as it is shown, for the XML: thousands dots out, "," as ".".
S kaoPrikazano(S tekst) {
    // The dots must go before the comma is changed, or the new decimal point would be removed too:
    // "1.234,50" becomes "1234,50" and then "1234.50".
    tekst.remove(u'.');
    tekst.replace(u',', u'.');
    return tekst.trimmed();
}

// No value means that the placeholder stays untouched, while an empty string replaces it with
// nothing. IzradiXml depends on this difference when it decides whether a taxpayer's name was left
// blank.
std::optional<S> vrijednost(int stranica, const XmlStranice& x, const xml::ValueSource& v,
                            int broj) {
    if (ima(x.bezVrijednosti, broj)) return std::nullopt;
    const xml::ControlValue c = v.control(imeBroja(stranica, broj));
    if (!c.kind) return std::nullopt;
    const bool tz = stranica == TZ || stranica == TZ1 || stranica == TZ2;
    switch (*c.kind) {
        case ControlKind::Edit:
            // On the TZ pages these two numbers are dates kept in plain edit fields. They are
            // converted to ISO form, and IzradiXml later takes the year from number 10.
            if (tz && (broj == 9 || broj == 10)) {
                try {
                    return DatumRijeciUIso(c.text);
                } catch (const Error& e) {
                    // Thrown again with the name of the control, so the error is tied to the field
                    // it came from.
                    throw GreskaPolja(imeBroja(stranica, broj), e.message());
                }
            }
            return c.text;
        case ControlKind::CheckBox:
            return c.checked ? S("1") : S("0");
        case ControlKind::Date:
            // A blank date is not an error here; it gives an empty text, and the placeholder is
            // still replaced.
            return c.text.trimmed().isEmpty() ? S() : DatumUIso(c.text);
        case ControlKind::Amount:
            // Tested before the general conversion, so these amounts keep the decimals that the
            // page shows.
            if (ima(x.kaoPrikazano, broj)) return kaoPrikazano(c.text);
            return xml::xmlIznos(c.text);
        default:
            return std::nullopt;
    }
}

S tekst(const xml::ValueSource& v, const S& ime) {
    return v.control(ime).text;
}

// An amount of the report's grid for the XML; "-" counts as nothing.
S iznosXml(const S& celija) {
    const S t = celija.trimmed();
    // Blank cells and dashes are settled before the conversion and written as 0.00, so the element
    // is not left empty.
    if (t.isEmpty() || t == u"-") return S("0.00");
    return IznosUTekstXml(t);
}

// The report's rows: only numbered rows, since the schema refuses an empty one.
QList<Replacement> obracuni(const xml::ValueSource& v) {
    QList<Replacement> blokovi;
    for (const QStringList& r : v.gridRows(S("sg_pp_mi_po"))) {
        if (r.value(0).trimmed().isEmpty()) continue;
        Replacement b(S("<Obracun>"));
        // value() returns an empty text for a column the row does not have, so a short row still
        // gives a complete block.
        b.element(S("RedniBroj"), r.value(0))
            .element(S("SifraOpcineGrada"), r.value(1))
            .element(S("NazivOpcineGrada"), r.value(2))
            .element(S("BrojObjekata"), r.value(3))
            .element(S("Osnovica"), iznosXml(r.value(4)))
            .element(S("Stopa"), iznosXml(r.value(5)))
            .element(S("Porez"), iznosXml(r.value(6)))
            .markup(S("</Obracun>"));
        blokovi << b;
    }
    return blokovi;
}

}  // namespace

// Gathers all the messages instead of stopping at the first; an empty list means that the check
// found nothing. Most texts are judged by length alone, not by content.
QStringList TzKontrola(const TzKontrolniZapis& z) {
    QStringList n;
    // 19 characters is the length of a date and time such as 2015-03-31T12:00:00.
    if (z.DatumVrijeme.size() != 19) n << S("Polje: Ostali podaci/Datum i vrijeme!!");
    if (z.Sastavio.size() < 2) n << S("Polje: Ostali podaci/Sastavio (Ime i prezime)!!");
    // The name, first name and surname are reported only when exactly one character long. They may
    // be blank, since a firm has no first name and a natural person no firm name.
    if (z.Naziv.size() == 1) n << S("Polje: ObveznikNaziv");
    if (z.Ime.size() == 1) n << S("Polje: ObveznikIme");
    if (z.Prezime.size() == 1) n << S("Polje: ObveznikPrezime");
    if (z.Mjesto.size() < 2) n << S("Polje: ObveznikAdresaMjesto");
    if (z.Ulica.size() < 2) n << S("Polje: ObveznikAdresaUlica");
    if (z.Oib.size() < 11) n << S("Polje: ObveznikOIB");
    if (z.SifraDjelatnosti.size() != 4) n << S("Polje: ObveznikSifraDjelatnosti");
    if (z.Ispostava.size() < 4) n << S("Polje: Ispostava");
    // The rate is a percentage: a base of 50000 at 0.2 must give 100. Both sides pass through
    // BrojUIznos so that they are compared as amounts. A zero rate is left to its own message
    // below.
    if (z.Stopa != 0 && BrojUIznos(z.Svota) != BrojUIznos(z.Osnovica * z.Stopa / 100))
        n << S("Polje: Podatak03 (3. Obračunata svota)");
    if (z.Stopa == 0) n << S("Polje: Podatak02 (Stopa=0)");
    if (z.Svota == 0) n << S("Polje: Obračunata svota=0");
    return n;
}

XmlDatoteka IzradiXml(int stranica, const xml::ValueSource& v) {
    const XmlStranice* x = xmlStranice(stranica);
    if (!x) throw Error(S("Ova stranica nema XML obrazac."));
    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(QString::fromUtf8(x->predlozak));
    const S oznaka = QString::fromLatin1(x->oznaka);
    const bool pp = stranica == PPMIPO;
    // The number of the taxpayer's name decides where the loop may put a first name and surname
    // instead.
    const int brojNaziva = pp ? 1 : 3;
    const auto polje = [&](int broj) { return tekst(v, imeBroja(stranica, broj)); };
    // The first name and surname come from 2 and 3 on PP-MI-PO, from Spom21 and Spom22 on SR, and
    // from 25 and 26 on the TZ pages. They are used in the document and in the file name.
    const S ime = pp ? polje(2) : stranica == SR ? tekst(v, S("Spom21")) : polje(25);
    const S prezime = pp ? polje(3) : stranica == SR ? tekst(v, S("Spom22")) : polje(26);
    std::optional<S> vrijednost10;
    for (int broj = 1; broj <= x->do_; ++broj) {
        const std::optional<S> val = vrijednost(stranica, *x, v, broj);
        // Kept in its converted form because the file name of the TZ pages takes its year from it
        // after the loop.
        if (broj == 10) vrijednost10 = val;
        const S mjesto = oznaka + QString::number(broj);
        // Applies to a name field that is present but blank; a field that is missing has no value
        // and leaves the template as it is.
        if (broj == brojNaziva && val && val->isEmpty()) {
            // A natural person: first name and surname in place of the name.
            d.ReplaceText(S("<Naziv>") + mjesto + S("</Naziv>"),
                          Replacement().element(S("Ime"), ime).element(S("Prezime"), prezime));
            continue;
        }
        if (broj == brojNaziva && val && stranica == TZ2) {
            // TZ 2's taxpayer has no element for a name: a firm's name is its
            // "Ime" ("Ime ili naziv"), and the required "Prezime", which a
            // firm does not have, repeats it; each holds 128 characters.
            const S naziv = val->trimmed().left(128);
            d.ReplaceText(S("<Naziv>") + mjesto + S("</Naziv>"),
                          Replacement().element(S("Ime"), naziv).element(S("Prezime"), naziv));
            continue;
        }
        // The placeholder is matched together with the ">" before it and the "</" after it, so
        // number 1 is not found inside number 12: ">tz_1</" does not occur in ">tz_12</".
        if (val)
            d.ReplaceText(u'>' + mjesto + S("</"), Replacement(S(">")).value(*val).markup(S("</")));
    }
    if (pp) {
        d.insertBlocksAtAnchor(S("<Obracun></Obracun>"), obracuni(v), S("Obracuni"));
        // If the totals grid has no row, value(0) gives an empty list, and the totals below are
        // then written as 0 and 0.00.
        const QStringList suma = v.gridRows(S("sg_pp_mi_po_suma")).value(0);
        const S objekti = suma.value(3).trimmed();
        const auto ukupno = [&](const char* oznakaUkupno, const S& vr) {
            d.ReplaceText(S(">") + QString::fromLatin1(oznakaUkupno) + S("<"),
                          Replacement(S(">")).value(vr).markup(S("<")));
        };
        ukupno("xml_ukupno_obj", objekti.isEmpty() ? S("0") : objekti);
        ukupno("xml_ukupno_osn", iznosXml(suma.value(4)));
        ukupno("xml_ukupno_por", iznosXml(suma.value(6)));
    }
    // Every document gets an identifier of its own.
    d.insertGuid();

    // Read again from the control, since the loop does not keep it. A blank name is replaced by
    // first name and surname, as in the document.
    const S naziv = polje(brojNaziva);
    S obveznik = naziv.isEmpty() ? ime + u' ' + prezime : naziv;
    S godina;
    if (pp) {
        // The text is cut by position, year first: from 2015-03-31 the month 03 is added to the
        // taxpayer as "_03" and the year is 2015.
        const S od = polje(30);
        obveznik += u'_' + od.mid(5, 2);
        godina = od.left(4);
    } else if (stranica == SR) {
        // A period not yet chosen names no year; the check before writing
        // names the empty field.
        const S od = tekst(v, S("Spom16")).trimmed();
        if (!od.isEmpty()) godina = DatumUIso(od).left(4);
    } else {
        // The ISO form begins with the year. If number 10 gave no value, the year stays empty and
        // the document is still made.
        godina = vrijednost10.value_or(S()).left(4);
    }
    return {std::move(d), NazivDokumenta(QString::fromUtf8(x->obrazac), obveznik, godina)};
}

std::optional<IzvozStranice> IzvozLevyStranice(int stranica) {
    if (!xmlStranice(stranica)) return std::nullopt;
    // Only the page number is captured, by value, so the export can be kept and run later with
    // another source of values.
    IzvozStranice i{[stranica](const xml::ValueSource& v) { return IzradiXml(stranica, v); }};
    i.filter = stranica == TZ ? S("XML files|*.xml") : S("XML (*.xml)|*.xml");
    // Either the path of a schema is set or the text that explains why there is none.
    if (stranica == TZ2) {
        i.shema = S("ObrazacTZ2/v1-0/ObrazacTZ2-v1-0.xsd");
    } else if (stranica == PPMIPO) {
        i.shema = S("ObrazacPPMIPO/v1-0/ObrazacPPMIPO-v1-0.xsd");
    } else {
        i.bezSheme = S("Shema ovog obrasca nije priložena programu.");
    }
    return i;
}

std::optional<KontrolaStranice> KontrolaLevyStranice(int stranica) {
    if (stranica != TZ && stranica != TZ1) return std::nullopt;
    KontrolaStranice k;
    k.crtica = 20;
    // The two pages name the box that turns the check on differently.
    const S kvacica = stranica == TZ ? S("CheckBox3") : S("cbKontrola");
    k.provjeriMotor = [kvacica](const xml::ValueSource& v, const MotorStranice* m) {
        const auto* motor = qobject_cast<const MotorTzKd*>(m);
        // An unticked box, or an engine of another type, gives an empty list, which looks the same
        // as a check that found nothing.
        if (!motor || !v.control(kvacica).checked) return QStringList();
        return TzKontrola(motor->kontrolniZapis());
    };
    return k;
}

}  // namespace veltrano::levies
