// veltrona-cli import-mit: a measuring-device file (.mit) into a construction work, one new
// sheet per place; --place takes the place the dialog's list would choose.
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "eval/konvert.h"
#include "exchange/mit_import.h"

#include <cstdio>
#include <string>
#include <vector>

namespace veltrona::cli {
namespace {

// Shared by the usage message below and the command's registration, so the two cannot drift apart.
const char* const kUsage = "import-mit DATEI.mit --work BAULEISTUNG_ID [--place ORT]";

// Prints the problem, the optional offending word and the usage line to stderr. Returns 2, the
// exit code for wrong usage.
int Usage(const char* problem, const std::string& word = {}) {
    std::fprintf(stderr, "%s%s\nAufruf: veltrona-cli [--db VERZEICHNIS] %s\n", problem, word.c_str(), kUsage);
    return 2;
}

int RunImportMit(const CliArgs& args) {
    // Option names are passed so that their values are not taken for file names.
    const std::vector<std::string> files = args.Positional({"--work", "--place"});
    if (files.size() > 1)
        return Usage("Nur eine Datei kann importiert werden: ", files[1]);
    // With no file word the path is empty and the check below refuses it.
    const std::string path = files.empty() ? std::string() : files[0];
    const std::string workText = args.Option("--work");
    const std::string place = args.Option("--place");
    // --work must parse as a number. A missing or non-numeric value gives usage code 2, not 1.
    const std::optional<int> workGiven = ParseNumberWord(workText);
    if (path.empty() || !workGiven)
        return Usage("Datei und Bauleistung (--work) sind anzugeben.");
    const int workId = *workGiven;

    // The input is checked before the database is opened, so a bad path never opens or touches it.
    if (!CheckInputFile(path))
        return 1;
    CCliDatabase database(args, /*answerYes=*/false);
    if (!database.Open())
        return 1;
    CDb& db = database.Db();
    CBauleistung work;
    // The work is loaded here both to refuse an unknown ID and to supply the station notation used
    // at the end.
    if (!db.Get(workId, work)) {
        std::fprintf(stderr, "Die Bauleistung %d gibt es nicht.\n", workId);
        return 1;
    }
    const CMITImportResult result = ImportDeviceFile(db, workId, path, place);
    // A status other than Imported returns 1 without a message here.
    if (result.status != MITImportStatus::Imported)
        return 1;
    // Only a saved import is reported as done.
    if (!database.Save())
        return 1;
    // Marks the import as saved. Main then keeps exit code 0 even when the report below cannot be
    // written.
    NoteImportSaved();
    for (const CMITSheetResult& sheet : result.sheets)
        std::printf("Aufmaßblatt %d (Ort %s): %d Zeilen\n", sheet.number, sheet.place.c_str(), sheet.rows);
    if (result.stationingChanged) {
        // The new stations are printed in the work's own notation.
        const int notation = CKonvert::Notation(work);
        std::printf("Stationierung der Bauleistung: %s - %s\n",
                    CKonvert::StationText(result.stationAnfang, notation).c_str(),
                    CKonvert::StationText(result.stationEnde, notation).c_str());
    }
    return 0;
}

const CCliCommandRegistration
    kImportMit({"import-mit",
                kUsage,
                "importiert eine MIT-Messdatei als neue Aufmaßblätter einer Bauleistung",
                RunImportMit,
                {{"--work", "BAULEISTUNG_ID", "die Bauleistung, die die Aufmaßblätter bekommt"},
                 {"--place", "ORT", "nur die Messwerte dieses Ortes importieren"}}});

} // namespace
} // namespace veltrona::cli
