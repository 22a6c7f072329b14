/*
 * Shows the shared list of documents in an editable grid and passes removing, saving and filtering
 * on to the list object, which holds the data. The first dialog built registers itself as the one
 * fr_obrasci() returns, and withdraws when destroyed. FormModal runs the dialog, where one button
 * accepts and the other rejects, unless a handler has been set to answer instead.
 */
#include "common/ui/obrasci_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/lista_obrazaca.h"
#include "common/ui/poruka.h"
#include "platform/base/error.h"
#include "platform/grid/ui/grid_view.h"

namespace veltrano {
namespace {
// Returned by reference so that the constructor and destructor can set it.
Tfr_obrasci*& instanca() {
    static Tfr_obrasci* p = nullptr;
    return p;
}
Tfr_obrasci::OdabirHandler& odabir() {
    static Tfr_obrasci::OdabirHandler h;
    return h;
}
}  // namespace

Tfr_obrasci* fr_obrasci() {
    // Comes before the pointer is read, so a dialog built during this call is the one returned.
    // The result is null while none exists.
    pripremiProzorPokretanja(QStringLiteral("fr_obrasci"));
    return instanca();
}

void Tfr_obrasci::postaviHandlerOdabira(OdabirHandler handler) {
    odabir() = std::move(handler);
}

Tfr_obrasci::Tfr_obrasci(QWidget* parent)
    : Prozor(QStringLiteral("fr_obrasci"), QStringLiteral("Obrasci"), parent),
      lista_(listaObrazaca()) {
    // The first dialog keeps the place; a later one works but is not registered.
    if (!instanca()) instanca() = this;
    auto* l = new QVBoxLayout(this);

    auto* vrh = new QHBoxLayout;
    SpeedButton17 = new QToolButton(this);
    SpeedButton17->setObjectName(QStringLiteral("SpeedButton17"));
    SpeedButton17->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    SpeedButton17->setToolTip(QStringLiteral("Oduzima odabrani red"));
    SpeedButton18 = new QToolButton(this);
    SpeedButton18->setObjectName(QStringLiteral("SpeedButton18"));
    SpeedButton18->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SpeedButton18->setToolTip(QStringLiteral("Spremi"));
    ed_filter = new QLineEdit(this);
    ed_filter->setObjectName(QStringLiteral("ed_filter"));
    ed_filter->setPlaceholderText(QStringLiteral("Upiši dio teksta"));
    ed_filter->setToolTip(QStringLiteral("Upisati dio ili cijelu riječ. "));
    cb_filter = new QCheckBox(QStringLiteral("Uključi filter/Isključi filter"), this);
    cb_filter->setObjectName(QStringLiteral("cb_filter"));
    cb_filter->setToolTip(
        QStringLiteral("Pokreni filtriranje. Ako ne pronalazi zadanu riječ, "
                       "prikazaće samo jedan red. "));
    cb_stupci = new QComboBox(this);
    cb_stupci->setObjectName(QStringLiteral("cb_stupci"));
    cb_stupci->addItems(
        {QStringLiteral("Datum/Sat"), QStringLiteral("Naziv obrasca"), QStringLiteral("Put")});
    cb_stupci->setPlaceholderText(QStringLiteral("Odaberi kolonu"));
    // Adding items to an empty combo selects the first one. Clearing that shows the placeholder,
    // and the filter gets an empty column name until the user picks one.
    cb_stupci->setCurrentIndex(-1);
    cb_stupci->setToolTip(QStringLiteral("Odaberi jednu od ponuđenih kolona unutar tablice."));
    vrh->addWidget(SpeedButton17);
    vrh->addWidget(SpeedButton18);
    vrh->addWidget(ed_filter, 1);
    vrh->addWidget(cb_filter);
    vrh->addWidget(cb_stupci);
    l->addLayout(vrh);

    sg_obrasci = new GridView(&lista_.sg_obrasci, this);
    sg_obrasci->setObjectName(QStringLiteral("sg_obrasci"));
    sg_obrasci->setEditable(true);
    l->addWidget(sg_obrasci, 1);

    auto* dno = new QHBoxLayout;
    bt_otvori = new QPushButton(QStringLiteral("&Otvori"), this);
    bt_otvori->setObjectName(QStringLiteral("bt_otvori"));
    bt_otvori->setDefault(true);
    bt_zatvori = new QPushButton(QStringLiteral("&Zatvori"), this);
    bt_zatvori->setObjectName(QStringLiteral("bt_zatvori"));
    dno->addStretch();
    dno->addWidget(bt_otvori);
    dno->addWidget(bt_zatvori);
    l->addLayout(dno);

    connect(SpeedButton17, &QToolButton::clicked, this, &Tfr_obrasci::SpeedButton17Click);
    connect(SpeedButton18, &QToolButton::clicked, this, &Tfr_obrasci::SpeedButton18Click);
    // Uses clicked, not toggled, so a change of the box made with setChecked does not start the
    // filter.
    connect(cb_filter, &QCheckBox::clicked, this, &Tfr_obrasci::cb_filterClick);
    connect(bt_otvori, &QPushButton::clicked, this, &QDialog::accept);
    connect(bt_zatvori, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 420);
}

Tfr_obrasci::~Tfr_obrasci() {
    // Destroying an unregistered second dialog must not clear the first one's entry.
    if (instanca() == this) instanca() = nullptr;
}

void Tfr_obrasci::FormCreate() {
    lista_.FormCreate();
}

bool Tfr_obrasci::FormModal() {
    // The handler's answer stands for the user's, and the dialog is not shown. An empty handler
    // tests false and falls through to the real dialog.
    if (odabir()) return odabir()(lista_);
    return Prozor::FormModal();
}

void Tfr_obrasci::SpeedButton17Click() {
    lista_.SpeedButton17Click();
}

void Tfr_obrasci::SpeedButton18Click() {
    // Caught here because an exception must not pass through Qt's signal delivery; the dialog
    // stays open after the message.
    try {
        lista_.SpeedButton18Click();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_obrasci::cb_filterClick() {
    lista_.cb_filterClick(cb_stupci->currentText(), ed_filter->text(), cb_filter->isChecked());
    // The filter works on the list, so the view is then moved to the list's current row.
    sg_obrasci->setCurrentRealRow(lista_.sg_obrasci.currentRow());
}

}  // namespace veltrano
