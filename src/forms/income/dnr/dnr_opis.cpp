/*
 * Fills the printed report from the controls and registers the form's window with its pages,
 * buttons and menu. Fields and totals are copied into labels once, while the payment rows go
 * through a pipeline that fetches cell texts by field name. The registration joins this print with
 * the document description, the client handler and the ObrazacDnr engine in one page description.
 */
#include "common/datoteke.h"
#include "common/obrazac/izbornik_obrasca.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/paths.h"
#include "common/pdf_pisac.h"
#include "forms/income/dnr/dnr.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano {
namespace dnr {
namespace {

using S = QString;

// The labels of the employer, the employee and the totals, and one record
// per payment row through the pipeline `pl_sg_1`.
void pripremi(report::Report& r, const ControlRegistry& k) {
    const auto t = [&k](int n) { return k.get<EditControl>(unos(n)).text(); };
    r.setText(S("ispis_3"), Poslodavac(k, S(" ")));
    r.setText(S("ispis_4"), t(4) + S(", ") + t(7) + u' ' + t(8));
    for (int n : {5, 6, 16}) r.setText(S("ispis_%1").arg(n), t(n));
    r.setText(S("ispis_11"), t(11) + u' ' + t(12));
    r.setText(S("ispis_13"), t(13) + S(", ") + t(14) + u' ' + t(15));
    // Columns 1 and 8 hold dates and have no total to print.
    for (int n = 2; n <= kStupaca; ++n)
        if (n != 8) r.setText(S("ispis_z_%1").arg(n), k.get<AmountControl>(zbr(n)).text());
    // The layout comes from a file, so the part may be missing; without this check the null
    // pointer would be used below.
    report::SubReport* sr = r.subReport(S("sr_dnr"));
    if (!sr) throw Error(S("Ispis obrasca DNR nema svoj dio izvještaja."));
    // The reader keeps this pointer, so the grid has to outlive the report's run. The row count is
    // fixed here, while the cell texts are read when the reader is called.
    const Grid* g = &k.get<GridControl>(kTablica).grid();
    sr->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
        kPrviRed, g->rowCount() - kPrviRed, [g](int red, const QString& polje) -> QString {
            const QString p = polje.toUpper();
            const bool datum = p.startsWith(S("DATUM"));
            if (!datum && !p.startsWith(S("IZNOS"))) return {};
            bool ok = false;
            // "DATUM" and "IZNOS" both have five letters, so what follows is the column number
            // counted from 1: "IZNOS2" reads grid column 1.
            const int stupac = p.mid(5).toInt(&ok) - 1;
            // The word has to fit the column: dates are in 0 and 7, amounts in the rest. "DATUM2"
            // gives column 1, which is no date, and so an empty text.
            if (!ok || stupac < 0 || stupac >= kStupaca || datum != (stupac == 0 || stupac == 7))
                return {};
            const QString c = g->cell(stupac, red);
            return datum ? c + u'.' : IznosZaIspis(c);
        }));
    IspisDuplex(r, postavkeIspisa().obostrano);
}

}  // namespace

IspisStranice IspisDnr() {
    IspisStranice i;
    i.izvjestaj = [] { return report::readLayoutFile(paths::MapaIspisa() + S("dnr.txt")); };
    i.pripremi = pripremi;
    i.nazivPdf = [](const ControlRegistry& k) {
        // Read first, so an unreadable date throws before any of the name is put together.
        const QString godina = GodinaPrveIsplate(k);
        QString naziv = S("Obrazac DNR_");
        naziv.append(Poslodavac(k, S("_"))).append(u'_').append(godina);
        return naziv;
    };
    return i;
}

}  // namespace dnr

// The record of employment income DNR: page "Referentna" with the employer
// and the employee, page "Podaci" with the entry fields and the table.
void registriraj_dnr(RegistarObrazaca& r) {
    using S = QString;
    OpisStranice s;
    s.tabSheet = S("ts_tsi_ref");
    s.naslov = S("Obrazac DNR - Evidencija o dohotku od nesamostalnog rada");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<dnr::ObrazacDnr>(k);
    };
    s.paneli = {
        {S("Referentna"),
         S("ts_tsi_ref"),
         {{S("Referentna"), dnr::PoljaReferentna()}},
         dnr::unos(3)},
        {S("Podaci"),
         S("ts_podaci"),
         {{S("Unos"), dnr::PoljaUnosa()}, {S("Prikaz"), dnr::PoljaPrikaza()}},
         dnr::var(1)},
    };
    s.stablo = S("tv_dnr");
    s.kontrolaPanela = dnr::kPanel;
    s.dokument = dnr::OpisDokumentaDnr();
    s.klijent = dnr::Klijent;
    s.ispis = dnr::IspisDnr();

    OpisObrasca o;
    // The same constant goes into the document description's `forma`, which keeps the two in step.
    o.forma = dnr::kForma;
    o.naslov = S("Obrazac DNR");
    o.sirina = 1200;
    o.gumbi = {Radnja::Novi,  Radnja::Otvori, Radnja::Spremi, Radnja::Klijenti,
               Radnja::Ispis, Radnja::Pdf,    Radnja::Pomoc,  Radnja::Izlaz};
    o.izbornici = {IzbornikObrazac()};
    // `s` is moved from here and `o` on the next line, so both must be complete by now and neither
    // may be read afterwards.
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
