#pragma once

#include <memory>
#include <optional>

#include "forms/income/po_sd/po_sd.h"

// PO-SD-Z: the holder's report of a joint activity, its receipts, its annual
// lump-sum income and the co-entrepreneurs' shares, receipts and incomes.
namespace veltrano::po_sd {

inline const QString kSupoduzetnici = QStringLiteral("po_sd_z_50");
inline const QString kPriloziZ = QStringLiteral("po_sd_z_63");
inline const QString kStraniceZ = QStringLiteral("pc_po_sd_z_13");
inline const QString kPorukaRazredaZ = QStringLiteral("lb_razredi_z");

QString poljeZ(int n);

FieldTable PoljaPrimitakaZ();
FieldTable PoljaPrilogaZ();
FieldTable PoljaUzStabloZ();

// The joint activity's annual lump-sum income: the band of its receipts
// made annual by its months; 0 without months.
long double pausalni_dohodak_z(const RazrediGodine& r, long double primici, long double mjeseci);

class PoSdZ : public MotorStranice {
    Q_OBJECT
public:
    explicit PoSdZ(ControlRegistry& kontrole, QObject* parent = nullptr);
    ~PoSdZ() override;

    void stranicaPrikazana() override;
    ListaObrtnika& obrtnici() const { return *obrtnici_; }

    SheetGrid& supoduzetnici() const { return *supoduzetnici_; }
    SheetGrid& prilozi() const { return *prilozi_; }
    const std::optional<RazrediGodine>& razredi() const { return razredi_; }

private:
    long double iznos(int n) const;
    // A co-entrepreneur's cell as a number: empty counts 0; a text that is no
    // number stops with a veltrano::Error.
    long double broj(int stupac, int red) const;
    void dohodak();
    void udjeli();
    bool supoduzetnikIzmijenjen(int stupac, int red, QString& vrijednost);
    void godinaPromijenjena();

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> supoduzetnici_, prilozi_;
    std::optional<RazrediGodine> razredi_;
    std::unique_ptr<ListaObrtnika> obrtnici_;
    QString porukaObrtnika_;
};

}  // namespace veltrano::po_sd
