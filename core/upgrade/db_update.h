// The shared means of the upgrade steps of old databases: field additions, table creation,
// column type changes, new IDs and the failure flag.
#pragma once

#include "core/engine/database.h"
#include "core/engine/engine_error.h"
#include "core/prompt.h"
#include "core/schema.h"
#include "core/upgrade/update_dialog.h"

#include <initializer_list>
#include <optional>
#include <set>
#include <string>

namespace veltrona {

// One column that a schema step adds. The type, size and binding come from the current
// schema; a step names a type only where a later step changes it.
struct CFeld {
    const char* table;
    const char* column;
    std::optional<ColumnType> type = std::nullopt;
    const char* defaultValue = nullptr; // decimal text, or "FALSE" / "TRUE" for Yes/No
    bool required = false;              // NOT NULL: the engine then needs the default at once
};

class CDbUpdate {
public:
    CDbUpdate(CDatabase& db, IPrompt& prompt, IUpdateDialog& dialog);
    CDbUpdate(const CDbUpdate&) = delete;
    CDbUpdate& operator=(const CDbUpdate&) = delete;
    virtual ~CDbUpdate() = default;

    bool Failed() const { return m_failed; }

protected:
    // Adds the fields in order; a column that exists already counts as done. The first
    // failure ends the step with one message, or with collectAll every field is tried and
    // all failures go into that message.
    bool AddFields(std::initializer_list<CFeld> fields, bool collectAll = false);
    // Whether this run added the column (and not an earlier, interrupted one).
    bool WasAdded(const std::string& table, const std::string& column) const;
    // Creates a table of the current schema with its indexes unless it exists already.
    bool CreateTable(const std::string& table);
    // Gives a column its type of the current schema; the engine has no ALTER COLUMN, so the
    // table is rebuilt with all rows, row order and indexes.
    void ChangeColumnType(const std::string& table, const std::string& column);
    // The largest ID of the table plus one (0 in an empty table), at least minimum.
    std::int64_t NewId(const std::string& table, const std::string& idColumn, std::int64_t minimum = 0);
    bool RowExists(const std::string& sql, const std::string& text);
    // Shows an engine error that the step catches itself, with the step's prefix.
    void ReportError(const std::string& prefix, const CEngineError& error);

    CDatabase& m_db;
    IPrompt& m_prompt;
    IUpdateDialog& m_dialog;
    bool m_failed = false;

private:
    bool AddField(const CFeld& feld); // true when the column was added now

    std::set<std::string> m_added; // "table.column" of the columns added in this run
};

} // namespace veltrona
