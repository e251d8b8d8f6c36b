// The figures of the evaluation's summary grid that compensation and deduction compute
// with, read back from the grid texts the way every reader of the evaluation reads them.
#pragma once

#include <span>
#include <string>

namespace veltrona {

class CAuswertung;

// Summary-grid rows by letter.
enum GridRow : int { kRowA = 0, kRowB, kRowC, kRowD, kRowE, kRowF, kRowG, kRowH, kGridRows };
inline constexpr int kGridColumns = 8;

// One value per evaluation column (cm); an empty text reads 0.
struct SGridFigures {
    double mean[kGridColumns] = {};      // row C
    double target[kGridColumns] = {};    // row D
    double limit[kGridColumns] = {};     // row E, single values
    double billing[kGridColumns] = {};   // row F
    double meanLimit[kGridColumns] = {}; // row G
};

using GridRowTexts = std::span<const std::string, kGridColumns>;
SGridFigures ReadGridFigures(GridRowTexts rowC, GridRowTexts rowD, GridRowTexts rowE, GridRowTexts rowF,
                             GridRowTexts rowG);
SGridFigures ReadGridFigures(const CAuswertung& auswertung);

} // namespace veltrona
