/*
 * Keeps the earlier state of every row written in the main database while a recording runs, and
 * can later write a log's rows back. Attach registers a variadic SQL function and an update hook
 * with `this` as their user data, and creates temporary DELETE and UPDATE triggers on each schema
 * table. The triggers send old rows to SCaptureNote::Note and the hook sends new row ids to
 * SCaptureNote::Inserted; both append to m_log only between Start and Stop. The batch callbacks
 * keep a stack of log sizes, so a rolled-back batch drops its entries. Revert walks a log from its
 * end, prepares one cached statement per table and kind, and reports each row to a
 * CChangeNotifier.
 */
#include "core/undo_capture.h"

#include "core/engine/sqlite.h"
#include "core/schema.h"

#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <utility>

namespace veltrona {

namespace {

// One name serves two places: Attach registers it and TriggerSql writes it into every trigger
// body. Both must agree, or the triggers call a function that does not exist.
constexpr const char* kNoteFunction = "veltrona_undo_note";
// The note function takes table, kind, two row ids and the columns; the engine allows it 127
// arguments, which leaves room for the widest table with plenty to spare.
constexpr std::size_t kMaxColumns = 120;

// Lets unique_ptr finalize the statement. Every prepared statement is therefore released when it
// goes out of scope, even when a later step throws.
struct CFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, CFinalize>;

// A failed prepare can still leave a statement behind, so it is finalized before the error is
// thrown. sqlite3_finalize on null does nothing.
StatementPtr Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw EngineErrorOf(db, "Prepare");
    }
    return StatementPtr(statement);
}

// The text and blob bindings use SQLITE_STATIC, so field.bytes must stay unchanged until the
// statement is stepped and reset. In Revert this holds because the entry is not read again until
// after the reset.
void Bind(sqlite3* db, sqlite3_stmt* statement, int index, const CRowLog::SField& field) {
    using Type = CRowLog::SField::Type;
    int rc = SQLITE_OK;
    switch (field.type) {
    case Type::Null:
        rc = sqlite3_bind_null(statement, index);
        break;
    case Type::Integer:
        rc = sqlite3_bind_int64(statement, index, field.integer);
        break;
    case Type::Real:
        rc = sqlite3_bind_double(statement, index, field.real);
        break;
    case Type::Text:
        rc = sqlite3_bind_text(statement, index, field.bytes.data(), static_cast<int>(field.bytes.size()),
                               SQLITE_STATIC);
        break;
    case Type::Blob:
        rc = sqlite3_bind_blob(statement, index, field.bytes.data(), static_cast<int>(field.bytes.size()),
                               SQLITE_STATIC);
        break;
    }
    if (rc != SQLITE_OK)
        throw EngineErrorOf(db, "Bind");
}

// Integers, reals and NULL keep their type. Any other column type becomes a string of exactly
// sqlite3_column_bytes bytes, which is read after sqlite3_column_text as the engine requires.
Value ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return Value{static_cast<std::int64_t>(sqlite3_column_int64(statement, column))};
    case SQLITE_FLOAT:
        return Value{sqlite3_column_double(statement, column)};
    case SQLITE_NULL:
        return Value{};
    default:
        return Value{std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))};
    }
}

// Each item starts with ", ", so the list can be appended straight after earlier arguments. For
// columns a and b with prefix "old.", it gives ", old.<quoted a>, old.<quoted b>"; an empty vector
// gives "".
std::string ColumnList(const std::vector<std::string>& columns, const std::string& prefix) {
    std::string list;
    for (const std::string& column : columns)
        list += ", " + prefix + QuoteName(column);
    return list;
}

// The trigger of one kind of write on one table: it hands the row to the note function.
std::string TriggerSql(const std::string& table, int place, CRowLog::Kind kind,
                       const std::string& arguments) {
    // kWhat is indexed by the numeric Kind, so the Kind order must match INSERT, DELETE, UPDATE.
    // The same number is passed to the note function as argv[1] and is cast back there.
    static const char* const kWhat[] = {"INSERT", "DELETE", "UPDATE"};
    const int k = static_cast<int>(kind);
    // IF NOT EXISTS makes a second Attach on the same connection harmless. The name joins the kind
    // number and the table, so each table gets one trigger per kind. TEMP triggers live only as
    // long as the connection, which is why Attach runs after every open.
    return "CREATE TEMP TRIGGER IF NOT EXISTS " +
           QuoteName("veltrona_undo_" + std::to_string(k) + "_" + table) + " AFTER " + kWhat[k] +
           " ON main." + QuoteName(table) + " BEGIN SELECT " + kNoteFunction + "(" + std::to_string(place) +
           ", " + std::to_string(k) + arguments + "); END";
}

} // namespace

struct SCaptureNote {
    static void Note(sqlite3_context* context, int argc, sqlite3_value** argv);
    static void Inserted(void* self, int operation, const char* database, const char* table,
                         sqlite3_int64 rowid);
};

// Attaching happens only on the change from off to on. Replacing the sink while capture is already
// on leaves the function, hook and triggers as they are.
void CUndoCapture::SetSink(CDatabase& db, SSink sink) {
    const bool wasOn = IsOn();
    m_sink = std::move(sink);
    if (!wasOn && IsOn())
        Attach(db);
}

// Returns without doing anything when capture is off, no file is open, or the file is read-only.
// No triggers are made in those cases.
void CUndoCapture::Attach(CDatabase& db) {
    if (!IsOn() || !db.IsOpen() || db.IsReadOnly())
        return;
    sqlite3* handle = db.Handle();
    // nArg of -1 accepts any argument count, since each table passes four fixed values plus its
    // own columns. `this` is the user data that Note reads back.
    if (sqlite3_create_function_v2(handle, kNoteFunction, -1, SQLITE_UTF8, this, &SCaptureNote::Note, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        throw EngineErrorOf(handle, "Execute");
    // An added row needs only its row id to go again: the update hook names it. A trigger on
    // INSERT would make every insert keep a statement journal of its pages, which the cipher
    // encrypts page by page (it made a large import nine times slower).
    sqlite3_update_hook(handle, &SCaptureNote::Inserted, this);
    // m_tables gets one entry per schema table, in schema order. A table missing from the file
    // keeps an empty name, which Inserted never matches and Revert rejects as unknown.
    const std::vector<TableDef>& schema = Schema();
    m_tables.assign(schema.size(), STable{});
    for (std::size_t place = 0; place < schema.size(); ++place) {
        const TableDef& definition = schema[place];
        if (!db.TableExists(definition.name))
            continue;
        STable& table = m_tables[place];
        table.name = definition.name;
        for (const PhysicalColumn& column : db.Columns(definition.name))
            table.columns.push_back(column.name);
        if (table.columns.size() > kMaxColumns)
            throw CEngineError(SQLITE_TOOBIG, "Veltrona.CUndoCapture",
                               "Die Tabelle " + table.name + " hat zu viele Spalten.");
        // Key columns are matched case-insensitively against the file's column names. A key column
        // the file lacks adds no place, so keyColumns can be shorter than the index.
        if (const IndexDef* key = definition.Index("PrimaryKey"))
            for (const std::string& keyColumn : key->columns)
                for (std::size_t c = 0; c < table.columns.size(); ++c)
                    if (sqlite3_stricmp(table.columns[c].c_str(), keyColumn.c_str()) == 0)
                        table.keyColumns.push_back(static_cast<int>(c));
        const int p = static_cast<int>(place);
        // Both triggers pass old.rowid as the first row id and the old column values. DELETE
        // repeats old.rowid as the second id, while UPDATE passes new.rowid, so Revert can find a
        // row that was renumbered.
        db.Execute(TriggerSql(table.name, p, CRowLog::Kind::Deleted,
                              ", old.rowid, old.rowid" + ColumnList(table.columns, "old.")));
        db.Execute(TriggerSql(table.name, p, CRowLog::Kind::Updated,
                              ", old.rowid, new.rowid" + ColumnList(table.columns, "old.")));
    }
}

// Empties the current log first, so nothing recorded for the earlier file reaches Stop.
void CUndoCapture::Voided() {
    m_log.Clear();
    if (m_sink.voided)
        m_sink.voided();
}

// Calls made outside a recording return with no result and do not fail the write. So do calls with
// fewer than the four fixed arguments.
void SCaptureNote::Note(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* self = static_cast<CUndoCapture*>(sqlite3_user_data(context));
    if (!self->m_recording || argc < 4)
        return;
    try {
        CRowLog& log = self->m_log;
        // argv[0] is the table's place, argv[1] the kind, argv[2] and argv[3] the old and new row
        // ids. Every argument after them is a column value, so argc - 4 is the field count.
        log.Begin(static_cast<CRowLog::Kind>(sqlite3_value_int(argv[1])), sqlite3_value_int(argv[0]),
                  sqlite3_value_int64(argv[2]), sqlite3_value_int64(argv[3]), argc - 4);
        for (int i = 4; i < argc; ++i) {
            sqlite3_value* value = argv[i];
            switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                log.AddInteger(sqlite3_value_int64(value));
                break;
            case SQLITE_FLOAT:
                log.AddReal(sqlite3_value_double(value));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
                log.AddText(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))));
                break;
            }
            case SQLITE_BLOB: {
                const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
                log.AddBlob(std::string_view(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value))));
                break;
            }
            // Covers SQLITE_NULL.
            default:
                log.AddNull();
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        // The write fails with it, and its batch is rolled back: no row goes unlogged.
        sqlite3_result_error_nomem(context);
    }
}

void SCaptureNote::Inserted(void* self, int operation, const char* database, const char* table,
                            sqlite3_int64 rowid) {
    // Only inserts into main are recorded. Temporary tables and other attached databases are
    // ignored.
    auto* capture = static_cast<CUndoCapture*>(self);
    if (!capture->m_recording || operation != SQLITE_INSERT || std::strcmp(database, "main") != 0)
        return;
    const std::vector<CUndoCapture::STable>& tables = capture->m_tables;
    for (std::size_t place = 0; place < tables.size(); ++place)
        if (tables[place].name == table) {
            try {
                // An added row is logged with no fields, because undoing it needs only its row id.
                capture->m_log.Begin(CRowLog::Kind::Inserted, static_cast<int>(place), rowid, rowid, 0);
            } catch (const std::bad_alloc&) {
                // The hook cannot fail the write: the step can no longer be trusted and is dropped.
                capture->m_lost = true;
            }
            return;
        }
}

// Clears the state left by any earlier recording, including marks from batches that began before
// now.
void CUndoCapture::Start() {
    m_log.Clear();
    m_marks.clear();
    m_lost = false;
    m_recording = true;
}

// A step with a lost row comes back empty, and Stored does not forward empty logs. std::exchange
// leaves a fresh empty log for the next recording.
CRowLog CUndoCapture::Stop() {
    m_recording = false;
    m_marks.clear();
    if (m_lost)
        m_log.Clear();
    return std::exchange(m_log, CRowLog{});
}

void CUndoCapture::Stored(std::string name, CRowLog rows) {
    if (m_sink.stored && !rows.Empty())
        m_sink.stored(std::move(name), std::move(rows));
}

void CUndoCapture::Revert(CDatabase& db, const CRowLog& log, CChangeNotifier& changes) {
    using Kind = CRowLog::Kind;
    sqlite3* handle = db.Handle();
    // Statements are cached per table and kind, and per table for the key reads. Each is finalized
    // when Revert returns or throws.
    std::map<std::pair<int, Kind>, StatementPtr> statements;
    const auto statementFor = [&](const STable& table, int place, Kind kind) -> sqlite3_stmt* {
        StatementPtr& statement = statements[{place, kind}];
        if (!statement) {
            const std::string name = "main." + QuoteName(table.name);
            std::string sql;
            switch (kind) {
            case Kind::Inserted:
                sql = "DELETE FROM " + name + " WHERE rowid = ?1";
                break;

            case Kind::Deleted:
                sql = "INSERT INTO " + name + " (rowid" + ColumnList(table.columns, "") + ") VALUES (?1";
                for (std::size_t c = 0; c < table.columns.size(); ++c)
                    sql += ", ?" + std::to_string(c + 2);
                sql += ")";
                break;
            case Kind::Updated:
                // Undoing an update sets the old row id and the old values on the row that now has
                // the new id. With three columns this gives ?1 for the rowid, ?2 to ?4 for the
                // columns and ?5 in the WHERE.
                sql = "UPDATE " + name + " SET rowid = ?1";
                for (std::size_t c = 0; c < table.columns.size(); ++c)
                    sql += ", " + QuoteName(table.columns[c]) + " = ?" + std::to_string(c + 2);
                sql += " WHERE rowid = ?" + std::to_string(table.columns.size() + 2);
                break;
            }
            statement = Prepare(handle, sql);
        }
        return statement.get();
    };
    std::map<int, StatementPtr> keyStatements;
    const auto keyStatementFor = [&](const STable& table, int place) -> sqlite3_stmt* {
        StatementPtr& statement = keyStatements[place];
        if (!statement) {
            std::string sql = "SELECT rowid";
            for (int column : table.keyColumns)
                sql += ", " + QuoteName(table.columns[static_cast<std::size_t>(column)]);
            statement = Prepare(handle, sql + " FROM main." + QuoteName(table.name) + " WHERE rowid = ?1");
        }
        return statement.get();
    };

    CRowLog::SEntry entry;
    // `i-- > 0` walks from Count()-1 down to 0, so the last write is undone first. An empty log
    // runs no iterations.
    for (std::size_t i = log.Count(); i-- > 0;) {
        log.Read(i, entry);
        const std::size_t place = static_cast<std::size_t>(entry.table);
        const bool known = place < m_tables.size() && !m_tables[place].name.empty();
        const STable* table = known ? &m_tables[place] : nullptr;
        // A logged insert must carry no fields, and any other entry exactly one field per column
        // the table has now. A log from a different table layout is refused before its entry is
        // written.
        const std::size_t expected = !table || entry.kind == Kind::Inserted ? 0 : table->columns.size();
        if (!table || entry.fields.size() != expected)
            throw CEngineError(SQLITE_MISMATCH, "Veltrona.CUndoCapture",
                               "Die Tabellen der Datei passen nicht mehr zu dem Schritt.");
        sqlite3_stmt* statement = statementFor(*table, entry.table, entry.kind);
        std::vector<Value> key;
        if (entry.kind == Kind::Inserted) {
            // The key of the row for the announcement, as long as the notes keep keys.
            if (i + CChangeNotifier::kNotesBeforeMerging >= log.Count()) {
                sqlite3_stmt* read = keyStatementFor(*table, entry.table);
                if (sqlite3_bind_int64(read, 1, entry.newRowid) != SQLITE_OK)
                    throw EngineErrorOf(handle, "Bind");
                // The key has to be read before the DELETE removes the row. Column 0 is the rowid,
                // so key values start at column 1. If the row is missing, the key stays empty and
                // the change check below throws.
                if (sqlite3_step(read) == SQLITE_ROW)
                    for (int c = 1; c < sqlite3_column_count(read); ++c)
                        key.push_back(ColumnValue(read, c));
                sqlite3_reset(read);
            }
            if (sqlite3_bind_int64(statement, 1, entry.newRowid) != SQLITE_OK)
                throw EngineErrorOf(handle, "Bind");
        } else {
            for (int column : table->keyColumns)
                key.push_back(entry.fields[static_cast<std::size_t>(column)].AsValue());
            if (sqlite3_bind_int64(statement, 1, entry.rowid) != SQLITE_OK)
                throw EngineErrorOf(handle, "Bind");
            for (std::size_t c = 0; c < entry.fields.size(); ++c)
                Bind(handle, statement, static_cast<int>(c + 2), entry.fields[c]);
            if (entry.kind == Kind::Updated &&
                sqlite3_bind_int64(statement, static_cast<int>(entry.fields.size() + 2), entry.newRowid) !=
                    SQLITE_OK)
                throw EngineErrorOf(handle, "Bind");
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            // The error is taken before the reset so that the message from the step is the one
            // thrown. The reset lets the cached statement run again.
            CEngineError error = EngineErrorOf(handle, "Step");
            sqlite3_reset(statement);
            throw error;
        }
        sqlite3_reset(statement);
        // A row that is not there any more was changed by something the history does not know.
        if (entry.kind != Kind::Deleted && sqlite3_changes(handle) != 1)
            throw CEngineError(SQLITE_NOTFOUND, "Veltrona.CUndoCapture",
                               "Eine Zeile des Schritts ist nicht mehr in der Datenbank.");
        // Each change is announced as its inverse. Undoing an insert removes a row, and undoing a
        // delete adds one back.
        changes.Record(table->name, std::move(key),
                       entry.kind == Kind::Inserted  ? ChangeKind::Removed
                       : entry.kind == Kind::Deleted ? ChangeKind::Added
                                                     : ChangeKind::Changed);
    }
}

void CUndoCapture::BatchBegun() {
    // Pushes the log size at the moment the batch begins. Nested batches stack their marks.
    if (m_recording)
        m_marks.push_back(m_log.Count());
}

void CUndoCapture::BatchCommitted() {
    // Dropping the mark keeps the batch's rows, which then belong to the enclosing batch or to the
    // recording.
    if (m_recording && !m_marks.empty())
        m_marks.pop_back();
}

void CUndoCapture::BatchRolledBack() {
    if (!m_recording || m_marks.empty())
        return;
    // Cuts the log back to where this batch began. For example, with marks 5 and 8 and 12 entries,
    // rolling back the inner batch leaves 8 entries and mark 5.
    m_log.TruncateTo(m_marks.back());
    m_marks.pop_back();
}

} // namespace veltrona
