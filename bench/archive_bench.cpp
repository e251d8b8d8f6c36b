// Exports a project with 100,000 measured rows (and their measuring points) to an archive and
// imports it into a fresh database, each in a process of its own; prints both times and the
// memory each adds against the archive's size (targets: export at most 1.5x, import under
// 1.5x), and in the same run the times of the plain work each is measured against: a bulk
// insert of the same rows with prepared statements (target: import within 3x), and reading
// the rows and writing the same bytes (target: export within 2x).
#include "core/db.h"
#include "core/delivered_database.h"
#include "core/record_insert.h"
#include "exchange/archive_export.h"
#include "exchange/archive_import.h"
#include "large_project.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

constexpr int kSheets = 100;
constexpr int kRowsPerSheet = 1000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The resident memory of this process now, in kB.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// The import alone, in a process of its own, so that its peak memory is not the export's:
// what the import adds to the memory of an opened database, against the archive's size.
int ImportOnly(const std::string& archive, const std::string& target, double plainInsertSeconds) {
    CSilentPrompt prompt;
    CDb db(prompt);
    db.Open(target, true);
    CDefaultArchiveQuestions questions;
    const long before = ResidentKilobytes();
    const auto start = std::chrono::steady_clock::now();
    const CArchiveImportResult result = ImportArchiveFile(db, archive, questions);
    const double seconds = Seconds(start);
    if (result.status != ArchiveImportStatus::Imported)
        return 1;
    const double added = static_cast<double>(PeakMegabytes() * 1024 - before) / 1024.0;
    const double archiveMb = static_cast<double>(fs::file_size(archive)) / (1024.0 * 1024.0);
    std::printf("import:                            %8.3f s\n", seconds);
    std::printf("plain bulk insert of the rows:     %8.3f s\n", plainInsertSeconds);
    std::printf("ratio import / plain:              %8.2f (target <= 3)\n", seconds / plainInsertSeconds);
    std::printf("memory added by the import:        %8.1f MB (peak %ld MB)\n", added, PeakMegabytes());
    std::printf("ratio import memory / archive:     %8.2f (target < 1.5, database cache included)\n",
                added / archiveMb);
    return 0;
}

// The plain work an import is measured against: the same sheets, rows and points inserted
// with prepared statements in one transaction.
double PlainInsert(const std::string& path) {
    CreateDeliveredDatabase(path, CDb::DefaultPassword());
    CDatabase db;
    db.Open(path, CDb::DefaultPassword());
    const auto start = std::chrono::steady_clock::now();
    db.Execute("BEGIN");
    CStatement sheet =
        db.Prepare("INSERT INTO Aufmassblatt (Aufmassblatt_ID, Bauleistung_ID, LfdNr) VALUES (?1, 0, ?2)");
    CStatement row =
        db.Prepare("INSERT INTO Messung (Aufmassblatt_ID, LfdNr, Bemerkungen, Schicht1, Schicht2, "
                   "Schicht3, Schicht4, Schicht5, HoeheDecke, HoeheDeckbuch, Hoehe3, Hoehe4, Hoehe5, "
                   "LageZurAchse) VALUES (?1, ?2, ?3, ?4, ?5, 0, 0, 0, 0, 0, 0, 0, 0, -99999999)");
    CStatement point =
        db.Prepare("INSERT INTO Messpunkt (Bauleistung_ID, LfdNr, Station, LZA, Flaeche_BS, "
                   "Flaeche_Decke, Flaeche_DS, Flaeche_Gesamt, Flaeche_TS, Flaeche_TS2, Bemerkungen) "
                   "VALUES (0, ?1, ?2, ?3, 0, 0, 0, 0, 0, 0, '')");
    for (int s = 0; s < kSheets; ++s) {
        sheet.Reset();
        sheet.Bind(1, Value{std::int64_t{s}}).Bind(2, Value{std::int64_t{s + 1}}).Run();
        for (int r = 0; r < kRowsPerSheet; ++r) {
            const int n = s * kRowsPerSheet + r;
            const CMessung m = LargeProjectRow(s, n);
            row.Reset();
            row.Bind(1, Value{std::int64_t{s}}).Bind(2, Value{double(m.LfdNr)}).Bind(3, Value{m.Bemerkungen});
            row.Bind(4, Value{double(m.Schicht1)}).Bind(5, Value{double(m.Schicht2)}).Run();
            const CMesspunktSatz p = LargeProjectPoint(0, n);
            point.Reset();
            point.Bind(1, Value{double(p.LfdNr)})
                .Bind(2, Value{double(p.Station)})
                .Bind(3, Value{p.LZA})
                .Run();
        }
    }
    db.Execute("COMMIT");
    return Seconds(start);
}

// The plain work an export is measured against: read every row and point, write the bytes.
double PlainReadAndWrite(const std::string& dbPath, const std::string& bytes, const std::string& outPath) {
    CDatabase db;
    db.Open(dbPath, CDb::DefaultPassword());
    const auto start = std::chrono::steady_clock::now();
    volatile double sink = 0;
    for (const char* sql : {"SELECT * FROM Messung ORDER BY Aufmassblatt_ID, LfdNr",
                            "SELECT * FROM Messpunkt ORDER BY Bauleistung_ID, LfdNr"}) {
        CStatement rows = db.Prepare(sql);
        while (rows.Step())
            for (int i = 0; i < rows.ColumnCount(); ++i)
                sink = sink + AsReal(rows.Column(i));
    }
    std::ofstream(outPath, std::ios::binary) << bytes;
    const double seconds = Seconds(start);
    return seconds;
}

// The export alone, in a process of its own: prints its time, the resident memory before it
// and the peak (kB) for the parent to read.
int ExportOnly(const std::string& source, const std::string& archive) {
    CSilentPrompt prompt;
    CDb db(prompt);
    if (!db.Open(source, true))
        return 1;
    const long before = ResidentKilobytes();
    const auto start = std::chrono::steady_clock::now();
    if (!WriteProjectArchiveFile(db, 0, archive))
        return 1;
    const double seconds = Seconds(start);
    std::printf("%.6f %ld %ld\n", seconds, before, PeakMegabytes() * 1024);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--export-only")
        return ExportOnly(argv[2], argv[3]);
    if (argc == 5 && std::string(argv[1]) == "--import-only")
        return ImportOnly(argv[2], argv[3], std::stod(argv[4]));
    const fs::path folder =
        fs::temp_directory_path() / ("veltrona-archive-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string source = (folder / "source.mdb").string();
    const std::string target = (folder / "target.mdb").string();
    const std::string plain = (folder / "plain.mdb").string();
    const std::string archive = (folder / "projekt.edx").string();
    BuildLargeProject(source, kSheets, kRowsPerSheet);
    std::printf("%d measured rows with measuring points in %d sheets\n", kSheets * kRowsPerSheet, kSheets);

    // The export in a process of its own, so that its peak memory is not the source's build.
    const std::string self = "'" + fs::read_symlink("/proc/self/exe").string() + "'";
    double exportSeconds = 0;
    long exportBeforeKb = 0, exportPeakKb = 0;
    {
        const std::string command = self + " --export-only '" + source + "' '" + archive + "'";
        FILE* child = ::popen(command.c_str(), "r");
        const bool read =
            child && std::fscanf(child, "%lf %ld %ld", &exportSeconds, &exportBeforeKb, &exportPeakKb) == 3;
        if (!child || ::pclose(child) != 0 || !read)
            return 1;
    }
    std::string bytes;
    {
        std::ifstream in(archive, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const double readWrite = PlainReadAndWrite(source, bytes, (folder / "copy.edx").string());
    std::printf("archive size:                      %8.1f MB\n", static_cast<double>(bytes.size()) / 1e6);
    std::printf("export:                            %8.3f s\n", exportSeconds);
    std::printf("plain read rows + write bytes:     %8.3f s\n", readWrite);
    std::printf("ratio export / plain:              %8.2f (target <= 2)\n", exportSeconds / readWrite);
    const double exportAdded = static_cast<double>(exportPeakKb - exportBeforeKb) / 1024.0;
    const double archiveMb = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    std::printf("memory added by the export:        %8.1f MB (peak %ld MB)\n", exportAdded,
                exportPeakKb / 1024);
    std::printf("ratio export memory / archive:     %8.2f (target <= 1.5, database cache included)\n",
                exportAdded / archiveMb);

    std::string().swap(bytes);
    const double insert = PlainInsert(plain);
    CreateDeliveredDatabase(target, CDb::DefaultPassword());
    std::fflush(stdout);
    const std::string command =
        self + " --import-only '" + archive + "' '" + target + "' " + std::to_string(insert);
    const int status = std::system(command.c_str());
    fs::remove_all(folder);
    return status == 0 ? 0 : 1;
}
