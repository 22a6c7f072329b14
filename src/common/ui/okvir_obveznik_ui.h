#pragma once

#include <functional>
#include <optional>

#include "common/okvir_obveznik.h"

class QWidget;

namespace veltrano {

class ProzorObrasca;

// Where the frame's "Klijenti" takes a client from: the client database
// window shown modally; no client when it was not closed with OK. The
// application installs it at start-up.
using OdabirKlijenta = std::function<std::optional<TKlijent>(QWidget* roditelj)>;
void postaviOdabirKlijenta(OdabirKlijenta odabir);

// Where "Servis" takes the accounting service's data from: the settings.
using IzvorServisa = std::function<PodaciServisa()>;
void postaviIzvorServisa(IzvorServisa izvor);
// A window that fills its header itself asks these: the client chosen in the
// client database (none on Cancel or without one), and the service's data
// (none without a source).
std::optional<TKlijent> odaberiKlijenta(QWidget* roditelj);
std::optional<PodaciServisa> podaciServisa();

// The frame's bt_klijentiClick for the active page: the client database, and
// on OK the chosen client into the page's taxpayer fields. Cancel, a page
// without a header or no installed client database change nothing; an error
// is shown.
void ObveznikIzBaze(ProzorObrasca& obrazac);
// OsnovnePostavkeUnos for one page: the accounting service's data from the
// settings into its compiled-by fields; an error is shown.
void ServisIzPostavki(ProzorObrasca& obrazac, int stranica);

}  // namespace veltrano
