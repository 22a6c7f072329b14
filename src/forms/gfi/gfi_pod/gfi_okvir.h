#pragma once

#include <QString>

#include "common/klijent.h"
#include "common/okvir_obveznik.h"

// The GFI-POD window's own data for the frame's commands: the client and the
// accounting service into the general data, the new command on the active
// sheet and the current year carried into the previous one.
namespace veltrano {
class Grid;
class SheetGrid;
}  // namespace veltrano

namespace veltrano::gfi {

class GfiPod;

// Kuna per euro, the fixed conversion rate.
inline constexpr long double TecajEura = 7.5345L;

// The row whose cell equals the text as a whole (letter case ignored, fixed
// cells included), searched column by column from the left and each column
// from the top. The first match counts only when its column is not right of
// the given column: its row, which also becomes the grid's current row;
// otherwise 0.
int TraziBrRedaGFI(Grid& grid, int stupac, const QString& tekst);
// The county number of a town or municipality code (column 3 of the towns'
// table); empty for an empty code or one the table lacks.
QString ZupanijaIzGrada(Grid& sg_gradovi, const QString& sifraGrada);
// "1" to "21" as the county's name; any other text gives an empty one.
QString ZupanijaNazivIzSifre(const QString& broj);

// The chosen client into column 1 of the general data (rows 12 to 24), the
// county worked out from the municipality code.
void KlijentUGfi(GfiPod& gfi, const TKlijent& klijent);
// The accounting service from the settings into rows 38 to 43 and 55.
void ServisUGfi(GfiPod& gfi, const PodaciServisa& servis);

// New: empties the active sheet's figures (page 0: columns 1 and 2 but for
// the period and the date of compilation); other pages do nothing.
void bt_noviClick(GfiPod& gfi, int stranica);

// Every row from `prvi` to `zadnji`: the current-year cell's number into the
// previous-year column before it (divided by TecajEura when `euri`), rounded
// to cents in the display style, an empty cell emptying it; then the
// current-year cell is emptied. Every cell is read first: one that is not a
// number throws veltrano::Error naming it and nothing moves.
void tekuca_prethodna(SheetGrid& list, int prvi, int zadnji, int tekuci, bool euri);
// The command on the active page; page 0 works on the balance sheet.
void bt_tek_prethodnaClick(GfiPod& gfi, int stranica, bool euri);

}  // namespace veltrano::gfi
