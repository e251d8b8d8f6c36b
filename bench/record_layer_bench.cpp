// Stores 100,000 measured rows with their measuring points through the record layer inside
// one batch, and the same rows with plain prepared statements in one transaction; prints
// both times and their ratio (target: within 3x), the time of reading every row back by its
// key, then the open and save times of a database of that size.
#include "core/db.h"
#include "core/delivered_database.h"
#include "core/document.h"
#include "core/settings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

// The same row count drives the record-layer store, the plain store and the read loop, so the
// ratio compares equal amounts of work.
constexpr int kRows = 100000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Builds measured row i with LfdNr i+1 and Station i * 0.02; for example, i = 12 gives LfdNr 13,
// Station 0.24 and Schicht1 4.0 + (12 % 10) * 0.1 = 4.2.
CMessung Row(int sheetId, int i) {
    CMessung row;
    row.Aufmassblatt_ID = sheetId;
    row.LfdNr = static_cast<float>(i + 1);
    row.Station = static_cast<float>(i) * 0.02f;
    row.Schicht1 = 4.0f + static_cast<float>(i % 10) * 0.1f;
    row.Schicht2 = 12.0f;
    return row;
}

struct SRecordTimes {
    double store = 0;
    double readByKey = 0;
};

// The project, work and sheet are added before the clock starts, so the stored rows have parent
// ids and only the row stores are timed.
SRecordTimes StoreThroughRecordLayer(const std::string& path) {
    CSilentPrompt prompt;
    CDb db(prompt);
    db.Open(path, true);
    CBaumassnahme project;
    db.Add(project);
    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    db.Add(work);
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = work.Bauleistung_ID;
    db.Add(sheet);
    const auto start = std::chrono::steady_clock::now();
    {
        // Commit runs inside the timed span, so the store time includes writing the batch out.
        CBatch batch(db.Database());
        bool written = false;
        for (int i = 0; i < kRows; ++i)
            db.StoreMessung(Row(sheet.Aufmassblatt_ID, i), work.Bauleistung_ID, CMesspunktSatz{}, written);
        batch.Commit();
    }
    SRecordTimes times;
    times.store = Seconds(start);
    // Single reads by key, as imports and exports make them for every list entry they look up.
    const auto readStart = std::chrono::steady_clock::now();
    // One row object is reused for every lookup, so the loop measures the reads rather than object
    // construction.
    CMessung row;
    for (int i = 0; i < kRows; ++i)
        if (!db.Get({Value{std::int64_t{sheet.Aufmassblatt_ID}}, Value{double(i + 1)}}, row))
            std::abort();
    times.readByKey = Seconds(readStart);
    db.Close();
    return times;
}

// Stores the same rows as the record layer, but with fixed literals for every column not bound and
// 0 as the sheet and work id. All of it runs in one explicit transaction.
double StorePlain(const std::string& path) {
    CDatabase db;
    db.Open(path, CDb::DefaultPassword());
    const auto start = std::chrono::steady_clock::now();
    db.Execute("BEGIN");
    // Both statements are prepared once, outside the loop; each row only resets and rebinds them.
    CStatement row = db.Prepare("INSERT INTO Messung (Aufmassblatt_ID, LfdNr, Bemerkungen, Schicht1, Schicht2, "
                                "Schicht3, Schicht4, Schicht5, HoeheDecke, HoeheDeckbuch, Hoehe3, Hoehe4, Hoehe5, "
                                "LageZurAchse) VALUES (?1, ?2, '', ?3, ?4, 0, 0, 0, 0, 0, 0, 0, 0, -99999999)");
    CStatement point = db.Prepare("INSERT INTO Messpunkt (Bauleistung_ID, LfdNr, Station, LZA, Flaeche_BS, "
                                  "Flaeche_Decke, Flaeche_DS, Flaeche_Gesamt, Flaeche_TS, Flaeche_TS2, Bemerkungen) "
                                  "VALUES (0, ?1, ?2, '', 0, 0, 0, 0, 0, 0, '')");
    for (int i = 0; i < kRows; ++i) {
        const CMessung m = Row(0, i);
        // Reset comes before binding so that the statement prepared once can run again for the
        // next row.
        row.Reset();
        row.Bind(1, Value{std::int64_t{0}}).Bind(2, Value{double(m.LfdNr)});
        row.Bind(3, Value{double(m.Schicht1)}).Bind(4, Value{double(m.Schicht2)});
        row.Run();
        point.Reset();
        point.Bind(1, Value{double(m.LfdNr)}).Bind(2, Value{double(m.Station)});
        point.Run();
    }
    db.Execute("COMMIT");
    // Time is taken after COMMIT and before Close, which matches the record-layer span that ends
    // after the batch commit.
    const double seconds = Seconds(start);
    db.Close();
    return seconds;
}

} // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("veltrona-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "db");
    const std::string recordPath = (folder / "record.mdb").string();
    const std::string plainPath = (folder / "plain.mdb").string();
    // Both files start from the same delivered database, so neither store begins with more data
    // than the other.
    CreateDeliveredDatabase(recordPath, CDb::DefaultPassword());
    CreateDeliveredDatabase(plainPath, CDb::DefaultPassword());

    const SRecordTimes times = StoreThroughRecordLayer(recordPath);
    const double record = times.store;
    const double plain = StorePlain(plainPath);
    std::printf("%d measured rows with measuring points\n", kRows);
    std::printf("record layer, one batch:      %8.3f s\n", record);
    std::printf("plain prepared statements:    %8.3f s\n", plain);
    // For example, 6 s for the record layer and 2 s for the plain path print 3.00, exactly the
    // target.
    std::printf("ratio record layer / plain:   %8.2f (target <= 3)\n", record / plain);
    std::printf("every row read by its key:    %8.3f s\n", times.readByKey);

    // Open sequence and save of a database of that size, through the document.
    fs::rename(recordPath, folder / "db" / "Veltrona.mdb");
    CSilentPrompt prompt;
    CMemorySettings settings;
    CVeltronaDoc document(prompt, settings);
    auto start = std::chrono::steady_clock::now();
    document.Start(folder.string());
    std::printf("open sequence (copy + open):  %8.3f s\n", Seconds(start));
    start = std::chrono::steady_clock::now();
    document.Save();
    std::printf("save:                         %8.3f s\n", Seconds(start));
    document.Db().SetModified(false);
    document.Close();
    // Removes both databases and the db subfolder along with the temporary folder.
    fs::remove_all(folder);
    return 0;
}
