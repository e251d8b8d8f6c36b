#include "edit/stored_step.h"

#include "edit/edit_batch.h"

namespace veltrona {

CStoredStep::CStoredStep(std::string name, CRowLog rows) : m_name(std::move(name)), m_rows(std::move(rows)) {}

EditResult CStoredStep::Undo(CDb& db) {
    if (m_undone)
        return EditResult::Success();
    return Revert(db);
}

EditResult CStoredStep::Redo(CDb& db) {
    if (!m_undone)
        return EditResult::Success();
    return Revert(db);
}

EditResult CStoredStep::Revert(CDb& db) {
    // Putting the rows back is captured like any edit: what it wrote is the way back again.
    CRowLog back;
    CEditBatch batch(db, m_name, &back);
    EditResult result = RunInBatch(batch, [&] { return db.RevertRows(m_rows); });
    if (result.Ok()) {
        m_rows = std::move(back);
        m_undone = !m_undone;
    }
    return result;
}

void KeepStoredSteps(CDb& db, std::function<void(CStoredStep)> onStep, std::function<void()> onVoid) {
    CUndoCapture::SSink sink;
    if (onStep)
        sink.stored = [onStep = std::move(onStep)](std::string name, CRowLog rows) {
            onStep(CStoredStep(std::move(name), std::move(rows)));
        };
    sink.voided = std::move(onVoid);
    try {
        db.Undo().SetSink(db.Database(), std::move(sink));
    } catch (const CEngineError& error) {
        db.ReportEngineError(error); // the program goes on without undo for stored edits
        db.Undo().SetSink(db.Database(), {});
    }
}

} // namespace veltrona
