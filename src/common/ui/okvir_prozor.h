#pragma once

#include <QDate>
#include <QMainWindow>
#include <QStringList>
#include <QTime>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir.h"
#include "common/okvir_obveznik.h"
#include "common/ui/ikone_ui.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/pdf_pisac_ui.h"
#include "platform/controls/registry.h"

class QAction;
class QComboBox;
class QLabel;
class QTreeWidget;
class QLineEdit;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;

namespace veltrano {

namespace report {
class Report;
}

// The frame of every form window: the tool bar of buttons mirrored by the
// main menu, pictures, hints and shortcuts from the icon table, the pages in
// a scroll box, the exit question, page navigation and Enter moving the focus.
// It builds the window from the form's descriptor: each page's controls and
// handlers, its layout, and what every form repeats (New, Open, Save as, the
// recent list, taxpayer and service data, clearing amounts, checks and the
// XML export, print and PDF) for whichever page is active.
class ProzorObrasca : public QMainWindow {
    Q_OBJECT
public:
    explicit ProzorObrasca(const OpisObrasca& opis = {}, QWidget* parent = nullptr);
    ~ProzorObrasca() override;

    // The main window selects the catalogue's page through these.
    virtual void postaviStranicu(int stranica);
    virtual QStringList stavkeObrazaca() const;
    virtual void postaviIndeksObrasca(int indeks);
    // Shows the page whose value the form combo's selected item carries.
    virtual void pc_obrasciChange();

    // Tool-bar and menu handlers; a form overrides the ones it serves.
    virtual void bt_noviClick();
    virtual void bt_otvoriClick();
    virtual void bt_spremiClick();
    virtual void bt_spremi_kaoClick();
    // Print with preview, and PDF with the page's suggested name on the clipboard.
    virtual void bt_ispisClick();
    virtual void bt_pdfClick();
    // The active page's check, then its XML document into the file the user
    // chooses; a finding stops the export before anything is written.
    virtual void bt_xmlClick();
    // The client database's client into the active page's header.
    virtual void bt_klijentiClick();
    // The accounting service's data into the active page's compiled-by fields.
    virtual void bt_servisClick();
    virtual void bt_brisi_iznosClick();
    virtual void bt_nazadClick();
    virtual void bt_naprijedClick();
    virtual void bt_pomocClick();
    // The exit question; OK closes the window.
    virtual void bt_izlazClick();
    // Whether a page's document differs from what was last saved, opened or
    // made new in it (or from what the window first showed): closing then
    // asks whether to save. A change of the controls marks the page; only a
    // marked page's document is written out and compared, so knowing costs
    // nothing until a change, and then only at close. An entry typed into
    // a list entry's editor (common/urednik_unosa.h) and not yet taken into
    // its list counts too; saving on close takes it first.
    bool imaIzmjena() const;
    // The program's close: a shown window closes as the user closes it,
    // asking about its changes; false keeps the program running. A window
    // that keeps its work while hidden asks here, hidden or shown.
    virtual bool zatvoriSProgramom();
    // Marks the active page as changed by the user where the change is in
    // no control of the frame (a rich-text editor's document).
    void oznaciIzmjenu();
    // The sheet windows' buttons: first and last row of the active sheet,
    // current year into previous year, the agency's workbook, "XLS".
    virtual void bt_goreClick() {}
    virtual void bt_doljeClick() {}
    virtual void bt_tek_prethodnaClick() {}
    virtual void bt_finaClick() {}
    virtual void bt_xlsClick() {}
    // The page's check alone: its findings, or that it found none, in the
    // message-list window.
    void bt_kontrolaClick();
    void klik(Radnja radnja);

    // The window's size, bounded by the screen area it opens on.
    void postaviVelicinu(QSize velicina);
    // A part that stays in view under the scroll box, however far the page
    // scrolls (the buttons the page's work needs); the form shows and hides it.
    void dodajIspodStranica(QWidget* dio);
    // A page's column left of the scroll box (its tree), shown while the page is active.
    void dodajLijeviStupac(int stranica, QWidget* stupac);
    // Pages and the form combo (items "display text", Tab, value).
    int dodajStranicu(QWidget* stranica, const QString& naslov);
    // Flat tabs above the pages, one for each page added so far, titled as
    // the page: the user opens a page by its tab, and the tab follows the
    // page shown however it was reached. A page the user never opens hides
    // its tab (setTabVisible).
    QTabBar* dodajTaboveStranica();
    QTabBar* tabovi() const { return tabovi_; }
    int aktivnaStranica() const;
    int brojStranica() const;
    void postaviStavkeObrazaca(const QStringList& stavke);

    // Enter and Down move the focus to the next control, Up to the previous one.
    void PomakFokusa(QWidget* kontrola);
    // Identifier fields take digits only.
    static void EditNumbersOnly(QLineEdit* edit);
    // The year combo: "Godine..." and the years of the shared list, ZadanaGodina chosen.
    static void GodinePuni(QComboBox* godine);
    // A date picked beside a text date field goes into the field as "dd.MM.yyyy".
    static void DatumUPolje(const QDate& datum, QLineEdit* polje);
    // The submission date in words into one field, and the XML timestamp
    // ("yyyy-mm-ddThh:mm:ss") of that date and the given time into another.
    static void DatumVrijemePredaje(const QDate& datum, const QTime& vrijeme, QLineEdit* rijecima,
                                    QLineEdit* vremenskaOznaka);
    // Makes a combo's list as wide as its widest item, at least `minimum`.
    static void SetComboDropDownWidth(QComboBox* combo, int minimum);

    // The taxpayer and compiled-by fields of a page, which "Klijenti" and
    // "Servis" fill; page -1 stands for every page without a header of its own.
    // Its regional-office and branch combos are filled and get their handlers.
    void postaviZaglavlje(int stranica, const ZaglavljeObveznika& zaglavlje);
    const ZaglavljeObveznika* zaglavlje(int stranica) const;
    // The accounting service's data into one page's compiled-by fields.
    void OsnovnePostavkeUnos(int stranica);

    // The form's controls by name, which the frame's document, taxpayer, XML
    // and print routines walk. The form owns them.
    ControlRegistry& kontrole() { return kontrole_; }
    const ControlRegistry& kontrole() const { return kontrole_; }

    QToolBar* fcButtonGroup1() const { return alatna_; }
    QMenu* MainMenu1() const { return izbornik_; }
    QScrollArea* ScrollBox1() const { return scroll_; }
    QStackedWidget* pc_obrasci() const { return stranice_; }
    QComboBox* cb_obrasci() const { return kombinacija_; }
    QToolButton* gumb(Radnja radnja) const;
    QAction* stavka(Radnja radnja) const;
    const OpisObrasca& opis() const { return opis_; }
    // The descriptor of the active page; nullptr for a page the form lacks.
    const OpisStranice* aktivnaStranicaOpis() const;
    // The active page's check shown as its descriptor says; true when the
    // export may go on.
    bool provjeri(const OpisStranice& stranica);
    // The schema's findings on an export's document in the shared message
    // list; true when it has none and the document may be written.
    bool XmlOdgovaraShemi(const IzvozStranice& izvoz, const XmlDatoteka& datoteka);
    // The active page's title above the pages, where the window shows one.
    QLabel* lb_obrazac() const { return lb_obrazac_; }
    // The list code of the active page's recent documents.
    const QString& KodListe() const { return dokument_.KodListe; }
    // The tree of a page of several panels, and the panel it shows.
    QTreeWidget* stablo(int stranica) const;
    void prikaziPanel(int panel);
    // The panel shown of a page whose Next and Previous go through its
    // panels; -1 for any other page.
    int aktivniPanel() const;
    // The active page's printed form, prepared for its last print.
    report::Report* izvjestaj() const;
    // The shared print and PDF handlers with the form's ZaPdf.
    PdfPisac& pdfPisac() { return pdfPisac_; }
    // What the active page saves and opens; nullptr for a page without documents.
    virtual const OpisDokumenta* opisDokumenta() const;
    // The active page's engine; nullptr for a page without one.
    MotorStranice* motorStranice() const;
    // The shared New, Open, Save as and recent-documents handlers with the
    // window's dialogs, DatotekaIzListe and KodListe.
    DokumentOkvira& dokument() { return dokument_; }

protected:
    // The active page's document as its save writes it, which closing
    // compares with what it was when last saved, opened or made new; empty
    // for a page without a document. A window whose document no descriptor
    // describes gives its own.
    virtual QByteArray sadrzajAktivne() const;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void izgradiStranice();
    QWidget* izgradiStranicu(const OpisStranice& s);
    void NaziviObrazaca();
    // Enter moves on from the part's fields, and the wheel scrolls past its combos.
    void pripremiPolja(QWidget* dio);
    void prikaziLijeviStupac();
    // The document of a page, the active one or one that has a descriptor.
    QByteArray sadrzajStranice(int stranica) const;
    // What the active page now is becomes what closing compares with: the
    // page as it stands (New, first shown), or the file it was opened from
    // or saved to.
    void uskladiAktivnu();
    void uskladiSDatotekom(const QByteArray& datoteka);
    bool izmijenjena(int stranica) const;
    std::vector<int> izmijenjeneStranice() const;
    // "Spremi izmjene" answered with OK: each page with changes saved through
    // its save-as; false keeps the window open, since a save the user
    // cancelled or that failed would otherwise lose the typed work.
    bool spremiPrijeZatvaranja(const std::vector<int>& stranice);
    // Runs a tool-bar action; New, Open and Save mark the document as saved
    // when they have made it equal to its file.
    void izvrsi(Radnja radnja);

    OpisObrasca opis_;
    ControlRegistry kontrole_;
    // The pages' engines by page.
    std::map<int, std::unique_ptr<MotorStranice>> motori_;
    std::map<int, QTreeWidget*> stabla_;
    std::map<int, std::vector<QWidget*>> paneli_;
    std::map<int, std::unique_ptr<report::Report>> izvjestaji_;
    QLabel* lb_obrazac_ = nullptr;
    PdfPisac pdfPisac_;
    DokumentOkvira dokument_{this, kontrole_, [this] { return opisDokumenta(); },
                             [this] { klik(Radnja::Otvori); }, [this] { return motorStranice(); }};
    QToolBar* alatna_ = nullptr;
    QMenu* izbornik_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* lijevo_ = nullptr;
    std::map<int, QWidget*> lijeviStupci_;
    QStackedWidget* stranice_ = nullptr;
    QComboBox* kombinacija_ = nullptr;
    QTabBar* tabovi_ = nullptr;
    std::map<Radnja, QToolButton*> gumbi_;
    std::map<Radnja, QAction*> stavke_;
    std::map<int, ZaglavljeObveznika> zaglavlja_;
    std::map<int, QByteArray> spremljeno_;
    // Pages changed since their last New, Open or Save (or first showing).
    std::set<int> oznacene_;
    // The frame's own steps on a document run with this above 0: the
    // controls they change are no user's change.
    int tiho_ = 0;
    // Changes of the controls so far, by whatever: whether a step changed the page.
    quint64 promjena_ = 0;
};

}  // namespace veltrano
