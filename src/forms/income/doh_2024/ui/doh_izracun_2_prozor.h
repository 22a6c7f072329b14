#pragma once

#include <QWidget>
#include <memory>

#include "forms/income/doh_2024/doh_izracun_2.h"

class QTabWidget;

namespace veltrano {

class SheetView;

// The calculation window "Izračun" of the income-tax return of 2024: its
// pages '9.5.10.', '9.6.4.' and '9.5.3.' in `PageControl1`, tabs shown, not
// modal. The catalogue creates it before the return's window; closing it
// only hides it, and its figures stay for the next showing.
class Tfr_doh_izracun_2 : public QWidget {
    Q_OBJECT
public:
    explicit Tfr_doh_izracun_2(QWidget* parent = nullptr);
    ~Tfr_doh_izracun_2() override;

    QTabWidget* PageControl1() const { return stranice_; }
    doh::Izracun2& motor() { return *motor_; }
    SheetView* pogled964() const { return pogled964_; }
    SheetView* pogled953() const { return pogled953_; }
    // Shows the window on a page, `sirina` pixels wide.
    void prikazi(int stranica, int sirina);

private:
    QWidget* stranica9510();
    QWidget* stranica964();
    QWidget* stranica953();
    QWidget* polje(const char* ime, QWidget* roditelj);
    void radnja(void (doh::Izracun2::*korak)());

    std::unique_ptr<doh::Izracun2> motor_;
    QTabWidget* stranice_ = nullptr;
    SheetView* pogled964_ = nullptr;
    SheetView* pogled953_ = nullptr;
};

// The one calculation window, created when first needed.
Tfr_doh_izracun_2& fr_doh_izracun_2();

}  // namespace veltrano
