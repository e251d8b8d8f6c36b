// The database folder of an installed program: the user's data folder, made and seeded on
// the first start, never seeded again, and never chosen over a folder that "cfg.dat" names.
#include "core/document.h"
#include "core/user_db_folder.h"
#include "tests/support/fixture_db.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace veltrona {
namespace {

namespace fs = std::filesystem;

// Three temporary folders stand for the installed program, the shared place of the delivered
// database and the user's home; SetUp writes the delivered database before each test.
class UserDbFolderTest : public ::testing::Test {
protected:
    void SetUp() override { test::MakeDeliveredDatabase(Delivered()); }
    // The installed program: its folder holds no "db" folder and cannot be written.
    std::string ProgramFolder() const { return m_program.Path(); }
    std::string Delivered() const { return m_share.File("Veltrona.mdb"); }
    // The user's folder below home, paired with the delivered database that seeds it.
    SUserDbFolder UserFolder() const { return {m_home.File(".local/share/Veltrona/Veltrona"), Delivered()}; }

    // Runs one start and close of a document and returns the number of projects, or 0 when the
    // start does not open, so 0 stands both for an empty database and for a failed start; folder
    // receives the database folder only when the start opens.
    size_t StartAndCountProjects(const SUserDbFolder& location, std::string* folder = nullptr) {
        CVeltronaDoc document(m_prompt, m_settings);
        document.SetUserDbFolder(location);
        if (document.Start(ProgramFolder()) != CVeltronaDoc::StartResult::Opened)
            return 0;
        if (folder)
            *folder = document.DbFolder();
        const size_t count = document.Db().All<CBaumassnahme>().size();
        EXPECT_TRUE(document.Close());
        return count;
    }

    test::CTempFolder m_program;
    test::CTempFolder m_share;
    test::CTempFolder m_home;
    test::CScriptedPrompt m_prompt;
    CMemorySettings m_settings;
};

TEST_F(UserDbFolderTest, FirstStartMakesAndSeedsTheFolderAndLaterStartsKeepTheUsersWork) {
    std::string folder;
    // The freshly seeded copy has no projects and lives in the user's folder, not in the program
    // folder.
    EXPECT_EQ(StartAndCountProjects(UserFolder(), &folder), 0u);
    EXPECT_EQ(folder, UserFolder().folder);
    EXPECT_TRUE(fs::exists(UserFolder().folder + "/Veltrona.mdb"));
    EXPECT_FALSE(fs::exists(ProgramFolder() + "/db"));
    {
        CVeltronaDoc document(m_prompt, m_settings);
        document.SetUserDbFolder(UserFolder());
        ASSERT_EQ(document.Start(ProgramFolder()), CVeltronaDoc::StartResult::Opened);
        CBaumassnahme project;
        // Saving one project makes the user's database differ from the delivered one for the
        // checks that follow.
        ASSERT_TRUE(document.Db().Add(project));
        ASSERT_TRUE(document.Save());
        ASSERT_TRUE(document.Close());
    }
    // An update of the program brings a new delivered database: the user's stays.
    fs::remove(Delivered());
    test::MakeDeliveredDatabase(Delivered());
    EXPECT_EQ(StartAndCountProjects(UserFolder()), 1u);
    // A folder holding only the backup of a lost master is the user's, not a new one's.
    fs::rename(UserFolder().folder + "/Veltrona.mdb", UserFolder().folder + "/old.mdb");
    // A shown message that begins with this text meets the expectation.
    m_prompt.Expect("Es konnte keine temporäre Datenbank angelegt werden!");
    EXPECT_EQ(StartAndCountProjects(UserFolder()), 0u);
    // The start must not seed the folder again, so no master appears beside old.mdb.
    EXPECT_FALSE(fs::exists(UserFolder().folder + "/Veltrona.mdb"));
}

// A cfg.dat in the program folder that names another folder is used, and the user's folder is
// never made.
TEST_F(UserDbFolderTest, AFolderNamedInCfgDatWins) {
    test::CTempFolder configured;
    test::MakeDeliveredDatabase(configured.File("Veltrona.mdb"));
    test::WriteTextFile(ProgramFolder() + "/cfg.dat", "db-pfad: " + configured.Path() + "\r\n");
    std::string folder;
    StartAndCountProjects(UserFolder(), &folder);
    EXPECT_EQ(folder, configured.Path());
    EXPECT_FALSE(fs::exists(UserFolder().folder));
}

TEST_F(UserDbFolderTest, AFolderThatCannotBeMadeOrSeededIsNamedAndEndsTheStart) {
    // A regular file named datei lets the first case put a folder path below a file.
    test::WriteTextFile(m_home.File("datei"), "x");
    struct Case {
        const char* name;
        SUserDbFolder location;
        std::string message;
    };
    const Case cases[] = {
        {"folder below a file",
         {m_home.File("datei/Veltrona"), Delivered()},
         "Der Datenbankordner " + m_home.File("datei/Veltrona") +
             " kann nicht angelegt werden: ein Teil des Pfades ist kein Verzeichnis.\nDie Anwendung wird "
             "geschlossen!"},
        {"delivered database missing",
         {m_home.File("leer"), m_share.File("fehlt.mdb")},
         "Die ausgelieferte Datenbank " + m_share.File("fehlt.mdb") + " kann nicht in den Ordner " +
             m_home.File("leer") + " kopiert werden: nicht vorhanden.\nDie Anwendung wird geschlossen!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CScriptedPrompt prompt;
        // AllowAny lets messages through without an expectation and still records them, so their
        // count and text can be checked afterwards.
        prompt.AllowAny();
        CVeltronaDoc document(prompt, m_settings);
        document.SetUserDbFolder(c.location);
        EXPECT_EQ(document.Start(ProgramFolder()), CVeltronaDoc::StartResult::Exit);
        // Exactly one message appears, its full text names the path and the reason, and no master
        // is left in the folder.
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_EQ(prompt.Messages()[0].text, c.message);
        EXPECT_FALSE(fs::exists(c.location.folder + "/Veltrona.mdb"));
    }
}

// True for an existing writable folder, false for a missing one and, for users other than root,
// false for a folder with only read and execute rights.
TEST(ProgramFolderTest, OnlyAFolderThatCanBeWrittenKeepsTheDatabase) {
    test::CTempFolder program;
    EXPECT_TRUE(IsProgramFolderWritable(program.Path()));
    EXPECT_FALSE(IsProgramFolderWritable(program.File("fehlt")));
    if (::geteuid() != 0) { // root writes everywhere
        fs::permissions(program.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(IsProgramFolderWritable(program.Path()));
        // Write rights are restored before the folder goes out of scope.
        fs::permissions(program.Path(), fs::perms::owner_all);
    }
}

} // namespace
} // namespace veltrona
