// What the fuzz targets share: a prompt that says yes to every question (so that the deepest
// path is taken) and a delivered database in memory, made once per process.
#pragma once

#include "core/db.h"
#include "core/delivered_database.h"
#include "core/version_check.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "eval/evaluate_work.h"
#include "exchange/archive_questions.h"
#include "exchange/auswertung_json.h"
#include "exchange/auswertung_table.h"
#include "exchange/datei.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace veltrona::fuzz {

class CYesPrompt : public IPrompt {
public:
    MsgAnswer ShowMessage(const std::string&, MsgIcon, MsgButtons buttons) override {
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
};

// The delivered database, made once per process in memory: the open sequence of the programs
// runs on it (version check, row sets, defaults), with the delivered tables and rows created
// just before the version check reads them. Nothing in it has to outlive the process, so
// nothing is encrypted, synced or written to a file; one transaction stays open until the
// end and is never committed. Each input runs inside a batch of its own (a savepoint, see
// CInputScope) that is rolled back, so every input starts from the delivered rows.
inline CDb& Database() {
    static CYesPrompt prompt;
    static std::unique_ptr<CDb> db = [] {
        auto opened = std::make_unique<CDb>(prompt);
        opened->SetVersionCheck([](CDatabase& connection, IPrompt& ask, bool& checkFailed, bool& modified) {
            CreateSchema(connection);
            SeedDeliveredRows(connection);
            return CheckSchemaVersion(connection, ask, checkFailed, modified);
        });
        // An upgrade would reopen the path, which in memory is a new, empty database.
        if (!opened->Open(":memory:", true) || opened->IsModified())
            std::abort();
        CDatabase& connection = opened->Database();
        connection.Execute("PRAGMA temp_store = MEMORY"); // the savepoints' journals
        connection.Execute("BEGIN IMMEDIATE");
        return opened;
    }();
    return *db;
}

// One input's changes: a batch that is rolled back when the input is done, inside the
// transaction that Database keeps open, so that the next input meets the same database.
class CInputScope {
public:
    explicit CInputScope(CDb& db) : m_db(db), m_undo(db.Database()) {}
    CInputScope(const CInputScope&) = delete;
    CInputScope& operator=(const CInputScope&) = delete;
    ~CInputScope() { m_db.SetModified(false); }

private:
    CDb& m_db;
    CBatch m_undo;
};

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
