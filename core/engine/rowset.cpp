/*
 * Moves a cursor over one table with one LIMIT 1 query per step. Each query orders by the current
 * index columns or the sort column, with rowid as the last tie-breaker. A step from a known row
 * asks for the first row beyond the stored position by comparing row values. SetCurrent records
 * that position from every fetched row, so no result set stays open between moves. Prepared
 * statements live in a map keyed by their shape. AddNew or Edit fill a buffer that Update writes
 * back as an insert or as an update by rowid.
 */
#include "core/engine/rowset.h"

#include "core/engine/engine_error.h"

#include <stdexcept>

namespace veltrona {

CRowSet::CRowSet(CDatabase& db, const TableDef& table) : m_db(db), m_table(table) {
    // A table without a "PrimaryKey" index keeps an empty order, so its rows come in rowid order
    // only.
    if (m_table.Index("PrimaryKey"))
        SetCurrentIndex("PrimaryKey");
    MoveFirst();
}

CRowSet::CRowSet(CDatabase& db, const TableDef& table, Filter filter, Sort sort)
    : m_db(db), m_table(table), m_filter(std::move(filter)), m_descending(sort.descending) {
    if (!sort.column.empty())
        m_order = {sort.column};
    MoveFirst();
}

void CRowSet::SetCurrentIndex(const std::string& indexName) {
    const IndexDef* index = m_table.Index(indexName);
    if (!index)
        throw CEngineError(3015, "SQLCipher.Index", "'" + indexName + "' ist kein Index dieser Tabelle.");
    // Every record read chooses its index; the statements of the index already current stay
    // prepared, since preparing one costs more than the read itself.
    if (indexName == m_indexName)
        return;
    m_indexName = indexName;
    m_order = index->columns;
    m_descending = false;
    // Every cached statement, including insert and count, is dropped, since the move and seek
    // statements carry the old order in their SQL.
    m_statements.clear();
}

std::string CRowSet::SelectList() const {
    // rowid comes first, so result column i+1 holds table column i, which FetchOne relies on.
    std::string list = "SELECT rowid";
    for (const auto& column : m_table.columns)
        list += ", " + QuoteName(column.name);
    return list + " FROM " + QuoteName(m_table.name);
}

std::string CRowSet::OrderClause(bool reverse) const {
    // reverse flips the set's own direction: an ascending set walked backwards, as by MoveLast,
    // orders DESC so that LIMIT 1 returns its last row.
    const bool descending = m_descending != reverse;
    const char* direction = descending ? " DESC" : " ASC";
    std::string clause = " ORDER BY ";
    for (const auto& column : m_order)
        clause += QuoteName(column) + direction + ", ";
    // With rowid as the last key the order is total, so two rows with equal index values are still
    // visited one at a time.
    return clause + "rowid" + direction;
}

std::string CRowSet::WhereFilter() const {
    return m_filter.column.empty() ? std::string() : QuoteName(m_filter.column) + " = ?1";
}

template <class BuildSql> CStatement& CRowSet::Cached(const std::string& key, BuildSql&& buildSql) {
    auto it = m_statements.find(key);
    // Preparing happens once per key; later calls only reset the statement, which also clears the
    // old bindings before new ones are bound.
    if (it == m_statements.end())
        it = m_statements.emplace(key, m_db.Prepare(buildSql())).first;
    it->second.Reset();
    return it->second;
}

int CRowSet::BindFilter(CStatement& statement) const {
    if (m_filter.column.empty())
        return 1;
    statement.Bind(1, m_filter.value);
    return 2;
}

bool CRowSet::FetchOne(CStatement& statement) {
    if (!statement.Step())
        return false;
    Current row{AsInteger(statement.Column(0)), {}};
    row.values.reserve(m_table.columns.size());
    for (size_t i = 0; i < m_table.columns.size(); ++i)
        row.values.push_back(statement.Column(static_cast<int>(i) + 1));
    statement.Reset();
    SetCurrent(std::move(row));
    return true;
}

void CRowSet::SetCurrent(Current row) {
    std::vector<Value> position;
    // The values of the ordering columns, in order, become the position that the next MoveNext or
    // MovePrev compares against.
    for (const auto& column : m_order)
        position.push_back(row.values[static_cast<size_t>(m_table.ColumnIndex(column))]);
    m_position = std::move(position);
    m_positionRowid = row.rowid;
    m_current = std::move(row);
}

void CRowSet::Move(bool forward, bool fromEnd) {
    // From an end: the first row in the walking direction. Otherwise: the next row after the
    // last known position, found by comparing the ordering columns as one row value.
    const bool reverse = !forward;
    const bool fromPosition = !fromEnd && m_position.has_value();
    if (!fromEnd && !fromPosition) {
        // Moving on from nowhere (an empty set, or past an end) stays at that end.
        m_current.reset();
        if (forward)
            m_eof = true;
        else
            m_bof = true;
        return;
    }
    // Four statement shapes: f or b for the direction, e or s for starting from an end or from the
    // stored position; MoveNext, for example, uses "fs".
    const std::string key = std::string(forward ? "f" : "b") + (fromEnd ? "e" : "s");
    CStatement& statement = Cached(key, [&] {
        const std::string where = WhereFilter();
        std::string sql = SelectList();
        if (fromPosition) {
            std::string columns = "(";
            std::string params = "(";
            // With filter Bauleistung_ID = 7 and order (LfdNr), MoveNext builds WHERE
            // Bauleistung_ID = ?1 AND (LfdNr, rowid) > (?2, ?3), with the names quoted by
            // QuoteName.
            const int first = m_filter.column.empty() ? 1 : 2;
            for (size_t i = 0; i < m_order.size(); ++i) {
                columns += QuoteName(m_order[i]) + ", ";
                params += "?" + std::to_string(first + static_cast<int>(i)) + ", ";
            }
            columns += "rowid)";
            params += "?" + std::to_string(first + static_cast<int>(m_order.size())) + ")";
            // Greater holds when walking forward in ascending order or backward in descending
            // order; MovePrev on a DESC sort needs rows after the position, hence >.
            const bool greater = forward != m_descending;
            sql += " WHERE " + (where.empty() ? std::string() : where + " AND ") + columns +
                   (greater ? " > " : " < ") + params;
        } else if (!where.empty()) {
            sql += " WHERE " + where;
        }
        return sql + OrderClause(reverse) + " LIMIT 1";
    });
    int next = BindFilter(statement);
    if (fromPosition) {
        for (const auto& value : *m_position)
            statement.Bind(next++, value);
        statement.Bind(next, Value{m_positionRowid});
    }
    if (FetchOne(statement)) {
        m_bof = m_eof = false;
        return;
    }
    m_current.reset();
    if (fromEnd) {
        m_bof = m_eof = true; // empty
        // Clearing the position makes a later MoveNext or MovePrev stay at the end instead of
        // querying.
        m_position.reset();
    } else if (forward) {
        m_eof = true;
    } else {
        m_bof = true;
    }
}

void CRowSet::MoveFirst() {
    Move(true, true);
}
void CRowSet::MoveLast() {
    Move(false, true);
}

void CRowSet::MoveNext() {
    // Nothing is queried at EOF without a current row. After Delete, m_current is empty but m_eof
    // is still false, so the move still runs from the kept position.
    if (m_eof && !m_current)
        return;
    Move(true, false);
}

void CRowSet::MovePrev() {
    if (m_bof && !m_current)
        return;
    Move(false, false);
}

bool CRowSet::Seek(const std::vector<Value>& keys) {
    // Keys bind to the leading ordering columns, so one key on a two-column index matches on its
    // first column only.
    if (keys.empty() || keys.size() > m_order.size())
        throw CEngineError(3019, "SQLCipher.Seek", "Ungültige Anzahl von Schlüsselwerten.");
    CStatement& statement = Cached(m_indexName + std::to_string(keys.size()), [&] {
        std::string sql = SelectList() + " WHERE ";
        const std::string where = WhereFilter();
        if (!where.empty())
            sql += where + " AND ";
        const int first = m_filter.column.empty() ? 1 : 2;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i > 0)
                sql += " AND ";
            sql += QuoteName(m_order[i]) + " = ?" + std::to_string(first + static_cast<int>(i));
        }
        return sql + OrderClause(false) + " LIMIT 1";
    });
    int next = BindFilter(statement);
    for (const auto& key : keys)
        statement.Bind(next++, key);
    if (FetchOne(statement)) {
        m_bof = m_eof = false;
        return true;
    }
    // A failed seek clears the current row but keeps m_position, m_bof and m_eof as they were.
    m_current.reset();
    return false;
}

long CRowSet::GetRecordCount() {
    CStatement& statement = Cached("count", [&] {
        std::string sql = "SELECT count(*) FROM " + QuoteName(m_table.name);
        const std::string where = WhereFilter();
        return where.empty() ? sql : sql + " WHERE " + where;
    });
    BindFilter(statement);
    // count(*) always yields exactly one row, so the result of Step is not checked.
    statement.Step();
    const long count = static_cast<long>(AsInteger(statement.Column(0)));
    statement.Reset();
    return count;
}

void CRowSet::AddNew() {
    m_buffer.assign(m_table.columns.size(), Value{});
    m_editMode = EditMode::Adding;
}

void CRowSet::Edit() {
    if (!m_current)
        throw CEngineError(3021, "SQLCipher.Edit", "Kein aktueller Datensatz.");
    m_buffer = m_current->values;
    m_editMode = EditMode::Editing;
}

void CRowSet::CancelUpdate() {
    m_editMode = EditMode::None;
}

void CRowSet::Update() {
    if (m_editMode == EditMode::None)
        throw CEngineError(3020, "SQLCipher.Update", "Update ohne AddNew oder Edit.");
    const size_t count = m_table.columns.size();
    const EditMode mode = m_editMode;
    // Edit mode is cleared before the statement runs, so a write that throws still ends the AddNew
    // or Edit.
    m_editMode = EditMode::None;
    if (mode == EditMode::Adding) {
        CStatement& statement = Cached("insert", [&] {
            std::string sql = "INSERT INTO " + QuoteName(m_table.name) + " (";
            std::string params;
            for (size_t i = 0; i < count; ++i) {
                sql += (i ? ", " : "") + QuoteName(m_table.columns[i].name);
                params += (i ? ", ?" : "?") + std::to_string(i + 1);
            }
            return sql + ") VALUES (" + params + ")";
        });
        for (size_t i = 0; i < count; ++i)
            statement.Bind(static_cast<int>(i) + 1, m_buffer[i]);
        statement.Run();
        // The new rowid becomes the bookmark, and its values are kept so that GoToBookmark can
        // reach the row without a query; the insert leaves the cursor where it was.
        m_lastModified = m_db.LastInsertRowId();
        m_lastModifiedValues = std::move(m_buffer);
        return;
    }
    CStatement& statement = Cached("update", [&] {
        std::string sql = "UPDATE " + QuoteName(m_table.name) + " SET ";
        for (size_t i = 0; i < count; ++i)
            sql += (i ? ", " : "") + QuoteName(m_table.columns[i].name) + " = ?" + std::to_string(i + 1);
        return sql + " WHERE rowid = ?" + std::to_string(count + 1);
    });
    for (size_t i = 0; i < count; ++i)
        statement.Bind(static_cast<int>(i) + 1, m_buffer[i]);
    statement.Bind(static_cast<int>(count) + 1, Value{m_current->rowid});
    statement.Run();
    m_lastModified = m_current->rowid;
    m_current->values = m_buffer;
    m_lastModifiedValues = m_buffer;
}

void CRowSet::Delete() {
    if (!m_current)
        throw CEngineError(3021, "SQLCipher.Delete", "Kein aktueller Datensatz.");
    CStatement& statement =
        Cached("delete", [&] { return "DELETE FROM " + QuoteName(m_table.name) + " WHERE rowid = ?1"; });
    statement.Bind(1, Value{m_current->rowid});
    statement.Run();
    // The position stays, so MoveNext continues after the deleted row.
    m_current.reset();
}

const Row& CRowSet::Fields() const {
    // During AddNew or Edit, reads see the buffer, so the unsaved values of a new row read back
    // before Update.
    if (m_editMode != EditMode::None)
        return m_buffer;
    if (!m_current)
        throw CEngineError(3021, "SQLCipher.Fields", "Kein aktueller Datensatz.");
    return m_current->values;
}

Row& CRowSet::Buffer() {
    if (m_editMode == EditMode::None)
        throw CEngineError(3020, "SQLCipher.Buffer", "Update ohne AddNew oder Edit.");
    return m_buffer;
}

const Value& CRowSet::Field(const std::string& column) const {
    const int index = m_table.ColumnIndex(column);
    if (index < 0)
        throw CEngineError(3265, "SQLCipher.Field", "Spalte '" + column + "' nicht gefunden.");
    return Fields()[static_cast<size_t>(index)];
}

bool CRowSet::GoToBookmark(std::int64_t bookmark) {
    // Only the row last written through this set is served from memory; a size mismatch, as before
    // any write, falls through to a query.
    if (bookmark == m_lastModified && m_lastModifiedValues.size() == m_table.columns.size()) {
        SetCurrent(Current{bookmark, m_lastModifiedValues});
        m_bof = m_eof = false;
        return true;
    }
    CStatement& statement = Cached("bookmark", [&] { return SelectList() + " WHERE rowid = ?1"; });
    statement.Bind(1, Value{bookmark});
    // An unknown rowid returns false and leaves the current row and the flags untouched.
    if (!FetchOne(statement))
        return false;
    m_bof = m_eof = false;
    return true;
}

} // namespace veltrona
