// The whole command "veltrona-cli evaluate --work ID --csv OUT" (start-up, opening the working
// copy, evaluation, compensation, deduction, writing the table), run as a child process, on
// two construction works of 100,000 measured rows each, in a database of its own: 50 sheets
// with 40 objects, and one long sheet with two positions per station. Each is set against
// one plain query that reads the same rows and their measuring points from the same database
// in this process. Prints both times, their ratio (target: at most 2) and the command's peak
// memory (target: under 120 MB) per shape. Runs each side several times, alternating, and
// keeps the best of each. With a folder as argument the databases are made there and kept,
// for a profiler to run the command.
#include "child_command.h"
#include "core/db.h"
#include "core/delivered_database.h"
#include "large_work.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;

// The command as a user types it.
SFigures RunCommand(const fs::path& cli, const fs::path& dbFolder, int workId, const fs::path& out) {
    return RunChild({cli.string(), "--db", dbFolder.string(), "evaluate", "--work", std::to_string(workId),
                     "--csv", out.string(), "--force"});
}

// Opens the database (one key derivation, as any reader needs) and steps once through every
// measured row of the work joined with its measuring point, reading every column.
SFigures PlainRead(const std::string& path, int workId, long& rows) {
    SFigures figures;
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    CDatabase db;
    db.Open(path, CDb::DefaultPassword());
    CStatement query = db.Prepare("SELECT m.*, p.* FROM Aufmassblatt a "
                                  "JOIN Messung m ON m.Aufmassblatt_ID = a.Aufmassblatt_ID "
                                  "LEFT JOIN Messpunkt p ON p.Bauleistung_ID = a.Bauleistung_ID "
                                  "AND p.LfdNr = m.LfdNr WHERE a.Bauleistung_ID = ?1 "
                                  "ORDER BY a.Aufmassblatt_ID, m.LfdNr");
    query.Bind(1, Value{std::int64_t{workId}});
    rows = 0;
    // Every value is taken as it comes (a number as a number, a text as a text): formatting
    // numbers as texts would make the read look slower than it is.
    double sum = 0;
    const int columns = query.ColumnCount();
    while (query.Step()) {
        ++rows;
        for (int i = 0; i < columns; ++i) {
            const Value value = query.Column(i);
            if (const auto* text = std::get_if<std::string>(&value))
                sum += static_cast<double>(text->size());
            else
                sum += AsReal(value);
        }
    }
    figures.wall = Since(start);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    figures.cpu = CpuOf(after) - CpuOf(before);
    figures.ok = sum != 0;
    return figures;
}

struct SShape {
    const char* name;
    const char* description;
    int (*build)(CDb& db);
};

const SShape kShapes[] = {
    {"sheets", "50 sheets of 2,000 rows, 40 objects", BuildLargeWork},
    {"long-sheet", "one sheet of 100,000 rows, positions \"li ; re\" 50 m apart, no objects",
     BuildLongSheetWork},
};

// Builds the shape's database in folder and measures it; false when the command failed.
bool MeasureShape(const SShape& shape, const fs::path& cli, const fs::path& folder, bool keep) {
    fs::create_directories(folder);
    const std::string master = (folder / "Veltrona.mdb").string();
    CreateDeliveredDatabase(master, CDb::DefaultPassword());
    int workId = -1;
    {
        CSilentPrompt prompt;
        CDb db(prompt);
        if (!db.Open(master, true)) {
            std::fprintf(stderr, "database does not open\n");
            return false;
        }
        workId = shape.build(db);
        db.Close();
    }
    const fs::path out = folder / "auswertung.csv";

    SFigures command{1e9, 1e9, 0, true};
    SFigures plain{1e9, 1e9, 0, true};
    long rows = 0;
    for (int round = 0; round < kRounds; ++round) {
        const SFigures run = RunCommand(cli, folder, workId, out);
        if (!run.ok) {
            std::fprintf(stderr, "veltrona-cli evaluate failed\n");
            return false;
        }
        command.wall = std::min(command.wall, run.wall);
        command.cpu = std::min(command.cpu, run.cpu);
        command.peakKb = std::max(command.peakKb, run.peakKb);
        const SFigures read = PlainRead(master, workId, rows);
        plain.wall = std::min(plain.wall, read.wall);
        plain.cpu = std::min(plain.cpu, read.cpu);
    }
    std::error_code ignored;
    std::printf("%s: %s; database %.1f MB, table %ju bytes\n", shape.name, shape.description,
                static_cast<double>(fs::file_size(master, ignored)) / 1e6,
                static_cast<std::uintmax_t>(fs::file_size(out, ignored)));
    std::printf("  plain query: %ld rows with points in %.3f s, processor %.3f s\n", rows, plain.wall,
                plain.cpu);
    std::printf("  command:     veltrona-cli evaluate --csv in %.3f s, processor %.3f s (best of %d)\n",
                command.wall, command.cpu, kRounds);
    std::printf("  ratio:       %.2f, processor %.2f (target: at most 2)\n", command.wall / plain.wall,
                command.cpu / plain.cpu);
    std::printf("  peak memory of the command: %ld MB (target: under 120 MB)\n", command.peakKb / 1024);
    if (keep)
        std::printf("  database kept: %s (work %d)\n", master.c_str(), workId);
    std::fflush(stdout);
    return true;
}

} // namespace

// Without argument both shapes; with a folder the databases are kept there; a shape's name
// after it measures that shape alone.
int main(int argc, char** argv) {
    const fs::path cli = CliBesideThisProgram();
    if (!fs::exists(cli)) {
        std::fprintf(stderr, "veltrona-cli not found beside this program: %s\n", cli.c_str());
        return 1;
    }
    const bool keep = argc > 1;
    const std::string only = argc > 2 ? argv[2] : "";
    const fs::path folder =
        keep ? fs::path(argv[1])
             : fs::temp_directory_path() / ("veltrona_cli_evaluate_bench_" + std::to_string(getpid()));
    bool ok = true;
    for (const SShape& shape : kShapes)
        if (only.empty() || only == shape.name)
            ok = MeasureShape(shape, cli, folder / shape.name, keep) && ok;
    std::error_code ignored;
    if (!keep)
        fs::remove_all(folder, ignored);
    return ok ? 0 : 1;
}
