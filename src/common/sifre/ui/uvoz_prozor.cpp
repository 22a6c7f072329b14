#include "common/sifre/ui/uvoz_prozor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/sifre/odabir_sifre.h"
#include "common/ui/gumb.h"
#include "common/ui/okvir_prozor.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/grid.h"
#include "platform/grid/ui/grid_view.h"

namespace veltrano {
namespace {

// Rows fitted to their texts keep this much room.
constexpr int kRezervaRedova = 10;

}  // namespace

Tfr_uvoz::Tfr_uvoz(OdabirSifre& odabir, QWidget* parent)
    : Prozor(QStringLiteral("fr_uvoz"), QStringLiteral("Uvoz"), parent), odabir_(odabir) {
    setSizeGripEnabled(true);
    resize(760, 560);
    ControlRegistry& k = odabir_.kontrole();
    auto* glavni = new QVBoxLayout(this);

    pc_tablice = widgetKontrole<QTabWidget>(k.get(QStringLiteral("pc_tablice")), this);
    // Each opening shows the one list it asks for, and no way to another.
    pc_tablice->tabBar()->hide();
    pc_tablice->setDocumentMode(true);
    glavni->addWidget(pc_tablice, 1);

    for (int st = 0; st < OdabirSifre::kBrojStranica; ++st) {
        QWidget* stranica = pc_tablice->widget(st);
        auto* l = qobject_cast<QVBoxLayout*>(stranica->layout());
        if (st == OdabirSifre::kNkd) l->addWidget(filtarNkd(stranica));
        if (st == OdabirSifre::kGradovi) l->addWidget(filtarGradova(stranica));
        Grid& grid = odabir_.grid(st);
        auto* view = new GridView(&grid, stranica);
        view->setObjectName(OdabirSifre::imeGrida(st));
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setRowHeightSpare(kRezervaRedova);
        l->addWidget(view, 1);
        gridovi_.push_back(view);
        connect(view, &GridView::realRowActivated, this, [this] {
            if (odabir_.imaOdabir()) accept();
        });
        connect(&grid, &Grid::currentCellChanged, this, &Tfr_uvoz::osvjeziDa);
        connect(&grid, &Grid::layoutChanged, this, &Tfr_uvoz::osvjeziDa);
    }
    connect(&k.get(QStringLiteral("pc_tablice")), &Control::updated, this, &Tfr_uvoz::osvjeziDa);

    auto* gumbi = new QHBoxLayout;
    gumbi->addStretch(1);
    bt_da = gumb(QStringLiteral("bt_da"), QStringLiteral("&Da"), this);
    bt_ne = gumb(QStringLiteral("bt_ne"), QStringLiteral("&Ne"), this);
    bt_da->setDefault(true);
    gumbi->addWidget(bt_da);
    gumbi->addWidget(bt_ne);
    glavni->addLayout(gumbi);
    connect(bt_da, &QPushButton::clicked, this, [this] {
        if (odabir_.imaOdabir()) accept();
    });
    connect(bt_ne, &QPushButton::clicked, this, &QDialog::reject);
    osvjeziDa();
}

QWidget* Tfr_uvoz::filtarNkd(QWidget* roditelj) {
    ControlRegistry& k = odabir_.kontrole();
    auto* panel = new QWidget(roditelj);
    auto* l = new QGridLayout(panel);
    l->setContentsMargins(4, 4, 4, 4);
    const std::pair<const char*, const char*> kombinacije[] = {
        {"cb_nkd_podrucje", "Područje"},
        {"cb_nkd_odjeljak", "Odjeljak"},
        {"cb_nkd_skupina", "Skupina"},
    };
    int red = 0;
    for (const auto& [ime, natpis] : kombinacije) {
        Control& c = k.get(QString::fromUtf8(ime));
        auto* combo = widgetKontrole<QComboBox>(c, panel);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(20);
        // The list drops down as wide as its widest item.
        const auto siroko = [combo = QPointer<QComboBox>(combo)] {
            if (combo) ProzorObrasca::SetComboDropDownWidth(combo, -1);
        };
        connect(&c, &Control::updated, combo, siroko);
        siroko();
        l->addWidget(new QLabel(QString::fromUtf8(natpis), panel), red, 0);
        l->addWidget(combo, red, 1);
        ++red;
    }
    l->addWidget(new QLabel(QStringLiteral("Naziv"), panel), 0, 2);
    auto* naziv = widgetKontrole<QLineEdit>(k.get(QStringLiteral("ed_nkd_naziv")), panel);
    naziv->setClearButtonEnabled(true);
    l->addWidget(naziv, 0, 3);
    l->addWidget(new QLabel(QStringLiteral("Šifra"), panel), 1, 2);
    auto* sifra = widgetKontrole<QLineEdit>(k.get(QStringLiteral("ed_nkd_sifra")), panel);
    sifra->setClearButtonEnabled(true);
    l->addWidget(sifra, 1, 3);
    auto* filtar = widgetKontrole<QCheckBox>(k.get(QStringLiteral("cb_ObrPro")), panel);
    filtar->setText(QStringLiteral("Filtriraj"));
    l->addWidget(filtar, 2, 3);
    l->setColumnStretch(1, 1);
    l->setColumnStretch(3, 1);
    return panel;
}

QWidget* Tfr_uvoz::filtarGradova(QWidget* roditelj) {
    ControlRegistry& k = odabir_.kontrole();
    auto* panel = new QWidget(roditelj);
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(new QLabel(QStringLiteral("Naziv"), panel));
    auto* naziv = widgetKontrole<QLineEdit>(k.get(QStringLiteral("ed_grd_naziv")), panel);
    naziv->setClearButtonEnabled(true);
    l->addWidget(naziv, 2);
    l->addWidget(new QLabel(QStringLiteral("Šifra (OPCINA_5)"), panel));
    auto* sifra = widgetKontrole<QLineEdit>(k.get(QStringLiteral("ed_grd_sifra")), panel);
    sifra->setClearButtonEnabled(true);
    l->addWidget(sifra, 1);
    auto* filtar = widgetKontrole<QCheckBox>(k.get(QStringLiteral("cb_sg_grd_2013")), panel);
    filtar->setText(QStringLiteral("Filtriraj"));
    l->addWidget(filtar);
    return panel;
}

void Tfr_uvoz::osvjeziDa() {
    if (bt_da) bt_da->setEnabled(odabir_.imaOdabir());
}

bool Tfr_uvoz::FormModal(int stranica) {
    odabir_.otvoriStranicu(stranica);
    if (GridView* v = gridView(stranica)) v->setFocus();
    return Prozor::FormModal() && odabir_.imaOdabir();
}

bool Tfr_uvoz::FormModal() {
    return FormModal(std::max(odabir_.aktivnaStranica(), 0));
}

int Tfr_uvoz::TraziBrReda(Grid& grid, int stupac, const QString& tekst) {
    return odabir_.TraziBrReda(grid, stupac, tekst);
}

GridView* Tfr_uvoz::gridView(int stranica) const {
    return stranica >= 0 && stranica < int(gridovi_.size()) ? gridovi_[size_t(stranica)] : nullptr;
}

Tfr_uvoz& fr_uvoz() {
    static QPointer<Tfr_uvoz> jedini;
    if (!jedini) jedini = new Tfr_uvoz(odabirSifre());
    return *jedini;
}

}  // namespace veltrano
