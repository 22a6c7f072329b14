#include "common/okvir_dokument.h"
#include "forms/vat/pdv_2010/ispis_izvjesca.h"
#include "forms/vat/pdv_ispis.h"
#include "platform/controls/registry.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

using S = QString;

QString tekst(const ControlRegistry& k, const char* ime) {
    const auto* e = k.find<EditControl>(S::fromLatin1(ime));
    return e ? e->text() : QString();
}

void prikazi(report::Report& r, const char* podizvjestaj) {
    if (auto* s = r.subReport(S::fromLatin1(podizvjestaj))) s->visible = true;
}

}  // namespace

QString RasporedIzvjesca2010() {
    return S("ipp_id_2010.txt");
}

void IspisIpp(report::Report& r, const ControlRegistry& k) {
    PoljaUIzvjestaj(r, k, S("ipp_fr_"), S("ipp_rp_"), 23);
    r.setText(S("ipp_rp_1"),
              S("u ") + tekst(k, "ipp_fr_1") + S(". mjesecu ") + tekst(k, "ipp_fr_2"));
    prikazi(r, "ipp_sr");
}

void IspisIppSd(report::Report& r, const ControlRegistry& k) {
    PoljaUIzvjestaj(r, k, S("ipp_sd_"), S("ipp_sd_rp_"), 16);
    r.setText(S("ipp_sd_rp_1"), S("u ") + tekst(k, "ipp_sd_1") + S(" godini"));
    prikazi(r, "ipp_sd");
}

void IspisIzvjesca2010(int stranica, report::Report& r, const ControlRegistry& k) {
    r.hideAllSubReports();
    switch (stranica) {
        case 2:
            IspisIpp(r, k);
            break;
        case 3:
            IspisIppSd(r, k);
            break;
        case 4:
            IspisId(r, k);
            break;
        default:
            break;
    }
}

IspisStranice IspisStranice2010(int stranica, const OpisDokumenta& dokument) {
    IspisStranice i;
    i.izvjestaj = [] { return IzvjestajIzRasporeda(RasporedIzvjesca2010()); };
    i.pripremi = [stranica](report::Report& r, const ControlRegistry& k) {
        IspisIzvjesca2010(stranica, r, k);
    };
    // The PDF takes the name "Spremi kao" offers.
    i.nazivPdf = [dokument](const ControlRegistry& k) {
        return predlozeniNaziv(k, dokument, postavkeDokumenta().redoslijedNaziva);
    };
    return i;
}

}  // namespace veltrano::vat
