#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <vector>

#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano {
struct TKlijent;
struct PodaciServisa;
class EditControl;
class ComboControl;
class CheckBoxControl;
class RadioGroupControl;
}  // namespace veltrano

// The entrepreneurs' statistical report TSI-POD: a header of fifteen
// identification fields and the table sg_podaci of 45 AOP lines, each for the
// same period of the previous year (column 4) and the current period
// (column 5).
namespace veltrano::tsi {

// The catalogue's form number of the report.
constexpr int kFormaTsi = 7;
constexpr int Redaka = 48, Stupaca = 7;
constexpr int Prethodna = 4, Tekuca = 5, Znacenje = 6;
// The rows whose figure is chosen from a code list.
constexpr int RedVelicina = 32, RedVlasnistvo = 33;

struct RedTsi {
    int red;
    const char16_t* oznaka;  // section mark (column 0) or line mark (column 1)
    const char16_t* aop;
    const char16_t* tekst;
};
// The 48 rows of sg_podaci.
std::span<const RedTsi> redoviTsi();
// Whether a row is a section heading (rows 0, 21 and 30).
bool jeNaslov(int red);
// The rows whose figures the table holds (all but the headings).
bool jeRedPodataka(int red);

// "Email adresa mora sadržavati ovaj znak "@"." for an address without it,
// "Email adresa nije valjana" for one the address rule refuses; empty for a
// valid address.
QStringList provjeraEmaila(const QString& adresa);
// The address rule: a local part of atoms and quoted parts, "@", and a domain
// of at least two labels that begin with a letter and hold letters, digits and
// inner "-".
bool emailValjan(const QString& adresa);
// What the e-mail field refuses while typing: the comma and the Croatian
// letters.
bool emailZnakDopusten(const QString& tekst);

// A sum row of the table and the rows it adds up.
struct Zbroj {
    int red;
    std::vector<int> redovi;
};
std::span<const Zbroj> zbrojeviTsi();

// The agency's TSI workbook the report is exported into: its template in the
// program's folder "VK" (a stand-in laid out like the agency's, see
// data/README.md), and the filter of the export's save dialog.
inline constexpr char16_t kPredlozakTsi[] = u"tsi_406.xlsx";
inline constexpr char16_t kFilterIzvozaTsi[] = u"Excel (*.xlsx)|*.xlsx";
// The workbook's row of a table row on the sheet "Podaci".
inline constexpr int kPomakRedaTsi = 17;
// The rows whose figure of column 4 (G) or column 5 (H) the export writes;
// the sum rows are the workbook's own formulas.
bool izvozPrethodne(int red);
bool izvozTekuce(int red);

// The municipalities' picker items of a county: "Odaberite općinu ..." and,
// for each row of the town table whose column 3 is the number, its name, "/"
// and its code.
QStringList opcineZupanije(const Grid& gradovi, const QString& broj);
// The activities whose name holds the text: "Odabrati djelatnost ..." and the
// names; the codes in the same order in `sifre` (the first one empty).
QStringList djelatnostiFiltrirano(const Grid& nkd, const QString& dio, QStringList* sifre);

// The engine of the window: its controls in the registry, the table, the
// checks on leaving the fields, the document and the imports.
class TsiPod : public QObject {
    Q_OBJECT
public:
    explicit TsiPod(ControlRegistry& kontrole, QObject* parent = nullptr);
    ~TsiPod() override;

    ControlRegistry& kontrole() { return kontrole_; }
    // ed_tsi_pod_1 to ed_tsi_pod_15.
    EditControl& polje(int n);
    SheetGrid& sg_podaci() { return *podaci_; }
    Grid& grid() { return podaci_->grid(); }
    ComboControl& cb_godina();
    ComboControl& cb_mjesec();
    ComboControl& cb_kd_zupa();
    ComboControl& cb_kd_grad();
    ComboControl& cb_tz_stopa_djelatnosti_filter();
    CheckBoxControl& cb_tz_stopa_djelatnost();
    EditControl& ed_tz_djelatnost();
    RadioGroupControl& rg_odabir_uvoz();
    RadioGroupControl& rg_uvoz();
    // The window's own town and activity tables (page "Radni"); the program's
    // tables when they could be read, else empty.
    Grid& sg_gradovi() { return *gradovi_; }
    Grid& sg_NKD() { return *nkd_; }

    // The user left a header field: its check. Returns the messages to show
    // (they only warn; the text may have been completed or cut).
    QStringList izlazIzPolja(int n);
    // The sums that follow a figure of column 4 or 5.
    void izracunajZbrojeve(int stupac, int red);
    // Every sum of both columns.
    void sviZbrojevi();

    // "Novi": columns 4 to 6 of the figures and the fifteen header fields
    // emptied.
    void bt_noviClick();
    // The current period into the previous one, for the rows of figures but
    // the code-list rows; column 5 emptied.
    void bt_tek_prethodnaClick();

    // The ".tsi" document's lines: "11", the figures, the header.
    QStringList linijeDokumenta() const;
    // Writes the document (CP1250, CR LF, a safe write). Throws
    // veltrano::Error naming the file.
    void spremi(const QString& put) const;
    // Reads a document: the whole file is checked first, then the form is
    // emptied and filled. A first line "2010" empties the form and reads
    // nothing. Throws veltrano::Error (the form as it was) for another kind
    // of file or a damaged line, which the message names.
    void otvori(const QString& put);

    // Last year's statements into column 4 of rows 23 to 29 (AOP 22 to 28),
    // row 22 summed: a saved statements text file of either 2010 layout, or
    // the agency's workbook's sheet "Bilanca". Throws veltrano::Error with
    // the form unchanged for a file of another kind.
    void bt_bilancaClick(const QString& put);
    // Last year's report into column 4: a saved ".tsi" (its column 4), or
    // the agency's TSI workbook (sheet "Podaci", column H, and the header).
    void bt_uvoz_prethodnaClick(const QString& put);

    // "Izvezi u FINA-u" once the file is chosen: a copy of the workbook
    // template at `predlozak` gets the figures of both columns (without ".")
    // and the header cells of the sheet "Podaci" (the county is not
    // written), opens on "RefStr", and is saved at `put` by a safe write.
    // Throws veltrano::Error naming what failed; no file is left half
    // written.
    void izvozi(const QString& predlozak, const QString& put) const;

    // "Klijenti": the chosen client's columns into the header.
    void klijentUZaglavlje(const TKlijent& klijent);
    // "Servis": the contact person, and the area code before the telephone
    // and the fax.
    void servisUZaglavlje(const PodaciServisa& servis);

    // The file name offered for saving and export: NazivDokumenta of
    // "Obrazac TSI-POD", the period and the taxpayer.
    QString predlozeniNaziv(int redoslijed) const;

Q_SIGNALS:
    // A message the window shows as it comes (a figure that was no number).
    void poruka(const QString& tekst);

private:
    void napraviPolja();
    void napraviTablicu();
    void napraviOdabire();
    void cb_mjesecChange();
    void cb_kd_zupaChange();
    void cb_kd_gradChange();
    void filtrirajDjelatnosti();
    void cb_tz_stopa_djelatnosti_filterChange();
    bool validirajCeliju(int stupac, int red, QString& vrijednost);

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> podaci_;
    std::unique_ptr<Grid> gradovi_;
    std::unique_ptr<Grid> nkd_;
    QStringList sifreDjelatnosti_;
    QStringList sifreOpcina_;
};

}  // namespace veltrano::tsi
