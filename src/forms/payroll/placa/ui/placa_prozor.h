#pragma once

#include <memory>

#include "common/ui/prozor.h"
#include "forms/payroll/placa/placa.h"
#include "forms/payroll/placa/stope.h"

class QTableView;

namespace veltrano {

// The coefficient dialog "Koeficijent osobnog odbitka", modal; "DA" hands
// the coefficient to the salary calculator.
class Tfr_stope : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_stope(QWidget* parent = nullptr);
    ~Tfr_stope() override;
    KoeficijentOdbitka& motor() { return *motor_; }

private:
    std::unique_ptr<KoeficijentOdbitka> motor_;
};

// The salary calculator "Plaća", modal; "&Da" hands its last results over.
// Created once at start-up and kept for the whole run.
class Tfr_placa : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_placa(QWidget* parent = nullptr);
    ~Tfr_placa() override;
    Placa& motor() { return *motor_; }
    QTableView* sg_izracun() const { return grid_; }
    // The coefficient button: the dialog, and on "DA" its coefficient.
    void SpeedButton1Click();

private:
    std::unique_ptr<Placa> motor_;
    QTableView* grid_ = nullptr;
};

// The one calculator and the one coefficient dialog of the run.
Tfr_placa& fr_placa();
Tfr_stope& fr_stope();

}  // namespace veltrano
