// veltrona-cli import-d66: levelling files (.d66) into one new sheet of a construction work;
// --codes takes the eight level codes of the dialog "Liste der Ebenen".
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "exchange/d66_import.h"

#include <cstdio>
#include <string>
#include <vector>

namespace veltrona::cli {
namespace {

const char* const kUsage = "import-d66 DATEI.d66... --work BAULEISTUNG_ID [--codes C0,C1,C2,C3,C4,C5,C6,C7]";

// Returns 2 so that callers can return its result; word is appended to the problem, for example
// the rejected --codes text.
int Usage(const char* problem, const std::string& word = {}) {
    std::fprintf(stderr, "%s%s\nAufruf: veltrona-cli [--db VERZEICHNIS] %s\n", problem, word.c_str(), kUsage);
    return 2;
}

// Eight codes separated by ","; a level code is a field of two digits.
bool ParseCodes(const std::string& text, LevelCodes& codes) {
    // Each field but the last must end at a comma, and the last must reach the end of the text.
    // Example: "1,2,3,4,5,6,7,8" fills all codes. "1,2" fails at the second field, and a ninth
    // field fails at the eighth. An empty field or 100 fails the number check.
    std::size_t start = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::size_t end = text.find(',', start);
        if ((end == std::string::npos) != (i + 1 == codes.size()))
            return false;
        const std::optional<int> code = ParseNumberWord(text.substr(start, end - start));
        if (!code || *code > 99)
            return false;
        // On failure, codes may be only partly filled; the caller stops in that case.
        codes[i] = *code;
        start = end + 1;
    }
    return true;
}

int RunImportD66(const CliArgs& args) {
    // Every word except the two options and their values is a file path, and at least one is
    // required.
    const std::vector<std::string> paths = args.Positional({"--work", "--codes"});
    const std::string workText = args.Option("--work");
    const std::string codesText = args.Option("--codes");
    const std::optional<int> workGiven = ParseNumberWord(workText);
    if (paths.empty() || !workGiven)
        return Usage("Dateien und Bauleistung (--work) sind anzugeben.");
    const int workId = *workGiven;
    // Without --codes, the start codes are used unchanged.
    LevelCodes codes = kStartLevelCodes;
    if (!codesText.empty() && !ParseCodes(codesText, codes))
        return Usage("Acht Ebenencodes von 0 bis 99 sind anzugeben: ", codesText);

    // All files are checked before the database opens.
    for (const std::string& path : paths)
        if (!CheckInputFile(path))
            return 1;
    CCliDatabase database(args, /*answerYes=*/false);
    if (!database.Open())
        return 1;
    CDb& db = database.Db();
    CBauleistung work;
    if (!db.Get(workId, work)) {
        std::fprintf(stderr, "Die Bauleistung %d gibt es nicht.\n", workId);
        return 1;
    }
    // A work whose position schema fits no levelling is refused, and the message names the schema.
    if (!LevellingImportEnabled(db, workId)) {
        std::fprintf(stderr,
                     "Das Schema \"Lage zur Achse\" der Bauleistung (%s) passt zu keinem Nivellement.\n",
                     db.GetLZAText(work.LZA_ID).c_str());
        return 1;
    }

    d66Liste list(LevelCodesForWork(work, codes));
    std::int32_t fileTime = 0;
    for (const std::string& path : paths) {
        std::string error;
        if (!list.AddFile(path, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        fileTime = FileModificationTime(path); // the last file's time wins
    }
    list.Prepare();
    // When nothing of the chosen levels was found, the skipped lines are shown to explain why.
    if (list.IsEmpty()) {
        std::fprintf(stderr, "Die Dateien enthalten keine Werte der gewählten Ebenen.\n");
        if (list.SkippedLines().Count() > 0)
            std::fprintf(stderr, "%s\n", list.SkippedLines().Text().c_str());
        return 1;
    }
    const CLevellingImportResult result = ImportLevelling(db, workId, list, fileTime);
    // A failed import returns 1 without saving, and the database destructor drops its changes.
    if (result.status != LevellingImportStatus::Imported)
        return 1;
    // Only a saved import is reported as done.
    if (!database.Save())
        return 1;
    NoteImportSaved();
    // The list stations are divided by 1e6 before formatting, while the result's stations are
    // passed as they are.
    std::printf("Ausgewählte Daten: %s (%d Lagen), Stationen %s - %s\n", list.PositionSchema().c_str(),
                list.PositionCount(), LevellingStationText(list.MinStation() / 1e6, work).c_str(),
                LevellingStationText(list.MaxStation() / 1e6, work).c_str());
    std::printf("Aufmaßblatt %d (Stationen %s - %s): %d Zeilen\n", result.number,
                LevellingStationText(result.stationAnfang, work).c_str(),
                LevellingStationText(result.stationEnde, work).c_str(), result.rows);
    return 0;
}

// No details are given, so --help shows the summary followed by a full stop.
const CCliCommandRegistration
    kImportD66({"import-d66",
                kUsage,
                "importiert Nivellement-Dateien als neues Aufmaßblatt einer Bauleistung",
                RunImportD66,
                {{"--work", "BAULEISTUNG_ID", "die Bauleistung, die das Aufmaßblatt bekommt"},
                 {"--codes", "C0,...,C7", "die acht Ebenencodes der Liste der Ebenen (0 bis 99)"}}});

} // namespace
} // namespace veltrona::cli
