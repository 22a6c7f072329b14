#pragma once

#include <QList>
#include <QStringList>

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_tablica.h"

// Page 8 of the VAT return window: the annual VAT return PDV-K in the layout
// of January 2014, with the rates 5%, 13% and 25%. The amounts of row N of
// the form are "pdvk_5_" + N (the base or value) and "pdvk_6_" + N (the tax);
// the row's texts are the labels "pdvk_1_" + N to "pdvk_4_" + N.
namespace veltrano::vat {

inline constexpr int kRedakaPdvk14 = 61;

const TablicaPdv& TablicaPdvk2014();

// The line engine with the page's row labels, its part VIII and the date of
// the start or end of the activity.
class StranicaPdvk2014 : public StranicaRedaka {
    Q_OBJECT
public:
    explicit StranicaPdvk2014(ControlRegistry& kontrole, QObject* parent = nullptr);
    void Zbrojevi() override;
    // "Obrišite samo iznose": the mode to "Isključeno" and every amount of
    // the rows to zero.
    static void obrisiIznose(ControlRegistry& kontrole);

private:
    void zbrojDijelaVIII();
};

// The rows of the print: 61 rows of six cells, from the controls "pdvk_" + k
// + "_" + N; the cells the form crosses out read "XX XXX".
QList<QStringList> RedciIspisaPdvk14(const ControlRegistry& kontrole);
// The rows the print shows in bold.
bool PodebljanRedPdvk14(int red);

OpisStranice OpisPdvk2014();

}  // namespace veltrano::vat
