#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_tablica.h"
#include "platform/controls/registry.h"

// Page 10 of the VAT return window: the VAT return of 2023, a table of the
// VAT returns' line engine with the person and VAT-number boxes, the refund
// account, the other data of part VI and the employee of another business.
namespace veltrano::vat {

struct StranicaPdv;

// The page's row of the window: its document, list and names.
const StranicaPdv& StranicaPdv2023();
// The return as the window's frame takes it.
OpisStranice OpisPdv2023();

// A line of parts I to V.
using RedakPdv2023 = RedakPdv;

// The page's table: its lines, panels, hints and the fields it writes.
const TablicaPdv& TablicaPdv2023();

// The lines of parts I to V in the order of the form.
const std::vector<RedakPdv2023>& RedciPdv2023();

// The seven panels in the order of the tree's nodes 0 to 6.
const std::vector<PanelStranice>& PaneliPdv2023();
// The tree's nodes: the seven panels' nodes and "Obrasci".
QStringList CvoroviPdv2023();

// The hints of the page's controls, by control name.
const std::vector<std::pair<QString, QString>>& SavjetiPdv2023();

// Fields the user reads but does not type into.
const QStringList& OnemogucenaPoljaPdv2023();

class Pdv2023 : public StranicaRedaka {
    Q_OBJECT
public:
    // Creates the page's controls in the registry, with the values a new
    // window starts with, and connects their handlers.
    explicit Pdv2023(ControlRegistry& kontrole, QObject* parent = nullptr);

    // The totals of part II (pdv_15_33, pdv_15_34) and of part III
    // (pdv_15_65, pdv_15_66) from their lines.
    void Zbroj_pdv_15_II() { zbrojDijela(QStringLiteral("II.")); }
    void Zbroj_pdv_15_III() { zbrojDijela(QStringLiteral("III.")); }

    // Line IV's label: "[1.250,00-300,00]" or "[-(1.250,00-300,00)]".
    const QString& lb_pdv_IV_15() const { return oznakaIV(); }
    // The refund account pdv_15_150 is shown only while "POVRAT" is chosen.
    bool pdv_15_150Vidljivo() const;

    // Every total from its lines, in the order they feed each other: part I,
    // parts II and III, the sum of both, line IV with its label, and part VI.
    void Zbrojevi() override;

    // "Obriši": no refund kind chosen.
    void Button5Click() { obrisiPovrat(); }
};

}  // namespace veltrano::vat
