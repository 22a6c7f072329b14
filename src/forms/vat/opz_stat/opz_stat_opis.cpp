#include "common/datoteke.h"
#include "common/obrazac/izbornik_obrasca.h"
#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/opz_stat/opz_stat.h"
#include "platform/controls/controls.h"

namespace veltrano {
namespace opz_stat {

OpisDokumenta OpisDokumentaOpz() {
    using S = QString;
    OpisDokumenta d;
    // New's caption "Obrazac OPZ-STAT-1 - Novi"; the names offered are the
    // form's own (nazivDatoteke).
    d.naslov = S("Obrazac OPZ-STAT-1");
    // The fields with their empty texts, then the non-empty cells of the four
    // tables, each grid's lines read in a pass of its own.
    d.raspored = dokument::DocumentLayout(dokument::LineStyle::RedakKosa)
                     .family(S("ob_"), kBrojPolja)
                     .grid(kKupci, 1, 0, KSifra)
                     .grid(kRacuni, 0, 0, RSifra)
                     .grid(kUkupno, 0, 0, RNeplaceno)
                     .grid(kTablicaIII, kRedIII, 1, 2);
    d.filter = S("OPZ (*.opz)|*.opz");
    // The report keeps the recent list only: it writes no archive row.
    d.kodListe = S("OPZ_STAT_1");
    d.forma = kForma;
    d.poljeNaziva = ob(1);
    d.poljeImena = ob(2);
    d.poljePrezimena = ob(3);
    d.poljeGodine = ob(29);
    d.datotekaUNaslovu = true;
    // New leaves the time of preparation as it is.
    d.noviZadrzava = {ob(25)};
    // The document holds the edits and check boxes only: the time of
    // preparation is a picker, so it writes no line (its time is in ob_26),
    // and a report reopens and saves back as it was.
    d.pisi = [raspored = d.raspored](const ControlRegistry& k, const QString& put) {
        QStringList linije = raspored.write(k);
        linije.removeIf([](const QString& l) { return l.startsWith(ob(25) + u'/'); });
        raspored.saveLines(k, linije, put);
    };
    d.nazivDatoteke = [](const ControlRegistry& k) {
        return NazivDokumenta(S("Obrazac OPZ-STAT"), Obveznik(k),
                              k.get<EditControl>(ob(29)).text().mid(6, 4));
    };
    return d;
}

}  // namespace opz_stat

// The report OPZ-STAT-1: the taxpayer and dates, the customers with their
// unpaid invoices, and part III., in one page of three panels.
void registriraj_opz_stat(RegistarObrazaca& r) {
    using S = QString;
    OpisStranice s;
    s.tabSheet = S("ts_osnovni");
    s.naslov = S("OPZ-STAT-1");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<opz_stat::ObrazacOpzStat>(k);
    };
    s.paneli = {
        {S("Osnovni podaci"),
         S("ts_osnovni"),
         {{S("Osnovni podaci"), opz_stat::PoljaOsnovni()}},
         opz_stat::ob(1)},
        {S("II."),
         S("ts_II"),
         {{S("II. PODACI O KUPCIMA I NENAPLAĆENIM RAČUNIMA"), opz_stat::PoljaKupaca()},
          {S("Računi"), opz_stat::PoljaRacuna()}},
         opz_stat::kKupci},
        {S("III."),
         S("ts_III"),
         {{S("III. PODACI O UKUPNO DOSPJELIM A NENAPLAĆENIM RAČUNIMA KOJI SU IZDANI SUKLADNO "
             "ODREDBAMA OPZ-a"),
           opz_stat::PoljaIII()}},
         opz_stat::kTablicaIII},
    };
    s.stablo = S("tv_opz_stat");
    s.dokument = opz_stat::OpisDokumentaOpz();
    s.klijent = opz_stat::Klijent;
    s.servis = opz_stat::Servis;
    s.xml = opz_stat::IzvozStraniceOpz();
    s.ispis = opz_stat::IspisOpz();

    OpisObrasca o;
    o.forma = opz_stat::kForma;
    o.naslov = S("OPZ-STAT");
    o.sirina = 1200;
    o.gumbi = {Radnja::Novi,  Radnja::Otvori, Radnja::Spremi, Radnja::Klijenti, Radnja::Servis,
               Radnja::Ispis, Radnja::Pdf,    Radnja::Xml,    Radnja::Pomoc,    Radnja::Izlaz};
    o.izbornici = {
        IzbornikObrazac(true),
        {S("&Kupci"),
         {{S("Dodaj red na kraju"), S("ppo_1_sg_plus")},
          {S("Oduzmi red"), S("ppo_1_sg_minus")},
          {S("Numeriranje prve kolone"), S("numeriraj1")},
          {S("Traži prvi račun odabranog subjekta"), S("traziSfr")}}},
        {S("&Računi"),
         {{S("Dodaj red na kraju"), S("fcShapeBtn1")},
          {S("Oduzmi red"), S("fcShapeBtn2")},
          {S("Izračunaj ukupno kupca"), S("fcShapeBtn3")},
          {S("Numeriranje računa"), S("numeriraj2")},
          {S("Izračunaj ukupno izvješća"), S("fcShapeBtn6")}}},
    };
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
