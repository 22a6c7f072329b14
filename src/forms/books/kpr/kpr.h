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

// The book of takings (KPR) of a sole trader taxed at a flat amount: the
// taxpayer and business unit, one line per document of takings with the
// amounts taken in cash and without cash and their sum, and the book's totals.
namespace veltrano::kpr {

inline constexpr int kForma = 16;
inline constexpr int kBrojPolja = 8;  // obr_1 .. obr_8
inline constexpr int kPrviRed = 2;    // rows 0 and 1 are the headers
inline constexpr int kStupaca = 7;
inline const QString kTablica = QStringLiteral("sg_obrazac");

enum Stupac : int {
    StRedniBroj,
    StNadnevak,
    StTemeljnica,
    StOpis,
    StGotovina,
    StBezgotovinski,
    StUkupno,
};

QString polje(int n);
// The totals under columns 4 to 6: "ZBR_5" to "ZBR_7".
QString zbroj(int stupac);

FieldTable PoljaObrasca();

// The headers, widths and rules of the table; a new book has one empty line.
// Amounts show two decimals with thousands separators, or their stored text
// while `neformatirano`.
void TablicaPripremi(Grid& g);
std::vector<CellRule> PravilaTablice(bool neformatirano = false);

// The year of the first line's date; throws veltrano::Error with the
// message the save shows when the book has no first date, or a date that
// is none.
QString GodinaKnjige(const ControlRegistry& k);
// "KPR", the business unit and the year, as the document-name setting orders them.
QString NazivDatoteke(const ControlRegistry& k);
// The PDF name: the save folder and "KPR_" + entrepreneur + "_" + year
// made a file name, then ".pdf"; the bare name without a save folder.
QString NazivPdf(const ControlRegistry& k, const QString& mapaSpremanja);

// The ".kpr" document: the filled fields, the totals other than 0, then the
// table's row count and its cells other than empty, "0" and "0,00".
OpisDokumenta OpisDokumentaKpr();
QStringList KprRedci(const ControlRegistry& k);

// "Klijenti": activity, entrepreneur, address, activity code and OIB.
void Klijent(ControlRegistry& k, const TKlijent& t);

// The printed book: the header, one line per data row with sums carried
// from page to page, the totals, the date and the footnote.
std::unique_ptr<report::Report> IzvjestajKpr();
void IspisKpr(report::Report& r, const ControlRegistry& k);

class ObrazacKpr : public MotorStranice {
    Q_OBJECT
public:
    explicit ObrazacKpr(ControlRegistry& kontrole, QObject* parent = nullptr);

    Grid& grid() const;
    SheetGrid& tablica() const { return *tablica_; }
    AlatiRedova& alati() const { return *alati_; }

    // Column 6 of an amount's row and the totals follow every amount typed.
    bool celijaIzmijenjena(int stupac, int red, QString& vrijednost);
    // The totals of columns 4 to 6 over every data row.
    void ZbrojeviIzracun();
    void nadnevakChange();
    // A click on a header row shows the amounts as stored, one on a data
    // row formatted again.
    void klikNaCeliju(int red);
    // The activity chosen from the code list: its code and its name.
    void NkdOdabran(const QString& sifra, const QString& naziv);

    void dokumentNov() override;
    void dokumentProcitan() override;

private:
    void nakonRedova(bool pomaknuti);

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> tablica_;
    std::unique_ptr<AlatiRedova> alati_;
    int redova_ = 0;
    bool neformatirano_ = false;
};

}  // namespace veltrano::kpr
