// The figures in the foot of a sheet while it is typed: per layer the count, mean and least
// of the computed thicknesses of the rows that saving would store, and how many lie under the
// single-value limit. Nothing of it is stored.
#pragma once

#include "edit/sheet_draft.h"
#include "eval/layer_orders.h"

namespace veltrona {

struct SLayerFigures {
    int count = 0;      // rows with a thickness above 0
    double sum = 0;     // cm
    float minimum = 0;  // cm; 0 without a value
    int underLimit = 0; // rows under the single-value limit
    double Mean() const { return count > 0 ? sum / count : 0; }
};

using SSheetFigures = EnumArray<MessSpalte, SLayerFigures>;

SSheetFigures SheetFigures(const CSheetDraft& draft);

// The computed column of a layer is kColFS + ComputedIndex: the computed columns run FS, TS1,
// TS2, BS, DS, the other way round from the input columns.
constexpr int ComputedIndex(MessSpalte layer) {
    return 4 - static_cast<int>(Index(layer));
}

} // namespace veltrona
