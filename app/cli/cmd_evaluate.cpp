// veltrona-cli evaluate: the evaluation of one construction work (or one of its billing
// areas) as the spreadsheet table or as the JSON document.
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "exchange/auswertung_json.h"
#include "exchange/auswertung_table.h"
#include "exchange/output_file.h"

#include <cstdio>
#include <ostream>
#include <set>
#include <string>

namespace veltrona::cli {
namespace {

const char* const kUsage = "evaluate --work ID [--area ID] (--csv AUSGABE | --json AUSGABE) [--force]";

// Every word is one of the options, each followed by its value, and each given once.
bool WordsValid(const CliArgs& args) {
    const std::set<std::string> options = {"--work", "--area", "--csv", "--json"};
    std::set<std::string> seen;
    // Steps by two over each option and its value. --force has no value, so i goes back by one;
    // unsigned wrap-around at 0 still lands on 1. Example: {"--work","3","--csv","-","--force"}
    // passes, while a second --force, a stray word or an option with nothing after it fails.
    for (std::size_t i = 0; i < args.words.size(); i += 2) {
        if (args.words[i] == "--force" && seen.insert(args.words[i]).second) {
            --i;
            continue;
        }
        if (!options.count(args.words[i]) || !seen.insert(args.words[i]).second || i + 1 == args.words.size())
            return false;
    }
    // seen.count gives 0 or 1, so the inequality demands exactly one of --csv and --json.
    return seen.count("--work") && (seen.count("--csv") != seen.count("--json"));
}

int RunEvaluate(const CliArgs& args) {
    const std::string area = args.Option("--area");
    const std::optional<int> work = ParseNumberWord(args.Option("--work"));
    // An absent --area is valid and becomes -1; a non-numeric value gives nullopt and so counts as
    // wrong usage.
    const std::optional<int> areaGiven = area.empty() ? std::optional<int>{-1} : ParseNumberWord(area);
    // WordsValid also refuses a repeated option, which Option would hide because it reads only the
    // first.
    if (!WordsValid(args) || !work || !areaGiven) {
        std::fprintf(stderr, "Aufruf: veltrona-cli %s\n", kUsage);
        return 2;
    }
    const int workId = *work;
    const int areaId = *areaGiven; // -1: the whole construction work
    // WordsValid allows only one of the two, so the other one is empty.
    const std::string target = args.Option("--csv").empty() ? args.Option("--json") : args.Option("--csv");
    if (!CheckOutputTarget(target, args.Flag("--force")))
        return 1;
    CCliDatabase database(args, /*answerYes=*/false);
    database.AllowReadOnlyMaster();
    if (!database.Open())
        return 1;
    CAuswertung auswertung;
    CAbzug abzug;
    // The evaluation runs before the target is opened for writing, so an unknown work or area
    // leaves no output file.
    if (!EvaluateWork(database.Db(), workId, areaId, auswertung, abzug)) {
        if (areaId >= 0)
            std::fprintf(stderr, "Die Bauleistung %d oder ihr Abrechnungsbereich %d ist nicht vorhanden.\n",
                         workId, areaId);
        else
            std::fprintf(stderr, "Eine Bauleistung mit der ID %d gibt es nicht.\n", workId);
        return 1;
    }

    const std::string csv = args.Option("--csv");
    std::string error;
    bool written = false;
    if (!csv.empty()) {
        // Line by line: a table of a large work need not be held twice.
        written = WriteOutput(
            csv, [&](std::ostream& out) { return WriteEvaluationTable(auswertung, out); }, &error);
    } else {
        written = WriteOutput(
            args.Option("--json"),
            [&](std::ostream& out) {
                CAuswertungJsonWriter writer(out);
                writer.AddWork(auswertung, abzug);
                // Finish's result is the callback's result, so a failure of the JSON writer fails
                // the whole write.
                return writer.Finish();
            },
            &error);
    }
    if (!written) {
        std::fprintf(stderr, "Fehler beim Speichern der Datei\n%s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The option order here is the order WordsValid sees: --work, --area, --csv, --json, then --force.
const CCliCommandRegistration kEvaluate(
    {"evaluate",
     kUsage,
     "wertet eine Bauleistung aus (Tabelle oder JSON)",
     RunEvaluate,
     {{"--work", "ID", "die Bauleistung"},
      {"--area", "ID", "nur den Abrechnungsbereich auswerten; Ausgleich und Abzug folgen ihm"},
      {"--csv", "AUSGABE", "die Tabelle für Tabellenkalkulationen schreiben (- für die Standardausgabe)"},
      {"--json", "AUSGABE", "alle Ergebnisse als JSON schreiben (- für die Standardausgabe)"},
      {"--force", "", "eine vorhandene Datei überschreiben"}},
     "Wertet eine Bauleistung aus und schreibt die Tabelle für Tabellenkalkulationen\n"
     "(--csv) oder alle Ergebnisse als JSON (--json).\n"});

} // namespace
} // namespace veltrona::cli
