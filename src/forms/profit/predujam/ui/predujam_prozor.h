#pragma once

#include <QDialog>
#include <optional>

#include "common/ui/okvir_prozor.h"
#include "platform/controls/registry.h"

class QComboBox;
class QListWidget;
class QStackedWidget;
class QTabWidget;

namespace veltrano {

// The register of advances on profit shares on the frame: its print button
// prints through the frame, its questions are asked in message boxes.
class Tfr_predujam : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_predujam(const OpisObrasca& opis, QWidget* parent = nullptr);
};

// "Pomoćni prozor": the payer's year files to take over ("Uvoz") and the
// four capital-income tax calculators ("Izračuni"), on which it opens.
class Tfr_preuzmi : public QDialog {
    Q_OBJECT
public:
    Tfr_preuzmi(const QStringList& datoteke, QWidget* parent = nullptr);
    ~Tfr_preuzmi() override;

    // Built anew for each use: the chosen file name after "DA" (empty when
    // none was chosen), none after "NE" or closing.
    static std::optional<QString> FormModal(const QStringList& datoteke, QWidget* parent = nullptr);
    // A test answers in place of the user: the dialog, made and shown, gets
    // its choice from the hook; none puts the dialog back on the screen.
    using Odgovor = std::function<std::optional<QString>(Tfr_preuzmi&)>;
    static void postaviOdgovor(Odgovor odgovor);

    QTabWidget* pc() const { return pc_; }
    QListWidget* lb_godine() const { return lb_godine_; }
    QComboBox* cb_izracuni() const { return cb_izracuni_; }
    ControlRegistry& kontrole() { return kontrole_; }
    QString odabrano() const;

private:
    ControlRegistry kontrole_;
    QTabWidget* pc_ = nullptr;
    QListWidget* lb_godine_ = nullptr;
    QComboBox* cb_izracuni_ = nullptr;
    QStackedWidget* izracuni_ = nullptr;
};

}  // namespace veltrano
