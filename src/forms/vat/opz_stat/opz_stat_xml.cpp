/*
 * Builds the OPZ-STAT-1 XML from the form's controls, read through a ValueSource. IzvozOpz sums
 * the totals, turns the flat invoice rows into nested customer and invoice blocks, then fills a
 * template by replacing its placeholders. Empty optional elements are removed only after that,
 * when their content is known. An amount or date that cannot be read stops the export with an
 * exception, so no partial document is returned.
 */
#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/xml/datum_polja.h"
#include "common/xml/value_source.h"
#include "common/xml/xml_predlozak.h"
#include "forms/vat/opz_stat/opz_stat.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"

namespace veltrano::opz_stat {
namespace {

using S = QString;
using xml::Replacement;

QString tekst(const xml::ValueSource& v, int n) {
    return v.control(ob(n)).text;
}

QString iznos(const QStringList& red, int stupac, int brojReda) {
    return BrojUTekstXml(IznosRacuna(red, stupac, brojReda));
}

// An invoice's date as the XML takes it; a cell that is no date names itself.
QString datum(const QStringList& red, int stupac, int brojReda) {
    try {
        return DatumUIso(red.value(stupac));
    } catch (const Error& e) {
        // DatumUIso sees only the text, so the cell's place is added here; row index 0 is reported
        // as red 1.
        throw Error(S("Tablica računa, red %1, stupac %2: %3")
                        .arg(brojReda + 1)
                        .arg(stupac == RDatum ? S("7 (\"Datum izdanog računa\")")
                                              : S("8 (\"Valuta plaćanja računa\")"),
                             e.message()));
    }
}

Replacement racun(const QStringList& red, int brojReda) {
    Replacement r(S("<Racun>"));
    r.element(S("R1"), red.value(RRbr));
    r.element(S("R2"), red.value(RBroj));
    r.element(S("R3"), datum(red, RDatum, brojReda));
    r.element(S("R4"), datum(red, RValuta, brojReda));
    r.element(S("R5"), red.value(RDana));
    for (int c = RIznos; c <= RNeplaceno; ++c)
        r.element(S("R%1").arg(c + 1), iznos(red, c, brojReda));
    return r.markup(S("</Racun>"));
}

// Returns markup with the Kupac and Racuni elements still open; IzvozOpz appends the invoices and
// closes both. The amounts come from the customer's total row, whose index brojReda is. Here
// column 5 becomes K5, while in an invoice the same column becomes R6.
Replacement kupac(const QStringList& kupac, const QStringList& ukupno, int brojReda) {
    Replacement r(S("<Kupac>"));
    for (int c = KRbr; c <= KNaziv; ++c) r.element(S("K%1").arg(c + 1), kupac.value(c));
    for (int c = RIznos; c <= RNeplaceno; ++c)
        r.element(S("K%1").arg(c), iznos(ukupno, c, brojReda));
    return r.markup(S("<Racuni>"));
}

}  // namespace

XmlDatoteka IzvozOpz(const xml::ValueSource& v) {
    // The totals are summed anew first: the buttons that sum them may not
    // have been pressed since the last change.
    const QList<QStringList> racuni = SaZbrojevima(v.gridRows(kRacuni));
    const QList<long double> ukupno = UkupnoIzvjesca(racuni);
    const QList<QStringList> kupci = v.gridRows(kKupci);

    Replacement blokovi(S("<Kupci>"));
    QString sifra;
    bool otvoren = false;
    for (int r = 0; r < racuni.size(); ++r) {
        const QStringList& red = racuni[r];
        if (red.value(RSifra).isEmpty()) continue;
        if (JeUkupno(red)) {
            if (otvoren) blokovi.markup(S("</Racuni></Kupac>"));
            otvoren = false;
            continue;
        }
        // A block opens at the first invoice after a total row or when the code changes, so a code
        // that returns after its total row starts another Kupac.
        if (!otvoren || red.value(RSifra) != sifra) {
            if (otvoren) blokovi.markup(S("</Racuni></Kupac>"));
            sifra = red.value(RSifra);
            QStringList k;
            // Row 0 is the header. If no customer has the code, k stays empty and value() yields
            // empty texts for K1 to K4.
            for (int i = 1; i < kupci.size(); ++i)
                if (kupci[i].value(KSifra) == sifra) k = kupci[i];
            int t = r;
            while (t < racuni.size() && !JeUkupno(racuni[t])) ++t;
            if (t >= racuni.size())
                throw Error(S("Kupac šifre %1 nema red \"Ukupno\" u tablici računa.").arg(sifra));
            blokovi.append(kupac(k, racuni[t], t));
            otvoren = true;
        }
        blokovi.append(racun(red, r));
    }
    if (otvoren) blokovi.markup(S("</Racuni></Kupac>"));
    blokovi.markup(S("</Kupci>"));

    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(S("ObrazacOPZSTAT_2015_1.xml"));
    d.ReplaceText(S("<Kupci></Kupci>"), blokovi);
    for (int n = 1; n <= kBrojPolja; ++n) {
        const xml::ControlValue c = v.control(ob(n));
        // Check boxes and the time picker are skipped. The brackets around the placeholder keep
        // OB_1 from matching inside OB_10 or OB_1a.
        if (c.kind != ControlKind::Edit) continue;
        d.ReplaceText(S(">OB_%1</").arg(n), Replacement(S(">")).value(c.text).markup(S("</")));
    }
    d.insertGuid();
    const bool osoba = v.control(ob(4)).checked;
    d.ReplaceText(
        S("<Naziv>OB_1a</Naziv>"),
        osoba ? Replacement().element(S("Ime"), tekst(v, 2)).element(S("Prezime"), tekst(v, 3))
              : Replacement().element(S("Naziv"), tekst(v, 1)));
    // Column 5 fills SG_UKUPNO_10 and column 9 fills SG_UKUPNO_14.
    for (int c = RIznos; c <= RNeplaceno; ++c)
        d.ReplaceText(S(">SG_UKUPNO_%1</").arg(c + 5),
                      Replacement(S(">")).value(BrojUTekstXml(ukupno[c])).markup(S("</")));
    const QList<QStringList> iii = v.gridRows(kTablicaIII);
    for (int c = 1; c <= 2; ++c) {
        const QString t = iii.value(kRedIII).value(c).trimmed();
        const std::optional<long double> b = CitajUtipkano(t, 2);
        if (!b)
            throw Error(S("Tablica III., stupac %1: \"%2\" nije iznos. Upišite iznos, npr. "
                          "1.234,56 ili 1234.56.")
                            .arg(c + 1)
                            .arg(t));
        d.ReplaceText(S(">SG_III_%1</").arg(c + 1),
                      Replacement(S(">")).value(BrojUTekstXml(*b)).markup(S("</")));
    }
    // Placeholders ending in "a" take the date in ISO form, whereas the loop over all fields puts
    // in the text unchanged. An empty date raises a GreskaPolja that carries the field's name.
    for (int n : {29, 30, 13, 28})
        d.ReplaceText(
            S(">OB_%1a</").arg(n),
            Replacement(S(">")).value(xml::datumPoljaUIso(tekst(v, n), ob(n))).markup(S("</")));
    d.removeEmptyElements({S("Email"), S("Fax"), S("Telefon"), S("OPZUkupanIznosRacunaSPdv"),
                           S("OPZUkupanIznosPdv")});
    // The file name goes by field 1, not by the check box: when it is empty, Đurđa and Šimić give
    // Đurđa_Šimić.
    const QString obveznik = tekst(v, 1).isEmpty() ? tekst(v, 2) + u'_' + tekst(v, 3) : tekst(v, 1);
    return XmlDatoteka{std::move(d), NazivDokumenta(S("ObrazacOPZSTAT"), obveznik, tekst(v, 13))};
}

IzvozStranice IzvozStraniceOpz() {
    IzvozStranice i{IzvozOpz};
    i.shema = S("ObrazacOPZ/v1-0/ObrazacOPZ-v1-0.xsd");
    return i;
}

}  // namespace veltrano::opz_stat
