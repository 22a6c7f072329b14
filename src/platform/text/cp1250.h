#pragma once

#include <QtGlobal>

namespace veltrano::text {

// Writes the characters of n CP1250 bytes to `to`, as fromCp1250() decodes
// them. Returns true when a control byte (below 0x20: a Tab, a carriage
// return, a backspace ...) is among them, for readers that give some of them
// a meaning.
bool decodeCp1250(const char* from, qsizetype n, char16_t* to);

}  // namespace veltrano::text
