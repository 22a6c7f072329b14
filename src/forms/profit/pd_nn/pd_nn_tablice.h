#pragma once

#include "forms/profit/pd_2024/pd_2024_tablice.h"

// The return grid `sg_pd_nn` of the cash-basis return: 97 rows whose lines
// first bring the accounting profit to the cash basis. Its loss and
// donation tables are those of the return of 2024.
namespace veltrano::pd {

const std::vector<RedakObrasca>& redciPdNn();
const OblikGrida& oblikPdNn();
std::vector<CellRule> pravilaPdNn();
std::vector<DeleteRule> deletePdNn();
const Celije& spremljenePdNn();

}  // namespace veltrano::pd
