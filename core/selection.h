// The project, construction work and measurement sheet the user works on. The document owns
// it; every change is announced, so views follow the selection instead of being told.
#pragma once

#include <functional>
#include <map>

namespace veltrona {

class CSelection {
public:
    // Which ids a change moved; the listener reads the new ones from the selection.
    struct Moved {
        bool project = false;
        bool work = false;
        bool sheet = false;
    };
    using Listener = std::function<void(const CSelection&, Moved)>;

    CSelection() = default;
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;

    int ProjectId() const { return m_projectId; } // -1: none
    int WorkId() const { return m_workId; }
    int SheetId() const { return m_sheetId; }

    // Each setter announces only when an id really changes; -1 clears.
    void SetProjectId(int id) { Set(id, m_workId, m_sheetId); }
    void SetWorkId(int id) { Set(m_projectId, id, m_sheetId); }
    void SetSheetId(int id) { Set(m_projectId, m_workId, id); }
    // Moves all three at once with one announcement.
    void Set(int projectId, int workId, int sheetId);
    void Clear() { Set(-1, -1, -1); }

    int Subscribe(Listener listener);
    void Unsubscribe(int handle);

private:
    int m_projectId = -1;
    int m_workId = -1;
    int m_sheetId = -1;
    std::map<int, Listener> m_listeners;
    int m_nextHandle = 1;
};

} // namespace veltrona
