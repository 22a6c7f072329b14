#include "forms/payroll/joppd/ui/joppd_prilozi_prozor.h"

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

#include "common/ui/gumb.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "forms/payroll/joppd/joppd_prilozi.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/grid.h"
#include "platform/grid/ui/grid_view.h"

namespace veltrano {
namespace {

using joppd::PriloziJoppd;

// Rows fitted to their wrapped texts keep this much room.
constexpr int kRezervaRedova = 4;

}  // namespace

Tfr_joppd_prilozi::Tfr_joppd_prilozi(const QString& mapa, QWidget* parent)
    : Prozor(QStringLiteral("fr_joppd_prilozi"), QStringLiteral("Prilozi"), parent),
      motor_(std::make_unique<PriloziJoppd>(mapa)) {
    setSizeGripEnabled(true);
    resize(820, 600);
    ControlRegistry& k = motor_->kontrole();
    auto* glavni = new QVBoxLayout(this);

    pc_prilozi = widgetKontrole<QTabWidget>(k.get(QStringLiteral("pc_prilozi")), this);
    // Each opening shows the one annex it asks for, and no way to another.
    pc_prilozi->tabBar()->hide();
    pc_prilozi->setDocumentMode(true);
    glavni->addWidget(pc_prilozi, 1);

    for (int st = 0; st < PriloziJoppd::kBrojStranica; ++st) {
        QWidget* stranica = pc_prilozi->widget(st);
        auto* l = qobject_cast<QVBoxLayout*>(stranica->layout());
        auto* naslov =
            widgetKontrole<QLabel>(k.get(QStringLiteral("lb_prilog_%1").arg(st + 1)), stranica);
        QFont f = naslov->font();
        f.setBold(true);
        naslov->setFont(f);
        l->addWidget(naslov);
        if (st == PriloziJoppd::kStjecatelj)
            l->addWidget(
                filtar(stranica, "cb_grana_1", "ed_cb_grana_1", "ed_Prl_2_opis", "cb_Prl1"));
        if (st == PriloziJoppd::kPrimici)
            l->addWidget(
                filtar(stranica, "cb_prilog_3", "ed_cb_prilog_3", "ed_prilog_3", "cbx_prilog_3"));
        if (st == PriloziJoppd::kNeoporezivi)
            l->addWidget(filtar(stranica, nullptr, nullptr, "ed_prilog_4", "cbx_prilog_4"));
        Grid& grid = motor_->grid(st);
        auto* view = new GridView(&grid, stranica);
        view->setObjectName(PriloziJoppd::imeGrida(st));
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setRowHeightSpare(kRezervaRedova);
        l->addWidget(view, 1);
        gridovi_.push_back(view);
        connect(view, &GridView::realRowActivated, this, [this] {
            if (motor_->imaOdabir()) accept();
        });
        connect(&grid, &Grid::currentCellChanged, this, &Tfr_joppd_prilozi::osvjeziDa);
        connect(&grid, &Grid::layoutChanged, this, &Tfr_joppd_prilozi::osvjeziDa);
    }
    connect(&k.get(QStringLiteral("pc_prilozi")), &Control::updated, this,
            &Tfr_joppd_prilozi::osvjeziDa);

    auto* gumbi = new QHBoxLayout;
    gumbi->addStretch(1);
    bt_da = gumb(QStringLiteral("bt_da"), QStringLiteral("&Da"), this);
    bt_ne = gumb(QStringLiteral("bt_ne"), QStringLiteral("&Ne"), this);
    bt_da->setDefault(true);
    gumbi->addWidget(bt_da);
    gumbi->addWidget(bt_ne);
    glavni->addLayout(gumbi);
    connect(bt_da, &QPushButton::clicked, this, [this] {
        if (motor_->imaOdabir()) accept();
    });
    connect(bt_ne, &QPushButton::clicked, this, &QDialog::reject);

    motor_->postaviPoruke([this](const QString& tekst) { prikaziPoruku(tekst, this); });
    motor_->FormCreate();
    osvjeziDa();
}

Tfr_joppd_prilozi::~Tfr_joppd_prilozi() = default;

QWidget* Tfr_joppd_prilozi::filtar(QWidget* roditelj, const char* kombinacija, const char* polje,
                                   const char* rijeci, const char* kvacica) {
    ControlRegistry& k = motor_->kontrole();
    auto* panel = new QWidget(roditelj);
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(4, 4, 4, 4);
    if (kombinacija) {
        Control& c = k.get(QString::fromUtf8(kombinacija));
        auto* combo = widgetKontrole<QComboBox>(c, panel);
        combo->setPlaceholderText(QStringLiteral("Odabrati ..."));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(16);
        // The list drops down as wide as its widest item.
        const auto siroko = [combo = QPointer<QComboBox>(combo)] {
            if (combo && combo->count() > 0) ProzorObrasca::SetComboDropDownWidth(combo, -1);
        };
        connect(&c, &Control::updated, combo, siroko);
        siroko();
        l->addWidget(combo, 1);
        auto* kategorija = widgetKontrole<QLineEdit>(k.get(QString::fromUtf8(polje)), panel);
        l->addWidget(kategorija, 2);
    }
    l->addWidget(new QLabel(QStringLiteral("Opis"), panel));
    auto* opis = widgetKontrole<QLineEdit>(k.get(QString::fromUtf8(rijeci)), panel);
    opis->setClearButtonEnabled(true);
    l->addWidget(opis, 2);
    auto* filtriraj = widgetKontrole<QCheckBox>(k.get(QString::fromUtf8(kvacica)), panel);
    filtriraj->setText(QStringLiteral("Filtriraj"));
    l->addWidget(filtriraj);
    return panel;
}

void Tfr_joppd_prilozi::osvjeziDa() {
    if (bt_da) bt_da->setEnabled(motor_->imaOdabir());
}

bool Tfr_joppd_prilozi::FormModal(int stranica) {
    motor_->otvoriStranicu(stranica);
    pc_prilozi->update();
    if (GridView* v = gridView(stranica)) v->setFocus();
    return Prozor::FormModal() && motor_->imaOdabir();
}

bool Tfr_joppd_prilozi::FormModal() {
    return FormModal(std::max(motor_->aktivnaStranica(), 0));
}

GridView* Tfr_joppd_prilozi::gridView(int stranica) const {
    return stranica >= 0 && stranica < int(gridovi_.size()) ? gridovi_[size_t(stranica)] : nullptr;
}

namespace {
QPointer<Tfr_joppd_prilozi>& jediniPrilozi() {
    static QPointer<Tfr_joppd_prilozi> jedini;
    return jedini;
}
}  // namespace

Tfr_joppd_prilozi& fr_joppd_prilozi() {
    QPointer<Tfr_joppd_prilozi>& jedini = jediniPrilozi();
    if (!jedini) jedini = new Tfr_joppd_prilozi;
    return *jedini;
}

void zatvoriJoppdPrilozi() {
    if (Tfr_joppd_prilozi* w = jediniPrilozi()) {
        w->close();
        w->deleteLater();
    }
    jediniPrilozi() = nullptr;
}

}  // namespace veltrano
