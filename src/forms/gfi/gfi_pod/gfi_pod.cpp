/*
 * Builds the statements window's engine and keeps its state: six sheets laid over grids of the
 * registry, the chosen language, five titles and the visible tabs. The constructor sizes the
 * grids, fills the general data and the labels, sets titles and tabs, and then loads the lookup
 * grids. A later change of language goes through cb_jezikChange, which relabels the sheets,
 * rebuilds the titles from the period in the general data and recomputes the tabs; signals
 * announce new titles and tabs. The registry must outlive the object, which holds a reference to
 * it.
 */
#include "forms/gfi/gfi_pod/gfi_pod.h"

#include "common/paths.h"
#include "common/tablice/tablice.h"
#include "forms/gfi/gfi_pod/bilanca.h"
#include "forms/gfi/gfi_pod/pod_nt.h"
#include "forms/gfi/gfi_pod/pomoc.h"
#include "forms/gfi/gfi_pod/rdg.h"
#include "forms/gfi/gfi_pod/referentna.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano::gfi {
namespace {

// The six sheets: name, caption in messages, rows, columns, fixed columns,
// fixed rows, layout number.
struct OblikLista {
    const char16_t* ime;
    const char16_t* naziv;
    int redaka, stupaca, fiksnihStupaca, fiksnihRedaka, tag;
};
// The position is the page number: listStranice and the sheet accessors index listovi_ in this
// order, so a sheet cannot be moved here alone.
constexpr OblikLista kListovi[6] = {
    {u"sg_referentna", u"Osnovni podaci", 59, 4, 1, 1, 18},
    {u"sg_bil", u"POD-BIL", bil::Redaka, bil::Stupaca, bil::FiksnihStupaca, bil::FiksnihRedaka,
     bil::Tag},
    {u"sg_rdg", u"RDG", rdg::Redaka, rdg::Stupaca, rdg::FiksnihStupaca, rdg::FiksnihRedaka,
     rdg::Tag},
    {u"sg_pod_dop", u"POD-DOP", 83, 5, 3, 2, 16},
    {u"sg_pod_nti", u"POD-NTI", 55, 7, 4, 2, 16},
    {u"sg_pod_ntd", u"POD-NTD", 49, 7, 4, 2, 16},
};

// A grid already registered under the name is reused, and one is added only when there is none.
GridControl& mreza(ControlRegistry& k, const QString& ime) {
    if (auto* g = k.find<GridControl>(ime)) return *g;
    return k.add<GridControl>(ime);
}

void ucitajVK(Grid& g, const QString& datoteka) {
    GridDatoteka::load(g, paths::MapaPrograma() + QStringLiteral("VK/") + datoteka);
}

}  // namespace

// Only an active POD-DOP can be left: from page 3, index 1 stays on 3, index 2 goes to 1 and index
// -1 goes to 0.
int stranicaNakonJezika(int aktivna, int jezik) {
    if (aktivna != TsPodDop) return aktivna;
    if (jeHrvatski(jezik)) return TsPodDop;
    if (jezik == Engleski || jezik == Njemacki) return TsPodBil;
    return TsReferentna;
}

std::array<bool, BrojStranica> vidljiveStranice(int jezik) {
    std::array<bool, BrojStranica> v{};
    // Every page but the text import's working table, whose tab stays hidden;
    // "Obrasci" holds the button of the recent-documents list.
    for (int i = TsReferentna; i <= TsObrasci; ++i) v[i] = true;
    // The loop has just switched POD-DOP on, so this must come after it. An index that is no
    // language shows the page too.
    v[TsPodDop] = !(jezik == Engleski || jezik == Njemacki);
    return v;
}

GfiPod::GfiPod(ControlRegistry& kontrole, QObject* parent) : QObject(parent), kontrole_(kontrole) {
    for (int i = 0; i < 6; ++i) {
        const OblikLista& o = kListovi[i];
        GridControl& gc = mreza(kontrole_, QString::fromUtf16(o.ime));
        gc.setTag(o.tag);
        Grid& g = gc.grid();
        g.setColCount(o.stupaca);
        g.setRowCount(o.redaka);
        g.setFixedCols(o.fiksnihStupaca);
        g.setFixedRows(o.fiksnihRedaka);
        g.setFloatFormat(QStringLiteral("%.2n"));
        listovi_[i] = std::make_unique<SheetGrid>(g, QString::fromUtf16(o.naziv));
    }
    // Without the country table the country list offers "Odabrati..." only;
    // the rest of the window works and the window tells the user why.
    QStringList drzave{QStringLiteral("Odabrati...")};
    QString bezDrzava;
    try {
        drzave = drzaveZaPopis();
    } catch (const Error& e) {
        bezDrzava = QStringLiteral(
                        "Tablica država (PU_drzave_sifre.txt) nije učitana, pa popis "
                        "država u Osnovnim podacima nudi samo \"Odabrati...\".\n") +
                    e.message();
    }
    // The general data has to be filled before ZaglavljeForma runs below, which reads the period
    // from column 1, rows 2 and 3, and throws if either is no date.
    refer_popuni(sg_referentna(), drzave, Clock::today());
    // The callback reads jezik_ when it is called and not now, so titles rebuilt after a change in
    // the general data come out in the language chosen by then.
    referentna_ = std::make_unique<Referentna>(sg_referentna(), [this] { ZaglavljeForma(jezik_); });
    referentna_->postaviNedostatak(bezDrzava);

    rdg_popuni(sg_rdg());
    rdg_popuni_hrvatski(sg_rdg());
    napuniListove();

    jezik_ = 0;
    // A window can connect to the signals only after the constructor returns, so it has to read
    // the first titles and tabs itself through naslov() and vidljive().
    ZaglavljeForma(0);
    ObrasciJezici(0);

    // These grids must be registered before the loading below, because sg_gradovi(), sg_NKD() and
    // sg_uvoz_txt() look them up by name.
    mreza(kontrole_, QStringLiteral("sg_gradovi"));
    mreza(kontrole_, QStringLiteral("sg_NKD"));
    mreza(kontrole_, QStringLiteral("sg_uvoz_txt"));
    kontrole_.add<CheckBoxControl>(QStringLiteral("cb_nti"))
        .setHint(QStringLiteral(
            "Opcija za automatsko popunjavanje dijela POD-NTI tablice.\r\n"
            "Kad je uključeno, dok se upisuju iznosi u POD-BIL i RDG, u tekuću godinu "
            "POD-NTI upisuju se:\r\n"
            "- dobit ili gubitak prije oporezivanja i amortizacija iz RDG-a,\r\n"
            "- promjene kratkoročnih obveza, kratkoročnih potraživanja i zaliha iz POD-BIL-a,\r\n"
            "- novac na kraju prethodne godine kao novac na početku tekuće."));
    kontrole_.add<CheckBoxControl>(QStringLiteral("cbEuri"));
    // An Error thrown from here on is not caught, unlike one from drzaveZaPopis, so it ends the
    // construction.
    ucitajVK(sg_gradovi(), QStringLiteral("gradoviGrid.txt"));
    sg_gradovi().setColWidth(1, 90);
    sg_gradovi().setColWidth(3, 70);
    ucitajVK(sg_NKD(), QStringLiteral("NKDGrid.txt"));
    sg_NKD().setColWidth(1, 80);
    pomoc_ = std::make_unique<Pomoc>(kontrole_, sg_referentna(), sg_gradovi(), sg_NKD());
    pomoc_->sg_podaci_napuni();
    tablice().PuniCsv(QStringLiteral("bilanca_txt.txt"), sg_uvoz_txt());
}

GfiPod::~GfiPod() = default;

// A page outside 1 to 5 gives the general data and no error, so a caller that must have a
// statement has to check the page first.
SheetGrid& GfiPod::listStranice(int stranica) {
    return stranica >= TsPodBil && stranica <= TsPodNtd ? *listovi_[stranica] : sg_referentna();
}

Grid& GfiPod::sg_gradovi() {
    return kontrole_.get<GridControl>(QStringLiteral("sg_gradovi")).grid();
}
Grid& GfiPod::sg_NKD() {
    return kontrole_.get<GridControl>(QStringLiteral("sg_NKD")).grid();
}
Grid& GfiPod::sg_uvoz_txt() {
    return kontrole_.get<GridControl>(QStringLiteral("sg_uvoz_txt")).grid();
}

void GfiPod::napuniOznake(int jezik) {
    // POD-DOP has Croatian labels only; the cash-flow sheets keep theirs.
    rdg_popuni_jezikom(sg_rdg(), jezik);
    bil_popuni_jezikom(sg_bil(), jezik);
    if (jeHrvatski(jezik)) {
        pod_nti_napuni_hrv(sg_pod_nti());
        pod_ntd_hrvatski(sg_pod_ntd());
    }
}

int GfiPod::cb_jezikChange(int indeks, int aktivnaStranica) {
    // The index is stored even when it is no language, and OdabraniJezik then returns it. Labels
    // and titles keep the language they had, while the tabs are recomputed for any index.
    jezik_ = indeks;
    const int povratak = stranicaNakonJezika(aktivnaStranica, indeks);
    if (indeks >= OdabirJezika && indeks <= Njemacki) {
        napuniOznake(indeks);
        ZaglavljeForma(indeks);
    }
    ObrasciJezici(indeks);
    return povratak;
}

void GfiPod::ZaglavljeForma(int jezik) {
    const Grid& ref = sg_referentna().grid();
    const QDate od = ref.dates(1, 2), do_ = ref.dates(1, 3);
    std::array<NaslovLista, 5> novi;
    // The cast relies on List running from 0 in the order of pages 1 to 5, so value i titles page
    // i + 1. The set is built aside and assigned whole, before the signal, so a slot reads the new
    // titles.
    for (int i = 0; i < 5; ++i) novi[i] = naslovLista(static_cast<List>(i), jezik, od, do_);
    naslovi_ = novi;
    Q_EMIT nasloviPromijenjeni();
}

void GfiPod::ObrasciJezici(int jezik) {
    // The new state is stored before the signal, so a slot that calls vidljive() sees it. The
    // signal is sent even when no tab has changed.
    vidljive_ = vidljiveStranice(jezik);
    Q_EMIT vidljiveStranicePromijenjene();
}

QString sg_zbroj(const SheetGrid& list, int prvi, int zadnji, int stupac) {
    // The sheet is only read here; writing the text into the sum cell is left to the caller.
    return BrojUIznos(sumColumn(list, prvi, zadnji, stupac));
}

}  // namespace veltrano::gfi
