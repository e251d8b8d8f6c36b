// The rows of the evaluation's summary grid, and the figures of it that compensation and
// deduction compute with, read back from the grid texts the way every reader of the
// evaluation reads them.
#pragma once

#include "eval/layer_orders.h"

#include <string>

namespace veltrona {

class CAuswertung;

// Summary-grid rows by letter.
enum class GridRow : int {
    A, // label of the single-value limit
    B, // sum over the selected range ("%.2f")
    C, // mean over the selected range ("%.*f", 2, half-up corrected)
    D, // target thickness SD ("%.1f")
    E, // single-value limit ("%.2f")
    F, // billing thickness
    G, // limit of the mean ("%.2f")
    H, // label of the mean limit
};
template <> inline constexpr int kEnumCount<GridRow> = 8;
inline constexpr int kGridRows = kEnumCount<GridRow>;

// The texts of one grid row, one per evaluation column.
using GridTexts = SpaltenArray<std::string>;

// One value per evaluation column (cm); an empty text reads 0.
struct SGridFigures {
    SpaltenArray<double> mean{};      // row C
    SpaltenArray<double> target{};    // row D
    SpaltenArray<double> limit{};     // row E, single values
    SpaltenArray<double> billing{};   // row F
    SpaltenArray<double> meanLimit{}; // row G
};

SGridFigures ReadGridFigures(const GridTexts& rowC, const GridTexts& rowD, const GridTexts& rowE,
                             const GridTexts& rowF, const GridTexts& rowG);
SGridFigures ReadGridFigures(const CAuswertung& auswertung);

} // namespace veltrona
