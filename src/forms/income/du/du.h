#pragma once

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
namespace report {
class Report;
}
}  // namespace veltrano

// The monthly report on dividends and profit shares paid (DU): the payer,
// month, year and date, and one row per recipient.
namespace veltrano::du {

inline constexpr int kForma = 15;
inline constexpr int kBrojPolja = 6;  // obr_1 .. obr_6
inline constexpr int kPrviRed = 3;    // rows 0 to 2 are the headers
inline constexpr int kStupaca = 7;
inline const QString kTablica = QStringLiteral("sg_obrazac");

enum Stupac : int {
    StRedniBroj,
    StIme,
    StOib,
    StNacinIsplate,
    StDividenda,
    StUdjel,
    StRazdoblje,
};

QString polje(int n);

// The page layout: the payer, the period and date, the client button's
// choice, the table and the row tools.
FieldTable PoljaObrasca();

// The two code lists the window keeps, one entry per line, in "LMR" under
// the folder above the program's.
enum class Lista { Isplata, Razdoblje };
QString DatotekaListe(Lista l, const QString& mapaIznad);

// The headers, widths and rules of the table.
void PripremiTablicu(Grid& g);
std::vector<CellRule> PravilaTablice();

// "DU_" + payer + "_" + month + "_" + year; no month chosen stops with a
// message.
QString NazivDatoteke(const ControlRegistry& k);
// The month's item ("5."); throws veltrano::Error asking for it when none
// is chosen.
QString Mjesec(const ControlRegistry& k);

// The ".dvd" document: name,value lines of the filled fields, the year and
// the month, then the table's row count and its cells. The save dialog's
// name asks for the month first (NazivDatoteke), so no report is saved
// without one; the document itself is always written, so that closing the
// window can tell typed work from a saved report.
OpisDokumenta OpisDokumentaDu();
QStringList DuRedci(const ControlRegistry& k);

// "Klijenti": the payer, or (with `cb_baza` not ticked) the recipient of the
// selected row.
void Klijent(ControlRegistry& k, const TKlijent& t);

// The printed report: the payer, the period, one line per data row and
// the date.
std::unique_ptr<report::Report> IzvjestajDu();
void IspisDu(report::Report& r, const ControlRegistry& k);

// The window's engine: the code lists, the date in words and the table with
// its row tools.
class ObrazacDu : public MotorStranice {
    Q_OBJECT
public:
    // `mapaIznad`: the folder above the program's (empty: the program's own).
    explicit ObrazacDu(ControlRegistry& kontrole, QString mapaIznad = {},
                       QObject* parent = nullptr);

    Grid& grid() const;
    SheetGrid& tablica() const { return *tablica_; }
    AlatiRedova& alati() const { return *alati_; }
    // The list's entries, sorted.
    QStringList lista(Lista l) const;

    void nadnevakChange();
    // A cell left with a text: a new entry of its column's list is added and
    // the list written at once.
    bool celijaIzmijenjena(int stupac, int red, QString& vrijednost);

    void dokumentNov() override;
    void dokumentProcitan() override;

private:
    template <class T>
    T& k(const QString& ime) const {
        return kontrole_.get<T>(ime);
    }
    void dodajUListu(Lista l, const QString& tekst);
    void prenumeriraj();

    ControlRegistry& kontrole_;
    QString mapaIznad_;
    QStringList liste_[2];
    std::unique_ptr<SheetGrid> tablica_;
    std::unique_ptr<AlatiRedova> alati_;
};

}  // namespace veltrano::du
