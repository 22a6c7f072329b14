#include "forms/settlements/kompenzacije/ui/kompenzacije_prozor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/otvaranje_postavki.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/prozor.h"
#include "forms/settlements/kompenzacije/ui/subjekti_prozor.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui/control_widgets.h"

namespace veltrano {
namespace {

// The settings window's page that puts settlement documents back.
constexpr int kStranicaKompenzacija = 12;

QTabWidget* bezKartica(QWidget* w) {
    auto* t = qobject_cast<QTabWidget*>(w);
    t->tabBar()->hide();
    t->setDocumentMode(true);
    return t;
}

}  // namespace

Tfr_kompenzacije::Tfr_kompenzacije(const OpisObrasca& opis, QWidget* parent)
    : ProzorObrasca(opis, parent) {
    fcButtonGroup1()->hide();
    menuBar()->hide();
    motor_ = std::make_unique<komp::Kompenzacije>(kontrole(), [] {
        Tfr_subjekti* s = fr_subjekti();
        return s ? &s->motor() : nullptr;
    });
    komp::Kompenzacije& m = *motor_;
    m.prikaziSubjekte = [] {
        Tfr_subjekti& s = napraviSubjekte();
        s.show();
        s.raise();
        s.activateWindow();
    };
    m.otvoriArhivu = [] { otvoriPostavke(kStranicaKompenzacija); };

    auto* stranica = new QWidget;
    auto* okvir = new QVBoxLayout(stranica);
    auto* vrh = new QHBoxLayout;
    QWidget* obrasci = createControlWidget(m.cb_obrasci, stranica);
    obrasci->setMinimumWidth(180);
    vrh->addWidget(obrasci);
    QWidget* naslov = createControlWidget(m.lb_obrazac, stranica);
    QFont f = naslov->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    naslov->setFont(f);
    vrh->addWidget(naslov, 1);
    okvir->addLayout(vrh);

    vrste_ = bezKartica(createControlWidget(m.pc_obrasci, stranica));
    for (int v = 0; v < komp::kVrsta; ++v) {
        auto* red = new QHBoxLayout;
        qobject_cast<QVBoxLayout*>(vrste_->widget(v)->layout())->addLayout(red, 1);
        QWidget* stablo = createControlWidget(*m.stabla[static_cast<size_t>(v)], vrste_->widget(v));
        if (auto* t = qobject_cast<QTreeWidget*>(stablo)) t->setHeaderHidden(true);
        stablo->setFixedWidth(170);
        red->addWidget(stablo);
        QTabWidget* u =
            bezKartica(createControlWidget(*m.stranice[static_cast<size_t>(v)], vrste_->widget(v)));
        unutarnje_[static_cast<size_t>(v)] = u;
        red->addWidget(u, 1);
    }
    // The statements' list page: the parties it offers.
    auto* stranke = new QFormLayout;
    const auto stranka = [&](const QString& natpis, Control& c) {
        QWidget* w = createControlWidget(c, unutarnje_[komp::Izjave]->widget(0));
        w->setMinimumWidth(260);
        stranke->addRow(natpis, w);
    };
    stranka(QStringLiteral("Vjerovnik"), m.cb_kompenzacije_podnositelji);
    stranka(QStringLiteral("Glavni dužnik"), m.cb_sg_kompenzacije_1);
    stranka(QStringLiteral("Subjekt"), m.cb_subjekti_2);
    auto* lista = qobject_cast<QVBoxLayout*>(unutarnje_[komp::Izjave]->widget(0)->layout());
    lista->addLayout(stranke);
    lista->addStretch();
    okvir->addWidget(vrste_, 1);
    dodajStranicu(stranica, opis.naslov);

    // The combos take list choices only.
    for (QComboBox* cb : stranica->findChildren<QComboBox*>()) cb->installEventFilter(this);

    const auto dijalog = [this](const QString& instanca) {
        auto* d = new Prozor(instanca, windowTitle(), this);
        d->setObjectName(instanca);
        return d;
    };
    fr_asignacije_popuni = dijalog(QStringLiteral("fr_asignacije_popuni"));
    fr_cesije_popuni = dijalog(QStringLiteral("fr_cesije_popuni"));
    fr_preuzimanja_popuni = dijalog(QStringLiteral("fr_preuzimanja_popuni"));

    try {
        m.FormCreate();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
    postaviVelicinu(QSize(1000, 680));
}

Tfr_kompenzacije::~Tfr_kompenzacije() {
    // The views go before the controls they show.
    delete vrste_;
}

void Tfr_kompenzacije::postaviStranicu(int stranica) {
    motor_->pc_obrasci.setActivePage(stranica);
}

QStringList Tfr_kompenzacije::stavkeObrazaca() const {
    return motor_->stavkeObrazaca();
}

void Tfr_kompenzacije::postaviIndeksObrasca(int indeks) {
    motor_->cb_obrasci.setItemIndex(indeks);
}

void Tfr_kompenzacije::pc_obrasciChange() {
    motor_->pc_obrasciChange();
}

void Tfr_kompenzacije::showEvent(QShowEvent* event) {
    ProzorObrasca::showEvent(event);
    motor_->FormShow();
}

void Tfr_kompenzacije::changeEvent(QEvent* event) {
    ProzorObrasca::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) motor_->FormActivate();
}

bool Tfr_kompenzacije::eventFilter(QObject* obj, QEvent* event) {
    if (qobject_cast<QComboBox*>(obj) && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete) {
            QApplication::beep();
            return true;
        }
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) return true;
    }
    return ProzorObrasca::eventFilter(obj, event);
}

void Tfr_kompenzacije::closeEvent(QCloseEvent* event) {
    zavrsiUnosCelija(this);
    ProzorObrasca::closeEvent(event);
    if (event->isAccepted()) FormClose();
}

void Tfr_kompenzacije::FormClose() {
    // The next opening makes a new window and a new parties window, which
    // reads the parties file anew.
    zatvoriSubjekte();
    for (Prozor** d : {&fr_asignacije_popuni, &fr_cesije_popuni, &fr_preuzimanja_popuni}) {
        if (*d) (*d)->deleteLater();
        *d = nullptr;
    }
    try {
        komp::Kompenzacije::Arhiv();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void registriraj_kompenzacije_ui(RegistarPogleda& r) {
    r.dodaj(komp::kForma, [](const OpisObrasca& o) { return new Tfr_kompenzacije(o); });
    r.dodajPomocni(QStringLiteral("fr_subjekti"), [] { return &napraviSubjekte(); });
}

}  // namespace veltrano
