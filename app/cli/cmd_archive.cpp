// veltrona-cli export-archive / import-archive: project archives (.edx) with options where
// the desktop program asks in dialogs.
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "exchange/archive_export.h"
#include "exchange/archive_import.h"
#include "exchange/archive_option_questions.h"

#include <cstdio>
#include <string>

namespace veltrona::cli {
namespace {

const char* const kImportUsage = "import-archive DATEI.edx [--on-conflict rename:NAME|replace|cancel] "
                                 "[--fix-positions] [--accept-incomplete]";
const char* const kExportUsage = "export-archive BAUMASSNAHME_ID DATEI.edx [--force]";

int RunImport(const CliArgs& args) {
    // The value of --on-conflict is skipped so that only the archive path is left; flags are
    // dropped by Positional.
    const std::vector<std::string> positional = args.Positional({"--on-conflict"});
    const std::string onConflict = args.Option("--on-conflict");
    // A malformed rename: name gets its own message first; the general check below would also
    // reject it, but would only show the usage.
    if (onConflict.rfind("rename:", 0) == 0 && !COptionArchiveQuestions::ValidConflictOption(onConflict)) {
        std::fprintf(stderr, "Der neue Name nach rename: darf nicht leer sein, nicht nur aus Leerzeichen "
                             "bestehen und höchstens 255 Zeichen lang sein.\n");
        return 2;
    }
    // Exactly one archive path is required, and ValidConflictOption decides every value of
    // --on-conflict.
    if (positional.size() != 1 || !COptionArchiveQuestions::ValidConflictOption(onConflict)) {
        std::fprintf(stderr, "Aufruf: veltrona-cli %s\n", kImportUsage);
        return 2;
    }
    // The file is checked before the database is opened, so a missing archive never makes a
    // working copy.
    if (!CheckInputFile(positional[0]))
        return 1;
    // No yes/no question gets a Yes. The conflict, the positions and incomplete files are decided
    // by the options handed to COptionArchiveQuestions.
    CCliDatabase database(args, /*answerYes=*/false);
    if (!database.Open())
        return 1;
    COptionArchiveQuestions questions(positional[0], onConflict, args.Flag("--fix-positions"),
                                      database.Prompt(), args.Flag("--accept-incomplete"));
    const CArchiveImportResult result = ImportProject(database.Db(), questions);
    // Only Imported goes on to saving; every other status returns 1, and the database destructor
    // then drops the unsaved changes.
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
    // A failed save also returns 1 before NoteImportSaved, so the import is not counted as done.
    if (!database.Save())
        return 1;
    NoteImportSaved();
    std::printf("Baumaßnahme importiert: ID %d, Name %s\n", result.projectId, result.projectName.c_str());
    if (result.skipped > 0)
        std::printf(
            "Übersprungene Datensätze ohne Bauleistung oder Aufmaßblatt oder mit doppeltem Schlüssel: %d\n",
            result.skipped);
    return 0;
}

// Export has no option with a value, so every non-option word is positional; exactly two, an ID
// and then a path, are accepted.
int RunExport(const CliArgs& args) {
    const std::vector<std::string> positional = args.Positional({});
    const std::optional<int> parsedId =
        positional.size() == 2 ? ParseNumberWord(positional[0]) : std::nullopt;
    if (!parsedId) {
        std::fprintf(stderr, "Aufruf: veltrona-cli %s\n", kExportUsage);
        return 2;
    }
    const int projectId = *parsedId;
    const std::string& path = positional[1];
    // The target is checked before the database opens, so a refused overwrite or an unwritable
    // path costs no work.
    if (!CheckOutputTarget(path, args.Flag("--force")))
        return 1;
    // The overwrite question was answered by --force; no other question may get a Yes.
    CCliDatabase database(args, /*answerYes=*/false);
    // Export only reads, so the master may be read directly where no working copy can be made.
    database.AllowReadOnlyMaster();
    if (!database.Open())
        return 1;
    CBaumassnahme project;
    // The project is read first, to give a clear message for an unknown ID and to get its name for
    // the final report.
    if (!database.Db().Get(projectId, project)) {
        std::fprintf(stderr, "Eine Baumaßnahme mit der ID %d gibt es nicht.\n", projectId);
        return 1;
    }
    CDatei file(path);
    if (!BuildProjectArchive(database.Db(), projectId, file)) {
        std::fprintf(stderr, "Fehler beim Speichern der DB\n");
        return 1;
    }
    std::string error;
    // Building and writing fail separately; only a failed write has an error text to show.
    if (!file.Write(&error)) {
        std::fprintf(stderr, "Fehler beim Speichern der DB\n%s\n", error.c_str());
        return 1;
    }
    // The archive itself may be on standard output: the report goes to the error stream then.
    std::fprintf(path == "-" ? stderr : stdout, "Baumaßnahme %d (%s) exportiert nach %s\n", projectId,
                 project.Name.c_str(), path.c_str());
    return 0;
}

// The options listed here are the only ones the parser accepts, and their order fixes the words
// run sees: the path, --on-conflict with its value, then the flags.
const CCliCommandRegistration kImport(
    {"import-archive",
     kImportUsage,
     "liest eine Baumaßnahme aus einer Exportdatei",
     RunImport,
     {{"--on-conflict", "rename:NAME|replace|cancel",
       "bei gleichem Namen unter NAME importieren, die vorhandene Baumaßnahme vorher löschen oder den "
       "Import abbrechen (Vorgabe)"},
      {"--fix-positions", "", "die Lage zur Achse der Bauleistungen berichtigen"},
      {"--accept-incomplete", "",
       "eine unvollständige (abgeschnittene) Datei importieren, soweit sie gelesen wurde"}},
     "Liest eine Exportdatei und legt die Baumaßnahme als neue Baumaßnahme an.\n"});
const CCliCommandRegistration
    kExport({"export-archive",
             kExportUsage,
             "schreibt eine Baumaßnahme in eine Exportdatei",
             RunExport,
             {{"--force", "", "eine vorhandene Datei überschreiben"}},
             "Schreibt eine Baumaßnahme mit allem, was zu ihr gehört, in eine Exportdatei;\n"
             "DATEI - schreibt auf die Standardausgabe.\n"});

} // namespace
} // namespace veltrona::cli
