#include "common/ui/okvir_prozor.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "common/datumi.h"
#include "common/formati.h"
#include "common/iznosi.h"
#include "common/obrazac/otvaranje.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/pomoc.h"
#include "common/ui/poruka.h"
#include "common/urednik_unosa.h"
#include "platform/base/error.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/controls/ui/hint_pause.h"
#include "platform/controls/ui/widget_factory.h"
#include "platform/grid/grid.h"
#include "platform/grid/ui/sheet_view.h"
#include "platform/report/report.h"

namespace veltrano {
namespace {

// A cell editor still open keeps its text until it is committed: the window's
// commands and its closing commit it first, as leaving the cell would.
void zavrsiUnoseTablica(QWidget* prozor) {
    for (SheetView* v : prozor->findChildren<SheetView*>()) v->endEdit();
}

// The window's shortcuts come before a field's own keys: a line edit would
// otherwise take Ctrl+X and Ctrl+Z as cut and undo.
class PrednostKratica : public QObject {
public:
    PrednostKratica(QWidget* prozor, std::function<bool(const QKeySequence&)> jeKratica)
        : QObject(prozor), prozor_(prozor), jeKratica_(std::move(jeKratica)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || w->window() != prozor_) return false;
        QKeyCombination k = static_cast<QKeyEvent*>(event)->keyCombination();
        k = QKeyCombination(k.keyboardModifiers() & ~Qt::KeypadModifier, k.key());
        if (!jeKratica_(QKeySequence(k))) return false;
        // Not overridden: the shortcut runs, and the field never sees the key.
        event->ignore();
        return true;
    }

private:
    QWidget* prozor_;
    std::function<bool(const QKeySequence&)> jeKratica_;
};

// Marks the frame's own steps on a document (New, Open, Save, showing a
// page): what they change in the controls is no change of the user's.
class Tiho {
public:
    explicit Tiho(int& dubina) : dubina_(dubina) { ++dubina_; }
    ~Tiho() { --dubina_; }
    Tiho(const Tiho&) = delete;
    Tiho& operator=(const Tiho&) = delete;

private:
    int& dubina_;
};

QByteArray procitaj(const QString& put) {
    QFile f(put);
    return !put.isEmpty() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The editors of list entries that the window's controls name, each with
// what its fields held when the program last filled, cleared or took it. A
// change of one of the editor's triggers takes a new picture once the
// program's step is over (the step fills the fields after the trigger);
// until then the editor counts as holding nothing typed.
class UredniciProzora : public QObject {
public:
    static constexpr const char* kIme = "UredniciUnosa";

    UredniciProzora(QObject* prozor, const ControlRegistry& kontrole)
        : QObject(prozor), kontrole_(kontrole) {
        setObjectName(QString::fromLatin1(kIme));
        for (const UrednikUnosa* u : uredniciUnosa(kontrole)) {
            const size_t i = stanja_.size();
            stanja_.push_back({u, {}, false});
            zakazi(i);
            for (const QString& ime : u->okidaci) {
                Control* c = kontrole.find(ime);
                if (!c) continue;
                if (c->kind() == ControlKind::Grid) {
                    Grid& g = static_cast<GridControl*>(c)->grid();
                    connect(&g, &Grid::layoutChanged, this, [this, i] { zakazi(i); });
                    connect(&g, &Grid::currentCellChanged, this, [this, i] { zakazi(i); });
                } else {
                    connect(c, &Control::updated, this, [this, i] { zakazi(i); });
                }
            }
        }
    }
    static UredniciProzora* od(const QObject* prozor) {
        return static_cast<UredniciProzora*>(
            prozor->findChild<QObject*>(QString::fromLatin1(kIme), Qt::FindDirectChildrenOnly));
    }
    void uskladiSve() {
        for (size_t i = 0; i < stanja_.size(); ++i) uskladi(i);
    }
    bool imaUpisano() {
        for (size_t i = 0; i < stanja_.size(); ++i)
            if (upisan(i)) return true;
        return false;
    }
    // Each typed entry taken as its window's own button takes it; false
    // when one stays in its editor (refused, or no button takes it).
    bool preuzmi(QWidget* prozor) {
        for (size_t i = 0; i < stanja_.size(); ++i) {
            if (!upisan(i)) continue;
            if (!stanja_[i].urednik->preuzmi) return false;
            try {
                stanja_[i].urednik->preuzmi();
            } catch (const Error& e) {
                prikaziGresku(e, prozor);
                return false;
            }
            if (upisan(i)) return false;
        }
        return true;
    }

private:
    struct Stanje {
        const UrednikUnosa* urednik;
        QString slika;
        bool naCekanju;
    };
    void zakazi(size_t i) {
        if (stanja_[i].naCekanju) return;
        stanja_[i].naCekanju = true;
        QTimer::singleShot(0, this, [this, i] {
            if (stanja_[i].naCekanju) uskladi(i);
        });
    }
    void uskladi(size_t i) {
        stanja_[i].slika = stanjeUrednika(kontrole_, *stanja_[i].urednik);
        stanja_[i].naCekanju = false;
    }
    bool upisan(size_t i) {
        if (stanja_[i].naCekanju) uskladi(i);
        return stanjeUrednika(kontrole_, *stanja_[i].urednik) != stanja_[i].slika;
    }

    const ControlRegistry& kontrole_;
    std::vector<Stanje> stanja_;
};

}  // namespace

ProzorObrasca::ProzorObrasca(const OpisObrasca& opis, QWidget* parent)
    : QMainWindow(parent), opis_(opis) {
    if (const QString ime = opis_.imeInstance(); !ime.isEmpty()) setObjectName(ime);
    pdfPisac_.zadnjaMapa = &dokument_.zadnjaMapa;
    setWindowTitle(opis_.naslov);
    if (opis_.pauzaHinta > 0) setHintPause(this, {.fixedMs = opis_.pauzaHinta});

    alatna_ = addToolBar(QStringLiteral("fcButtonGroup1"));
    alatna_->setObjectName(QStringLiteral("fcButtonGroup1"));
    alatna_->setMovable(false);
    // Without menus of its own the window's "Obrazac" mirrors the tool bar.
    if (opis_.izbornici.empty()) {
        izbornik_ = menuBar()->addMenu(QStringLiteral("Obrazac"));
        izbornik_->setObjectName(QStringLiteral("MainMenu1"));
    }

    std::vector<Radnja> radnje = opis_.gumbi;
    if (radnje.empty())
        for (const GumbOkvira& g : gumbiOkvira()) radnje.push_back(g.radnja);
    for (Radnja r : radnje) {
        const GumbOkvira& g = gumbOkvira(r);
        auto* b = new QToolButton(alatna_);
        b->setObjectName(QString::fromUtf16(g.gumb));
        b->setText(QString::fromUtf16(g.natpis));
        b->setToolTip(QString::fromUtf16(g.natpis));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        alatna_->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, r] { klik(r); });
        gumbi_[r] = b;

        if (!*g.stavka || !izbornik_) continue;
        auto* a = new QAction(QString::fromUtf16(g.natpis), this);
        a->setObjectName(QString::fromUtf16(g.stavka));
        izbornik_->addAction(a);
        connect(a, &QAction::triggered, this, [this, r] { klik(r); });
        stavke_[r] = a;
    }
    const auto dodajIzbornik = [this](const IzbornikObrasca& m) {
        QMenu* menu = menuBar()->addMenu(m.naslov);
        if (!izbornik_) {
            izbornik_ = menu;
            izbornik_->setObjectName(QStringLiteral("MainMenu1"));
        }
        // The window's own menus are its whole menu bar, "Obrazac" first.
        for (const StavkaIzbornika& s : m.stavke) {
            const QString& gumb = s.gumb;
            QAction* a = menu->addAction(s.natpis);
            // The item's shortcut runs also while its menu is hidden.
            addAction(a);
            const GumbOkvira* naredba = nullptr;
            for (int r = 0; r <= static_cast<int>(Radnja::Kontrola) && !naredba; ++r)
                if (gumb == QStringView(gumbOkvira(static_cast<Radnja>(r)).gumb))
                    naredba = &gumbOkvira(static_cast<Radnja>(r));
            a->setObjectName(!s.ime.isEmpty() ? s.ime
                             : naredba        ? QString::fromUtf16(naredba->stavka)
                                              : QStringLiteral("mi_") + gumb);
            if (naredba && s.ime.isEmpty() && !stavke_.contains(naredba->radnja))
                stavke_[naredba->radnja] = a;
            const std::optional<Radnja> radnja =
                naredba ? std::optional<Radnja>(naredba->radnja) : std::nullopt;
            connect(a, &QAction::triggered, this, [this, gumb = gumb, radnja] {
                // The page's own button of that name first: its handler is the form's.
                if (ButtonControl* b = kontrole_.find<ButtonControl>(gumb)) {
                    try {
                        b->click();
                    } catch (const Error& e) {
                        prikaziGresku(e, this);
                    }
                } else if (radnja) {
                    klik(*radnja);
                }
            });
        }
    };
    for (const IzbornikObrasca& m : opis_.izbornici) dodajIzbornik(m);

    auto* sredina = new QWidget(this);
    auto* l = new QVBoxLayout(sredina);
    l->setContentsMargins(2, 2, 2, 2);
    kombinacija_ = new QComboBox(sredina);
    kombinacija_->setObjectName(QStringLiteral("cb_obrasci"));
    kombinacija_->hide();
    connect(kombinacija_, &QComboBox::activated, this, [this] { pc_obrasciChange(); });
    l->addWidget(kombinacija_, 0, Qt::AlignLeft);
    if (opis_.naslovStranice) {
        // The title panel above the pages.
        auto* pn = new QFrame(sredina);
        pn->setObjectName(QStringLiteral("pn_obrasci"));
        pn->setFrameShape(QFrame::StyledPanel);
        auto* pl = new QHBoxLayout(pn);
        lb_obrazac_ = new QLabel(pn);
        lb_obrazac_->setObjectName(QStringLiteral("lb_obrazac"));
        QFont f = lb_obrazac_->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        lb_obrazac_->setFont(f);
        pl->addWidget(lb_obrazac_);
        l->addWidget(pn);
    }
    // A page's tree and the fields under it stand beside the scroll box, so
    // that they stay in view however far the page scrolls.
    auto* red = new QHBoxLayout;
    red->setContentsMargins(0, 0, 0, 0);
    lijevo_ = new QWidget(sredina);
    auto* ll = new QVBoxLayout(lijevo_);
    ll->setContentsMargins(0, 0, 0, 0);
    lijevo_->hide();
    red->addWidget(lijevo_);
    scroll_ = new QScrollArea(sredina);
    scroll_->setObjectName(QStringLiteral("ScrollBox1"));
    scroll_->setWidgetResizable(true);
    // Pages scroll down, never sideways: a page is laid out to the width of
    // the window.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stranice_ = new QStackedWidget;
    stranice_->setObjectName(QStringLiteral("pc_obrasci"));
    sizeToCurrentPage(stranice_);
    scroll_->setWidget(stranice_);
    red->addWidget(scroll_, 1);
    l->addLayout(red, 1);
    setCentralWidget(sredina);
    connect(stranice_, &QStackedWidget::currentChanged, this, [this] { prikaziLijeviStupac(); });
    new PrednostKratica(this, [this](const QKeySequence& tipke) {
        for (const auto& [r, a] : stavke_)
            if (a->isEnabled() && a->shortcuts().contains(tipke)) return true;
        return false;
    });

    IkonePostavi3(this, opis_.ikone);
    kontrole_.setOnAnyChange([this, stranice = QPointer<QStackedWidget>(stranice_)] {
        ++promjena_;
        if (!tiho_ && stranice) oznacene_.insert(stranice->currentIndex());
    });
    izgradiStranice();
}

ProzorObrasca::~ProzorObrasca() {
    kontrole_.setOnAnyChange({});
    // The widgets go before the page engines and controls they show.
    delete centralWidget();
}

QToolButton* ProzorObrasca::gumb(Radnja r) const {
    const auto it = gumbi_.find(r);
    return it == gumbi_.end() ? nullptr : it->second;
}

QAction* ProzorObrasca::stavka(Radnja r) const {
    const auto it = stavke_.find(r);
    return it == stavke_.end() ? nullptr : it->second;
}

void ProzorObrasca::klik(Radnja r) {
    // What is still being typed into a table's cell counts before any command.
    zavrsiUnoseTablica(this);
    const int stranica = aktivnaStranica();
    const quint64 prije = promjena_;
    switch (r) {
        case Radnja::Novi: {
            {
                const Tiho t(tiho_);
                bt_noviClick();
            }
            // A New that changed nothing leaves the page's marks as they were.
            if (promjena_ != prije || !spremljeno_.count(stranica)) uskladiAktivnu();
            if (UredniciProzora* u = UredniciProzora::od(this)) u->uskladiSve();
            return;
        }
        case Radnja::Otvori: {
            {
                const Tiho t(tiho_);
                bt_otvoriClick();
            }
            // A cancelled or refused open leaves the page as it was; an open
            // that changed it makes it its file.
            if (promjena_ != prije) {
                uskladiSDatotekom(procitaj(dokument_.sd_spremi.FileName));
                if (UredniciProzora* u = UredniciProzora::od(this)) u->uskladiSve();
            }
            return;
        }
        case Radnja::Spremi:
        case Radnja::SpremiKao: {
            const QString prijePut = dokument_.sd_spremi.FileName;
            const QByteArray prijeSadrzaj = procitaj(prijePut);
            const QDateTime pocetak = QDateTime::currentDateTime();
            {
                const Tiho t(tiho_);
                r == Radnja::Spremi ? bt_spremiClick() : bt_spremi_kaoClick();
            }
            const QString put = dokument_.sd_spremi.FileName;
            const QFileInfo datoteka(put);
            if (put.isEmpty() || !datoteka.isFile()) return;
            // Saved only when the file was written now: the same file with
            // other bytes, or another file written since the save began (the
            // clock of file times runs a few milliseconds coarse). A save
            // that failed or was cancelled leaves the page marked.
            const QByteArray sada = procitaj(put);
            const bool spremljen = put == prijePut ? sada != prijeSadrzaj
                                                   : datoteka.lastModified() >= pocetak.addSecs(-1);
            if (spremljen) uskladiSDatotekom(sada);
            return;
        }
        default:
            izvrsi(r);
    }
}

void ProzorObrasca::izvrsi(Radnja r) {
    switch (r) {
        case Radnja::Novi:
            bt_noviClick();
            break;
        case Radnja::Otvori:
            bt_otvoriClick();
            break;
        case Radnja::Spremi:
            bt_spremiClick();
            break;
        case Radnja::SpremiKao:
            bt_spremi_kaoClick();
            break;
        case Radnja::Ispis:
            bt_ispisClick();
            break;
        case Radnja::Pdf:
            bt_pdfClick();
            break;
        case Radnja::Xml:
            bt_xmlClick();
            break;
        case Radnja::Klijenti:
            bt_klijentiClick();
            break;
        case Radnja::Servis:
            bt_servisClick();
            break;
        case Radnja::BrisiIznos:
            bt_brisi_iznosClick();
            break;
        case Radnja::Nazad:
            bt_nazadClick();
            break;
        case Radnja::Naprijed:
            bt_naprijedClick();
            break;
        case Radnja::Pomoc:
            bt_pomocClick();
            break;
        case Radnja::Izlaz:
            bt_izlazClick();
            break;
        case Radnja::Gore:
            bt_goreClick();
            break;
        case Radnja::Dolje:
            bt_doljeClick();
            break;
        case Radnja::TekPrethodna:
            bt_tek_prethodnaClick();
            break;
        case Radnja::Fina:
            bt_finaClick();
            break;
        case Radnja::Xls:
            bt_xlsClick();
            break;
        case Radnja::Kontrola:
            bt_kontrolaClick();
            break;
    }
}

void ProzorObrasca::postaviVelicinu(QSize velicina) {
    // The window fits the screen area it opens on (a desktop panel left
    // out), title bar and frame included.
    const QSize okvir(2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth),
                      style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (ekran) velicina = velicina.boundedTo(ekran->availableGeometry().size() - okvir);
    resize(velicina);
}

void ProzorObrasca::dodajIspodStranica(QWidget* dio) {
    pripremiPolja(dio);
    dio->setParent(centralWidget());
    centralWidget()->layout()->addWidget(dio);
}

int ProzorObrasca::dodajStranicu(QWidget* stranica, const QString& naslov) {
    stranica->setWindowTitle(naslov);
    pripremiPolja(stranica);
    return stranice_->addWidget(stranica);
}

QTabBar* ProzorObrasca::dodajTaboveStranica() {
    if (tabovi_) return tabovi_;
    tabovi_ = new QTabBar(centralWidget());
    tabovi_->setObjectName(QStringLiteral("pc_obrasci_tabovi"));
    tabovi_->setDocumentMode(true);
    tabovi_->setExpanding(false);
    for (int i = 0; i < stranice_->count(); ++i)
        tabovi_->addTab(stranice_->widget(i)->windowTitle());
    tabovi_->setCurrentIndex(aktivnaStranica());
    if (auto* l = qobject_cast<QVBoxLayout*>(centralWidget()->layout()))
        l->insertWidget(1, tabovi_);
    connect(tabovi_, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i != aktivnaStranica()) postaviStranicu(i);
    });
    return tabovi_;
}

void ProzorObrasca::pripremiPolja(QWidget* dio) {
    // The form's text, amount and date fields move the focus on with Enter;
    // memos, grids and combos keep their keys.
    for (QLineEdit* e : dio->findChildren<QLineEdit*>()) {
        const Control* c = e->objectName().isEmpty() ? nullptr : kontrole_.find(e->objectName());
        if (c && (c->kind() == ControlKind::Edit || c->kind() == ControlKind::Amount ||
                  c->kind() == ControlKind::Date))
            PomakFokusa(e);
    }
    for (QComboBox* cb : dio->findChildren<QComboBox*>()) wheelOnlyWhenFocused(cb);
    for (QAbstractSpinBox* sb : dio->findChildren<QAbstractSpinBox*>()) wheelOnlyWhenFocused(sb);
}

void ProzorObrasca::dodajLijeviStupac(int stranica, QWidget* stupac) {
    pripremiPolja(stupac);
    lijevo_->layout()->addWidget(stupac);
    lijeviStupci_[stranica] = stupac;
    prikaziLijeviStupac();
}

void ProzorObrasca::prikaziLijeviStupac() {
    bool ima = false;
    for (const auto& [stranica, stupac] : lijeviStupci_) {
        stupac->setVisible(stranica == aktivnaStranica());
        ima = ima || stranica == aktivnaStranica();
    }
    lijevo_->setVisible(ima);
}

int ProzorObrasca::aktivnaStranica() const {
    return stranice_->currentIndex();
}
int ProzorObrasca::brojStranica() const {
    return stranice_->count();
}

void ProzorObrasca::postaviStranicu(int s) {
    // Showing a page (its lists, its title) is no change of its document;
    // the page left keeps its mark.
    const Tiho t(tiho_);
    if (s >= 0 && s < stranice_->count() && s != aktivnaStranica()) stranice_->setCurrentIndex(s);
    if (tabovi_ && tabovi_->currentIndex() != aktivnaStranica()) {
        const QSignalBlocker b(tabovi_);
        tabovi_->setCurrentIndex(aktivnaStranica());
    }
    // What a page shows when first reached in the open window is what
    // closing compares it with, in a window of page descriptors or not.
    const auto prviPrikaz = [this] {
        if (isVisible() && !spremljeno_.count(aktivnaStranica())) uskladiAktivnu();
    };
    if (opis_.stranice.empty()) return prviPrikaz();
    // The form combo shows the page, however it was reached.
    const int stavka = stavkaZaVrijednost(stavkeObrazaca(), aktivnaStranica());
    if (stavka >= 0) kombinacija_->setCurrentIndex(stavka);
    if (const OpisStranice* o = aktivnaStranicaOpis(); o && !o->naslovProzora.isEmpty())
        setWindowTitle(o->naslovProzora);
    // The page's own lists follow it (remembered entries, the client combo).
    if (MotorStranice* m = motorStranice()) {
        try {
            m->stranicaPrikazana();
        } catch (const Error& e) {
            prikaziGresku(e, this);
        }
    }
    // The recent-documents list and the title follow the page.
    try {
        dokument_.sg_obrasci_otvori();
    } catch (const Error&) {
    }
    NaziviObrazaca();
    prviPrikaz();
}

void ProzorObrasca::NaziviObrazaca() {
    if (!lb_obrazac_) return;
    const OpisStranice* s = aktivnaStranicaOpis();
    lb_obrazac_->setText(s ? s->naslov : QString());
    lb_obrazac_->parentWidget()->update();
}

void ProzorObrasca::postaviStavkeObrazaca(const QStringList& stavke) {
    kombinacija_->clear();
    for (const QString& s : stavke) kombinacija_->addItem(s.section(u'\t', 0, 0), s);
    kombinacija_->setVisible(!stavke.isEmpty());
}

QStringList ProzorObrasca::stavkeObrazaca() const {
    QStringList out;
    for (int i = 0; i < kombinacija_->count(); ++i) out << kombinacija_->itemData(i).toString();
    return out;
}

void ProzorObrasca::postaviIndeksObrasca(int indeks) {
    kombinacija_->setCurrentIndex(indeks);
}

void ProzorObrasca::pc_obrasciChange() {
    const int i = kombinacija_->currentIndex();
    if (i < 0) return;
    bool ok = false;
    const int stranica = kombinacija_->itemData(i).toString().section(u'\t', 1, 1).toInt(&ok);
    if (ok) postaviStranicu(stranica);
}

void ProzorObrasca::bt_naprijedClick() {
    if (const int panel = aktivniPanel(); panel >= 0) {
        prikaziPanel(std::min(panel + 1, static_cast<int>(paneli_[aktivnaStranica()].size()) - 1));
        return;
    }
    postaviStranicu(sljedecaStranica(brojStranica(), aktivnaStranica(), opis_.zaustavi));
    scroll_->verticalScrollBar()->setValue(0);
}

void ProzorObrasca::bt_klijentiClick() {
    ObveznikIzBaze(*this);
    if (MotorStranice* m = motorStranice()) {
        try {
            m->klijentPreuzet();
        } catch (const Error& e) {
            prikaziGresku(e, this);
        }
    }
}

void ProzorObrasca::bt_brisi_iznosClick() {
    const OpisStranice* s = aktivnaStranicaOpis();
    if (!s || !s->brisiIznose) return;
    try {
        s->brisiIznose(kontrole_);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void ProzorObrasca::bt_servisClick() {
    OsnovnePostavkeUnos(aktivnaStranica());
}

void ProzorObrasca::OsnovnePostavkeUnos(int stranica) {
    ServisIzPostavki(*this, stranica);
}

void ProzorObrasca::postaviZaglavlje(int stranica, const ZaglavljeObveznika& zaglavlje) {
    zaglavlja_[stranica] = zaglavlje;
    PripremiUrede(kontrole_, zaglavlje.obveznik);
}

const ZaglavljeObveznika* ProzorObrasca::zaglavlje(int stranica) const {
    if (const OpisStranice* s = opis_.stranica(stranica); s && s->zaglavlje) return &*s->zaglavlje;
    auto it = zaglavlja_.find(stranica);
    if (it == zaglavlja_.end()) it = zaglavlja_.find(-1);
    return it == zaglavlja_.end() ? nullptr : &it->second;
}

void ProzorObrasca::bt_nazadClick() {
    if (const int panel = aktivniPanel(); panel >= 0) {
        prikaziPanel(std::max(panel - 1, 0));
        return;
    }
    postaviStranicu(prethodnaStranica(aktivnaStranica()));
    scroll_->verticalScrollBar()->setValue(0);
}

void ProzorObrasca::bt_pomocClick() {
    UputeOtvori(this);
}

void ProzorObrasca::bt_izlazClick() {
    if (!pitajOkCancel(naslovZatvaranja(), pitanjeZatvaranja(), this)) return;
    close();
}

void ProzorObrasca::closeEvent(QCloseEvent* event) {
    zavrsiUnoseTablica(this);
    // Typed work is never lost without a question; nothing is asked when
    // nothing changed since the last save or open.
    // An entry typed into its editor but not yet in its list counts too;
    // saving then takes it into the list first, as its own button does.
    UredniciProzora* urednici = UredniciProzora::od(this);
    const bool upisano = urednici && urednici->imaUpisano();
    if ((upisano || !izmijenjeneStranice().empty()) &&
        pitajOkCancel(naslovSpremanjaIzmjena(), pitanjeSpremanjaIzmjena(), this)) {
        if (upisano && !urednici->preuzmi(this)) {
            event->ignore();
            return;
        }
        const std::vector<int> stranice = izmijenjeneStranice();
        if (!stranice.empty() && !spremiPrijeZatvaranja(stranice)) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void ProzorObrasca::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // What the window first shows is what closing compares with.
    if (!spremljeno_.count(aktivnaStranica())) uskladiAktivnu();
    if (!UredniciProzora::od(this)) new UredniciProzora(this, kontrole_);
}

QByteArray ProzorObrasca::sadrzajAktivne() const {
    const OpisDokumenta* o = opisDokumenta();
    return o ? sadrzajDokumenta(kontrole_, *o) : QByteArray();
}

QByteArray ProzorObrasca::sadrzajStranice(int stranica) const {
    if (stranica == aktivnaStranica()) return sadrzajAktivne();
    const OpisStranice* o = opis_.stranica(stranica);
    return o && !o->dokument.filter.isEmpty() ? sadrzajDokumenta(kontrole_, o->dokument)
                                              : sadrzajAktivne();
}

void ProzorObrasca::uskladiAktivnu() {
    spremljeno_[aktivnaStranica()] = sadrzajAktivne();
    oznacene_.erase(aktivnaStranica());
}

void ProzorObrasca::uskladiSDatotekom(const QByteArray& datoteka) {
    spremljeno_[aktivnaStranica()] = datoteka;
    oznacene_.erase(aktivnaStranica());
}

void ProzorObrasca::oznaciIzmjenu() {
    ++promjena_;
    if (!tiho_) oznacene_.insert(aktivnaStranica());
}

bool ProzorObrasca::izmijenjena(int stranica) const {
    const auto it = spremljeno_.find(stranica);
    if (!oznacene_.count(stranica) || it == spremljeno_.end()) return false;
    const QByteArray sada = sadrzajStranice(stranica);
    // A page that holds just what its file holds has nothing to lose,
    // however it was saved or opened.
    return sada != it->second && !datotekaSadrzi(dokument_.sd_spremi.FileName, sada);
}

std::vector<int> ProzorObrasca::izmijenjeneStranice() const {
    std::vector<int> out;
    for (int s : oznacene_)
        if (izmijenjena(s)) out.push_back(s);
    return out;
}

bool ProzorObrasca::zatvoriSProgramom() {
    return !isVisible() || close();
}

bool ProzorObrasca::imaIzmjena() const {
    if (UredniciProzora* u = UredniciProzora::od(this); u && u->imaUpisano()) return true;
    for (int s : oznacene_)
        if (izmijenjena(s)) return true;
    return false;
}

bool ProzorObrasca::spremiPrijeZatvaranja(const std::vector<int>& stranice) {
    for (int s : stranice) {
        if (s != aktivnaStranica()) postaviStranicu(s);
        // A window of one document over several pages has saved it already.
        if (!izmijenjena(s)) continue;
        klik(Radnja::SpremiKao);
        if (izmijenjena(s)) return false;
    }
    return true;
}

void ProzorObrasca::PomakFokusa(QWidget* kontrola) {
    kontrola->installEventFilter(this);
}

bool ProzorObrasca::eventFilter(QObject* obj, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QMainWindow::eventFilter(obj, event);
}

void ProzorObrasca::EditNumbersOnly(QLineEdit* edit) {
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
}

void ProzorObrasca::GodinePuni(QComboBox* godine) {
    godine->clear();
    godine->addItems(GodineLista());
    godine->setCurrentIndex(godine->findText(QString::number(ZadanaGodina())));
}

void ProzorObrasca::DatumUPolje(const QDate& datum, QLineEdit* polje) {
    if (datum.isValid()) polje->setText(datumUTekst(datum));
}

void ProzorObrasca::DatumVrijemePredaje(const QDate& datum, const QTime& vrijeme,
                                        QLineEdit* rijecima, QLineEdit* vremenskaOznaka) {
    if (!datum.isValid()) return;
    rijecima->setText(DatumRijecima(datumUTekst(datum)));
    vremenskaOznaka->setText(datum.toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
                             vrijeme.toString(QStringLiteral("hh:mm:ss")));
}

void ProzorObrasca::SetComboDropDownWidth(QComboBox* combo, int minimum) {
    int sirina = minimum;
    if (minimum < combo->width()) {
        const QFontMetrics fm(combo->font());
        for (int i = 0; i < combo->count(); ++i)
            sirina = std::max(sirina, fm.horizontalAdvance(combo->itemText(i)));
        sirina += combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 2;
    }
    combo->view()->setMinimumWidth(sirina);
}

}  // namespace veltrano
