/*
 * Stores the three selected ids and calls each subscribed listener, kept by handle, once per call
 * that changes any of them.
 */
#include "core/selection.h"

#include <vector>

namespace veltrona {

void CSelection::Set(int projectId, int workId, int sheetId) {
    const Moved moved{projectId != m_projectId, workId != m_workId, sheetId != m_sheetId};
    if (!moved.project && !moved.work && !moved.sheet)
        return;
    m_projectId = projectId;
    m_workId = workId;
    m_sheetId = sheetId;
    // Handles are copied first and each looked up again, so a listener may subscribe or
    // unsubscribe during the announcement; one removed meanwhile is skipped, one added is not
    // called this time.
    std::vector<int> handles;
    for (const auto& entry : m_listeners)
        handles.push_back(entry.first);
    for (int handle : handles) {
        const auto it = m_listeners.find(handle);
        if (it != m_listeners.end())
            it->second(*this, moved);
    }
}

int CSelection::Subscribe(Listener listener) {
    const int handle = m_nextHandle++;
    m_listeners.emplace(handle, std::move(listener));
    return handle;
}

void CSelection::Unsubscribe(int handle) {
    m_listeners.erase(handle);
}

} // namespace veltrona
