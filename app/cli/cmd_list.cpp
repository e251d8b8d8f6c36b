// veltrona-cli list: the projects, their construction works and sheets with their IDs; a sheet
// whose gauge was calibrated too long before the measurement says so.
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "eval/calibration_check.h"

#include <cstdio>

namespace veltrona::cli {
namespace {

// Prints an indented tree: each project, then its works ordered by work ID, then each work's
// sheets ordered by sheet ID.
int RunList(const CliArgs& args) {
    if (!args.words.empty()) {
        std::fprintf(stderr, "Unbekanntes Argument: %s\nAufruf: veltrona-cli list\n",
                     args.words.front().c_str());
        return 2;
    }
    CCliDatabase database(args, /*answerYes=*/false);
    database.AllowReadOnlyMaster();
    if (!database.Open())
        return 1;
    CDb& db = database.Db();
    // Built once from the database and asked per sheet below.
    const CCalibrationCheck calibration(db);
    std::printf("%-6s %-6s %-6s %s\n", "BM-ID", "BL-ID", "AB-ID", "Name");
    for (const CBaumassnahme& project : db.All<CBaumassnahme>()) {
        std::printf("%-6d %-6s %-6s %s\n", project.Baumassnahme_ID, "", "", project.Name.c_str());
        for (const CBauleistung& work : db.Select<CBauleistung>(
                 "Baumassnahme_ID", Value{std::int64_t{project.Baumassnahme_ID}}, "Bauleistung_ID")) {
            std::printf("%-6s %-6d %-6s %s\n", "", work.Bauleistung_ID, "", work.Name.c_str());
            for (const CAufmassblatt& sheet : db.Select<CAufmassblatt>(
                     "Bauleistung_ID", Value{std::int64_t{work.Bauleistung_ID}}, "Aufmassblatt_ID")) {
                // An overdue sheet gets "  ! " and the overdue text after its number. Other sheets
                // get two empty strings, so the format stays the same.
                const bool overdue = calibration.IsOverdue(sheet);
                std::printf("%-6s %-6s %-6d Aufmaßblatt Nr. %d%s%s\n", "", "", sheet.Aufmassblatt_ID,
                            sheet.LfdNr, overdue ? "  ! " : "", overdue ? kCalibrationOverdueText : "");
            }
        }
    }
    return 0;
}

const CCliCommandRegistration kList({"list", "list",
                                     "zeigt Baumaßnahmen, Bauleistungen und Aufmaßblätter mit IDs", RunList});

} // namespace
} // namespace veltrona::cli
