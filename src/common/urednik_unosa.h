#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace veltrano {

class ControlRegistry;

// The editor of one list entry: fields whose typed values reach the list or
// the document only through their own button (a payer, a statement of
// offsets, a recipient's accounts). The window compares what the fields hold
// with what they held when the program last filled or cleared them or took
// their entry, and asks before closing over a difference.
struct UrednikUnosa {
    // The editor's controls.
    QStringList polja;
    // The controls whose change means the program has filled, cleared or
    // taken the editor's entry: the list (its rows or its current row), the
    // chooser that fills the fields, the clear and take buttons.
    QStringList okidaci;
    // Takes the typed entry into its list as the window's own add or update
    // button does; empty where the window cannot tell which. A refusal shows
    // its message or throws veltrano::Error, the fields keeping their text.
    std::function<void()> preuzmi;
};

// Names an editor of the registry's controls (after they are added).
void dodajUrednikaUnosa(ControlRegistry& kontrole, UrednikUnosa urednik);
// The editors named in the registry, in the order they were named.
std::vector<const UrednikUnosa*> uredniciUnosa(const ControlRegistry& kontrole);
// What the editor's fields hold, as one text to compare.
QString stanjeUrednika(const ControlRegistry& kontrole, const UrednikUnosa& urednik);

}  // namespace veltrano
