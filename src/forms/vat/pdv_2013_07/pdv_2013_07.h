#pragma once

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_tablica.h"

// Page 0 of the VAT return window: the VAT return of July 2013.
namespace veltrano::vat {

const TablicaPdv& TablicaPdv2013();
OpisStranice OpisPdv2013();

}  // namespace veltrano::vat
