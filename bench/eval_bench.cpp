// Evaluates a construction work of 100,000 measured rows on 50 sheets (with objects) and,
// in the same run, only reads the same rows from the database; prints both times, their
// ratio (target: building and selecting the whole range within 2x of the plain read) and
// the peak memory (target: under 250 MB).
#include "core/db.h"
#include "core/delivered_database.h"
#include "eval/auswertung.h"
#include "eval/messpunkt_builder.h"
#include "large_work.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Processor time of this process: on a busy machine the wall-clock times swing, this does not.
double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kB on Linux
}

} // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("veltrona_eval_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "temp.mdb").string();
    CreateDeliveredDatabase(path, CDb::DefaultPassword());
    CSilentPrompt prompt;
    CDb db(prompt);
    if (!db.Open(path, true)) {
        std::fprintf(stderr, "database does not open\n");
        return 1;
    }
    const auto stored = std::chrono::steady_clock::now();
    const int workId = BuildLargeWork(db);
    std::printf("fixture: %d rows on %d sheets, %d objects, stored in %.2f s\n",
                kLargeWorkSheets * kLargeWorkRowsPerSheet, kLargeWorkSheets, kLargeWorkObjects,
                Seconds(stored));

    // Best of several rounds, wall clock and processor time of each part.
    struct Best {
        double wall = 1e9, cpu = 1e9;
        void Take(std::chrono::steady_clock::time_point start, double cpuStart) {
            wall = std::min(wall, Seconds(start));
            cpu = std::min(cpu, CpuSeconds() - cpuStart);
        }
    } rowsOnly, everything, evaluation;
    size_t rows = 0, points = 0;
    int lines = 0;
    std::string mean;
    const Value work{std::int64_t{workId}};
    for (int round = 0; round < kRounds; ++round) {
        // 1. Only the measured rows: every sheet's rows by running number, as records.
        auto start = std::chrono::steady_clock::now();
        double cpu = CpuSeconds();
        rows = 0;
        for (const CAufmassblatt& sheet : db.Select<CAufmassblatt>("Bauleistung_ID", work, "Aufmassblatt_ID"))
            rows +=
                db.Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{sheet.Aufmassblatt_ID}}, "LfdNr")
                    .size();
        rowsOnly.Take(start, cpu);

        // 2. Every record the evaluation reads, read the way it reads them: the work, its
        //    sheets and rows, its measuring points (one pass) and its objects.
        start = std::chrono::steady_clock::now();
        cpu = CpuSeconds();
        CBauleistung record;
        db.Get(workId, record);
        for (const CAufmassblatt& sheet : db.Select<CAufmassblatt>("Bauleistung_ID", work, "Aufmassblatt_ID"))
            db.Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{sheet.Aufmassblatt_ID}}, "LfdNr");
        points = ReadMesspunktSaetze(db, workId).size();
        db.LoadObjects(workId);
        everything.Take(start, cpu);

        // 3. Build the evaluation and select the whole range.
        start = std::chrono::steady_clock::now();
        cpu = CpuSeconds();
        CAuswertung result;
        result.BuildEvaluation(db, workId);
        result.SelectRange(0, result.Count() - 1);
        evaluation.Take(start, cpu);
        lines = result.Count();
        mean = result.GridText(GridRow::C, AuswSpalte::DS);
    }
    std::printf("read rows:   %zu measured rows in %.3f s, processor %.3f s\n", rows, rowsOnly.wall,
                rowsOnly.cpu);
    std::printf(
        "read all:    the same rows, %zu measuring points, sheets, objects in %.3f s, processor %.3f s\n",
        points, everything.wall, everything.cpu);
    std::printf("evaluation:  %d lines in %.3f s, processor %.3f s, DS mean %s (best of %d rounds each)\n",
                lines, evaluation.wall, evaluation.cpu, mean.c_str(), kRounds);
    std::printf("ratio to read rows: %.2f, processor %.2f\n", evaluation.wall / rowsOnly.wall,
                evaluation.cpu / rowsOnly.cpu);
    std::printf("ratio to read all:  %.2f, processor %.2f (target: at most 2)\n",
                evaluation.wall / everything.wall, evaluation.cpu / everything.cpu);
    std::printf("peak memory: %ld MB (target: under 250 MB)\n", PeakMegabytes());
    db.Close();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
