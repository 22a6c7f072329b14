#pragma once

#include <QString>
#include <QStringList>

#include "common/obrazac/opis_obrasca.h"
#include "platform/controls/registry.h"

namespace veltrano {
class Grid;
namespace report {
class Report;
}
}  // namespace veltrano

// Page 5 of the VAT return window: the seller's record of the invoices on
// which VAT was refunded to travellers (PDV-F). The record's number and date,
// one list row per invoice entered through a row of fields, the totals of the
// list, and the amount paid out with the same amount in words.
namespace veltrano::vat {

struct StranicaPdv;

// The page's row of the window: its document, list and names.
const StranicaPdv& StranicaPdvF();
// The page as the window's frame takes it.
OpisStranice OpisPdvF();
// The page's layout: the record, the row fields with their buttons, the list
// and the totals with the amount paid.
const std::vector<PanelStranice>& PaneliPdvF();

// The list's columns and their titles.
enum StupacPdvF {
    RedniBroj = 0,
    BrojINadnevak = 1,
    Cijena = 2,
    Porez = 3,
    Vraceno = 4,
    NadnevakPovrata = 5,
    BrojStupacaPdvF = 6,
};
QStringList NasloviPdvF();

// The row fields emptied and their amounts 0: "Novi" and "Obriši iznose".
void IsprazniPoljaRedaPdvF(ControlRegistry& kontrole);

// An amount's whole euros and its cents as the printed form writes them
// before "eura" and "centi": 12,05 gives "12" and "5", 12,50 "12" and "50".
QString CijeliEuri(long double iznos);
QString Centi(long double iznos);

// Fills the page's sub-report sr_pdvf_14: the list's data rows as the
// records of its pipeline pl_pdvf_14 (fields "pl_pdf_0" to "pl_pdf_5", the
// columns 0 to 5), the record's fields in the labels pp_pdf_14_1 to
// pp_pdf_14_8, the number line, and the amount paid in euros and cents.
void Ispis_pdvf_14(report::Report& report, const ControlRegistry& kontrole);

class PdvF : public MotorStranice {
    Q_OBJECT
public:
    // Creates the page's controls that are not there yet, with the values a
    // new window starts with (the date buttons at today), and connects their
    // handlers.
    explicit PdvF(ControlRegistry& kontrole, QObject* parent = nullptr);

    // Add: the row fields into a new last row (the first addition fills the
    // empty first row), renumbered, totals again; the new row is current.
    // F4 clicks it while the page is shown.
    void SpeedButton13Click();
    // Remove the current row; the only row is emptied instead.
    void SpeedButton14Click();
    // Update: the row fields into the current row.
    void SpeedButton15Click();
    // A data row back into the row fields (the user picked it).
    void RedUPolja(int red);
    // pdvf_14_3 to pdvf_14_5: the sums of columns 2 to 4, "-" counting as
    // nothing. A cell that is no amount throws veltrano::Error and the totals
    // stay as they were.
    void Zbrojevi();

    // After opening: the record's number as a whole number, and row 1 in the
    // row fields.
    void dokumentProcitan() override;
    // The page takes nothing from the client database: says so.
    void klijentPreuzet() override;

    Grid& grid() const;

private:
    void upisiRed(int red);
    QString tekst(const QString& ime) const;

    ControlRegistry& k_;
    bool pise_ = false;  // the engine writes the list: no row goes back into the fields
};

}  // namespace veltrano::vat
