// Imports a device file of 200,000 readings and a levelling file of 50,000 records into a
// fresh database and prints the processor times and the peak memory. Each import also runs on half
// the input: the ratio of the two times shows whether the work grows linearly (about 2).
#include "core/db.h"
#include "core/delivered_database.h"
#include "exchange/d66_import.h"
#include "exchange/mit_import.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

constexpr int kReadings = 200000;
constexpr int kLevellingRecords = 50000;

// Processor time of the process (user and system): the machine is shared, and wall-clock
// time would measure the other processes as well.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Four places, two positions and two layer codes per station: every row is made from
// two readings, so the search for an existing row is exercised on every reading.
void WriteDeviceFile(const std::string& path, int readings) {
    std::ofstream out(path, std::ios::binary);
    out << "Nr;Datum;Zeit;Ort;Tiefe;Bemerkung;Code;Lage\r\n";
    for (int n = 0; n < readings; ++n) {
        const int station = n / 16; // metres
        out << n << ";12.05.2024;10:00;Ort" << (n / 4) % 4 << ':' << station / 1000 << " km" << station % 1000
            << " m;" << 40 + n % 7 << ";;" << (n % 2 == 0 ? "D" : "DB") << ';'
            << ((n / 2) % 2 == 0 ? "L" : "R") << ";\r\n";
    }
}

// Four levels at two points per station.
void WriteLevellingFile(const std::string& path, int records) {
    std::ofstream out(path, std::ios::binary);
    const int codes[] = {90, 80, 70, 20};
    const int heights[] = {250, 210, 130, 50};
    char line[128];
    for (int n = 0; n < records; ++n) {
        const int station = (n / 4) * 1000; // mm
        std::snprintf(line, sizeof line, "%7d%2d%9d  %8d%7d%8d%7d\r\n", 66, codes[n % 4], station, -350,
                      heights[n % 4], 350, heights[n % 4] + 1);
        out << line;
    }
}

int AddWork(CDb& db, float end) {
    CBaumassnahme project;
    project.Name = "Bench";
    db.Add(project);
    CLZA scheme;
    scheme.LZA = "li ; re";
    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.Name = "Fahrbahn";
    work.LZA_ID = static_cast<std::int16_t>(db.FindOrAddListRow(scheme));
    work.Station_Ende = end;
    work.Deckschicht_ID = work.Binderschicht_ID = work.Tragschicht2_ID = 1;
    db.Add(work);
    return work.Bauleistung_ID;
}

double ImportDevice(CDb& db, const fs::path& folder, int readings, int& rows) {
    const std::string path = (folder / "bench.mit").string();
    WriteDeviceFile(path, readings);
    const int work = AddWork(db, 100);
    const double start = CpuSeconds();
    const CMITImportResult result = ImportDeviceFile(db, work, path);
    const double seconds = CpuSeconds() - start;
    rows = 0;
    for (const CMITSheetResult& sheet : result.sheets)
        rows += sheet.rows;
    return seconds;
}

double ImportLevellingFile(CDb& db, const fs::path& folder, int records, int& rows) {
    const std::string path = (folder / "bench.d66").string();
    WriteLevellingFile(path, records);
    const int work = AddWork(db, 100);
    const double start = CpuSeconds();
    d66Liste list;
    list.AddFile(path);
    list.Prepare();
    const CLevellingImportResult result = ImportLevelling(db, work, list, FileModificationTime(path));
    const double seconds = CpuSeconds() - start;
    rows = result.rows;
    return seconds;
}

} // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("veltrona_import_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string dbPath = (folder / "temp.mdb").string();
    CreateDeliveredDatabase(dbPath, CDb::DefaultPassword());
    CSilentPrompt prompt;
    CDb db(prompt);
    if (!db.Open(dbPath, true)) {
        std::fprintf(stderr, "database does not open\n");
        return 1;
    }
    int rows = 0;
    const double deviceHalf = ImportDevice(db, folder, kReadings / 2, rows);
    const double device = ImportDevice(db, folder, kReadings, rows);
    std::printf("device file: %d readings, %d rows in %.2f s processor time (half: %.2f s, ratio %.2f)\n",
                kReadings, rows, device, deviceHalf, device / deviceHalf);
    const double levellingHalf = ImportLevellingFile(db, folder, kLevellingRecords / 2, rows);
    const double levelling = ImportLevellingFile(db, folder, kLevellingRecords, rows);
    std::printf("levelling file: %d records, %d rows in %.2f s processor time (half: %.2f s, ratio %.2f)\n",
                kLevellingRecords, rows, levelling, levellingHalf, levelling / levellingHalf);
    std::printf("peak memory: %ld MB\n", PeakMegabytes());
    db.Close();
    fs::remove_all(folder);
    return 0;
}
