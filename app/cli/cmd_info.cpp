// veltrona-cli info: which database folder is used and what it holds.
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"

#include <cstdio>

namespace veltrona::cli {
namespace {

int RunInfo(const CliArgs& args) {
    // info takes no words of its own. Any word is wrong usage (2).
    if (!args.words.empty()) {
        std::fprintf(stderr, "Unbekanntes Argument: %s\nAufruf: veltrona-cli info\n",
                     args.words.front().c_str());
        return 2;
    }
    CCliDatabase database(args, /*answerYes=*/false);
    // The command only reads, so a master it cannot write is accepted.
    database.AllowReadOnlyMaster();
    if (!database.Open())
        return 1;
    CDb& db = database.Db();
    std::printf("Datenbank: %s\n", database.MasterPath().c_str());
    // Only counts of each table are printed, not their rows.
    std::printf("Baumaßnahmen: %zu\nBauleistungen: %zu\nAufmaßblätter: %zu\n", db.All<CBaumassnahme>().size(),
                db.All<CBauleistung>().size(), db.All<CAufmassblatt>().size());
    return 0;
}

const CCliCommandRegistration kInfo({"info", "info", "zeigt Datenbankverzeichnis und Umfang", RunInfo});

} // namespace
} // namespace veltrona::cli
