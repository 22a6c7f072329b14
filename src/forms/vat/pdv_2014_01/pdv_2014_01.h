#pragma once

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_tablica.h"

// Page 4 of the VAT return window: the VAT return of January 2014.
namespace veltrano::vat {

const TablicaPdv& TablicaPdv2014();
OpisStranice OpisPdv2014();

}  // namespace veltrano::vat
