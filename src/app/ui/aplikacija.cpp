#include "app/ui/aplikacija.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTabWidget>
#include <QThreadPool>
#include <QToolButton>
#include <QTranslator>
#include <algorithm>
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
#include "common/izbor_datoteke.h"
#include "common/nalazi.h"
#include "common/okvir_dokument.h"
#include "common/paths.h"
#include "common/pdf_pisac.h"
#include "common/sifre/odabir_sifre.h"
#include "common/sifre/ui/uvoz_prozor.h"
#include "common/slika_programa.h"
#include "common/stranica_posluzitelja.h"
#include "common/tablice/tablice.h"
#include "common/tablice/ui/tablice_prozor.h"
#include "common/ui/obrasci_ui.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/otvaranje_postavki.h"
#include "common/ui/pdf_pisac_ui.h"
#include "common/ui/pomoc.h"
#include "common/ui/poruka.h"
#include "common/ui/prozor.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/uvoz/ui/uvoz_prozor.h"
#include "platform/base/error.h"
#include "platform/controls/ui/hint_pause.h"

namespace veltrano {
namespace {
// The window's picture: the bitmaps drawn from veltrano.svg at build time,
// read as raw pixels, which needs neither the drawing nor an image reader at
// start; the drawing itself where they are missing.
QIcon slikaPrograma() {
    QFile datoteka(paths::MapaPrograma() + imeBitmapaSlikePrograma());
    if (!datoteka.open(QIODevice::ReadOnly) || datoteka.size() != bajtovaBitmapaSlikePrograma())
        return QIcon(paths::MapaPrograma() + QStringLiteral("veltrano.svg"));
    const QByteArray bitmapi = datoteka.readAll();
    if (bitmapi.size() != bajtovaBitmapaSlikePrograma())
        return QIcon(paths::MapaPrograma() + QStringLiteral("veltrano.svg"));
    QIcon slika;
    qsizetype od = 0;
    for (const int v : kVelicineSlikePrograma) {
        const QImage bitmapa(reinterpret_cast<const uchar*>(bitmapi.constData() + od), v, v, v * 4,
                             QImage::Format_RGBA8888_Premultiplied);
        // The pixmap takes a copy in the screen's own format.
        slika.addPixmap(QPixmap::fromImage(bitmapa));
        od += bajtovaBitmapa(v);
    }
    return slika;
}
}  // namespace

Aplikacija::Aplikacija()
    : prijevodQt_(std::make_unique<QTranslator>()), pocetak_(QDateTime::currentDateTimeUtc()) {
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    // Qt's raster painter splits every long run of pixels (a header line, a
    // wide fill) across the global thread pool, starting a thread per core at
    // the first paint. The windows here are small: one helper thread paints
    // them as fast, and the start does not wait on creating the others.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The desktop's menu entry and the window's picture.
    QGuiApplication::setDesktopFileName(QStringLiteral("veltrano"));
    QApplication::setWindowIcon(slikaPrograma());
    // Without Qt's translations the program still runs, with Qt's dialogs in English.
    if (prijevodQt_->load(QStringLiteral("qtbase_hr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(prijevodQt_.get());
    // Every window keeps a hint up for a while per character, long hints longer.
    installHintPause();
}

TRegistr* Aplikacija::registr() const {
    return registr_;
}

Aplikacija::~Aplikacija() {
    postaviPripremuProzora(nullptr);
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

const QString kPostavke = QStringLiteral("fPodaci");

// The settings as the settings window's preparation reads them from their file.
const Postavke& procitanePostavke() {
    pripremiProzorPokretanja(kPostavke);
    return postavke();
}

Tfr_baza* bazaKlijenata() {
    return qobject_cast<Tfr_baza*>(ProzoriObrazaca::instanca().trenutni(QStringLiteral("fr_baza")));
}
}  // namespace

void Aplikacija::napravi(Korak& korak) {
    const QString& instanca = korak.instanca;
    korak.stanje = Korak::Stanje::UTijeku;
    QWidget* w = nullptr;
    if (instanca == QLatin1String("Registr")) {
        registr_ = new TRegistr;
        w = registr_;
    } else if (instanca == QLatin1String("fr_poruke")) {
        w = new Tfr_poruke;
    } else if (instanca == kPostavke) {
        w = new TfPodaci;
    } else if (instanca == QLatin1String("fr_tablice")) {
        w = new Tfr_tablice;
    } else if (instanca == QLatin1String("fr_baza")) {
        w = new Tfr_baza;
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
    if (!w) w = new Prozor(instanca, korak.naslov);
    prozori_.emplace_back(w);
    ProzoriObrazaca::instanca().postavi(instanca, w);
    redoslijed_ << instanca;
    try {
        if (registr_ == w) {
            registr_->FormCreate();
        } else if (auto* p = qobject_cast<Prozor*>(w)) {
            p->FormCreate();
        }
    } catch (const Error& e) {
        prikaziGresku(e);
    } catch (const std::exception& e) {
        prikaziPoruku(QString::fromLocal8Bit(e.what()));
    }
    korak.stanje = Korak::Stanje::Gotov;
}

void Aplikacija::pokreni() {
    zapocni();
    dovrsi();
}

void Aplikacija::ukloniOstatkePrekida() const {
    // The program's own folders, where a write, a backup or a restore stages
    // its files; what a kill left there before this start goes, and a restore
    // stopped halfway is undone.
    // The data folders of the books and records keep a folder for each year,
    // and are gone through below; the user's save folder only at its top.
    QStringList mape = {
        paths::MapaPricuve(),  paths::MapaVracenePricuve(), paths::MapaIznadPrograma(),
        paths::MapaPostavki(), paths::MapaKompenzacija(),   paths::MapaArhivaKompenzacija(),
        paths::MapaVK(),       paths::MapaProizvodjaca(),   postavke().postojecaMapaPodataka()};
    QStringList mapePodataka;
    for (const QString& m : pricuva::MapePodataka()) mapePodataka << paths::MapaIznadPrograma() + m;
    mapePodataka << paths::MapaKompenzacija() << paths::MapaArhivaKompenzacija();
    mapePodataka.removeDuplicates();
    mape.removeDuplicates();
    for (const QString& m : mape)
        if (!m.isEmpty() && !mapePodataka.contains(m) && QFileInfo(m).isDir())
            removeLeftovers(m, pocetak_);
    for (const QString& m : mapePodataka)
        if (QFileInfo(m).isDir()) removeLeftoversBelow(m, pocetak_);
}

void Aplikacija::zapocni() {
    ukloniOstatkePrekida();
    static TabliceKlijenata tabliceKlijenata;
    postaviReferentneTablice(&tabliceKlijenata);
    registrirajObrasce();
    // Saving and opening in the forms read the save folder and the name order here.
    postaviIzvorPostavkiDokumenta([] {
        const Postavke& p = procitanePostavke();
        return PostavkeDokumenta{p.postojecaMapaPodataka(), p.redoslijedNaziva(), p.mapaJoppd(),
                                 p.godina()};
    });
    // A form's button that reads a file asks for it in the usual open dialog.
    postaviIzborDatoteke([](const DatotecniDijalog& d) {
        return pokaziDijalog(false, d, QApplication::activeWindow());
    });
    // A form's link to a file of the download server opens it as the user guide opens.
    postaviOtvaranjeStranice([](const QString& datoteka, const QString& sto) {
        StranicaPosluziteljaOtvori(datoteka, sto, QApplication::activeWindow());
    });
    // Printing in the forms reads the PDF printer, the save folder and two-sided
    // printing here, and without a PDF printer turns to the settings' PDF page.
    postaviIzvorPostavkiIspisa([] {
        const Postavke& p = procitanePostavke();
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
    postaviOtvaranjePostavki([](int stranica) {
        TfPodaci* podaci = fPodaci();
        if (!podaci) return;
        podaci->PageControl1()->setCurrentIndex(stranica);
        podaci->Popuni();
    });
    // The forms' code buttons show the one picker window.
    postaviPrikazOdabira([](int stranica) { return fr_uvoz().FormModal(stranica); });
    // The forms' clients come from the client database window, made when a
    // form first asks for them.
    poveziSOkvirom(
        [] {
            pripremiProzorPokretanja(QStringLiteral("fr_baza"));
            return bazaKlijenata();
        },
        &bazaKlijenata);
    koraci_.clear();
    for (const ZajednickiProzor& z : prozoriPokretanja())
        koraci_.push_back({QString::fromUtf16(z.instanca), QString::fromUtf16(z.naslov)});
    postaviPripremuProzora([this](const QString& instanca) { pripremiDo(instanca); });
    napravi(koraci_.front());
}

void Aplikacija::prikazi() {
    if (registr_) registr_->show();
}

bool Aplikacija::sviNapravljeni() const {
    return std::all_of(koraci_.cbegin(), koraci_.cend(),
                       [](const Korak& k) { return k.stanje == Korak::Stanje::Gotov; });
}

void Aplikacija::dovrsi() {
    for (const Korak& k : koraci_) pripremiDo(k.instanca);
}

void Aplikacija::pripremiDo(const QString& instanca) {
    // Every window, a form's too, may read the settings, which the settings
    // window's preparation reads from their file.
    if (instanca != kPostavke) pripremiDo(kPostavke);
    const auto korak = std::find_if(koraci_.begin(), koraci_.end(),
                                    [&](const Korak& k) { return k.instanca == instanca; });
    if (korak == koraci_.end() || korak->stanje != Korak::Stanje::Ceka) return;
    napravi(*korak);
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
