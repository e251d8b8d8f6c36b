// veltrona-cli upgrade: brings the database of the folder to the current schema version and
// saves it; without --yes the upgrade question is answered "Nein".
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "core/version_check.h"

#include <cstdio>

namespace veltrona::cli {
namespace {

int RunUpgrade(const CliArgs& args) {
    // The only word accepted is --yes. Anything else is wrong usage (2).
    for (const std::string& word : args.words) {
        if (word != "--yes") {
            std::fprintf(stderr, "Unbekanntes Argument: %s\n", word.c_str());
            return 2;
        }
    }
    // Without --yes the upgrade question is answered no, and Open then fails with the message
    // below.
    CCliDatabase database(args, /*answerYes=*/args.Flag("--yes"));
    bool upgraded = false;
    // Wraps the schema check to record whether it both passed and changed the database. The
    // wrapper must be set before Open, which runs it.
    database.Db().SetVersionCheck(
        [&upgraded](CDatabase& db, IPrompt& prompt, bool& checkFailed, bool& modified) {
            const bool passed = CheckSchemaVersion(db, prompt, checkFailed, modified);
            upgraded = passed && modified;
            return passed;
        });
    if (!database.Open()) {
        std::fprintf(stderr, "Die Datenbank wurde nicht aktualisiert.\n");
        return 1;
    }
    // Nothing was changed, so nothing is saved and the command still succeeds.
    if (!upgraded) {
        std::printf("Die Datenbank %s hat bereits die aktuelle Version.\n", database.MasterPath().c_str());
        return 0;
    }
    // The upgraded database counts as done only once it is saved; a failed save gives 1.
    if (!database.Save())
        return 1;
    std::printf("Die Datenbank %s wurde auf die aktuelle Version gebracht.\n", database.MasterPath().c_str());
    return 0;
}

const CCliCommandRegistration
    kUpgrade({"upgrade",
              "upgrade [--yes]",
              "bringt eine Datenbank älterer Programmversionen auf die aktuelle Version",
              RunUpgrade,
              {{"--yes", "", "die Frage nach der Aktualisierung mit Ja beantworten"}}});

} // namespace
} // namespace veltrona::cli
