#include "edit/edit_batch.h"

namespace veltrona {

CEditBatch::CEditBatch(CDb& db) : m_db(db), m_wasModified(db.IsModified()), m_capture(db) {}

CEditBatch::~CEditBatch() {
    // Left by an exception other than an engine error: nothing of it is kept.
    if (m_batch) {
        m_batch.reset();
        m_db.SetModified(m_wasModified);
    }
}

void CEditBatch::Begin() {
    m_batch.emplace(m_db.Database());
}

EditResult CEditBatch::Finish(EditResult result) {
    if (result.Ok() && m_capture.Failed())
        result = EditResult::Failure(EditResult::Code::EngineError, {});
    if (!result.Ok())
        return RollBack(std::move(result));
    m_batch->Commit();
    m_batch.reset();
    return result;
}

EditResult CEditBatch::Fail(const CEngineError& error) {
    m_db.ReportEngineError(error);
    return RollBack(EditResult::Failure(EditResult::Code::EngineError, {}));
}

EditResult CEditBatch::RollBack(EditResult result) {
    m_batch.reset();
    m_db.SetModified(m_wasModified);
    if (result.message.empty())
        result.message = m_capture.Message();
    return result;
}

} // namespace veltrona
