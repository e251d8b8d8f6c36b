// The generic record operations of CDb; included by db.h.
#pragma once

#include "core/huge_pages.h"

#include <cstring>
#include <type_traits>

namespace veltrona {

// Tables whose Add allocates the largest ID plus one (rule A).
template <class R>
constexpr bool kUsesRuleA = std::is_same_v<R, CBaumassnahme> || std::is_same_v<R, CBauleistung> ||
                            std::is_same_v<R, CAufmassblatt> || std::is_same_v<R, CAbrBereich> ||
                            std::is_same_v<R, CTPD> || std::is_same_v<R, CZTVT> || std::is_same_v<R, CZTVA>;

// Only these tables get angelegt_am and geaendert_am set to the current time on Add; Change stamps
// geaendert_am on any record type that has that member, as tested by HasChangeStamp below.
template <class R>
constexpr bool kStampsOnAdd = std::is_same_v<R, CBaumassnahme> || std::is_same_v<R, CBauleistung> ||
                              std::is_same_v<R, CAufmassblatt> || std::is_same_v<R, CAbrBereich>;

// Change uses this to decide at compile time whether to write the current time into geaendert_am
// of the copy it stores.
template <class R>
concept HasChangeStamp = requires(R r) {
    r.geaendert_am;
};

// The first column of the table's first index is taken as the ID column, so each table must
// declare at least one index with at least one column.
template <class R> const char* KeyColumnOf() {
    return SchemaTable(R::kTable).indexes.front().columns.front().c_str();
}

// The largest ID the key column holds: value lists and regulation sets have 16-bit keys.
template <class R> std::int64_t KeyLimitOf() {
    // A Byte key allows up to 255 and an Integer key up to 32767; every other column type allows
    // up to 2147483647.
    switch (SchemaTable(R::kTable).Column(KeyColumnOf<R>())->type) {
    case ColumnType::Byte:
        return 255;
    case ColumnType::Integer:
        return 32767;
    default:
        return 2147483647;
    }
}

// A full key range is an error with a message, never a wrap to a negative or a taken ID.
template <class R> void CheckNewId(std::int64_t id) {
    // For example, in a Byte-keyed table whose largest ID is 255, Add computes 256 and throws
    // here. The caller's catch reports the error and returns failure, so no row is written.
    if (id > KeyLimitOf<R>())
        throw CEngineError(6, "Veltrona",
                           std::string("Überlauf: keine freie ID in Tabelle ") + R::kTable + ".");
}

// Reads or writes one column of a record by name.
template <class R> Value ColumnValue(const R& record, const char* column) {
    // Every column is visited, even after a match. A name that matches no column leaves the Value
    // default-constructed.
    Value result;
    record.ForEachColumn([&](const char* name, ColumnType, const auto& member) {
        if (std::strcmp(name, column) == 0)
            result = ToValue(member);
    });
    return result;
}

// A name that matches no column leaves the record unchanged.
template <class R> void SetColumnValue(R& record, const char* column, const Value& value) {
    record.ForEachColumn([&](const char* name, ColumnType, auto& member) {
        if (std::strcmp(name, column) == 0)
            FromValue(value, member);
    });
}

// The key values come in the column order of the first index. Change and Delete seek with such a
// key without choosing an index, so they rely on the set staying on PrimaryKey.
template <class R> std::vector<Value> CDb::KeyOf(const R& record) {
    std::vector<Value> key;
    for (const auto& column : SchemaTable(R::kTable).indexes.front().columns)
        key.push_back(ColumnValue(record, column.c_str()));
    return key;
}

// The index is switched back to PrimaryKey before the found test, so a miss through SecondaryKey
// also leaves the set on PrimaryKey for later seeks.
template <class R> bool CDb::Get(const std::vector<Value>& key, R& record, const char* index) {
    try {
        CRowSet& set = RowSet(R::kTable);
        set.SetCurrentIndex(index);
        const bool found = set.Seek(key);
        if (std::strcmp(index, "PrimaryKey") != 0)
            set.SetCurrentIndex("PrimaryKey");
        if (!found)
            return false;
        FromRow(set.Fields(), record);
        return true;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
}

// A set that cannot be updated (a read-only open) makes Add return false without reaching the
// engine write.
template <class R> bool CDb::Add(R& record) {
    try {
        CRowSet& set = RowSet(R::kTable);
        if (!set.CanUpdate())
            return false;
        if constexpr (kUsesRuleA<R>) {
            const char* idColumn = KeyColumnOf<R>();
            // Only the value -1 asks for allocation. Any other ID is written as the caller gave
            // it.
            if (AsInteger(ColumnValue(record, idColumn)) == -1) {
                // The primary index orders by ID, so the last row holds the largest.
                set.MoveLast();
                // An empty table gives largest -1 and so ID 0; a largest of 41 gives 42. At
                // INT64_MAX the value is kept rather than wrapped, and CheckNewId then rejects it.
                const std::int64_t largest = set.IsEOF() ? -1 : AsInteger(set.Field(idColumn));
                const std::int64_t id = largest < INT64_MAX ? largest + 1 : largest;
                CheckNewId<R>(id);
                SetColumnValue(record, idColumn, Value{id});
            }
        }
        // The stamps go into the caller's record, so the caller sees the times that were stored.
        if constexpr (kStampsOnAdd<R>) {
            record.angelegt_am = CurrentTime();
            record.geaendert_am = record.angelegt_am;
        }
        set.AddNew();
        set.Buffer() = ToRow(record);
        set.Update();
        // This leaves the set positioned on the row just added.
        set.GoToBookmark(set.LastModified());
        m_modified = true;
        // After allocation the record holds its new ID, so the announced key names the added row.
        NoteChange(record, ChangeKind::Added);
        return true;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
}

// The converted record is compared field by field with the stored row, stopping at the first
// difference; this relies on ToRow giving the same column order as Fields. An equal record returns
// true with written false, no stamp and no modified flag.
template <class R> bool CDb::Change(const R& record, bool* written) {
    if (written)
        *written = false;
    try {
        CRowSet& set = RowSet(R::kTable);
        if (!set.Seek(KeyOf(record)) || !set.CanUpdate())
            return false;
        Row row = ToRow(record);
        const Row& stored = set.Fields();
        bool differs = false;
        for (size_t i = 0; i < row.size() && !differs; ++i)
            differs = !SameValue(row[i], stored[i]);
        if (!differs)
            return true;
        // The stamp is put on a copy, because the record is const. It is added only after a
        // difference is found, so the new time alone never causes a write.
        if constexpr (HasChangeStamp<R>) {
            R stamped = record;
            stamped.geaendert_am = CurrentTime();
            row = ToRow(stamped);
        }
        set.Edit();
        set.Buffer() = std::move(row);
        set.Update();
        m_modified = true;
        NoteChange(record, ChangeKind::Changed);
        if (written)
            *written = true;
        return true;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
}

// After a delete, or after a failed one, the set moves to its first row. A second engine error
// during that move is swallowed, so only the first error is reported.
template <class R> bool CDb::Delete(const std::vector<Value>& key) {
    CRowSet* set = nullptr;
    try {
        set = &RowSet(R::kTable);
        if (!set->Seek(key) || !set->CanUpdate())
            return false;
        set->Delete();
        set->MoveFirst();
        m_modified = true;
        m_changes.Record(R::kTable, key, ChangeKind::Removed);
        return true;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        try {
            if (set)
                set->MoveFirst();
        } catch (const CEngineError&) {
        }
        return false;
    }
}

// All returns rows in ascending key order, so candidate ends at the smallest unused ID. For
// example, IDs 0, 1, 3 raise candidate to 1 and then 2; 3 does not match, so 2 is used. The first
// row with the same content wins, whatever the gaps.
template <class R> int CDb::FindOrAddListRow(R& record) {
    try {
        const char* idColumn = KeyColumnOf<R>();
        std::int64_t candidate = 0;
        for (const R& row : All<R>()) {
            const std::int64_t id = AsInteger(ColumnValue(row, idColumn));
            if (SameListContent(row, record)) {
                SetColumnValue(record, idColumn, Value{id});
                return static_cast<int>(id);
            }
            if (id == candidate)
                ++candidate;
        }
        CheckNewId<R>(candidate);
        R added = record;
        SetColumnValue(added, idColumn, Value{candidate});
        // Only the stored copy gets a single space for an empty Geraetetyp; the caller's record
        // keeps its empty text.
        if constexpr (std::is_same_v<R, CGeraetetyp>) {
            if (added.Geraetetyp.empty())
                added.Geraetetyp = " ";
        }
        CRowSet& set = RowSet(R::kTable);
        set.AddNew();
        set.Buffer() = ToRow(added);
        set.Update();
        m_modified = true;
        SetColumnValue(record, idColumn, Value{candidate});
        NoteChange(record, ChangeKind::Added);
        return static_cast<int>(candidate);
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return -1;
    }
}

// The columns are read in ForEachColumn order, so that order must match the schema order in which
// ReadSql lists the columns.
template <class R> void CDb::ReadRecord(const CStatement& statement, R& record, int first) {
    int column = first;
    record.ForEachColumn(
        [&](const char*, ColumnType, auto& member) { ReadColumn(statement, column++, member); });
}

// Reset readies the shared prepared statement, which is cached per connection, for its next
// caller.
template <class R> std::vector<R> CDb::ReadAll(CStatement& statement) {
    std::vector<R> records;
    while (statement.Step()) {
        RoomForOneMore(records);
        ReadRecord(statement, records.emplace_back());
    }
    statement.Reset();
    return records;
}

// An empty column means no filter: nothing is bound and every row is read.
template <class R>
std::vector<R> CDb::Select(const std::string& column, const Value& value, const std::string& sortColumn,
                           bool descending) {
    try {
        std::vector<std::string> order;
        if (!sortColumn.empty())
            order.push_back(sortColumn);
        CStatement& statement = ReadStatement(R::kTable, column, order, descending);
        if (!column.empty())
            statement.Bind(1, value);
        return ReadAll<R>(statement);
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return {};
    }
}

template <class R>
std::vector<R> CDb::SelectBetween(const std::string& column, const Value& value,
                                  const std::string& rangeColumn, const Value& from, const Value& to) {
    try {
        // rangeColumn both orders the rows and bounds them; ?1 is always bound, so column must
        // name a real column.
        CStatement& statement = ReadStatement(R::kTable, column, {rangeColumn}, false, rangeColumn);
        statement.Bind(1, value).Bind(2, from).Bind(3, to);
        return ReadAll<R>(statement);
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return {};
    }
}

// The read prepares its own statement instead of a cached one, so calls from onRecord that reuse
// cached statements do not disturb it. The same record object is refilled for each row, so
// onRecord must copy it to keep it.
template <class R>
bool CDb::ForEach(const std::string& column, const Value& value, const std::string& sortColumn,
                  const std::function<void(const R&)>& onRecord) {
    try {
        if (!m_db.IsOpen())
            throw CEngineError(3420, "Veltrona.CDb", "Die Datenbank ist nicht geöffnet.");
        std::vector<std::string> order;
        if (!sortColumn.empty())
            order.push_back(sortColumn);
        CStatement statement = m_db.Prepare(ReadSql(R::kTable, column, order, false));
        if (!column.empty())
            statement.Bind(1, value);
        R record;
        while (statement.Step()) {
            ReadRecord(statement, record);
            onRecord(record);
        }
        return true;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
}

// Without a PrimaryKey index the rows come ordered only by rowid, because ReadSql appends rowid to
// the order.
template <class R> std::vector<R> CDb::All() {
    try {
        const IndexDef* key = SchemaTable(R::kTable).Index("PrimaryKey");
        return ReadAll<R>(
            ReadStatement(R::kTable, {}, key ? key->columns : std::vector<std::string>{}, false));
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return {};
    }
}

} // namespace veltrona
