// One step of the sheet editor's grid history, without widgets: the rows a user action touched
// (or every row) and the five column types, before and after. Undo and redo put them into the
// draft; the put rows take their out-of-range mark from the sheet's range of now, which is head
// data that no grid step restores.
#pragma once

#include "edit/sheet_draft.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace veltrona {

using SheetTypes = std::array<LayerMask, 5>;
SheetTypes TypesOf(const CSheetDraft& draft);
// Marks the rows first..last whose station lies outside the sheet's range.
void MarkOutOfRange(CSheetDraft& draft, int first, int last);

// What putting a step into the draft changed, for the views of the draft.
struct SSheetStepEffect {
    int first = 0;
    int count = 0;
    bool rowCountChanged = false;
    bool typesChanged = false;
};

class CSheetEditStep {
public:
    CSheetEditStep(int first, bool whole, std::vector<SDraftRow> before, std::vector<SDraftRow> after,
                   SheetTypes typesBefore, SheetTypes typesAfter);

    // Whether undoing (or redoing) changes the number of rows: views must then start afresh.
    bool ChangesRowCount(const CSheetDraft& draft, bool undo) const;
    SSheetStepEffect Undo(CSheetDraft& draft) const { return Put(draft, m_before, m_typesBefore); }
    SSheetStepEffect Redo(CSheetDraft& draft) const { return Put(draft, m_after, m_typesAfter); }

private:
    SSheetStepEffect Put(CSheetDraft& draft, const std::vector<SDraftRow>& rows,
                         const SheetTypes& types) const;

    int m_first;
    bool m_whole;
    std::vector<SDraftRow> m_before;
    std::vector<SDraftRow> m_after;
    SheetTypes m_typesBefore;
    SheetTypes m_typesAfter;
};

// Runs change on the draft and returns the step that undoes and redoes it; rows first..last are
// what it may touch (last -1: every row and the row count). No step when nothing changed.
std::optional<CSheetEditStep> EditSheetDraft(CSheetDraft& draft, int first, int last,
                                             const std::function<void(CSheetDraft&)>& change);

} // namespace veltrona
