#pragma once

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_tablica.h"

// Page 3 of the VAT return window: the annual VAT return PDV-K in the layout
// of July 2013, with the rates 5%, 10% and 25%.
namespace veltrano::vat {

const TablicaPdv& TablicaPdvk2013();

// The line engine with the page's own part VIII: its two sums and the date
// of the start or end of the activity written in words.
class StranicaPdvk2013 : public StranicaRedaka {
    Q_OBJECT
public:
    explicit StranicaPdvk2013(ControlRegistry& kontrole, QObject* parent = nullptr);
    void Zbrojevi() override;

private:
    void zbrojDijelaVIII();
};

OpisStranice OpisPdvk2013();

}  // namespace veltrano::vat
