// veltrona-cli export-archive / import-archive: project archives (.edx) with options where
// the desktop program asks in dialogs.
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "exchange/archive_export.h"
#include "exchange/archive_import.h"
#include "exchange/archive_option_questions.h"

#include <cstdio>
#include <set>
#include <string>

namespace veltrona::cli {
namespace {

const char* const kImportUsage =
    "import-archive DATEI.edx [--on-conflict rename:NAME|replace|cancel] [--fix-positions]";
const char* const kExportUsage = "export-archive BAUMASSNAHME_ID DATEI.edx [--force]";

void PrintCommandHelp(const char* usage, const char* details) {
    std::printf("Aufruf: veltrona-cli [--db VERZEICHNIS] %s\n\n%s", usage, details);
}

// Every word is a positional argument or one of the options; an option's value follows it.
bool CheckWords(const CliArgs& args, const std::set<std::string>& flags,
                const std::set<std::string>& withValue, std::vector<std::string>& positional,
                const char* usage) {
    for (std::size_t i = 0; i < args.words.size(); ++i) {
        const std::string& word = args.words[i];
        if (withValue.count(word)) {
            if (++i == args.words.size()) {
                std::fprintf(stderr, "Die Option %s braucht einen Wert.\nAufruf: veltrona-cli %s\n",
                             word.c_str(), usage);
                return false;
            }
        } else if (word.rfind("--", 0) == 0 && !flags.count(word)) {
            std::fprintf(stderr, "Unbekannte Option: %s\nAufruf: veltrona-cli %s\n", word.c_str(), usage);
            return false;
        } else if (word.rfind("--", 0) != 0) {
            positional.push_back(word);
        }
    }
    return true;
}

int RunImport(const CliArgs& args) {
    if (args.Flag("--help")) {
        PrintCommandHelp(kImportUsage,
                         "Liest eine Exportdatei und legt die Baumaßnahme als neue Baumaßnahme an.\n\n"
                         "  --on-conflict rename:NAME  bei gleichem Namen unter NAME importieren\n"
                         "  --on-conflict replace      die vorhandene Baumaßnahme vorher löschen\n"
                         "  --on-conflict cancel       den Import abbrechen (Vorgabe)\n"
                         "  --fix-positions            die Lage zur Achse der Bauleistungen berichtigen\n");
        return 0;
    }
    std::vector<std::string> positional;
    if (!CheckWords(args, {"--fix-positions"}, {"--on-conflict"}, positional, kImportUsage))
        return 2;
    const std::string onConflict = args.Option("--on-conflict");
    if (positional.size() != 1 || !COptionArchiveQuestions::ValidConflictOption(onConflict)) {
        std::fprintf(stderr, "Aufruf: veltrona-cli %s\n", kImportUsage);
        return 2;
    }
    CCliDatabase database(args, /*answerYes=*/false);
    if (!database.Open())
        return 1;
    COptionArchiveQuestions questions(positional[0], onConflict, args.Flag("--fix-positions"),
                                      database.Prompt());
    const CArchiveImportResult result = ImportProject(database.Db(), questions);
    switch (result.status) {
    case ArchiveImportStatus::Imported:
        break;
    case ArchiveImportStatus::Cancelled:
        std::fprintf(stderr, "Der Import wurde abgebrochen.\n");
        return 1;
    case ArchiveImportStatus::Invalid:
    case ArchiveImportStatus::Failed:
        std::fprintf(stderr, "Die Datei wurde nicht importiert.\n");
        return 1;
    }
    if (!database.Save())
        return 1;
    std::printf("Baumaßnahme importiert: ID %d, Name %s\n", result.projectId, result.projectName.c_str());
    if (result.skipped > 0)
        std::printf(
            "Übersprungene Datensätze ohne Bauleistung oder Aufmaßblatt oder mit doppeltem Schlüssel: %d\n",
            result.skipped);
    return 0;
}

bool ParseId(const std::string& text, int& id) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    id = std::stoi(text);
    return true;
}

int RunExport(const CliArgs& args) {
    if (args.Flag("--help")) {
        PrintCommandHelp(kExportUsage,
                         "Schreibt eine Baumaßnahme mit allem, was zu ihr gehört, in eine Exportdatei.\n\n"
                         "  --force  eine vorhandene Datei überschreiben\n");
        return 0;
    }
    std::vector<std::string> positional;
    int projectId = -1;
    if (!CheckWords(args, {"--force"}, {}, positional, kExportUsage))
        return 2;
    if (positional.size() != 2 || !ParseId(positional[0], projectId)) {
        std::fprintf(stderr, "Aufruf: veltrona-cli %s\n", kExportUsage);
        return 2;
    }
    const std::string& path = positional[1];
    const bool force = args.Flag("--force");
    if (!force && CDatei(path).Exists()) {
        std::fprintf(stderr, "Die Datei %s ist bereits vorhanden; zum Überschreiben --force angeben.\n",
                     path.c_str());
        return 1;
    }
    // The overwrite question was answered by --force; no other question may get a Yes.
    CCliDatabase database(args, /*answerYes=*/false);
    if (!database.Open())
        return 1;
    CBaumassnahme project;
    if (!database.Db().Get(projectId, project)) {
        std::fprintf(stderr, "Eine Baumaßnahme mit der ID %d gibt es nicht.\n", projectId);
        return 1;
    }
    CDatei file(path);
    if (!BuildProjectArchive(database.Db(), projectId, file) || !file.Write()) {
        std::fprintf(stderr, "Fehler beim Speichern der DB\n");
        return 1;
    }
    std::printf("Baumaßnahme %d (%s) exportiert nach %s\n", projectId, project.Name.c_str(), path.c_str());
    return 0;
}

const CCliCommandRegistration kImport({"import-archive", kImportUsage,
                                       "liest eine Baumaßnahme aus einer Exportdatei", RunImport});
const CCliCommandRegistration kExport({"export-archive", kExportUsage,
                                       "schreibt eine Baumaßnahme in eine Exportdatei", RunExport});

} // namespace
} // namespace veltrona::cli
