/*
 * Records sheet edits as undoable steps. EditSheetDraft copies the rows (a slice, or all of them)
 * and the five column types before and after a change, and returns a CSheetEditStep only when
 * something differs. Put writes one side back into a draft, renewing the header when the types
 * change, and re-marks the out-of-range stations on the rows it wrote.
 */
#include "edit/sheet_edit_step.h"

#include <algorithm>

namespace veltrona {

SheetTypes TypesOf(const CSheetDraft& draft) {
    SheetTypes types{};
    for (int column = 0; column < 5; ++column)
        types[static_cast<size_t>(column)] = draft.Context().Type(column);
    return types;
}

// Object rows keep their warning mark, and a row without station text gets none.
void MarkOutOfRange(CSheetDraft& draft, int first, int last) {
    for (int row = first; row <= last; ++row) {
        SDraftRow& shown = draft.Row(row);
        if (shown.kind == SheetRowKind::Object)
            continue;
        const SReadRow read = draft.ReadRow(row);
        shown.warning = read.hasStationText && !draft.Context().InSheetRange(read.messung.Station);
    }
}

CSheetEditStep::CSheetEditStep(int first, bool whole, std::vector<SDraftRow> before,
                               std::vector<SDraftRow> after, SheetTypes typesBefore, SheetTypes typesAfter)
    : m_first(first), m_whole(whole), m_before(std::move(before)), m_after(std::move(after)),
      m_typesBefore(typesBefore), m_typesAfter(typesAfter) {}

// A slice step writes its rows in place, so only a whole step can change the row count, when its
// stored rows differ in number from the draft's.
bool CSheetEditStep::ChangesRowCount(const CSheetDraft& draft, bool undo) const {
    return m_whole && static_cast<int>((undo ? m_before : m_after).size()) != draft.RowCount();
}

SSheetStepEffect CSheetEditStep::Put(CSheetDraft& draft, const std::vector<SDraftRow>& rows,
                                     const SheetTypes& types) const {
    SSheetStepEffect effect;
    effect.typesChanged = types != TypesOf(draft);
    if (effect.typesChanged) {
        SSheetContext context = draft.Context();
        for (int column = 0; column < 5; ++column)
            context.SetType(column, types[static_cast<size_t>(column)]);
        draft.SetContext(std::move(context));
        draft.RenewHeader();
    }
    if (m_whole) {
        effect.rowCountChanged = static_cast<int>(rows.size()) != draft.RowCount();
        draft.SetRows(rows);
    } else {
        for (size_t k = 0; k < rows.size(); ++k)
            draft.Row(m_first + static_cast<int>(k)) = rows[k];
        effect.first = m_first;
    }
    effect.count = static_cast<int>(rows.size());
    // An empty row list gives count 0, and the loop marks nothing.
    MarkOutOfRange(draft, effect.first, effect.first + effect.count - 1);
    return effect;
}

std::optional<CSheetEditStep> EditSheetDraft(CSheetDraft& draft, int first, int last,
                                             const std::function<void(CSheetDraft&)>& change) {
    // A negative last means the whole draft: 40 rows give 0..39.
    const bool whole = last < 0;
    if (whole) {
        first = 0;
        last = draft.RowCount() - 1;
    }
    // Clamping: first 5 and last 50 on 40 rows give 5..39. A first past last gives an empty slice.
    first = std::max(first, 0);
    last = std::min(last, draft.RowCount() - 1);
    const auto slice = [&] {
        if (whole)
            return draft.Rows();
        return first <= last
                   ? std::vector<SDraftRow>(draft.Rows().begin() + first, draft.Rows().begin() + last + 1)
                   : std::vector<SDraftRow>{};
    };
    std::vector<SDraftRow> before = slice();
    const SheetTypes typesBefore = TypesOf(draft);
    change(draft);
    std::vector<SDraftRow> after = slice();
    const SheetTypes typesAfter = TypesOf(draft);
    // No step is returned when the change left both rows and types equal.
    if (before == after && typesBefore == typesAfter)
        return std::nullopt;
    return CSheetEditStep(first, whole, std::move(before), std::move(after), typesBefore, typesAfter);
}

} // namespace veltrona
