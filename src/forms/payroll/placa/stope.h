#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "common/tablice/placa_godine.h"
#include "platform/controls/registry.h"

namespace veltrano {

// The dialog "Koeficijent osobnog odbitka" without its widgets: the
// coefficient of an employee's personal allowance from the dependent
// children, the other dependants, the persons with disabilities and the
// assisted-area group, and the allowance it gives, by the rules of the year
// the salary calculator counts by (the current year until it says another).
class KoeficijentOdbitka : public QObject {
    Q_OBJECT
public:
    using IzvorPravila = std::function<std::optional<PravilaPlace>(int godina)>;

    explicit KoeficijentOdbitka(QObject* parent = nullptr);
    ~KoeficijentOdbitka() override;

    ControlRegistry& kontrole() { return *kontrole_; }
    void postaviIzvorPravila(IzvorPravila izvor) { izvor_ = std::move(izvor); }
    int godina() const { return godina_; }
    void postaviGodinu(int godina) { godina_ = godina; }

    // The factor of the n-th child (1 first) by the year's rules; 0 for a
    // number the rules do not reach, and for a year without rules.
    long double koeficijent_djeca(int dijete) const;
    // The sum over the ticked nodes of tv_djeca, in node order.
    long double tv_djeca_stope() const;

    // "Izračunaj". A year without rules, or a ticked child past the last
    // factor the rules give, throws veltrano::Error and changes nothing.
    void Button1Click();
    // "Isprazni": counts, items and results to nought; the ticks stay.
    void Button2Click();
    long double koeficijent() const;

private:
    std::optional<PravilaPlace> pravila() const;

    std::unique_ptr<ControlRegistry> kontrole_;
    IzvorPravila izvor_;
    int godina_;
};

}  // namespace veltrano
