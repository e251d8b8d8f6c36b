// What the undo history of stored edits costs on a large project: an archive of 100,000
// measured rows (with their measuring points) imported into a fresh database without and with
// the capture of the written rows, the undo and redo of that import, and a project delete
// without and with the capture. Prints times, the ratios (targets: the capture adds at most
// 30 % to the import, whose added rows need only their row ids, and at most doubles the
// delete, which copies every removed row) and the memory each step holds.
#include "core/db.h"
#include "core/delivered_database.h"
#include "edit/stored_step.h"
#include "edit/work_store.h"
#include "exchange/archive_export.h"
#include "exchange/archive_import.h"
#include "large_project.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

constexpr int kSheets = 100;
constexpr int kRowsPerSheet = 1000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

template <class Action> double Timed(Action&& action) {
    const auto start = std::chrono::steady_clock::now();
    if (!action())
        std::fprintf(stderr, "failed\n"), std::exit(1);
    return Seconds(start);
}

double Megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

struct SRun {
    double import = 0, deletion = 0, undo = 0, redo = 0;
    std::size_t importStep = 0, undoneImport = 0, deletionStep = 0;
};

SRun Run(const std::string& archive, const std::string& target, bool capture) {
    CreateDeliveredDatabase(target, CDb::DefaultPassword());
    CSilentPrompt prompt;
    CDb db(prompt);
    if (!db.Open(target, true))
        std::exit(1);
    std::vector<CStoredStep> steps;
    if (capture)
        KeepStoredSteps(db, [&](CStoredStep step) { steps.push_back(std::move(step)); }, {});
    SRun run;
    CDefaultArchiveQuestions questions;
    int projectId = -1;
    run.import = Timed([&] {
        const CArchiveImportResult result = ImportArchiveFile(db, archive, questions);
        projectId = result.projectId;
        return result.status == ArchiveImportStatus::Imported;
    });
    if (capture) {
        run.importStep = steps.at(0).Bytes();
        run.undo = Timed([&] { return steps[0].Undo(db).Ok(); });
        run.undoneImport = steps[0].Bytes();
        run.redo = Timed([&] { return steps[0].Redo(db).Ok(); });
    }
    run.deletion = Timed([&] { return DeleteProject(db, projectId).Ok(); });
    if (capture)
        run.deletionStep = steps.at(1).Bytes();
    return run;
}

} // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("veltrona-undo-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string source = (folder / "source.mdb").string();
    const std::string archive = (folder / "projekt.edx").string();
    BuildLargeProject(source, kSheets, kRowsPerSheet);
    {
        CSilentPrompt prompt;
        CDb db(prompt);
        if (!db.Open(source, true) || !WriteProjectArchiveFile(db, 0, archive))
            return 1;
    }
    std::printf("%d measured rows with measuring points in %d sheets\n", kSheets * kRowsPerSheet, kSheets);
    const SRun plain = Run(archive, (folder / "plain.mdb").string(), false);
    const SRun captured = Run(archive, (folder / "captured.mdb").string(), true);
    std::printf("import without history:            %8.3f s\n", plain.import);
    std::printf("import with history:               %8.3f s\n", captured.import);
    std::printf("ratio import with / without:       %8.2f (target <= 1.3)\n", captured.import / plain.import);
    std::printf("memory of the import's step:       %8.1f MB\n", Megabytes(captured.importStep));
    std::printf("undo of the import:                %8.3f s\n", captured.undo);
    std::printf("memory of the undone import:       %8.1f MB (every row, for its redo)\n",
                Megabytes(captured.undoneImport));
    std::printf("redo of the import:                %8.3f s\n", captured.redo);
    std::printf("project delete without history:    %8.3f s\n", plain.deletion);
    std::printf("project delete with history:       %8.3f s\n", captured.deletion);
    std::printf("ratio delete with / without:       %8.2f (target <= 2)\n",
                captured.deletion / plain.deletion);
    std::printf("memory of the delete's step:       %8.1f MB\n", Megabytes(captured.deletionStep));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
