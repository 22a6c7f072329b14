#pragma once

#include <QString>
#include <memory>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"

namespace veltrano {
struct TKlijent;
namespace report {
class Report;
}
}  // namespace veltrano

// The overview of business receipts and expenditures of a self-employed
// taxpayer for one year (P-PPI): receipts and expenditures by kind, the
// income or loss that follows, and the supplement on employees and on
// bank-account turnover that is no receipt.
namespace veltrano::pppi {

inline constexpr int kForma = 28;
inline constexpr int kBrojPolja = 40;  // ob_1 .. ob_40
inline const QString kGodina = QStringLiteral("ppo_1_godina");
inline const QString kNadnevak = QStringLiteral("nadnevak");

QString polje(int n);

// The two pages: the taxpayer, and the figures in blocks of the form.
FieldTable PoljaObveznika();
std::vector<BlokPolja> BlokoviOpisa();

// ".ppi": name/value lines of ob_1 to ob_40.
OpisDokumenta OpisDokumentaPppi();
// "Obrazac P-PPI", the taxpayer's name and the chosen year (empty until one
// is chosen).
QString NazivDokumentaPppi(const ControlRegistry& k);
void Klijent(ControlRegistry& k, const TKlijent& t);

std::unique_ptr<report::Report> IzvjestajPppi();
void IspisPppi(report::Report& r, const ControlRegistry& k);

// The window's engine: the totals follow every change of their lines, the
// year and the date in words follow their pickers.
class ObrazacPppi : public MotorStranice {
    Q_OBJECT
public:
    explicit ObrazacPppi(ControlRegistry& kontrole, QObject* parent = nullptr);

private:
    long double v(int n) const;
    void postavi(int n, long double vrijednost);
    void ukupniPrimici();
    void ukupniIzdaci();
    void dohodakGubitak();
    void razlikaZiroPrimici();

    ControlRegistry& kontrole_;
};

}  // namespace veltrano::pppi
