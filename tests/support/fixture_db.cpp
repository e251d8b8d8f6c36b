/*
 * Builds a fresh delivered database in the fixture's temporary folder and opens it through CDb
 * with the scripted prompt. It then offers helpers that add a project, a work, a sheet and
 * measured rows, each returning the id the database assigned. Each add is checked with EXPECT, so
 * a failed add marks the test failed but carries on with whatever id the record holds.
 */
#include "tests/support/fixture_db.h"

#include "core/delivered_database.h"
#include "tests/support/builders.h"

#include <gtest/gtest.h>

namespace veltrona::test {

void MakeDeliveredDatabase(const std::string& path) {
    CreateDeliveredDatabase(path, CDb::DefaultPassword());
}

CFixtureDb::CFixtureDb() {
    MakeDeliveredDatabase(Path());
    // Members are built in declaration order, folder, prompt, then database, so the CDb gets a
    // live prompt; on destruction m_db goes first, before the folder is removed.
    m_db = std::make_unique<CDb>(m_prompt);
    if (!m_db->Open(Path(), true))
        throw std::runtime_error("fixture database does not open");
}

int CFixtureDb::AddProject(const std::string& name) {
    CBaumassnahme project;
    project.Name = name;
    EXPECT_TRUE(m_db->Add(project));
    return project.Baumassnahme_ID;
}

int CFixtureDb::AddWork(int projectId, const std::string& name) {
    CBauleistung work;
    work.Baumassnahme_ID = projectId;
    work.Name = name;
    EXPECT_TRUE(m_db->Add(work));
    return work.Bauleistung_ID;
}

int CFixtureDb::AddSheet(int workId, int number, std::vector<int> messTypes) {
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = workId;
    sheet.LfdNr = static_cast<std::int16_t>(number);
    messTypes.resize(5, 0);
    sheet.MessType1 = static_cast<std::uint8_t>(messTypes[0]);
    sheet.MessType2 = static_cast<std::uint8_t>(messTypes[1]);
    sheet.MessType3 = static_cast<std::uint8_t>(messTypes[2]);
    sheet.MessType4 = static_cast<std::uint8_t>(messTypes[3]);
    sheet.MessType5 = static_cast<std::uint8_t>(messTypes[4]);
    EXPECT_TRUE(m_db->Add(sheet));
    return sheet.Aufmassblatt_ID;
}

void CFixtureDb::AddRow(int sheetId, int workId, float lfdNr, std::vector<float> values, float station) {
    CMessung row = MakeMessung(sheetId, lfdNr, std::move(values), station);
    bool written = false;
    EXPECT_TRUE(m_db->StoreMessung(row, workId, CMesspunktSatz{}, written));
}

} // namespace veltrona::test
