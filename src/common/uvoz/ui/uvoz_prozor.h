#pragma once

#include <functional>

#include "common/ui/prozor.h"
#include "common/uvoz/uvoz.h"

class QPushButton;

namespace veltrano {

// The window of the import-source dialog over the one engine uvoz(): the
// panel of statement sources with the AOP text import inside it, the
// profit-tax panel and the levy pages, "&Da" and "&Ne". The callers set the
// engine up, call FormModal and read the engine.
class TfrUvoz : public Prozor {
    Q_OBJECT
public:
    explicit TfrUvoz(QWidget* parent = nullptr);
    ~TfrUvoz() override;

    Uvoz& motor() { return motor_; }
    // True when closed with "&Da".
    bool FormModal() override;
    // Tests answer the dialog through a handler (true for "&Da"); an empty
    // handler brings the window back.
    using Odgovor = std::function<bool(Uvoz&)>;
    static void postaviOdgovor(Odgovor odgovor);

    // The browse button of a file field: the field's browse dialog, the
    // picked file into the field.
    void pregledaj(const QString& polje);

    QPushButton* btDa = nullptr;
    QPushButton* btNe = nullptr;

private:
    Uvoz& motor_;
};

// The dialog made at start-up, or, for a window opened on its own, one made
// now under `roditelj`.
TfrUvoz* frUvoz(QWidget* roditelj = nullptr);

}  // namespace veltrano
