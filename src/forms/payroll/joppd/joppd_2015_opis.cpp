#include "common/obrazac/opis_obrasca.h"
#include "common/sifre/odabir_sifre.h"
#include "common/tablice/tablice.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_alati.h"
#include "forms/payroll/joppd/joppd_dokument.h"
#include "forms/payroll/joppd/joppd_ispis.h"
#include "forms/payroll/joppd/joppd_xml.h"
#include "platform/base/error.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

namespace veltrano {

// The payroll report's window: one page whose engine keeps the report, with
// the tool bar of the report; the view lays out its pages itself.
void registriraj_joppd(RegistarObrazaca& r) {
    using S = QString;
    OpisStranice s;
    s.tabSheet = S("ts_joppd_1");
    s.naslov = S("JOPPD");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        auto m = std::make_unique<joppd::Joppd2015>(k, postavkeDokumenta().mapaJoppd);
        // The towns of the county pickers come from the reference tables,
        // loaded when a county is first chosen.
        m->postaviGradove([]() -> const Grid* {
            try {
                return &tablice().tablica(QStringLiteral("sg_PpsBrjOzn"));
            } catch (const Error&) {
                return nullptr;
            }
        });
        // The country combo lists the countries of the reference tables.
        m->alati().postaviDrzave([]() -> const Grid* {
            try {
                return &tablice().tablica(QStringLiteral("sg_drzave_sifre"));
            } catch (const Error&) {
                return nullptr;
            }
        });
        // Page B's formal check looks point 2 up in the picker's municipality
        // table, made with the picker on first use.
        m->formalnaKontrola().postaviSifrarnik(
            []() -> const Grid& { return odabirSifre().sg_grd_2013(); });
        m->FormCreate();
        return m;
    };
    for (int t = 0; t < joppd::Joppd2015::kTabovaA; ++t)
        s.tablicePolja.push_back(joppd::Joppd2015::poljaA(t));
    s.dokument.naslov = S("JOPPD");
    // The ".jpe" report, read and written by the report's own lines (the
    // engine makes its table itself); its archive row names the submitter.
    s.dokument.filter = joppd::filterJoppd();
    s.dokument.pisi = joppd::spremiJoppd;
    s.dokument.citaj = [](ControlRegistry& k, const QString& put) {
        joppd::JoppdUcitaj(k, text::readCp1250Lines(put), put);
    };
    s.dokument.kodListe = S("JOPPD_14");
    s.dokument.kodArhive = S("JOPPD");
    s.dokument.forma = joppd::Joppd2015::kForma;
    s.dokument.poljeNaziva = S("jpd_1_4");
    s.dokument.poljeImena = S("jpd_1_72");
    s.dokument.poljePrezimena = S("jpd_1_73");
    s.xml = joppd::IzvozJoppd();
    IspisStranice ispis;
    ispis.izvjestaj = joppd::IzvjestajJoppd;
    ispis.pripremi = joppd::PripremiIspisJoppd;
    ispis.nazivPdf = [](const ControlRegistry& k) { return joppd::NazivJoppd(k); };
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = joppd::Joppd2015::kForma;
    o.naslov = S("JOPPD");
    o.gumbi = {Radnja::Novi, Radnja::Otvori,   Radnja::SpremiKao, Radnja::Ispis, Radnja::Pdf,
               Radnja::Xml,  Radnja::Klijenti, Radnja::Izlaz,     Radnja::Pomoc};
    o.sirina = 1150;
    o.visina = 800;
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
