// veltrona-cli list: the projects, their construction works, sheets and billing areas with
// their IDs (the IDs that evaluate and print take); a sheet whose gauge was calibrated too long
// before the measurement, or with no calibration date at all, says so.
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "eval/calibration_check.h"
#include "eval/konvert.h"

#include <cstdio>
#include <string>

namespace veltrona::cli {
namespace {

// Running numbers, stations and client of a billing area, as the billing-area list shows them.
std::string AreaText(CDb& db, const CAbrBereich& area, int notation) {
    std::string text = "Abrechnungsbereich LfdNr " + CKonvert::General(area.LfdNr_von) + " - " +
                       CKonvert::General(area.LfdNr_bis) + ", Station " +
                       CKonvert::StationText(area.Station_Anfang, notation) + " - " +
                       CKonvert::StationText(area.Station_Ende, notation);
    CAG client;
    if (db.Get(area.Auftraggeber_ID, client) && !client.AG1.empty())
        text += ", Auftraggeber " + client.AG1;
    return text;
}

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
    const CCalibrationCheck calibration(db);
    std::printf("%-6s %-6s %-6s %-6s %s\n", "BM-ID", "BL-ID", "AB-ID", "AR-ID", "Name");
    for (const CBaumassnahme& project : db.All<CBaumassnahme>()) {
        std::printf("%-6d %-6s %-6s %-6s %s\n", project.Baumassnahme_ID, "", "", "", project.Name.c_str());
        for (const CBauleistung& work : db.Select<CBauleistung>(
                 "Baumassnahme_ID", Value{std::int64_t{project.Baumassnahme_ID}}, "Bauleistung_ID")) {
            const Value workKey{std::int64_t{work.Bauleistung_ID}};
            std::printf("%-6s %-6d %-6s %-6s %s\n", "", work.Bauleistung_ID, "", "", work.Name.c_str());
            for (const CAufmassblatt& sheet :
                 db.Select<CAufmassblatt>("Bauleistung_ID", workKey, "Aufmassblatt_ID")) {
                const char* warning = CalibrationWarning(calibration.StateOf(sheet));
                std::printf("%-6s %-6s %-6d %-6s Aufmaßblatt Nr. %d%s%s\n", "", "", sheet.Aufmassblatt_ID, "",
                            sheet.LfdNr, warning ? "  ! " : "", warning ? warning : "");
            }
            const int notation = CKonvert::Notation(work);
            for (const CAbrBereich& area : db.Select<CAbrBereich>("Bauleistung_ID", workKey, "AbrBer_ID"))
                std::printf("%-6s %-6s %-6s %-6d %s\n", "", "", "", area.AbrBer_ID,
                            AreaText(db, area, notation).c_str());
        }
    }
    return 0;
}

const CCliCommandRegistration
    kList({"list", "list", "zeigt Baumaßnahmen, Bauleistungen, Aufmaßblätter und Abrechnungsbereiche mit IDs",
           RunList});

} // namespace
} // namespace veltrona::cli
