// The version check in the open sequence: what passes, what is refused, and that a failed
// upgrade leaves the file exactly as it was.
#include "core/db.h"
#include "core/version_check.h"
#include "tests/upgrade/upgrade_fixture.h"

#include <filesystem>

namespace veltrona::test {
namespace {

// The question asked before an old file is upgraded; the tests answer it Yes or No through the
// prompt.
const char* const kQuestion = "Die Datenbank ist veraltet!\nSoll ein Update durchgeführt werden?";
// The refusal for a version the program does not accept; the general failure message follows it.
const char* const kConflict = "VERSIONSKONFLIKT !!!\n\nDie Versionen von Datenbank und Programm passen\n"
                              "nicht zueinander.\n\nWenden Sie sich bitte an den Kundendienst, um die\n"
                              "aktuelle Programmversion zu erhalten.\n";

TEST(SchemaVersionNumber, DropsThePoint) {
    // The digits around the point are joined, so 3.10 gives 310 and not 31, and 0.9 gives 9; empty
    // text, a letter, a leading space and 12345678 give -1.
    const std::pair<const char*, int> cases[] = {{"1.2", 12}, {"4.0", 40}, {"0.9", 9},   {"3.10", 310},
                                                 {"", -1},    {"4.a", -1}, {" 4.0", -1}, {"12345678", -1}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(SchemaVersionNumber(text), number) << text;
}

// Adds to the fixture a way through CDb's full open sequence and ways to set and read the Version
// row.
class CheckHelpers : public UpgradeFixture {
public:
    // Opens the file through the whole open sequence, answering the upgrade question.
    bool OpenThroughDb() {
        // The fixture's connection is closed so CDb opens the file alone, and reopened afterwards
        // so the test reads what the open sequence left behind.
        db.Close();
        CDb connection(prompt);
        const bool opened = connection.Open(path, /*firstOpen=*/true);
        // IsModified is read before Close, while the connection still holds that state.
        modified = connection.IsModified();
        connection.Close();
        db.Open(path, Password());
        return opened;
    }
    // Starts from a copy of the reference file; a versNr text is written into every Version row,
    // while nullptr deletes them so no version can be read.
    void CopyDelivered(const char* versNr) {
        path = folder.File("copy.mdb");
        std::filesystem::copy_file(ReferencePath(), path);
        db.Open(path, Password());
        if (versNr)
            db.Prepare("UPDATE Version SET VersNr = ?1").Bind(1, Value{std::string(versNr)}).Run();
        else
            db.Execute("DELETE FROM Version");
    }
    std::string VersNr() {
        CStatement read = db.Prepare("SELECT VersNr FROM Version");
        // A missing Version row reads back as the empty string.
        return read.Step() ? AsText(read.Column(0)) : std::string();
    }
    // Whether the last OpenThroughDb left its connection marked modified.
    bool modified = false;
};

class VersionCheckTest : public ::testing::Test, public CheckHelpers {};

TEST_F(VersionCheckTest, CurrentVersionOpensWithoutAsking) {
    CopyDelivered("4.0");
    EXPECT_TRUE(OpenThroughDb());
    // A current file is neither changed nor asked about.
    EXPECT_FALSE(modified);
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(VersionCheckTest, ForeignVersionsAreRefusedAndLeftAlone) {
    struct Case {
        const char* versNr; // nullptr: no Version row
        const char* message;
    };
    const Case cases[] = {
        {"0.9", kConflict},
        {"4.1", kConflict},
        {"Version", kConflict},
        {nullptr, "Versions-Informationen konnten nicht gelesen werden!"},
    };
    // Each case starts from a fresh copy; the file is closed and removed at the end because
    // copy_file with default options refuses an existing target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versNr ? c.versNr : "no row");
        CopyDelivered(c.versNr);
        prompt.Expect(c.message);
        // Every refusal ends with the general failure message, after the specific one.
        prompt.Expect("Fehler bei Update!");
        EXPECT_FALSE(OpenThroughDb());
        EXPECT_TRUE(prompt.AllExpectedShown());
        // The refused file keeps its Version text, or still has no row.
        EXPECT_EQ(VersNr(), c.versNr ? c.versNr : "");
        db.Close();
        std::filesystem::remove(path);
    }
}

TEST_F(VersionCheckTest, DecliningLeavesTheFileOldAndIsNoFailure) {
    OpenOld(39);
    prompt.Expect(kQuestion, MsgAnswer::No);
    EXPECT_FALSE(OpenThroughDb());
    EXPECT_TRUE(prompt.AllExpectedShown());
    EXPECT_EQ(VersNr(), "3.9");
    // Geraetetyp.Info is a column the 3.9 upgrade adds, so its absence shows that no step ran.
    EXPECT_FALSE(db.ColumnExists("Geraetetyp", "Info"));
}

TEST_F(VersionCheckTest, AcceptedUpgradeOpensAndMarksTheDatabaseModified) {
    OpenOld(22);
    prompt.Expect(kQuestion, MsgAnswer::Yes);
    EXPECT_TRUE(OpenThroughDb());
    EXPECT_TRUE(modified);
    EXPECT_EQ(VersNr(), "4.0");
}

TEST_F(VersionCheckTest, OpeningAddsTheMissingBlankListRowsAndKeepsARealRowZero) {
    CopyDelivered("4.0");
    db.Execute("DELETE FROM Geraetetyp WHERE Geraetetyp_ID = 0");
    // Row 0 with a real text: nobody knows what the sheets pointing to it meant.
    db.Execute("UPDATE Gegenpol SET Gegenpol = 'Stahl' WHERE Gegenpol_ID = 0");
    EXPECT_TRUE(OpenThroughDb());
    // The missing blank rows are added without any message.
    EXPECT_TRUE(prompt.Messages().empty());
    // Collects the text of every row with ID 0, so a second row 0 beside a kept one would show as
    // an extra entry.
    const auto rowsZero = [this](const char* table, const char* text) {
        CStatement read =
            db.Prepare(std::string("SELECT ") + text + " FROM " + table + " WHERE " + table + "_ID = 0");
        std::vector<std::string> texts;
        while (read.Step())
            texts.push_back(AsText(read.Column(0)));
        return texts;
    };
    EXPECT_EQ(rowsZero("Geraetetyp", "Geraetetyp"), std::vector<std::string>{" "});
    // Gegenpol keeps its one row 0 reading Stahl and gets no blank row beside it, while Geraetetyp
    // gets its blank row back.
    EXPECT_EQ(rowsZero("Gegenpol", "Gegenpol"), std::vector<std::string>{"Stahl"});
}

// Without a position scheme no construction work can be stored, and the dialog offers none
// to choose: an empty list receives the four the levelling import knows; a list with entries,
// however few, stays as it is.
TEST_F(VersionCheckTest, OpeningGivesAnEmptySchemeListTheDeliveredSchemes) {
    const auto schemes = [this] {
        CStatement read = db.Prepare("SELECT LZA_ID, LZA FROM Lage_zur_Achse ORDER BY LZA_ID");
        std::vector<std::string> texts;
        while (read.Step())
            texts.push_back(AsText(read.Column(0)) + ": " + AsText(read.Column(1)));
        return texts;
    };
    CopyDelivered("4.0");
    db.Execute("DELETE FROM Lage_zur_Achse");
    EXPECT_TRUE(OpenThroughDb());
    EXPECT_EQ(schemes(), (std::vector<std::string>{"0: li ; re", "1: li ; mi ; re", "2: li ; mi1 ; mi2 ; re",
                                                   "3: re1 ; re2 ; re3 ; re4"}));
    // A list holding only scheme 2, without ID 0, counts as not empty and is left as is.
    db.Execute("DELETE FROM Lage_zur_Achse WHERE LZA_ID <> 2");
    EXPECT_TRUE(OpenThroughDb());
    EXPECT_EQ(schemes(), (std::vector<std::string>{"2: li ; mi1 ; mi2 ; re"}));
}

struct FailureCase {
    const char* name;
    int version;
    // SQL run on the old file before opening, so that one step of the upgrade fails.
    std::vector<const char*> sabotage;
    std::vector<const char*> messages; // after the question
    const char* table;                 // a column this run would have added …
    const char* column;                // … or "" for a table it would have created
};

class UpgradeFailureTest : public ::testing::TestWithParam<FailureCase>, public CheckHelpers {};

TEST_P(UpgradeFailureTest, LeavesTheFileAsItWasAndAsksAgainNextTime) {
    const FailureCase& c = GetParam();
    OpenOld(c.version);
    for (const char* sql : c.sabotage)
        db.Execute(sql);
    prompt.Expect(kQuestion, MsgAnswer::Yes);
    for (const char* message : c.messages)
        prompt.Expect(message);
    prompt.Expect("Fehler bei Update!");
    EXPECT_FALSE(OpenThroughDb());
    EXPECT_TRUE(prompt.AllExpectedShown());

    // The failed run leaves no trace: the version text is the old one, and a column or table the
    // run would have added is absent.
    EXPECT_EQ(VersNr(), VersionText(c.version));
    // An empty column name selects the table check.
    if (*c.column)
        EXPECT_FALSE(db.ColumnExists(c.table, c.column));
    else
        EXPECT_FALSE(db.TableExists(c.table));

    // Still old, the file asks again on the next open; answering No ends it without another
    // failure.
    prompt.Expect(kQuestion, MsgAnswer::No);
    EXPECT_FALSE(OpenThroughDb());
    EXPECT_TRUE(prompt.AllExpectedShown());
}

// A trigger that aborts every insert into the named table, so a step that writes rows there fails.
const char* const kTrigger =
    "CREATE TRIGGER gesperrt BEFORE INSERT ON %s BEGIN SELECT RAISE(ABORT, 'gesperrt'); END";

// Fills the table name into kTrigger through a 200-character buffer.
std::string Trigger(const char* table) {
    char sql[200];
    std::snprintf(sql, sizeof sql, kTrigger, table);
    return sql;
}

// Namespace-scope strings keep the c_str() pointers stored in the cases valid for the whole run.
const std::string kMessmethodeTrigger = Trigger("Messmethode");
const std::string kAsphaltTrigger = Trigger("ZTV_Asphalt");

// Each case breaks one step: a dropped table makes column additions fail, an index already named
// Ort_PrimaryKey blocks creating Ort, a trigger stops a data step, and a Gegenpol row at 32767,
// the largest SMALLINT value, leaves no ID after it; the last two show their error without Update
// fehlgeschlagen!, and the lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Failures, UpgradeFailureTest,
    ::testing::Values(
        FailureCase{
            "ColumnAddition",
            35,
            {"DROP TABLE Geraetetyp"},
            {"Konnte folgende Felder nicht erstellen:Geraetetyp:Geraetename;", "Update fehlgeschlagen!"},
            "Messung",
            "HoeheDecke"},
        FailureCase{
            "AllAdditionsOfVersion15",
            13,
            {"DROP TABLE Standard"},
            {"Konnte folgende Felder nicht erstellen:Standard:Messmethode_ID;Standard:OrtAuswertung_ID;"
             "Standard:OrtAufmassblatt_ID;Standard:Aufm_AG;Standard:Aufm_AN;Standard:Ausw_AG;"
             "Standard:Ausw_AN;",
             "Update fehlgeschlagen!"},
            "Messmethode",
            ""},
        FailureCase{"TableCreation",
                    14,
                    {"CREATE INDEX Ort_PrimaryKey ON QSNr (QSNr)"},
                    {"Fehler: Kann Tabelle Ort nicht erstellen:\n: Error DAO 1: ", "Update fehlgeschlagen!"},
                    "Messmethode",
                    ""},
        FailureCase{"DataStepWithItsOwnMessage",
                    14,
                    {"CREATE TABLE Messmethode (Messmethode VARCHAR(50), Messmethode_ID SMALLINT)",
                     kMessmethodeTrigger.c_str()},
                    {"Fehler: Update Messmethode: Error DAO ", "Update fehlgeschlagen!"},
                    "Ort",
                    ""},
        FailureCase{"NoFreeId",
                    39,
                    {"INSERT INTO Gegenpol (Gegenpol, Gegenpol_ID) VALUES ('eigener', 32767)"},
                    {"Fehler: Update: Error DAO 6: "},
                    "Geraetetyp",
                    "Info"},
        FailureCase{"EngineErrorNoStepCatches",
                    31,
                    {kAsphaltTrigger.c_str()},
                    {"Fehler: Update: Error DAO "},
                    "Bauleistung",
                    "SpAuswertung"}),
    [](const ::testing::TestParamInfo<FailureCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace veltrona::test
