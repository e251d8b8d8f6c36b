// The open database file: exclusive, read-write, keyed with the database password.
#pragma once

#include "core/engine/statement.h"
#include "core/schema.h"

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace veltrona {

struct PhysicalColumn {
    std::string name;
    std::string declaredType;
};

// Told about every batch scope, so that work done inside a batch can be held back until the
// outermost one commits (and dropped when one rolls back).
class IBatchObserver {
public:
    virtual ~IBatchObserver() = default;
    virtual void BatchBegun() = 0;
    virtual void BatchCommitted() = 0;
    virtual void BatchRolledBack() = 0;
};

class CDatabase {
public:
    // The page size of the files this version makes, and of the files earlier versions made
    // (still read and written as they are). Larger pages cost fewer decryptions per row read.
    static constexpr int kPageSize = 4096;
    static constexpr int kEarlierPageSize = 1024;

    CDatabase() = default;
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;
    ~CDatabase();

    // Opens the file for this process alone and checks the key at once (a wrong key would
    // otherwise only show at the first read). A file made here gets pageSize; an existing
    // file keeps the page size it has. Throws CEngineError.
    void Open(const std::string& path, const std::string& password, bool create = false,
              int pageSize = kPageSize);
    // Opens the file for reading only, beside whoever else reads it; every write fails.
    void OpenReadOnly(const std::string& path, const std::string& password);
    void Close(); // all changes are in the file afterwards
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& Path() const { return m_path; }
    bool IsReadOnly() const { return m_readOnly; }

    void Execute(const std::string& sql);
    CStatement Prepare(const std::string& sql);

    // Adds a column; a column that exists already is left alone, so a half-upgraded file
    // can be upgraded again. The default is kept for whole-number columns only.
    void AddColumn(const std::string& table, const ColumnDef& column,
                   const std::optional<std::string>& defaultValue = std::nullopt);
    bool TableExists(const std::string& table);
    bool ColumnExists(const std::string& table, const std::string& column);
    std::vector<PhysicalColumn> Columns(const std::string& table);

    // Nested batch scopes; use CBatch rather than calling these directly.
    void BeginBatch();
    void CommitBatch();
    void RollbackBatch();
    bool InBatch() const { return m_batchDepth > 0; }
    // Observers are told in the order they were added.
    void AddBatchObserver(IBatchObserver* observer) { m_observers.push_back(observer); }

    std::int64_t LastInsertRowId() const;
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    std::string m_path;
    bool m_readOnly = false;
    int m_batchDepth = 0;
    std::vector<IBatchObserver*> m_observers;
};

// One transaction: the whole step is fast and all-or-nothing. Rolls back unless committed.
class CBatch {
public:
    explicit CBatch(CDatabase& db);
    CBatch(const CBatch&) = delete;
    CBatch& operator=(const CBatch&) = delete;
    ~CBatch();
    void Commit();

private:
    CDatabase& m_db;
    bool m_open = true;
};

// Quotes a table or column name of our own schema for SQL text.
std::string QuoteName(const std::string& name);

} // namespace veltrona
