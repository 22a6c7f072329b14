/*
 * Builds the window of reference tables: a tree on the left, a stack of pages on the right, and a
 * bottom row with the update button and status text. Each page is made once in the constructor and
 * found later by its number, each grid view by its name. Choosing a tree leaf hands the page
 * number to the Tablice engine, which loads the tables and decides the active page; the window
 * then shows that page and the engine's status text. Filters, searching and copying also run in
 * the engine, over controls and grids it owns. Errors raised while loading or updating end as a
 * message here.
 */
#include "common/tablice/ui/tablice_prozor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <set>

#include "common/paths.h"
#include "common/tablice/tablice.h"
#include "common/tablice/ui/misljenja_prozor.h"
#include "common/ui/gumb.h"
#include "common/ui/pomoc.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "platform/base/error.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/ui/grid_view.h"

namespace veltrano {
namespace {

const QString kHintFiltra = QStringLiteral(
    "Upišite dio traženog teksta, npr. \"zag\" ili \"ZAG\" za Zagreb: traži se bilo gdje u "
    "ćeliji, a velika i mala slova su svejedno.\nFiltrira se kad je uključeno \"Filtriraj\".");

QString s(const char16_t* t) {
    return QString::fromUtf16(t);
}

// A negative value means no colour and gives an invalid QColor. Any other is read as 0xRRGGBB and
// made opaque, so 0x00FF00 gives full green although its alpha byte is zero.
QColor boja(int rgb) {
    return rgb < 0 ? QColor() : QColor(QRgb(rgb));
}

// The wait cursor while a table loads or the archive downloads.
struct Pijesak {
    Pijesak() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Runs on unwinding too, so when an Error leaves the scope the cursor is back to normal before
    // the catch block shows its message.
    ~Pijesak() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The namespace must be written out: inside the class a plain tablice() names the member function,
// which would read the reference before it is bound.
Tfr_tablice::Tfr_tablice(QWidget* parent) : Tfr_tablice(veltrano::tablice(), parent) {}

Tfr_tablice::Tfr_tablice(Tablice& tablice, QWidget* parent)
    : Prozor(QStringLiteral("fr_tablice"), QStringLiteral("Korisno"), parent), tablice_(tablice) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(1240, 680);
    auto* glavni = new QVBoxLayout(this);
    auto* razdjelnik = new QSplitter(this);
    glavni->addWidget(razdjelnik, 1);

    // The splitter takes in a widget created as its child without an addWidget call, in order of
    // creation. The tree must therefore come before the page stack, as the stretch factor and
    // sizes below count on tree 0, pages 1.
    tv_tablice = new QTreeWidget(razdjelnik);
    tv_tablice->setObjectName(QStringLiteral("tv_tablice"));
    tv_tablice->setHeaderHidden(true);
    tv_tablice->setWordWrap(true);
    tv_tablice->header()->setStretchLastSection(true);
    QTreeWidgetItem* grupa = nullptr;
    for (const CvorStabla& c : Tablice::stablo()) {
        // The tree has two levels at most: an entry with a razina other than 0 goes under the
        // latest razina 0 entry, however deep its number. Before the first such entry there is no
        // group, and it lands at the top.
        auto* item =
            c.razina == 0 || !grupa ? new QTreeWidgetItem(tv_tablice) : new QTreeWidgetItem(grupa);
        item->setText(0, s(c.naslov));
        item->setToolTip(0, s(c.naslov));
        if (c.stranica >= 0) {
            // The page number is kept as text. A heading stores nothing, which is how
            // tv_tabliceChange tells it from a leaf.
            item->setData(0, Qt::UserRole, QString::number(c.stranica));
        } else {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
        }
        if (c.razina == 0) grupa = item;
    }
    tv_tablice->expandAll();

    pg_liste = new QStackedWidget(razdjelnik);
    pg_liste->setObjectName(QStringLiteral("pg_liste"));
    // Several tables may share a page, so the set leaves one entry for each number and sorts them:
    // tables on pages 5, 3 and 3 give pages 3 and 5. A table with a negative page gets none.
    std::set<int> brojevi;
    for (const OpisTablice& o : Tablice::opisi())
        if (o.stranica >= 0) brojevi.insert(o.stranica);
    for (int broj : brojevi) {
        QWidget* st = napraviStranicu(broj);
        st->setObjectName(QStringLiteral("ts_%1").arg(broj));
        stranice_.insert(broj, st);
        pg_liste->addWidget(st);
    }
    misljenja = new MisljenjaStranica(pg_liste);
    misljenja->setObjectName(QStringLiteral("ts_18"));
    stranice_.insert(18, misljenja);
    pg_liste->addWidget(misljenja);
    razdjelnik->setStretchFactor(1, 1);
    razdjelnik->setSizes({250, 990});

    auto* dno = new QHBoxLayout;
    bt_azuriraj = gumb(QStringLiteral("bt_azuriraj"), QStringLiteral("Ažuriraj tablice"), this);
    bt_azuriraj->setToolTip(QStringLiteral(
        "Preuzima najnovije tablice s poslužitelja iz postavki (korisničko ime i lozinka "
        "upisuju se u postavkama)."));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    statusPanel = new QLabel(StatusBar1);
    StatusBar1->addWidget(statusPanel, 1);
    dno->addWidget(bt_azuriraj);
    dno->addWidget(StatusBar1, 1);
    glavni->addLayout(dno);

    // Connected last, when the pages and the status label that the handler uses exist.
    connect(tv_tablice, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { tv_tabliceChange(item); });
    connect(bt_azuriraj, &QPushButton::clicked, this, &Tfr_tablice::bt_azurirajClick);
    connect(misljenja, &MisljenjaStranica::statusPromijenjen, statusPanel, &QLabel::setText);
    // A hidden window stays hidden.
    connect(&tablice_, &Tablice::prireziAzurirani, this, [this] {
        if (isVisible()) close();
    });
}

void Tfr_tablice::FormCreate() {
    tablice_.FormCreate();
}

// Page 13 holds links and no grid. A page with one grid is that grid's widget itself; any other
// number of grids is placed in a splitter, side by side.
QWidget* Tfr_tablice::napraviStranicu(int broj) {
    if (broj == 13) return stranicaLinkova();
    const QStringList gridovi = Tablice::gridoviStranice(broj);
    if (gridovi.size() == 1) return stranicaGrida(gridovi.front(), pg_liste);
    // The surtax table with the income-tax rates beside it.
    auto* razdjelnik = new QSplitter(pg_liste);
    // The returned widget can be ignored, because having the splitter as parent already puts it
    // there. The call also enters the view in gridovi_.
    for (const QString& g : gridovi) stranicaGrida(g, razdjelnik);
    razdjelnik->setStretchFactor(0, 1);
    razdjelnik->setSizes({690, 290});
    return razdjelnik;
}

QWidget* Tfr_tablice::stranicaGrida(const QString& ime, QWidget* roditelj) {
    auto* st = new QWidget(roditelj);
    auto* l = new QVBoxLayout(st);
    l->setContentsMargins(0, 0, 0, 0);
    // Must come before the sg_ObrPro connection below, since the bar creates the lb_vidi_propis
    // label which that handler writes to.
    l->addWidget(filtarskaTraka(ime, st));

    Grid& grid = tablice_.grid(ime);
    // The description is dereferenced at once, so ime has to be the name of a described table.
    const OpisTablice& o = *Tablice::opis(ime);
    auto* view = new GridView(&grid, st);
    view->setObjectName(ime);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setTextElideMode(Qt::ElideNone);
    // Only a table with more than one fixed row names its header row here; with one or none, -1 is
    // passed.
    view->setHeaderRow(o.fiksniRedovi > 1 ? o.redZaglavlja : -1);
    view->setSortOnHeaderClick(o.sortiranje);
    // Column names of narrow columns wrap onto a second line.
    view->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Room for two lines and 6 pixels more: a font 16 pixels high gives 38.
    view->horizontalHeader()->setMinimumHeight(2 * view->fontMetrics().height() + 6);
    // The name is captured by copy because the parameter is gone when the view calls this. The
    // grid is captured by reference and must outlive the view.
    view->setCellStyle([&grid, ime](int col, int row) {
        const IzgledCelije iz = Tablice::izgled(grid, ime, col, row);
        CellLook look{boja(iz.pozadina), boja(iz.boja), iz.podebljano, {}};
        if (iz.poravnanje == IzgledCelije::Poravnanje::Desno) look.alignment = Qt::AlignRight;
        if (iz.poravnanje == IzgledCelije::Poravnanje::Sredina) look.alignment = Qt::AlignHCenter;
        return look;
    });
    view->setRowSpan([&grid, ime](int row) { return Tablice::spojeniStupci(grid, ime, row); });
    l->addWidget(view, 1);
    gridovi_.insert(ime, view);

    if (ime == u"sg_ObrPro")
        connect(&grid, &Grid::currentCellChanged, this, [this](int, int red) {
            // The link follows the current row. Escaping keeps a quote or an ampersand in the
            // address from breaking the href, so a&b is written as a&amp;b. Without an address the
            // label is plain text and cannot be clicked.
            const QString adresa = tablice_.adresaPropisa(red);
            lb_vidi_propis->setText(adresa.isEmpty()
                                        ? QStringLiteral("Vidi propis ...")
                                        : QStringLiteral("<a href=\"%1\">Vidi propis ...</a>")
                                              .arg(adresa.toHtmlEscaped()));
        });
    return st;
}

// Builds the bar from the filter conditions listed for this grid, then adds the extras that a few
// grids have. The field widgets are made over controls in the engine's registry, so the engine can
// read the conditions without asking the window.
QWidget* Tfr_tablice::filtarskaTraka(const QString& grid, QWidget* roditelj) {
    auto* traka = new QWidget(roditelj);
    auto* l = new QHBoxLayout(traka);
    l->setContentsMargins(4, 4, 4, 0);
    ControlRegistry& k = tablice_.kontrole();
    QString kvacica;
    for (const UvjetFiltra& u : Tablice::filtri()) {
        if (grid != s(u.grid)) continue;
        // One check box serves all conditions of the grid, so the name is only remembered here and
        // the box is added once, after the loop. A grid with no conditions gets none.
        kvacica = s(u.kvacica);
        if (u.kombinacija) {
            auto* stupac = qobject_cast<QComboBox*>(
                createControlWidget(k.get<ComboControl>(s(u.kombinacija)), traka));
            // Keeps a long column name from widening the bar: the combo is sized for eight
            // characters, not for its longest item.
            stupac->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            stupac->setMinimumContentsLength(8);
            l->addWidget(stupac);
        }
        // Tests the first character, so an empty caption adds no label.
        if (*u.natpis) l->addWidget(new QLabel(s(u.natpis), traka));
        auto* unos =
            qobject_cast<QLineEdit*>(createControlWidget(k.get<EditControl>(s(u.unos)), traka));
        unos->setToolTip(kHintFiltra);
        unos->setPlaceholderText(QStringLiteral("dio teksta"));
        unos->setClearButtonEnabled(true);
        unos->setMinimumWidth(u.kombinacija ? 60 : 90);
        l->addWidget(unos);
    }
    if (!kvacica.isEmpty()) {
        auto* box =
            qobject_cast<QCheckBox*>(createControlWidget(k.get<CheckBoxControl>(kvacica), traka));
        box->setText(QStringLiteral("Filtriraj"));
        l->addWidget(box);
    }

    if (grid == u"sg_upl_rac" || grid == u"sg_ur_hok") {
        l->addSpacing(16);
        l->addWidget(new QLabel(QStringLiteral("Vodeći broj = "), traka));
        auto* broj = new QLabel(QStringLiteral("1001005"), traka);
        QFont f = broj->font();
        f.setBold(true);
        broj->setFont(f);
        l->addWidget(broj);
        const bool hok = grid == u"sg_ur_hok";
        auto* kopiraj = gumb(hok ? QStringLiteral("bt_ur_hok") : QStringLiteral("bt_kopiraj"),
                             QStringLiteral("&Kopiraj"), traka);
        kopiraj->setToolTip(QStringLiteral(
            "Kopira žiro račun: vodeći broj \"1001005-\" i broj iz odabrane ćelije."));
        // The engine composes the text to copy; hok only picks which of its two tables is asked.
        connect(kopiraj, &QPushButton::clicked, this, [this, hok] {
            QGuiApplication::clipboard()->setText(hok ? tablice_.bt_ur_hokClick()
                                                      : tablice_.bt_kopirajClick());
        });
        l->addWidget(kopiraj);
    } else if (grid == u"sg_novac") {
        auto* trazi = gumb(QStringLiteral("bt_trazi"), QStringLiteral("&Traži"), traka);
        auto* dalje = gumb(QStringLiteral("bt_trazi_dalje"), QStringLiteral("Traži &dalje"), traka);
        connect(trazi, &QPushButton::clicked, this, &Tfr_tablice::bt_traziClick);
        connect(dalje, &QPushButton::clicked, this, &Tfr_tablice::bt_trazi_daljeClick);
        l->addWidget(trazi);
        l->addWidget(dalje);
    } else if (grid == u"sg_ObrPro") {
        lb_vidi_propis = new QLabel(QStringLiteral("Vidi propis ..."), traka);
        lb_vidi_propis->setObjectName(QStringLiteral("lb_vidi_propis"));
        lb_vidi_propis->setOpenExternalLinks(true);
        l->addSpacing(16);
        l->addWidget(lb_vidi_propis);
    }
    l->addStretch(1);
    return traka;
}

QWidget* Tfr_tablice::stranicaLinkova() {
    tv_linkovi = new QTreeWidget(pg_liste);
    tv_linkovi->setObjectName(QStringLiteral("tv_linkovi"));
    tv_linkovi->setHeaderHidden(true);
    // Without tracking, itemEntered would come only while a mouse button is held down, and the
    // address would not appear on hovering.
    tv_linkovi->setMouseTracking(true);
    connect(tv_linkovi, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item) {
        statusPanel->setText(item ? item->data(0, Qt::UserRole).toString() : QString());
    });
    connect(tv_linkovi, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* item) {
        // Group rows carry no address, so a click on one opens nothing.
        const QString adresa = item->data(0, Qt::UserRole).toString();
        if (!adresa.isEmpty()) QDesktopServices::openUrl(QUrl(adresa));
    });
    // One group open at a time.
    connect(tv_linkovi, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* otvorena) {
        // Collapsing does not emit itemExpanded, so this loop does not set itself off again.
        for (int i = 0; i < tv_linkovi->topLevelItemCount(); ++i)
            if (tv_linkovi->topLevelItem(i) != otvorena)
                tv_linkovi->collapseItem(tv_linkovi->topLevelItem(i));
    });
    return tv_linkovi;
}

// Fills the tree on the first visit to the page; once it has groups, later visits return at once.
void Tfr_tablice::puniLinkove() {
    if (tv_linkovi->topLevelItemCount() > 0) return;
    for (const GrupaLinkova& g : tablice_.linkovi()) {
        auto* grupa = new QTreeWidgetItem(tv_linkovi, {g.naziv});
        QFont f = grupa->font(0);
        f.setBold(true);
        grupa->setFont(0, f);
        for (const Link& link : g.linkovi) {
            auto* item = new QTreeWidgetItem(grupa, {link.naziv});
            item->setData(0, Qt::UserRole, link.adresa);
            item->setToolTip(0, link.adresa);
            item->setForeground(0, QColor(Qt::blue));
        }
    }
}

void Tfr_tablice::odaberiStranicu(int stranica) {
    const QString broj = QString::number(stranica);
    for (QTreeWidgetItemIterator it(tv_tablice); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == broj) {
            // Setting the item that is already current emits no signal, so the handler is called
            // directly and the page is processed again. If no leaf has the number, nothing
            // changes.
            if (tv_tablice->currentItem() == *it)
                tv_tabliceChange(*it);
            else
                tv_tablice->setCurrentItem(*it);
            return;
        }
}

int Tfr_tablice::aktivnaStranica() const {
    return tablice_.aktivnaStranica();
}

// Takes a tree item through loading to display. A heading has no number, so toInt fails and the
// page shown stays.
void Tfr_tablice::tv_tabliceChange(QTreeWidgetItem* item) {
    if (!item) return;
    bool ok = false;
    const int broj = item->data(0, Qt::UserRole).toString().toInt(&ok);
    if (!ok) return;
    QStringList noviGridovi;
    // Must be asked before the engine loads, because afterwards the new tables could not be told
    // from the old. Numbers from 200 up share the grids of page 24: for 203 the grids of 24 are
    // checked, while the engine still receives 203.
    for (const QString& g : Tablice::gridoviStranice(broj >= 200 ? 24 : broj))
        if (!tablice_.ucitana(g)) noviGridovi << g;
    try {
        {
            Pijesak pijesak;
            tablice_.tv_tabliceChange(broj);
            if (broj == 13) puniLinkove();
        }
        prikaziAktivnu();
        if (broj == 18) misljenja->otvori();
        // A table shown for the first time starts at its title rows.
        for (const QString& g : noviGridovi)
            if (GridView* v = gridovi_.value(g)) v->scrollToTop();
    } catch (const Error& e) {
        // The engine's active page is shown even after a failure, so the window agrees with the
        // engine before the message appears.
        prikaziAktivnu();
        prikaziGresku(e, this);
    }
}

void Tfr_tablice::prikaziAktivnu() {
    // The page comes from the engine, not from the tree. If the number has no widget, the stack
    // stays as it is and only the status text changes.
    if (QWidget* st = stranice_.value(tablice_.aktivnaStranica())) pg_liste->setCurrentWidget(st);
    statusPanel->setText(tablice_.statusnaTraka());
}

void Tfr_tablice::bt_traziClick() {
    Tfinddlg dlg(this);
    if (dlg.exec() != QDialog::Accepted) return;
    nadjeno(tablice_.trazi(dlg.trazeniTekst(), unsigned(dlg.opcije())).found());
}

void Tfr_tablice::bt_trazi_daljeClick() {
    nadjeno(tablice_.traziDalje().found());
}

void Tfr_tablice::nadjeno(bool nadjeno) {
    if (!nadjeno) {
        prikaziPoruku(QStringLiteral("Tekst nije nađen"), this);
        return;
    }
    // Only the sg_novac bar has search buttons, so the focus goes to that grid.
    if (GridView* v = gridovi_.value(QStringLiteral("sg_novac"))) v->setFocus();
}

// Downloads into a file of its own and only then asks the engine to swap the archive, so a broken
// download never reaches the swap. On an Error that file is deleted.
void Tfr_tablice::bt_azurirajClick() {
    const QString preuzeta = paths::MapaVK() + QStringLiteral("Tablice_preuzimanje.fxc");
    try {
        const QString adresa = Tablice::adresaArhiveTablica();
        paths::napraviMapu(paths::MapaVK());
        {
            Pijesak pijesak;
            PreuzmiSAutentikacijom(adresa, preuzeta, this, [](qint64, qint64) {
                // Keeps the window painted during the download while holding back clicks and keys,
                // so the button cannot start a second download inside the first.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                return true;
            });
            tablice_.zamijeniArhivu(preuzeta);
        }
        prikaziPoruku(QStringLiteral("Tablice su ažurirane."), this);
        // Runs the selected leaf through the handler again, so that the open page is shown after
        // the swap.
        if (tv_tablice->currentItem()) tv_tabliceChange(tv_tablice->currentItem());
    } catch (const Error& e) {
        QFile::remove(preuzeta);
        prikaziGresku(e, this);
    }
}

// Places the window and picks a page on the first showing only; later showings keep the user's
// position and selection.
void Tfr_tablice::showEvent(QShowEvent* event) {
    Prozor::showEvent(event);
    if (!prviPrikaz_) return;
    prviPrikaz_ = false;
    QMainWindow* glavni = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) glavni = m;
    if (glavni)
        move(glavni->geometry().center() - rect().center());
    else
        centriraj();
    // A page chosen before the first showing is kept; otherwise page 0 is selected.
    if (!tv_tablice->currentItem()) odaberiStranicu(0);
}

void Tfr_tablice::hideEvent(QHideEvent* event) {
    tablice_.FormClose();
    Prozor::hideEvent(event);
}

void AzurirajteStope(ComboControl& cb, QWidget* prozor, Grid* vlastitaKopija, Tablice* t) {
    // A null t means the program's shared tables, while a null vlastitaKopija is passed on as it
    // is. An empty result shows no message.
    const QString poruka = AzurirajStopePrireza(
        cb, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
        t ? *t : tablice(), vlastitaKopija);
    if (!poruka.isEmpty()) prikaziPoruku(poruka, prozor);
}

}  // namespace veltrano
