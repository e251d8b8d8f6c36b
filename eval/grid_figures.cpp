#include "eval/grid_figures.h"

#include "eval/auswertung.h"
#include "eval/konvert.h"

namespace veltrona {

SGridFigures ReadGridFigures(GridRowTexts rowC, GridRowTexts rowD, GridRowTexts rowE, GridRowTexts rowF,
                             GridRowTexts rowG) {
    SGridFigures figures;
    for (int c = 0; c < kGridColumns; ++c) {
        figures.mean[c] = CKonvert::ParseNumber(rowC[c]);
        figures.target[c] = CKonvert::ParseNumber(rowD[c]);
        figures.limit[c] = CKonvert::ParseNumber(rowE[c]);
        figures.billing[c] = CKonvert::ParseNumber(rowF[c]);
        figures.meanLimit[c] = CKonvert::ParseNumber(rowG[c]);
    }
    return figures;
}

SGridFigures ReadGridFigures(const CAuswertung& auswertung) {
    return ReadGridFigures(auswertung.Grid(CAuswertung::kC), auswertung.Grid(CAuswertung::kD),
                           auswertung.Grid(CAuswertung::kE), auswertung.Grid(CAuswertung::kF),
                           auswertung.Grid(CAuswertung::kG));
}

} // namespace veltrona
