#pragma once

#include <functional>
#include <map>

namespace veltrano {

class ProzorObrasca;
struct OpisObrasca;

// The view code a form brings to the frame: a window class of its own, built
// on ProzorObrasca from the form's descriptor, for a window that shows more
// than the descriptor's fields (sheets of grids, panels of its own). A form
// without one gets the plain frame.
using TvornicaProzora = std::function<ProzorObrasca*(const OpisObrasca&)>;

class RegistarPogleda {
public:
    void dodaj(int forma, TvornicaProzora tvornica);
    // nullptr when the form has no window class of its own.
    const TvornicaProzora* tvornica(int forma) const;
    // The form's window: its own class, or the plain frame.
    ProzorObrasca* stvori(const OpisObrasca& opis) const;

private:
    std::map<int, TvornicaProzora> tvornice_;
};

// The registry of this build's form views, filled at start-up from the
// forms' own view registrations.
RegistarPogleda& registarPogleda();

}  // namespace veltrano
