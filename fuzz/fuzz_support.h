// What the fuzz targets share: a prompt that says yes to every question (so that the deepest
// path is taken) and a delivered database in the temporary folder, made once per process.
#pragma once

#include "core/db.h"
#include "core/delivered_database.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "eval/evaluate_work.h"
#include "exchange/archive_questions.h"
#include "exchange/auswertung_json.h"
#include "exchange/auswertung_table.h"
#include "exchange/datei.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace veltrona::fuzz {

class CYesPrompt : public IPrompt {
public:
    MsgAnswer ShowMessage(const std::string&, MsgIcon, MsgButtons buttons) override {
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
};

// The database file name holds the target's name and the process id, so that targets run
// side by side never share one; it is removed when the process ends.
inline CDb& Database(const char* target) {
    static std::string path;
    static CYesPrompt prompt;
    static std::unique_ptr<CDb> db = [target] {
        path = (std::filesystem::temp_directory_path() /
                (std::string(target) + "_" + std::to_string(::getpid()) + ".mdb"))
                   .string();
        std::filesystem::remove(path);
        CreateDeliveredDatabase(path, CDb::DefaultPassword());
        auto opened = std::make_unique<CDb>(prompt);
        if (!opened->Open(path, true))
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        });
        return opened;
    }();
    return *db;
}

// Every name conflict is answered by renaming once, then by replacing; a cut-off archive is
// imported as far as it goes.
class CFuzzQuestions : public CDefaultArchiveQuestions {
public:
    CNameConflictAnswer AskNameConflict(const std::string& name) override {
        if (m_asked++ == 0)
            return {NameConflictChoice::Rename, name + " 2"};
        return {NameConflictChoice::Replace, {}};
    }
    MsgAnswer AskImportIncomplete(IPrompt&, const std::string&) override { return MsgAnswer::Yes; }

private:
    int m_asked = 0;
};

// Evaluates the work over its whole range and over each of its billing areas (with the work's
// compensation and with the area's rebuilt) and writes the JSON document and the spreadsheet
// table of each, as veltrona-cli would.
inline void EvaluateAndWrite(CDb& db, int workId) {
    std::vector<int> areas{-1};
    for (const CAbrBereich& area : db.Select<CAbrBereich>("Bauleistung_ID", Value{std::int64_t{workId}}))
        areas.push_back(area.AbrBer_ID);
    for (int areaId : areas) {
        for (bool rebuild : {false, true}) {
            CAuswertung auswertung;
            CAbzug abzug;
            SRangeChoice choice;
            choice.areaId = areaId;
            choice.rebuildCompensation = rebuild;
            if (EvaluateWork(db, workId, choice, auswertung, &abzug) != EvaluateStatus::Ok)
                continue;
            std::ostringstream json;
            CAuswertungJsonWriter writer(json);
            writer.AddWork(auswertung, abzug);
            if (!writer.Finish())
                std::abort();
            CDatei table;
            AddEvaluationTable(auswertung, table);
            (void)table.Bytes();
        }
    }
}

} // namespace veltrona::fuzz
