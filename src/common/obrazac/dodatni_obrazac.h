#pragma once

#include <deque>

#include "common/obrazac/otvaranje.h"

namespace veltrano {

// A form outside the program's tables: its window row and its catalogue row.
// The shipped program adds none; a test program adds the frame's test form,
// which the catalogue and the archive list then open by its number exactly as
// a real form. Texts are string literals.
struct DodatniObrazac {
    OpisProzora prozor;     // a form number above 38, its class and instance
    const char16_t* kod;    // the catalogue's "Obrazac" cell
    const char16_t* naziv;  // the catalogue's "Naziv" cell
    const char16_t* grupa;  // one of the group filter's captions
    int tab = 0;            // the page the catalogue row opens
};

// Adds the form's window row (`opisForme` finds it), its catalogue row (after
// the shipped ones) and its number to the archive list's form numbers. Call
// before the program builds its catalogue. Throws veltrano::Error for a number
// of the shipped table or one added before.
void dodajDodatniObrazac(const DodatniObrazac& obrazac);

// The forms added so far, in the order they were added.
const std::deque<DodatniObrazac>& dodatniObrasci();

}  // namespace veltrano
