#include "app/ui/aplikacija.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <cstdio>

#include "app/clients/ui/baza.h"
#include "app/clients/unos_klijenta.h"
#include "app/pokretanje.h"
#include "app/pricuva/pricuva.h"
#include "app/settings/postavke.h"
#include "app/settings/ui/podaci.h"
#include "app/ui/obrasci.h"
#include "app/ui/poruke.h"
#include "app/ui/prozori_obrazaca.h"
#include "app/ui/registr.h"
#include "common/nalazi.h"
#include "common/okvir_dokument.h"
#include "common/paths.h"
#include "common/pdf_pisac.h"
#include "common/sifre/odabir_sifre.h"
#include "common/sifre/ui/uvoz_prozor.h"
#include "common/tablice/tablice.h"
#include "common/tablice/ui/tablice_prozor.h"
#include "common/ui/obrasci_ui.h"
#include "common/ui/pdf_pisac_ui.h"
#include "common/ui/poruka.h"
#include "common/ui/prozor.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/uvoz/ui/uvoz_prozor.h"
#include "platform/base/error.h"

namespace veltrano {

Aplikacija::Aplikacija()
    : prijevodQt_(std::make_unique<QTranslator>()), pocetak_(QDateTime::currentDateTimeUtc()) {
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    // The desktop's menu entry and the window's picture.
    QGuiApplication::setDesktopFileName(QStringLiteral("veltrano"));
    QApplication::setWindowIcon(QIcon(paths::MapaPrograma() + QStringLiteral("veltrano.svg")));
    // Without Qt's translations the program still runs, with Qt's dialogs in English.
    if (prijevodQt_->load(QStringLiteral("qtbase_hr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(prijevodQt_.get());
}

TRegistr* Aplikacija::registr() const {
    return registr_;
}

Aplikacija::~Aplikacija() {
    if (!dovrseno()) postaviPripremuProzora(nullptr);
    for (auto it = prozori_.rbegin(); it != prozori_.rend(); ++it) delete it->data();
}

namespace {
// The client card picks banks, activities, towns and postcodes from the
// reference tables.
class TabliceKlijenata : public ReferentneTablice {
public:
    Grid& sg_banke() override { return tablice().tablica(QStringLiteral("sg_banke")); }
    Grid& sg_NKD() override { return tablice().tablica(QStringLiteral("sg_NKD")); }
    Grid& sg_gradovi() override { return tablice().tablica(QStringLiteral("sg_gradovi")); }
    Grid& sg_pbr() override { return tablice().tablica(QStringLiteral("sg_pbr")); }
    void PBR_puni() override { tablice().PBR_puni(); }
    QString TraziUKoloni(Grid& grid, int kljucniStupac, const QString& tekst,
                         int stupacRezultata) override {
        return Tablice::TraziUKoloni(grid, kljucniStupac, tekst, stupacRezultata);
    }
};
// How long the rest of the start waits for the main window's first paint.
constexpr int kNajduljeCekanjeCrtanja = 2000;
}  // namespace

void Aplikacija::napraviKorake() {
    koraci_.clear();
    sljedeci_ = 0;
    for (const ZajednickiProzor& z : prozoriPokretanja()) {
        const QString instanca = QString::fromUtf16(z.instanca);
        const QString naslov = QString::fromUtf16(z.naslov);
        koraci_.push_back({instanca, [this, instanca, naslov] { napravi(instanca, naslov); }});
        // The end of the main window's preparation (its pictures and the
        // version check) is the first step that waits until the window is up;
        // an error earlier in the main window's preparation skips it.
        if (koraci_.size() == 1)
            koraci_.push_back({QString(), [this] {
                                   if (!registr_ || !registrPripremljen_) return;
                                   try {
                                       registr_->FormCreateNakonPrikaza();
                                   } catch (const Error& e) {
                                       prikaziGresku(e);
                                   }
                               }});
    }
}

void Aplikacija::napravi(const QString& instanca, const QString& naslov) {
    QWidget* w = nullptr;
    if (instanca == QLatin1String("Registr")) {
        registr_ = new TRegistr;
        w = registr_;
    } else if (instanca == QLatin1String("fr_poruke")) {
        w = new Tfr_poruke;
    } else if (instanca == QLatin1String("fPodaci")) {
        w = new TfPodaci;
    } else if (instanca == QLatin1String("fr_tablice")) {
        w = new Tfr_tablice;
    } else if (instanca == QLatin1String("fr_baza")) {
        auto* baza = new Tfr_baza;
        poveziSOkvirom(baza);
        w = baza;
    } else if (instanca == QLatin1String("frmProgress")) {
        w = new TfrmProgress(&zajednickiNapredak());
    } else if (instanca == QLatin1String("fr_ucitavam")) {
        w = new Tfr_ucitavam;
    } else if (instanca == QLatin1String("fr_joppd_kontrole")) {
        w = new Tfr_joppd_kontrole(&zajednickiNalazi());
    } else if (instanca == QLatin1String("fr_obrasci")) {
        w = new Tfr_obrasci;
    } else if (instanca == QLatin1String("frUvoz")) {
        w = new TfrUvoz;
    } else if (ProzoriObrazaca::instanca().imaKlasu(instanca)) {
        // A window a form brings (the salary calculator): its own class, kept
        // with its results for the whole run like every start-up window.
        w = ProzoriObrazaca::instanca().stvori(instanca);
        if (w) w->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    if (!w) w = new Prozor(instanca, naslov);
    prozori_.emplace_back(w);
    ProzoriObrazaca::instanca().postavi(instanca, w);
    redoslijed_ << instanca;
    try {
        if (registr_ == w) {
            registr_->FormCreate();
            registrPripremljen_ = true;
        } else if (auto* p = qobject_cast<Prozor*>(w)) {
            p->FormCreate();
        }
    } catch (const Error& e) {
        prikaziGresku(e);
    } catch (const std::exception& e) {
        prikaziPoruku(QString::fromLocal8Bit(e.what()));
    }
}

void Aplikacija::pokreni() {
    zapocni();
    dovrsi();
}

void Aplikacija::ukloniOstatkePrekida() const {
    // The program's own folders, where a write, a backup or a restore stages
    // its files; what a kill left there before this start goes, and a restore
    // stopped halfway is undone.
    QStringList mape = {
        paths::MapaPricuve(),  paths::MapaVracenePricuve(), paths::MapaIznadPrograma(),
        paths::MapaPostavki(), paths::MapaKompenzacija(),   paths::MapaArhivaKompenzacija(),
        paths::MapaVK(),       paths::MapaProizvodjaca(),   postavke().postojecaMapaPodataka()};
    for (const QString& m : pricuva::MapePodataka()) mape << paths::MapaIznadPrograma() + m;
    mape.removeDuplicates();
    for (const QString& m : mape)
        if (!m.isEmpty() && QFileInfo(m).isDir()) removeLeftovers(m, pocetak_);
}

void Aplikacija::zapocni() {
    ukloniOstatkePrekida();
    static TabliceKlijenata tabliceKlijenata;
    postaviReferentneTablice(&tabliceKlijenata);
    registrirajObrasce();
    // Saving and opening in the forms read the save folder and the name order here.
    postaviIzvorPostavkiDokumenta([] {
        const Postavke& p = postavke();
        return PostavkeDokumenta{p.postojecaMapaPodataka(), p.redoslijedNaziva(), p.mapaJoppd()};
    });
    // Printing in the forms reads the PDF printer, the save folder and two-sided
    // printing here, and without a PDF printer turns to the settings' PDF page.
    postaviIzvorPostavkiIspisa([] {
        const Postavke& p = postavke();
        return PostavkeIspisa{p.pdfPisac(), p.mapaPodataka(), p.dvostraniIspis()};
    });
    postaviOtvaranjePostavkiPdf([] {
        TfPodaci* podaci = fPodaci();
        if (!podaci) return;
        constexpr int kStranicaPdf = 7;
        podaci->PageControl1()->setCurrentIndex(kStranicaPdf);
        podaci->sb_strelica_lijevo()->setVisible(true);
        podaci->Popuni();
    });
    // The forms' code buttons show the one picker window.
    postaviPrikazOdabira([](int stranica) { return fr_uvoz().FormModal(stranica); });
    napraviKorake();
    postaviPripremuProzora([this](const QString& instanca) { pripremiDo(instanca); });
    izvrsiSljedeci();
    if (registr_ && !dovrseno()) registr_->postaviPokretanjeUTijeku(true);
}

void Aplikacija::prikazi() {
    if (!registr_) return;
    if (!dovrseno()) {
        cekaCrtanje_ = true;
        qApp->installEventFilter(this);
        // A window that is never painted (minimised, or a platform without
        // painting) still gets the rest of its start.
        QTimer::singleShot(kNajduljeCekanjeCrtanja, this, &Aplikacija::nakonPrvogCrtanja);
    }
    registr_->show();
}

void Aplikacija::nakonPrvogCrtanja() {
    if (!cekaCrtanje_) return;
    cekaCrtanje_ = false;
    if (dovrseno()) {
        qApp->removeEventFilter(this);
        return;
    }
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &Aplikacija::nastavi, Qt::SingleShotConnection);
}

void Aplikacija::nastavi() {
    if (nastavlja_ || dovrseno()) return;
    nastavlja_ = true;
    QTimer::singleShot(0, this, [this] {
        nastavlja_ = false;
        if (uKoraku_ || dovrseno()) return;
        izvrsiSljedeci();
        nastavi();
    });
}

void Aplikacija::dovrsi() {
    if (uKoraku_) return;
    while (!dovrseno()) izvrsiSljedeci();
}

void Aplikacija::pripremiDo(const QString& instanca) {
    if (uKoraku_ || instanca.isEmpty()) return;
    for (size_t j = sljedeci_; j < koraci_.size(); ++j)
        if (koraci_[j].instanca == instanca) {
            while (sljedeci_ <= j) izvrsiSljedeci();
            return;
        }
}

void Aplikacija::izvrsiSljedeci() {
    const std::function<void()> korak = koraci_[sljedeci_++].izvrsi;
    {
        struct UKoraku {
            bool& b;
            explicit UKoraku(bool& u) : b(u) { b = true; }
            ~UKoraku() { b = false; }
        } uKoraku(uKoraku_);
        korak();
    }
    if (!dovrseno()) return;
    postaviPripremuProzora(nullptr);
    if (!cekaCrtanje_) qApp->removeEventFilter(this);
    if (registr_) {
        registr_->postaviPokretanjeUTijeku(false);
        // The first activation of the main window came while the windows were
        // still being made: its first-run question is asked now.
        if (registr_->isVisible() && QGuiApplication::applicationState() == Qt::ApplicationActive)
            QTimer::singleShot(0, registr_.data(), &TRegistr::FormActivate);
    }
    Q_EMIT pokretanjeDovrseno();
}

bool Aplikacija::eventFilter(QObject* o, QEvent* e) {
    if (!o->isWidgetType()) return false;
    switch (e->type()) {
        case QEvent::Paint:
            if (cekaCrtanje_ && registr_ && static_cast<QWidget*>(o)->window() == registr_)
                nakonPrvogCrtanja();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            // What the user asks for finds every window made and prepared.
            dovrsi();
            break;
        default:
            break;
    }
    return false;
}

int Aplikacija::provjeriPodatke() {
    QStringList greske;
    postaviHandlerPoruka([&greske](const QString& t) { greske << t; });
    postaviHandlerPitanja([](const QString&, const QString&) { return false; });
    pokreni();
    postaviHandlerPoruka(nullptr);
    postaviHandlerPitanja(nullptr);
    for (const QString& p : paths::NedostajuPodaciPrograma())
        greske << QStringLiteral("Nedostaje \"%1\".").arg(paths::MapaPrograma() + p);
    std::fprintf(stdout, "Mapa programa: %s\n", qPrintable(paths::MapaPrograma()));
    for (const QString& g : greske) std::fprintf(stderr, "%s\n", qPrintable(g));
    return greske.isEmpty() ? 0 : 1;
}

}  // namespace veltrano
