#pragma once

#include "platform/archive/archive.h"

class QWidget;

namespace veltrano {

// The archive work's progress in the shared progress window "frmProgress":
// the gauges follow the work, Cancel stops it, and the event loop runs
// between steps. For the backup (zaPricuvu) the window shows both its panels
// at the window's top left with the caption "Arhiviram. Molim pričekajte.";
// otherwise it shows as it is. The cancel flag is cleared first.
ArchiveProgress napredakArhive(QWidget* prozor, bool zaPricuvu);

}  // namespace veltrano
