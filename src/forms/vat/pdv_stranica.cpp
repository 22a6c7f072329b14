/*
 * Turns a page's StranicaPdv row into the descriptor, export and check objects that the window's
 * frame works with. opisStranicePdv gives the base descriptor, while izvozPdv and kontrolaPdv wrap
 * a return's own functions in callbacks that run later. PremaShemi instead checks a finished
 * document at once.
 */
#include "forms/vat/pdv_stranica.h"

#include "forms/vat/pdv_kontrole.h"
#include "platform/base/error.h"

namespace veltrano::vat {

QString StranicaPdv::filter() const {
    return ekstenzija.toUpper() + QStringLiteral(" (*.") + ekstenzija + QStringLiteral(")|*.") +
           ekstenzija;
}

dokument::DocumentLayout StranicaPdv::dokument() const {
    dokument::DocumentLayout d(dokument::LineStyle::RedakKosa, dokument::MemoJoin::ZarezniTekst);
    for (const PoljaStranice& p : polja) d.family(p.prefix, p.broj);
    for (const GridStranice& g : gridovi) d.grid(g.ime, g.odReda, g.prviStupac, g.zadnjiStupac);
    return d;
}

OpisStranice opisStranicePdv(const StranicaPdv& s) {
    OpisStranice o;
    o.indeks = s.indeks;
    o.tabSheet = s.tabSheet;
    o.naslov = s.naslov;
    OpisDokumenta& d = o.dokument;
    d.naslov = s.naslovDokumenta;
    d.raspored = s.dokument();
    d.filter = s.filter();
    d.kodListe = s.kodListe;
    d.kodArhive = s.arhiva ? s.arhiva->kod : QString();
    d.forma = kFormaPdv;
    d.tab = s.indeks;
    d.poljeNaziva = s.obveznikNaziv;
    d.poljeImena = s.obveznikIme;
    d.poljePrezimena = s.obveznikPrezime;
    d.poljeGodine = s.razdoblje;
    d.mjesecUNazivu = true;
    // The window lists no document without a taxpayer.
    d.redSamoSObveznikom = true;
    // Without this entry brisiIznose keeps its default, leaving the page to supply its own
    // clearing.
    if (s.iznosiZaBrisanje)
        o.brisiIznose = brisiIznosePolja(s.iznosiZaBrisanje->prefix, s.iznosiZaBrisanje->broj);
    return o;
}

IzvozStranice izvozPdv(XmlIzvoz (*izvoz)(const xml::ValueSource&), const QString& shema) {
    IzvozStranice i;
    i.shema = shema;
    i.izradi = [izvoz](const xml::ValueSource& polja) {
        XmlIzvoz x = izvoz(polja);
        // The name must be worked out before the document is moved out of x, since NazivXml reads
        // x.
        const QString naziv = NazivXml(x);
        return XmlDatoteka{std::move(x.dokument), naziv};
    };
    i.filter = QStringLiteral("XML files|*.xml");
    return i;
}

XmlDatoteka PremaShemi(XmlDatoteka datoteka, const QString& shema, const OpisStranice& opis) {
    // A temporary export carrying only the schema is enough to reuse nalaziSheme; opis lets the
    // findings use the page's field names. An empty list passes the file on unchanged.
    IzvozStranice provjera;
    provjera.shema = shema;
    const QStringList nalazi = provjera.nalaziSheme(datoteka, &opis);
    if (!nalazi.isEmpty())
        throw Error(QStringLiteral(
                        "XML datoteka nije napravljena jer ne odgovara shemi Porezne uprave:\n") +
                    nalazi.join(u'\n'));
    return datoteka;
}

KontrolaStranice kontrolaPdv(int stranica) {
    KontrolaStranice k;
    // The page number is captured by value, so the check stays valid after this function returns.
    k.provjeri = [stranica](const xml::ValueSource& polja) { return KontrolaPdv(stranica, polja); };
    k.prikaz = PrikazKontrole::Poruke;
    return k;
}

}  // namespace veltrano::vat
