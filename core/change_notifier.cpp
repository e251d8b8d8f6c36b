/*
 * Collects row-change notes and delivers them to the subscribed listeners as CChangeSet values.
 * Outside any batch, each note is published at once. Inside batches, notes wait in m_pending, and
 * m_marks holds where each open batch's notes begin. The outermost commit publishes everything
 * held, and a rollback cuts m_pending back to its own mark.
 */
#include "core/change_notifier.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace veltrona {

// A reset set touches every table.
bool CChangeSet::Touches(const std::string& table) const {
    return reset ||
           std::any_of(changes.begin(), changes.end(), [&](const CChange& c) { return c.table == table; });
}

bool CChangeSet::Touches(std::initializer_list<const char*> tables) const {
    return std::any_of(tables.begin(), tables.end(),
                       [&](const char* table) { return Touches(std::string(table)); });
}

int CChangeNotifier::Subscribe(Listener listener) {
    const int handle = m_nextHandle++;
    m_listeners.emplace(handle, std::move(listener));
    return handle;
}

void CChangeNotifier::Unsubscribe(int handle) {
    m_listeners.erase(handle);
}

void CChangeNotifier::Record(std::string table, std::vector<Value> key, ChangeKind kind) {
    m_pending.push_back({std::move(table), std::move(key), kind});
    if (m_marks.empty())
        Publish(CChangeSet{std::exchange(m_pending, {}), false});
    else if (m_pending.size() - m_marks.back() > kNotesBeforeMerging)
        MergeNotes(m_marks.back()); // the innermost batch's notes only: a rollback drops its own
}

// Keeps the first note of each table and kind, in the order first seen. For example, 1,025 added
// Messung rows become one keyless Messung Added note.
void CChangeNotifier::MergeNotes(std::size_t first) {
    std::vector<CChange> merged;
    for (auto note = m_pending.begin() + static_cast<std::ptrdiff_t>(first); note != m_pending.end();
         ++note) {
        const bool named = std::any_of(merged.begin(), merged.end(), [&](const CChange& known) {
            return known.kind == note->kind && known.table == note->table;
        });
        if (!named)
            merged.push_back({std::move(note->table), {}, note->kind});
    }
    m_pending.resize(first);
    std::move(merged.begin(), merged.end(), std::back_inserter(m_pending));
}

void CChangeNotifier::PublishReset() {
    m_pending.clear();
    m_marks.clear();
    Publish(CChangeSet{{}, true});
}

void CChangeNotifier::BatchBegun() {
    m_marks.push_back(m_pending.size());
}

void CChangeNotifier::BatchCommitted() {
    // A commit with no open batch does nothing. An inner commit only drops its mark and leaves its
    // notes for the outer batch.
    if (m_marks.empty())
        return;
    m_marks.pop_back();
    if (m_marks.empty() && !m_pending.empty())
        Publish(CChangeSet{std::exchange(m_pending, {}), false});
}

void CChangeNotifier::BatchRolledBack() {
    if (m_marks.empty())
        return;
    m_pending.resize(m_marks.back());
    m_marks.pop_back();
}

void CChangeNotifier::Abandon() {
    m_pending.clear();
    m_marks.clear();
}

void CChangeNotifier::Publish(CChangeSet set) {
    // A listener may subscribe or unsubscribe while it runs: walk a copy of the handles.
    std::vector<int> handles;
    handles.reserve(m_listeners.size());
    for (const auto& entry : m_listeners)
        handles.push_back(entry.first);
    for (int handle : handles) {
        // Looking each handle up again skips a listener removed by an earlier listener of the same
        // set. Listeners added meanwhile wait for the next set.
        const auto it = m_listeners.find(handle);
        if (it != m_listeners.end())
            it->second(set);
    }
}

} // namespace veltrona
