#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <memory>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_xml.h"
#include "platform/controls/registry.h"

namespace veltrano::report {
class Report;
}

// Page 9 of the VAT return window: the half-yearly report PPO of the domestic
// supplies on which the recipient accounts for the VAT. Six month grids of
// recipients' OIBs and values, a total per month and a grand total, the
// taxpayer, an optional representative and the footer.
namespace veltrano::vat {

struct StranicaPdv;

// The page's row of the window: its document, list and names.
const StranicaPdv& StranicaPpo();
// The page as the window's frame takes it.
OpisStranice OpisPpo();
// The three panels: header, the month lists, footer.
std::vector<PanelStranice> PaneliPpo();

// The name of month grid k (1 to 6), of its total and of its month label.
QString GridPpo(int k);
QString ZbrojPpo(int k);
QString MjesecPpo(int k);
// The hidden field that holds the six months' first and last days, as the
// XML writes them ("2014-07-01 2014-07-31 2014-08-01 ..."); the window keeps
// them, they are not part of the document.
QString DatumiMjesecaPpo();

// The month grid's columns.
inline constexpr int kStupacRbr = 0;
inline constexpr int kStupacOib = 1;
inline constexpr int kStupacVrijednost = 2;

// The value cell as the grid shows it: "1.250,50", "0" for an empty cell or "-".
QString PrikazVrijednostiPpo(const QString& celija);

class Ppo : public MotorStranice {
    Q_OBJECT
public:
    // Creates the page's controls in the registry, with the values a new
    // window starts with (the half-year July to December 2013, mark "1"),
    // and connects their handlers.
    explicit Ppo(ControlRegistry& kontrole, QObject* parent = nullptr);

    // The half-year from its first month ("1" or "7") and the year: the
    // period, the month labels and the twelve month dates.
    void PpoMjeseci(const QString& mjesec, int godina);
    // The start-month combo's choice; throws veltrano::Error("Nije odabrana
    // godina") when no year is chosen, changing nothing.
    void ppo_1_mjesecChange();

    // A row at the end of grid k, numbered, and selected.
    void ppo_dodaj_red(int k);
    // Removes the selected row of grid k; the only row is emptied instead.
    // The month's total follows.
    void ukloniRed(int k);
    // The user left an edited cell of grid k.
    void ppo_sg_1CellValidate(int k, int stupac, int red);
    // The month's total from its value column; throws veltrano::Error with
    // the message to show when a value is not a number, the total kept.
    void zbrojiMjesec(int k);

    // A new document: every numbered field empty, each grid one numbered
    // empty row, the totals zero, the boxes unticked.
    void PPO_NOVI();
    // After "Novi" of the window (the frame has emptied the fields).
    void dokumentNov() override;
    // An opened document: the months from its period start, the totals from
    // its grids.
    void dokumentProcitan() override;
    // "Klijenti": the OIB goes into ppo_1_7 unless the taxpayer is given by
    // the VAT number (ppo_1_40), whose field then keeps what was typed.
    void klijentPreuzet() override;

    const std::array<QDate, 12>& datumiMjeseci() const { return datumi_; }

private:
    GridControl& grid(int k) const;
    EditControl& tekst(int n) const;
    void povezi();
    void pripremiGrid(int k);
    void obnoviRedneBrojeve(int k);
    void ukupno();
    void oznakaVremena();

    ControlRegistry& kontrole_;
    std::array<QDate, 12> datumi_;
    QTime vrijeme_;
};

// The e-filing document "ObrazacPPO20132014.xml" filled from the page.
XmlIzvoz Xml_ppo(const xml::ValueSource& polja);

// Fills the printed report's labels and its six lists from the page.
void Ispis_ppo(report::Report& report, const ControlRegistry& kontrole);

}  // namespace veltrano::vat
