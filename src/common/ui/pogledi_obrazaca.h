#pragma once

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace veltrano {

class ProzorObrasca;
struct OpisObrasca;

// The view code a form brings to the frame: a window class of its own, built
// on ProzorObrasca from the form's descriptor, for a window that shows more
// than the descriptor's fields (sheets of grids, panels of its own). A form
// without one gets the plain frame.
using TvornicaProzora = std::function<ProzorObrasca*(const OpisObrasca&)>;
// A helper window that a form's window needs beside it (a calculation
// window), created by the catalogue by its instance name.
using TvornicaPomocnog = std::function<QWidget*()>;

class RegistarPogleda {
public:
    void dodaj(int forma, TvornicaProzora tvornica);
    // nullptr when the form has no window class of its own.
    const TvornicaProzora* tvornica(int forma) const;
    // The form's window: its own class, or the plain frame.
    ProzorObrasca* stvori(const OpisObrasca& opis) const;

    // Helper windows by instance name ("fr_doh_izracun_2").
    void dodajPomocni(const QString& instanca, TvornicaPomocnog tvornica);
    const std::map<QString, TvornicaPomocnog>& pomocni() const { return pomocni_; }

private:
    std::map<int, TvornicaProzora> tvornice_;
    std::map<QString, TvornicaPomocnog> pomocni_;
};

// The registry of this build's form views, filled at start-up from the
// forms' own view registrations.
RegistarPogleda& registarPogleda();

}  // namespace veltrano
