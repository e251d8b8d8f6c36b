// Database folder, working copy, save and closing, as the document runs them.
#include "core/config_file.h"
#include "core/document.h"
#include "core/working_copy.h"
#include "tests/support/fixture_db.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace veltrona {
namespace {

namespace fs = std::filesystem;

// Each case gives the whole cfg.dat text and the folder expected from it. No line, or only another
// key, gives an empty folder. Blanks around the value and one trailing separator are removed. The
// first db-pfad line wins, and a single non-ASCII byte comes back as a two-byte sequence.
TEST(ConfigFileTest, ReadsFolderAndPassword) {
    struct Case {
        const char* text;
        const char* folder;
    };
    const Case cases[] = {
        {"", ""},
        {"anderes: x\r\n", ""},
        {"db-pfad:   \r\n", ""},
        {"db-pfad:  C:\\Daten\\Bau\\  \r\n", "C:\\Daten\\Bau"},
        {"x\ndb-pfad: /srv/daten/\ndb-pfad: /zweite\n", "/srv/daten"},
        {"db-pfad: /a//\n", "/a/"},
        {"db-pfad: /m\xfc"
         "nchen\n",
         "/m\xc3\xbc"
         "nchen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseConfig(c.text).dbFolder, c.folder) << c.text;
    // The password stays unset without a db-passwort line and is trimmed of blanks when one is
    // given.
    EXPECT_FALSE(ParseConfig("db-pfad: x\n").password.has_value());
    EXPECT_EQ(ParseConfig("db-passwort: anders \r\n").password.value_or(""), "anders");
}

// Every test runs on a program folder whose db subfolder holds the delivered database as the
// master Veltrona.mdb; the working copy temp.mdb and the backup old.mdb belong beside it.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(DbFolder());
        test::MakeDeliveredDatabase(Master());
    }
    std::string DbFolder() const { return m_program.File("db"); }
    std::string Master() const { return DbFolder() + "/Veltrona.mdb"; }
    std::string Working() const { return DbFolder() + "/temp.mdb"; }
    std::string Backup() const { return DbFolder() + "/old.mdb"; }

    // Every document a test makes shares m_prompt and m_settings, so expectations and the stored
    // selection carry from one document to the next.
    test::CTempFolder m_program;
    test::CScriptedPrompt m_prompt;
    CMemorySettings m_settings;
};

// Changes made in the working copy reach the master only through a save. Answering No at closing
// removes the copy and leaves the master byte for byte as it was.
TEST_F(DocumentTest, StartMakesAWorkingCopyAndClosingWithNoDiscardsIt) {
    const std::string masterBefore = test::ReadTextFile(Master());
    CVeltronaDoc document(m_prompt, m_settings);
    ASSERT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    EXPECT_TRUE(fs::exists(Working()));
    EXPECT_FALSE(document.Db().IsModified());
    CBaumassnahme project;
    ASSERT_TRUE(document.Db().Add(project));
    m_prompt.Expect("Änderungen speichern?", MsgAnswer::No);
    ASSERT_TRUE(document.Close());
    EXPECT_FALSE(fs::exists(Working()));
    EXPECT_EQ(test::ReadTextFile(Master()), masterBefore);
}

// The master is read after Start, and the save must put exactly that content into old.mdb before
// it writes the new master.
TEST_F(DocumentTest, SaveKeepsThePreviousMasterAsBackupAndStoresTheSelection) {
    CVeltronaDoc document(m_prompt, m_settings);
    ASSERT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    const std::string masterBefore = test::ReadTextFile(Master());
    CBaumassnahme project;
    ASSERT_TRUE(document.Db().Add(project));
    document.Selection().SetProjectId(project.Baumassnahme_ID);
    ASSERT_FALSE(fs::exists(Backup()));
    ASSERT_TRUE(document.Save()) << "the first save without old.mdb needs no message";
    // After Save the working copy stays open and counts as unchanged, so work goes on without
    // reopening.
    EXPECT_FALSE(document.Db().IsModified());
    EXPECT_TRUE(document.Db().IsOpen());
    EXPECT_EQ(test::ReadTextFile(Backup()), masterBefore);
    // The selected project's id is stored under Last Selection, BM_ID, with -1 read back when it
    // is missing; the reopened document restores it from there.
    EXPECT_EQ(m_settings.ReadInt("Last Selection", "BM_ID", -1), project.Baumassnahme_ID);
    ASSERT_TRUE(document.Close());

    // A second document on the same settings finds the saved project in the master.
    CVeltronaDoc reopened(m_prompt, m_settings);
    ASSERT_EQ(reopened.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    EXPECT_EQ(reopened.Db().All<CBaumassnahme>().size(), 1u);
    EXPECT_EQ(reopened.Selection().ProjectId(), project.Baumassnahme_ID);
    ASSERT_TRUE(reopened.Close());
}

TEST_F(DocumentTest, LeftoverWorkingCopyIsReusedAndCountsAsModified) {
    {
        // Only the database is closed, not the document, so temp.mdb stays in place when this
        // object goes out of scope, as it would after a killed run.
        CVeltronaDoc crashed(m_prompt, m_settings);
        ASSERT_EQ(crashed.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
        CBaumassnahme project;
        ASSERT_TRUE(crashed.Db().Add(project));
        crashed.Db().Close(); // ends without closing: the working copy stays
    }
    ASSERT_TRUE(fs::exists(Working()));
    CVeltronaDoc document(m_prompt, m_settings);
    // The start says that it goes on with unsaved changes, not with the database as saved.
    m_prompt.Expect("Die Arbeitskopie eines abgebrochenen Laufs wird weiterverwendet; sie enthält "
                    "ungespeicherte Änderungen.");
    ASSERT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    EXPECT_TRUE(m_prompt.AllExpectedShown());
    // The reused copy counts as modified, so closing asks to save, and Yes stores the project and
    // removes the copy.
    EXPECT_TRUE(document.Db().IsModified());
    EXPECT_EQ(document.Db().All<CBaumassnahme>().size(), 1u);
    m_prompt.Expect("Änderungen speichern?", MsgAnswer::Yes);
    ASSERT_TRUE(document.Close());
    EXPECT_FALSE(fs::exists(Working()));
}

// Both documents use the same folder. The second start finds the first one's working copy in use,
// names the master in its message and exits without touching that copy.
TEST_F(DocumentTest, ASecondRunOnTheSameFolderIsTurnedAway) {
    CVeltronaDoc first(m_prompt, m_settings);
    ASSERT_EQ(first.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    CVeltronaDoc second(m_prompt, m_settings);
    m_prompt.Expect("Auf die Datenbank:\n" + Master() + "\ngreift zurzeit ein anderer Benutzer zu");
    EXPECT_EQ(second.Start(m_program.Path()), CVeltronaDoc::StartResult::Exit);
    EXPECT_TRUE(m_prompt.AllExpectedShown());
    EXPECT_TRUE(fs::exists(Working())) << "the first run's working copy is left alone";
    ASSERT_TRUE(first.Close());
}

TEST_F(DocumentTest, MissingMasterEndsTheStartWithItsMessage) {
    fs::remove(Master());
    CVeltronaDoc document(m_prompt, m_settings);
    // The message ends by naming the master's path as the file to check.
    m_prompt.Expect(
        "Es konnte keine temporäre Datenbank angelegt werden!\nDie Anwendung wird geschlossen !!!\n"
        "Existiert " +
        Master() + "?");
    EXPECT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Exit);
    EXPECT_TRUE(m_prompt.AllExpectedShown());
}

TEST_F(DocumentTest, WrongPasswordOrForeignFileEndsCleanlyAndKeepsTheMaster) {
    struct Case {
        const char* cfg;
        bool foreignMaster;
    };
    // First a wrong password in cfg.dat on the real master, then an empty cfg.dat on a master that
    // holds plain text. Both end with the same two messages, neither leaves a working copy, and
    // neither changes the master.
    for (const Case c : {Case{"db-passwort: falsch\n", false}, Case{"", true}}) {
        if (c.foreignMaster)
            test::WriteTextFile(Master(), "kein Datenbankinhalt");
        // Writing cfg.dat in every case also clears the first case's password for the second case.
        test::WriteTextFile(m_program.File("cfg.dat"), c.cfg);
        const std::string masterBefore = test::ReadTextFile(Master());
        CVeltronaDoc document(m_prompt, m_settings);
        m_prompt.Expect(
            "Fehler: in Tabelle oder Index: Error DAO 1a: Die Datei ist keine Veltrona-Datenbank");
        m_prompt.Expect("Die Datenbank konnte nicht geöffnet werden!\nDie Anwendung wird daher geschlossen!");
        EXPECT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Exit);
        EXPECT_TRUE(m_prompt.AllExpectedShown());
        EXPECT_FALSE(fs::exists(Working()));
        EXPECT_EQ(test::ReadTextFile(Master()), masterBefore);
    }
}

TEST_F(DocumentTest, UnwritableConfiguredFolderFallsBackToTheDefault) {
    // The configured folder does not exist. The message names it without the trailing backslash
    // and blank, and the start goes on in program/db.
    test::WriteTextFile(m_program.File("cfg.dat"),
                        "db-pfad: " + m_program.File("fehlt/gibtsnicht") + "\\ \r\n");
    m_prompt.Expect("Fehler bein schreiben im das Verzeichnis: " + m_program.File("fehlt/gibtsnicht"));
    CVeltronaDoc document(m_prompt, m_settings);
    ASSERT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    EXPECT_EQ(document.DbFolder(), DbFolder());
    ASSERT_TRUE(document.Close());
}

TEST_F(DocumentTest, ConfiguredFolderWithBlanksAndTrailingBackslashIsUsed) {
    test::CTempFolder other;
    test::MakeDeliveredDatabase(other.File("Veltrona.mdb"));
    // Blanks after the key and a trailing backslash with blanks are cut, so the folder in use
    // equals other.Path().
    test::WriteTextFile(m_program.File("cfg.dat"), "db-pfad:   " + other.Path() + "\\  \r\n");
    CVeltronaDoc document(m_prompt, m_settings);
    ASSERT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    EXPECT_EQ(document.DbFolder(), other.Path());
    EXPECT_TRUE(fs::exists(other.File("temp.mdb")));
    // rfind with position 0 tests whether the folder's first entry starts with the probe file's
    // prefix.
    EXPECT_EQ(fs::directory_iterator(other.Path())->path().filename().string().rfind(".veltrona-probe", 0),
              std::string::npos)
        << "the probe file is gone";
    ASSERT_TRUE(document.Close());
}

TEST_F(DocumentTest, FailedSaveKeepsMasterAndWorkingCopyAndClosingStaysOpen) {
    CVeltronaDoc document(m_prompt, m_settings);
    ASSERT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    CBaumassnahme project;
    ASSERT_TRUE(document.Db().Add(project));
    const std::string masterBefore = test::ReadTextFile(Master());
    // Something in the way of the new master's file makes the save fail.
    fs::create_directories(Master() + ".neu/blocker");
    m_prompt.Expect("Änderungen speichern?", MsgAnswer::Yes);
    // The message names the file and the system's reason, not only that it failed.
    m_prompt.Expect("Die Datenbank konnte nicht gespeichert werden!\n" + Master() +
                    ".neu: ist ein Verzeichnis");
    // Close returns false when the save it was told to run fails. It leaves the master as it was
    // and keeps the working copy on disk, open and still modified.
    EXPECT_FALSE(document.Close());
    EXPECT_TRUE(m_prompt.AllExpectedShown());
    EXPECT_EQ(test::ReadTextFile(Master()), masterBefore);
    EXPECT_TRUE(fs::exists(Working()));
    EXPECT_TRUE(document.Db().IsOpen()) << "the working copy stays open with the changes";
    EXPECT_TRUE(document.Db().IsModified());

    // With the obstacle gone, the same document saves on the next Close, and the master now
    // differs.
    fs::remove_all(Master() + ".neu");
    m_prompt.Expect("Änderungen speichern?", MsgAnswer::Yes);
    ASSERT_TRUE(document.Close());
    EXPECT_NE(test::ReadTextFile(Master()), masterBefore);
}

TEST_F(DocumentTest, AStaleJournalIsNotPlayedIntoAFreshCopy) {
    // A journal sits next to a working copy that does not exist yet; the fresh copy made by the
    // start must come up with its Version row intact, without the journal's bytes applied.
    test::WriteTextFile(Working() + "-journal", std::string(2048, '\x7f'));
    CVeltronaDoc document(m_prompt, m_settings);
    ASSERT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    EXPECT_EQ(document.Db().All<CVersion>().size(), 1u);
    ASSERT_TRUE(document.Close());
}

// What killed runs leave behind: a half-made copy under its temporary name, a leftover that
// equals the master, and the pieces of an unfinished save. None of them is the user's work:
// the next start removes them without a word.
TEST_F(DocumentTest, LeftoversWithoutChangesAreTidiedUpSilently) {
    // Both half-made files carry a suffix after .neu; the plain .neu lies beside a master that
    // still exists.
    test::WriteTextFile(Working() + ".neu.Ab12Cd", "halb kopiert");
    test::WriteTextFile(Master() + ".neu.Xy34Zw", "halb gespeichert");
    test::WriteTextFile(Master() + ".neu", "fast gespeichert");
    // A working copy that equals the master byte for byte does not count as reused work.
    fs::copy_file(Master(), Working());
    CVeltronaDoc document(m_prompt, m_settings);
    ASSERT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    EXPECT_FALSE(document.ReusedWorkingCopy()) << "a copy equal to the master holds no changes";
    EXPECT_FALSE(document.Db().IsModified());
    EXPECT_TRUE(m_prompt.Messages().empty());
    for (const char* stray : {"/temp.mdb.neu.Ab12Cd", "/Veltrona.mdb.neu.Xy34Zw", "/Veltrona.mdb.neu"})
        EXPECT_FALSE(fs::exists(DbFolder() + stray)) << stray;
    ASSERT_TRUE(document.Close());
}

TEST_F(DocumentTest, AnUnfinishedSaveIsKeptAndNamedWhenTheMasterIsMissing) {
    // Without a master, the .neu of an aborted save may be the only copy of the data, so the start
    // exits with one message that names that file, and the file is kept.
    fs::rename(Master(), Master() + ".neu");
    m_prompt.Expect("Es konnte keine temporäre Datenbank angelegt werden!");
    CVeltronaDoc document(m_prompt, m_settings);
    EXPECT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Exit);
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_NE(m_prompt.Messages()[0].text.find(Master() + ".neu aus einem abgebrochenen Speichern"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(Master() + ".neu"));
}

// A leftover that cannot be opened holds nothing usable: the user may discard it, and the
// command line's "--leftover discard" does so after saying it; the master stays as it was.
TEST_F(DocumentTest, ALeftoverThatCannotBeOpenedCanBeDiscarded) {
    // Three cases on a working copy of 4096 x bytes: asked and answered Ja, asked and answered
    // Nein, and set to discard, which shows the open error but asks nothing.
    const std::string masterBefore = test::ReadTextFile(Master());
    const struct {
        const char* name;
        CVeltronaDoc::LeftoverChoice choice;
        MsgAnswer answer;
        bool opened;
    } cases[] = {
        {"asked, Ja", CVeltronaDoc::LeftoverChoice::Ask, MsgAnswer::Yes, true},
        {"asked, Nein", CVeltronaDoc::LeftoverChoice::Ask, MsgAnswer::No, false},
        {"discard", CVeltronaDoc::LeftoverChoice::Discard, MsgAnswer::Ok, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteTextFile(Working(), std::string(4096, 'x'));
        test::CScriptedPrompt prompt;
        prompt.AllowAny();
        CVeltronaDoc document(prompt, m_settings);
        document.SetLeftoverChoice(c.choice);
        prompt.Expect("Fehler: in Tabelle oder Index: Error DAO 1a: Die Datei ist keine Veltrona-Datenbank");
        if (c.choice == CVeltronaDoc::LeftoverChoice::Ask)
            prompt.Expect("Die Arbeitskopie " + Working() +
                              " aus einem abgebrochenen Lauf kann nicht geöffnet werden",
                          c.answer);
        const auto result = document.Start(m_program.Path());
        // Ja and discard both start on a fresh copy of the master that counts as unchanged; Nein
        // ends the start and keeps the leftover.
        EXPECT_EQ(result == CVeltronaDoc::StartResult::Opened, c.opened);
        EXPECT_TRUE(prompt.AllExpectedShown());
        if (c.opened) {
            EXPECT_FALSE(document.Db().IsModified());
            ASSERT_TRUE(document.Close());
            EXPECT_FALSE(fs::exists(Working()));
        } else {
            EXPECT_EQ(test::ReadTextFile(Working()), std::string(4096, 'x')) << "kept for the user";
            fs::remove(Working());
        }
        EXPECT_EQ(test::ReadTextFile(Master()), masterBefore);
    }
}

// Only a working copy that another run holds gets the "anderer Benutzer" text; anything else
// names the file and the system's reason, so that nobody waits for a user who does not exist.
TEST(DocumentStartTest, TheStartMessageNamesTheRealCause) {
    // Each case gets a folder of its own; paths are relative to its "db" folder.
    struct Case {
        const char* name;
        // prepare breaks one thing in the fresh db folder before the start.
        std::function<void(const std::string& db)> prepare;
        std::string message; // "DB" stands for the db folder
    };
    // A directory where the working copy belongs and an empty master make the start fail for every
    // user, root included.
    std::vector<Case> cases = {
        {"working copy is a folder", [](const std::string& db) { fs::create_directory(db + "/temp.mdb"); },
         "Die Arbeitskopie DB/temp.mdb kann nicht angelegt werden: ist ein Verzeichnis, keine Datei."},
        {"empty master", [](const std::string& db) { test::WriteTextFile(db + "/Veltrona.mdb", ""); },
         "Die Datenbankdatei DB/Veltrona.mdb ist leer (0 Byte) und damit beschädigt."},
    };
    if (::geteuid() != 0) { // root reads and writes everything
        cases.push_back(
            {"unreadable master",
             [](const std::string& db) { fs::permissions(db + "/Veltrona.mdb", fs::perms::none); },
             "Die Datenbank DB/Veltrona.mdb kann nicht gelesen werden: keine Leseberechtigung."});
        cases.push_back({"read-only folder",
                         [](const std::string& db) {
                             fs::permissions(db, fs::perms::owner_read | fs::perms::owner_exec);
                         },
                         "Die Arbeitskopie DB/temp.mdb kann nicht angelegt werden: keine Berechtigung."});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CTempFolder program;
        const std::string db = program.File("db");
        fs::create_directories(db);
        test::MakeDeliveredDatabase(db + "/Veltrona.mdb");
        c.prepare(db);
        std::string expected = c.message;
        // Only the first DB in the message is replaced, and each message holds just one.
        expected.replace(expected.find("DB"), 2, db);
        test::CScriptedPrompt prompt;
        prompt.AllowAny();
        CMemorySettings settings;
        CVeltronaDoc document(prompt, settings);
        EXPECT_EQ(document.Start(program.Path()), CVeltronaDoc::StartResult::Exit);
        ASSERT_FALSE(prompt.Messages().empty());
        // Only the start of the first message is compared, so any text after the cause may vary.
        EXPECT_EQ(prompt.Messages()[0].text.substr(0, expected.size()), expected);
        // No message of the start may blame another user.
        for (const auto& shown : prompt.Messages())
            EXPECT_EQ(shown.text.find("anderer Benutzer"), std::string::npos) << shown.text;
        // Rights are restored on the folder and on the master after each case, so the read-only
        // and unreadable cases leave nothing that cannot be read or written.
        fs::permissions(db, fs::perms::owner_all);
        fs::permissions(db + "/Veltrona.mdb", fs::perms::owner_all);
    }
}

// On a shared folder the others must still read the master after one user saved.
TEST_F(DocumentTest, SaveKeepsTheMastersPermissionsAndTheWorkingCopyStaysPrivate) {
    // Group and others rights are set on the master before the start. The save must keep exactly
    // these, while the working copy made from the master gets owner read and write only.
    fs::permissions(Master(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::group_write | fs::perms::others_read);
    CVeltronaDoc document(m_prompt, m_settings);
    ASSERT_EQ(document.Start(m_program.Path()), CVeltronaDoc::StartResult::Opened);
    EXPECT_EQ(fs::status(Working()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    CBaumassnahme project;
    ASSERT_TRUE(document.Db().Add(project));
    ASSERT_TRUE(document.Save());
    EXPECT_EQ(fs::status(Master()).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                      fs::perms::group_read | fs::perms::group_write |
                                                      fs::perms::others_read);
    ASSERT_TRUE(document.Close());
}

TEST(AtomicCopyTest, ReplacesTheTargetWholeOrNotAtAll) {
    test::CTempFolder folder;
    test::WriteTextFile(folder.File("a"), "neu");
    test::WriteTextFile(folder.File("b"), "alt");
    // A missing source makes the copy fail and leaves the old target as it was.
    EXPECT_FALSE(CopyFileAtomically(folder.File("fehlt"), folder.File("b")));
    EXPECT_EQ(test::ReadTextFile(folder.File("b")), "alt");
    EXPECT_TRUE(CopyFileAtomically(folder.File("a"), folder.File("b")));
    EXPECT_EQ(test::ReadTextFile(folder.File("b")), "neu");
    // The count runs after both calls, the failed one and the successful one, so the folder must
    // still hold only a and b.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 2u) << "no temporary file is left behind";
}

} // namespace
} // namespace veltrona
