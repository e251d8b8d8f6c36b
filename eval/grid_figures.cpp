#include "eval/grid_figures.h"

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

} // namespace veltrona
