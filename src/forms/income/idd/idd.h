#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "common/dokument/fiksna_tablica.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano {
struct TKlijent;
namespace xml {
class ValueSource;
}
namespace report {
class Report;
}
}  // namespace veltrano

// The payer's monthly reports IDD (other income, with its contributions, tax
// and surtax) and IDD-1 (wage compensations and their contributions): one
// skeleton of two pages, the submitter on "Referentna" and one table of fixed
// lines on "Podaci", told apart by the data below.
namespace veltrano::idd {

inline const QString kTablica = QStringLiteral("sg_1");
inline const QString kStranice = QStringLiteral("pc_idd");
inline const QString kMjesec = QStringLiteral("cb_mjesec");
inline const QString kGodina = QStringLiteral("cb_godina");
inline const QString kDatum = QStringLiteral("deID");
inline const QString kVrijeme = QStringLiteral("DateTimePicker1");

QString unos(int n);

// A line derived from others whenever a cell of one of its trigger lines is
// left: the target row of the same column is the signed sum of the member
// rows, then its row total follows.
struct IzvedeniRed {
    std::vector<int> okidaci;
    std::vector<int> stupci;  // the columns it applies to; empty: every column
    int cilj = 0;
    std::vector<std::pair<int, int>> clanovi;  // row and sign
};

// A text of the table's header: its cell and the cells it covers.
struct Natpis {
    int stupac, red;
    const char* tekst;
    int stupaca = 1, redaka = 1;
};

// What tells the two reports apart.
struct VrstaIdd {
    int forma;
    QString kod;     // "IDD": the archive row's code
    QString naslov;  // "Obrazac IDD"
    QString filter;
    QString filterOtvaranja;
    int brojPolja;  // unos_1 to unos_N
    QStringList noviZadrzava;
    bool vrijemePredaje;  // the stamp unos_11 with its time picker
    bool imePrvo;         // a person's document name: first name before surname
    // The table: its size, fixed rows, the document's cells, the whole-number
    // row, the total column and the columns it sums.
    int stupaca, redaka, fiksnih;
    std::vector<int> sirine;
    dokument::FiksnaTablica celije;
    int redBroja;
    int stupacUkupno;
    std::vector<Natpis> natpisi;
    QStringList brojeviRedaka;   // column 0 from the row numbering the columns on
    QStringList tekstoviRedaka;  // column 1 of the lines
    std::vector<CellRange> zakljucane;
    Rgb boja;
    std::vector<IzvedeniRed> izvedeni;
    QString uvodIspisa;  // ispis_1 before the month
    QString uputa;       // the instructions' title
};

const VrstaIdd& Idd();
const VrstaIdd& Idd1();

// The pages' fields.
FieldTable PoljaPodnositelja(const VrstaIdd& v);
FieldTable PoljaRazdoblja();
FieldTable PoljaSastavljanja(const VrstaIdd& v);
FieldTable PoljaObveznika();
FieldTable PoljaTablice(const VrstaIdd& v);

// The table's captions, line texts, merges and rules.
void PripremiTablicu(Grid& g, const VrstaIdd& v);
std::vector<CellRule> PravilaTablice(const VrstaIdd& v);
// Where the table's spans lie.
std::vector<CellSpan> SpojeneCelije(const VrstaIdd& v);

// A number of a cell of the table: a whole number in the count row, an
// amount elsewhere; an empty cell is 0. Throws veltrano::Error naming the cell
// ("Cell does not contain a float value") for a text that is no number.
long double BrojCelije(const SheetGrid& t, const VrstaIdd& v, int stupac, int red);

// What leaving the cell recomputes: its row's total, the derived lines and
// their totals. Every cell is read first: a cell that is no number throws and
// nothing is written.
void Preracunaj(SheetGrid& t, const VrstaIdd& v, int stupac, int red);

// "Klijenti", on "Referentna" only: OIB, the company or the person, place,
// street and number of the submitter.
void Klijent(ControlRegistry& k, const TKlijent& t);

// The document's name (no folder, no extension): NazivDokumenta of the form,
// the submitter and the year, then "_" and the month without its dots.
QString NazivDatoteke(const ControlRegistry& k, const VrstaIdd& v);
// The document: the fields, then every cell of the table's lines.
dokument::DokumentSTablicama DokumentIdd(const VrstaIdd& v);
OpisDokumenta OpisDokumentaIdd(const VrstaIdd& v);

// The month and the year of the report; throws veltrano::Error asking for
// them when either is missing.
std::pair<int, int> MjesecIGodina(const xml::ValueSource& s);
// The e-filing document of IDD.
XmlDatoteka IzvozIdd(const xml::ValueSource& s);

// The printed report: the form and the instructions.
std::unique_ptr<report::Report> IzvjestajIdd(const VrstaIdd& v);
void IspisIdd(report::Report& r, const ControlRegistry& k, const VrstaIdd& v);
QString NazivPdf(const ControlRegistry& k, const VrstaIdd& v);

// The window's engine: the name rules, month and year, the date of making
// and the table's recalculation.
class ObrazacIdd : public MotorStranice {
    Q_OBJECT
public:
    ObrazacIdd(ControlRegistry& kontrole, const VrstaIdd& vrsta, QObject* parent = nullptr);

    SheetGrid& tablica() const { return *tablica_; }
    Grid& grid() const;
    const VrstaIdd& vrsta() const { return vrsta_; }

    void cb_mjesecChange();
    void cb_godinaChange();
    void deIDAcceptDate();

private:
    template <class T>
    T& k(const QString& ime) const {
        return kontrole_.get<T>(ime);
    }
    bool sg_1CellValidate(int stupac, int red, QString& vrijednost);

    ControlRegistry& kontrole_;
    const VrstaIdd& vrsta_;
    std::unique_ptr<SheetGrid> tablica_;
};

}  // namespace veltrano::idd
