#pragma once

#include <memory>

#include "common/ui/okvir_prozor.h"
#include "forms/gfi/tsi_pod/tsi_pod.h"

namespace veltrano {

class SheetView;

// The statistical report's window "Obrazac TSI-POD": the header page with
// its pickers and the import panel, the table page and the hidden page of
// the window's own tables, on the frame's tool bar and menu.
class Tfr_tsi_pod : public ProzorObrasca {
    Q_OBJECT
public:
    enum Stranica { Referentna = 0, Podaci = 1, Radni = 2 };

    explicit Tfr_tsi_pod(const OpisObrasca& opis, QWidget* parent = nullptr);
    ~Tfr_tsi_pod() override;

    tsi::TsiPod& motor() { return *motor_; }
    SheetView* pogled() const { return pogled_; }

    void bt_noviClick() override;
    void bt_otvoriClick() override;
    void bt_spremiClick() override;
    void bt_spremi_kaoClick() override;
    void bt_klijentiClick() override;
    void bt_servisClick() override;
    void bt_tek_prethodnaClick() override;
    void bt_goreClick() override;
    void bt_doljeClick() override;
    void bt_finaClick() override;
    // The import panel's two "OK" buttons: the chosen source of rg_uvoz.
    void bt_bilancaClick();
    void bt_uvoz_prethodnaClick();

protected:
    // The ".tsi" document as its save writes it, whatever page is shown.
    QByteArray sadrzajAktivne() const override;

private:
    // The file of an import: the open dialog of the chosen source.
    QString datotekaUvoza(const QString& filter);
    void prikaziNaslov(const QString& put);

    std::unique_ptr<tsi::TsiPod> motor_;
    SheetView* pogled_ = nullptr;
};

}  // namespace veltrano
