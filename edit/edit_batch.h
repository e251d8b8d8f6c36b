// The one way an editing operation writes: its steps run in one batch that is committed only
// when they succeed; otherwise it is rolled back with the modified flag as it was, and the
// record layer's errors come back in the result instead of being shown. A committed batch is
// one step of the document's undo history, named by the operation.
#pragma once

#include "core/db.h"
#include "edit/edit_result.h"

#include <optional>
#include <string>
#include <utility>

namespace veltrona {

// The name of a step that its operation did not name.
inline constexpr const char* kUnnamedStep = "Änderung";

// The batch of one operation; InOneBatch drives it. Holds the record layer's errors for as
// long as it lives, so that none of them reaches the user before the caller decides.
class CEditBatch {
public:
    // stepName names the undo step of the edit. With keep, the rows the batch wrote go there
    // instead of into the history (an undo keeps the rows that redo it).
    explicit CEditBatch(CDb& db, std::string stepName = kUnnamedStep, CRowLog* keep = nullptr);
    CEditBatch(const CEditBatch&) = delete;
    CEditBatch& operator=(const CEditBatch&) = delete;
    ~CEditBatch();

    void Begin();
    // Commits when result is a success and no record operation failed on the way; otherwise
    // rolls back. A failure without a message of its own takes the record layer's.
    EditResult Finish(EditResult result);
    // Rolls back after an engine error thrown past the record operations.
    EditResult Fail(const CEngineError& error);

private:
    EditResult RollBack(EditResult result);
    void StopRecording(bool committed);

    CDb& m_db;
    bool m_wasModified;
    std::string m_stepName;
    CRowLog* m_keep;
    bool m_recording = false; // this batch captures the rows of the step (the outermost one)
    CDb::CErrorCapture m_capture;
    std::optional<CBatch> m_batch;
};

// A step that reports only success or failure leaves the message to the record layer.
inline EditResult ResultOfStep(EditResult result) {
    return result;
}
inline EditResult ResultOfStep(bool ok) {
    return ok ? EditResult::Success() : EditResult::Failure(EditResult::Code::EngineError, {});
}

// Runs steps (returning EditResult or bool) in batch: everything is written or nothing.
template <class Steps> EditResult RunInBatch(CEditBatch& batch, Steps&& steps) {
    try {
        batch.Begin();
        return batch.Finish(ResultOfStep(std::forward<Steps>(steps)()));
    } catch (const CEngineError& error) {
        return batch.Fail(error);
    }
}

// Runs steps as one batch, which becomes the undo step stepName when it stored something.
template <class Steps> EditResult InOneBatch(CDb& db, std::string stepName, Steps&& steps) {
    CEditBatch batch(db, std::move(stepName));
    return RunInBatch(batch, std::forward<Steps>(steps));
}
template <class Steps> EditResult InOneBatch(CDb& db, Steps&& steps) {
    return InOneBatch(db, kUnnamedStep, std::forward<Steps>(steps));
}

} // namespace veltrona
