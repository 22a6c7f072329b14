#include "forms/settlements/kompenzacije/ui/subjekti_prozor.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/okvir_obveznik.h"
#include "common/ui/poruka.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui/control_widgets.h"

namespace veltrano {
namespace {

QPointer<Tfr_subjekti>& jedini() {
    static QPointer<Tfr_subjekti> prozor;
    return prozor;
}

QToolButton* gumb(const QString& ime, const QString& natpis, const QString& savjet, QWidget* p) {
    auto* b = new QToolButton(p);
    b->setObjectName(ime);
    b->setText(natpis);
    b->setToolTip(savjet);
    return b;
}

}  // namespace

void zavrsiUnosCelija(QWidget* prozor) {
    // An open cell editor holds the focus in its table's viewport.
    QWidget* fokus = QApplication::focusWidget();
    if (!fokus) return;
    for (QAbstractItemView* v : prozor->findChildren<QAbstractItemView*>()) {
        if (fokus->parentWidget() != v->viewport()) continue;
        Q_EMIT v->itemDelegate()->commitData(fokus);
        Q_EMIT v->itemDelegate()->closeEditor(fokus);
    }
}

Tfr_subjekti::Tfr_subjekti(QWidget* parent)
    : Prozor(QStringLiteral("fr_subjekti"), QStringLiteral("Subjekti"), parent) {
    auto* okvir = new QVBoxLayout(this);
    auto* alati = new QHBoxLayout;
    SpeedButton27 = gumb(QStringLiteral("SpeedButton27"), QStringLiteral("+"),
                         QStringLiteral("Dodati novog subjekta (otvoriti šifru subjekta)."), this);
    SpeedButton28 = gumb(QStringLiteral("SpeedButton28"), QStringLiteral("Obrisati"),
                         QStringLiteral("Obrisati odabranog subjekta.\r\n.....................\r\n"
                                        "Ako je odabrani subjekt uključen u neku izjavu,\r\n"
                                        "subjekt se neće moći obrisati."),
                         this);
    SpeedButton26 = gumb(QStringLiteral("SpeedButton26"), QStringLiteral("Spremiti"),
                         QStringLiteral("Spremiti"), this);
    connect(SpeedButton27, &QToolButton::clicked, this, &Tfr_subjekti::SpeedButton27Click);
    connect(SpeedButton28, &QToolButton::clicked, this, &Tfr_subjekti::SpeedButton28Click);
    connect(SpeedButton26, &QToolButton::clicked, this, &Tfr_subjekti::SpeedButton26Click);
    for (QToolButton* b : {SpeedButton27, SpeedButton28, SpeedButton26}) alati->addWidget(b);
    alati->addStretch();
    okvir->addLayout(alati);

    auto* izbor = new QGridLayout;
    const auto red = [&](int r, const QString& natpis, Control& c) {
        QWidget* w = createControlWidget(c, this);
        w->setMinimumWidth(260);
        auto* l = new QLabel(natpis, this);
        l->setBuddy(w);
        izbor->addWidget(l, r, 0);
        izbor->addWidget(w, r, 1, Qt::AlignLeft);
    };
    red(0, QStringLiteral("Odabrati postojećeg ..."), motor_.cb_subjekti);
    red(1, QStringLiteral("Popuniti iz baze ..."), motor_.cb_baza);
    izbor->setColumnStretch(2, 1);
    okvir->addLayout(izbor);

    QWidget* tablica = createControlWidget(motor_.sg_subjekti, this);
    if (auto* t = qobject_cast<QTableView*>(tablica)) t->setWordWrap(true);
    okvir->addWidget(tablica, 1);
    resize(900, 500);
}

Tfr_subjekti::~Tfr_subjekti() {
    // The widgets go before the controls they show.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void Tfr_subjekti::FormCreate() {
    if (napravljen_) return;
    napravljen_ = true;
    try {
        motor_.FormCreate(sviKlijenti());
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_subjekti::FormClose() {
    zavrsiUnosCelija(this);
}

void Tfr_subjekti::radnja(void (komp::Subjekti::*korak)()) {
    try {
        (motor_.*korak)();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_subjekti::SpeedButton27Click() {
    radnja(&komp::Subjekti::SpeedButton27Click);
}

void Tfr_subjekti::SpeedButton28Click() {
    radnja(&komp::Subjekti::SpeedButton28Click);
}

void Tfr_subjekti::SpeedButton26Click() {
    zavrsiUnosCelija(this);
    radnja(&komp::Subjekti::SubjektiSpremi);
}

void Tfr_subjekti::closeEvent(QCloseEvent* event) {
    FormClose();
    // Closing only hides the window: the settlement pages read the table.
    setAttribute(Qt::WA_DeleteOnClose, false);
    Prozor::closeEvent(event);
}

Tfr_subjekti* fr_subjekti() {
    return jedini().data();
}

Tfr_subjekti& napraviSubjekte() {
    if (!jedini()) {
        jedini() = new Tfr_subjekti;
        jedini()->FormCreate();
    }
    return *jedini();
}

void zatvoriSubjekte() {
    if (Tfr_subjekti* s = jedini()) {
        s->FormClose();
        // At once: the next opening must find no parties window to reuse.
        delete s;
    }
}

}  // namespace veltrano
