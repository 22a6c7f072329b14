#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

#include "common/ui/okvir_prozor.h"

namespace veltrano {

// The window classes by form number, and their one instance each. A window
// closed by its exit button is deleted, which empties its instance, so the
// next opening creates it anew.
class ProzoriObrazaca {
public:
    using Tvornica = std::function<QWidget*()>;

    static ProzoriObrazaca& instanca();

    // Registers the class of a window instance (a form window or a helper
    // window such as "fr_subjekti").
    void registriraj(const QString& instanca, Tvornica tvornica);
    // Registrations made when a class is first asked for (the forms', whose
    // instance names come from their descriptions), in the order they would
    // have been made now: a later registriraj() still replaces them.
    void registrirajKasnije(std::function<void()> registracije);
    bool postoji(const QString& instanca) const;
    // Whether the window of that instance is part of this version: a start-up
    // placeholder that holds a form's instance name is not.
    bool imaKlasu(const QString& instanca) const {
        registrirajOdgodjene();
        return tvornice_.count(instanca) > 0;
    }
    QWidget* trenutni(const QString& instanca) const;
    // Creates the window when its instance is empty; nullptr when the class is
    // not part of this version.
    QWidget* stvori(const QString& instanca);
    // An instance created elsewhere (the start-up windows).
    void postavi(const QString& instanca, QWidget* prozor);

private:
    void registrirajOdgodjene() const;

    mutable std::function<void()> odgodjene_;
    std::map<QString, Tvornica> tvornice_;
    std::map<QString, QPointer<QWidget>> instance_;
};

}  // namespace veltrano
