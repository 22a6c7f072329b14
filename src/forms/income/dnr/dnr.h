#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano {
struct TKlijent;
struct TPlacaRezultat;
}  // namespace veltrano

// The record of employment income DNR: the employer and the employee, and
// one row per payment with its contributions, allowance, tax base, tax and
// surtax, what was paid in and the net payout, with the columns' totals.
namespace veltrano::dnr {

inline constexpr int kForma = 11;
inline constexpr int kPrviRed = 4;  // rows 0 to 3 are the headers
inline constexpr int kStupaca = 12;
inline const QString kTablica = QStringLiteral("sg_1");
inline const QString kPanel = QStringLiteral("pc_dnr");

QString unos(int n);
QString var(int n);
QString zbr(int n);

// The page layouts.
FieldTable PoljaReferentna();
FieldTable PoljaUnosa();
FieldTable PoljaPrikaza();

void PripremiTablicu(Grid& g);
std::vector<CellRule> PravilaTablice();

// The employer: the company's name, else first name and surname joined by
// `spoj` (a blank in the archive and the print, "_" in file names).
QString Poslodavac(const ControlRegistry& k, const QString& spoj);
// The year of the first payment's date (cell (0, 4)); a cell that holds no
// date throws veltrano::Error naming the cell.
QString GodinaPrveIsplate(const ControlRegistry& k);

// "Klijenti" on the page "Referentna": the employer.
void Klijent(ControlRegistry& k, const TKlijent& t);

// The ".dnr" document: "unos_" and "zbr_" lines, then every cell of the
// payment rows. Reading checks the whole file first: a last line that is no
// cell line, or cells that do not fill the rows it counts, is a damaged
// document and the window keeps what it had.
QStringList DnrRedci(const ControlRegistry& k);
void DnrSpremi(const ControlRegistry& k, const QString& put);
void DnrUcitaj(ControlRegistry& k, const QStringList& redci, const QString& izvor);
void DnrOtvori(ControlRegistry& k, const QString& put);
OpisDokumenta OpisDokumentaDnr();
IspisStranice IspisDnr();

// The window's engine: the employer's name rules, the entry fields and
// their rules, the table with its edit rule, "&Unesi", "Obriši red", the
// totals, and the salary calculator's results taken over.
class ObrazacDnr : public MotorStranice {
    Q_OBJECT
public:
    // Shows the salary calculator modally; its results on "&Da", else none.
    using Obracun = std::function<std::optional<TPlacaRezultat>()>;

    explicit ObrazacDnr(ControlRegistry& kontrole, QObject* parent = nullptr);

    Grid& grid() const;
    SheetGrid& tablica() const { return *tablica_; }
    void postaviObracun(Obracun obracun) { obracun_ = std::move(obracun); }

    void Button2Click();
    void bt_tablica_red_brisiClick();
    void fcShapeBtn1Click();
    // Fills the entry fields from a calculation, in the order of the form.
    void preuzmiObracun(const TPlacaRezultat& r);
    void sg_1SelectCell(int stupac, int red);
    void zbrojevi();

    void dokumentNov() override;
    void dokumentProcitan() override;

private:
    template <class T>
    T& k(const QString& ime) const {
        return kontrole_.get<T>(ime);
    }
    void povezi();
    void poslodavac(int n);
    bool celijaIzmijenjena(int stupac, int red, QString& vrijednost);

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> tablica_;
    Obracun obracun_;
};

}  // namespace veltrano::dnr
