// Upgrades version-2.2 databases whose one construction work holds one-layer sheets of 50
// measured rows each (surface, binder and base course on sheets of their own, as version 2.2
// kept them), up to 50,000 rows on 1,000 sheets; prints the time of each size and the time
// per 1,000 rows, which must stay flat as the rows grow (the merge is linear).
#include "core/db.h"
#include "core/delivered_database.h"
#include "core/upgrade/update_check.h"
#include "tests/upgrade/old_database.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

constexpr int kRowsPerSheet = 50;
// Each group of sheets covers 50 running numbers: DS, BS and TS on three sheets.
constexpr int kSheetsPerGroup = 3;

class CAgreeingDialog : public IUpdateDialog {
public:
    bool AskForUpdate() override { return true; }
    void ShowStatus(const std::string&) override {}
};

void FillSheets(CDatabase& db, int sheets) {
    CBatch batch(db);
    test::InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Value{std::int64_t{1}}}});
    CStatement sheet =
        db.Prepare("INSERT INTO Aufmassblatt (Aufmassblatt_ID, Bauleistung_ID, LfdNr, Teilleistung1, "
                   "Teilleistung2, Teilleistung3) VALUES (?1, 1, ?1, ?2, ?3, ?4)");
    CStatement row =
        db.Prepare("INSERT INTO Messung (Aufmassblatt_ID, LfdNr, Bemerkungen, Schicht1, Schicht2, "
                   "Schicht3) VALUES (?1, ?2, '', ?3, ?4, ?5)");
    const char* const texts[kSheetsPerGroup] = {"AB", "Abi1", "ATS"};
    for (int s = 0; s < sheets; ++s) {
        const int layer = s % kSheetsPerGroup;
        sheet.Reset();
        sheet.Bind(1, Value{std::int64_t{s}});
        for (int column = 0; column < 3; ++column)
            sheet.Bind(2 + column, Value{std::string(column == layer ? texts[column] : "")});
        sheet.Run();
        const int firstNumber = (s / kSheetsPerGroup) * kRowsPerSheet + 1;
        for (int r = 0; r < kRowsPerSheet; ++r) {
            row.Reset();
            row.Bind(1, Value{std::int64_t{s}}).Bind(2, Value{static_cast<double>(firstNumber + r)});
            for (int column = 0; column < 3; ++column)
                row.Bind(3 + column, Value{column == layer ? 4.0 + 4.0 * column + 0.1 * (r % 10) : 0.0});
            row.Run();
        }
    }
    batch.Commit();
}

double UpgradeSeconds(const fs::path& folder, const std::string& reference, int sheets) {
    const std::string path = (folder / ("v22_" + std::to_string(sheets) + ".mdb")).string();
    test::MakeOldDatabase(path, reference, 22);
    CDatabase db;
    db.Open(path, CDb::DefaultPassword());
    FillSheets(db, sheets);
    CSilentPrompt prompt;
    CAgreeingDialog dialog;
    const auto start = std::chrono::steady_clock::now();
    const UpdateOutcome outcome = CUpdateCheck(db, prompt, dialog).Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (outcome != UpdateOutcome::Upgraded)
        std::printf("upgrade failed: %s\n", prompt.Messages().c_str());
    return seconds;
}

} // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / "veltrona_upgrade_bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string reference = (folder / "Veltrona.mdb").string();
    CreateDeliveredDatabase(reference, CDb::DefaultPassword());
    std::printf("%8s %8s %10s %14s\n", "sheets", "rows", "seconds", "ms/1000 rows");
    for (int sheets : {250, 500, 1000}) {
        const double seconds = UpgradeSeconds(folder, reference, sheets);
        const int rows = sheets * kRowsPerSheet;
        std::printf("%8d %8d %10.3f %14.2f\n", sheets, rows, seconds, seconds * 1000.0 * 1000.0 / rows);
    }
    fs::remove_all(folder);
    return 0;
}
