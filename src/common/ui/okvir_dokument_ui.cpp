/*
 * Runs New, Open, Save as and the recent-documents pick against the page that the window's
 * callback describes at that moment. New, Open and Save as do nothing when there is no
 * description. State passes between them through the two dialog records: a successful open hands
 * its path to sd_spremi, New empties that path, and a list pick reaches the open through
 * DatotekaIzListe. Errors thrown while a document is cleared, read or written are shown in a
 * message and end there.
 */
#include "common/ui/okvir_dokument_ui.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>
#include <QWidget>
#include <memory>

#include "common/arhiva.h"
#include "common/lista_obrazaca.h"
#include "common/ui/obrasci_ui.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/poruka.h"
#include "platform/base/error.h"

namespace veltrano {
namespace {

// Held in a function-local static, so it is built on first use; the reference lets the setter
// assign through it.
DijalogHandler& handlerDijaloga() {
    static DijalogHandler h;
    return h;
}

}  // namespace

void postaviHandlerDijaloga(DijalogHandler handler) {
    handlerDijaloga() = std::move(handler);
}

namespace {

QString izborDijaloga(bool spremanje, const DatotecniDijalog& dijalog, QWidget* roditelj) {
    // An installed handler replaces just the window: its answer still passes through the extension
    // and replacement steps of pokaziDijalog.
    if (handlerDijaloga()) return handlerDijaloga()(spremanje, dijalog);
    QFileDialog d(roditelj, spremanje ? QStringLiteral("Spremi kao") : QStringLiteral("Otvori"),
                  dijalog.InitialDir, filterDijaloga(dijalog.Filter));
    d.setAcceptMode(spremanje ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(spremanje ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A document's dialog leaves the question to pokaziDijalog, which asks it
    // about the name with its extension.
    d.setOption(QFileDialog::DontConfirmOverwrite, !dijalog.pitajZamjenu);
    const QStringList filteri = d.nameFilters();
    // FilterIndex counts from one and the list from zero, so 1 selects filteri[0]. With 0 or a
    // number past the end, Qt's own choice stays.
    if (dijalog.FilterIndex >= 1 && dijalog.FilterIndex <= filteri.size())
        d.selectNameFilter(filteri[dijalog.FilterIndex - 1]);
    if (!dijalog.FileName.isEmpty()) {
        const QFileInfo fi(dijalog.FileName);
        // A full path overrides InitialDir while its folder exists; a bare suggested name keeps
        // InitialDir.
        if (fi.isAbsolute() && fi.dir().exists()) d.setDirectory(fi.dir());
        d.selectFile(fi.fileName());
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

}  // namespace

QString pitanjeZamjene(const QString& put) {
    return QStringLiteral(
               "Datoteka \"%1\" već postoji. Ako je želite zamijeniti, kliknite na OK, ako ne "
               "želite kliknite na CANCEL.")
        .arg(QDir::toNativeSeparators(put));
}

QString pokaziDijalog(bool spremanje, const DatotecniDijalog& dijalog, QWidget* roditelj) {
    QString put = izborDijaloga(spremanje, dijalog, roditelj);
    // An open, a cancel and a dialog that asks by itself end here with the path as chosen, so no
    // extension has been added to it.
    if (!spremanje || dijalog.pitajZamjenu || put.isEmpty()) return put;
    // Another file of that name is replaced only on the user's word; the
    // document's own file is saved again without a question.
    put = saZadanomEkstenzijom(put, dijalog.DefaultExt);
    // An empty name matches nothing, so a document without a file has no file of its own. Both
    // paths are converted first to be compared in the same form.
    const auto isti = [&](const QString& drugi) {
        return !drugi.isEmpty() && istiPut(putOvogSustava(put), putOvogSustava(drugi));
    };
    const bool svoja = isti(dijalog.FileName) || isti(dijalog.vlastitaDatoteka);
    // The tests run left to right, so the question appears just for an existing file that is not
    // the document's own. Refusing it returns the same empty path as Cancel.
    if (!svoja && QFileInfo::exists(put) &&
        !pitajOkCancel(QStringLiteral("Spremi kao"), pitanjeZamjene(put), roditelj))
        return {};
    return put;
}

DokumentOkvira::DokumentOkvira(QWidget* prozor, ControlRegistry& kontrole, Opis opis,
                               std::function<void()> otvori, Motor motor)
    : prozor_(prozor),
      kontrole_(kontrole),
      opis_(std::move(opis)),
      otvori_(std::move(otvori)),
      motor_(std::move(motor)) {
    if (prozor_) prozor_->installEventFilter(this);
}

void DokumentOkvira::poruka(const QString& tekst) const {
    prikaziPoruku(tekst, prozor_);
}

void DokumentOkvira::bt_noviClick() {
    const OpisDokumenta* o = opis();
    if (!o) return;
    try {
        // The page is cleared before its engine is told, so the engine starts from the cleared
        // page; if clearing throws, the engine is not told.
        ocistiStranicu(kontrole_, *o);
        if (MotorStranice* m = motor_ ? motor_() : nullptr) m->dokumentNov();
    } catch (const Error& e) {
        prikaziGresku(e, prozor_);
    }
    // This runs after a caught error too, so the former document's path is not offered by the next
    // save.
    sd_spremi.FileName.clear();
    if (o->datotekaUNaslovu && prozor_)
        prozor_->setWindowTitle(o->naslov + QStringLiteral(" - Novi"));
}

void DokumentOkvira::bt_otvoriClick() {
    const OpisDokumenta* o = opis();
    if (!o) return;
    // Kept to put the start folder back when the file is missing or the dialog is cancelled.
    const QString mapa = od_otvori.InitialDir;
    const QString pocetna = zadnjaMapa.pocetna(postavkeDokumenta().mapaSpremanja);
    if (!pocetna.isEmpty()) od_otvori.InitialDir = pocetna;
    if (!IzArhive()) od_otvori.FileName.clear();
    od_otvori.Filter = o->filterOtvaranja.isEmpty() ? o->filter : o->filterOtvaranja;
    od_otvori.DefaultExt = od_otvori.Filter;
    od_otvori.FilterIndex = 1;
    // A list pick comes last and so wins over a name left by the archive.
    if (!DatotekaIzListe.isEmpty()) od_otvori.FileName = DatotekaIzListe;
    // A listed document that is gone, such as a path of the Windows program in
    // an old list, is reported before any dialog.
    const bool zadan = IzArhive() || !DatotekaIzListe.isEmpty();
    if (zadan && !QFileInfo(od_otvori.FileName).isFile()) {
        od_otvori.InitialDir = mapa;
        poruka(porukaDokumentNePostoji());
        return;
    }
    try {
        // The page's hook runs ahead of the dialog, so it has already run when the user cancels.
        if (o->prijeOtvaranja) o->prijeOtvaranja(kontrole_);
        const QString put = pokaziDijalog(false, od_otvori, prozor_);
        if (put.isEmpty()) {
            od_otvori.InitialDir = mapa;
            return;
        }
        // The path and folder are remembered before reading. sd_spremi and the title follow after
        // a successful read, so a failed open does not redirect the next save.
        od_otvori.FileName = put;
        zadnjaMapa.zapamti(put);
        otvoriDokument(kontrole_, *o, put, motor_ ? motor_() : nullptr);
        sd_spremi.FileName = put;
        if (o->datotekaUNaslovu && prozor_) prozor_->setWindowTitle(put);
    } catch (const Error& e) {
        prikaziGresku(e, prozor_);
    }
}

void DokumentOkvira::sd_spremiFilter(int vrsta) {
    const OpisDokumenta* o = opis();
    const QString filter = vrsta == 1 ? XmlFilter() : o ? o->filter : QString();
    sd_spremi.Filter = filter;
    // Kind 0 prefers the page's own extension; kind 1, or a page that names none, passes the
    // filter text itself.
    sd_spremi.DefaultExt =
        vrsta != 1 && o && !o->zadanaEkstenzija.isEmpty() ? o->zadanaEkstenzija : filter;
    sd_spremi.FilterIndex = 1;
}

bool DokumentOkvira::bt_spremi_kaoClick() {
    const OpisDokumenta* o = opis();
    if (!o) return false;
    // A copy for undoing a cancelled or failed save. The filter fields need no undoing because
    // sd_spremiFilter sets them again on every save.
    const DatotecniDijalog prije = sd_spremi;
    auto vrati = [&] {
        sd_spremi.FileName = prije.FileName;
        sd_spremi.InitialDir = prije.InitialDir;
    };
    QStringList upozorenja;
    try {
        const PostavkeDokumenta postavke = postavkeDokumenta();
        const QString pocetna = zadnjaMapa.pocetna(postavke.mapaSpremanja);
        if (!pocetna.isEmpty()) sd_spremi.InitialDir = pocetna;
        // Must come before the dialog, which reads Filter, and before the extension is added from
        // DefaultExt.
        sd_spremiFilter(0);
        // The document opened or saved last is offered again while it is of
        // this page's kind; otherwise, and after New, a name is made.
        if (!odgovaraFilteru(QFileInfo(sd_spremi.FileName).fileName(), o->filter))
            sd_spremi.FileName = predlozeniNaziv(kontrole_, *o, postavke.redoslijedNaziva);
        QString put = pokaziDijalog(true, sd_spremi, prozor_);
        if (put.isEmpty()) {
            vrati();
            return false;
        }
        // Needed for a dialog that asks about replacing by itself, since pokaziDijalog returns its
        // path without the extension.
        put = putOvogSustava(saZadanomEkstenzijom(put, sd_spremi.DefaultExt));
        zadnjaMapa.zapamti(put);
        upozorenja = spremiDokument(kontrole_, *o, put);
        sd_spremi.FileName = put;
        if (o->datotekaUNaslovu && prozor_) prozor_->setWindowTitle(put);
    } catch (const Error& e) {
        vrati();
        prikaziGresku(e, prozor_);
        return false;
    }
    // Warnings do not make the save a failure: the file name and title are already set, and the
    // result stays true.
    for (const QString& u : upozorenja) poruka(u);
    return true;
}

void DokumentOkvira::sg_obrasci_otvori() {
    const OpisDokumenta* o = opis();
    // A page without documents has no list, and keeps none of another page's.
    KodListe = o ? o->kodListe : QString();
    if (KodListe.isEmpty()) return;
    listaObrazaca().sg_obrasci_otvori(KodListe);
}

void DokumentOkvira::sg_obrasci_otvori_formu() {
    const OpisDokumenta* o = opis();
    if (!o || o->kodListe.isEmpty()) return;
    try {
        // The list is shared, so it is loaded again for this page before the dialog shows it.
        sg_obrasci_otvori();
    } catch (const Error& e) {
        prikaziGresku(e, prozor_);
        return;
    }
    // Owns a dialog made for this one call when no shared one exists, and deletes it on return.
    std::unique_ptr<Tfr_obrasci> privremeni;
    Tfr_obrasci* dijalog = fr_obrasci();
    if (!dijalog) {
        privremeni = std::make_unique<Tfr_obrasci>(prozor_);
        dijalog = privremeni.get();
    }
    if (!dijalog->FormModal()) return;
    const QString put = listaObrazaca().odabraniPut();
    if (!put.isEmpty() && QFileInfo(put).isFile()) {
        // Set before either handler runs, because bt_otvoriClick reads the pick from here.
        DatotekaIzListe = put;
        if (otvori_)
            otvori_();
        else
            bt_otvoriClick();
    } else {
        poruka(porukaDokumentNePostoji());
    }
    // Cleared after the open has used it; otherwise the next plain Open would start from the old
    // pick.
    DatotekaIzListe.clear();
}

bool DokumentOkvira::eventFilter(QObject* obj, QEvent* event) {
    if (obj == prozor_ &&
        (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)) {
        // A damaged list is reported when the user opens it, not on every activation.
        try {
            sg_obrasci_otvori();
        } catch (const Error&) {
        }
    }
    // The event is just watched here and goes on to the window.
    return QObject::eventFilter(obj, event);
}

// The frame's own New, Open and Save run the shared handlers for the active page.
void ProzorObrasca::bt_noviClick() {
    dokument_.bt_noviClick();
    const OpisStranice* s = aktivnaStranicaOpis();
    // Filled after New, as clearing the page later could wipe the service's data. The shared
    // handler shows its own errors, so this step follows a failed New as well.
    if (s && s->servisNakonNovog) OsnovnePostavkeUnos(s->indeks);
    if (s && !s->porukaNovog.isEmpty()) statusBar()->showMessage(s->porukaNovog);
}
void ProzorObrasca::bt_otvoriClick() {
    dokument_.bt_otvoriClick();
    // What it said of a new document no longer holds for the one opened.
    if (auto* sb = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        sb->clearMessage();
}
void ProzorObrasca::bt_spremiClick() {
    // Save takes the same path as Save as, dialog included. The result is dropped because klik
    // judges the save by the file itself.
    dokument_.bt_spremi_kaoClick();
}
void ProzorObrasca::bt_spremi_kaoClick() {
    dokument_.bt_spremi_kaoClick();
}

}  // namespace veltrano
