/*
 * Builds and drives the GFI-POD window, whose sheets and lookup grids belong to the engine motor_
 * while the widgets here only show and edit them. The constructor makes the engine first, then the
 * tool bar and pages, then the signal connections through which the engine reports new titles, tab
 * visibility and warnings. Saving and opening share the dialogs of dokument(), and the file name
 * and last folder settle there only after the file has been written or read. One page number
 * indexes the name tables, the view maps, the visibility flags and the tabs, so their orders must
 * stay in step.
 */
#include "forms/gfi/gfi_pod/ui/gfi_pod_prozor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/arhiva.h"
#include "common/tablice/gfi_uvoz.h"
#include "common/ui/napredak_citanja.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/uvoz/ui/uvoz_prozor.h"
#include "forms/gfi/gfi_pod/gfi_izvjestaji.h"
#include "forms/gfi/gfi_pod/gfi_uvoz_txt.h"
#include "forms/gfi/gfi_pod/gfi_zapis.h"
#include "forms/gfi/gfi_pod/referentna.h"
#include "forms/gfi/gfi_pod/ui/pomoc_stranica.h"
#include "platform/base/error.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {
namespace {

using namespace gfi;

// The row is the page number and the pair is the widget's object name and tab caption, so a new
// page has to go in at the position of its Ts constant.
constexpr const char16_t* kStranice[BrojStranica][2] = {{u"ts_referentna", u"Osnovni podaci"},
                                                        {u"ts_pod_bil", u"POD-BIL"},
                                                        {u"ts_pod_rdg", u"RDG"},
                                                        {u"ts_pod_dop", u"POD-DOP"},
                                                        {u"ts_pod_nti", u"POD-NTI"},
                                                        {u"ts_pod_ntd", u"POD-NTD"},
                                                        {u"ts_radna", u"Pomoć"},
                                                        {u"ts_obrasci", u"Obrasci"},
                                                        {u"ts_uvoz_txt", u"Uvoz_txt"}};

// Indexed by the same page number as kStranice, which is why the six names cover the pages up to
// TsPodNtd and no further.
constexpr const char16_t* kListovi[6] = {u"sg_referentna", u"sg_bil",     u"sg_rdg",
                                         u"sg_pod_dop",    u"sg_pod_nti", u"sg_pod_ntd"};

// The blue title panel of a sheet; white text, the first line bold.
QWidget* plocaNaslova(QWidget* parent, QLabel*& prvi, QLabel*& drugi) {
    // The labels are handed back through the two reference parameters; the panel owns them as
    // their parent, so the caller keeps plain pointers that live as long as the page.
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
    // The engine has to exist before the pages are made, because the views below take pointers and
    // references to its sheets and grids.
    motor_ = std::make_unique<GfiPod>(kontrole());
    opisDokumenta_.naslov = QStringLiteral("Obrazac GFI-POD");
    opisDokumenta_.filter = QString::fromUtf16(kFilterGfi);
    opisDokumenta_.kodListe = QString::fromUtf16(kKodListeGfi);
    opisDokumenta_.kodArhive = QString::fromUtf16(kKodArhiveGfi);
    opisDokumenta_.forma = kFormaGfi;
    opisDokumenta_.datotekaUNaslovu = true;

    QToolBar* alatna = fcButtonGroup1();
    auto* nti = new QCheckBox(QStringLiteral("POD-NTI"), alatna);
    nti->setObjectName(QStringLiteral("cb_nti"));
    // The hint carries Windows line ends, and the tool tip gets plain line feeds instead.
    nti->setToolTip(QString(kontrole().get(QStringLiteral("cb_nti")).hint())
                        .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* fina = new QComboBox(alatna);
    fina->setObjectName(QStringLiteral("tcFINAIzvoz"));
    fina->setPlaceholderText(QStringLiteral("FINA (GFI-POD)"));
    auto* euri = new QCheckBox(QStringLiteral("KN u Eure"), alatna);
    euri->setObjectName(QStringLiteral("cbEuri"));
    euri->setToolTip(
        QStringLiteral("Kad je uključeno, program automatski konvertira kune u eure."));
    cb_jezik_ = new QComboBox(alatna);
    cb_jezik_->setObjectName(QStringLiteral("cb_jezik"));
    // An editable combo lets the user type a language, while NoInsert below keeps the typed text
    // from becoming an item, so cb_jezikChange can still tell it from a real choice.
    cb_jezik_->setEditable(true);
    cb_jezik_->addItems({QStringLiteral("Odabir jezika:"), QStringLiteral("hrvatski"),
                         QStringLiteral("engleski"), QStringLiteral("njemački")});
    cb_jezik_->setCurrentIndex(0);
    cb_jezik_->setToolTip(QStringLiteral("Odaberi jezik. Bilanca i RDG."));
    cb_jezik_->setInsertPolicy(QComboBox::NoInsert);
    for (QWidget* w : {static_cast<QWidget*>(nti), static_cast<QWidget*>(fina),
                       static_cast<QWidget*>(euri), static_cast<QWidget*>(cb_jezik_)})
        alatna->addWidget(w);
    // Each toggle of the tool bar box is passed to the control of the same name, which the engine
    // was given through kontrole(). The lambda holds a reference, so the control must outlive the
    // box's connection.
    auto veziKvacicu = [this](QCheckBox* cb, const QString& ime) {
        auto& k = kontrole().get<CheckBoxControl>(ime);
        connect(cb, &QCheckBox::toggled, &k, [&k](bool on) { k.setChecked(on); });
    };
    veziKvacicu(nti, QStringLiteral("cb_nti"));
    veziKvacicu(euri, QStringLiteral("cbEuri"));

    // Pages are added in the order of their numbers, so the tab index equals i; prikaziTabove and
    // postaviStranicu count on that.
    for (int i = 0; i < BrojStranica; ++i) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromUtf16(kStranice[i][0]));
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        const QString naziv = QString::fromUtf16(kStranice[i][1]);
        if (i <= TsPodNtd) {
            QLabel *prvi = nullptr, *drugi = nullptr;
            l->addWidget(plocaNaslova(w, prvi, drugi));
            // The general data page has a fixed heading and is left out of naslovi_, so
            // prikaziNaslove never overwrites it or asks the engine for its title.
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
            // A refused edit arrives as plain text and is wrapped in an Error, so it is shown the
            // same way as the exceptions caught elsewhere in the window.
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
                // Qt does not support exceptions leaving a slot, so the error has to be caught and
                // shown inside the lambda.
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
    }
    // Flat tabs above the pages; pages hide by their tabs.
    dodajTaboveStranica();
    // This connection must stand before javiNedostatak runs, since a signal emitted while nothing
    // is connected is lost.
    connect(&motor_->referentna(), &Referentna::poruka, this,
            [this](const QString& tekst) { prikaziPoruku(tekst, this); });
    motor_->referentna().javiNedostatak();
    connect(motor_.get(), &GfiPod::nasloviPromijenjeni, this,
            &Tfr_gfi_pod_engleski::prikaziNaslove);
    connect(motor_.get(), &GfiPod::vidljiveStranicePromijenjene, this,
            &Tfr_gfi_pod_engleski::prikaziTabove);
    // Connected only after the combo was filled and set to its first item, so building the list
    // does not start a language change.
    connect(cb_jezik_, &QComboBox::currentTextChanged, this, &Tfr_gfi_pod_engleski::cb_jezikChange);
    connect(motor_.get(), &GfiPod::upozorenje, this,
            [this](const QString& poruka) { prikaziPoruku(poruka, this); });
    // The signals connected above report later changes only, so the first titles and tab states
    // are fetched by hand.
    prikaziNaslove();
    prikaziTabove();
    pripremiOkvir();
    postaviVelicinu(QSize(opis.sirina, opis.visina));
    postaviStranicu(TsReferentna);
}

// Members are destroyed before the QWidget base deletes its children, so motor_ would be gone
// while the sheet views still pointed into it. Deleting the central widget in the destructor body
// turns that order round.
Tfr_gfi_pod_engleski::~Tfr_gfi_pod_engleski() {
    // The views go before the sheets they show.
    delete centralWidget();
}

// A page without a sheet of its own falls back to key 0, the general data: page 3 gives view 3,
// while the lookup page gives view 0. Top and bottom therefore scroll the general data from there.
SheetView* Tfr_gfi_pod_engleski::pogledLista(int stranica) const {
    const auto it = pogledi_.find(stranica >= TsPodBil && stranica <= TsPodNtd ? stranica : 0);
    return it == pogledi_.end() ? nullptr : it->second;
}

// Runs on every change of the combo's text, so also after each typed letter: "engl" gives -1 and
// "engleski" gives 2. The engine gets the index with the active page and answers with the page to
// show afterwards.
void Tfr_gfi_pod_engleski::cb_jezikChange() {
    // A typed text that is none of the items is the index -1.
    const int indeks = cb_jezik_->findText(cb_jezik_->currentText(), Qt::MatchExactly);
    try {
        const int povratak = motor_->cb_jezikChange(indeks, aktivnaStranica());
        // Going by way of the general data page makes the second call a real change of page even
        // when povratak is the sheet that was already open.
        postaviStranicu(TsReferentna);
        postaviStranicu(povratak);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_gfi_pod_engleski::prikaziNaslove() {
    for (auto& [i, l] : naslovi_) {
        // Titles are numbered from the first statement sheet and pages from the general data,
        // hence the minus one: page 1, POD-BIL, takes title 0.
        const NaslovLista& n = motor_->naslov(static_cast<List>(i - 1));
        l.first->setText(n.prvi);
        l.second->setText(n.drugi);
    }
}

void Tfr_gfi_pod_engleski::prikaziTabove() {
    const auto& v = motor_->vidljive();
    // A hidden tab keeps its index, so the page numbers stay valid whichever pages are shown.
    for (int i = 0; i < BrojStranica; ++i) tabovi()->setTabVisible(i, v[i]);
}

void Tfr_gfi_pod_engleski::bt_goreClick() {
    if (SheetView* v = pogledLista(aktivnaStranica())) v->goToCell(0, 0);
}

void Tfr_gfi_pod_engleski::bt_doljeClick() {
    // The first argument of goToCell is the column and the second the row; the last row is asked
    // of the engine for the sheet that this view shows.
    if (SheetView* v = pogledLista(aktivnaStranica()))
        v->goToCell(0, GfiPod::zadnjiRed(*v->sheet()));
}

void Tfr_gfi_pod_engleski::bt_spremiClick() {
    spremi_gfi_pod_record();
}

void Tfr_gfi_pod_engleski::bt_spremi_kaoClick() {
    spremi_gfi_pod_record();
}

// Asks for a file, writes the statements and only then takes over the new name. The dialog's old
// name and folder are kept aside, because both are overwritten before it is known whether the user
// confirms or the write succeeds.
void Tfr_gfi_pod_engleski::spremi_gfi_pod_record() {
    DatotecniDijalog& sd = dokument().sd_spremi;
    const QString ime = sd.FileName, mapa = sd.InitialDir;
    auto vrati = [&] {
        sd.FileName = ime;
        sd.InitialDir = mapa;
    };
    QStringList upozorenja;
    try {
        const PostavkeDokumenta postavke = postavkeDokumenta();
        const QString pocetna = dokument().zadnjaMapa.pocetna(postavke.mapaSpremanja);
        // An empty start folder leaves the dialog's own folder as it was.
        if (!pocetna.isEmpty()) sd.InitialDir = pocetna;
        // The period's end is checked here, before the dialog shows.
        sd.FileName = predlozeniNazivGfi(*motor_, postavke.redoslijedNaziva);
        // Saving over the statements' own file again asks nothing.
        sd.vlastitaDatoteka = ime;
        sd.Filter = opisDokumenta_.filter;
        sd.DefaultExt = opisDokumenta_.filter;
        sd.FilterIndex = 1;
        QString put = pokaziDijalog(true, sd, this);
        // An empty path means the dialog was cancelled; the old name and folder go back, so the
        // window still belongs to its former file.
        if (put.isEmpty()) {
            vrati();
            return;
        }
        // The path is completed before writing, so the file written, the folder remembered, the
        // dialog's name and the caption all come from one string.
        put = putOvogSustava(saZadanomEkstenzijom(put, sd.DefaultExt));
        upozorenja = spremiGfiPod(*motor_, put);
        dokument().zadnjaMapa.zapamti(put);
        sd.FileName = put;
        setWindowTitle(put);
    } catch (const Error& e) {
        vrati();
        prikaziGresku(e, this);
        return;
    }
    // Warnings come from a save that succeeded, so they are shown after the name and caption have
    // been set, outside the error handling.
    for (const QString& u : upozorenja) prikaziPoruku(u, this);
}

// Takes the path from the recent list or else from the import dialog, reads the file into the
// engine, and changes name, caption and last folder only when the read has succeeded. Text files
// branch off to uvozTxt.
void Tfr_gfi_pod_engleski::bt_otvoriClick() {
    // Made at the first open and reused afterwards; the window owns it as its parent.
    if (!cekanje_) cekanje_ = new Tfr_ucitavam(this);
    Tfr_ucitavam& cekaj = *cekanje_;
    const Tfr_ucitavam::Prikaz prikaz(cekaj);

    Uvoz& u = uvoz();
    DokumentOkvira& d = dokument();
    u.pripremiZaGfiPod(d.zadnjaMapa.pocetna(QString()));
    cekaj.postaviPostotak(10);
    QString put;
    bool isprazni = false;
    if (!d.DatotekaIzListe.isEmpty()) {
        // A pick of the recent list replaces what the window shows, as any open.
        put = d.DatotekaIzListe;
        isprazni = true;
    } else {
        // A row of the archive list names its file in the dialog.
        if (IzArhive()) u.feGfi().setText(d.od_otvori.FileName);
        // Leaving the dialog without confirming ends the open before any sheet or name is touched.
        if (!frUvoz(this)->FormModal()) return;
        const Uvoz::IzvorGfiPod izvor = u.izvorGfiPod();
        // A text file only fills figures into the present sheets. The function returns before the
        // naming steps, so the document keeps its file name and caption.
        if (izvor.polje == QLatin1String("feTxtX")) {
            if (!QFileInfo(izvor.put).isFile()) return;
            uvozTxt(izvor.put);
            return;
        }
        put = izvor.put;
        // Only these two fields, like the recent list, ask otvori_gfi_pod_2012 to clear first; a
        // path from another field is read with isprazni false.
        isprazni = izvor.polje == QLatin1String("feGfi") || izvor.polje == QLatin1String("feXls");
    }
    // Checked for both routes, since a recent entry may name a file that has since been moved or
    // deleted.
    if (!QFileInfo(put).isFile()) {
        prikaziPoruku(porukaFileNePostoji(), this);
        return;
    }
    cekaj.postaviPostotak(50);
    // The engine moves the bar while it reads a workbook and keeps the
    // messages of the steps that went on (a sheet it could not read).
    GfiUvoz& citac = gfiUvoz();
    // Has to be created before the read it follows, and must live until its messages are collected
    // below.
    const NapredakCitanja napredak(citac, cekaj);
    try {
        // An unknown layout or a damaged file is found before the sheets
        // change; the document keeps its name and caption then.
        otvori_gfi_pod_2012(*motor_, put, isprazni);
    } catch (const Error& e) {
        // The wait window is hidden first because prikaz is still in scope while the error is
        // being shown.
        cekaj.FormHide();
        prikaziGresku(e, this);
        return;
    }
    for (const QString& p : napredak.novePoruke()) prikaziPoruku(p, this);
    d.zadnjaMapa.zapamti(put);
    d.od_otvori.FileName = put;
    // The save passes this name on as vlastitaDatoteka, so saving over the file just opened counts
    // as saving over the document's own.
    d.sd_spremi.FileName = put;
    setWindowTitle(QStringLiteral("Obrazac GFI-POD - ") + put);
    cekaj.postaviPostotak(100);
}

// Reads the column order and the two year fields from the import dialog's controls, which still
// hold their values after it has closed. Errors are shown here, so the caller can return straight
// away.
void Tfr_gfi_pod_engleski::uvozTxt(const QString& put) {
    Uvoz& u = uvoz();
    PostavkeUvozaTxt p;
    p.poredak = u.rgKolone().itemIndex();
    p.nta = u.se_god1().value();
    p.godina = u.se_god().value();
    QStringList poruke;
    try {
        poruke = UvozTxtAopIzDatoteke(*motor_, put, p);
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    for (const QString& poruka : poruke) prikaziPoruku(poruka, this);
}

// Registers a factory under the form's key; each call builds a new window without a parent.
void registriraj_gfi_pod_ui(RegistarPogleda& r) {
    r.dodaj(gfi::kFormaGfi, [](const OpisObrasca& o) { return new Tfr_gfi_pod_engleski(o); });
}

}  // namespace veltrano
