#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/okvir.h"
#include "common/okvir_dokument.h"
#include "common/okvir_obveznik.h"
#include "common/xml/xml_predlozak.h"
#include "common/xml/xml_shema.h"
#include "platform/controls/registry.h"

namespace veltrano {

namespace report {
class Report;
}
namespace xml {
class ValueSource;
}

// A block of a page: its heading and its fields table; headings of the
// table's columns stand above them.
struct BlokPolja {
    QString naslov;
    FieldTable polja;
    QStringList stupci = {};
};

// A panel of a page; a page of several panels shows a tree of their nodes
// and one panel at a time.
struct PanelStranice {
    QString cvor;  // the node's caption in the page's tree
    QString ime;   // the panel's name
    std::vector<BlokPolja> blokovi;
    // The control that gets the focus when the panel is shown; none: empty.
    QString fokus = {};
    QString hint = {};  // the node's hint; none: empty
};

// The hint of what opens the list of saved documents ("Obrasci").
QString HintObrasci();

// How a page's check shows what it found.
enum class PrikazKontrole {
    // Each finding in a message box of its own; the page's check stops at
    // its first finding.
    Poruke,
    // Every finding in the shared message-list window, each followed by a
    // line of dashes, or "Kontrola nije našla grešku." when there is none.
    Popis,
};

struct KontrolaStranice {
    std::function<QStringList(const xml::ValueSource&)> provjeri;
    PrikazKontrole prikaz = PrikazKontrole::Popis;
    int crtica = 24;  // dashes under a finding in the list
    // A check that reads what the page's engine keeps beside the controls
    // (the latest values its handlers recorded); runs in place of `provjeri`.
    std::function<QStringList(const xml::ValueSource&, const MotorStranice*)> provjeriMotor = {};
    // Whether the XML export runs the check first; a page whose check is
    // only its "Kontrola" button writes the file without it.
    bool prijeIzvoza = true;
    // The list's text when nothing was found, where the form has its own.
    QString bezNalaza = {};
};

// An XML document of a page and the file name offered for it (no folder,
// no extension).
struct XmlDatoteka {
    xml::XmlPredlozak dokument;
    QString naziv;
    // A part of the document the export also puts on the clipboard; none when empty.
    QString meduspremnik = {};
};

struct OpisStranice;

struct IzvozStranice {
    std::function<XmlDatoteka(const xml::ValueSource&)> izradi;
    QString filter = XmlFilter();  // the save dialog's filter
    // The official schema the document must meet, relative to the schema
    // folder ("ObrazacPDV/v10-0/ObrazacPDV-v10-0.xsd"). Empty when the page
    // has none to meet; `bezSheme` then says why.
    QString shema = {};
    QString bezSheme = {};
    // Faults of the schema itself that the document rightly raises.
    std::vector<xml::IzuzetakSheme> izuzeci = {};
    // What the user must know before the file is written, asked with OK and
    // Cancel; an empty text asks nothing.
    std::function<QString(const xml::ValueSource&)> upozorenje = {};

    // The schema's findings on the document that no excuse covers, as texts
    // in Croatian; for a page without a schema, the findings of its header
    // by the tax administration's basic types. Given the page, each names the
    // field whose control fills the element in the template.
    QStringList nalaziSheme(const XmlDatoteka& datoteka,
                            const OpisStranice* stranica = nullptr) const;
};

struct IspisStranice {
    // The printed form, laid out; its fill from the page's controls.
    std::function<std::unique_ptr<report::Report>()> izvjestaj = {};
    std::function<void(report::Report&, const ControlRegistry&)> pripremi = {};
    // The PDF name put on the clipboard.
    std::function<QString(const ControlRegistry&)> nazivPdf = {};
    // A page that is printed from the tax administration's service only: the
    // PDF button shows this instead.
    QString porukaUmjestoPdf = {};
};

// A form, or one page of a window that holds several: everything the frame
// needs to show it, fill it, save and open it, check it, export and print it.
struct OpisStranice {
    int indeks = 0;    // the page of the window (the catalogue's page)
    QString tabSheet;  // the page's name
    QString naslov;    // the title shown above the page
    // The page's item in the window's form combo; empty: the combo lacks it.
    QString stavkaObrasca = {};
    QString hintStavke = {};  // that item's hint (the page's tab hint); none: empty

    // Creates the page's controls in the window's registry, with the values
    // a new page starts with, and connects their change handlers. The window
    // keeps what it returns as long as it lives, and tells it when a document
    // has been read into the page.
    std::function<std::unique_ptr<MotorStranice>(ControlRegistry&)> motor = {};

    // The layout: one panel, or several with a tree of their nodes named
    // `stablo` (the tree's last node "Obrasci" opens the recent list), and
    // fields standing under the tree.
    std::vector<PanelStranice> paneli = {};
    QString stablo = {};
    QString hintStabla = {};   // the tree's own hint; none: empty
    QString hintObrasci = {};  // the hint of the node "Obrasci"; none: empty
    int pocetniPanel = 0;      // the panel a new window shows
    BlokPolja uzStablo = {};
    // A page without a tree names the button of its fields that opens the
    // list of saved documents ("Obrasci"); none: empty.
    QString gumbObrasci = {};
    // A page whose view lays out its fields itself gives their tables here,
    // so that messages name its fields as the page shows them.
    std::vector<FieldTable> tablicePolja = {};

    OpisDokumenta dokument = {};
    // "Klijenti" and "Servis"; none when the page has no header.
    std::optional<ZaglavljeObveznika> zaglavlje = {};
    // A page whose "Klijenti" or "Servis" fills more than a header's fields
    // (parts of several pages, joined texts, pickers) does it itself; these
    // take the place of the header's fill.
    std::function<void(ControlRegistry&, const TKlijent&)> klijent = {};
    std::function<void(ControlRegistry&, const PodaciServisa&)> servis = {};
    // "Novi" fills the compiled-by fields from the settings again.
    bool servisNakonNovog = false;
    // A new window fills them once as it is made.
    bool servisPriStvaranju = false;
    // What the status bar says after "Novi"; empty: nothing.
    QString porukaNovog = {};
    // The window's caption while the page is shown; empty: the window's own.
    QString naslovProzora = {};
    // A page control of the registry that follows the panel shown, so that
    // the page's engine knows it (an empty name: none).
    QString kontrolaPanela = {};
    // Next and Previous go through the page's panels (a form of one document
    // shown as several pages, chosen by the tree's nodes as side buttons).
    bool naprijedPoPanelima = false;
    // "Obriši iznose"; nothing when the page has no amounts to clear.
    std::function<void(ControlRegistry&)> brisiIznose = {};
    // The check before the export; the export stops when it finds anything.
    std::optional<KontrolaStranice> kontrola = {};
    // None: the page has no e-filing document ("Ne postoji.").
    std::optional<IzvozStranice> xml = {};
    std::optional<IspisStranice> ispis = {};
};

// An item of a window's menu: its caption and the button it clicks, the
// page's own or else the frame command's of that name. An item of a frame
// command is the frame's item of that command, whose caption the icon table
// sets; an item with a component name of its own keeps its caption.
struct StavkaIzbornika {
    QString natpis;
    QString gumb;
    QString ime = {};
};

// A menu of a window: its caption and its items.
struct IzbornikObrasca {
    QString naslov;
    std::vector<StavkaIzbornika> stavke;
};

// A form window: its identity in the catalogue's window table, its frame and
// its pages. A window of several pages chooses them in its form combo.
struct OpisObrasca {
    QString instanca = {};           // a window outside the catalogue (tests) names its own
    QString naslov = {};             // the window's caption
    std::vector<Radnja> gumbi = {};  // the tool bar; empty for the usual set
    int zaustavi = 1;                // trailing pages Next does not reach
    VarijantaIkona ikone = VarijantaIkona::A;
    int forma = 0;                // the catalogue's form number: class and instance names
    bool naslovStranice = false;  // the active page's title shown above the pages
    int sirina = 1100, visina = 760;
    // How long every hint of the window stays shown, in milliseconds; 0: the
    // program's rule (a while per character of the hint).
    int pauzaHinta = 0;
    std::vector<OpisStranice> stranice = {};
    std::vector<IzbornikObrasca> izbornici = {};  // none: the frame's "Obrazac"

    // The window's instance name: its own, else the catalogue's.
    QString imeInstance() const;
    // The page of that index; nullptr when the window has none.
    const OpisStranice* stranica(int indeks) const;
};

// The forms of the program, each registered once by its own folder: a window
// by its descriptor, and the pages of a window of several pages each by its own.
class RegistarObrazaca {
public:
    // A window; its pages may come with it or each on its own.
    void dodajProzor(OpisObrasca opis);
    // A page of the window of that form number.
    void dodajStranicu(int forma, OpisStranice stranica);

    // The window of that form number with every page registered for it, in
    // the order of their indexes; nullptr when there is none.
    const OpisObrasca* obrazac(int forma) const;
    std::vector<int> forme() const;

private:
    // Windows stay where they are as more register.
    std::deque<OpisObrasca> prozori_;
};

// The registry of this build's forms, filled at start-up from the forms'
// own registrations.
RegistarObrazaca& registarObrazaca();

// The extensions of every registered page's documents ("pde", "gfi"), each
// once, from the masks of their dialogs' filters; the daily backup takes them.
QStringList ekstenzijeDokumenata(const RegistarObrazaca& registar);

// The window's form combo: each page's item, a Tab and the page, sorted as
// the Windows combo sorts them (hyphens passed over, marks before digits
// before letters, letter case ignored). Empty for a window of one page.
QStringList stavkeObrazaca(const OpisObrasca& opis);

// A field of the page by its control's name, as the user knows it: its
// label, or the label of the line it stands in; empty when the page's layout
// does not show it.
QString nazivPolja(const OpisStranice& stranica, const QString& kontrola);
// A schema finding in the user's words: the field and what is wrong with it,
// libxml2's text only where no plainer words fit.
QString opisNalaza(const xml::NalazSheme& nalaz, const QString& kontrola,
                   const OpisStranice* stranica);

// "Obriši iznose" of a page whose amounts are prefix + 1 to prefix + count.
std::function<void(ControlRegistry&)> brisiIznosePolja(const QString& prefix, int broj);

}  // namespace veltrano
