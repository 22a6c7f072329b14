#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/klijent.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"

namespace veltrano {
class Grid;
}

// The window of the register of advances paid on profit shares: the payers'
// page, the recipients' page and the hidden work tables, each change written
// to the register's files at once.
namespace veltrano::predujam {

inline constexpr int kForma = 19;

// The pages' fields: payers (0) and recipients (1); the work tables are
// hidden grids of their own.
FieldTable PoljaIsplatitelja();
FieldTable PoljaPrimatelja();

// What the window asks of its user and its surroundings: a question with
// OK and Cancel, a message, the clients of the client database, and the
// earlier-years dialog (the chosen file name, none when closed with "NE").
struct Okolina {
    std::function<bool(const QString& naslov, const QString& tekst)> pitaj;
    std::function<void(const QString& poruka)> javi;
    std::function<std::vector<TKlijent>()> klijenti;
    std::function<std::optional<QString>(const QStringList& datoteke)> odaberiGodinu;
};

class MotorPredujam : public MotorStranice {
    Q_OBJECT
public:
    // Adds the controls to the registry and reads the payers' file of the
    // folder; the year starts at the current year - 1.
    MotorPredujam(ControlRegistry& k, QString mapa, Okolina okolina, QObject* parent = nullptr);
    ~MotorPredujam() override;

    const QString& mapa() const { return mapa_; }
    Grid& sg_isplatitelji();
    Grid& sg_primatelji();
    Grid& sg_ukupno();
    int godina() const;
    // The code of the payer shown; empty without one.
    QString sifraIsplatitelja() const;

    // Payers.
    void bt_plusClick();
    void bt_minusClick();
    void bt_osvjeziClick();
    void bt_isprazniClick();
    void cb_isplatiteljiChange();
    void sb_bazaClick();
    void cb_bazaChange();
    // Recipients.
    void PlatiteljiOtvori();
    void bt_plus_1Click();
    void bt_osvjezi_1Click();
    void bt_minus_1Click();
    void bt_isprazni1Click();
    void cb_primatelji_wwChange();
    void bt_unosClick();
    // The totals per recipient, as the print takes them.
    void PredujamUkupno();

private:
    void isplatiteljPrikazi(int red);
    void isplatiteljiPopuni(const QString& odabrani);
    void primateljPrikazi(int red);
    void primateljiPopuni(int broj);
    void primateljUTablicu(int red);
    void spremiPrimatelje();
    void ocistiPrimatelja();

    ControlRegistry& k_;
    QString mapa_;
    Okolina okolina_;
    int isplatitelj_ = -1;
    int primatelj_ = -1;
};

}  // namespace veltrano::predujam

namespace veltrano::predujam {
// What the window made from the catalogue asks through: messages come back
// to the frame as errors it shows, a question answers Cancel and the
// earlier-years dialog closes with "NE" until the view puts its own in.
Okolina& okolinaProzora();
}  // namespace veltrano::predujam
