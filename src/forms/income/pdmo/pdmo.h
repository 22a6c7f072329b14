#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

#include "common/obrazac/alati_redova.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano {
struct TKlijent;
struct PodaciServisa;
namespace xml {
class ValueSource;
}
namespace report {
class Report;
}
}  // namespace veltrano

// The yearly report on voluntary pension premiums (PDMO): the submitter on
// page "I. dio", one row per worker, pension company and contract on page
// "II. dio".
namespace veltrano::pdmo {

inline constexpr int kForma = 14;
inline constexpr int kBrojPolja = 14;  // ob_1 .. ob_14
inline constexpr int kPrviRed = 3;     // rows 0 to 2 are the headers
inline constexpr int kStupaca = 12;
inline const QString kTablica = QStringLiteral("sg_premije");

enum Stupac : int {
    StOibRadnika,
    StOibDrustva,
    StBrojUgovora,
    StNadnevak,
    StUgovoreno,
    StUplaceno,
    StOslobodjeno,
    StPrezime,
    StIme,
    StAdresaRadnika,
    StNazivDrustva,
    StAdresaDrustva,
};

// The page layouts.
FieldTable PoljaPodnositelja();
FieldTable PoljaKontakta();
FieldTable PoljaMedija();
FieldTable PoljaTablice();

// The four pension companies of column 2's list: name, OIB and address
// joined by "/".
const QStringList& MirovinskaDrustva();

// Column 1 to 12's header rows, rules and widths on a grid of 12 columns.
void PripremiTablicu(Grid& g);
std::vector<CellRule> PravilaTablice();

// What a cell's check says of its text (empty: nothing to mark), and the
// text as the cell keeps it (blanks and commas dropped where the column
// drops them).
struct ProvjeraCelije {
    QString vrijednost;
    QString komentar;
};
ProvjeraCelije ProvjeriCeliju(int stupac, const QString& tekst);

// A contact name as typed: the Croatian letters replaced by plain ones.
QString BezDijakritika(const QString& tekst);
// The telephone from its three parts: "+385" + "(1)" + "1234567".
QString SloziTelefon(const QString& pozivniZemlje, const QString& pozivni, const QString& broj);

// "Klijenti": OIB, name (a person's first name and surname), address and
// tax office of the client. "Servis": the contact person (the head of
// accounting's name split at its first blank), telephone and e-mail.
void Klijent(ControlRegistry& k, const TKlijent& t);
void Servis(ControlRegistry& k, const PodaciServisa& p);

// The check of "Kontrola", findings in order; the current year from the
// program's clock.
QStringList Kontrola(const xml::ValueSource& v);

// The name offered for the document, the XML and the PDF: "PDMO_" + OIB + "_01".
QString NazivDatoteke(const QString& oib);

// The ".mir" document: the fields and the table's cells as "name/value"
// lines; opening empties the page first, once the file is known to be whole.
OpisDokumenta OpisDokumentaPdmo();
// The e-filing document: the fields, "Storno", the submitter's OIB and one
// "pdmo:Radnik" per data row, the empty ones too. A cell that is no amount
// stops it, naming its row and column.
XmlDatoteka IzvozPdmo(const xml::ValueSource& v);
// The printed report: the cover page and the list, one line per data row.
std::unique_ptr<report::Report> IzvjestajPdmo();
void IspisPdmo(report::Report& r, const ControlRegistry& k);

// The window's engine: the submitter's handlers, the telephones, the year,
// and the table with its cell checks and row tools.
class ObrazacPdmo : public MotorStranice {
    Q_OBJECT
public:
    explicit ObrazacPdmo(ControlRegistry& kontrole, QObject* parent = nullptr);

    GridControl& sg_premije() const;
    Grid& grid() const { return sg_premije().grid(); }
    SheetGrid& tablica() const { return *tablica_; }
    // The mark a cell's check left on it; empty for none.
    QString komentar(int stupac, int red) const { return komentari_.value({stupac, red}); }

    void ppo_1_godinaChange();
    void telefonChange(int broj);
    void nadnevakChange();

    // Row tools: "Obriši red." never removes the only data row.
    void bt_tablica_red_brisiClick();
    void bt_tablica_red_dodajClick();
    void bt_red_dodajClick();
    void bt_goreClick();
    void bt_doljeClick();

    void dokumentNov() override;
    void dokumentProcitan() override;

private:
    template <class T>
    T& k(const QString& ime) const {
        return kontrole_.get<T>(ime);
    }
    void povezi();
    bool celijaIzmijenjena(int stupac, int red, QString& vrijednost);
    void oznaci(int stupac, int red, const QString& komentar);

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> tablica_;
    std::unique_ptr<AlatiRedova> alati_;
    QHash<QPair<int, int>, QString> komentari_;
};

}  // namespace veltrano::pdmo
