// veltrona-cli evaluate: the evaluation of one construction work (or one of its billing
// areas) as the spreadsheet table or as the JSON document.
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "exchange/datei.h"
#include "exchange/auswertung_json.h"
#include "exchange/auswertung_table.h"

#include <cstdio>
#include <ostream>
#include <set>
#include <string>

namespace veltrona::cli {
namespace {

const char* const kUsage = "evaluate --work ID [--area ID] (--csv AUSGABE | --json AUSGABE)";

bool ParseId(const std::string& text, int& id) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    id = std::stoi(text);
    return true;
}

// Every word is one of the options, each followed by its value, and each given once.
bool WordsValid(const CliArgs& args) {
    const std::set<std::string> options = {"--work", "--area", "--csv", "--json"};
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.words.size(); i += 2) {
        if (!options.count(args.words[i]) || !seen.insert(args.words[i]).second || i + 1 == args.words.size())
            return false;
    }
    return seen.count("--work") && (seen.count("--csv") != seen.count("--json"));
}

int RunEvaluate(const CliArgs& args) {
    if (args.Flag("--help")) {
        std::printf("Aufruf: veltrona-cli [--db VERZEICHNIS] %s\n\n"
                    "Wertet eine Bauleistung aus und schreibt die Tabelle für Tabellenkalkulationen\n"
                    "(--csv) oder alle Ergebnisse als JSON (--json); AUSGABE - schreibt auf die\n"
                    "Standardausgabe.\n\n"
                    "  --area ID  nur den Abrechnungsbereich auswerten; Ausgleich und Abzug folgen ihm\n",
                    kUsage);
        return 0;
    }
    int workId = -1;
    int areaId = -1;
    const std::string area = args.Option("--area");
    if (!WordsValid(args) || !ParseId(args.Option("--work"), workId) ||
        (!area.empty() && !ParseId(area, areaId))) {
        std::fprintf(stderr, "Aufruf: veltrona-cli %s\n", kUsage);
        return 2;
    }
    CCliDatabase database(args, /*answerYes=*/false);
    if (!database.Open())
        return 1;
    CAuswertung auswertung;
    CAbzug abzug;
    if (!EvaluateWork(database.Db(), workId, areaId, auswertung, abzug)) {
        if (areaId >= 0)
            std::fprintf(stderr, "Die Bauleistung %d oder ihr Abrechnungsbereich %d ist nicht vorhanden.\n",
                         workId, areaId);
        else
            std::fprintf(stderr, "Eine Bauleistung mit der ID %d gibt es nicht.\n", workId);
        return 1;
    }

    const std::string csv = args.Option("--csv");
    if (!csv.empty()) {
        if (csv != "-") {
            CDatei file(csv);
            return WriteEvaluationTable(auswertung, &file, nullptr, database.Prompt()) ? 0 : 1;
        }
        CDatei table;
        AddEvaluationTable(auswertung, table);
        return WriteOutput("-", [&](std::ostream& out) { return static_cast<bool>(out << table.Bytes()); })
                   ? 0
                   : 1;
    }
    const bool written = WriteOutput(args.Option("--json"), [&](std::ostream& out) {
        CAuswertungJsonWriter writer(out);
        writer.AddWork(auswertung, abzug);
        return writer.Finish();
    });
    if (!written) {
        std::fprintf(stderr, "Fehler beim Speichern der Datei\n");
        return 1;
    }
    return 0;
}

const CCliCommandRegistration kEvaluate({"evaluate", kUsage,
                                         "wertet eine Bauleistung aus (Tabelle oder JSON)", RunEvaluate});

} // namespace
} // namespace veltrona::cli
