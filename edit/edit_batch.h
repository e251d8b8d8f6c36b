// The one way an editing operation writes: its steps run in one batch that is committed only
// when they succeed; otherwise it is rolled back with the modified flag as it was, and the
// record layer's errors come back in the result instead of being shown.
#pragma once

#include "core/db.h"
#include "edit/edit_result.h"

#include <optional>
#include <utility>

namespace veltrona {

// The batch of one operation; InOneBatch drives it. Holds the record layer's errors for as
// long as it lives, so that none of them reaches the user before the caller decides.
class CEditBatch {
public:
    explicit CEditBatch(CDb& db);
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

    CDb& m_db;
    bool m_wasModified;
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

// Runs steps (returning EditResult or bool) as one batch: everything is written or nothing.
template <class Steps> EditResult InOneBatch(CDb& db, Steps&& steps) {
    CEditBatch batch(db);
    try {
        batch.Begin();
        return batch.Finish(ResultOfStep(std::forward<Steps>(steps)()));
    } catch (const CEngineError& error) {
        return batch.Fail(error);
    }
}

} // namespace veltrona
