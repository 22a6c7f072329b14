/*
 * Reads the return only through a ValueSource and writes to no control. kratkaKontrola lists what
 * is blank or invalid, while provjeraPrijeIzvoza also tests lengths and gives up at once when an
 * account cell is empty; both use the account findings of nalaziRacuna. xmlIzradi runs neither
 * check itself: it loads the template, fills the numbered fields and then swaps in the parts whose
 * shape depends on the data, namely accounts, mark, name and contributions.
 */
#include <QDate>

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/identifikatori.h"
#include "common/xml/value_source.h"
#include "common/xml/xml_iznos.h"
#include "common/xml/xml_predlozak.h"
#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/base/error.h"

// The two checks of the return and its e-filing document, filled from the
// template "Obrazac PD_2015.xml".
namespace veltrano::pd2016 {
namespace {

using S = QString;
using xml::Replacement;

const S kRacuni = S("sg_racuni");
const S kPredlozak = S("Obrazac PD_2015.xml");

S tekst(const xml::ValueSource& v, int n) {
    return v.control(db(n)).text;
}

// The account rows below the header.
QList<QStringList> racuni(const xml::ValueSource& v) {
    QList<QStringList> r = v.gridRows(kRacuni);
    // removeFirst needs a non-empty list, so a grid without rows is returned as it is.
    if (!r.isEmpty()) r.removeFirst();
    return r;
}

QStringList nalaziRacuna(const xml::ValueSource& v) {
    // Each column of an account row: the least it must hold and the finding's
    // words before and after the row number.
    struct Stupac {
        int stupac;
        qsizetype najmanje;
        const char16_t* prije;
        const char16_t* poslije;
    };
    static constexpr Stupac stupci[] = {
        {1, 1, u"Nije upisan podatak \"Broj računa\" u red br. ",
         u" u koloni 1 stavke \"Računi kod banaka (naziv i sjedište)\"."},
        {2, 2, u"Nije upisan podatak \"Naziv banke\" u red br. ",
         u" u koloni 2 stavke \"Računi kod banaka (naziv i sjedište)\"."},
        {3, 2, u"Nije upisan podatak \"Sjedište\" u red br. ",
         u" u koloni 3 stavke \"Računi kod banaka (naziv i sjedište)\"."},
    };
    QStringList nalazi;
    const QList<QStringList> redci = racuni(v);
    // The message counts the header as row 1, and racuni has already dropped it: index 0 is
    // reported as 2, index 1 as 3. value() gives an empty string for a column the row does not
    // have, so a short row produces findings instead of failing.
    for (int i = 0; i < redci.size(); ++i)
        for (const Stupac& s : stupci)
            if (redci[i].value(s.stupac).size() < s.najmanje)
                nalazi << S::fromUtf16(s.prije) + S::number(i + 2) + S::fromUtf16(s.poslije);
    return nalazi;
}

// A date field's value as the document writes it; none while it is empty.
std::optional<S> isoDatum(const xml::ValueSource& v, int n) {
    const S t = tekst(v, n).trimmed();
    // Text that begins with a dot has no day and counts as unfilled. Otherwise 01.03.2016 becomes
    // 2016-03-01, and an impossible date such as 31.02.2016 is dropped like an empty one.
    if (t.isEmpty() || t.startsWith(u'.')) return std::nullopt;
    const QDate d = QDate::fromString(t, S("dd.MM.yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d.toString(S("yyyy-MM-dd"));
}

// The pairs of dates of a period line, written as Podatak60Od1, Podatak60Do1 ...
Replacement razdoblja(const xml::ValueSource& v, int redak, int prvo) {
    Replacement r;
    for (int k = 1; k <= 5; ++k) {
        const int od = prvo + 2 * (k - 1);
        const auto a = isoDatum(v, od), b = isoDatum(v, od + 1);
        // A pair with one date missing is left out whole. Later pairs keep their own numbers, so
        // the output may go from 1 to 3.
        if (!a || !b) continue;
        r.element(S("Podatak%1Od%2").arg(redak).arg(k), *a)
            .element(S("Podatak%1Do%2").arg(redak).arg(k), *b);
    }
    return r;
}

}  // namespace

QStringList kratkaKontrola(const xml::ValueSource& v) {
    QStringList nalazi;
    // The first three tests ask only whether there is text; minimum lengths for these fields
    // belong to the check before export.
    if (tekst(v, 260).isEmpty())
        nalazi << S("Nije upisan \"Nadnevak i vrijeme izrade za ePoreznu\".");
    if (tekst(v, 261).isEmpty()) nalazi << S("Nije upisan podatak u \"Sastavio (ime i prezime)\".");
    if (tekst(v, 236).isEmpty()) nalazi << S("Nije upisan podatak u \"Nadnevak\".");
    if (!OibIspravan(tekst(v, 16))) nalazi << S("Podatak za OIB nije u redu.");
    return nalazi + nalaziRacuna(v);
}

ProvjeraIzvoza provjeraPrijeIzvoza(const xml::ValueSource& v) {
    ProvjeraIzvoza p;
    // An empty cell ends the check with this one message, and p.nalazi stays empty. nalaziRacuna
    // below is then left with cells that are filled but too short, such as a one-letter bank name.
    for (const QStringList& r : racuni(v))
        if (r.value(1).isEmpty() || r.value(2).isEmpty() || r.value(3).isEmpty()) {
            p.tablica =
                S("Tablica u kojoj su brojevi žiro-računa ne smije imati prazno polje ili "
                  "prazan red.");
            return p;
        }
    const auto kratko = [&v](int n, qsizetype najmanje) { return tekst(v, n).size() < najmanje; };
    QStringList& n = p.nalazi;
    // 19 is also the length podaci gives field 260, so anything shorter is an incomplete stamp.
    if (kratko(260, 19)) n << S("Nije upisan \"Nadnevak i vrijeme izrade za ePoreznu\".");
    if (kratko(261, 2)) n << S("Nije upisan podatak u \"Sastavio (ime i prezime)\".");
    if (tekst(v, 236).isEmpty()) n << S("Nije upisan podatak u \"Nadnevak\".");
    // A name is judged only when something is written: "A" is reported, an empty one passes.
    if (!tekst(v, 13).isEmpty() && kratko(13, 2))
        n << S("Podatak za \"ObveznikNaziv\" nije u redu.");
    if (!tekst(v, 14).isEmpty() && kratko(14, 2)) n << S("Podatak za \"ObveznikIme\" nije u redu.");
    // The condition looks at the first name: "Ivo" with the surname "I" gives the finding, while
    // two empty fields give none.
    if (!tekst(v, 14).isEmpty() && kratko(18, 2))
        n << S("Podatak za \"ObveznikPrezime\" nije u redu.");
    if (kratko(20, 2)) n << S("Podatak za \"ObveznikAdresaMjesto\" nije u redu.");
    if (kratko(22, 2)) n << S("Podatak za \"ObveznikAdresaUlica\" nije u redu.");
    if (kratko(29, 4)) n << S("Podatak za \"ObveznikSifraDjelatnosti\" nije u redu.");
    if (!OibIspravan(tekst(v, 16))) n << S("Podatak za OIB nije u redu.");
    if (kratko(11, 4)) n << S("Podatak za \"Ispostava\" nije u redu.");
    n << nalaziRacuna(v);
    if (!n.isEmpty()) return p;

    if (tekst(v, 11).isEmpty())
        p.obavezna << S(
            "Šifra ispostave je prazne. Ponovo odaberite PU i Ispostavu iz padajućih "
            "listi.");
    else if (tekst(v, 261).isEmpty())
        p.obavezna << S(
            "Polje za unos imena i prezimena osobe koja je sastavila obrazac je "
            "prazno. Popunite to polje.");
    else if (kratko(260, 19))
        p.obavezna << S(
            "Polje Nadnevak i vrijeme izrade je prazno. Odaberite nadnevak i vrijeme "
            "izrade.");
    if (!p.obavezna.isEmpty()) p.obavezna << S("Nisu popunjena sva polja.");
    return p;
}

XmlDatoteka xmlIzradi(const xml::ValueSource& v) {
    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(kPredlozak);
    // The period in words goes in as ISO dates.
    d.fillFields(v, S("db_"), 1, 264, [&](int n, const std::optional<S>&) {
        // Only the two period fields are handled here; false leaves a field to the ordinary
        // filling.
        if (n != 34 && n != 35) return false;
        const S iso = DatumRijeciUIso(tekst(v, n));
        // The search text includes > and </, so it matches only where the placeholder is the whole
        // content of an element. Both pieces have to be put back around the value.
        d.ReplaceText(S(">db_%1</").arg(n), Replacement(S(">")).value(iso).markup(S("</")));
        return true;
    });

    Replacement r;
    const QList<QStringList> redci = racuni(v);
    // Without rows, or with no account number in the first one, no Racun element is written.
    if (!redci.isEmpty() && !redci.first().value(1).isEmpty())
        for (const QStringList& red : redci)
            r.markup(S("<Racun>"))
                .element(S("BrojRacuna"), red.value(1))
                .element(S("NazivInstitucije"), red.value(2))
                .element(S("SjedisteInstitucije"), red.value(3))
                .markup(S("</Racun>"));
    // The closing tag serves as the anchor: the accounts go in front of it and the tag is written
    // back, otherwise the element would stay open.
    d.ReplaceText(S("</Racuni>"), Replacement(r).markup(S("</Racuni>")));

    if (const S oznaka = tekst(v, 264); !oznaka.isEmpty())
        d.ReplaceText(S("</Razdoblje>"),
                      Replacement(S("</Razdoblje><Oznaka>")).value(oznaka).markup(S("</Oznaka>")));
    const bool osoba = v.control(db(99)).checked;
    // Replaces the element with its tags, since a person needs two elements, Ime and Prezime, in
    // place of Naziv.
    d.ReplaceText(
        S("<Naziv>db_13x</Naziv>"),
        osoba ? Replacement().element(S("Ime"), tekst(v, 14)).element(S("Prezime"), tekst(v, 18))
              : Replacement().element(S("Naziv"), tekst(v, 13)));

    // The contributions on other activity, when line 60 or 61 has its first date.
    Replacement doprinosi;
    // A start date in a later pair does not count: with 277 alone the element is left out.
    if (isoDatum(v, 265) || isoDatum(v, 275)) {
        doprinosi.markup(S("<DoprinosiDrugaDjelatnost>"))
            .element(S("SifraStatusaObveznoMirovinsko"), tekst(v, 297))
            .append(razdoblja(v, 60, 265))
            .append(razdoblja(v, 61, 275))
            .element(S("Podatak62"), tekst(v, 285))
            .element(S("Podatak63"), tekst(v, 286));
        for (int redak = 64; redak <= 69; ++redak)
            doprinosi.element(S("Podatak%1").arg(redak), xml::xmlIznos(tekst(v, redak + 223)));
        doprinosi.markup(S("</DoprinosiDrugaDjelatnost>"));
    }
    // Without contributions the replacement is empty, which takes the element out of the document.
    d.ReplaceText(S("<DoprinosiDrugaDjelatnost></DoprinosiDrugaDjelatnost>"), doprinosi);
    d.insertGuid();

    const S naziv = osoba ? tekst(v, 14) + u' ' + tekst(v, 18) : tekst(v, 13);
    // The last four characters serve as the year in the document name, so this text has to end
    // with the year.
    const S od = v.control(S("dePgOd")).text;
    return XmlDatoteka{std::move(d), NazivDokumenta(S("Obrazac PD"), naziv, od.right(4))};
}

}  // namespace veltrano::pd2016
