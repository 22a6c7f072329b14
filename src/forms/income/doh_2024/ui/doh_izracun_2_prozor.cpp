/*
 * Builds the calculation window: three tab pages of fields, grids and buttons over one Izracun2
 * motor. The page builders run in the constructor, fetch controls by name and grids by reference
 * from the motor, and connect the buttons to its steps through radnja, which shows an Error over
 * the window. The Delete key in sg_964 reaches the motor through an event filter. Callers get the
 * shared window from fr_doh_izracun_2 and open a page with prikazi. The widgets must be destroyed
 * before the motor.
 */
#include "forms/income/doh_2024/ui/doh_izracun_2_prozor.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/poruka.h"
#include "platform/base/error.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {
namespace {

QString S(const char16_t* t) {
    return QString::fromUtf16(t);
}

QLabel* natpis(const QString& tekst, QWidget* roditelj) {
    auto* l = new QLabel(tekst, roditelj);
    // The line texts are long; without wrapping, a label would ask for its full width on one line.
    l->setWordWrap(true);
    return l;
}

// The Delete key on a period row of `sg_964` empties the current cell.
class Delete964 : public QObject {
public:
    // The view owns the filter as its child, so no pointer to it needs to be kept.
    Delete964(SheetView* view, doh::Izracun2& motor) : QObject(view), view_(view), motor_(motor) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (obj != view_ || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
            return QObject::eventFilter(obj, event);
        const QModelIndex i = view_->currentIndex();
        // Without a current cell the motor isn't asked and the view gets the key; otherwise true
        // from the motor stops the key here.
        return i.isValid() && motor_.tipkaDelete(i.column(), i.row());
    }

private:
    SheetView* view_;
    doh::Izracun2& motor_;
};

SheetView* pogled(SheetGrid& grid, QWidget* roditelj) {
    auto* v = new SheetView(&grid, roditelj);
    v->setObjectName(grid.name());
    v->sheetModel()->setWholeTextHints(true);
    v->setTabKeyNavigation(true);
    return v;
}

}  // namespace

// The motor is made in the initialiser list because the page builders called in the body already
// read it.
Tfr_doh_izracun_2::Tfr_doh_izracun_2(QWidget* parent)
    : QWidget(parent, Qt::Window), motor_(std::make_unique<doh::Izracun2>()) {
    setObjectName(QStringLiteral("fr_doh_izracun_2"));
    setWindowTitle(S(u"Izračun"));
    auto* l = new QVBoxLayout(this);
    stranice_ = new QTabWidget(this);
    stranice_->setObjectName(QStringLiteral("PageControl1"));
    // The order of the addTab calls sets the numbers that prikazi takes: 0 is 9.5.10., 1 is 9.6.4.
    // and 2 is 9.5.3.
    stranice_->addTab(stranica9510(), QStringLiteral("9.5.10."));
    stranice_->addTab(stranica964(), QStringLiteral("9.6.4."));
    stranice_->addTab(stranica953(), QStringLiteral("9.5.3."));
    l->addWidget(stranice_);
}

// Members are destroyed before the QWidget base deletes its children, so without the explicit
// delete the pages would outlive motor_ for a moment.
Tfr_doh_izracun_2::~Tfr_doh_izracun_2() {
    // The views and fields go before the grids and controls they show.
    delete stranice_;
}

// Takes a member pointer so that the buttons share one catch and an Error doesn't travel on into
// Qt's signal code.
void Tfr_doh_izracun_2::radnja(void (doh::Izracun2::*korak)()) {
    try {
        (motor_.get()->*korak)();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

QWidget* Tfr_doh_izracun_2::polje(const char* ime, QWidget* roditelj) {
    // The name must match a control of the motor; the page tables pass it as plain text, which the
    // compiler can't check.
    QWidget* w = createControlWidget(motor_->kontrole().get(QString::fromLatin1(ime)), roditelj);
    w->setMaximumWidth(160);
    return w;
}

QWidget* Tfr_doh_izracun_2::stranica9510() {
    // Made without a parent: addTab hands the page to the tab widget, which then deletes it with
    // everything on it.
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_9510"));
    auto* l = new QVBoxLayout(w);
    auto* forma = new QFormLayout;
    const std::pair<const char*, const char16_t*> polja[] = {
        {"ce_01_A", u"9.5.9. GODIŠNJA OBVEZA POREZA I PRIREZA (9.5.7. + 9.5.8.) [A]"},
        {"ce_01_B",
         u"4.1.5. MIROVINA OSTVARENA U TUZEMSTVU (prema obrascima IP / potvrdama isplatitelja) "
         u"[B]"},
        {"ce_01_C",
         u"4.1.6. MIROVINA OSTVARENA U INOZEMSTVU (prema potvrdama inozem. isplatitelja i "
         u"rješenju Porezne uprave)[C]"},
        {"ce_01_X", u"Ukupno[X]"},
        {"ce_01_D",
         u"4.1.2. PLAĆA OSTVARENA U TUZEMSTVU NA POTPOMOGNUTOM PODRUČJU I. SKUPINE I/ILI NA "
         u"PODRUČJU GRADA VUKOVARA (prema Obrascima IP) [D]"},
        {"ce_01_E",
         u"4.1.4. PLAĆA OSTVARENA IZ INOZEMSTVA ZA VRIJEME BORAVKA NA POTPOMOGNUTOM PODRUČJU I. "
         u"SKUPINE I/ILI NA PODRUČJU GRADA VUKOVARA (prema potvrdama inozemnih isplatitelja i "
         u"vlastitim evidencijama)[E]"},
        {"ce_01_Y", u"Ukupno[Y]"},
        {"ce_01_F", u"5. SVEUKUPNO DOHODAK[F]"},
        {"ce_01_H", u"udio dohotka od mirovine u ukupnom dohotku[H]"},
        {"ce_01_I", u"udio dohotka od nesamostalnog rada na P1 u ukupnom dohotku[I]"},
        {"ce_01_G", u"PROSJEČNA POREZNA STOPA[G]"},
    };
    for (const auto& [ime, tekst] : polja) forma->addRow(natpis(S(tekst), w), polje(ime, w));
    l->addLayout(forma);
    QLabel* formula = natpis(doh::Izracun2::formula_9_5_10(), w);
    formula->setObjectName(QStringLiteral("lb_formula"));
    l->addWidget(formula);
    QLabel* napomena = natpis(doh::Izracun2::napomena_9_5_10(), w);
    napomena->setObjectName(QStringLiteral("lb_napomena"));
    l->addWidget(napomena);
    auto* gumbi = new QHBoxLayout;
    const struct {
        const char* ime;
        const char16_t* tekst;
        const char16_t* savjet;
        void (doh::Izracun2::*korak)();
    } tipke[] = {
        {"Button1", u"Popuni", u"Popuni polja iz obrasca", &doh::Izracun2::Button1Click},
        {"Button2", u"Ubaci u obrazac", nullptr, &doh::Izracun2::Button2Click},
        {"Button3", u"Obriši 4.1.6. i 4.1.4.", nullptr, &doh::Izracun2::Button3Click},
    };
    for (const auto& t : tipke) {
        auto* b = new QPushButton(S(t.tekst), w);
        b->setObjectName(QString::fromLatin1(t.ime));
        if (t.savjet) b->setToolTip(S(t.savjet));
        // The step is captured by value, as the table is gone when the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, k = t.korak] { radnja(k); });
        gumbi->addWidget(b);
    }
    gumbi->addStretch(1);
    l->addLayout(gumbi);
    l->addStretch(1);
    return w;
}

QWidget* Tfr_doh_izracun_2::stranica964() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_964"));
    auto* l = new QVBoxLayout(w);
    auto* panel = new QHBoxLayout;
    auto* popuni = new QPushButton(QStringLiteral("Popuni"), w);
    popuni->setObjectName(QStringLiteral("sbPopuni"));
    connect(popuni, &QPushButton::clicked, this, [this] { radnja(&doh::Izracun2::sbPopuniClick); });
    auto* ubaci = new QPushButton(QStringLiteral("Ubaci u obrazac\n4.1.8. i 9.6.4."), w);
    ubaci->setObjectName(QStringLiteral("sbUbaciU"));
    connect(ubaci, &QPushButton::clicked, this, [this] { radnja(&doh::Izracun2::sbUbaciUClick); });
    panel->addWidget(popuni);
    panel->addWidget(ubaci);
    panel->addStretch(1);
    l->addLayout(panel);
    pogled964_ = pogled(motor_->sg_964(), w);
    // The signal brings only a text, wrapped in an Error here so that it is shown the same way as
    // a failed step.
    connect(pogled964_, &SheetView::editFailed, this,
            [this](const QString& p) { prikaziGresku(Error(p), this); });
    new Delete964(pogled964_, *motor_);
    // The stretch of 1 gives the grid the height left over by the buttons.
    l->addWidget(pogled964_, 1);
    return w;
}

QWidget* Tfr_doh_izracun_2::stranica953() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_953"));
    auto* l = new QVBoxLayout(w);
    auto* forma = new QFormLayout;
    const std::pair<const char*, const char16_t*> polja[] = {
        {"ce_953_423", u"4.2.3. Drugi dohodak"},
        {"ce_953_951", u"9.5.1. Porezna osnovica"},
        {"ce_953_952", u"9.5.2. Dio porezne osnovice do 210.000 za primjenu stope 24%"},
        {"ce_953_951_952", u"9.5.1.-9.5.2."},
        {"ce_953_953", u"9.5.3. Uvećanje porezne osnovice iz 9.5.2. za iznos do 12.500,00"},
    };
    for (const auto& [ime, tekst] : polja) forma->addRow(natpis(S(tekst), w), polje(ime, w));
    l->addLayout(forma);
    pogled953_ = pogled(motor_->sg_953(), w);
    l->addWidget(pogled953_, 1);
    return w;
}

void Tfr_doh_izracun_2::prikazi(int stranica, int sirina) {
    stranice_->setCurrentIndex(stranica);
    // The width is taken as given, but the height is only raised to a minimum: 300 becomes 500,
    // while 700 stays 700.
    resize(sirina, std::max(height(), 500));
    show();
    // Calling show on a window that is already visible doesn't restack it, so raise brings it to
    // the front.
    raise();
}

Tfr_doh_izracun_2& fr_doh_izracun_2() {
    static QPointer<Tfr_doh_izracun_2> jedini;
    // The QPointer turns null when the window is destroyed, so the next call builds a new window
    // with a new motor instead of using a dangling pointer.
    if (!jedini) jedini = new Tfr_doh_izracun_2;
    return *jedini;
}

}  // namespace veltrano
