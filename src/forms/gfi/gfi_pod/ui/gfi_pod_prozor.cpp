#include "forms/gfi/gfi_pod/ui/gfi_pod_prozor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "forms/gfi/gfi_pod/referentna.h"
#include "forms/gfi/gfi_pod/ui/pomoc_stranica.h"
#include "platform/base/error.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {
namespace {

using namespace gfi;

constexpr const char16_t* kStranice[BrojStranica][2] = {{u"ts_referentna", u"Osnovni podaci"},
                                                        {u"ts_pod_bil", u"POD-BIL"},
                                                        {u"ts_pod_rdg", u"RDG"},
                                                        {u"ts_pod_dop", u"POD-DOP"},
                                                        {u"ts_pod_nti", u"POD-NTI"},
                                                        {u"ts_pod_ntd", u"POD-NTD"},
                                                        {u"ts_radna", u"Pomoć"},
                                                        {u"ts_obrasci", u"Obrasci"},
                                                        {u"ts_uvoz_txt", u"Uvoz_txt"}};

constexpr const char16_t* kListovi[6] = {u"sg_referentna", u"sg_bil",     u"sg_rdg",
                                         u"sg_pod_dop",    u"sg_pod_nti", u"sg_pod_ntd"};

// The blue title panel of a sheet; white text, the first line bold.
QWidget* plocaNaslova(QWidget* parent, QLabel*& prvi, QLabel*& drugi) {
    auto* p = new QWidget(parent);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, QColor(22, 128, 214));
    pal.setColor(QPalette::WindowText, Qt::white);
    p->setPalette(pal);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(6, 4, 6, 4);
    prvi = new QLabel(p);
    QFont f = prvi->font();
    f.setBold(true);
    prvi->setFont(f);
    prvi->setAlignment(Qt::AlignHCenter);
    l->addWidget(prvi);
    drugi = new QLabel(p);
    drugi->setAlignment(Qt::AlignHCenter);
    l->addWidget(drugi);
    return p;
}

}  // namespace

Tfr_gfi_pod_engleski::Tfr_gfi_pod_engleski(const OpisObrasca& opis, QWidget* parent)
    : ProzorObrasca(opis, parent) {
    motor_ = std::make_unique<GfiPod>(kontrole());

    QToolBar* alatna = fcButtonGroup1();
    auto* nti = new QCheckBox(QStringLiteral("POD-NTI"), alatna);
    nti->setObjectName(QStringLiteral("cb_nti"));
    auto* fina = new QComboBox(alatna);
    fina->setObjectName(QStringLiteral("tcFINAIzvoz"));
    fina->setPlaceholderText(QStringLiteral("FINA (GFI-POD)"));
    auto* euri = new QCheckBox(QStringLiteral("KN u Eure"), alatna);
    euri->setObjectName(QStringLiteral("cbEuri"));
    euri->setToolTip(
        QStringLiteral("Kad je uključeno, program automatski konvertira kune u eure."));
    cb_jezik_ = new QComboBox(alatna);
    cb_jezik_->setObjectName(QStringLiteral("cb_jezik"));
    cb_jezik_->setEditable(true);
    cb_jezik_->addItems({QStringLiteral("Odabir jezika:"), QStringLiteral("hrvatski"),
                         QStringLiteral("engleski"), QStringLiteral("njemacki")});
    cb_jezik_->setCurrentIndex(0);
    cb_jezik_->setToolTip(QStringLiteral("Odaberi jezik. Bilanca i RDG."));
    cb_jezik_->setInsertPolicy(QComboBox::NoInsert);
    for (QWidget* w : {static_cast<QWidget*>(nti), static_cast<QWidget*>(fina),
                       static_cast<QWidget*>(euri), static_cast<QWidget*>(cb_jezik_)})
        alatna->addWidget(w);
    auto veziKvacicu = [this](QCheckBox* cb, const QString& ime) {
        auto& k = kontrole().get<CheckBoxControl>(ime);
        connect(cb, &QCheckBox::toggled, &k, [&k](bool on) { k.setChecked(on); });
    };
    veziKvacicu(nti, QStringLiteral("cb_nti"));
    veziKvacicu(euri, QStringLiteral("cbEuri"));

    // Flat tabs above the frame's pages; pages hide by their tabs.
    tabovi_ = new QTabBar(centralWidget());
    tabovi_->setObjectName(QStringLiteral("pc_obrasci_tabovi"));
    tabovi_->setDocumentMode(true);
    tabovi_->setExpanding(false);
    if (auto* l = qobject_cast<QVBoxLayout*>(centralWidget()->layout()))
        l->insertWidget(1, tabovi_);

    for (int i = 0; i < BrojStranica; ++i) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromUtf16(kStranice[i][0]));
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        const QString naziv = QString::fromUtf16(kStranice[i][1]);
        if (i <= TsPodNtd) {
            QLabel *prvi = nullptr, *drugi = nullptr;
            l->addWidget(plocaNaslova(w, prvi, drugi));
            if (i == TsReferentna) {
                drugi->hide();
                prvi->setText(QStringLiteral(
                    "OPĆI PODACI - kune se automatski konvertiraju u eure kod prebacivanja "
                    "tekuće u prethodnu godinu"));
            } else {
                naslovi_[i] = {prvi, drugi};
            }
            auto* v = new SheetView(&motor_->listStranice(i), w);
            v->setObjectName(QString::fromUtf16(kListovi[i]));
            connect(v, &SheetView::editFailed, this,
                    [this](const QString& poruka) { prikaziGresku(Error(poruka), this); });
            pogledi_[i] = v;
            l->addWidget(v, 1);
        } else if (i == TsRadna) {
            l->addWidget(
                new PomocStranica(motor_->pomoc(), motor_->sg_gradovi(), motor_->sg_NKD(), w));
        } else if (i == TsObrasci) {
            auto* b = new QPushButton(QStringLiteral("Obrasci"), w);
            connect(b, &QPushButton::clicked, this, [this] {
                try {
                    dokument().sg_obrasci_otvori_formu();
                } catch (const Error& e) {
                    prikaziGresku(e, this);
                }
            });
            l->addWidget(b, 0, Qt::AlignLeft | Qt::AlignTop);
            l->addStretch(1);
        } else {
            l->addWidget(new GridView(&motor_->sg_uvoz_txt(), w));
        }
        dodajStranicu(w, naziv);
        tabovi_->addTab(naziv);
    }
    connect(tabovi_, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i != aktivnaStranica()) postaviStranicu(i);
    });
    connect(&motor_->referentna(), &Referentna::poruka, this,
            [this](const QString& tekst) { prikaziPoruku(tekst, this); });
    connect(motor_.get(), &GfiPod::nasloviPromijenjeni, this,
            &Tfr_gfi_pod_engleski::prikaziNaslove);
    connect(motor_.get(), &GfiPod::vidljiveStranicePromijenjene, this,
            &Tfr_gfi_pod_engleski::prikaziTabove);
    connect(cb_jezik_, &QComboBox::currentTextChanged, this, &Tfr_gfi_pod_engleski::cb_jezikChange);
    prikaziNaslove();
    prikaziTabove();
    resize(QSize(opis.sirina, opis.visina));
    postaviStranicu(TsReferentna);
}

Tfr_gfi_pod_engleski::~Tfr_gfi_pod_engleski() {
    // The views go before the sheets they show.
    delete centralWidget();
}

SheetView* Tfr_gfi_pod_engleski::pogledLista(int stranica) const {
    const auto it = pogledi_.find(stranica >= TsPodBil && stranica <= TsPodNtd ? stranica : 0);
    return it == pogledi_.end() ? nullptr : it->second;
}

void Tfr_gfi_pod_engleski::postaviStranicu(int stranica) {
    ProzorObrasca::postaviStranicu(stranica);
    if (tabovi_ && tabovi_->currentIndex() != aktivnaStranica()) {
        const QSignalBlocker b(tabovi_);
        tabovi_->setCurrentIndex(aktivnaStranica());
    }
}

void Tfr_gfi_pod_engleski::cb_jezikChange() {
    // A typed text that is none of the items is the index -1.
    const int indeks = cb_jezik_->findText(cb_jezik_->currentText(), Qt::MatchExactly);
    try {
        const int povratak = motor_->cb_jezikChange(indeks, aktivnaStranica());
        postaviStranicu(TsReferentna);
        postaviStranicu(povratak);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_gfi_pod_engleski::prikaziNaslove() {
    for (auto& [i, l] : naslovi_) {
        const NaslovLista& n = motor_->naslov(static_cast<List>(i - 1));
        l.first->setText(n.prvi);
        l.second->setText(n.drugi);
    }
}

void Tfr_gfi_pod_engleski::prikaziTabove() {
    const auto& v = motor_->vidljive();
    for (int i = 0; i < BrojStranica; ++i) tabovi_->setTabVisible(i, v[i]);
}

void Tfr_gfi_pod_engleski::bt_goreClick() {
    if (SheetView* v = pogledLista(aktivnaStranica())) v->goToCell(0, 0);
}

void Tfr_gfi_pod_engleski::bt_doljeClick() {
    if (SheetView* v = pogledLista(aktivnaStranica()))
        v->goToCell(0, GfiPod::zadnjiRed(*v->sheet()));
}

void registriraj_gfi_pod_ui(RegistarPogleda& r) {
    r.dodaj(gfi::kFormaGfi, [](const OpisObrasca& o) { return new Tfr_gfi_pod_engleski(o); });
}

}  // namespace veltrano
