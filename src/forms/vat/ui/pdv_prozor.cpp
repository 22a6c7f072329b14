#include "forms/vat/ui/pdv_prozor.h"

#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/settings/postavke.h"
#include "app/settings/ui/podaci.h"
#include "common/dokument/dokument.h"
#include "common/nalazi.h"
#include "common/pdf_pisac.h"
#include "common/ui/pdf_pisac_ui.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/xml/control_value_source.h"
#include "forms/vat/pdv_2023/pdv_2023.h"
#include "forms/vat/pdv_2023/pdv_2023_ispis.h"
#include "forms/vat/pdv_kontrole.h"
#include "forms/vat/pdv_stranice.h"
#include "forms/vat/pdv_xml.h"
#include "platform/base/error.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/controls/ui/widget_factory.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

constexpr int kStranica2023 = 10;
constexpr int kStranicaPpo = 9;
constexpr int kStranicaPostavkiPdf = 7;

PostavkeIspisa postavkeIspisa() {
    const Postavke& p = postavke();
    return {p.pdfPisac(), p.mapaPodataka(), p.dvostraniIspis()};
}

DijalogXml& dijalogXml() {
    static DijalogXml d;
    return d;
}

// "XML files|*.xml": the description, then the pattern whose extension a
// name typed without one gets.
QString odaberiXml(const QString& naziv, const QString& mapa, const QString& filter,
                   QWidget* roditelj) {
    if (dijalogXml()) return dijalogXml()(naziv, mapa, filter);
    const QString opis = filter.section(u'|', 0, 0);
    const QString uzorak = filter.section(u'|', 1, 1);
    QFileDialog d(roditelj, QString(), mapa, opis + QStringLiteral(" (") + uzorak + u')');
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(uzorak.section(u'.', -1));
    d.selectFile(naziv);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

OpisOkvira opisPdv() {
    OpisOkvira o;
    o.instanca = QStringLiteral("fr_pdv");
    o.naslov = QStringLiteral("Porez na dodanu vrijednost");
    return o;
}

QWidget* blok(ControlRegistry& kontrole, const BlokPdv2023& b, QWidget* parent) {
    QWidget* stranica = buildPage(kontrole, b.polja, nullptr, b.stupci);
    if (b.naslov.isEmpty()) {
        stranica->setParent(parent);
        return stranica;
    }
    auto* okvir = new QGroupBox(b.naslov, parent);
    auto* l = new QVBoxLayout(okvir);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(stranica);
    return okvir;
}

}  // namespace

void postaviDijalogXml(DijalogXml dijalog) {
    dijalogXml() = std::move(dijalog);
}

Tfr_pdv::Tfr_pdv(QWidget* parent) : ProzorObrasca(opisPdv(), parent) {
    pdv15_ = std::make_unique<Pdv2023>(kontrole());
    rpPDV_ = IzvjestajPdv();
    rpPDV_->beforePrint = [this](report::Report& r) { rpPDVBeforePrint(r); };
    pdfPisac().otvoriPostavkePdf = [] {
        TfPodaci* podaci = fPodaci();
        if (!podaci) return;
        podaci->PageControl1()->setCurrentIndex(kStranicaPostavkiPdf);
        podaci->sb_strelica_lijevo()->setVisible(true);
        podaci->Popuni();
    };
    for (const StranicaPdv& s : StranicePdv()) {
        for (const GridStranice& g : s.gridovi)
            if (!kontrole().find(g.ime)) kontrole().add<GridControl>(g.ime);
        // The frame saves, opens and lists every page from the page's table.
        OpisDokumenta o;
        o.naslov = s.naslovDokumenta;
        o.raspored = s.dokument();
        o.filter = s.filter();
        o.kodListe = s.kodListe;
        o.kodArhive = s.arhiva ? s.arhiva->kod : QString();
        o.forma = 20;
        o.tab = s.indeks;
        o.poljeNaziva = s.obveznikNaziv;
        o.poljeImena = s.obveznikIme;
        o.poljePrezimena = s.obveznikPrezime;
        o.poljeGodine = s.razdoblje;
        o.mjesecUNazivu = true;
        o.redSamoSObveznikom = true;
        opisi_.push_back(std::move(o));
    }
    // The taxpayer and the compiler of the 2023 return.
    ZaglavljeObveznika z;
    const auto polje = [](int n) { return QStringLiteral("pdv_15_%1").arg(n); };
    z.obveznik.naziv = polje(1);
    z.obveznik.ime = polje(2);
    z.obveznik.prezime = polje(3);
    z.obveznik.mjesto = polje(4);
    z.obveznik.ulica = polje(5);
    z.obveznik.kucniBroj = polje(6);
    z.obveznik.oib = polje(7);
    z.obveznik.podrucniUred = polje(15);
    z.obveznik.ispostava = polje(16);
    z.servis.ime = polje(103);
    z.servis.prezime = polje(104);
    postaviZaglavlje(kStranica2023, z);

    // The title panel above the pages.
    auto* pn = new QFrame(this);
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
    if (auto* l = qobject_cast<QVBoxLayout*>(centralWidget()->layout())) l->insertWidget(1, pn);

    for (const StranicaPdv& s : StranicePdv()) {
        QWidget* w = s.indeks == kStranica2023 ? stranica2023() : new QWidget;
        w->setObjectName(s.tabSheet);
        dodajStranicu(w, s.naslov);
    }
    postaviStavkeObrazaca(StavkeObrazacaPdv());
    resize(1100, 760);
    postaviStranicu(0);
}

Tfr_pdv::~Tfr_pdv() {
    // The widgets go before the engine whose controls they show.
    delete centralWidget();
}

QWidget* Tfr_pdv::stranica2023() {
    auto* stranica = new QWidget;
    auto* red = new QHBoxLayout(stranica);

    auto* lijevo = new QVBoxLayout;
    stablo15_ = new QTreeWidget(stranica);
    stablo15_->setObjectName(QStringLiteral("fc_pdv_2015_01"));
    stablo15_->setHeaderHidden(true);
    stablo15_->setFixedWidth(170);
    for (const QString& c : CvoroviPdv2023()) new QTreeWidgetItem(stablo15_, {c});
    stablo15_->setMaximumHeight(stablo15_->sizeHintForRow(0) *
                                (stablo15_->topLevelItemCount() + 1));
    connect(stablo15_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        fc_pdv_2015_01Change(stablo15_->indexOfTopLevelItem(item));
    });
    lijevo->addWidget(stablo15_);
    auto* izracun = new QGroupBox(QStringLiteral("Izračunaj"), stranica);
    auto* il = new QVBoxLayout(izracun);
    il->setContentsMargins(2, 2, 2, 2);
    il->addWidget(createControlWidget(
        kontrole().get<RadioGroupControl>(QStringLiteral("rgAutomat_15")), izracun));
    izracun->setFixedWidth(170);
    lijevo->addWidget(izracun);
    lijevo->addStretch(1);
    red->addLayout(lijevo);

    auto* desno = new QVBoxLayout;
    for (const PanelPdv2023& p : PaneliPdv2023()) {
        auto* panel = new QWidget(stranica);
        panel->setObjectName(p.panel);
        auto* pl = new QVBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        for (const BlokPdv2023& b : p.blokovi) pl->addWidget(blok(kontrole(), b, panel));
        pl->addStretch(1);
        paneli15_.push_back(panel);
        desno->addWidget(panel);
    }
    red->addLayout(desno, 1);

    // Line IV's label under its amount, the refund account and "Obriši".
    auto* lbIV = new QLabel(paneli15_[4]);
    lbIV->setObjectName(QStringLiteral("lb_pdv_IV_15"));
    lbIV->setAlignment(Qt::AlignRight);
    static_cast<QVBoxLayout*>(paneli15_[4]->layout())->insertWidget(1, lbIV);
    // The refund choice runs across the footer, with "Obriši" beside it.
    auto* povrat = new QHBoxLayout;
    QWidget* vrsta = paneli15_[6]->findChild<QWidget*>(QStringLiteral("pdv_15_112"));
    vrsta->parentWidget()->layout()->removeWidget(vrsta);
    povrat->addWidget(vrsta);
    auto* obrisi = new QPushButton(QStringLiteral("Obriši"), paneli15_[6]);
    obrisi->setObjectName(QStringLiteral("Button5"));
    povrat->addWidget(obrisi, 0, Qt::AlignVCenter);
    povrat->addStretch(1);
    static_cast<QVBoxLayout*>(paneli15_[6]->layout())->insertLayout(0, povrat);
    connect(obrisi, &QPushButton::clicked, this, [this] { pdv15_->Button5Click(); });
    for (const char* ime : {"pdv_15_112", "pdv_15_132"})
        if (auto* l = qobject_cast<QBoxLayout*>(
                stranica->findChild<QWidget*>(QLatin1String(ime))->layout()))
            l->setDirection(QBoxLayout::LeftToRight);
    auto prikaz = [this, lbIV, stranica] {
        lbIV->setText(pdv15_->lb_pdv_IV_15());
        const bool racun = pdv15_->pdv_15_150Vidljivo();
        for (QWidget* w : stranica->findChildren<QWidget*>(QStringLiteral("pdv_15_150")))
            w->setVisible(racun);
        for (QLabel* l : stranica->findChildren<QLabel*>())
            if (l->buddy() && l->buddy()->objectName() == u"pdv_15_150") l->setVisible(racun);
    };
    connect(pdv15_.get(), &Pdv2023::prikazPromijenjen, this, prikaz);
    prikaz();

    for (const auto& [ime, savjet] : SavjetiPdv2023())
        if (auto* w = stranica->findChild<QWidget*>(ime))
            w->setToolTip(QString(savjet).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    for (const QString& ime : OnemogucenaPoljaPdv2023())
        if (auto* w = stranica->findChild<QWidget*>(ime)) w->setEnabled(false);

    fc_pdv_2015_01Change(0);
    return stranica;
}

void Tfr_pdv::fc_pdv_2015_01Change(int cvor) {
    if (cvor < 0 || cvor >= static_cast<int>(paneli15_.size())) return;
    for (size_t i = 0; i < paneli15_.size(); ++i)
        paneli15_[i]->setVisible(static_cast<int>(i) == cvor);
    stablo15_->setCurrentItem(stablo15_->topLevelItem(cvor));
    ScrollBox1()->verticalScrollBar()->setValue(0);
}

void Tfr_pdv::postaviStranicu(int stranica) {
    ProzorObrasca::postaviStranicu(stranica);
    ObrasciNazivGrida();
    NaziviObrazaca();
}

const StranicaPdv& Tfr_pdv::stranicaPdv() const {
    return StranicaPdvIndeksa(aktivnaStranica());
}

void Tfr_pdv::NaziviObrazaca() {
    lb_obrazac_->setText(stranicaPdv().naslov);
    lb_obrazac_->parentWidget()->update();
}

const OpisDokumenta* Tfr_pdv::opisDokumenta() const {
    const int i = aktivnaStranica();
    for (const OpisDokumenta& o : opisi_)
        if (o.tab == i) return &o;
    return nullptr;
}

void Tfr_pdv::ObrasciNazivGrida() {
    kodListe_ = KodListePdv(aktivnaStranica());
}

void Tfr_pdv::bt_brisi_iznosClick() {
    if (const auto& p = stranicaPdv().iznosiZaBrisanje)
        dokument::IznosiBrisi(kontrole(), p->prefix, p->broj);
}

bool Tfr_pdv::Kontrola_pdv_15() {
    // The window first, so that it shows the findings it is given.
    Tfr_joppd_kontrole& prozor = fr_joppd_kontrole();
    const bool uRedu = KontrolePdv15UPopis(vat::Kontrola_pdv_15(xml::ControlValueSource(kontrole())),
                                           zajednickiNalazi());
    if (!uRedu) prozor.prikazi();
    return uRedu;
}

void Tfr_pdv::bt_xmlClick() {
    const int stranica = aktivnaStranica();
    const xml::ControlValueSource izvor(kontrole());
    const QStringList nalazi = KontrolaPdv(stranica, izvor);
    for (const QString& nalaz : nalazi) prikaziPoruku(nalaz, this);
    if (!nalazi.isEmpty()) return;
    if (stranica == kStranica2023 && !Kontrola_pdv_15()) return;
    try {
        const XmlIzvoz izvoz = xmlStranice(stranica, izvor);
        const QString naziv = NazivXml(izvoz);
        const QString mapa = postavke().postojecaMapaPodataka();
        xml::spremiXml(
            izvoz.dokument,
            [&] { return odaberiXml(naziv, mapa, QStringLiteral("XML files|*.xml"), this); },
            [this](const QString&) {
                prikaziPoruku(QStringLiteral("Uspješno kreirana XML datoteka."), this);
            });
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pdv::bt_ispisClick() {
    pdfPisac().bt_ispisClick(*rpPDV_, postavkeIspisa(), this);
}

void Tfr_pdv::bt_pdfClick() {
    if (aktivnaStranica() == kStranicaPpo) {
        prikaziPoruku(
            QStringLiteral("Napraviti xml. Otvoriti XML u ePoreznoj. Ispisati iz ePorezne."), this);
        return;
    }
    pdfPisac().bt_pdfClick(*rpPDV_, postavkeIspisa(), NazivDokumentaPdv(stranicaPdv(), kontrole()),
                           this);
}

void Tfr_pdv::rpPDVBeforePrint(report::Report& report) {
    report.hideAllSubReports();
    if (aktivnaStranica() != kStranica2023) return;
    // The clipboard keeps the document's PDF name that printing put there;
    // the taxpayer line the preparation builds goes only into the report.
    Ispis_pdv_15(report, kontrole());
}

}  // namespace veltrano::vat
