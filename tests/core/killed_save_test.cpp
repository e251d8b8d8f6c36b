// A save killed at any moment leaves a master or a backup that opens.
#include "core/db.h"
#include "core/document.h"
#include "core/engine/database.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace veltrona {
namespace {

namespace fs = std::filesystem;

// True only when the file exists, opens with the default password, and its Version table holds
// exactly one row. Any engine error counts as not opening.
bool Opens(const std::string& path) {
    if (!fs::exists(path))
        return false;
    try {
        CDatabase db;
        db.Open(path, CDb::DefaultPassword());
        CStatement statement = db.Prepare("SELECT count(*) FROM Version");
        return statement.Step() && AsInteger(statement.Column(0)) == 1;
    } catch (const CEngineError&) {
        return false;
    }
}

// Runs only in the forked child and never returns. If the document does not start, the child exits
// with code 3. Otherwise it adds a project with a 1000 to 1006 character name and saves, again and
// again, so the kill lands at varying points of a save.
[[noreturn]] void SaveForever(const std::string& programFolder) {
    CSilentPrompt prompt;
    CMemorySettings settings;
    CVeltronaDoc document(prompt, settings);
    if (document.Start(programFolder) != CVeltronaDoc::StartResult::Opened)
        _exit(3);
    for (int i = 0;; ++i) {
        CBaumassnahme project;
        project.Name = std::string(static_cast<size_t>(1000 + i % 7), 'x');
        document.Db().Add(project);
        document.Save();
    }
}

TEST(KilledSaveTest, MasterOrBackupAlwaysOpens) {
    // The delays spread the kill over different moments of the saving loop. Each delay gets a
    // fresh program folder with a delivered database.
    for (int delayMs : {15, 40, 75, 110, 160, 230}) {
        test::CTempFolder program;
        fs::create_directories(program.File("db"));
        test::MakeDeliveredDatabase(program.File("db/Veltrona.mdb"));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child stays in SaveForever until killed, so it never runs the checks below.
        if (child == 0)
            SaveForever(program.Path());
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        // The child is reaped before the files are inspected, so it can no longer be writing to
        // them.
        waitpid(child, &status, 0);
        const bool master = Opens(program.File("db/Veltrona.mdb"));
        const bool backup = Opens(program.File("db/old.mdb"));
        EXPECT_TRUE(master || backup) << "killed after " << delayMs << " ms";
        EXPECT_TRUE(master) << "the master is replaced by a rename, so it is never missing";
    }
}

} // namespace
} // namespace veltrona
