// The archive commands of veltrona-cli as a user runs them, each as a child process, on a
// project of one construction work with 1,000,000 measured rows and their measuring points:
// "export-archive" writes the archive, "evaluate-archive" evaluates it into the JSON
// document. Prints each command's time and peak memory against the archive's size
// (targets: export at most 1.5x, evaluate-archive at most 2x). With a folder as argument the
// database, archive and document are made there and kept; a row count after it sets the size.
#include "child_command.h"
#include "large_project.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

constexpr int kRowsPerSheet = 1000;

void Report(const char* name, const SFigures& figures, double archiveMb, double target) {
    std::printf(
        "%-18s %8.2f s, processor %8.2f s, peak %7.1f MB = %5.2fx the archive (target: at most %.1fx)\n",
        name, figures.wall, figures.cpu, static_cast<double>(figures.peakKb) / 1024.0,
        static_cast<double>(figures.peakKb) / 1024.0 / archiveMb, target);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path cli = CliBesideThisProgram();
    if (!fs::exists(cli)) {
        std::fprintf(stderr, "veltrona-cli not found beside this program: %s\n", cli.c_str());
        return 1;
    }
    const bool keep = argc > 1;
    const int rows = argc > 2 ? std::stoi(argv[2]) : 1000000;
    const fs::path folder =
        keep ? fs::path(argv[1])
             : fs::temp_directory_path() / ("veltrona-cli-archive-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const int sheets = std::max(1, rows / kRowsPerSheet);
    BuildLargeProject((folder / "Veltrona.mdb").string(), sheets, kRowsPerSheet);
    const std::string archive = (folder / "projekt.edx").string();
    const std::string document = (folder / "auswertung.json").string();

    const SFigures exported =
        RunChild({cli.string(), "--db", folder.string(), "export-archive", "0", archive, "--force"});
    if (!exported.ok) {
        std::fprintf(stderr, "veltrona-cli export-archive failed\n");
        return 1;
    }
    std::error_code ignored;
    const double archiveMb = static_cast<double>(fs::file_size(archive, ignored)) / (1024.0 * 1024.0);
    const SFigures evaluated =
        RunChild({cli.string(), "evaluate-archive", archive, "--json", document, "--force"});
    if (!evaluated.ok) {
        std::fprintf(stderr, "veltrona-cli evaluate-archive failed\n");
        return 1;
    }
    std::printf(
        "project: %d measured rows with measuring points on %d sheets; archive %.1f MB, document %.1f MB\n",
        sheets * kRowsPerSheet, sheets, archiveMb,
        static_cast<double>(fs::file_size(document, ignored)) / (1024.0 * 1024.0));
    Report("export-archive", exported, archiveMb, 1.5);
    Report("evaluate-archive", evaluated, archiveMb, 2.0);
    if (keep)
        std::printf("kept in %s\n", folder.c_str());
    else
        fs::remove_all(folder, ignored);
    return 0;
}
