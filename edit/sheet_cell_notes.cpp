/*
 * Works out a cell's mark and tooltip text from a CSheetDraft without changing it, and counts and
 * locates rejected cells. CellNote tries its cases in a fixed order: a rejected text, then object
 * rows (which get nothing), then the position column against the work's scheme, then the value
 * columns against the target thickness of their type. The first case that applies decides the
 * note.
 */
#include "edit/sheet_cell_notes.h"

#include "eval/konvert.h"
#include "eval/sheet_input.h"

#include <algorithm>

namespace veltrona {

namespace {

// Uses the same " ; " separator as JoinSchemeEntries.
std::string SchemeText(const std::vector<std::string>& positions) {
    std::string text;
    for (const std::string& position : positions)
        text += (text.empty() ? "" : " ; ") + position;
    return text;
}

} // namespace

SCellNote CellNote(const CSheetDraft& draft, int row, int column) {
    // A row outside the draft gets an empty note.
    if (row < 0 || row >= draft.RowCount())
        return {};
    const SDraftRow& r = draft.Row(row);
    if (const std::string* rejected = r.Rejected(column)) {
        // The message is rebuilt from the rejected text through InputError, then tells what the
        // cell still holds: its last accepted text, or nothing.
        std::string text = draft.InputError(column, *rejected);
        const std::string& kept = r.texts[static_cast<size_t>(column)];
        text += kept.empty() ? " Die Zelle bleibt leer, bis sie berichtigt wird."
                             : " Es gilt weiter " + kept + ", bis die Zelle berichtigt oder geleert wird.";
        return {CellMark::Rejected, text};
    }
    // Object rows get no position or value notes.
    if (r.kind == SheetRowKind::Object)
        return {};
    const SSheetContext& context = draft.Context();
    if (column == kColPosition) {
        const std::string& position = r.texts[kColPosition];
        // No note for an empty position, a work without scheme positions, or a position the scheme
        // names.
        if (position.empty() || context.positions.empty() ||
            std::find(context.positions.begin(), context.positions.end(), position) !=
                context.positions.end())
            return {};
        return {CellMark::Foreign, "Die Lage \"" + position + "\" gehört nicht zum Schema \"" +
                                       SchemeText(context.positions) + "\" der Bauleistung."};
    }
    if (column >= kColValue1 && column < kColValue1 + 5) {
        const LayerMask type = context.Type(column - kColValue1);
        // A column of type 0 takes no values, which matches IsEditable, so it gets no doubt
        // either.
        if (type == 0)
            return {};
        const float value = CKonvert::ParseMeasuredValue(r.texts[static_cast<size_t>(column)]);
        // An empty reason means the value is close enough to the target of its type.
        std::string reason = DoubtfulReason(value, MessTypeTarget(context.work, type));
        if (!reason.empty())
            return {CellMark::Doubtful, reason + " Er zählt trotzdem."};
    }
    return {};
}

int RejectedCount(const CSheetDraft& draft) {
    int count = 0;
    for (const SDraftRow& row : draft.Rows())
        count += static_cast<int>(row.rejected.size());
    return count;
}

bool FirstRejected(const CSheetDraft& draft, int& row, int& column) {
    for (int at = 0; at < draft.RowCount(); ++at) {
        const SDraftRow& r = draft.Row(at);
        if (r.rejected.empty())
            continue;
        row = at;
        // The pairs compare by column first, so this picks the leftmost rejected column of the
        // first such row.
        column = std::min_element(r.rejected.begin(), r.rejected.end())->first;
        return true;
    }
    return false;
}

} // namespace veltrona
