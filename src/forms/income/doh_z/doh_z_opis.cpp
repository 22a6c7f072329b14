/*
 * Describes the DOH-Z return to the rest of the program: how it is saved and read, exported as XML
 * and printed, and which panels and buttons its window gets. Each output draws on the same
 * numbered fields and three grids; saving and printing read the ControlRegistry, while the export
 * works from a ValueSource. registriraj_doh_z() gathers the functions into one window description
 * and hands it to the register, so they mostly run as callbacks.
 */
#include "common/datoteke.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/paths.h"
#include "common/xml/value_source.h"
#include "forms/income/doh_z/doh_z.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

namespace veltrano {
namespace doh_z {
namespace {

using S = QString;

// Text of a field whether it is an edit or an amount control. Any other kind, such as a date,
// gives an empty string, which is why IspisDohZ() reads doh_z_32 through its DateControl.
QString tekst(const ControlRegistry& k, int n) {
    if (const auto* e = k.find<EditControl>(polje(n))) return e->text();
    if (const auto* a = k.find<AmountControl>(polje(n))) return a->text();
    return {};
}

// The time of making is no part of the document: it is set anew each time.
void bezVremena(QStringList& l) {
    // The comma closes the field name, so only the line of doh_z_33 itself can match, in upper or
    // lower case.
    const QString vrijeme = polje(33) + u',';
    l.removeIf([&](const QString& r) { return r.startsWith(vrijeme, Qt::CaseInsensitive); });
}

// Takes the column before the row, though the list is nested by rows. QList::value() returns an
// empty default outside the list, so a short or missing row reads as an empty cell.
QString celija(const QList<QStringList>& redovi, int stupac, int red) {
    return redovi.value(red).value(stupac);
}

// Shares and amounts go through different formatters; the caller says which one the cell holds.
QString brojXml(const QString& celija, bool postotak) {
    const long double b = TekstUBroj(celija);
    return postotak ? BrojUTekstXml4(b) : BrojUTekstXml(b);
}

// The list element in place of its empty form in the template: its items,
// or the element written empty when there are none.
void lista(xml::XmlPredlozak& d, const QString& element, const QList<xml::Replacement>& stavke) {
    if (stavke.isEmpty()) {
        d.ReplaceText(S("<%1></%1>").arg(element), xml::Replacement(S("<%1 />").arg(element)));
        return;
    }
    // The opening tag, the items in their order and the closing tag become one replacement, so the
    // template's empty element is exchanged in a single step.
    xml::Replacement r(S("<%1>").arg(element));
    for (const xml::Replacement& s : stavke) r.append(s);
    d.ReplaceText(S("<%1></%1>").arg(element), r.markup(S("</%1>").arg(element)));
}

}  // namespace

// Saving, reading and emptying all build their layout here, which keeps them in agreement. The
// family runs from 1 to kBrojPolja, so a new numbered field needs that constant raised or it is
// left out of the document.
dokument::DokumentSTablicama DokumentDohZ() {
    return dokument::DokumentSTablicama(
        dokument::DocumentLayout(dokument::LineStyle::RedakZarez).family(S("doh_z_"), kBrojPolja),
        Rasponi());
}

OpisDokumenta OpisDokumentaDohZ() {
    OpisDokumenta d;
    d.naslov = S("Obrazac DOH-Z");
    d.raspored = DokumentDohZ().raspored();
    d.filter = S("DOH-Z (*.dhz)|*.dhz");
    d.zadanaEkstenzija = S("dhz");
    d.kodArhive = S("DOH-Z");
    d.forma = kForma;
    d.tab = 0;
    d.poljeNaziva = polje(9);
    d.poljeGodine = polje(4);
    d.datotekaUNaslovu = true;
    // New keeps the year, the period and the making of the return.
    d.noviZadrzava = {polje(4), polje(25), polje(26), polje(32), polje(33), polje(34), polje(35)};
    // The line for the time is dropped after the document has been turned into lines and before
    // they are saved; the finished stamp in doh_z_34 stays in the file.
    d.pisi = [](const ControlRegistry& k, const QString& put) {
        const dokument::DokumentSTablicama dhz = DokumentDohZ();
        QStringList l = dhz.write(k);
        bezVremena(l);
        dhz.raspored().saveLines(k, l, put);
    };
    // The whole file is checked before anything is set, so that a damaged
    // one leaves the return as it was.
    d.citaj = [](ControlRegistry& k, const QString& put) {
        // The time line is dropped on reading too, so a file that does contain one is treated like
        // a file without it.
        QStringList l = text::readCp1250Lines(put);
        bezVremena(l);
        DokumentDohZ().read(k, l, put);
    };
    return d;
}

// Fills the template in steps that depend on their order: the optional phone element is settled
// while its placeholder still stands, then the plain fields are filled, then the parts that need a
// choice or a list.
XmlDatoteka IzvozDohZ(const xml::ValueSource& v) {
    const auto t = [&v](int n) { return v.control(polje(n)).text; };
    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(S("Obrazac DOHZ_2017.xml"));
    // Without a phone number the whole element goes. This has to come before fillFields(), since
    // the search is for the element with its placeholder still inside.
    if (t(8).isEmpty()) d.ReplaceText(S("<Telefon>doh_z_8</Telefon>"), xml::Replacement());
    // The date and time of making fill no element of their own: the stamp does.
    d.fillFields(v, S("doh_z_"), 1, kBrojPolja,
                 [](int n, const std::optional<QString>&) { return n == 32 || n == 33; });
    d.insertGuid();
    // An independent activity is written as kind 2 and brings the MB from doh_z_29 with it; any
    // other text in doh_z_24 is written as kind 1 without an MB.
    d.ReplaceText(
        S("<Vrsta>doh_z_24a</Vrsta>"),
        t(24) == kSamostalna
            ? xml::Replacement(S("<Vrsta>2</Vrsta><MBObrta>")).value(t(29)).markup(S("</MBObrta>"))
            : xml::Replacement(S("<Vrsta>1</Vrsta>")));

    const QList<QStringList> popis = v.gridRows(kPopis);
    QList<xml::Replacement> prilozi;
    // Empty rows are skipped, so attachments in rows 0 and 3 come out as two neighbouring items.
    for (int r = 0; r <= 8; ++r)
        if (const QString p = celija(popis, 0, r); !p.isEmpty())
            prilozi
                << xml::Replacement(S("<Prilog>")).element(S("Naziv"), p).markup(S("</Prilog>"));
    lista(d, S("Prilozi"), prilozi);

    const QList<QStringList> podaci = v.gridRows(kPodaci);
    QList<xml::Replacement> raspodjela;
    for (int r = 2; r <= 11; ++r) {
        const auto c = [&](int s) { return celija(podaci, s, r); };
        // The OIB decides whether a row counts: amounts in a row without one are not exported.
        if (c(1).isEmpty()) continue;
        raspodjela << xml::Replacement(S("<RaspodijeljeniDohodak>"))
                          .element(S("OIB"), c(1))
                          .element(S("PostotakUdjela"), brojXml(c(2), true))
                          .element(S("DohodakGubitak"), brojXml(c(3), false))
                          .element(S("UvecanjeUmanjenje"), brojXml(c(4), false))
                          .element(S("Ukupno"), brojXml(c(5), false))
                          .markup(S("</RaspodijeljeniDohodak>"));
    }
    lista(d, S("RaspodjelaDohotka"), raspodjela);

    const QList<QStringList> supoduzetnici = v.gridRows(kSupoduzetnici);
    QList<xml::Replacement> poduzetnici;
    for (int r = 1; r <= 10; ++r) {
        const auto c = [&](int s) { return celija(supoduzetnici, s, r); };
        // Here column 1 is the name, so a co-entrepreneur with only an OIB or an address is left
        // out.
        if (c(1).isEmpty()) continue;
        poduzetnici << xml::Replacement(S("<Poduzetnik>"))
                           .element(S("ImePrezime"), c(1))
                           .element(S("OIB"), c(2))
                           .element(S("Adresa"), c(3))
                           .markup(S("</Poduzetnik>"));
    }
    lista(d, S("Poduzetnici"), poduzetnici);

    // The year in the file name comes from the start of the period: "01.01.2024" gives 2024, and a
    // text that is no date gives an empty year.
    const QDate od = QDate::fromString(t(25), S("dd.MM.yyyy"));
    return XmlDatoteka{std::move(d),
                       NazivDokumenta(S("Obrazac DOH-Z"), t(27) + u' ' + t(9),
                                      od.isValid() ? QString::number(od.year()) : QString())};
}

// The layout is read from disk at each call, and the caller owns the report it gets.
std::unique_ptr<report::Report> IzvjestajDohZ() {
    return report::readLayoutFile(paths::MapaIspisa() + S("doh_z.txt"));
}

// Copies the values into the report's texts, whose names are `doh_z_r_` and a suffix. Grid cells
// put the column before the row, so the OIB of co-entrepreneur 3.5 goes to `doh_z_r_2_5`.
void IspisDohZ(report::Report& r, const ControlRegistry& k) {
    const auto t = [&k](int n) { return tekst(k, n); };
    const auto r_ = [&r](const QString& ime, const QString& tekst) {
        r.setText(S("doh_z_r_") + ime, tekst);
    };
    // 4, 7, 9 and 11 are missing from this list because they are put together from several parts
    // below.
    for (int n : {1, 2, 5, 6, 8, 10, 12, 30, 31, 13, 14, 15, 16, 17, 18, 19, 20, 21})
        r_(QString::number(n), t(n));
    r_(S("4"), S("PRIJAVA DOHOTKA OD ZAJEDNIČKE DJELATNOSTI ZA ") + t(4) + S(" GODINU"));
    const QDate datum = k.get<DateControl>(polje(32)).date();
    const QString nadnevak = datum.isValid() ? datum.toString(S("dd.MM.yyyy.")) : QString();
    // No input field has the number 22; both texts take the date of making from doh_z_32, or stay
    // empty when it is not valid.
    r_(S("22a"), nadnevak);
    r_(S("22"), nadnevak);
    r_(S("7"), t(7) + u' ' + t(23));
    r_(S("9"), t(9) + u' ' + t(27));
    r_(S("11"), t(11) + u' ' + t(28));
    const Grid& s = k.get<GridControl>(kSupoduzetnici).grid();
    for (int red = 1; red <= 10; ++red)
        for (int c = 1; c <= 3; ++c) r_(S("%1_%2").arg(c).arg(red), s.cell(c, red));
    const Grid& p = k.get<GridControl>(kPodaci).grid();
    // The suffix keeps the grid's own row numbers, so the first distribution row is 2 and its
    // income goes to `doh_z_r_10_3_2`. The OIB is copied as it stands, because it is an
    // identifier; the share is printed with four decimals and the amounts with two.
    for (int red = 2; red <= 11; ++red)
        for (int c = 1; c <= 5; ++c)
            r_(S("10_%1_%2").arg(c).arg(red),
               c == 1 ? p.cell(c, red) : IznosZaIspis(p.cell(c, red), c == 2 ? 4 : 2));
    const Grid& l = k.get<GridControl>(kPopis).grid();
    for (int red = 0; red <= 8; ++red) r_(S("12_0_%1").arg(red), l.cell(0, red));
}

// Takes four characters of the year to lose its dot: "2024." becomes "2024".
QString NazivPdf(const ControlRegistry& k) {
    return NazivDokumenta(S("Obrazac DOH-Z"), tekst(k, 9), tekst(k, 4).left(4));
}

}  // namespace doh_z

void registriraj_doh_z(RegistarObrazaca& r) {
    using S = QString;
    using namespace doh_z;
    OpisStranice s;
    s.tabSheet = S("ts_doh_z");
    s.naslov = S("Obrazac DOH-Z - PRIJAVA DOHOTKA OD ZAJEDNIČKE DJELATNOSTI");
    // The engine keeps a reference to the registry it is given, so the registry has to outlive it.
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<DohZ>(k);
    };
    // The panels stand in the order of the enum Stranica and of the pages set in the DohZ
    // constructor. Klijent() relies on that order when it compares the active page with Referentna
    // and Podaci.
    s.paneli = {
        {S("Referentna"),
         S("ts_referentna"),
         {{S("Uvoz iz popisa klijenata"), PoljaUvoza()},
          {S("Porezna uprava i razdoblje"), PoljaUreda()},
          {S("1. PODACI O ZAJEDNIČKOJ DJELATNOSTI"), PoljaDjelatnosti()},
          {S("2. PODACI O NOSITELJU ZAJEDNIČKE DJELATNOSTI"), PoljaNositelja()},
          {S("Podaci za ePoreznu"), PoljaPredaje()}},
         polje(5)},
        {S("Podaci"),
         S("ts_podaci"),
         {{S("3. PODACI O SUPODUZETNICIMA"), PoljaSupoduzetnika()},
          {S("4. - 9. DOHODAK/GUBITAK OD ZAJEDNIČKE DJELATNOSTI"), PoljaDohotka()},
          {S("10. RASPODJELA ZAJEDNIČKOG DOHOTKA/GUBITKA NA SUPODUZETNIKE"), PoljaRaspodjele()},
          {S("11. OSTALI PODACI"), PoljaOlaksica()},
          {S("12. POPIS PRILOGA"), PoljaPriloga()}},
         polje(30)},
    };
    s.stablo = S("tv_obrasci");
    s.kontrolaPanela = S("pc_obrasci");
    s.naprijedPoPanelima = true;
    s.dokument = OpisDokumentaDohZ();
    s.klijent = Klijent;
    s.xml = IzvozStranice{IzvozDohZ};
    s.xml->bezSheme =
        S("Za prijavu DOH-Z program nema shemu Porezne uprave; predložak je složen prema "
          "službenom obrascu DOH-Z.");
    IspisStranice ispis;
    ispis.izvjestaj = IzvjestajDohZ;
    ispis.pripremi = IspisDohZ;
    ispis.nazivPdf = NazivPdf;
    // `ispis`, and further down `s` and `o`, are moved from, so each must be complete before it is
    // handed over.
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = kForma;
    o.naslov = S("Obrazac DOH-Z");
    o.gumbi = {Radnja::Novi, Radnja::Otvori,   Radnja::Spremi, Radnja::Ispis, Radnja::Pdf,
               Radnja::Xml,  Radnja::Klijenti, Radnja::Izlaz,  Radnja::Pomoc};
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
