/*
 * Builds the parts that surround the tables of the records window: the row of page buttons with
 * its help button, the navigator panel, and the jump commands of the settings page. The widgets
 * are made over the models that motor_->stranice() gives out, and the jump handlers call back into
 * that same object. gumbiStranica and navigator store bg_tablice_ and pn_lista_, which
 * gumbStranice and prikaziStranicu use unchecked, so the building methods have to run first.
 */
#include "forms/books/erv/erv_stranice.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/ui/pomoc.h"
#include "forms/books/erv/ui/erv_prozor.h"
#include "platform/controls/list_box.h"
#include "platform/controls/page_buttons.h"
#include "platform/controls/ui/list_box_widget.h"
#include "platform/controls/ui/page_buttons_widget.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {
namespace {

using S = QString;

const QString kUputeErv = S("ERV_upute.pdf");

// The action is both owned by vlasnik and added to it; the adding is what makes the shortcut work
// and lists the entry in an actions context menu. The shortcut answers only while vlasnik or one
// of its children has the focus, so another widget may use the same keys. An empty kratica gives a
// menu entry without a key.
QAction* radnja(QWidget* vlasnik, const QString& natpis, const QKeySequence& kratica,
                std::function<void()> sto) {
    auto* a = new QAction(natpis, vlasnik);
    a->setShortcut(kratica);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(a, &QAction::triggered, vlasnik, std::move(sto));
    vlasnik->addAction(a);
    return a;
}

}  // namespace

QWidget* Tfr_erv::gumbiStranica(QWidget* roditelj) {
    auto* red = new QWidget(roditelj);
    auto* l = new QHBoxLayout(red);
    l->setContentsMargins(0, 0, 0, 0);
    bg_tablice_ = createPageButtonsWidget(motor_->stranice().bg_tablice(), red);
    l->addWidget(bg_tablice_);
    l->addStretch(1);

    // The records' own guide, from the button, F1 and the pane's pop-up menu.
    const auto upute = [this] { UputeOtvori(this, kUputeErv); };
    auto* pomoc = new QToolButton(red);
    pomoc->setObjectName(S("SpeedButton1"));
    pomoc->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    pomoc->setToolTip(S("Upute za rad (F1)"));
    connect(pomoc, &QToolButton::clicked, this, upute);
    l->addWidget(pomoc);
    radnja(roditelj, S("Pomoc"), {}, upute);
    radnja(roditelj, S("Pomoć ERV"), QKeySequence(Qt::Key_F1), upute);
    roditelj->setContextMenuPolicy(Qt::ActionsContextMenu);
    return red;
}

// Finds the button by object name: stranica is an index into the model's own list of names, so the
// order of that list has to follow the page numbers.
QAbstractButton* Tfr_erv::gumbStranice(int stranica) const {
    return bg_tablice_->findChild<QAbstractButton*>(
        motor_->stranice().bg_tablice().buttonNames().value(stranica));
}

QWidget* Tfr_erv::navigator(QWidget* roditelj) {
    pn_lista_ = new QWidget(roditelj);
    pn_lista_->setObjectName(S("pn_lista"));
    pn_lista_->setFixedWidth(erv::kSirinaNavigatora);
    auto* v = new QVBoxLayout(pn_lista_);
    v->setContentsMargins(4, 0, 0, 0);
    auto* naslov = new QLabel(S("Navigacija"), pn_lista_);
    QFont f = naslov->font();
    f.setBold(true);
    naslov->setFont(f);
    v->addWidget(naslov);
    v->addWidget(createListBoxWidget(motor_->stranice().lb_stupci(), pn_lista_), 1);
    return pn_lista_;
}

void Tfr_erv::skokoviPostavki() {
    auto* alati = qobject_cast<QHBoxLayout*>(alati_[erv::StrAuto]->layout());
    erv::StraniceErv& st = motor_->stranice();
    const auto gore = [&st] { st.bt_gore_2Click(); };
    const auto dolje = [&st] { st.bt_dolje_2Click(); };
    // Holds only while the stretch is the last item. With 5 items it sits at 4: the first button
    // goes in at 4, the second at 5, and the stretch ends up at 6.
    int mjesto = alati->count() - 1;  // before the stretch
    for (const auto& [ime, natpis, sto] :
         {std::tuple{"bt_gore_2", S("Idi na početak"), std::function<void()>(gore)},
          std::tuple{"bt_dolje_2", S("Idi na kraj"), std::function<void()>(dolje)}}) {
        auto* b = new QToolButton(alati_[erv::StrAuto]);
        b->setObjectName(QString::fromLatin1(ime));
        b->setText(natpis);
        b->setToolTip(natpis);
        connect(b, &QToolButton::clicked, this, sto);
        alati->insertWidget(mjesto++, b);
    }
    // The settings table's pop-up menu.
    SheetView* t = tablice_[erv::StrAuto];
    radnja(t, S("Gore"), QKeySequence(S("Ctrl+Alt+P")), gore);
    radnja(t, S("Dolje"), QKeySequence(S("Ctrl+Alt+K")), dolje);
    t->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void Tfr_erv::prikaziStranicu(int stranica) {
    // Only the page's own tool panel shows; the navigator stands beside
    // every table but the companies'.
    for (int i = 0; i < static_cast<int>(alati_.size()); ++i)
        alati_[static_cast<size_t>(i)]->setVisible(i == stranica);
    stranice_->setCurrentIndex(stranica);
    pn_lista_->setVisible(erv::NavigatorVidljiv(stranica));
}

}  // namespace veltrano
