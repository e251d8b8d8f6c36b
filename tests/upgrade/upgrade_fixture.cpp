/*
 * Shared set-up for the upgrade tests. The delivered reference database is created once per
 * process in a static temporary folder and shared by every test. Each fixture builds its old file
 * in its own folder from that reference and opens it in db, and RunCheck and Reopen work on that
 * file.
 */
#include "tests/upgrade/upgrade_fixture.h"

#include "core/db.h"
#include "core/delivered_database.h"

namespace veltrona::test {

const std::string& UpgradeFixture::Password() {
    return CDb::DefaultPassword();
}

const std::string& UpgradeFixture::ReferencePath() {
    static CTempFolder folder;
    // The lambda runs on the first call only; later calls return the same path.
    static const std::string path = [] {
        const std::string file = folder.File("Veltrona.mdb");
        CreateDeliveredDatabase(file, Password());
        return file;
    }();
    return path;
}

void UpgradeFixture::OpenOld(int version, const std::string& name) {
    path = folder.File(name);
    MakeOldDatabase(path, ReferencePath(), version);
    db.Open(path, Password());
}

UpdateOutcome UpgradeFixture::RunCheck(CRecordingDialog& dialog) {
    return CUpdateCheck(db, prompt, dialog).Run();
}

void UpgradeFixture::Reopen() {
    db.Close();
    db.Open(path, Password());
}

} // namespace veltrona::test
