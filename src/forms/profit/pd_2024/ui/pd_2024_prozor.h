#pragma once

#include <array>
#include <memory>

#include "common/ui/okvir_prozor.h"
#include "forms/profit/pd_2024/pd_2024.h"

class QPushButton;
class QSpinBox;
class QTextBrowser;

namespace veltrano {

class SheetView;

// The profit-tax return window "Obrazac PD - PRIJAVA POREZA NA DOBIT": the
// frame's tool bar and menu, the side buttons that change its six pages
// (whose tabs are hidden), the basic data, the return's three grids and the
// law page.
class Tfr_pd_2017 : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_pd_2017(const OpisObrasca& opis, QWidget* parent = nullptr);
    ~Tfr_pd_2017() override;

    pd::Pd2024& motor() { return *motor_; }
    SheetView* sg_obrazac() const { return pogledi_[0]; }
    SheetView* sg_obrazac_2() const { return pogledi_[1]; }
    SheetView* sgRashodiDar() const { return pogledi_[2]; }
    QPushButton* bocniGumb(int stranica) const { return bocni_[static_cast<size_t>(stranica)]; }
    QPushButton* bt_obrasci() const { return bocni_[pd::TsZakon + 1]; }

    const OpisDokumenta* opisDokumenta() const override { return &opisDokumenta_; }
    void bt_noviClick() override;
    void bt_otvoriClick() override;
    void bt_klijentiClick() override;
    void bt_naprijedClick() override;
    void bt_nazadClick() override;
    // The e-filing document, without checks and without an archive row,
    // into the file chosen in the save dialog.
    void bt_xmlClick() override;
    // "K": the basic data's findings in the shared message-list window.
    void KontrolaObrasca();
    // "€": the loss table from kuna into euros.
    void Button8Click();
    // "Idi na početak tablice obrasca": the return's first line; "Idi na
    // kraj tablice obrasca": its last.
    void fcShapeBtn2Click();
    void fcShapeBtn3Click();
    void sb_nkdClick();

private:
    QWidget* stranicaOsnovnih();
    QWidget* stranicaObrasca();
    QWidget* stranicaGubitka();
    QWidget* stranicaDarovanja();
    QWidget* stranicaZakona();
    SheetView* pogled(int list, QWidget* roditelj);
    void naCelijuObrasca(int list, int red);

    std::unique_ptr<pd::Pd2024> motor_;
    OpisDokumenta opisDokumenta_;
    std::array<SheetView*, 3> pogledi_{};
    std::array<QPushButton*, 6> bocni_{};
};

}  // namespace veltrano
