/*
 * Walks keyboard entry over value cells. UsedValueColumns gives the grid columns of the value
 * slots whose type is set, in ascending order, which the binary searches rely on. NextValueCell
 * steps within a row first, then to the next row that takes values. EntryCell starts after the
 * last value cell that holds text.
 */
#include "edit/sheet_walk.h"

#include <algorithm>

namespace veltrona {

std::vector<int> UsedValueColumns(const CSheetDraft& draft) {
    std::vector<int> columns;
    for (int k = 0; k < 5; ++k)
        if (draft.Context().Type(k) != 0)
            columns.push_back(kColValue1 + k);
    return columns;
}

SSheetCell NextValueCell(const CSheetDraft& draft, SSheetCell from, bool forward) {
    const std::vector<int> columns = UsedValueColumns(draft);
    if (columns.empty() || draft.RowCount() == 0)
        return {};
    const int step = forward ? 1 : -1;
    // An invalid from starts just outside the grid, so the first step of the loop lands on row 0
    // or on the last row.
    int row = from.Valid() ? from.row : (forward ? -1 : draft.RowCount());
    if (from.Valid() && draft.TakesValues(row)) {
        // The next used column of the same row, when there is one on that side of from.
        if (forward) {
            // upper_bound finds the first used column right of from.column even when that column
            // is itself unused; lower_bound followed by prev finds the last one left of it.
            const auto next = std::upper_bound(columns.begin(), columns.end(), from.column);
            if (next != columns.end())
                return {row, *next};
        } else {
            const auto next = std::lower_bound(columns.begin(), columns.end(), from.column);
            if (next != columns.begin())
                return {row, *std::prev(next)};
        }
    }
    // Rows that take no values are passed over.
    for (row += step; row >= 0 && row < draft.RowCount(); row += step)
        if (draft.TakesValues(row))
            return {row, forward ? columns.front() : columns.back()};
    return {};
}

SSheetCell EntryCell(const CSheetDraft& draft) {
    const std::vector<int> columns = UsedValueColumns(draft);
    if (columns.empty())
        return {};
    for (int row = draft.RowCount() - 1; row >= 0; --row) {
        if (!draft.TakesValues(row))
            continue;
        // Scanning right to left lets the last filled cell of the row win. When that cell ends the
        // walk, entry stays on it.
        for (auto column = columns.rbegin(); column != columns.rend(); ++column)
            if (!draft.ShownText(row, *column).empty()) {
                const SSheetCell next = NextValueCell(draft, {row, *column}, true);
                return next.Valid() ? next : SSheetCell{row, *column};
            }
    }
    return NextValueCell(draft, {}, true);
}

} // namespace veltrona
