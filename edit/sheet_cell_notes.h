// What the sheet editor tells about a cell besides its text: a text it could not take, a
// position outside the work's scheme, a doubtful value; and the rows that still hold texts
// the sheet could not take.
#pragma once

#include "edit/sheet_draft.h"

#include <string>

namespace veltrona {

enum class CellMark {
    None,
    Rejected, // a typed text the cell could not take: it keeps counting what it had
    Foreign,  // a position that the work's scheme does not name: stored as typed
    Doubtful, // a value far from the target thickness: counted as typed
};

struct SCellNote {
    CellMark mark = CellMark::None;
    std::string text; // the reason, for the tooltip and the status bar
};

SCellNote CellNote(const CSheetDraft& draft, int row, int column);

// The number of cells with a rejected text.
int RejectedCount(const CSheetDraft& draft);
// The first cell with a rejected text, in reading order; false when there is none.
bool FirstRejected(const CSheetDraft& draft, int& row, int& column);

} // namespace veltrona
