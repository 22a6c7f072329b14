/*
 * Fills the tool rows of the records page and the settings page and ties their controls to the
 * record object m. Buttons, shortcuts and menu entries carry no logic of their own: they call the
 * same methods of m, so a command behaves alike from each place. The edit and combo widgets are
 * made over controls taken from m's registry, which must already hold them under the names used
 * here. The handlers keep m by reference, so m has to outlive the widgets they are connected to.
 */
#include "forms/books/erv/ui/erv_unos_prozor.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "forms/books/erv/erv.h"
#include "forms/books/erv/erv_unos.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/cell_choice.h"
#include "platform/grid/ui/cell_choice_view.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano::erv {
namespace {

using S = QString;

QToolButton* alat(const char* ime, const QString& natpis, QWidget* roditelj) {
    auto* b = new QToolButton(roditelj);
    b->setObjectName(QString::fromLatin1(ime));
    b->setText(natpis);
    b->setAutoRaise(true);
    return b;
}

// Puts a widget into a page's tool row, before the stretch that ends it.
void dodaj(QBoxLayout* traka, QWidget* w) {
    // An empty row is allowed. With 4 items of which the last is a stretch, the widget goes in at
    // 3 and the stretch moves to 4; without a stretch it is simply appended.
    const int kraj = traka->count();
    const bool razmak = kraj > 0 && traka->itemAt(kraj - 1)->spacerItem();
    traka->insertWidget(razmak ? kraj - 1 : kraj, w);
}

// Chooses column 4 of the first or the last row shown and scrolls to it.
void skoci(ObrazacErv& m, bool naKraj) {
    const Grid& g = m.sg_evidencija();
    // With no row shown below the fixed ones there is nothing to choose. The positions count
    // displayed rows, so realRow has to turn them into the grid's own row before the click.
    if (g.displayRowCount() <= kPrviDan) return;
    const int red = g.realRow(naKraj ? g.displayRowCount() - 1 : kPrviDan);
    m.izborCelija().click(kPocetak, red);
}

}  // namespace

void PostaviRucniUnos(ObrazacErv& m, QBoxLayout* traka, SheetView* tablica, QWidget* prozor) {
    QWidget* r = tablica->parentWidget();
    ControlRegistry& k = m.kontrole();

    QToolButton* spremi = alat("bt_spremi", S("Spremi"), r);
    QObject::connect(spremi, &QToolButton::clicked, prozor, [&m] { m.bt_spremiClick(); });
    dodaj(traka, spremi);
    QToolButton* gore = alat("bt_gore_1", S("Idi na početak"), r);
    QObject::connect(gore, &QToolButton::clicked, prozor, [&m] { skoci(m, false); });
    dodaj(traka, gore);
    QToolButton* dolje = alat("bt_dolje_1", S("Idi na kraj"), r);
    QObject::connect(dolje, &QToolButton::clicked, prozor, [&m] { skoci(m, true); });
    dodaj(traka, dolje);

    dodaj(traka, new QLabel(S("od"), r));
    QWidget* od = createControlWidget(k.get<EditControl>(S("tm_odEvd")), r);
    dodaj(traka, od);
    dodaj(traka, new QLabel(S("do"), r));
    QWidget* doW = createControlWidget(k.get<EditControl>(S("tm_doEvd")), r);
    dodaj(traka, doW);
    for (QWidget* w : {od, doW})
        w->setFixedWidth(w->fontMetrics().horizontalAdvance(S("00:00")) + 16);
    QWidget* subote = createControlWidget(k.get<ComboControl>(S("cbSubote")), r);
    subote->setToolTip(S("Odabrati opciju za subote i nedjelje kod ručnog popunjavanja."));
    dodaj(traka, subote);

    auto* ok = new QPushButton(S("&OK"), r);
    ok->setObjectName(S("bt_unosJedanEvd"));
    ok->setToolTip(S("Promijeni radno vrijeme u odabranim ćelijama"));
    QObject::connect(ok, &QPushButton::clicked, prozor, [&m] { m.bt_unosJedanEvdClick(); });
    dodaj(traka, ok);
    QToolButton* obrisi = alat("SpeedButton2", S("Obriši"), r);
    obrisi->setToolTip(S("Obriši sadržaj odabranih ćelija"));
    QObject::connect(obrisi, &QToolButton::clicked, prozor, [&m] { m.SpeedButton2Click(); });
    dodaj(traka, obrisi);

    auto* redovi = new QCheckBox(S("2-re&d/1-red"), r);
    redovi->setObjectName(S("MultiLineEvd"));
    redovi->setToolTip(S("Proširi, odnosno suzi redove"));
    // Checked before the signal is connected, so this does not set the row heights while the bar
    // is still being built.
    redovi->setChecked(true);
    dodaj(traka, redovi);

    // Two-line rows or one-line rows; the titles stay 40 pixels, "Ukupno" 20.
    const auto visine = [tablica, redovi] {
        // The view's rows, which follow the grid's once it has told them.
        const int redova = tablica->model()->rowCount();
        // For rows below kRedUkupno the box matters: checked gives 40 pixels, unchecked 20. The
        // rows above it and the total row keep their height in both states.
        for (int red = 0; red < redova; ++red)
            tablica->setRowHeight(red, red < kRedUkupno                            ? 40
                                       : red == kRedUkupno || !redovi->isChecked() ? 20
                                                                                   : 40);
    };
    QObject::connect(redovi, &QCheckBox::toggled, tablica, visine);
    // Heights are given to the view by row position, so they are set anew after each of these
    // changes. With tablica as the context object the connections end together with the table.
    QObject::connect(&m.sg_evidencija(), &Grid::layoutChanged, tablica, visine);
    QObject::connect(&m, &ObrazacErv::visineRedova, tablica, visine);
    QObject::connect(&m, &ObrazacErv::stanjePromijenjeno, tablica, visine);

    new CellChoiceMouse(tablica, m.izborCelija());
    tablica->setSelectionBehavior(QAbstractItemView::SelectItems);
    tablica->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The status label names the worker of the chosen row.
    if (auto* oznaka = prozor->findChild<QLabel*>(S("lb_radnik"))) {
        auto& lb = k.get<LabelControl>(S("lb_radnik"));
        QObject::connect(&lb, &Control::updated, oznaka,
                         [oznaka, &lb] { oznaka->setText(lb.text()); });
    }

    // Parent, context and holder of the action are all the table, so the keys work only while the
    // table or a child of it has the focus, and the entry shows in the table's own menu.
    const auto radnja = [tablica](const QString& natpis, const QKeySequence& tipke, auto cilj) {
        auto* a = new QAction(natpis, tablica);
        a->setShortcut(tipke);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(a, &QAction::triggered, tablica, cilj);
        tablica->addAction(a);
    };
    radnja(S("Popuni"), QKeySequence(S("Alt+O")), [&m] { m.bt_unosJedanEvdClick(); });
    radnja(S("Spremi"), QKeySequence(S("Ctrl+S")), [&m] { m.bt_spremiClick(); });
    // The print button is looked up when the command is used, not while the bar is built, so it
    // may be created later; if there is none, nothing happens.
    radnja(S("Ispis"), QKeySequence(S("Ctrl+P")), [prozor] {
        if (auto* ispis = prozor->findChild<QAbstractButton*>(S("bt_ispis"))) ispis->click();
    });
    radnja(S("Gore"), QKeySequence(S("Ctrl+Alt+P")), [&m] { skoci(m, false); });
    radnja(S("Dolje"), QKeySequence(S("Ctrl+Alt+K")), [&m] { skoci(m, true); });
    radnja(S("Obriši"), QKeySequence(S("Ctrl+B")), [] {});
    tablica->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void PostaviPopunjavanje(ObrazacErv& m, QBoxLayout* traka, QWidget* stranica) {
    QWidget* opseg = createControlWidget(m.kontrole().get<ComboControl>(S("cb_auto")), stranica);
    opseg->setToolTip(S("Odabrati način automatskog popunjavanja "));
    // The width is measured from the choice at index 1 in the control's own font, so the list must
    // have at least two choices.
    opseg->setMinimumWidth(opseg->fontMetrics().horizontalAdvance(OpsegIzbori().at(1)) + 40);
    dodaj(traka, opseg);
    auto* popuni = new QPushButton(S("&Popuni"), stranica);
    popuni->setObjectName(S("bt_auto_ok"));
    popuni->setToolTip(
        S("Popuni evidenciju radnog vremena prema postavkama automatskog unosa za odabrane "
          "radnike po odabranom kriteriju"));
    QObject::connect(popuni, &QPushButton::clicked, stranica, [&m] { m.bt_auto_okClick(); });
    dodaj(traka, popuni);
}

}  // namespace veltrano::erv
