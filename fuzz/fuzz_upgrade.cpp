// Upgrade of a database file with any stored values: the bytes choose the old version and
// rows of the tables the data steps read. The upgrade either ends at "4.0" or leaves the
// file's version as it was, and never crashes.
#include "core/delivered_database.h"
#include "core/engine/database.h"
#include "core/engine/engine_error.h"
#include "core/schema.h"
#include "core/upgrade/update_check.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace veltrona;

class CAgreeingDialog : public IUpdateDialog {
public:
    bool AskForUpdate() override { return true; }
    void ShowStatus(const std::string&) override {}
};

const char* const kTables[] = {"Bauleistung", "Aufmassblatt", "Messung",  "Messpunkt",   "Abrechnungsbereich",
                               "ZTVT",        "ZTV_Asphalt",  "Gegenpol", "Messmethode", "TPD"};

class CBytes {
public:
    CBytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    std::uint8_t Next() { return m_pos < m_size ? m_data[m_pos++] : 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Few distinct values, so that keys and running numbers collide as in real files.
Value NextValue(CBytes& bytes) {
    static const double kReals[] = {0.0, -1.0, 1.0, 2.0, 2.5, 4.2, 1e300, -1e300, 3.0e9, -0.0};
    const std::uint8_t kind = bytes.Next();
    switch (kind % 4) {
    case 0:
        return Value{};
    case 1:
        return Value{static_cast<std::int64_t>(static_cast<std::int8_t>(bytes.Next()))};
    case 2:
        return Value{kReals[bytes.Next() % 10]};
    default: {
        std::string text;
        for (int length = bytes.Next() % 8; length > 0; --length)
            text += static_cast<char>(bytes.Next());
        return Value{text};
    }
    }
}

// One database in memory for the whole run; every input works inside a batch that is
// rolled back, so the next one starts from the delivered rows again.
CDatabase& Delivered() {
    static CDatabase* db = [] {
        auto* opened = new CDatabase;
        opened->Open(":memory:", "fuzz", /*create=*/true);
        CreateSchema(*opened);
        SeedDeliveredRows(*opened);
        return opened;
    }();
    return *db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDatabase& db = Delivered();
    CBatch input(db);
    CBytes bytes(data, size);
    const std::string oldVersion =
        std::to_string(1 + bytes.Next() % 3) + "." + std::to_string(bytes.Next() % 10);
    db.Prepare("UPDATE Version SET VersNr = ?1").Bind(1, Value{oldVersion}).Run();
    while (!bytes.Empty()) {
        const TableDef& table = SchemaTable(kTables[bytes.Next() % std::size(kTables)]);
        std::string sql = "INSERT OR IGNORE INTO " + QuoteName(table.name) + " VALUES (";
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            sql += i > 0 ? ", ?" + std::to_string(i + 1) : "?1";
        CStatement insert = db.Prepare(sql + ")");
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            insert.Bind(static_cast<int>(i + 1), NextValue(bytes));
        insert.Run();
    }
    CSilentPrompt prompt;
    CAgreeingDialog dialog;
    const UpdateOutcome outcome = CUpdateCheck(db, prompt, dialog).Run();
    CStatement version = db.Prepare("SELECT VersNr FROM Version");
    version.Step();
    const std::string stored = AsText(version.Column(0));
    if (outcome == UpdateOutcome::Upgraded && stored != "4.0")
        std::abort();
    if (outcome == UpdateOutcome::Failed && stored != oldVersion)
        std::abort();
    return 0; // the input batch rolls back
}
