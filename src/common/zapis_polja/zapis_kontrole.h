#pragma once

#include <QString>
#include <optional>

#include "common/zapis_polja/zapis_polja.h"

namespace veltrano {

class Control;

namespace zapis_polja {

// The kind a control record names for the control: "TEDIT", "TCHECKBOX",
// "TCURRENCYEDIT", "TRXSPINEDIT", "TDATEEDIT" or "TDATETIMEPICKER"; empty for
// a control that no record holds (combos, grids, buttons).
QString vrstaKontrole(const Control& kontrola);
// The value a control record holds: an edit's or a date's text, "DA" or "NE",
// an amount as shown, a spin's number, a time picker's "hh:mm:ss".
QString vrijednostKontrole(const Control& kontrola);
// The control's record under its own name, or none for a control of another kind.
std::optional<TZapisPolja> zapisKontrole(const Control& kontrola, qint32 izgled);

// Sets a control from a record's value by the control's own kind, whatever
// kind the record names, so that its change handlers run as after typing: a
// check box is ticked by "DA", a time picker takes the time split at ":", an
// amount reads the text as shown (empty as 0). False when the value does not
// fit the control (no whole number for a spin, no date or time), which then
// keeps what it had.
bool postaviKontrolu(Control& kontrola, const QString& vrijednost);

}  // namespace zapis_polja
}  // namespace veltrano
