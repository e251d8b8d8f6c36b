/*
 * Implements the batch that InOneBatch drives. The constructor notes the modified flag and starts
 * capturing record-layer errors, Begin starts undo recording and opens the engine batch, and
 * Finish, Fail or the destructor end it with a commit or a rollback.
 */
#include "edit/edit_batch.h"

namespace veltrona {

CEditBatch::CEditBatch(CDb& db, std::string stepName, CRowLog* keep)
    : m_db(db), m_wasModified(db.IsModified()), m_stepName(std::move(stepName)), m_keep(keep), m_capture(db) {
}

CEditBatch::~CEditBatch() {
    // Left by an exception other than an engine error: nothing of it is kept.
    if (m_batch) {
        m_batch.reset();
        m_db.SetModified(m_wasModified);
    }
    StopRecording(false);
}

void CEditBatch::Begin() {
    // An operation run inside another one is part of the outer one's step.
    m_recording = m_db.Undo().IsOn() && !m_db.Undo().Recording();
    if (m_recording)
        m_db.Undo().Start();
    m_batch.emplace(m_db.Database());
}

void CEditBatch::StopRecording(bool committed) {
    if (!m_recording)
        return;
    m_recording = false;
    CRowLog rows = m_db.Undo().Stop();
    // Rows of a batch that was not committed are dropped, so no undo step refers to a change that
    // was not kept.
    if (!committed)
        return;
    if (m_keep)
        *m_keep = std::move(rows);
    else
        m_db.Undo().Stored(std::move(m_stepName), std::move(rows));
}

EditResult CEditBatch::Finish(EditResult result) {
    // A step may report success even though a record operation failed and its error was captured;
    // the batch still rolls back.
    if (result.Ok() && m_capture.Failed())
        result = EditResult::Failure(EditResult::Code::EngineError, {});
    if (!result.Ok())
        return RollBack(std::move(result));
    // The commit comes before StopRecording(true), so an undo step is stored only for rows that
    // were written.
    m_batch->Commit();
    m_batch.reset();
    StopRecording(true);
    return result;
}

EditResult CEditBatch::Fail(const CEngineError& error) {
    m_db.ReportEngineError(error);
    return RollBack(EditResult::Failure(EditResult::Code::EngineError, {}));
}

EditResult CEditBatch::RollBack(EditResult result) {
    m_batch.reset();
    StopRecording(false);
    m_db.SetModified(m_wasModified);
    // Fail and RecordFailure leave the message empty, so the text comes from the captured
    // record-layer error.
    if (result.message.empty())
        result.message = m_capture.Message();
    return result;
}

} // namespace veltrona
