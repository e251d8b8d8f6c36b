/*
 * Wraps one prepared SQLite statement and owns it. The constructor prepares the statement or
 * throws, and Bind maps each Value kind to the matching bind call. Step and Run drive it, and
 * Column reads results back into Values. The statement is finalized on destruction or move
 * assignment, and a moved-from object holds null pointers. A statement that has stepped must be
 * reset before it is bound and run again.
 */
#include "core/engine/statement.h"

#include "core/engine/engine_error.h"
#include "core/engine/sqlite.h"

#include <utility>

namespace veltrona {

CStatement::CStatement(sqlite3* db, const std::string& sql) : m_db(db) {
    // The byte count is passed, so the engine does not scan for the terminator. With no tail
    // pointer, only the first statement in sql is prepared.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        throw EngineErrorOf(db, "Prepare");
}

CStatement::CStatement(CStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)) {}

CStatement& CStatement::operator=(CStatement&& other) noexcept {
    if (this != &other) {
        // This object's own statement is freed first; finalizing a null statement does nothing.
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

CStatement::~CStatement() { sqlite3_finalize(m_stmt); }

void CStatement::Reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

CStatement& CStatement::Bind(int index, const Value& value) {
    int rc = SQLITE_OK;
    if (auto* i = std::get_if<std::int64_t>(&value))
        rc = sqlite3_bind_int64(m_stmt, index, *i);
    else if (auto* d = std::get_if<double>(&value))
        rc = sqlite3_bind_double(m_stmt, index, *d);
    else if (auto* s = std::get_if<std::string>(&value))
        rc = sqlite3_bind_text(m_stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else
        rc = sqlite3_bind_null(m_stmt, index);
    if (rc != SQLITE_OK)
        throw EngineErrorOf(m_db, "Bind");
    return *this;
}

bool CStatement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    CEngineError error = EngineErrorOf(m_db, "Step");
    // The error is taken first, then the reset readies the statement for reuse by a caller that
    // catches the exception.
    sqlite3_reset(m_stmt);
    throw error;
}

void CStatement::Run() {
    while (Step()) {
    }
}

int CStatement::ColumnCount() const { return sqlite3_column_count(m_stmt); }

Value CStatement::Column(int index) const {
    switch (ColumnKind(index)) {
    case Stored::Integer:
        return Value{ColumnInteger(index)};
    case Stored::Real:
        return Value{ColumnReal(index)};
    case Stored::Text:
        return Value{std::string(ColumnBytes(index))};
    case Stored::Null:
        break;
    }
    return Value{};
}

CStatement::Stored CStatement::ColumnKind(int index) const {
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return Stored::Integer;
    case SQLITE_FLOAT:
        return Stored::Real;
    case SQLITE_TEXT:
    // Blobs are reported as text, so Column returns their bytes as a string.
    case SQLITE_BLOB:
        return Stored::Text;
    default:
        return Stored::Null;
    }
}

std::int64_t CStatement::ColumnInteger(int index) const {
    return sqlite3_column_int64(m_stmt, index);
}

double CStatement::ColumnReal(int index) const {
    return sqlite3_column_double(m_stmt, index);
}

std::string_view CStatement::ColumnBytes(int index) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_stmt, index));
    const int size = sqlite3_column_bytes(m_stmt, index);
    return bytes ? std::string_view(bytes, static_cast<size_t>(size)) : std::string_view();
}

} // namespace veltrona
