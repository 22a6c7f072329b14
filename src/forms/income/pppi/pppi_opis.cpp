#include "common/datoteke.h"
#include "common/dokument/tocne_linije.h"
#include "common/obrazac/izbornik_obrasca.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/paths.h"
#include "forms/income/pppi/pppi.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

namespace veltrano {
namespace pppi {
namespace {

using S = QString;

QString tekst(const ControlRegistry& k, int n) {
    if (const auto* e = k.find<EditControl>(polje(n))) return e->text();
    if (const auto* a = k.find<AmountControl>(polje(n))) return a->text();
    return {};
}

}  // namespace

QString NazivDokumentaPppi(const ControlRegistry& k) {
    return NazivDokumenta(S("Obrazac P-PPI"), tekst(k, 1), tekst(k, 13));
}

OpisDokumenta OpisDokumentaPppi() {
    OpisDokumenta d;
    d.naslov = S("Obrazac P-PPI");
    d.raspored =
        dokument::DocumentLayout(dokument::LineStyle::RedakKosa).family(S("ob_"), kBrojPolja);
    d.filter = S("PPI (*.ppi)|*.ppi");
    d.filterOtvaranja = S("Tekst (*.txt)|*.txt|PPI (*.ppi)|*.ppi");
    d.zadanaEkstenzija = S("ppi");
    d.kodListe = S("PPPI_15");
    // The overview is kept in the recent list only: it writes no archive row.
    d.forma = kForma;
    d.poljeNaziva = polje(1);
    d.datotekaUNaslovu = true;
    d.nazivDatoteke = NazivDokumentaPppi;
    // Only the overview's own lines count, each by its exact name; the whole
    // file is checked before the window is emptied and filled.
    d.citaj = [](ControlRegistry& k, const QString& put) {
        const OpisDokumenta o = OpisDokumentaPppi();
        const QStringList linije = dokument::TocneLinije(text::readCp1250Lines(put), o.raspored);
        o.raspored.check(k, linije, put);
        ocistiStranicu(k, o);
        o.raspored.read(k, linije, put);
    };
    return d;
}

std::unique_ptr<report::Report> IzvjestajPppi() {
    return report::readLayoutFile(paths::MapaIspisa() + S("pppi.txt"));
}

void IspisPppi(report::Report& r, const ControlRegistry& k) {
    for (int n = 1; n <= kBrojPolja; ++n) {
        const QString labela = S("r_ob_%1").arg(n);
        if (k.find(polje(n)) && r.item(labela)) r.setText(labela, tekst(k, n));
    }
    r.setText(S("r_ob_1"), QString(tekst(k, 1) + u' ' + tekst(k, 2)).trimmed());
    r.setText(S("r_ob_13"),
              S("PREGLED POSLOVNIH PRIMITAKA I IZDATAKA OD SAMOSTALNE DJELATNOSTI OSTVARENIH U ") +
                  tekst(k, 13) + S(". GODINI"));
    r.setText(S("r_ob_5"), tekst(k, 5) + S(", ") + tekst(k, 6) + u' ' + tekst(k, 7));
}

}  // namespace pppi

// The overview of business receipts and expenditures P-PPI.
void registriraj_pppi(RegistarObrazaca& r) {
    using S = QString;
    OpisStranice s;
    s.tabSheet = S("PageControl1");
    s.naslov = S("PREGLED POSLOVNIH PRIMITAKA I IZDATAKA");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<pppi::ObrazacPppi>(k);
    };
    s.paneli = {
        {S("Osnovni podaci"), S("ts_osnovni"), {{S("POREZNI OBVEZNIK"), pppi::PoljaObveznika()}}},
        {S("Opis"), S("ts_opis"), pppi::BlokoviOpisa()},
    };
    s.stablo = S("tv_pppi");
    s.hintObrasci = HintObrasci();
    s.dokument = pppi::OpisDokumentaPppi();
    s.klijent = pppi::Klijent;
    IspisStranice ispis;
    ispis.izvjestaj = pppi::IzvjestajPppi;
    ispis.pripremi = pppi::IspisPppi;
    ispis.nazivPdf = pppi::NazivDokumentaPppi;
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = pppi::kForma;
    o.naslov = S("Obrazac P-PPI");
    o.sirina = 1000;
    o.gumbi = {Radnja::Novi,  Radnja::Otvori, Radnja::Spremi, Radnja::Klijenti,
               Radnja::Ispis, Radnja::Pdf,    Radnja::Izlaz,  Radnja::Pomoc};
    o.izbornici = {IzbornikObrazac(), {S("&Pomoć"), {{S("Pomoć"), S("bt_pomoc")}}}};
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
