// The cells that keyboard entry walks in a sheet: the value cells of the columns the sheet
// measures, in the rows that store values (object rows and rows without a place passed over).
#pragma once

#include "edit/sheet_draft.h"

#include <vector>

namespace veltrona {

struct SSheetCell {
    int row = -1;
    int column = -1;
    bool Valid() const { return row >= 0 && column >= 0; }
    bool operator==(const SSheetCell&) const = default;
};

// The value columns whose measurement type is set, left to right.
std::vector<int> UsedValueColumns(const CSheetDraft& draft);
// The walk's cell after (forward) or before from: the next used column of a row that stores
// values, else the first (last) used column of the next (previous) such row. From a cell that
// is no value cell the walk goes on from its place in the grid. An invalid from gives the
// walk's first (last) cell; an invalid result means the walk ends there.
SSheetCell NextValueCell(const CSheetDraft& draft, SSheetCell from, bool forward);
// Where entry goes on when a sheet is opened: the cell after the last value cell that holds a
// text, the first value cell when none does; invalid when the sheet has no value cell.
SSheetCell EntryCell(const CSheetDraft& draft);

} // namespace veltrona
