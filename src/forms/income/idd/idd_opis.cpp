/*
 * Builds the window descriptions of the two reports and registers them. prozor turns one VrstaIdd
 * into a single page with two panels, a document, a print and, for IDD alone, the XML export. What
 * the data does not already tell apart is decided by one comparison of form numbers at its start.
 * The functions it stores keep a reference to the VrstaIdd, so that object must outlive the
 * registered window.
 */
#include "common/obrazac/izbornik_obrasca.h"
#include "common/obrazac/opis_obrasca.h"
#include "forms/income/idd/idd.h"
#include "platform/report/report.h"

namespace veltrano {
namespace idd {
namespace {

using S = QString;

OpisObrasca prozor(const VrstaIdd& v) {
    const bool idd = v.forma == Idd().forma;
    OpisStranice s;
    s.tabSheet = S("ts_idd");
    s.naslov = v.naslov;
    s.motor = [&v](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<ObrazacIdd>(k, v);
    };
    std::vector<BlokPolja> referentna = {
        {S("Podnositelj izvješća"), PoljaPodnositelja(v)},
        {S("Razdoblje"), PoljaRazdoblja()},
        {S("Sastavljanje"), PoljaSastavljanja(v)},
    };
    // Has to be added before the list is moved into the panels below.
    if (!idd) referentna.push_back({S("PODACI O OBVEZNIKU (1)"), PoljaObveznika()});
    s.paneli = {
        {S("Referentna"), S("pn_referentna"), std::move(referentna)},
        {S("Podaci"), S("pn_podaci"), {{v.naslov, PoljaTablice(v)}}},
    };
    s.stablo = S("tv_idd");
    s.kontrolaPanela = kStranice;
    s.dokument = OpisDokumentaIdd(v);
    s.klijent = Klijent;
    // Goes together with the Xml button below, which hangs on the same test.
    if (idd) {
        IzvozStranice x{IzvozIdd};
        x.filter = S("XML (*.xml)|*.xml");
        x.shema = S("ObrazacIDD/v1-0/ObrazacIDD-v1-0.xsd");
        s.xml = std::move(x);
    }
    IspisStranice ispis;
    ispis.izvjestaj = [&v] { return IzvjestajIdd(v); };
    ispis.pripremi = [&v](report::Report& r, const ControlRegistry& k) { IspisIdd(r, k, v); };
    ispis.nazivPdf = [&v](const ControlRegistry& k) { return NazivPdf(k, v); };
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = v.forma;
    o.naslov = v.naslov;
    // The table's columns in view beside the tree.
    o.sirina = idd ? 1340 : 1200;
    o.gumbi = {Radnja::Novi,  Radnja::Otvori, Radnja::Spremi, Radnja::Klijenti,
               Radnja::Ispis, Radnja::Pdf,    Radnja::Izlaz};
    // Inserted before the last button, so the row ends Pdf, Xml, Izlaz.
    if (idd) o.gumbi.insert(o.gumbi.end() - 1, Radnja::Xml);
    o.izbornici = {IzbornikObrazac(idd)};
    o.stranice.push_back(std::move(s));
    return o;
}

}  // namespace
}  // namespace idd

void registriraj_idd(RegistarObrazaca& r) {
    r.dodajProzor(idd::prozor(idd::Idd()));
    r.dodajProzor(idd::prozor(idd::Idd1()));
}

}  // namespace veltrano
