// Keeps, for one edit at a time, what every row it wrote was before, however it was written
// (record operations, renumbering by plain SQL, cascaded deletes): the update hook names each
// added row, and temporary triggers on every table hand each removed or changed row as it was
// to this object, which packs them into a CRowLog. Revert puts the rows of a log back, and is itself captured
// the same way, so that undoing an edit yields the log that redoes it.
#pragma once

#include "core/change_notifier.h"
#include "core/engine/database.h"
#include "core/row_log.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace veltrona {

class CUndoCapture : public IBatchObserver {
public:
    // Told about every edit that was stored (with the name of its step and its rows), and
    // when another file was opened, which makes every earlier log meaningless.
    struct SSink {
        std::function<void(std::string name, CRowLog rows)> stored;
        std::function<void()> voided;
    };

    CUndoCapture() = default;
    CUndoCapture(const CUndoCapture&) = delete;
    CUndoCapture& operator=(const CUndoCapture&) = delete;

    // Switches the capture on: the triggers are made on the open connection and after every
    // later open. Without a sink nothing is captured and writes pay nothing for it.
    void SetSink(CDatabase& db, SSink sink);
    bool IsOn() const { return static_cast<bool>(m_sink.stored); }
    // Makes the function and triggers on a connection just opened (when the capture is on).
    // Throws CEngineError.
    void Attach(CDatabase& db);
    // Another file was opened: the sink forgets its steps.
    void Voided();

    // The rows written between Start and Stop (by batches that committed) are kept.
    void Start();
    CRowLog Stop();
    bool Recording() const { return m_recording; }
    // Hands a stored edit to the sink.
    void Stored(std::string name, CRowLog rows);

    // Puts back the rows of log, last first: deletes the rows it added, adds the rows it
    // removed with their row ids and every column, and writes changed rows back. Notes each
    // row to changes. Throws CEngineError.
    void Revert(CDatabase& db, const CRowLog& log, CChangeNotifier& changes);

    void BatchBegun() override;
    void BatchCommitted() override;
    void BatchRolledBack() override;

private:
    struct STable {
        std::string name;
        std::vector<std::string> columns; // as the file has them
        std::vector<int> keyColumns;      // places of the "PrimaryKey" columns in columns
    };
    friend struct SCaptureNote; // the function the triggers call

    SSink m_sink;
    std::vector<STable> m_tables; // by place in Schema()
    CRowLog m_log;
    bool m_recording = false;
    bool m_lost = false;              // a row could not be noted: the step is not kept
    std::vector<std::size_t> m_marks; // log size when each batch inside the recording began
};

} // namespace veltrona
