// One stored edit as a step of the document's undo history: undoing it puts back every row
// it wrote, as it was (keys, running numbers, row ids, every column); redoing it writes them
// again. Each is one batch and a change of its own: it sets the modified flag and announces
// the rows, so the views follow.
#pragma once

#include "core/db.h"
#include "edit/edit_result.h"

#include <functional>
#include <string>

namespace veltrona {

class CStoredStep {
public:
    CStoredStep(std::string name, CRowLog rows);

    // The step as the edit menu names it ("Baumaßnahme löschen").
    const std::string& Name() const { return m_name; }
    bool IsUndone() const { return m_undone; }
    // The memory the step holds.
    std::size_t Bytes() const { return m_rows.Bytes(); }

    // Undo puts the rows back as they were before the edit, Redo as they were after it. On a
    // failure nothing is written and the step stays as it was.
    [[nodiscard]] EditResult Undo(CDb& db);
    [[nodiscard]] EditResult Redo(CDb& db);

private:
    EditResult Revert(CDb& db);

    std::string m_name;
    // Undone: the rows that redo the edit; otherwise the rows that undo it.
    CRowLog m_rows;
    bool m_undone = false;
};

// Hands every edit stored in db from now on to onStep as a step for the history, and calls
// onVoid when another file is opened (the steps kept so far no longer apply).
void KeepStoredSteps(CDb& db, std::function<void(CStoredStep)> onStep, std::function<void()> onVoid);

} // namespace veltrona
