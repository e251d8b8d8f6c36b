// Export of a fixture project against the checked-in reference, and export -> import ->
// export into another database giving the same file.
#include "exchange/archive_export.h"
#include "exchange/archive_import.h"
#include "tests/exchange/archive_fixture.h"
#include "tests/support/fixture_db.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

// The reference export sits under the test data folder set at build time. The first test compares
// against it byte for byte and can also rewrite it.
const std::string kReference = std::string(VELTRONA_TEST_DATA_DIR) + "/archive/fixture_project.edx";

// Builds one project's archive in memory and returns its bytes. A failed build counts as a test
// failure, but the bytes are still returned, so the comparison after it also reports the
// difference.
std::string ExportBytes(CDb& db, int projectId) {
    CDatei file;
    EXPECT_TRUE(BuildProjectArchive(db, projectId, file));
    return file.Bytes();
}

TEST(ArchiveRoundTrip, ExportMatchesTheReferenceFile) {
    test::CFixtureDb fixture;
    const std::string bytes = ExportBytes(fixture.Db(), test::AddArchiveProject(fixture.Db()));
    // When VELTRONA_WRITE_REFERENCE is set to any value, the fresh export replaces the reference
    // and the test is skipped. A rewritten reference is therefore never counted as a passing
    // match.
    if (std::getenv("VELTRONA_WRITE_REFERENCE")) {
        test::WriteTextFile(kReference, bytes);
        GTEST_SKIP() << "wrote " << kReference;
    }
    // A missing reference fails with the command that writes it, instead of being compared with an
    // empty read.
    if (!CDatei(kReference).Exists())
        FAIL() << "reference file " << kReference << " is missing; write it with:\n  VELTRONA_WRITE_REFERENCE=1 "
               << "exchange_tests --gtest_filter=ArchiveRoundTrip.ExportMatchesTheReferenceFile";
    EXPECT_EQ(bytes, test::ReadTextFile(kReference));
}

// A byte-identical re-export shows that every carried field survives export and import. The checks
// after it pin values that need escaping or are not carried.
TEST(ArchiveRoundTrip, ImportIntoAnotherDatabaseExportsTheSameFile) {
    test::CFixtureDb source;
    const int projectId = test::AddArchiveProject(source.Db());
    const std::string path = source.Folder().File("projekt.edx");
    // One question object serves both the export and the import, so both use the same path.
    CDefaultArchiveQuestions questions(path);
    bool written = false;
    // The return value and written report different things: success of the export, and whether a
    // file actually reached the disk. Both must hold before the import can read the file.
    ASSERT_TRUE(ExportProject(source.Db(), projectId, questions, &written));
    ASSERT_TRUE(written);

    test::CFixtureDb target;
    const CArchiveImportResult result = ImportArchiveFile(target.Db(), path, questions);
    ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
    EXPECT_EQ(result.projectName, test::kArchiveProjectName);
    EXPECT_EQ(result.skipped, 0);
    EXPECT_EQ(ExportBytes(target.Db(), result.projectId), test::ReadTextFile(path));

    CDb& db = target.Db();
    CBaumassnahme project;
    ASSERT_TRUE(db.Get(result.projectId, project));
    // The remark holds a line end and a semicolon, either of which would split an archive line
    // unless escaped.
    EXPECT_EQ(project.Bemerkungen, "Erste Zeile\nzweite Zeile mit ; wörtlich");
    CAG client;
    ASSERT_TRUE(db.Get(project.Auftraggeber_ID, client));
    // A CR LF inside the client's address must come back as both characters.
    EXPECT_EQ(client.AG3, "Rathausplatz 1\r\n12345 Nord");

    const auto works =
        db.Select<CBauleistung>("Baumassnahme_ID", Value{std::int64_t{result.projectId}}, "Bauleistung_ID");
    ASSERT_EQ(works.size(), 2u);
    // The measuring point keeps its own station and position: the rows were stored alone.
    CMesspunktSatz point;
    // A measuring point is looked up by a two-part key: the work's ID and the real 2.5.
    ASSERT_TRUE(db.Get(std::vector<Value>{Value{std::int64_t{works[0].Bauleistung_ID}}, Value{2.5}}, point));
    EXPECT_FLOAT_EQ(point.Station, 1.275f);
    EXPECT_EQ(point.LZA, "Mitte");
    // Levelling heights are not carried: the row has a new row's values.
    const auto sheets = db.Select<CAufmassblatt>(
        "Bauleistung_ID", Value{std::int64_t{works[0].Bauleistung_ID}}, "Aufmassblatt_ID");
    ASSERT_EQ(sheets.size(), 2u);
    CMessung row;
    // A measurement row is looked up by its sheet's ID and the real 1.0.
    ASSERT_TRUE(db.Get(std::vector<Value>{Value{std::int64_t{sheets[0].Aufmassblatt_ID}}, Value{1.0}}, row));
    EXPECT_EQ(row.HoeheDecke, 0);
    EXPECT_EQ(row.Hoehe3, 0);
    // The expected value is a default-constructed row's LageZurAchse rather than a literal, so the
    // check follows whatever a new row's default is.
    EXPECT_EQ(row.LageZurAchse, CMessung{}.LageZurAchse);
    // A semicolon and a tab in a row remark come back unchanged.
    EXPECT_EQ(row.Bemerkungen, "Zeile;mit\tZeichen");
    // A measurement type of 0 ("nicht gemessen") is kept.
    EXPECT_EQ(sheets[1].MessType2, 0);
    // A work without a deduction setting comes back with the defaults of a new one.
    CAbzugsberechnung deduction;
    ASSERT_TRUE(db.Get(works[1].Bauleistung_ID, deduction));
    EXPECT_TRUE(deduction.Ausgleich_nur1Schicht);
    EXPECT_EQ(deduction.AEP_TS, 0);
    // The second base course's ID and target thickness of the second work come through the import.
    EXPECT_EQ(works[1].Tragschicht2_ID, 2);
    EXPECT_EQ(works[1].Soll_Tragschicht2, 6);
}

TEST(ArchiveRoundTrip, RealsWrittenWithACommaReadLikeThoseWithAPoint) {
    test::CFixtureDb source;
    const int projectId = test::AddArchiveProject(source.Db());
    CDatei file;
    ASSERT_TRUE(BuildProjectArchive(source.Db(), projectId, file));
    // The bytes are taken before the edit below, which changes the lines of file in place. The
    // expected re-export is the original export with points.
    const std::string withPoints = file.Bytes();
    // Reals of the point and row sections (their texts hold no ".").
    bool inRows = false;
    // Lines are edited through the reference. Between a BEGIN MESSPUNKTE or BEGIN MESSUNGEN header
    // and the next END marker, every dot becomes a comma.
    for (std::string& line : file.Lines()) {
        if (line.starts_with("[**BEGIN MESSPUNKTE") || line.starts_with("[**BEGIN MESSUNGEN"))
            inRows = true;
        else if (line.starts_with("[**END"))
            inRows = false;
        else if (inRows)
            std::replace(line.begin(), line.end(), '.', ',');
    }
    test::CFixtureDb target;
    CDefaultArchiveQuestions questions;
    // ImportArchive reads the edited in-memory file, so the comma lines are never written to disk.
    const CArchiveImportResult result = ImportArchive(target.Db(), file, questions);
    ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
    // An identical re-export means every comma real was read to the same value as its point form.
    EXPECT_EQ(ExportBytes(target.Db(), result.projectId), withPoints);
}

TEST(ArchiveRoundTrip, ExportAsksBeforeOverwritingAndReportsAFailedWrite) {
    test::CFixtureDb fixture;
    const int projectId = test::AddArchiveProject(fixture.Db());
    const std::string path = fixture.Folder().File("da.edx");
    test::WriteTextFile(path, "alt");
    CDefaultArchiveQuestions questions(path);
    fixture.Prompt().Expect("Die Datei existiert bereits. Soll sie überschrieben werden?", MsgAnswer::No);
    // written starts as true, so the check below shows that a declined overwrite sets it to false.
    bool written = true;
    EXPECT_FALSE(ExportProject(fixture.Db(), projectId, questions, &written));
    EXPECT_FALSE(written);
    EXPECT_EQ(test::ReadTextFile(path), "alt");

    fixture.Prompt().Expect("Die Datei existiert bereits.", MsgAnswer::Yes);
    EXPECT_TRUE(ExportProject(fixture.Db(), projectId, questions, &written));
    EXPECT_TRUE(written);
    // The 28 bytes are the 26 characters of the version header plus CR LF.
    EXPECT_EQ(test::ReadTextFile(path).substr(0, 28), "[Version: Veltrona 2.6.22]\r\n");

    CDefaultArchiveQuestions nowhere(fixture.Folder().File("fehlt/x.edx"));
    fixture.Prompt().Expect("Fehler beim Speichern der DB");
    // A folder that does not exist makes the write fail and shows the save error. ExportProject
    // still returns true while written stays false, so only written tells whether a file exists.
    EXPECT_TRUE(ExportProject(fixture.Db(), projectId, nowhere, &written));
    EXPECT_FALSE(written);
    EXPECT_TRUE(fixture.Prompt().AllExpectedShown());

    // A project ID the fixture does not hold makes the export return false.
    EXPECT_FALSE(ExportProject(fixture.Db(), 4711, questions, &written)); // no such project
}

} // namespace
} // namespace veltrona
