// Fixture databases: the delivered database built in a temporary folder, opened through
// record access, with small helpers to add projects, works, sheets and rows.
#pragma once

#include "core/db.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"

#include <memory>
#include <vector>

namespace veltrona::test {

// Writes the delivered database to path.
void MakeDeliveredDatabase(const std::string& path);

class CFixtureDb {
public:
    CFixtureDb(); // a delivered database, opened as a working copy would be
    CDb& Db() { return *m_db; }
    CScriptedPrompt& Prompt() { return m_prompt; }
    const CTempFolder& Folder() const { return m_folder; }
    std::string Path() const { return m_folder.File("temp.mdb"); }

    int AddProject(const std::string& name = "Projekt");
    int AddWork(int projectId, const std::string& name = "Bauleistung");
    // A sheet with the given measurement types of columns 1 to 5.
    int AddSheet(int workId, int number, std::vector<int> messTypes = {1, 2, 0, 0, 0});
    // A measured row with its measuring point.
    void AddRow(int sheetId, int workId, float lfdNr, std::vector<float> values, float station = 0);

private:
    CTempFolder m_folder;
    CScriptedPrompt m_prompt;
    std::unique_ptr<CDb> m_db;
};

} // namespace veltrona::test
