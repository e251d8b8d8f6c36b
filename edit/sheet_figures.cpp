/*
 * Computes the foot figures of a draft sheet. Each row that saving would store adds, per layer,
 * its computed thickness when it is above 0, which feeds the count, the sum that Mean divides, the
 * least value and the under-limit count. IsStored filters first: object rows, rows without a
 * position and rows whose five value texts are all empty add nothing.
 */
#include "edit/sheet_figures.h"

#include <algorithm>

namespace veltrona {

namespace {

// The row counts as saving counts it: not an object, with a position and a value typed.
bool IsStored(const SDraftRow& row) {
    if (row.kind == SheetRowKind::Object || row.texts[kColPosition].empty())
        return false;
    for (int column = kColValue1; column < kColValue1 + 5; ++column)
        if (!row.texts[static_cast<size_t>(column)].empty())
            return true;
    return false;
}

} // namespace

SSheetFigures SheetFigures(const CSheetDraft& draft) {
    SSheetFigures figures{};
    for (const SDraftRow& row : draft.Rows()) {
        if (!IsStored(row))
            continue;
        for (const MessSpalte spalte : kAll<MessSpalte>) {
            const int k = ComputedIndex(spalte);
            const float value = row.thickness[static_cast<size_t>(k)];
            // The negated test also skips NaN, not only 0 and negatives.
            if (!(value > 0))
                continue;
            SLayerFigures& layer = figures[spalte];
            // The first counted value seeds the minimum; taking min against the initial 0 would
            // keep it at 0.
            layer.minimum = layer.count == 0 ? value : std::min(layer.minimum, value);
            ++layer.count;
            layer.sum += value;
            // Bit k of underLimit belongs to the same computed index k as the thickness.
            if (row.underLimit & (1u << k))
                ++layer.underLimit;
        }
    }
    return figures;
}

} // namespace veltrona
