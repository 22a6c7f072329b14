#pragma once

namespace veltrano {

class Tfr_joppd_2015_do_28_02;

// Lays out the window's smaller tools (joppd_alati.h) in its pages: the
// client combos on page A, the municipality and country pickers and the
// quick list's buttons on page B, and the reference pages "Literatura",
// "Upute" and "Primjeri"; lets the code combos drop down as wide as their
// items and gives the tools the annex lists and the shell's web opener.
void postaviAlateJoppd(Tfr_joppd_2015_do_28_02& prozor);

}  // namespace veltrano
