/*
 * Prints the window's sheets: a page number selects one of six report descriptions, and the report
 * is filled just before it prints. IspisGfi::izvjestaj keeps the report it has read and hooks the
 * fill into beforePrint, so a later print reads the sheets and the language afresh. For a
 * statement the fill sets footer and labels, writes the lines to a tab file, opens the
 * sub-report's pipeline on it and installs a hook that lays out the lines. afterPrint puts the
 * design back and removes that hook. The GfiPod must outlive the reports' use, as their hooks hold
 * a pointer to it.
 */
#include "forms/gfi/gfi_pod/gfi_izvjestaji.h"

#include "common/datoteke.h"
#include "common/paths.h"
#include "forms/gfi/gfi_pod/gfi_ispis.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::gfi {
namespace {

// By listIspisa's number: the report, its layout, its sub-report and the
// page number in its footer.
struct OpisIspisa {
    const char16_t* izvjestaj;
    const char16_t* raspored;
    const char16_t* podizvjestaj;
    const char16_t* brojStranice;
    RasporedRetka (*raspored_retka)(const QStringList&);
};
// The position is listIspisa's number, so the order must follow the page numbers. The first entry
// has no footer number and no line layout, because rp_referentnaBeforePrint fills that report
// without Ispis_00.
constexpr OpisIspisa kIspisi[6] = {
    {u"rp_referentna", u"gfi_pod_referentna.txt", u"sr_referentna", nullptr, nullptr},
    {u"rp_bil", u"gfi_pod_bil.txt", u"sr_bil", u"sv_stranica_bil", Nabrajanja_bil},
    {u"rp_rdg", u"gfi_pod_rdg.txt", u"sr_rdg", u"sv_stranica_rdg", Nabrajanja_rdg},
    {u"rp_dop", u"gfi_pod_dop.txt", u"sr_dop", u"sv_stranica_dop", Nabrajanja_dop},
    {u"rp_nti", u"gfi_pod_nti.txt", u"sr_nti", u"sv_stranica_nti", Nabrajanja_nti},
    {u"rp_ntd", u"gfi_pod_ntd.txt", u"sr_ntd", u"sv_stranica_ntd", Nabrajanja_ntd},
};

// A number outside 0 to 5 falls back to the entry of IspisBil, which keeps the index within the
// table.
const OpisIspisa& opis(int list) {
    return kIspisi[list >= 0 && list <= 5 ? list : IspisBil];
}

QString tekst(const char16_t* t) {
    return QString::fromUtf16(t);
}

QString nijeMoguc(int list) {
    return QStringLiteral("Greška. Ispis izvještaja %1 nije moguć.").arg(imeIzvjestaja(list));
}

// The line's components as designed, to which every line returns before its
// own layout: a layout names a width only where it changes it.
struct Dizajn {
    bool vidljiva;
    bool podebljana;
    double sirina;
};

}  // namespace

int listIspisa(int stranica) {
    if (stranica == TsReferentna) return 0;
    return stranica >= TsPodBil && stranica <= TsPodNtd ? stranica : IspisBil;
}

QString imeIzvjestaja(int list) {
    return tekst(opis(list).izvjestaj);
}

std::unique_ptr<report::Report> izvjestajGfi(int list) {
    return report::readLayoutFile(paths::MapaIspisa() + tekst(opis(list).raspored));
}

QString SpremiGrid(report::Report& r, const SheetGrid& list, int brojLista) {
    return r.writeTabFile(QStringLiteral("ispis.txt"), redoviIspisa(list, brojLista));
}

// datumIspisa is called for its exception alone; the dates it returns are dropped.
void provjeriDatumeIspisa(const Grid& ref) {
    for (int red : {2, 3, 54}) datumIspisa(ref, red);
}

void rp_referentnaBeforePrint(report::Report& r, const Grid& ref) {
    for (const auto& [ime, vrijednost] : ispis_referentna(ref)) r.setText(ime, vrijednost);
}

void Ispis_00(report::Report& r, int list, int jezik, GfiPod& gfi) {
    const OpisIspisa& o = opis(list);
    const Grid& ref = gfi.sg_referentna().grid();
    report::SubReport* sr = r.subReport(tekst(o.podizvjestaj));
    if (!sr || !sr->pipeline) throw Error(nijeMoguc(list));
    // The additional data keeps its footer and prints Croatian.
    if (const Podnozje p = podnozjeIspisa(list, jezik); p.postoji) {
        sr->footer.height = p.visina;
        if (report::Item* broj = r.item(tekst(o.brojStranice))) broj->y = p.vrhBroja;
    }
    for (const auto& [ime, vrijednost] : napuni_polja_ispisa(prefiksIspisa(list), jezik, list, ref))
        r.setText(ime, vrijednost);

    // The pipeline is closed before its file is written again and opened last, so it reads the
    // lines of this print and not those of the one before.
    sr->pipeline->close();
    sr->pipeline->setFileName(SpremiGrid(r, gfi.listStranice(list), list));
    sr->pipeline->open();

    // The design is taken anew at each print, which relies on afterPrint having restored it after
    // the previous one. Items without a name are left out, since a line's layout finds its items
    // by name.
    std::map<QString, Dizajn> dizajn;
    for (const report::Item& i : sr->detail.items)
        if (!i.name.isEmpty()) dizajn[i.name] = {i.visible, i.font.bold, i.width};
    // The closure holds its own copy of dizajn, because onRecord and afterPrint use it after this
    // function has returned.
    const auto vrati = [sr, dizajn] {
        for (report::Item& i : sr->detail.items)
            if (auto d = dizajn.find(i.name); d != dizajn.end()) {
                i.visible = d->second.vidljiva;
                i.font.bold = d->second.podebljana;
                i.width = d->second.sirina;
            }
    };
    const auto rasporedRetka = o.raspored_retka;
    sr->onRecord = [sr, rasporedRetka, vrati](int zapis) {
        // Restoring first keeps the bold, hidden or resized items of one line from carrying over
        // to the next, whose layout may not name them.
        vrati();
        QStringList polja;
        // The values are passed in the order fields() lists them, and the layout function can tell
        // them apart by position alone.
        for (const QString& polje : sr->pipeline->fields())
            polja << sr->pipeline->value(zapis, polje);
        const RasporedRetka raspored = rasporedRetka(polja);
        for (report::Item& i : sr->detail.items) {
            const auto k = raspored.find(i.name);
            if (k == raspored.end()) continue;
            i.visible = k->second.vidljiva;
            i.font.bold = k->second.podebljana;
            // A width of 0 or less means the layout does not change it, so the designed width
            // restored above stays.
            if (k->second.sirina > 0) i.width = k->second.sirina;
        }
    };
    r.afterPrint = [sr, vrati](report::Report&) {
        vrati();
        sr->onRecord = {};
    };
}

QString nazivPdfGfi(const Grid& ref) {
    const QDate kraj = datumIspisa(ref, 3);
    return NazivDokumenta(QStringLiteral("Obrazac GFI-POD"), ref.cell(1, 15),
                          QString::number(kraj.year()));
}

IspisGfi::IspisGfi(GfiPod& gfi) : gfi_(gfi) {}
IspisGfi::~IspisGfi() = default;

report::Report& IspisGfi::izvjestaj(int stranica) {
    const int list = listIspisa(stranica);
    // When izvjestajGfi throws, the map keeps a null entry, and the next call for that sheet finds
    // it and reads the layout again.
    auto& rp = izvjestaji_[list];
    if (!rp) {
        rp = izvjestajGfi(list);
        GfiPod* gfi = &gfi_;
        if (list == 0)
            rp->beforePrint = [gfi](report::Report& r) {
                rp_referentnaBeforePrint(r, gfi->sg_referentna().grid());
            };
        else
            rp->beforePrint = [gfi, list](report::Report& r) {
                Ispis_00(r, list, gfi->OdabraniJezik(), *gfi);
            };
    }
    return *rp;
}

}  // namespace veltrano::gfi
