#pragma once

#include <QObject>
#include <QString>

#include "platform/controls/registry.h"

namespace veltrano::ura {

// The entry dialog "Unos" (Tfr_ura_2019_unos): one field per column of the
// book, `ob_0` to `ob_18`, and the input tax at 5, 13 and 25 % computed from
// the bases and the deductible percentages `se_5`, `se_13`, `se_25` while
// `cb_5_13_25` is ticked. Created with the window and kept, so that its
// percentages stay from one invoice to the next.
class UnosUra : public QObject {
    Q_OBJECT
public:
    explicit UnosUra(QObject* parent = nullptr);

    // The dialog's layout: the nineteen fields, the date and kind pickers, the
    // automatic computation and its percentages.
    static FieldTable polja();
    static QString naslov() { return QStringLiteral("Unos"); }

    ControlRegistry& kontrole() { return kontrole_; }
    const ControlRegistry& kontrole() const { return kontrole_; }

    // The deductible taxes at each rate from its base and percentage, the
    // non-deductible rest, then the invoice total.
    void izracun_5_13_25();

    // The window fills the dialog from a row without the automatic
    // computation or the spin arrows' tick running meanwhile.
    class Punjenje {
    public:
        explicit Punjenje(UnosUra& u) : u_(u) { u_.puni_ = true; }
        ~Punjenje() { u_.puni_ = false; }
        Punjenje(const Punjenje&) = delete;
        Punjenje& operator=(const Punjenje&) = delete;

    private:
        UnosUra& u_;
    };

private:
    void povezi();
    void ob_12Zbroj();
    void ob_11Zbroj();

    ControlRegistry kontrole_;
    bool puni_ = false;
};

}  // namespace veltrano::ura
