#include "app/clients/ui/baza.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtMath>

#include "app/clients/ui/unos.h"
#include "app/settings/alati.h"
#include "app/settings/ui/podaci.h"
#include "common/nalazi.h"
#include "common/ui/ikone_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/pomoc.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "platform/base/error.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/ui/grid_view.h"

namespace veltrano {
namespace {

Tfr_baza::OtvaranjePoveznice& otvaranje() {
    static Tfr_baza::OtvaranjePoveznice o = [](const QUrl& url) {
        return QDesktopServices::openUrl(url);
    };
    return o;
}

const QString& porukaBezLokacije() {
    static const QString p = QStringLiteral(
        "U Osnovnim postavkama pod stavkom Baza nije popunjeno polje Lokacija baze.");
    return p;
}

// The editors of the client table: digits where the column takes digits
// only, at most its length, and the kind from a list of its two values.
class UrednikBaze : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const int stupac = index.column();
        if (stupac == TKlijent::Vrsta) {
            auto* vrsta = new QComboBox(parent);
            vrsta->addItems({TKlijent::Drustvo(), TKlijent::Osoba()});
            return vrsta;
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (edit && stupac < static_cast<int>(stupciBaze().size())) {
            const StupacBaze& s = stupciBaze()[stupac];
            if (s.najviseZnakova > 0) edit->setMaxLength(s.najviseZnakova);
            if (s.samoZnamenke)
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]*")), edit));
        }
        return w;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* vrsta = qobject_cast<QComboBox*>(editor)) {
            vrsta->setCurrentIndex(vrsta->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* vrsta = qobject_cast<QComboBox*>(editor)) {
            if (vrsta->currentIndex() >= 0)
                model->setData(index, vrsta->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

QString savjetStupca(int stupac) {
    switch (stupac) {
        case TKlijent::Pbr:
            return QStringLiteral("Poštanski broj. Broj znakova = 5");
        case TKlijent::SifraDjelatnosti:
            return QStringLiteral("Šifra djelatnosti. Broj znakova = 4");
        case TKlijent::SifraOpcine:
            return QStringLiteral("Šifra općine. Max. broj znakova = 3");
        case TKlijent::Oib:
            return QStringLiteral("OIB. Broj znakova = 11");
        case TKlijent::Mbs:
            return QStringLiteral("Matični broj suda. Broj znakova = 8");
        default:
            return QString();
    }
}

const QString& savjetVrste() {
    static const QString s = QStringLiteral(
        "Oznaka vrste subjekta.\r\n"
        "Kod automatskog popunjavanja naziva subjekta odabranog obrasca\r\n"
        "ako je oznaka \"Društvo\", program će uzimati podatak iz kolone pod nazivom \"Naziv "
        "obveznika\",\r\n"
        "a ako je oznaka \"Osoba\", program će uzimati podatke iz kolona s nazivima \"Ime\" i "
        "\"Prezime\".");
    return s;
}

QString poveznica(const QString& tekst) {
    return tekst.isEmpty() ? QString()
                           : QStringLiteral("<a href=\"#\">%1</a>").arg(tekst.toHtmlEscaped());
}

struct Naredba {
    const char* gumb;
    const char* stavka;
    const char* natpis;
    const char* kratica;
    void (Tfr_baza::*klik)();
};

}  // namespace

void Tfr_baza::postaviOtvaranjePoveznice(OtvaranjePoveznice o) {
    otvaranje() = o ? std::move(o) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

Tfr_baza::Tfr_baza(QWidget* parent)
    : Prozor(QStringLiteral("fr_baza"), QStringLiteral("Baza klijenata"), parent) {
    auto* glavni = new QVBoxLayout(this);
    auto* izbornik = new QMenuBar(this);
    glavni->setMenuBar(izbornik);
    QMenu* meni = izbornik->addMenu(QStringLiteral("&Baza"));

    komande_ = new QToolBar(this);
    komande_->setObjectName(QStringLiteral("komande"));
    glavni->addWidget(komande_);
    const Naredba naredbe[] = {
        {"bt_spremi", "miSpremi", "Spremi", "Ctrl+S", &Tfr_baza::bt_spremiClick},
        {"bt_azuriraj", "miAzuriraj", "Ažuriraj", "Ctrl+A", &Tfr_baza::bt_azurirajClick},
        {"bt_tablica_red_dodaj", "miTablica_red_dodaj", "Dodaj novi red", "Ctrl+R",
         &Tfr_baza::bt_tablica_red_dodajClick},
        {"bt_tablica_red_brisi", "miTablica_red_brisi", "Ukloni red", "Ctrl+U",
         &Tfr_baza::bt_tablica_red_brisiClick},
        {"bt_trazi", "miTrazi", "Alat za pretraživanje", "Ctrl+F", &Tfr_baza::bt_traziClick},
        {"bt_trazi_dalje", "miTraziDalje", "Traži dalje", "Ctrl+D", &Tfr_baza::bt_trazi_daljeClick},
        {"bt_prosiri", "miProsiri", "Proširi stupce - popravak", "Ctrl+I",
         &Tfr_baza::bt_prosiriClick},
        {"bt_dolje", "miDolje", "Idi na kraj", "Ctrl+K", &Tfr_baza::bt_doljeClick},
        {"bt_gore", "miGore", "Idi na početak", "Ctrl+J", &Tfr_baza::bt_goreClick},
        {"bt_unos", "miUnos", "Unesi", "Ctrl+2", &Tfr_baza::bt_unosClick},
        {"bt_pomoc", "miPomoc", "Pomoć", "F1", &Tfr_baza::bt_pomocClick},
        {"komandefcShapeBtn1", nullptr, "OIB", nullptr, &Tfr_baza::komandefcShapeBtn1Click},
        {"komandefcShapeBtn2", nullptr, "IBAN", nullptr, &Tfr_baza::komandefcShapeBtn2Click},
        {"komandefcShapeBtn3", nullptr, "RNO", nullptr, &Tfr_baza::komandefcShapeBtn3Click},
        {"komandefcShapeBtn4", nullptr, "MB u OIB", nullptr, &Tfr_baza::komandefcShapeBtn4Click},
        {"komandefcShapeBtn5", nullptr, ">XLS", nullptr, &Tfr_baza::komandefcShapeBtn5Click},
    };
    for (const Naredba& n : naredbe) {
        const QString natpis = QString::fromUtf8(n.natpis);
        auto* b = new QToolButton(komande_);
        b->setObjectName(QString::fromLatin1(n.gumb));
        b->setText(natpis);
        b->setToolTip(natpis);
        b->setAutoRaise(true);
        komande_->addWidget(b);
        connect(b, &QToolButton::clicked, this, n.klik);
        if (!n.stavka) continue;
        auto* a = meni->addAction(natpis);
        a->setObjectName(QString::fromLatin1(n.stavka));
        a->setShortcut(QKeySequence(QString::fromLatin1(n.kratica)));
        connect(a, &QAction::triggered, this, n.klik);
    }

    auto* filterRed = new QHBoxLayout;
    ed_filter_ = static_cast<QLineEdit*>(createControlWidget(baza_.ed_filter, this));
    ed_filter_->setMinimumWidth(180);
    ed_filter_->installEventFilter(this);
    cb_filter_ = static_cast<QCheckBox*>(createControlWidget(baza_.cb_filter, this));
    cb_filter_->setText(QStringLiteral("Uključi filter/Isključi filter"));
    cb_stupci_ = static_cast<QComboBox*>(createControlWidget(baza_.cb_stupci, this));
    cb_stupci_->setPlaceholderText(QStringLiteral("Odaberi kolonu"));
    lb_vrsta_ = new QLabel(this);
    lb_vrsta_->setObjectName(QStringLiteral("lb_vrsta"));
    lb_vrsta_->setMinimumWidth(60);
    auto* bt_vrsta = new QToolButton(this);
    bt_vrsta->setObjectName(QStringLiteral("bt_vrsta"));
    bt_vrsta->setText(QStringLiteral("D/O"));
    bt_vrsta->setToolTip(QStringLiteral("Promijeni oznaku Društvo/Osoba odabranog obveznika"));
    connect(bt_vrsta, &QToolButton::clicked, this, [this] {
        baza_.promijeniVrstu();
        osvjeziOznake();
    });
    filterRed->addWidget(ed_filter_);
    filterRed->addWidget(cb_filter_);
    filterRed->addWidget(cb_stupci_);
    filterRed->addStretch();
    filterRed->addWidget(new QLabel(QStringLiteral("Društvo/Osoba:"), this));
    filterRed->addWidget(lb_vrsta_);
    filterRed->addWidget(bt_vrsta);
    glavni->addLayout(filterRed);

    auto* sredina = new QHBoxLayout;
    view_ = new GridView(&baza_.asg_Baza, this);
    view_->setObjectName(QStringLiteral("asg_Baza"));
    view_->setEditable(true);
    view_->setWordWrap(false);
    view_->setFitRowHeights(false);
    view_->setItemDelegate(new UrednikBaze(view_));
    view_->setToolTipDuration(8000);
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    view_->horizontalHeader()->viewport()->installEventFilter(this);
    sredina->addWidget(view_, 1);
    auto* desno = new QVBoxLayout;
    desno->addWidget(new QLabel(QStringLiteral("Navigacija"), this));
    lb_stupci_ = new QListWidget(this);
    lb_stupci_->setObjectName(QStringLiteral("lb_stupci"));
    lb_stupci_->setToolTipDuration(20000);
    desno->addWidget(lb_stupci_, 1);
    sredina->addLayout(desno);
    glavni->addLayout(sredina, 1);
    connect(lb_stupci_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        baza_.asg_Baza.setCurrentCell(lb_stupci_->row(item), baza_.asg_Baza.currentRow());
        view_->setFocus();
    });

    auto* dno = new QHBoxLayout;
    auto* oznake = new QVBoxLayout;
    lb_naziv_ = new QLabel(this);
    lb_naziv_->setObjectName(QStringLiteral("lb_naziv"));
    lb_naziv_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lb_osoba_ = new QLabel(this);
    lb_osoba_->setObjectName(QStringLiteral("lb_osoba"));
    lb_osoba_->setStyleSheet(QStringLiteral("color: blue;"));
    oznake->addWidget(lb_naziv_);
    oznake->addWidget(lb_osoba_);
    dno->addLayout(oznake, 1);
    auto* veze = new QVBoxLayout;
    lb_email_ = new QLabel(this);
    lb_email_->setObjectName(QStringLiteral("lb_email"));
    lb_www_ = new QLabel(this);
    lb_www_->setObjectName(QStringLiteral("lb_www"));
    for (QLabel* l : {lb_email_, lb_www_}) {
        l->setTextFormat(Qt::RichText);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        l->setOpenExternalLinks(false);
        veze->addWidget(l);
    }
    connect(lb_email_, &QLabel::linkActivated, this, &Tfr_baza::lb_emailClick);
    connect(lb_www_, &QLabel::linkActivated, this, &Tfr_baza::lb_wwwClick);
    dno->addLayout(veze, 1);
    auto* da = new QPushButton(QStringLiteral("&Da"), this);
    da->setObjectName(QStringLiteral("bt_da"));
    auto* ne = new QPushButton(QStringLiteral("&Ne"), this);
    ne->setObjectName(QStringLiteral("bt_ne"));
    da->setAutoDefault(false);
    ne->setAutoDefault(false);
    connect(da, &QPushButton::clicked, this, &QDialog::accept);
    connect(ne, &QPushButton::clicked, this, &QDialog::reject);
    dno->addWidget(da);
    dno->addWidget(ne);
    glavni->addLayout(dno);

    connect(view_, &GridView::cellEdited, this, [this](int stupac, int red) {
        const QString poruka = baza_.celijaUredjena(stupac, red);
        // Shown once the editor has closed, not from inside its commit.
        if (!poruka.isEmpty())
            QTimer::singleShot(0, this, [this, poruka] { prikaziPoruku(poruka, this); });
        osvjeziOznake();
    });
    // Moving down past the last client starts a new one, as the table always did.
    connect(view_, &GridView::pastLastRow, this, [this] {
        baza_.dodajRedNaKraj();
        osvjeziOznake();
    });
    connect(&baza_.asg_Baza, &Grid::currentCellChanged, this, &Tfr_baza::osvjeziOznake);
    connect(&baza_.asg_Baza, &Grid::layoutChanged, this, &Tfr_baza::primijeniSirine);
    connect(&baza_, &BazaKlijenata::ucitano, this, [this] {
        osvjeziNavigaciju();
        osvjeziOznake();
    });
    osvjeziNavigaciju();
    osvjeziOznake();
    primijeniSirine();
    resize(1000, 600);
}

double Tfr_baza::mjerilo() const {
    // The widths of the file are pixels of the Windows program's font, whose digits are 6 wide.
    return std::max(view_->fontMetrics().horizontalAdvance(u'0') / 6.0, 1.0);
}

void Tfr_baza::primijeniSirine() {
    const Grid& g = baza_.asg_Baza;
    const double k = mjerilo();
    for (int c = 0; c < g.colCount(); ++c)
        view_->setColumnWidth(c, shownColumnWidth(view_, c, qRound(g.colWidth(c) * k) + 6));
}

void Tfr_baza::FormCreate() {
    IkonePostavi3(this, VarijantaIkona::B);
    for (QToolButton* b : komande_->findChildren<QToolButton*>())
        b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    BazaOtvori();
}

bool Tfr_baza::FormModal() {
    zadnjaPoruka_.clear();
    FormActivate();
    return Prozor::FormModal();
}

void Tfr_baza::BazaOtvori() {
    zadnjaPoruka_.clear();
    FormActivate();
}

void Tfr_baza::FormActivate() {
    try {
        const QString stara = baza_.izmjeneDrugeBaze();
        if (!stara.isEmpty()) {
            if (pitajOkCancel(QStringLiteral("Spremi izmjene"),
                              QStringLiteral("Lokacija baze klijenata je promijenjena.\r\n"
                                             "Izmjene koje nisu spremljene pripadaju bazi %1.\r\n"
                                             "Ako ih želite spremiti u tu bazu, kliknite na OK,\r\n"
                                             "ako ne želite, kliknite na CANCEL.")
                                  .arg(QDir::toNativeSeparators(stara)),
                              this)) {
                if (!baza_.SpremiU(stara))
                    throw Error(
                        QStringLiteral("Izmjene nisu spremljene: mapa baze %1 više ne postoji.")
                            .arg(QDir::toNativeSeparators(stara)));
            } else {
                baza_.odbaciIzmjene();
            }
        }
        ponudiRezervu();
        prikaziPorukuLokacije(baza_.FormActivate());
    } catch (const Error& e) {
        prikaziPorukuLokacije(e.message());
    }
}

// Asked once per copy while the program runs: closing the question activates
// the window again, and a declined copy stays where it is, untouched.
void Tfr_baza::ponudiRezervu() {
    const QString rezerva = baza_.rezervaBezBaze();
    if (rezerva.isEmpty() || rezerva == ponudjenaRezerva_) return;
    ponudjenaRezerva_ = rezerva;
    if (pitajOkCancel(QStringLiteral("Baza klijenata"),
                      QStringLiteral("Baza klijenata %1 ne postoji, a pokraj nje je njezina kopija "
                                     "%2 koju je ostavilo prekinuto spremanje.\r\n"
                                     "Ako želite vratiti bazu iz kopije, kliknite na OK,\r\n"
                                     "ako ne želite, kliknite na CANCEL.")
                          .arg(QDir::toNativeSeparators(BazaKlijenata::PutBaze()),
                               QDir::toNativeSeparators(rezerva)),
                      this))
        baza_.vratiRezervu();
}

// Every activation tries the file again, but a message already shown since the
// window opened is not shown again: closing its box activates the window anew.
void Tfr_baza::prikaziPorukuLokacije(const QString& poruka) {
    if (poruka.isEmpty() || poruka == zadnjaPoruka_) return;
    zadnjaPoruka_ = poruka;
    prikaziPoruku(poruka, this);
}

void Tfr_baza::changeEvent(QEvent* event) {
    Prozor::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && !zatvara_)
        FormActivate();
}

void Tfr_baza::izvrsi(const std::function<void()>& radnja) {
    try {
        radnja();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_baza::showEvent(QShowEvent* event) {
    Prozor::showEvent(event);
    // Scrolls made before the window had its size would hide the first rows and columns.
    QTimer::singleShot(0, this, [this] {
        view_->horizontalScrollBar()->setValue(0);
        view_->verticalScrollBar()->setValue(0);
        view_->scrollTo(view_->currentIndex());
    });
}

void Tfr_baza::zavrsiUredjivanje() {
    // An open cell editor is the view's index widget of the current cell.
    QWidget* urednik = view_->indexWidget(view_->currentIndex());
    if (!urednik) return;
    QMetaObject::invokeMethod(view_, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, urednik));
    QMetaObject::invokeMethod(
        view_, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, urednik),
        Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void Tfr_baza::done(int rezultat) {
    if (!zatvara_) {
        zatvara_ = true;
        // The chosen client by its row: numbers repeat while a filter has renumbered the rows
        // shown.
        const int red = baza_.asg_Baza.currentRow();
        zavrsiUredjivanje();
        baza_.iskljuciFilter();
        if (pitajOkCancel(
                QStringLiteral("Spremi izmjene"),
                QStringLiteral("Ako želite sačuvati izmjene u tablici s osnovnim podacima "
                               "\rkliknite na OK,\rako ne želite kliknite na CANCEL."),
                this)) {
            if (!BazaKlijenata::MapaBazePostoji()) {
                prikaziPoruku(porukaBezLokacije(), this);
            } else {
                izvrsi([this] { baza_.Spremi(); });
            }
        } else {
            baza_.odbaciIzmjene();
        }
        baza_.asg_Baza.setCurrentCell(TKlijent::Sifra, red);
        zatvara_ = false;
    }
    Prozor::done(rezultat);
}

bool Tfr_baza::eventFilter(QObject* obj, QEvent* event) {
    if (obj == ed_filter_ && event->type() == QEvent::FocusIn) {
        baza_.ed_filterEnter();
    } else if (obj == view_ && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
               !view_->indexWidget(view_->currentIndex())) {
        baza_.isprazniCeliju(baza_.asg_Baza.currentCol(), baza_.asg_Baza.currentRow());
        osvjeziOznake();
        return true;
    } else if (event->type() == QEvent::ToolTip &&
               (obj == view_->viewport() || obj == view_->horizontalHeader()->viewport())) {
        auto* pomoc = static_cast<QHelpEvent*>(event);
        QString savjet;
        if (obj == view_->viewport()) {
            const QModelIndex i = view_->indexAt(pomoc->pos());
            if (i.isValid() && i.column() == TKlijent::Vrsta) savjet = savjetVrste();
        } else {
            savjet = savjetStupca(view_->horizontalHeader()->logicalIndexAt(pomoc->pos()));
        }
        if (savjet.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(pomoc->globalPos(), savjet, static_cast<QWidget*>(obj), {}, 8000);
        return true;
    }
    return Prozor::eventFilter(obj, event);
}

void Tfr_baza::osvjeziOznake() {
    lb_naziv_->setText(baza_.oznakaNaziva());
    lb_osoba_->setText(baza_.oznakaOsobe());
    lb_vrsta_->setText(baza_.oznakaVrste());
    const TKlijent k = baza_.trenutniKlijent();
    lb_email_->setText(poveznica(k[TKlijent::Email]));
    lb_www_->setText(poveznica(k[TKlijent::Www]));
}

void Tfr_baza::osvjeziNavigaciju() {
    lb_stupci_->clear();
    const int razmak = lb_stupci_->fontMetrics().averageCharWidth() * 2;
    int sirina = qRound(120 * mjerilo());
    for (const QString& s : baza_.stavkeNavigacije()) {
        auto* item = new QListWidgetItem(s, lb_stupci_);
        item->setToolTip(s);
        const int stupac = lb_stupci_->count() - 1;
        if (stupac == TKlijent::Naziv || stupac == TKlijent::Ime || stupac == TKlijent::Prezime) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
        sirina = std::max(sirina, QFontMetrics(item->font()).horizontalAdvance(s) + razmak);
    }
    // Wide enough for every item, so that none is cut.
    lb_stupci_->setFixedWidth(sirina + lb_stupci_->frameWidth() * 2 +
                              lb_stupci_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void Tfr_baza::nemaMapeBaze() {
    prikaziPoruku(porukaBezLokacije(), this);
    TfPodaci* podaci = fPodaci();
    if (!podaci) return;
    if (QToolButton* strelica = podaci->im_strelica_lokacija()) strelica->show();
    podaci->PageControl1()->setCurrentIndex(5);
    izvrsi([&] { podaci->Popuni(); });
}

void Tfr_baza::bt_spremiClick() {
    zavrsiUredjivanje();
    izvrsi([&] {
        if (!baza_.Spremi()) nemaMapeBaze();
    });
}

void Tfr_baza::bt_azurirajClick() {
    izvrsi([&] { baza_.bt_azurirajClick(); });
}

void Tfr_baza::bt_tablica_red_dodajClick() {
    zavrsiUredjivanje();
    baza_.bt_tablica_red_dodajClick();
}

void Tfr_baza::bt_tablica_red_brisiClick() {
    zavrsiUredjivanje();
    baza_.bt_tablica_red_brisiClick();
    osvjeziOznake();
}

void Tfr_baza::bt_traziClick() {
    Tfinddlg trazi(this);
    if (trazi.exec() != QDialog::Accepted) return;
    if (!baza_.trazi(trazi.trazeniTekst(), static_cast<Grid::FindOptions>(trazi.opcije())))
        prikaziPoruku(QStringLiteral("Tekst nije nađen"), this);
    view_->setFocus();
}

void Tfr_baza::bt_trazi_daljeClick() {
    if (!baza_.traziDalje()) prikaziPoruku(QStringLiteral("Tekst nije nađen"), this);
    view_->setFocus();
}

void Tfr_baza::bt_prosiriClick() {
    Grid& g = baza_.asg_Baza;
    const QFontMetrics fm = view_->fontMetrics();
    const double k = mjerilo();
    g.beginUpdate();
    for (int c = 0; c < g.colCount(); ++c) {
        int sirina = 0;
        for (int r = 0; r < g.rowCount(); ++r)
            sirina = std::max(sirina, fm.horizontalAdvance(g.cell(c, r)));
        g.setColWidth(c, qCeil(sirina / k) + 10);
    }
    g.endUpdate();
}

void Tfr_baza::bt_doljeClick() {
    const Grid& g = baza_.asg_Baza;
    const int red = g.realRow(g.displayRowCount() - 1);
    if (baza_.jeKlijent(red)) baza_.asg_Baza.setCurrentCell(TKlijent::Sifra, red);
}

void Tfr_baza::bt_goreClick() {
    const Grid& g = baza_.asg_Baza;
    if (g.displayRowCount() > g.fixedRows())
        baza_.asg_Baza.setCurrentCell(TKlijent::Sifra, g.realRow(g.fixedRows()));
}

void Tfr_baza::bt_unosClick() {
    zavrsiUredjivanje();
    if (isMinimized()) showNormal();
    Tfr_unos unos(*this);
    const QRect okvir = frameGeometry();
    QPoint mjesto(okvir.right() + 1, okvir.top());
    // Beside the client window, but not off the screen.
    if (const QScreen* zaslon = screen()) {
        const QRect slobodno = zaslon->availableGeometry();
        const QSize velicina = unos.sizeHint();
        mjesto.setX(
            std::max(slobodno.left(), std::min(mjesto.x(), slobodno.right() - velicina.width())));
        mjesto.setY(
            std::max(slobodno.top(), std::min(mjesto.y(), slobodno.bottom() - velicina.height())));
    }
    unos.move(mjesto);
    unos.FormModal();
    osvjeziOznake();
}

void Tfr_baza::bt_pomocClick() {
    UputeOtvori(this);
}

void Tfr_baza::komandefcShapeBtn1Click() {
    Nalazi& nalazi = zajednickiNalazi();
    baza_.ProvjeriOibe(nalazi);
    pripremiProzorPokretanja(QStringLiteral("fr_joppd_kontrole"));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* prozor = qobject_cast<Tfr_joppd_kontrole*>(w)) {
            prozor->prikazi();
            return;
        }
    }
    prikaziPoruku(nalazi.tekst(), this);
}

void Tfr_baza::komandefcShapeBtn2Click() {
    zavrsiUredjivanje();
    baza_.RacuniUIban();
}

void Tfr_baza::komandefcShapeBtn3Click() {
    zavrsiUredjivanje();
    izvrsi([&] {
        const QString poruka = baza_.DodajRno();
        if (!poruka.isEmpty()) prikaziPoruku(poruka, this);
    });
}

void Tfr_baza::komandefcShapeBtn4Click() {
    zavrsiUredjivanje();
    baza_.MbUOib();
}

void Tfr_baza::komandefcShapeBtn5Click() {
    zavrsiUredjivanje();
    QFileDialog dijalog(this, QStringLiteral("Izvoz baze klijenata"),
                        postavke().postojecaMapaPodataka(), QStringLiteral("XLSX (*.xlsx)"));
    dijalog.setAcceptMode(QFileDialog::AcceptSave);
    dijalog.setDefaultSuffix(QStringLiteral("xlsx"));
    dijalog.selectFile(QStringLiteral("baza"));
    if (dijalog.exec() != QDialog::Accepted || dijalog.selectedFiles().isEmpty()) return;
    izvrsi([&] { baza_.Izvezi(dijalog.selectedFiles().constFirst()); });
}

void Tfr_baza::otvori(const std::function<QUrl()>& poveznica) {
    izvrsi([&] {
        const QUrl url = poveznica();
        if (!otvaranje()(url))
            prikaziPoruku(QStringLiteral("Ne mogu otvoriti %1.").arg(url.toDisplayString()), this);
    });
}

void Tfr_baza::lb_wwwClick() {
    otvori([this] { return WebPoveznica(baza_.trenutniKlijent()[TKlijent::Www]); });
}

void Tfr_baza::lb_emailClick() {
    otvori([this] {
        return EmailPoveznica(baza_.trenutniKlijent()[TKlijent::Email], postavke().nazivServisa());
    });
}

void poveziSOkvirom(Tfr_baza* baza) {
    QPointer<Tfr_baza> p(baza);
    const auto daj = [p]() -> Tfr_baza* { return p; };
    poveziSOkvirom(daj, daj);
}

void poveziSOkvirom(std::function<Tfr_baza*()> baza, std::function<Tfr_baza*()> postojeca) {
    // "Ubaci u lokaciju" of the settings loads the database from its new
    // place; a window not made yet reads it from there when it is made.
    postaviOtvaranjeBaze([postojeca] {
        if (Tfr_baza* p = postojeca()) p->BazaOtvori();
    });
    postaviOdabirKlijenta([baza](QWidget*) -> std::optional<TKlijent> {
        Tfr_baza* p = baza();
        if (!p || !p->FormModal()) return std::nullopt;
        return p->baza().trenutniKlijent();
    });
    // The forms' client combos list every client, so the grid's filter goes off.
    postaviIzvorKlijenata([baza]() -> std::vector<TKlijent> {
        Tfr_baza* p = baza();
        return p ? p->baza().sviKlijenti() : std::vector<TKlijent>();
    });
    postaviIzvorServisa([] {
        // The settings window's preparation reads them.
        pripremiProzorPokretanja(QStringLiteral("fPodaci"));
        const Postavke& s = postavke();
        return PodaciServisa{s.voditelj(),
                             s.pozivni(),
                             s.telefon(),
                             s.fax(),
                             s.email(),
                             s.tekst(QStringLiteral("se_godina")),
                             s.poreznaUprava(),
                             s.ispostavaPU(),
                             s.porezniZastupnik(),
                             s.oibPoreznogZastupnika(),
                             s.mbServisa(),
                             s.nazivServisa(),
                             s.kontaktOsoba(),
                             s.mjestoServisa(),
                             s.tekst(QStringLiteral("ed_datumIzrade")),
                             s.obrtnickaKomora(),
                             s.udruzenjeObrtnika(),
                             s.tekst(QStringLiteral("ed_Od_POD_BIL")),
                             s.tekst(QStringLiteral("ed_Do_POD_BIL")),
                             s.telefonXml(),
                             s.stopaPrireza()};
    });
}

}  // namespace veltrano
