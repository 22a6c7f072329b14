#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "platform/grid/sheet.h"
#include "platform/grid/sheet_keys.h"

namespace veltrano::pd {

// The kinds of the return's rows: heading, input, computed, computed but
// open to input.
enum class VrstaRetka { H, I, C, IC };

struct RedakObrasca {
    int red;
    const char16_t* broj;
    const char16_t* opis;
    VrstaRetka vrsta;
};

// The rows 1 to 76 of the return grid `sg_obrazac`, in order.
const std::vector<RedakObrasca>& redciObrasca();

// The shape of one grid: rows, columns, fixed rows and columns, widths.
struct OblikGrida {
    const char16_t* ime;
    int redaka, stupaca, fiksnihRedaka, fiksnihStupaca;
    std::vector<int> sirine;
};
const OblikGrida& oblikObrasca();
const OblikGrida& oblikGubitka();
const OblikGrida& oblikDarovanja();

// The cell rules, merges and Delete rules of each grid.
std::vector<CellRule> pravilaObrasca();
std::vector<CellRule> pravilaGubitka();
std::vector<CellRule> pravilaDarovanja();
std::vector<CellSpan> spojeviGubitka();
std::vector<CellSpan> spojeviDarovanja();
std::vector<DeleteRule> deleteObrasca();
std::vector<DeleteRule> deleteGubitka();
std::vector<DeleteRule> deleteDarovanja();

// Fixed texts written into a grid when it is built: (column, row, text).
struct TekstCelije {
    int stupac, red;
    QString tekst;
};
std::vector<TekstCelije> tekstoviGubitka();
std::vector<TekstCelije> tekstoviDarovanja();

// The cells of each grid that the record file saves, row by row and within
// a row from left to right: (column, row).
using Celije = std::vector<std::pair<int, int>>;
const Celije& spremljeneObrasca();
const Celije& spremljeneGubitka();
const Celije& spremljeneDarovanja();

// The grey-beige of locked, heading and computed rows.
inline constexpr Rgb kSivoBez{236, 233, 216};
// The light blue of the name fields that do not apply.
inline constexpr Rgb kSvijetloPlava{207, 231, 250};

}  // namespace veltrano::pd
