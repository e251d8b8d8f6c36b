// A row set over one table: table mode (all rows in the order of the current index, seek by
// key) or dynaset mode (rows whose filter column equals a value, in a sort order). The cursor
// is a position in that order, so moving is one indexed query, whatever the table's size.
#pragma once

#include "core/engine/database.h"
#include "core/engine/value.h"
#include "core/schema.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veltrona {

class CRowSet {
public:
    struct Filter {
        std::string column; // empty: every row
        Value value;
    };
    struct Sort {
        std::string column; // empty: the table's natural order
        bool descending = false;
    };

    // Table mode with "PrimaryKey" current (natural order for tables without index).
    CRowSet(CDatabase& db, const TableDef& table);
    // Dynaset mode, for example filter Bauleistung_ID = 7, sort "LfdNr DESC".
    CRowSet(CDatabase& db, const TableDef& table, Filter filter, Sort sort);

    const TableDef& Table() const { return m_table; }

    void SetCurrentIndex(const std::string& indexName); // "PrimaryKey" or "SecondaryKey"
    // Seek "=" on the current index with one or two key values; the found row becomes current.
    bool Seek(const std::vector<Value>& keys);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    bool IsBOF() const { return m_bof; }
    bool IsEOF() const { return m_eof; }
    bool HasCurrent() const { return m_current.has_value(); }
    long GetRecordCount();

    bool CanUpdate() const { return true; }
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    // The current row (or, between AddNew/Edit and Update, the edit buffer), in column order.
    const Row& Fields() const;
    Row& Buffer(); // only between AddNew/Edit and Update
    const Value& Field(const std::string& column) const;

    std::int64_t LastModified() const { return m_lastModified; }
    bool GoToBookmark(std::int64_t bookmark);
    void Requery() { MoveFirst(); }

private:
    enum class EditMode { None, Adding, Editing };
    struct Current {
        std::int64_t rowid;
        Row values;
    };

    std::string SelectList() const;
    std::string OrderClause(bool reverse) const;
    std::string WhereFilter() const;
    // The prepared statement for key; buildSql runs only the first time.
    template <class BuildSql> CStatement& Cached(const std::string& key, BuildSql&& buildSql);
    int BindFilter(CStatement& statement) const; // returns the next parameter number
    bool FetchOne(CStatement& statement);
    void SetCurrent(Current row);
    void Move(bool forward, bool fromEnd);

    CDatabase& m_db;
    const TableDef& m_table;
    Filter m_filter;
    std::vector<std::string> m_order; // ordering columns; rowid breaks ties
    bool m_descending = false;
    std::string m_indexName;

    std::optional<Current> m_current;
    std::optional<std::vector<Value>> m_position; // order values of the last current row
    std::int64_t m_positionRowid = 0;
    bool m_bof = true;
    bool m_eof = true;

    EditMode m_editMode = EditMode::None;
    Row m_buffer;
    std::int64_t m_lastModified = -1;
    Row m_lastModifiedValues; // going to the last-modified row needs no query
    std::map<std::string, CStatement> m_statements;
};

} // namespace veltrona
