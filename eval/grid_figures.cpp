/*
 * Reads grid rows C to G back into numbers per evaluation column with CKonvert::ParseNumber, so
 * compensation and deduction see the same values as every other reader of the grid texts. The
 * CAuswertung overload only fetches those five rows.
 */
#include "eval/grid_figures.h"

#include "eval/auswertung.h"
#include "eval/konvert.h"

namespace veltrona {

SGridFigures ReadGridFigures(const GridTexts& rowC, const GridTexts& rowD, const GridTexts& rowE,
                             const GridTexts& rowF, const GridTexts& rowG) {
    SGridFigures figures;
    for (AuswSpalte c : kAll<AuswSpalte>) {
        figures.mean[c] = CKonvert::ParseNumber(rowC[c]);
        figures.target[c] = CKonvert::ParseNumber(rowD[c]);
        figures.limit[c] = CKonvert::ParseNumber(rowE[c]);
        figures.billing[c] = CKonvert::ParseNumber(rowF[c]);
        figures.meanLimit[c] = CKonvert::ParseNumber(rowG[c]);
    }
    return figures;
}

SGridFigures ReadGridFigures(const CAuswertung& auswertung) {
    return ReadGridFigures(auswertung.Grid(GridRow::C), auswertung.Grid(GridRow::D),
                           auswertung.Grid(GridRow::E), auswertung.Grid(GridRow::F),
                           auswertung.Grid(GridRow::G));
}

} // namespace veltrona
