/*
 * Describes the PDMO form to the rest of the program: how its document is saved and opened,
 * exported to XML, printed, and placed in a window. registriraj_pdmo ties these parts to the
 * engine and checks of pdmo.cpp and hands over the finished description. The export takes its
 * values from a ValueSource, while the report and the document work on the controls themselves.
 * Table rows are taken from kPrviRed on, so the headers stay out of the output.
 */
#include "common/obrazac/izbornik_obrasca.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_obveznik.h"
#include "common/paths.h"
#include "forms/income/pdmo/pdmo.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

namespace veltrano {
namespace pdmo {
namespace {

using S = QString;

// Must give the same names as the function in pdmo.cpp, because both address the same controls.
QString polje(int n) {
    return QStringLiteral("ob_%1").arg(n);
}

// A name that is missing or belongs to another kind of control gives an empty text, where get
// would demand an edit.
QString tekst(const ControlRegistry& k, const QString& ime) {
    if (const auto* e = k.find<EditControl>(ime)) return e->text();
    return {};
}

// An amount cell as the XML writes it, to the cent: "0.00" for an empty cell;
// a cell that is no number stops the export naming its row and column.
QString iznosXml(const QString& celija, int red, int stupac) {
    const std::optional<long double> iznos = CitajUtipkano(celija, 2);
    // Both numbers are those the user sees: grid row 4 and column 5 are reported as "Redak 2,
    // stupac 6".
    if (!iznos)
        throw Error(S("Redak %1, stupac %2 (\"%3\"): \"%4\" nije iznos. Upišite iznos, npr. "
                      "1.234,56 ili 1234.56.")
                        .arg(red - 2)
                        .arg(stupac + 1)
                        .arg(S(stupac == StUgovoreno  ? "Ugovoreno"
                               : stupac == StUplaceno ? "Uplaćeno"
                                                      : "Oslobođeno"),
                             celija));
    return BrojUTekstXml(*iznos);
}

// Builds one worker's element from a grid row. The number broj serves only the error message of
// iznosXml, whose exception leaves this function and ends the export. Cells beyond the end of a
// short row read as empty.
xml::Replacement radnik(const QStringList& red, int broj) {
    const auto c = [&red](int s) { return red.value(s); };
    xml::Replacement r;
    r.markup(S("<pdmo:Radnik oib=\""))
        .value(c(StOibRadnika))
        .markup(S("\"><pdmo:MirovinskoDrustvo oib=\""))
        .value(c(StOibDrustva))
        .markup(S("\"></pdmo:MirovinskoDrustvo><pdmo:Ugovor brojUgovora=\""))
        .value(c(StBrojUgovora))
        .markup(S("\">"))
        .element(S("pdmo:Nadnevak"), c(StNadnevak))
        .markup(S("</pdmo:Ugovor><pdmo:Iznosi>"))
        .element(S("pdmo:Ugovoreno"), iznosXml(c(StUgovoreno), broj, StUgovoreno))
        .element(S("pdmo:Uplaceno"), iznosXml(c(StUplaceno), broj, StUplaceno))
        .element(S("pdmo:Oslobodjeno"), iznosXml(c(StOslobodjeno), broj, StOslobodjeno))
        .markup(S("</pdmo:Iznosi></pdmo:Radnik>"));
    return r;
}

}  // namespace

// Fills the template step by step and returns it with the file name. Any error on the way leaves
// no half-made result, as the file is returned only at the end.
XmlDatoteka IzvozPdmo(const xml::ValueSource& v) {
    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(S("Obrazac PDMO_22.xml"));
    d.fillFields(v, S("OB_"), 1, kBrojPolja);
    // The search text includes the neighbouring markup, so that only the element's content
    // matches; the replacement has to put ">" and "</" back. The quotes around the OIB below are
    // handled the same way.
    d.ReplaceText(S(">PDMO_STORNO</"),
                  xml::Replacement(S(">"))
                      .value(v.control(polje(2)).checked ? S("true") : S("false"))
                      .markup(S("</")));
    d.ReplaceText(S("\"PDMO_OIB\""),
                  xml::Replacement(S("\"")).value(v.control(polje(3)).text).markup(S("\"")));
    // Comes after the fields are filled, since only then is it known which telephone is empty. The
    // second one is optional.
    d.removeEmptyElements({S("pdmo:Telefon")});
    // Every data row, the empty ones too, as the tax administration gets the
    // table whole.
    const QList<QStringList> redovi = v.gridRows(kTablica);
    QList<xml::Replacement> blokovi;
    for (int r = kPrviRed; r < redovi.size(); ++r) blokovi << radnik(redovi[r], r);
    // The template's empty worker element marks the place where the rows' blocks go in.
    d.insertBlocksAtAnchor(S("<pdmo:Radnik></pdmo:Radnik>"), blokovi, S("pdmo:Radnici"));
    return XmlDatoteka{std::move(d), NazivDatoteke(v.control(polje(3)).text)};
}

std::unique_ptr<report::Report> IzvjestajPdmo() {
    return report::readLayoutFile(paths::MapaIspisa() + S("pdmo.txt"));
}

// Names beginning with "r_" belong to the cover page and those with "rp2_" to the list. Both must
// match the names in the layout file.
void IspisPdmo(report::Report& r, const ControlRegistry& k) {
    const auto t = [&k](int n) { return tekst(k, polje(n)); };
    r.setText(S("r_ob_1a"), S("za ") + t(1) + S(". godinu"));
    // Fields 1, 4 and 5 are not in this list, because they are printed as part of a longer text.
    for (int n : {3, 9, 10, 11, 6, 7, 8, 12, 13, 14}) r.setText(S("r_ob_%1").arg(n), t(n));
    r.setText(S("r_ob_5a"), t(5) + u' ' + t(4));
    for (int n : {11, 9, 10, 3, 14}) r.setText(S("rp2_ob_%1").arg(n), t(n));
    r.setText(S("rp2_ob_1"), t(1) + S(". GODINU"));

    const Grid& g = k.get<GridControl>(kTablica).grid();
    QList<QStringList> redovi;
    for (int red = kPrviRed; red < g.rowCount(); ++red) redovi << g.rowCells(red);
    // The rows are captured by value, so the pipeline prints this copy and does not depend on the
    // grid after the function has returned.
    if (report::SubReport* s = r.subReport(S("sr_str_2")))
        s->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
            0, static_cast<int>(redovi.size()), [redovi](int zapis, const QString& ime) {
                bool ok = false;
                // The digits after "Iznos" are the column counted from 1: "Iznos5" gives column 4,
                // the agreed amount, which is formatted for print, while "Iznos1" gives the
                // worker's OIB as it stands. Other names, and columns outside the row, print as
                // empty.
                const int stupac = ime.mid(5).toInt(&ok) - 1;
                if (!ime.startsWith(S("Iznos"), Qt::CaseInsensitive) || !ok) return QString();
                const QString c = redovi.value(zapis).value(stupac);
                return stupac >= StUgovoreno && stupac <= StOslobodjeno ? IznosZaIspis(c) : c;
            }));
}

OpisDokumenta OpisDokumentaPdmo() {
    OpisDokumenta d;
    d.naslov = S("Obrazac PDMO");
    // A wholly empty row between others writes no line: it comes back empty
    // in its place.
    dokument::GridPart tablica{kTablica, kPrviRed};
    tablica.rowsInPlace = true;
    d.raspored = dokument::DocumentLayout(dokument::LineStyle::RedakKosa)
                     .family(S("ob_"), kBrojPolja)
                     .grid(tablica);
    d.filter = S("MIR (*.mir)|*.mir");
    d.kodListe = S("PDMO");
    // The report is kept in the recent list only: it writes no archive row.
    d.forma = kForma;
    d.poljeNaziva = polje(9);
    d.datotekaUNaslovu = true;
    // "Novi" leaves "Storno" as it is.
    d.noviZadrzava = {polje(2)};
    d.nazivDatoteke = [](const ControlRegistry& k) { return NazivDatoteke(tekst(k, polje(3))); };
    // Of the edits only those that hold text are written; "Storno" always.
    d.pisi = [](const ControlRegistry& k, const QString& put) {
        const dokument::DocumentLayout raspored = OpisDokumentaPdmo().raspored;
        QStringList linije = raspored.write(k);
        // An empty edit writes its name and the slash alone: "ob_7/" has one character more than
        // "ob_7" and is dropped. Lines whose name belongs to no edit, such as those of "Storno",
        // stay.
        linije.removeIf([&k](const QString& l) {
            const QString ime = l.section(u'/', 0, 0);
            return l.size() == ime.size() + 1 && k.find<EditControl>(ime);
        });
        raspored.saveLines(k, linije, put);
    };
    // A report opened over another leaves none of the other's fields: the
    // page is emptied as New empties it, once the file is known to be whole.
    d.citaj = [](ControlRegistry& k, const QString& put) {
        const OpisDokumenta o = OpisDokumentaPdmo();
        const QStringList linije = text::readCp1250Lines(put);
        // Stands before the page is emptied, so that a file refused here leaves the open report as
        // it was.
        o.raspored.check(k, linije, put);
        ocistiStranicu(k, o);
        // Emptying the page keeps the fields in noviZadrzava, so the tick of the previous report
        // has to be cleared here.
        k.get<CheckBoxControl>(polje(2)).setChecked(false);
        o.raspored.read(k, linije, put);
    };
    return d;
}

}  // namespace pdmo

// Puts the page and its window together and registers them. The page is moved into the window and
// the window into the register, so each must be complete before its move.
void registriraj_pdmo(RegistarObrazaca& r) {
    using S = QString;
    OpisStranice s;
    s.tabSheet = S("ts_premije");
    s.naslov = S("PODACI O PREMIJAMA DOBROVOLJNOG MIROVINSKOG OSIGURANJA");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<pdmo::ObrazacPdmo>(k);
    };
    // Uses the same field tables that the engine's constructor registers, so a field added to one
    // of them reaches both the layout and the controls.
    s.paneli = {
        {S("I. dio"),
         S("pn_1"),
         {{S("Podnositelj izvješća"), pdmo::PoljaPodnositelja()},
          {S("Kontakt osoba"), pdmo::PoljaKontakta()},
          {S("Medij"), pdmo::PoljaMedija()}}},
        {S("II. dio"),
         S("pn_2"),
         {{S("Alati"), AlatiRedova::Polja()}, {S("Premije"), pdmo::PoljaTablice()}}},
    };
    s.stablo = S("tv_premije");
    s.hintObrasci = HintObrasci();
    s.pocetniPanel = 1;
    s.dokument = pdmo::OpisDokumentaPdmo();
    s.klijent = pdmo::Klijent;
    s.servis = pdmo::Servis;
    s.kontrola = KontrolaStranice{pdmo::Kontrola, PrikazKontrole::Popis, 24};
    s.kontrola->prijeIzvoza = false;
    s.xml = IzvozStranice{pdmo::IzvozPdmo};
    s.xml->bezSheme =
        S("Za izvješće PDMO Porezna uprava nije objavila shemu koju program ima; predložak je "
          "složen prema opisu elemenata izvješća.");
    IspisStranice ispis;
    // The first function loads the layout and the second fills it from the controls.
    ispis.izvjestaj = pdmo::IzvjestajPdmo;
    ispis.pripremi = pdmo::IspisPdmo;
    ispis.nazivPdf = [](const ControlRegistry& k) {
        return pdmo::NazivDatoteke(k.get<EditControl>(QStringLiteral("ob_3")).text());
    };
    s.ispis = std::move(ispis);

    OpisObrasca o;
    // The same number as in the document's description, which ties the saved reports to this
    // window.
    o.forma = pdmo::kForma;
    o.naslov = S("Podaci o premijama dobrovoljnog mirovinskog osiguranja");
    // The table's twelve columns in view beside the tree.
    o.sirina = 1340;
    // Every hint of the window stays five seconds.
    o.pauzaHinta = 5000;
    o.gumbi = {Radnja::Novi,  Radnja::Otvori, Radnja::Spremi,   Radnja::Klijenti, Radnja::Servis,
               Radnja::Ispis, Radnja::Pdf,    Radnja::Kontrola, Radnja::Xml,      Radnja::Izlaz};
    o.izbornici = {
        IzbornikObrazac(),
        IzbornikAlataRedova(S("Ctrl+Alt+J")),
    };
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
