#pragma once

#include <QString>

// The monthly totals of the working-time records (`sg_ukupno`): one row per
// worker of the workers table with the sums of the saved month's hour
// columns; ObrazacErv::bt_ukupnoClick fills it.
namespace veltrano::erv {

// The totals' columns 1 to 23 hold the sums of the month record's 6 to 28.
inline constexpr int kPrviStupacSati = 6;
inline constexpr int kPrviRedUkupno = 2;

// The month of the calendar has no saved record.
QString porukaEvidencijaNijeOtvorena();
// The totals printout before the totals were summed.
QString porukaUkupnoNijeZbrojeno();

}  // namespace veltrano::erv
