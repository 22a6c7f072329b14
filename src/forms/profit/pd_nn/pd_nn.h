#pragma once

#include "forms/profit/pd_2024/pd_2024.h"

// The profit-tax return on the cash basis "Obrazac PD-NN": the window of the
// return of 2024 with its own return grid `sg_pd_nn`, calculation, document,
// XML and print.
namespace veltrano::pd {

// The catalogue's form number of the cash-basis return.
constexpr int kFormaPdNn = 32;

// ".pdn" files, the recent list "DOBIT_NN", archive code "PD-NN", form 32,
// page 0; the name proposed from "Obrazac PD-NN", `ob_6` and the year of `ob_4`.
OpisDokumenta opisDokumentaPdNn();

const VarijantaPd& varijantaPdNn();

}  // namespace veltrano::pd
