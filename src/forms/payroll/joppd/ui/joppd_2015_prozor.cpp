#include "forms/payroll/joppd/ui/joppd_2015_prozor.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/klijent.h"
#include "common/okvir_dokument.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_dokument.h"
#include "forms/payroll/joppd/joppd_prilozi.h"
#include "forms/payroll/joppd/ui/joppd_alati_prozor.h"
#include "forms/payroll/joppd/ui/joppd_prilozi_prozor.h"
#include "platform/base/error.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/controls/ui/widget_factory.h"
#include "platform/grid/grid.h"

namespace veltrano {
namespace {

using joppd::Joppd2015;
using S = QString;

// The tabs of a page control stay hidden: the tree chooses what shows.
QTabWidget* stranice(Control& c, QWidget* roditelj) {
    auto* t = qobject_cast<QTabWidget*>(createControlWidget(c, roditelj));
    t->tabBar()->hide();
    return t;
}

void dodaj(QWidget* stranica, QWidget* dio, bool rastezanje = true) {
    stranica->layout()->addWidget(dio);
    if (rastezanje)
        if (auto* l = qobject_cast<QVBoxLayout*>(stranica->layout())) l->addStretch(1);
}

// The entry fields' keys: Enter and the arrows move between fields, and Up
// in a tab's first field and Down in its last move the tree.
class TipkePolja : public QObject {
public:
    TipkePolja(Joppd2015& motor, QWidget* stablo, QObject* roditelj)
        : QObject(roditelj), motor_(&motor), stablo_(stablo) {}

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !motor_) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        const auto* k = static_cast<QKeyEvent*>(event);
        const QString ime = obj->objectName();
        try {
            // Enter and the other arrows are the frame's (PomakFokusa).
            if (k->key() == Qt::Key_Up && motor_->tipka(ime, Joppd2015::Tipka::Gore)) {
                stablo_->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Down && motor_->tipka(ime, Joppd2015::Tipka::Dolje)) {
                stablo_->setFocus();
                return true;
            }
        } catch (const Error& e) {
            prikaziGresku(e, w);
            return true;
        }
        return false;
    }

private:
    QPointer<Joppd2015> motor_;
    QWidget* stablo_;
};

}  // namespace

Tfr_joppd_2015_do_28_02::Tfr_joppd_2015_do_28_02(const OpisObrasca& opis, QWidget* parent)
    : ProzorObrasca(opis, parent) {
    izgradi();
    // The annex window is made with the report window, ready for the pickers.
    fr_joppd_prilozi();
}

Tfr_joppd_2015_do_28_02::~Tfr_joppd_2015_do_28_02() = default;

joppd::Joppd2015& Tfr_joppd_2015_do_28_02::motor() const {
    return *qobject_cast<Joppd2015*>(motorStranice());
}

void Tfr_joppd_2015_do_28_02::izgradi() {
    Joppd2015& m = motor();
    ControlRegistry& k = kontrole();
    m.postaviPoruke([this](const QString& t) { prikaziPoruku(t, this); });
    // A damaged quick list found while the engine was made is told now.
    if (!m.statusAkcija().isEmpty()) prikaziPoruku(m.statusAkcija(), this);

    QWidget* stranica = pc_obrasci()->widget(0);
    auto* desno = new QVBoxLayout(stranica);
    desno->setContentsMargins(0, 0, 0, 0);
    // The tree stands left of the scroll box, as tall as the window, so
    // that its nodes show whole however far the page scrolls.
    auto* stupac = new QWidget;
    auto* lijevo = new QVBoxLayout(stupac);
    lijevo->setContentsMargins(0, 0, 0, 0);
    auto& stablo = k.get<TreeControl>(S("fc_joppd_1"));
    fc_joppd_1 = createControlWidget(stablo, stupac);
    fc_joppd_1->setFixedWidth(180);
    fc_joppd_1->setToolTip(stablo.hint());
    stablo.setOnClick([this](int cvor) {
        if (Joppd2015::stablo()[static_cast<size_t>(cvor)].slovo != S("Obrasci")) return;
        dokument().sg_obrasci_otvori_formu();
    });
    lijevo->addWidget(fc_joppd_1, 1);
    dodajLijeviStupac(0, stupac);

    pc_joppd_1_0 = stranice(k.get(S("pc_joppd_1_0")), stranica);
    desno->addWidget(pc_joppd_1_0, 1);

    QWidget* a = pc_joppd_1_0->widget(0);
    pc_joppd_1_a = stranice(k.get(S("pc_joppd_1_a")), a);
    dodaj(a, pc_joppd_1_a, false);
    for (int t = 0; t < Joppd2015::kTabovaA; ++t)
        dodaj(pc_joppd_1_a->widget(t), buildPage(k, Joppd2015::poljaA(t)));

    QWidget* b = pc_joppd_1_0->widget(1);
    pc_joppd_1_b = stranice(k.get(S("pc_joppd_1_b")), b);
    dodaj(b, pc_joppd_1_b, false);
    for (int t = 0; t < Joppd2015::kTabovaB; ++t)
        dodaj(pc_joppd_1_b->widget(t), buildPage(k, Joppd2015::poljaB(t)), t != 5);
    // The line's buttons ("Novi primatelj" among them) stay in view under
    // the page while page B is shown.
    pn_B_unos = new QWidget;
    pn_B_unos->setObjectName(S("pn_B_unos"));
    new QVBoxLayout(pn_B_unos);
    pn_B_unos->layout()->setContentsMargins(0, 0, 0, 0);
    pn_B_unos->layout()->addWidget(buildPage(k, Joppd2015::ispodB(), pn_B_unos));
    dodajIspodStranica(pn_B_unos);
    const auto stranicaB = [this] { pn_B_unos->setVisible(pc_joppd_1_0->currentIndex() == 1); };
    connect(pc_joppd_1_0, &QTabWidget::currentChanged, this, stranicaB);
    stranicaB();
    for (QTabWidget* t : {pc_joppd_1_0, pc_joppd_1_a, pc_joppd_1_b}) sizeToCurrentPage(t);

    QWidget* c = pc_joppd_1_0->widget(2);
    dodaj(c, buildPage(k, Joppd2015::poljaC()), false);
    sg_j_1 = c->findChild<QTableView*>(S("sg_j_1"));
    if (sg_j_1) {
        // The header row is 100 pixels high with its texts wrapped.
        sg_j_1->setWordWrap(true);
        sg_j_1->setRowHeight(0, 100);
        sg_j_1->setMinimumHeight(400);
        auto* g = &k.get<GridControl>(S("sg_j_1")).grid();
        connect(sg_j_1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, g] {
            // Only the user's choice of a line loads it; the engine's
            // own moves have loaded it already.
            if (!sg_j_1->hasFocus()) return;
            try {
                motor().sg_j_1SelectCell(g->currentCol(), g->currentRow());
            } catch (const Error& e) {
                prikaziGresku(e, this);
            }
        });
        connect(g, &Grid::layoutChanged, sg_j_1, [this] { sg_j_1->setRowHeight(0, 100); });
    }

    auto* donjiPanel = new QWidget;
    auto* donji = new QHBoxLayout(donjiPanel);
    donji->setContentsMargins(0, 0, 0, 0);
    donji->addWidget(buildPage(k, Joppd2015::donjiPanel(), donjiPanel));
    auto* napomene = new QVBoxLayout;
    for (const QString& n : Joppd2015::napomene()) {
        auto* l = new QLabel(n, donjiPanel);
        l->setWordWrap(true);
        napomene->addWidget(l);
    }
    donji->addLayout(napomene, 1);
    dodajIspodStranica(donjiPanel);

    // The client button keeps the report's own caption.
    if (QToolButton* b = gumb(Radnja::Klijenti)) b->setText(S("Klijenti iz baze"));
    // The fields the window fills are light blue, typed into or not.
    const ControlColor plava = Joppd2015::bojaRacunatih();
    for (const QString& ime : Joppd2015::racunataPolja())
        if (auto* w = findChild<QLineEdit*>(ime)) {
            QPalette p = w->palette();
            for (auto grupa : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                p.setColor(grupa, QPalette::Base, QColor(plava.r, plava.g, plava.b));
            w->setPalette(p);
        }
    for (int p = 0; p < 5; ++p)
        k.get<ButtonControl>(Joppd2015::gumbPriloga(p)).setOnChange([this, p] { prilogClick(p); });
    // The mathematical control lists its findings beside the report; the list
    // window is there before the first run fills it.
    fr_joppd_kontrole();
    m.matematickaKontrola().postaviPrikaz([] { fr_joppd_kontrole().prikazi(); });
    m.formalnaKontrola().postaviPrikaz([] { fr_joppd_kontrole().prikazi(); });

    sb_forma_0 = new QLabel(statusBar());
    sb_forma_1 = new QLabel(statusBar());
    statusBar()->setObjectName(S("sb_forma"));
    statusBar()->addWidget(sb_forma_0, 1);
    statusBar()->addWidget(sb_forma_1, 1);
    auto status = [this] {
        sb_forma_0->setText(motor().statusAkcija());
        sb_forma_0->setToolTip(motor().statusAkcija());
        sb_forma_1->setText(motor().statusPrimatelj());
    };
    connect(&m, &Joppd2015::statusPromijenjen, this, status);
    status();
    postaviAlateJoppd(*this);
    poveziTipke();
    poveziTrajanjeOpisa();
}

void Tfr_joppd_2015_do_28_02::poveziTipke() {
    auto* tipke = new TipkePolja(motor(), fc_joppd_1, this);
    for (QLineEdit* e : pc_joppd_1_0->findChildren<QLineEdit*>()) {
        const QString ime = e->objectName();
        if (!ime.startsWith(S("jpd_1_")) && !ime.startsWith(S("j_1_"))) continue;
        // The later filter sees the key first: the tree jumps before the
        // frame's moves.
        PomakFokusa(e);
        e->installEventFilter(tipke);
    }
}

void Tfr_joppd_2015_do_28_02::prilogClick(int stranica) {
    Tfr_joppd_prilozi& w = fr_joppd_prilozi();
    if (w.FormModal(stranica)) motor().prilogOdabran(stranica, w.motor().odabrano());
}

namespace {

// The settings' JOPPD folder where it exists: the dialogs start there.
QString mapaJoppd() {
    const QString mapa = postavkeDokumenta().mapaJoppd;
    return !mapa.isEmpty() && QFileInfo(mapa).isDir() ? mapa : QString();
}

}  // namespace

void Tfr_joppd_2015_do_28_02::bt_noviClick() {
    try {
        motor().NoviJoppd();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
    dokument().sd_spremi.FileName.clear();
}

void Tfr_joppd_2015_do_28_02::bt_otvoriClick() {
    DokumentOkvira& d = dokument();
    DatotecniDijalog& od = d.od_otvori;
    const QString prije = od.InitialDir;
    if (const QString m = mapaJoppd(); !m.isEmpty()) od.InitialDir = m;
    od.Filter = joppd::filterJoppd();
    od.DefaultExt = od.Filter;
    od.FilterIndex = 1;
    // A document picked in the recent list presets the dialog.
    od.FileName = d.DatotekaIzListe;
    const QString put = pokaziDijalog(false, od, this);
    if (put.isEmpty()) {
        od.InitialDir = prije;
        return;
    }
    od.FileName = put;
    try {
        if (motor().otvoriDokument(put)) d.sd_spremi.FileName = put;
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_joppd_2015_do_28_02::DijalogVrsta(int vrsta) {
    dokument().sd_spremiFilter(vrsta);
}

bool Tfr_joppd_2015_do_28_02::dodajUpisaniRedak() {
    if (!motor().redakBNeupisan()) return true;
    // Enter keeps the report as the table holds it: adding is chosen, never
    // pressed by accident.
    switch (pitajDaNeOdustani(windowTitle(), S("Dodati upisani redak stranice B?"), this,
                              Odgovor::Ne)) {
        case Odgovor::Da:
            motor().bt_j_1_dodajClick();
            return true;
        case Odgovor::Ne:
            return true;
        case Odgovor::Odustani:
            break;
    }
    return false;
}

void Tfr_joppd_2015_do_28_02::bt_spremi_kaoClick() {
    // A line typed on page B but not added is not left out without a word.
    try {
        if (!dodajUpisaniRedak()) return;
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    DatotecniDijalog& sd = dokument().sd_spremi;
    const DatotecniDijalog prije = sd;
    const auto vrati = [&] {
        sd.FileName = prije.FileName;
        sd.InitialDir = prije.InitialDir;
    };
    if (const QString m = mapaJoppd(); !m.isEmpty()) sd.InitialDir = m;
    QStringList upozorenja;
    try {
        sd.vlastitaDatoteka = prije.FileName;
        sd.FileName = joppd::NazivJoppd(kontrole());
        DijalogVrsta(0);
        QString put = pokaziDijalog(true, sd, this);
        if (put.isEmpty()) {
            vrati();
            return;
        }
        // A name typed without extension gets "JPE".
        put = saZadanomEkstenzijom(put, sd.DefaultExt);
        upozorenja = spremiDokument(kontrole(), *opisDokumenta(), put);
        sd.FileName = put;
        motor().dokumentSpremljen(put);
    } catch (const Error& e) {
        vrati();
        prikaziGresku(e, this);
        return;
    }
    for (const QString& u : upozorenja) prikaziPoruku(u, this);
}

void Tfr_joppd_2015_do_28_02::bt_klijentiClick() {
    try {
        if (const std::optional<TKlijent> k = odaberiKlijenta(this)) motor().klijentUvezi(*k);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_joppd_2015_do_28_02::closeEvent(QCloseEvent* event) {
    ProzorObrasca::closeEvent(event);
    if (event->isAccepted()) zatvoriJoppdPrilozi();
}

bool Tfr_joppd_2015_do_28_02::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        Joppd2015& m = motor();
        m.postaviMapuPostavki(postavkeDokumenta().mapaJoppd);
        m.FormActivate();
    }
    return ProzorObrasca::event(event);
}

void registriraj_joppd_ui(RegistarPogleda& r) {
    r.dodajPomocni(QStringLiteral("fr_joppd_prilozi"), [] { return &fr_joppd_prilozi(); });
    r.dodaj(Joppd2015::kForma,
            [](const OpisObrasca& o) -> ProzorObrasca* { return new Tfr_joppd_2015_do_28_02(o); });
}

}  // namespace veltrano
