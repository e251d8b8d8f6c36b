// veltrona-cli evaluate-archive: every construction work of a project archive, evaluated
// in a temporary database, as one JSON document. The database folder is not touched.
#include "app/cli/cli_command.h"
#include "app/cli/cli_prompt.h"
#include "exchange/auswertung_json.h"
#include "exchange/output_file.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace veltrona::cli {
namespace {

const char* const kUsage = "evaluate-archive DATEI.edx --json AUSGABE [--force]";

int RunEvaluateArchive(const CliArgs& args) {
    const std::vector<std::string> positional = args.Positional({"--json"});
    const std::string out = args.Option("--json");
    const bool force = args.Flag("--force");
    // The archive, --json and its value, perhaps --force: nothing else.
    if (positional.size() != 1 || out.empty() || args.words.size() != (force ? 4U : 3U)) {
        std::fprintf(stderr, "Aufruf: veltrona-cli %s\n", kUsage);
        return 2;
    }
    // Both paths are checked before the archive is read.
    if (!CheckInputFile(positional[0]) || !CheckOutputTarget(out, force))
        return 1;
    // A default prompt answers No to every yes/no question.
    CCliPrompt prompt;
    COutputFile output(out);
    bool opened = false;
    // The output is opened only when EvaluateArchive asks for the stream; opened records whether
    // that happened and succeeded.
    const bool evaluated = EvaluateArchive(
        positional[0],
        [&]() -> std::ostream* {
            opened = output.Open();
            return opened ? &output.Stream() : nullptr;
        },
        prompt);
    // Success needs an opened output, a finished evaluation and a committed file.
    if (opened && evaluated && output.Commit())
        return 0;
    // The partial document of a failed evaluation is discarded; if Open or Commit failed, its
    // error is printed below.
    if (opened && !evaluated)
        output.Discard();
    if (!output.Error().empty())
        std::fprintf(stderr, "%s\n", output.Error().c_str());
    std::fprintf(stderr, "Die Exportdatei wurde nicht ausgewertet.\n");
    return 1;
}

const CCliCommandRegistration
    kEvaluateArchive({"evaluate-archive",
                      kUsage,
                      "wertet alle Bauleistungen einer Exportdatei als JSON aus",
                      RunEvaluateArchive,
                      {{"--json", "AUSGABE", "das JSON-Dokument schreiben (- für die Standardausgabe)"},
                       {"--force", "", "eine vorhandene Datei überschreiben"}},
                      "Liest eine Exportdatei in eine frische, temporäre Datenbank, wertet jede\n"
                      "Bauleistung über ihren ganzen Bereich aus und schreibt alle Ergebnisse als JSON.\n"
                      "Es bleibt keine Datei zurück.\n"});

} // namespace
} // namespace veltrona::cli
