#include "forms/payroll/joppd/ui/joppd_alati_prozor.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTabWidget>
#include <QUrl>

#include "common/sifre/odabir_sifre.h"
#include "common/sifre/ui/uvoz_prozor.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/poruka.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_alati.h"
#include "forms/payroll/joppd/joppd_prilozi.h"
#include "forms/payroll/joppd/ui/joppd_2015_prozor.h"
#include "forms/payroll/joppd/ui/joppd_prilozi_prozor.h"
#include "platform/base/error.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/controls/ui/widget_factory.h"
#include "platform/grid/grid.h"
#include "platform/grid/ui/grid_view.h"

namespace veltrano {
namespace {

using joppd::AlatiJoppd;
using S = QString;

bool adresa(const QString& tekst) {
    return tekst.startsWith(S("http://")) || tekst.startsWith(S("https://"));
}

// Puts a part into a tab above the stretch that keeps the tab's fields at
// its top.
void umetni(QWidget* stranica, QWidget* dio) {
    auto* l = qobject_cast<QBoxLayout*>(stranica->layout());
    if (!l) return;
    const int zadnji = l->count() - 1;
    if (zadnji >= 0 && l->itemAt(zadnji)->spacerItem())
        l->insertWidget(zadnji, dio);
    else
        l->addWidget(dio);
}

// A reference grid: sorted by a click on a column's head, its web addresses
// drawn as links and opened by a click.
GridView* referentniGrid(Tfr_joppd_2015_do_28_02& w, const char* ime, QWidget* roditelj) {
    auto& c = w.kontrole().get<GridControl>(S(ime));
    auto* v = new GridView(&c.grid(), roditelj);
    v->setObjectName(S(ime));
    v->setSortOnHeaderClick(true);
    v->setEditable(false);
    v->horizontalHeader()->setToolTip(AlatiJoppd::savjetSortiranja());
    v->verticalHeader()->hide();
    const QPointer<Grid> g(&c.grid());
    v->setCellStyle([g](int col, int row) {
        CellLook look;
        if (g && adresa(g->cell(col, row))) look.foreground = QColor(0, 0, 238);
        return look;
    });
    QObject::connect(v, &QTableView::clicked, v, [&w, v](const QModelIndex& i) {
        Grid* grid = v->grid();
        const int row = v->currentRealRow();
        if (!grid || row < 0 || !adresa(grid->cell(i.column(), row))) return;
        w.motor().alati().otvoriPoveznicu(grid->cell(i.column(), row));
    });
    return v;
}

void straniceLiterature(Tfr_joppd_2015_do_28_02& w) {
    ControlRegistry& k = w.kontrole();
    QWidget* literatura = w.pc_joppd_1_0->widget(3);
    GridView* pomoc = referentniGrid(w, "sg_pomoc", literatura);
    // The numbers stay in place when the rows are sorted.
    QObject::connect(pomoc, &GridView::sortedByColumn, pomoc, [pomoc] {
        if (pomoc->grid()) pomoc->grid()->renumberColumn(0);
    });
    literatura->layout()->addWidget(pomoc);

    QWidget* upute = w.pc_joppd_1_0->widget(4);
    upute->layout()->addWidget(createControlWidget(k.get(S("mm_upute")), upute));

    QWidget* primjeri = w.pc_joppd_1_0->widget(5);
    GridView* sg = referentniGrid(w, "sg_primjeri", primjeri);
    primjeri->layout()->addWidget(sg);
    QObject::connect(sg->selectionModel(), &QItemSelectionModel::currentChanged, sg, [&w, sg] {
        try {
            w.motor().alati().sg_primjeriSelectCell(sg->currentRealRow());
        } catch (const Error& e) {
            prikaziGresku(e, &w);
        }
    });
    primjeri->layout()->addWidget(createControlWidget(k.get(S("mm_primjeri")), primjeri));
    const FieldTable polja = AlatiJoppd::referentna(5);
    primjeri->layout()->addWidget(
        buildPage(k, FieldTable(polja.begin() + 2, polja.end()), primjeri));
}

}  // namespace

void postaviAlateJoppd(Tfr_joppd_2015_do_28_02& w) {
    ControlRegistry& k = w.kontrole();
    AlatiJoppd& alati = w.motor().alati();

    umetni(w.pc_joppd_1_a->widget(0), buildPage(k, AlatiJoppd::poljaA()));
    umetni(w.pc_joppd_1_b->widget(1), buildPage(k, AlatiJoppd::poljaB(1)));
    umetni(w.pc_joppd_1_b->widget(5), buildPage(k, AlatiJoppd::poljaB(5)));
    straniceLiterature(w);

    // The municipality code of the tax administration's list, picked in
    // the code-list picker, goes into point 2 or 3.
    const std::pair<const char*, int> sifrarnik[] = {{"sb_fr_unos_nkd", 1}, {"SpeedButton4", 2}};
    for (const auto& [gumb, polje] : sifrarnik) {
        const int p = polje;
        k.get<ButtonControl>(S(gumb)).setOnChange([&w, p] {
            Tfr_uvoz& uvoz = fr_uvoz();
            if (!uvoz.FormModal(OdabirSifre::kGradovi)) return;
            w.motor().alati().sifraOpcine(p, uvoz.odabir().odabrano(OdabirSifre::kGrdSifra));
        });
    }

    // The code combos drop down as wide as their widest item.
    QStringList siroki{S("cb_baza_1"),  S("cb_baza_2"),      S("cb_baza_3"),  S("cb_baza_4"),
                       S("jpd_1_3_cb"), S("cb_tz_zupa"),     S("cb_tz_grad"), S("cb_zupa2"),
                       S("cb_grad2"),   S("cb_sifra_drzava")};
    for (int n = 7; n <= 10; ++n) siroki << S("cb_j_1_%1").arg(n);
    for (const QString& ime : siroki) {
        auto* combo = w.findChild<QComboBox*>(ime);
        if (!combo) continue;
        const auto siroko = [combo = QPointer<QComboBox>(combo)] {
            if (combo && combo->count() > 0) ProzorObrasca::SetComboDropDownWidth(combo, -1);
        };
        QObject::connect(&k.get(ime), &Control::updated, combo, siroko);
        siroko();
    }

    alati.postaviOtvoriAdresu(
        [](const QString& a) { return QDesktopServices::openUrl(QUrl(a, QUrl::StrictMode)); });
    alati.postaviPriloge([](int stranica) -> const Grid* {
        try {
            return &fr_joppd_prilozi().motor().grid(stranica);
        } catch (const Error&) {
            return nullptr;
        }
    });
    // The explanation of the first example, now with the annexes' texts.
    const Grid& primjeri = k.get<GridControl>(S("sg_primjeri")).grid();
    alati.sg_primjeriSelectCell(primjeri.currentRow());
}

}  // namespace veltrano
