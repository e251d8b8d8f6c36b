// Evaluation output of a construction work with 100,000 measured rows: builds the database
// once, then evaluates it and writes the JSON document and the spreadsheet table as
// `veltrona-cli evaluate --json` and `--csv` do. Prints the time of each step and the peak
// memory of the process after it (getrusage ru_maxrss; a peak never goes down, so run
// `bench_output json` and `bench_output csv` separately for the peak of one output alone).
#include "core/db.h"
#include "core/delivered_database.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "eval/evaluate_work.h"
#include "exchange/auswertung_json.h"
#include "exchange/auswertung_table.h"
#include "exchange/datei.h"
#include "exchange/output_file.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

constexpr int kRows = 100000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

rusage Usage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double CpuSeconds() {
    const rusage usage = Usage();
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall time and processor time: on a shared machine the wall time alone says little.
struct SStart {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = CpuSeconds();
};

void Report(const char* step, const SStart& start, const std::string& file = {}) {
    std::printf("%-28s %8.3f s (cpu %7.3f s)   peak %7ld KiB", step, Seconds(start.wall),
                CpuSeconds() - start.cpu, Usage().ru_maxrss);
    if (!file.empty())
        std::printf("   %8.1f MiB written", static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0));
    std::printf("\n");
}

// Surface course 4.0 cm on binder 8.0 cm; every tenth point under a limit, so that the
// deduction has lines too.
int BuildWork(CDb& db) {
    CBaumassnahme project;
    project.Name = "Benchmark";
    db.Add(project);
    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.Name = "100000 Zeilen";
    work.Deckschicht_ID = 5;
    work.Binderschicht_ID = 3;
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Station_Ende = static_cast<float>(kRows) * 0.02f;
    work.autom_Berechnung = true;
    db.Add(work);
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = work.Bauleistung_ID;
    sheet.MessType1 = 1; // DS
    sheet.MessType2 = 2; // BS
    db.Add(sheet);
    CBatch batch(db.Database());
    bool written = false;
    for (int i = 0; i < kRows; ++i) {
        CMessung row;
        row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        row.LfdNr = static_cast<float>(i + 1);
        row.Station = static_cast<float>(i) * 0.02f;
        row.Schicht1 = 3.5f + static_cast<float>(i % 10) * 0.1f;
        row.Schicht2 = 7.5f + static_cast<float>(i % 7) * 0.2f;
        row.Bemerkungen = i % 100 == 0 ? "ca. 5 cm" : "";
        db.StoreMessung(row, work.Bauleistung_ID, CMesspunktSatz{}, written);
    }
    batch.Commit();
    return work.Bauleistung_ID;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "both";
    const fs::path folder =
        fs::temp_directory_path() / ("veltrona-output-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string dbPath = (folder / "Veltrona.mdb").string();
    CreateDeliveredDatabase(dbPath, CDb::DefaultPassword());
    CSilentPrompt prompt;
    {
        CDb db(prompt);
        if (!db.Open(dbPath, true)) {
            std::fprintf(stderr, "database does not open\n");
            return 1;
        }
        SStart start;
        const int workId = BuildWork(db);
        Report("build database", start);

        start = SStart{};
        CAuswertung auswertung;
        CAbzug abzug;
        EvaluateWork(db, workId, SRangeChoice{}, auswertung, &abzug);
        Report("evaluate (lines, deduction)", start);
        std::printf("  %d lines, %zu deduction lines, %zu compensation lines\n", auswertung.Count(),
                    abzug.m_Zeilen.size(), abzug.m_AusgleichZeilen.size());

        if (mode != "csv") {
            const std::string out = (folder / "out.json").string();
            start = SStart{};
            WriteOutput(out, [&](std::ostream& stream) {
                CAuswertungJsonWriter writer(stream);
                writer.AddWork(auswertung, abzug);
                return writer.Finish();
            });
            Report("write JSON", start, out);
        }
        if (mode != "json") {
            const std::string out = (folder / "out.csv").string();
            start = SStart{};
            CDatei file(out);
            WriteEvaluationTable(auswertung, &file, nullptr, prompt);
            Report("write CSV", start, out);
        }
        db.Close();
    }
    fs::remove_all(folder);
    return 0;
}
