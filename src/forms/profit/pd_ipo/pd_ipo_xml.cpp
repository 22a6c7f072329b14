/*
 * Turns the four grids and the form's fields into the XML document and makes the name for it.
 * XmlDokument fills a template and takes the body from XmlTijelo, while XmlIzostavljeno walks the
 * same blocks to report rows the body leaves out, so the stopping rules of the two have to change
 * together. Totals are copied from the cells, not computed, so the tables need current sums
 * beforehand.
 */
#include "common/datoteke.h"
#include "common/datumi.h"
#include "forms/profit/pd_ipo/pd_ipo.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

// The e-filing document of the report: the basic data into the template's
// ">OB_N</" placeholders, and the body built from the four tables, one
// element per person and per transaction, with the totals.
namespace veltrano::pd_ipo {
namespace {

using S = QString;
using xml::Replacement;

// The elements of a transaction and of the totals: I.1 "Ob", I.2 "P", II.1
// "Ob", II.2 "P".
struct OznakeXml {
    const char16_t* popis;
    const char16_t* stavka;
    // A prefix: the key becomes Ob1 or P1, and the columns after it count on from 2.
    const char16_t* dijete;
};
// One index picks the grid, its description and this entry, so the order here is fixed by the
// order of the tables.
constexpr OznakeXml kOznake[kBrojTablica] = {
    {u"Obveze", u"Obveza", u"Ob"},
    {u"Potrazivanja", u"Potrazivanje", u"P"},
    {u"Obveze", u"Obveza", u"Ob"},
    {u"Potrazivanja", u"Potrazivanje", u"P"},
};

QString T(const char16_t* t) {
    return QString::fromUtf16(t);
}

QString iznos(const Grid& g, int c, int r) {
    return IznosUTekstXml(g.cell(c, r));
}

}  // namespace

Replacement PdIpo::XmlTijelo() const {
    Replacement out(S("<Tijelo><Podaci>"));
    for (int i = 0; i < kBrojTablica; ++i) {
        const OpisTablice& t = opis(i);
        const OznakeXml& o = kOznake[i];
        const Grid& g = tablice_[static_cast<size_t>(i)]->grid();
        const S blok = S("Podaci") + QString::number(i + 1);
        // An empty key in the very first data row leaves out the whole table, later persons
        // included. A newly built table is such a case.
        if (g.cell(t.kljuc, kPrviRed).isEmpty()) {
            out.markup(u'<' + blok + S("><Osobe /></") + blok + u'>');
            continue;
        }
        out.markup(u'<' + blok + S("><Osobe>"));
        const int zadnji = g.rowCount() - 1;
        for (int r = kPrviRed; r < zadnji; ++r) {
            if (g.cell(0, r).isEmpty()) continue;
            int u = UkupnoRedBroj(g, t.kljuc, r);
            // Without a label the block runs to the last row, and the person's totals are then
            // read from there.
            if (u == 0) u = zadnji;
            // Reads rows r to r + 2 and so relies on a block having at least three rows. O3, the
            // kind of identification number, comes from the last column of the first row.
            out.markup(S("<Osoba>"))
                .element(S("O1"), g.cell(0, r))
                .element(S("O2"), g.cell(1, r))
                .element(S("O3"), g.cell(t.zadnji(), r))
                .element(S("O4"), g.cell(1, r + 1))
                .element(S("O5"), g.cell(1, r + 2))
                .element(S("O6"), g.cell(2, r))
                .element(S("O7"), g.cell(2, r + 1))
                .element(S("O8"), g.cell(2, r + 2))
                .element(S("O9"), iznos(g, 3, r))
                .element(S("O10"), iznos(g, 3, r + 1))
                .element(S("O11"), iznos(g, 3, r + 2));
            if (t.iznosSamoNaPrvom) out.element(S("O12"), iznos(g, 4, r));
            out.markup(u'<' + T(o.popis) + u'>');
            // Stops at the first row without a key, even if later rows of the block have one.
            for (int rr = r; rr < u && !g.cell(t.kljuc, rr).isEmpty(); ++rr) {
                out.markup(u'<' + T(o.stavka) + u'>');
                QString kljuc = g.cell(t.kljuc, rr);
                // True for I.1 and I.2, whose key is a date. An invalid one throws, and the body
                // built so far is dropped with it.
                if (t.datum == t.kljuc) {
                    if (!DatumIspravan(kljuc))
                        throw Error(S("Tablica %1, redak %2: \"%3\" nije datum. XML datoteka "
                                      "nije napravljena.")
                                        .arg(T(t.oznaka))
                                        .arg(rr)
                                        .arg(kljuc));
                    kljuc = DatumUIso(kljuc);
                }
                out.element(T(o.dijete) + u'1', kljuc);
                // In I.1 column 6 becomes Ob2 and column 13 Ob9, the interest rate in column 9
                // included.
                for (int c = t.kljuc + 1; c <= t.zadnjiZbrojeni; ++c)
                    out.element(T(o.dijete) + QString::number(c - t.kljuc + 1), iznos(g, c, rr));
                out.markup(S("</") + T(o.stavka) + u'>');
            }
            out.markup(S("<Ukupno>"));
            // Numbered by position in zbrojeni, not by column: in I.1 column 10 is S4 here but Ob6
            // in a transaction.
            for (size_t k = 0; k < t.zbrojeni.size(); ++k)
                out.element(u'S' + QString::number(k + 1), iznos(g, t.zbrojeni[k], u));
            out.markup(S("</Ukupno></") + T(o.popis) + S("></Osoba>"));
        }
        out.markup(S("<Sveukupno>"));
        for (size_t k = 0; k < t.zbrojeni.size(); ++k)
            out.element(u'S' + QString::number(k + 1), iznos(g, t.zbrojeni[k], zadnji));
        out.markup(S("</Sveukupno></Osobe></") + blok + u'>');
    }
    out.markup(S("</Podaci></Tijelo>"));
    return out;
}

QStringList PdIpo::XmlIzostavljeno() const {
    QStringList out;
    for (int i = 0; i < kBrojTablica; ++i) {
        const OpisTablice& t = opis(i);
        const Grid& g = tablice_[static_cast<size_t>(i)]->grid();
        const int zadnji = g.rowCount() - 1;
        // The "Ukupno" label does not count as data, as it stands in each block whether or not
        // anything was entered.
        const auto imaPodataka = [&](int r, int od) {
            for (int c = od; c < g.colCount(); ++c)
                if (!g.cell(c, r).isEmpty() && g.cell(c, r) != kUkupno) return true;
            return false;
        };
        if (g.cell(t.kljuc, kPrviRed).isEmpty()) {
            // Looks from column 1 on, so the serial number alone raises no message, and passes
            // over "Ukupno" rows, whose sums are not entries. One message covers the table.
            for (int r = kPrviRed; r < zadnji; ++r)
                if (g.cell(t.kljuc, r) != kUkupno && imaPodataka(r, 1)) {
                    out << S("Tablica %1: prvi red prve osobe nema %2, pa se tablica ne prenosi.")
                               .arg(T(t.oznaka),
                                    t.datum == t.kljuc ? S("datum") : S("vrstu nabave"));
                    break;
                }
            continue;
        }
        for (int r = kPrviRed; r < zadnji; ++r) {
            if (g.cell(0, r).isEmpty()) continue;
            const int u = UkupnoRedBroj(g, t.kljuc, r);
            int rr = r;
            while (rr < u && !g.cell(t.kljuc, rr).isEmpty()) ++rr;
            // Starts at the key column, so personal data in columns 1 to 3 raises no message. With
            // r = 5, keys in rows 5 and 6 and only an amount in row 7, rr is 7 and the message
            // says row 3 of the person.
            for (int x = rr; x < u; ++x)
                if (imaPodataka(x, t.kljuc)) {
                    out << S("Tablica %1, redni broj %2: redovi iza reda bez %3 (od %4. reda "
                             "osobe) ne prenose se.")
                               .arg(T(t.oznaka), g.cell(0, r),
                                    t.datum == t.kljuc ? S("datuma") : S("vrste nabave"))
                               .arg(rr - r + 1);
                    break;
                }
        }
    }
    return out;
}

// Works on its own copy of the template and returns it; an error from XmlTijelo passes through to
// the caller.
xml::XmlPredlozak PdIpo::XmlDokument(xml::XmlPredlozak d) const {
    for (int n = 1; n <= kBrojPolja; ++n) {
        const Control& c = kontrole_.get(ob(n));
        QString v;
        if (auto* e = qobject_cast<const EditControl*>(&c))
            v = e->text();
        else if (auto* dt = qobject_cast<const DateControl*>(&c))
            v = dt->date().toString(u"yyyy-MM-dd");
        else
            continue;
        // The "</" after the number keeps OB_1 from matching the start of OB_12. Both delimiters
        // are put back around the value.
        d.ReplaceText(S(">OB_") + QString::number(n) + S("</"),
                      Replacement(S(">")).value(v).markup(S("</")));
    }
    d.ReplaceText(S("<Tijelo></Tijelo>"), XmlTijelo());
    d.insertGuid();
    const auto tekst = [this](int n) { return kontrole_.get<EditControl>(ob(n)).text(); };
    // The check box in field 4 decides between first name and surname (fields 2 and 3) and a
    // single name (field 1).
    Replacement naziv;
    if (kontrole_.get<CheckBoxControl>(ob(4)).checked())
        naziv.element(S("Ime"), tekst(2)).element(S("Prezime"), tekst(3));
    else
        naziv.element(S("Naziv"), tekst(1));
    d.ReplaceText(S("<Naziv>XNAZIVX</Naziv>"), naziv);
    // Has to follow the filling of the fields, as only then is it known which of these are empty.
    d.removeEmptyElements({S("Email"), S("Fax"), S("Telefon")});
    return d;
}

// Chooses the name by whether field 1 is empty, not by the check box. An invalid date in field 12
// leaves the year empty.
QString PdIpo::nazivXml() const {
    const auto tekst = [this](int n) { return kontrole_.get<EditControl>(ob(n)).text(); };
    const QDate doDatuma = kontrole_.get<DateControl>(ob(12)).date();
    return NazivDokumenta(S("Obrazac PDIPO"),
                          tekst(1).isEmpty() ? tekst(2) + u'_' + tekst(3) : tekst(1),
                          doDatuma.isValid() ? QString::number(doDatuma.year()) : S());
}

}  // namespace veltrano::pd_ipo
