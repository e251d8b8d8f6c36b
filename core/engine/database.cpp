/*
 * Wraps one SQLCipher connection. Open and OpenReadOnly open the file and key it, then find the
 * page size through FirstRead. EngineErrorOf turns engine codes into CEngineError with texts for
 * the user. Batches are nested savepoints named after their depth, and each registered observer
 * hears when one begins, commits or rolls back. CBatch rolls its level back unless Commit is
 * called, and Close rolls back every level still open.
 */
#include "core/engine/database.h"

#include "core/engine/engine_error.h"
#include "core/engine/sqlite.h"
#include "core/system_reason.h"

#include <cerrno>

namespace veltrona {

namespace {

// "Die Datenbank /pfad/temp.mdb kann nicht geschrieben werden: kein Speicherplatz mehr frei."
std::string MediumErrorText(sqlite3* db, int code) {
    // This is the OS error of the last failure; when it is 0, one is chosen from the primary code:
    // SQLITE_FULL gives ENOSPC, SQLITE_READONLY gives EROFS, and anything else gives EIO.
    int systemError = sqlite3_system_errno(db);
    const int primary = code & 0xff;
    if (systemError == 0)
        systemError = primary == SQLITE_FULL ? ENOSPC : primary == SQLITE_READONLY ? EROFS : EIO;
    const char* file = sqlite3_db_filename(db, "main");
    // The space goes with the name, so a connection without a file name still reads "Die Datenbank
    // kann nicht …" with no double space.
    const std::string name = file && *file ? std::string(" ") + file : std::string();
    // SQLITE_CANTOPEN means opening failed and the two short-read codes mean reading failed; every
    // other code, including SQLITE_FULL and SQLITE_READONLY, is reported as a failed write.
    const char* action = primary == SQLITE_CANTOPEN                                     ? "geöffnet"
                         : code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ ? "gelesen"
                                                                                        : "geschrieben";
    return "Die Datenbank" + name + " kann nicht " + action + " werden: " + SystemReason(systemError) + ".";
}

} // namespace

CEngineError EngineErrorOf(sqlite3* db, const std::string& source) {
    // A null handle means sqlite3_open_v2 could not even allocate one, so it is reported as out of
    // memory.
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    std::string description = db ? sqlite3_errmsg(db) : "out of memory";
    // Extended codes carry the primary code in their low byte; for example, SQLITE_IOERR_READ
    // masks to SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        description =
            "Die Datei ist keine Veltrona-Datenbank, sie ist beschädigt, oder das Datenbank-Passwort "
            "ist falsch.";
        break;
    case SQLITE_CORRUPT:
        description = "Die Datenbankdatei ist beschädigt.";
        break;
    // The file or its medium failed: the user must learn which file and why.
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        // Medium failures return at once with their own text and the extra true argument; the
        // other cases keep sqlite3_errmsg's text unless it is replaced below.
        return CEngineError(code, "SQLCipher." + source, MediumErrorText(db, code), true);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        description = "Die Datenbank wird von einem anderen Programm benutzt.";
        break;
    case SQLITE_NOMEM:
        description = "Es ist nicht genug Arbeitsspeicher vorhanden.";
        break;
    default:
        break;
    }
    return CEngineError(code, "SQLCipher." + source, description);
}

namespace {

void SetPageSize(sqlite3* db, int size) {
    const std::string sql = "PRAGMA cipher_page_size = " + std::to_string(size);
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EngineErrorOf(db, "Execute");
}

// Runs sql, the first statement that reads the file, with the page size first. Files of
// earlier versions have kEarlierPageSize, and the cipher only tells the page size by refusing
// the first read: then sql runs again with the other size, on the same key derivation.
void FirstRead(sqlite3* db, const char* sql, int first) {
    SetPageSize(db, first);
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    // Only SQLITE_NOTADB, the cipher's refusal, leads to a second try; any other failure is thrown
    // at once.
    if ((sqlite3_extended_errcode(db) & 0xff) != SQLITE_NOTADB)
        throw EngineErrorOf(db, "Step");
    // The retry uses the other size: after kPageSize it tries kEarlierPageSize, and after any
    // other first size, such as a create size, it tries kPageSize.
    SetPageSize(db, first == CDatabase::kPageSize ? CDatabase::kEarlierPageSize : CDatabase::kPageSize);
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EngineErrorOf(db, "Step");
}

} // namespace

CDatabase::~CDatabase() {
    Close();
}

void CDatabase::Open(const std::string& path, const std::string& password, bool create, int pageSize) {
    // Any earlier connection is closed first, so one object never holds two handles.
    Close();
    sqlite3* db = nullptr;
    // A connection belongs to the one thread that opened it, so the engine need not lock and
    // unlock it around every call (every column read of every row).
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    // The error is read from the handle before it is closed; a null handle is handled by
    // EngineErrorOf.
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        CEngineError error = EngineErrorOf(db, "Open");
        sqlite3_close(db);
        throw error;
    }
    // m_db is set before the try block because Execute works on m_db.
    m_db = db;
    m_path = path;
    try {
        // The key must be set before the first read, or the file cannot be decrypted.
        if (sqlite3_key(db, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
            throw EngineErrorOf(db, "Open");
        // In this locking mode the connection keeps the locks it has taken after COMMIT instead of
        // releasing them.
        Execute("PRAGMA locking_mode = EXCLUSIVE");
        // Reading the schema proves the key; taking the write lock makes the file ours alone.
        FirstRead(db, "BEGIN IMMEDIATE", create ? pageSize : kPageSize);
        Execute("SELECT count(*) FROM sqlite_master");
        Execute("COMMIT");
    } catch (...) {
        // The handle is closed directly and the members are reset, so a failed Open leaves the
        // object closed.
        sqlite3_close(m_db);
        m_db = nullptr;
        m_path.clear();
        throw;
    }
}

void CDatabase::OpenReadOnly(const std::string& path, const std::string& password) {
    Close();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        CEngineError error = EngineErrorOf(db, "Open");
        sqlite3_close(db);
        throw error;
    }
    m_db = db;
    m_path = path;
    // This sets no exclusive locking mode and begins no transaction, so the file is only read.
    // Close in the catch below resets this flag.
    m_readOnly = true;
    try {
        if (sqlite3_key(db, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
            throw EngineErrorOf(db, "Open");
        FirstRead(db, "SELECT count(*) FROM sqlite_master", kPageSize);
    } catch (...) {
        Close();
        throw;
    }
}

void CDatabase::Close() {
    if (!m_db)
        return;
    // One ROLLBACK undoes the transaction under all nested savepoints; observers then hear
    // BatchRolledBack once per open level, which matches their BatchBegun calls.
    if (m_batchDepth > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (; m_batchDepth > 0; --m_batchDepth)
        for (IBatchObserver* observer : m_observers)
            observer->BatchRolledBack();
    // sqlite3_close_v2 lets the connection close only after any statements still open are
    // finalized.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
    m_readOnly = false;
}

void CDatabase::Execute(const std::string& sql) {
    CStatement statement(m_db, sql);
    statement.Run();
}

CStatement CDatabase::Prepare(const std::string& sql) {
    return CStatement(m_db, sql);
}

void CDatabase::AddColumn(const std::string& table, const ColumnDef& column,
                          const std::optional<std::string>& defaultValue) {
    // An existing column, matched without regard to case, makes this a no-op, so the upgrade steps
    // can run again.
    if (ColumnExists(table, column.name))
        return;
    std::string sql =
        "ALTER TABLE " + QuoteName(table) + " ADD COLUMN " + QuoteName(column.name) + " " + SqlTypeOf(column);
    const bool wholeNumber = column.type == ColumnType::Integer || column.type == ColumnType::Long;
    if (defaultValue && wholeNumber) {
        // The default is a decimal text of the upgrade steps; only digits and a sign may pass.
        std::string digits;
        // Only digits and a leading minus are kept: "-12x" gives "-12" and "1-2" gives "12". "" or
        // "-" adds no DEFAULT, and defaults for columns that are not whole numbers are dropped.
        for (char c : *defaultValue)
            if ((c >= '0' && c <= '9') || (c == '-' && digits.empty()))
                digits += c;
        if (!digits.empty() && digits != "-")
            sql += " DEFAULT " + digits;
    }
    Execute(sql);
}

bool CDatabase::TableExists(const std::string& table) {
    CStatement statement = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    statement.Bind(1, Value{table});
    return statement.Step();
}

std::vector<PhysicalColumn> CDatabase::Columns(const std::string& table) {
    std::vector<PhysicalColumn> columns;
    CStatement statement = Prepare("PRAGMA table_info(" + QuoteName(table) + ")");
    while (statement.Step())
        columns.push_back({AsText(statement.Column(1)), AsText(statement.Column(2))});
    return columns;
}

bool CDatabase::ColumnExists(const std::string& table, const std::string& column) {
    for (const auto& physical : Columns(table))
        if (sqlite3_stricmp(physical.name.c_str(), column.c_str()) == 0)
            return true;
    return false;
}

void CDatabase::BeginBatch() {
    // The first level is "batch1" and a nested one "batch2". The depth rises only after SAVEPOINT
    // succeeds, so a throw leaves the depth and the observers unchanged.
    Execute("SAVEPOINT batch" + std::to_string(m_batchDepth + 1));
    ++m_batchDepth;
    for (IBatchObserver* observer : m_observers)
        observer->BatchBegun();
}

void CDatabase::CommitBatch() {
    // Releasing a nested savepoint merges it into the level above; releasing the outermost one
    // commits its transaction.
    Execute("RELEASE batch" + std::to_string(m_batchDepth));
    --m_batchDepth;
    for (IBatchObserver* observer : m_observers)
        observer->BatchCommitted();
}

void CDatabase::RollbackBatch() {
    const std::string name = "batch" + std::to_string(m_batchDepth);
    // The results are not checked, so the method does not throw and CBatch's destructor can call
    // it. ROLLBACK TO undoes the changes but leaves the savepoint open, and RELEASE then removes
    // it.
    --m_batchDepth;
    sqlite3_exec(m_db, ("ROLLBACK TO " + name).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, ("RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
    for (IBatchObserver* observer : m_observers)
        observer->BatchRolledBack();
}

std::int64_t CDatabase::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

CBatch::CBatch(CDatabase& db) : m_db(db) {
    m_db.BeginBatch();
}

CBatch::~CBatch() {
    // After Close the batch is already rolled back, so the check on IsOpen prevents a second
    // rollback.
    if (m_open && m_db.IsOpen())
        m_db.RollbackBatch();
}

void CBatch::Commit() {
    // A second Commit does nothing.
    if (!m_open)
        return;
    m_db.CommitBatch();
    m_open = false;
}

std::string QuoteName(const std::string& name) {
    // Embedded quotes are doubled: a"b becomes "a""b".
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

} // namespace veltrona
