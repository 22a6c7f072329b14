#pragma once

#include <QString>

#include "forms/payroll/joppd/joppd_zapis.h"

namespace veltrano::joppd {

// The 27 code groups of a page-B line: each is a list of allowed combinations
// of the payee's code (6.1), the receipt code (6.2) and the submitter's code
// of page A (III.1.5). The mathematical control checks a line by its group's
// rules, and the automatic amounts fill the line by the first group that
// passes, so both try the groups in the same order, 1 to 27.
inline constexpr int kBrojGrupa = 27;

// True when group `grupa` (1 to 27) admits the line; false for any other
// number.
bool KombinacijaGrupe(int grupa, const ZapisPrimateljaB& zapis);

// The first group, 1 to 27, that admits the line; 0 when none does.
int PrvaGrupa(const ZapisPrimateljaB& zapis);

// A code read "as a number": the text as an integer, -1 when it is none, so
// that "0041", "041" and "41" are one code.
int OznakaKaoBroj(const QString& tekst);
// A code read "as text": the number of an exact four-digit code, -1 for any
// other text ("41" is no four-digit code).
int OznakaKaoTekst(const QString& tekst);

}  // namespace veltrano::joppd
