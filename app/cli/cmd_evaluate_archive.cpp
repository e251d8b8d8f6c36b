// veltrona-cli evaluate-archive: every construction work of a project archive, evaluated
// in a temporary database, as one JSON document. The database folder is not touched.
#include "app/cli/cli_command.h"
#include "app/cli/cli_prompt.h"
#include "exchange/auswertung_json.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace veltrona::cli {
namespace {

const char* const kUsage = "evaluate-archive DATEI.edx --json AUSGABE";

int RunEvaluateArchive(const CliArgs& args) {
    if (args.Flag("--help")) {
        std::printf("Aufruf: veltrona-cli %s\n\n"
                    "Liest eine Exportdatei in eine frische, temporäre Datenbank, wertet jede\n"
                    "Bauleistung über ihren ganzen Bereich aus und schreibt alle Ergebnisse als JSON;\n"
                    "AUSGABE - schreibt auf die Standardausgabe. Es bleibt keine Datei zurück.\n",
                    kUsage);
        return 0;
    }
    const std::vector<std::string> positional = args.Positional({"--json"});
    const std::string out = args.Option("--json");
    // The archive, --json and its value: nothing else.
    if (positional.size() != 1 || out.empty() || args.words.size() != 3) {
        std::fprintf(stderr, "Aufruf: veltrona-cli %s\n", kUsage);
        return 2;
    }
    CCliPrompt prompt;
    const bool written = WriteOutput(
        out, [&](std::ostream& stream) { return EvaluateArchive(positional[0], stream, prompt); });
    if (!written) {
        std::fprintf(stderr, "Die Exportdatei wurde nicht ausgewertet.\n");
        return 1;
    }
    return 0;
}

const CCliCommandRegistration kEvaluateArchive({"evaluate-archive", kUsage,
                                                "wertet alle Bauleistungen einer Exportdatei als JSON aus",
                                                RunEvaluateArchive});

} // namespace
} // namespace veltrona::cli
