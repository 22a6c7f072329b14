#pragma once

#include <QString>

// The layout of a saved financial-statements document, told from the file
// itself: the engine that imports statements and the statements window both
// choose their reader by it.
namespace veltrano::tablice {

// The size of one record of a saved statements document (TGfiZapis).
inline constexpr int kVelicinaGfiZapisa = 292;

// The layout of a record file: "v." + the layout number of its first record +
// "z", a number 0 counting as 11 (the first layout wrote 0). Empty when the
// file cannot be opened or holds no whole record.
QString KojaVerzijaRecord(const QString& putanja);

// The layout of any statements document: "XLS" for a path ending in ".xls" or ".xlsx"
// (letter case counts), "v.10z" for a text document whose first line is "11",
// "v.10s" for one whose first line holds "bila" and "2010", none for a first
// line that holds "bila" without "2010", else the record layout above. Empty
// for a missing file or an unknown layout.
QString KojaVerzijaFile(const QString& putanja);

}  // namespace veltrano::tablice
