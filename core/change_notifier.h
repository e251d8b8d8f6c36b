// What changed in the database, announced once per finished unit of work: the record layer
// notes every row it adds, changes or removes, holds the notes while a batch is open and
// hands them to the listeners when the outermost batch commits. A rolled-back batch
// announces nothing, so listeners never see rows that are not in the file.
#pragma once

#include "core/engine/database.h"
#include "core/engine/value.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace veltrona {

enum class ChangeKind { Added, Changed, Removed };

struct CChange {
    std::string table;
    // The primary key of the row; empty when one statement touched several rows of the table
    // (deleting everything below a construction work, moving running numbers).
    std::vector<Value> key;
    ChangeKind kind = ChangeKind::Changed;
};

struct CChangeSet {
    std::vector<CChange> changes;
    // Everything may have changed (the connection was closed and opened again): listeners
    // read what they show anew.
    bool reset = false;

    bool Touches(const std::string& table) const;
    bool Touches(std::initializer_list<const char*> tables) const;
    // True when the tables of one of the record types were touched: changes.Touches<CBauleistung, CLZA>().
    template <class... R> bool Touches() const { return (Touches(std::string(R::kTable)) || ...); }
    bool Empty() const { return changes.empty() && !reset; }
};

class CChangeNotifier : public IBatchObserver {
public:
    using Listener = std::function<void(const CChangeSet&)>;

    CChangeNotifier() = default;
    CChangeNotifier(const CChangeNotifier&) = delete;
    CChangeNotifier& operator=(const CChangeNotifier&) = delete;

    // Returns a handle for Unsubscribe. Listeners run in the order they subscribed.
    int Subscribe(Listener listener);
    void Unsubscribe(int handle);

    // Notes a change; outside a batch it is announced at once. A batch that writes many rows
    // (an archive import, a device file) names its tables without keys once it holds more than
    // kNotesBeforeMerging notes, so that its notes stay small however many rows it writes.
    void Record(std::string table, std::vector<Value> key, ChangeKind kind);
    static constexpr std::size_t kNotesBeforeMerging = 1024;
    // Announces that everything may have changed; notes still held are dropped with it.
    void PublishReset();

    // The batch scopes of the connection. A nested rollback drops only its own notes.
    void BatchBegun() override;
    void BatchCommitted() override;
    void BatchRolledBack() override;
    // The connection went away with its open batches: their notes are void.
    void Abandon();

private:
    void Publish(CChangeSet set);
    // Replaces the notes from first on by one note without key per table and kind.
    void MergeNotes(std::size_t first);

    std::map<int, Listener> m_listeners;
    int m_nextHandle = 1;
    std::vector<CChange> m_pending;
    std::vector<size_t> m_marks; // size of m_pending when each open batch began
};

} // namespace veltrona
