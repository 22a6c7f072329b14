/*
 * Builds the side-tabbed lookup page over grids and filter controls that it borrows and does not
 * own. The two filtered tabs come from stranicaFiltra, which also hands back the grid view, and
 * activating a row there passes its number to the Pomoc object.
 */
#include "forms/gfi/gfi_pod/ui/pomoc_stranica.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {

PomocStranica::PomocStranica(gfi::Pomoc& pomoc, Grid& sg_gradovi, Grid& sg_NKD, QWidget* parent)
    : QTabWidget(parent) {
    setTabPosition(QTabWidget::West);
    oznake_ = new SheetView(&pomoc.sg_podaci(), this);
    oznake_->setObjectName(QStringLiteral("sg_podaci"));
    oznake_->setSelectionBehavior(QAbstractItemView::SelectRows);
    addTab(oznake_, QStringLiteral("Oznake"));

    // The call fills gradovi_ through its last argument, so the name and connection must come
    // after it.
    addTab(stranicaFiltra(sg_gradovi, pomoc.ed_grad_filter(), pomoc.cb_filter_gradovi(), gradovi_),
           QStringLiteral("Gradovi"));
    gradovi_->setObjectName(QStringLiteral("sg_gradovi"));
    // The lambda keeps a reference, so pomoc must outlive this view.
    connect(gradovi_, &GridView::realRowActivated, this,
            [&pomoc](int red) { pomoc.sg_gradoviDblClickCell(red); });

    // The empty hidden tab holds index 2, which leaves NKD at 3.
    setTabVisible(addTab(new QWidget, QStringLiteral("Radni")), false);

    addTab(stranicaFiltra(sg_NKD, pomoc.ed_NKD(), pomoc.cb_nkd(), nkd_), QStringLiteral("NKD"));
    nkd_->setObjectName(QStringLiteral("sg_NKD"));
    connect(nkd_, &GridView::realRowActivated, this,
            [&pomoc](int red) { pomoc.sg_NKDDblClickCell(red); });
}

QWidget* PomocStranica::stranicaFiltra(Grid& grid, EditControl& tekst, CheckBoxControl& kvacica,
                                       GridView*& pogled) {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* traka = new QHBoxLayout;
    // The box and check box are made from the controls, so filter state lives there and not in the
    // page.
    auto* unos = qobject_cast<QLineEdit*>(createControlWidget(tekst, w));
    unos->setClearButtonEnabled(true);
    traka->addWidget(unos);
    auto* box = qobject_cast<QCheckBox*>(createControlWidget(kvacica, w));
    box->setText(QStringLiteral("Filtriraj"));
    traka->addWidget(box);
    traka->addStretch(1);
    l->addLayout(traka);
    pogled = new GridView(&grid, w);
    pogled->setEditable(false);
    l->addWidget(pogled, 1);
    return w;
}

}  // namespace veltrano
