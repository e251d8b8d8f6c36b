// A construction work in a fixture database for the device-file and levelling imports, and
// the rows of a sheet read back with their stations and positions.
#pragma once

#include "core/db.h"
#include "tests/support/fixture_db.h"

#include <string>
#include <vector>

namespace veltrona::test {

struct SWorkSetup {
    std::string lza = "li ; mi ; re";
    float start = 1.0f; // km
    float end = 2.0f;
    bool binder = true;
    bool ts1 = true;
    bool ts2 = true;
    std::int32_t flags = 0;
};

class CImportFixture {
public:
    CDb& Db() { return m_fixture.Db(); }
    CScriptedPrompt& Prompt() { return m_fixture.Prompt(); }
    CFixtureDb& Fixture() { return m_fixture; }
    const CTempFolder& Folder() const { return m_fixture.Folder(); }

    // A project with one construction work made to setup; it becomes the selected work.
    int AddWork(const SWorkSetup& setup = {});
    CBauleistung Work(int workId);
    std::vector<CAufmassblatt> Sheets(int workId);
    // The measured rows of a sheet by running number, with station and position.
    std::vector<CMessung> Rows(int sheetId);
    std::string Data(const std::string& name) const {
        return std::string(VELTRONA_TEST_DATA_DIR) + "/" + name;
    }

private:
    CFixtureDb m_fixture;
};

} // namespace veltrona::test
