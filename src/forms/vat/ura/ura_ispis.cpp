#include "common/paths.h"
#include "forms/vat/ura/ura.h"
#include "forms/vat/ura/ura_xml.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"

namespace veltrano::ura {
namespace {

using S = QString;

// The book's fill: the header's labels, one record per invoice through the
// just-in-time pipeline, the total row in the summary; amounts as shown.
void pripremiIspis(report::Report& r, const ControlRegistry& k) {
    const auto tekst = [&](int n) { return k.get<EditControl>(ob(n)).text().trimmed(); };
    const GridControl& gc = k.get<GridControl>(S("sg_obrazac"));
    const SheetGrid* list = gc.sheet();
    if (!list) throw Error(S("Knjiga nema svoj list za ispis."));
    const int ukupno = gc.grid().rowCount() - 1;
    report::SubReport* sr = r.subReport(S("sr_obrazac"));
    if (!sr) throw Error(S("Ispis knjige nema svoj dio izvještaja."));
    sr->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
        kPrviRacun, ukupno - kPrviRacun, [list](int red, const QString& polje) -> QString {
            const QString p = polje.toUpper();
            if (!p.startsWith(S("PL_SG_"))) return {};
            const int stupac = p.mid(6).toInt();
            const QString c = list->grid().cell(stupac, red);
            switch (stupac) {
                case StDatum:
                    return c + u'.';
                case StDobavljac:
                    return c + S(" / ") + list->grid().cell(StSjediste, red);
                case StSjediste:
                case StTipId:
                    return {};
                default:
                    return stupac >= StOsnovica0 ? list->printText(stupac, red) : c;
            }
        }));
    r.setText(S("pp_6"), tekst(6));
    r.setText(S("pp_11"), tekst(11) + S(", ") + tekst(12) + u' ' + tekst(13) + tekst(8));
    r.setText(S("pp_9"), tekst(9) + u' ' + tekst(21) + u' ' + tekst(22));
    r.setText(S("pp_7"), tekst(7));
    r.setText(S("pp_4"), S("KNJIGA PRIMLJENIH (ULAZNIH RAČUNA) ZA RAZDOBLJE OD ") + tekst(4) +
                             S(". DO ") + tekst(5) + S(". GODINE."));
    for (int c = StOsnovica0; c <= StZadnji; ++c)
        r.setText(S("pp_su_%1").arg(c - 1), list->printText(c, ukupno));
    sr->visible = true;
}

}  // namespace

IspisStranice IspisUra() {
    IspisStranice i;
    i.izvjestaj = [] { return report::readLayoutFile(paths::MapaIspisa() + S("ura.txt")); };
    i.pripremi = [](report::Report& r, const ControlRegistry& k) {
        r.hideAllSubReports();
        pripremiIspis(r, k);
    };
    i.nazivPdf = NazivPdfUra;
    return i;
}

}  // namespace veltrano::ura
