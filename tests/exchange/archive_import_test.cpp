// Import of archives: what is refused, name conflicts, the position check, value lists,
// records without parent, and that a refused or failed import leaves the database alone.
#include "exchange/archive_export.h"
#include "exchange/archive_import.h"
#include "exchange/archive_option_questions.h"
#include "exchange/archive_records.h"
#include "tests/exchange/archive_fixture.h"
#include "tests/support/fixture_db.h"
#include "tests/support/temp_folder.h"

#include <deque>
#include <gtest/gtest.h>
#include <random>

namespace veltrona {
namespace {

// Message the prompt must show when ImportArchive refuses a file that is no archive.
const char* const kNotAnArchive = "Die ausgewählte Datei ist keine Veltrona-Exportdatei";

// Concatenates text the given number of times; zero or fewer gives an empty string. The tests use
// it to build runs of a two-byte letter.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Answers name conflicts from a list and remembers the names asked about.
class CScriptedQuestions : public CDefaultArchiveQuestions {
public:
    // Queues an answer; AskNameConflict hands the answers out first in, first out.
    void Answer(NameConflictChoice choice, std::string newName = {}) {
        m_answers.push_back({choice, newName});
    }
    // Records the name before answering, so Asked also lists a question the script had no answer
    // for. That case fails the test and returns a default-built answer.
    CNameConflictAnswer AskNameConflict(const std::string& name) override {
        m_asked.push_back(name);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected name conflict for " << name;
            return {};
        }
        const CNameConflictAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    const std::vector<std::string>& Asked() const { return m_asked; }
    // Stores the incomplete-archive message and returns incompleteAnswer, which is No unless a
    // test sets it, so an incomplete file is refused by default.
    MsgAnswer AskImportIncomplete(IPrompt&, const std::string& message) override {
        incompleteMessages.push_back(message);
        return incompleteAnswer;
    }
    MsgAnswer incompleteAnswer = MsgAnswer::No;
    std::vector<std::string> incompleteMessages;

private:
    std::deque<CNameConflictAnswer> m_answers;
    std::vector<std::string> m_asked;
};

// Each test starts with the fixture project already in the database and its archive in m_file.
// Importing m_file unchanged therefore clashes with the project's name, and that clash must be
// answered.
class ArchiveImport : public ::testing::Test {
protected:
    void SetUp() override {
        m_projectId = test::AddArchiveProject(Db());
        ASSERT_TRUE(BuildProjectArchive(Db(), m_projectId, m_file));
    }
    CDb& Db() { return m_fixture.Db(); }
    test::CScriptedPrompt& Prompt() { return m_fixture.Prompt(); }
    // Uses the fixture's m_questions, so answers queued earlier in a test are used up across
    // several imports.
    CArchiveImportResult Import(CDatei file) { return ImportArchive(Db(), file, m_questions); }
    CArchiveImportResult ImportLines(const std::vector<std::string>& lines) {
        CDatei file;
        for (const std::string& line : lines)
            file.AddLine(line);
        return Import(file);
    }
    // The file with one line replaced by what edit makes of it.
    void ExpectImportedOnlyWhenAccepted(const CDatei& cut, const std::string& message);
    // Finds the first line equal to sectionBegin and takes the record recordIndex lines after it,
    // where 0 is the first record. The raw fields go to edit and are rejoined with ';', so fields
    // that edit leaves alone keep their escaping. lines.at throws when the section is missing or
    // the index runs past the file.
    CDatei Edited(const std::string& sectionBegin, std::size_t recordIndex,
                  const std::function<void(std::vector<std::string>&)>& edit) {
        CDatei file = m_file;
        auto& lines = file.Lines();
        std::size_t at =
            std::find(lines.begin(), lines.end(), sectionBegin) - lines.begin() + 1 + recordIndex;
        std::vector<std::string> fields;
        const CArchiveLine line(lines.at(at));
        for (std::size_t i = 0; i < line.FieldCount(); ++i)
            fields.emplace_back(line.Raw(i));
        edit(fields);
        lines[at].clear();
        for (std::size_t i = 0; i < fields.size(); ++i)
            lines[at] += (i ? ";" : "") + fields[i];
        return file;
    }
    // Counts the rows of a whole table, across every project.
    int Count(const char* table) {
        CStatement count = Db().Database().Prepare(std::string("SELECT COUNT(*) FROM ") + QuoteName(table));
        count.Step();
        return static_cast<int>(AsInteger(count.Column(0)));
    }

    test::CFixtureDb m_fixture;
    CScriptedQuestions m_questions;
    int m_projectId = -1;
    CDatei m_file;
};

// The project record must follow the begin line. 19 semicolons make the 20 fields that are
// accepted, while 18 or 20 make 19 or 21 fields and are refused. A line before the begin line and
// a trailing blank on it are accepted.
TEST_F(ArchiveImport, OnlyAProjectRecordOfExactly20FieldsIsAnArchive) {
    const struct {
        std::vector<std::string> lines;
        bool valid;
    } cases[] = {
        {{"[**BEGIN BAUMASSNAHME**]", std::string(19, ';')}, true},
        {{"x", "[**BEGIN BAUMASSNAHME**] ", "Name;;;;;;;;;;;;;;;;;;;"}, true},
        {{"[**BEGIN BAUMASSNAHME**]", std::string(18, ';')}, false},
        {{"[**BEGIN BAUMASSNAHME**]", std::string(20, ';')}, false},
        {{"[**BEGIN BAUMASSNAHME**]"}, false},
        {{"[**BEGIN BAULEISTUNGEN**]", std::string(19, ';')}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        CDatei file;
        for (const std::string& line : c.lines)
            file.AddLine(line);
        EXPECT_EQ(ValidateArchive(file), c.valid) << ::testing::PrintToString(c.lines);
    }
    // A refused file shows kNotAnArchive, returns Invalid and leaves the snapshot as it was.
    const std::string before = test::DatabaseSnapshot(Db());
    Prompt().Expect(kNotAnArchive);
    EXPECT_EQ(ImportLines({"[**BEGIN BAUMASSNAHME**]", std::string(20, ';')}).status,
              ArchiveImportStatus::Invalid);
    // A missing file is called missing, with its path, not "no archive".
    Prompt().Expect("Die Datei " + m_fixture.Folder().File("fehlt.edx") + " ist nicht vorhanden.");
    EXPECT_EQ(ImportArchiveFile(Db(), m_fixture.Folder().File("fehlt.edx"), m_questions).status,
              ArchiveImportStatus::Invalid);
    EXPECT_EQ(test::DatabaseSnapshot(Db()), before);
}

TEST_F(ArchiveImport, FileInformationShowsTheProjectOrTheWrongFileText) {
    // Writes the export to disk, since ArchiveFileInfo reads by path. The expected text shows the
    // first two client lines, the first contractor line and the remark after a blank line, with
    // "{#SK#}" shown as ';'. The fixture's third client line and AN3 do not appear.
    const std::string path = m_fixture.Folder().File("info.edx");
    CDatei file = m_file;
    file.SetFileName(path);
    ASSERT_TRUE(file.Write());
    EXPECT_EQ(ArchiveFileInfo(path),
              "Name: Straße Nord/Süd 2\r\nAG: Stadt Nord; Tiefbauamt\r\n    Abteilung\tStraßen"
              "\r\nAN: Bau GmbH\r\n\r\nBemerkungen:\r\nErste Zeile\nzweite Zeile mit ; wörtlich");
    // A project record of four fields is no archive, so the information turns into the wrong-file
    // text.
    test::WriteTextFile(path, "[**BEGIN BAUMASSNAHME**]\r\nnur;ein;paar;Felder\r\n");
    EXPECT_EQ(ArchiveFileInfo(path),
              "F A L S C H E    D A T E I  ! ! !\r\n\r\nDer ausgewählte Dateiname gehört zu\r\n"
              "keiner Veltrona-Datei!");
}

// Cancel and Closed both end as Cancelled. Each import asks once about the project name, and
// neither import changes the database.
TEST_F(ArchiveImport, NameConflictCancelledOrClosedChangesNothing) {
    const std::string before = test::DatabaseSnapshot(Db());
    for (NameConflictChoice choice : {NameConflictChoice::Cancel, NameConflictChoice::Closed}) {
        m_questions.Answer(choice);
        EXPECT_EQ(Import(m_file).status, ArchiveImportStatus::Cancelled);
    }
    EXPECT_EQ(m_questions.Asked(),
              (std::vector<std::string>{test::kArchiveProjectName, test::kArchiveProjectName}));
    EXPECT_EQ(test::DatabaseSnapshot(Db()), before);
}

// Renaming to the clashing name itself is refused with a message and cancels the import instead of
// asking again.
TEST_F(ArchiveImport, RenameToTheSameNameIsRefused) {
    const std::string before = test::DatabaseSnapshot(Db());
    m_questions.Answer(NameConflictChoice::Rename, test::kArchiveProjectName);
    Prompt().Expect(
        "Der Name der zu importierenden Baumaßnahme muss sich\nvom Namen der vorhandenen Baumaßnahme "
        "unterscheiden!");
    EXPECT_EQ(Import(m_file).status, ArchiveImportStatus::Cancelled);
    EXPECT_EQ(test::DatabaseSnapshot(Db()), before);
}

// The first rename, to "Kopie", clashes with the project added here, so the name is asked again,
// this time about "Kopie". The new project takes ID 2 after the fixture's 0 and Kopie's 1. The
// tables then hold the fixture's records twice: 3 projects, 4 works and 10 rows.
TEST_F(ArchiveImport, RenameAsksAgainWhileTheNewNameClashesToo) {
    CBaumassnahme other;
    other.Name = "Kopie";
    ASSERT_TRUE(Db().Add(other));
    m_questions.Answer(NameConflictChoice::Rename, "Kopie");
    m_questions.Answer(NameConflictChoice::Rename, "Kopie 2");
    const CArchiveImportResult result = Import(m_file);
    ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
    EXPECT_EQ(m_questions.Asked(), (std::vector<std::string>{test::kArchiveProjectName, "Kopie"}));
    EXPECT_EQ(result.projectName, "Kopie 2");
    EXPECT_EQ(result.projectId, 2);
    EXPECT_EQ(Count("Baumassnahme"), 3);
    EXPECT_EQ(Count("Bauleistung"), 4);
    EXPECT_EQ(Count("Messung"), 10);
}

// Replace deletes project 0, and the import takes 0 again as the smallest free ID while "Später"
// keeps 1. Two projects remain, only the imported one has works and sheets, and exporting it again
// gives the original bytes.
TEST_F(ArchiveImport, ReplaceDeletesTheOldProjectAndTakesTheSmallestFreeId) {
    CBaumassnahme later;
    later.Name = "Später";
    ASSERT_TRUE(Db().Add(later)); // ID 1, after the fixture's 0
    const std::string exported = m_file.Bytes();
    m_questions.Answer(NameConflictChoice::Replace);
    const CArchiveImportResult result = Import(m_file);
    ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
    EXPECT_EQ(result.projectId, 0);
    EXPECT_EQ(Count("Baumassnahme"), 2);
    EXPECT_EQ(Count("Bauleistung"), 2);
    EXPECT_EQ(Count("Aufmassblatt"), 3);
    EXPECT_EQ(Count("Messpunkt"), 5);
    CDatei again;
    ASSERT_TRUE(BuildProjectArchive(Db(), result.projectId, again));
    EXPECT_EQ(again.Bytes(), exported);
}

// The first import, renamed "Erste", may add list rows, and their counts are taken afterwards. The
// second archive names an unknown currency in field 150 and an unknown surface course in field 21
// of the first work. Neither is added, both references become 0, and the binder course ID 3 is
// kept.
TEST_F(ArchiveImport, ValueListRowsAreReusedAndCurrencyAndLayerTypesNeverAdded) {
    const char* const lists[] = {"Auftraggeber", "Auftragnehmer", "Lage_zur_Achse", "QSNr",
                                 "Geraetetyp",   "Gegenpol",      "Messmethode",    "ZTVT",
                                 "ZTV_Asphalt",  "TPD",           "Waehrung"};
    // The first import may add rows for references that name no row (an empty counter-pole).
    m_questions.Answer(NameConflictChoice::Rename, "Erste");
    ASSERT_EQ(Import(m_file).status, ArchiveImportStatus::Imported);
    std::map<std::string, int> before;
    for (const char* table : lists)
        before[table] = Count(table);
    CDatei file = Edited("[**BEGIN BAULEISTUNGEN**]", 0, [](std::vector<std::string>& fields) {
        fields[150] = "Taler";     // unknown currency
        fields[21] = "Asphalt XY"; // unknown surface course
    });
    m_questions.Answer(NameConflictChoice::Rename, "Zweite");
    const CArchiveImportResult result = Import(file);
    ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
    for (const char* table : lists)
        EXPECT_EQ(Count(table), before[table]) << table;
    const auto works =
        Db().Select<CBauleistung>("Baumassnahme_ID", Value{std::int64_t{result.projectId}}, "Bauleistung_ID");
    ASSERT_EQ(works.size(), 2u);
    EXPECT_EQ(works[0].Deckschicht_ID, 0);
    EXPECT_EQ(works[0].Binderschicht_ID, 3);
    CAbzugsberechnung deduction;
    ASSERT_TRUE(Db().Get(works[0].Bauleistung_ID, deduction));
    EXPECT_EQ(deduction.Waehrungs_ID, 0);
}

// Runs twice, answering the correction question No and then Yes; the renames "Nein" and "Ja" keep
// each run's project apart from the fixture's project and from the previous run's.
TEST_F(ArchiveImport, EmptyPositionBecomesXAndTheCorrectionIsOffered) {
    // Point 2 ("rechts") loses its position; point 2.5 has a fractional number and is not checked.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        // Clears the position of record 1, the point with running number 2.
        CDatei file =
            Edited("[**BEGIN MESSPUNKTE**]", 1, [](std::vector<std::string>& fields) { fields[3].clear(); });
        // Also clears the position of the record at offset 3 from the begin line, which the
        // assertion pins to running number 2.5.
        file = [&] {
            CDatei both = file;
            auto& lines = both.Lines();
            const std::size_t at =
                std::find(lines.begin(), lines.end(), "[**BEGIN MESSPUNKTE**]") - lines.begin();
            std::string& fractional = lines[at + 3];
            std::vector<std::string> fields;
            for (std::size_t i = 0; i < CArchiveLine(fractional).FieldCount(); ++i)
                fields.emplace_back(CArchiveLine(fractional).Raw(i));
            EXPECT_EQ(fields[1], "2.5");
            fields[3].clear();
            fractional.clear();
            for (std::size_t i = 0; i < fields.size(); ++i)
                fractional += (i ? ";" : "") + fields[i];
            return both;
        }();
        m_questions.Answer(NameConflictChoice::Rename, answer == MsgAnswer::Yes ? "Ja" : "Nein");
        Prompt().Expect(
            "Ungültige Lage zur Achse in der Baumassnahme 'BL 1 Fahrbahn': 'links ; Mitte ; rechts'\n"
            "Korrektur auf: 'links ; X' ?",
            answer);
        const CArchiveImportResult result = Import(file);
        ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
        EXPECT_TRUE(Prompt().AllExpectedShown());
        EXPECT_EQ(Prompt().Messages().back().buttons, MsgButtons::YesNo);

        // The scheme is replaced only when Yes was answered. Point 2 gets "X" and "LZA leer" after
        // its remark "Punkt 20" either way, and point 2.5 keeps its empty position.
        const auto works = Db().Select<CBauleistung>("Baumassnahme_ID", Value{std::int64_t{result.projectId}},
                                                     "Bauleistung_ID");
        ASSERT_EQ(works.size(), 2u);
        EXPECT_EQ(Db().GetLZAText(works[0].LZA_ID),
                  answer == MsgAnswer::Yes ? "links ; X" : "links ; Mitte ; rechts");
        CMesspunktSatz point;
        ASSERT_TRUE(
            Db().Get(std::vector<Value>{Value{std::int64_t{works[0].Bauleistung_ID}}, Value{2.0}}, point));
        EXPECT_EQ(point.LZA, "X");
        EXPECT_EQ(point.Bemerkungen, "Punkt 20LZA leer");
        ASSERT_TRUE(
            Db().Get(std::vector<Value>{Value{std::int64_t{works[0].Bauleistung_ID}}, Value{2.5}}, point));
        EXPECT_EQ(point.LZA, "");
    }
}

// Six bad records are added: an object, a billing area and a measured row whose parent ID is not
// in the file, a row whose ID exceeds every integer range, a repeat of the first point and a
// repeat of the first work record. Each is skipped and counted, and the tables hold the fixture
// twice: 4 works, 10 points and rows, 4 objects and 2 areas.
TEST_F(ArchiveImport, RecordsWithoutParentAndRepeatedKeysAreSkippedAndCounted) {
    CDatei file = m_file;
    auto& lines = file.Lines();
    auto insertAfter = [&](const std::string& begin, const std::string& line) {
        lines.insert(std::find(lines.begin(), lines.end(), begin) + 1, line);
    };
    const std::size_t points =
        std::find(lines.begin(), lines.end(), "[**BEGIN MESSPUNKTE**]") - lines.begin();
    const std::string firstPoint = lines[points + 1];
    // This index of the works' begin line stays valid through the inserts below only because each
    // of them lies in a later section.
    const std::size_t works =
        std::find(lines.begin(), lines.end(), "[**BEGIN BAULEISTUNGEN**]") - lines.begin();
    const std::string firstWork = lines[works + 1];
    insertAfter("[**BEGIN OBJEKTE**]", "999;1;verwaist;0;0;;0");                     // no such work
    insertAfter("[**BEGIN MESSUNGEN**]", "-5;1.0;1;2;3;verwaist;0;0");               // no such sheet
    insertAfter("[**BEGIN MESSUNGEN**]", "99999999999999999999;1.0;1;2;3");          // an ID beyond any range
    insertAfter("[**BEGIN MESSPUNKTE**]", firstPoint);                               // same work and number
    insertAfter("[**BEGIN ABRBEREICHE**]", "7;;;;;1;2");                             // no such work
    // works + 1 is the first work record, so inserting at works + 2 places its copy right behind
    // it.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(works) + 2, firstWork); // repeated old ID
    m_questions.Answer(NameConflictChoice::Rename, "Mit Resten");
    const CArchiveImportResult result = Import(file);
    ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
    EXPECT_EQ(result.skipped, 6);
    EXPECT_EQ(Count("Bauleistung"), 4);
    EXPECT_EQ(Count("Messpunkt"), 10);
    EXPECT_EQ(Count("Messung"), 10);
    EXPECT_EQ(Count("Objekt"), 4);
    EXPECT_EQ(Count("Abrechnungsbereich"), 2);
}

TEST_F(ArchiveImport, RepeatedKeysAreFoundAmongManyAndOnlyTheFirstRecordCounts) {
    // Enough points that the table of keys grows several times; the repeats carry another
    // position, which must not reach the position question.
    CDatei file;
    file.AddLine(kSectionProjekt.begin);
    file.AddLine("Viele Punkte;;;;;;;;;;;;;;;;;;;");
    file.AddLine(kSectionProjekt.end);
    file.AddLine(kSectionBauleistungen.begin);
    file.AddLine("0;Einzige");
    file.AddLine(kSectionBauleistungen.end);
    file.AddLine(kSectionMesspunkte.begin);
    // 500 points numbered 1.0 to 500.0 with position "links", followed by 100 repeats (1, 6, …
    // 496) with "rechts".
    for (int n = 1; n <= 500; ++n)
        file.AddLine("0;" + std::to_string(n) + ".0;0.5;links");
    for (int n = 1; n <= 500; n += 5)
        file.AddLine("0;" + std::to_string(n) + ".0;0.7;rechts");
    // Point 0 and its repeat "-0" give 501 stored points and 101 skipped records. Only "links"
    // reaches the position question about the empty scheme of the work "Einzige".
    file.AddLine("0;0;0.1;links");
    file.AddLine("0;-0;0.1;rechts"); // the same running number as 0
    file.AddLine(kSectionMesspunkte.end);
    // The remaining sections are present but empty, so the file is complete.
    for (const CArchiveSection* empty :
         {&kSectionObjekte, &kSectionAbrBereiche, &kSectionAufmassblaetter, &kSectionMessungen}) {
        file.AddLine(empty->begin);
        file.AddLine(empty->end);
    }
    Prompt().Expect("Ungültige Lage zur Achse in der Baumassnahme 'Einzige': ''\nKorrektur auf: 'links' ?",
                    MsgAnswer::No);
    const CArchiveImportResult result = Import(file);
    ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
    EXPECT_EQ(result.skipped, 101);
    CStatement stored =
        Db().Database().Prepare("SELECT COUNT(*), SUM(LZA = 'links') FROM Messpunkt WHERE Bauleistung_ID IN "
                                "(SELECT Bauleistung_ID FROM Bauleistung WHERE Baumassnahme_ID = " +
                                std::to_string(result.projectId) + ")");
    ASSERT_TRUE(stored.Step());
    EXPECT_EQ(AsInteger(stored.Column(0)), 501);
    EXPECT_EQ(AsInteger(stored.Column(1)), 501) << "the first record of a key is the one stored";
}

// The points come before the project, the project section has no end line, and the rows section
// never closes. The incomplete question is answered Yes. One work and one point are added to the
// fixture's 2 and 5, and the row on the last line is not added, which leaves 5 rows.
TEST_F(ArchiveImport, SectionsMayComeInAnyOrderAndAMissingEndStopsAtTheLastLine) {
    CDatei file;
    file.AddLine(kSectionMesspunkte.begin);
    file.AddLine("0;1.0;0.5;links");
    file.AddLine(kSectionMesspunkte.end);
    file.AddLine(kSectionProjekt.begin);
    file.AddLine("Umgestellt;;;;;;;;;;;;;;;;;;;");
    file.AddLine(kSectionBauleistungen.begin);
    file.AddLine("0;Einzige");
    file.AddLine(kSectionBauleistungen.end);
    file.AddLine(kSectionMessungen.begin);
    file.AddLine("0;1.0;5"); // the last line of the file is never taken
    Prompt().Expect("Ungültige Lage zur Achse in der Baumassnahme 'Einzige': ''\nKorrektur auf: 'links' ?",
                    MsgAnswer::No);
    m_questions.incompleteAnswer = MsgAnswer::Yes;
    const CArchiveImportResult result = Import(file);
    ASSERT_EQ(m_questions.incompleteMessages.size(), 1u);
    ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
    EXPECT_EQ(result.projectName, "Umgestellt");
    EXPECT_EQ(Count("Bauleistung"), 3);
    EXPECT_EQ(Count("Messpunkt"), 6);
    EXPECT_EQ(Count("Messung"), 5);
}

// A file cut off inside any section, between two sections or after the last one reads
// without an error; it is imported only when the user says so, and a refusal leaves
// everything, even a project it was to replace, as it was.
void ArchiveImport::ExpectImportedOnlyWhenAccepted(const CDatei& cut, const std::string& message) {
    // message only has to match the start of the incomplete text.
    EXPECT_EQ(IncompleteArchiveText(cut).substr(0, message.size()), message);
    const std::string before = test::DatabaseSnapshot(Db());
    // Uses fresh questions: the incomplete question gets the default No, and a Replace answer is
    // queued so that a name question, if it came, would delete the fixture project.
    CScriptedQuestions questions;
    questions.Answer(NameConflictChoice::Replace);
    EXPECT_EQ(ImportArchive(Db(), cut, questions).status, ArchiveImportStatus::Cancelled);
    ASSERT_EQ(questions.incompleteMessages.size(), 1u);
    EXPECT_EQ(questions.incompleteMessages[0], IncompleteArchiveText(cut));
    EXPECT_TRUE(questions.Asked().empty()) << "asked before the existing project is touched";
    EXPECT_EQ(test::DatabaseSnapshot(Db()), before);

    // The batch is rolled back when the function returns, so the accepted import below leaves
    // nothing behind for the next cut.
    CBatch undo(Db().Database());
    Prompt().AllowAny();
    // Accepts incomplete files and renames to "Rest"; AllowAny lets the position question or any
    // other prompt pass.
    COptionArchiveQuestions accept("", "rename:Rest", false, Prompt(), /*acceptIncomplete=*/true);
    EXPECT_EQ(ImportArchive(Db(), cut, accept).status, ArchiveImportStatus::Imported);
}

TEST_F(ArchiveImport, ACutInsideASectionIsImportedOnlyWhenTheUserSaysSo) {
    const std::vector<std::string>& lines = m_file.Lines();
    // Each section except the project's is cut just before its end line, so the cut file stops
    // inside that section.
    for (const CArchiveSection* section :
         {&kSectionBauleistungen, &kSectionObjekte, &kSectionAbrBereiche, &kSectionMesspunkte,
          &kSectionAufmassblaetter, &kSectionMessungen}) {
        SCOPED_TRACE(section->begin);
        const auto begin = std::find(lines.begin(), lines.end(), section->begin);
        const auto end = std::find(begin, lines.end(), section->end);
        ASSERT_NE(end, lines.end());
        CDatei cut;
        cut.SetFileName("cut.edx");
        for (auto line = lines.begin(); line != end; ++line)
            cut.AddLine(*line);
        // The last line of a cut file may be partial and is never taken.
        const long records = std::max(0L, static_cast<long>(end - begin) - 2);
        std::string name(section->begin);
        // Strips the 9 characters of "[**BEGIN " and the 3 of "**]", so "[**BEGIN MESSPUNKTE**]"
        // gives "MESSPUNKTE".
        name = name.substr(9, name.size() - 12);
        // The expected count is the lines between begin and end minus the last one. With begin at
        // 10 and end at 14, records sit at 11 to 13 and 2 are read. An empty section gives -1,
        // which is clamped to 0.
        ExpectImportedOnlyWhenAccepted(cut, "Die Datei cut.edx ist unvollständig: Sie endet im Abschnitt \"" +
                                                name + "\" ohne dessen Schlusszeile " + section->end +
                                                ".\nGelesen wurden " + std::to_string(records) +
                                                (records == 1 ? " Datensatz" : " Datensätze"));
    }
    EXPECT_EQ(IncompleteArchiveText(m_file), "") << "the program's own export is complete";
}

// The export writes every section, even an empty one, and ends with the end line of the
// last: a file that lacks a section, or goes on after its last end line, was cut off.
TEST_F(ArchiveImport, ACutBetweenSectionsOrAfterTheLastIsImportedOnlyWhenTheUserSaysSo) {
    const std::vector<std::string>& lines = m_file.Lines();
    // The file up to and including the first line that begins with start, then more.
    auto upTo = [&](const std::string& start, std::vector<std::string> more = {}) {
        CDatei cut;
        cut.SetFileName("cut.edx");
        for (const std::string& line : lines) {
            cut.AddLine(line);
            // rfind(start, 0) == 0 tests for a prefix; when no line matches, the whole file is
            // taken.
            if (line.rfind(start, 0) == 0)
                break;
        }
        for (std::string& line : more)
            cut.AddLine(std::move(line));
        return cut;
    };
    const std::string prefix = "Die Datei cut.edx ist unvollständig: ";
    const struct {
        const char* name;
        CDatei cut;
        std::string message;
    } cases[] = {
        {"after the sheets", upTo(kSectionAufmassblaetter.end),
         prefix + "Es fehlt der Abschnitt \"MESSUNGEN\".\nSie endet mit der Zeile '[**END "
                  "AUFMASSBLAETTER**]'; was "
                  "danach folgen sollte, fehlt."},
        {"inside the begin line of the objects", upTo(kSectionBauleistungen.end, {"[**BEGIN OBJ"}),
         prefix +
             "Es fehlen die Abschnitte \"OBJEKTE\", \"ABRBEREICHE\", \"MESSPUNKTE\", \"AUFMASSBLAETTER\" und "
             "\"MESSUNGEN\".\nSie endet mit der Zeile '[**BEGIN OBJ'; was danach folgen sollte, fehlt."},
        {"after the project record", upTo(kSectionProjekt.end),
         prefix + "Es fehlen die Abschnitte \"BAULEISTUNGEN\", \"OBJEKTE\", \"ABRBEREICHE\", \"MESSPUNKTE\", "
                  "\"AUFMASSBLAETTER\" und \"MESSUNGEN\".\nSie endet mit der Zeile '[**END BAUMASSNAHME**]'"},
        {"after a begun second file", upTo(kSectionMessungen.end, {lines[0], "[**BEGIN BAUMASSNAHME"}),
         prefix +
             "Ihre letzte Zeile ist nicht die Schlusszeile eines Abschnitts, sondern '[**BEGIN "
             "BAUMASSNAHME'.\n"
             "Nach der Schlusszeile [**END MESSUNGEN**] folgen noch 2 Zeilen, die nicht gelesen werden."},
        // Quoted up to 60 bytes, never half a letter.
        {"after a long line", upTo(kSectionMessungen.end, {std::string(31, 'x') + Repeated("ä", 20)}),
         prefix + "Ihre letzte Zeile ist nicht die Schlusszeile eines Abschnitts, sondern '" +
             std::string(31, 'x') + Repeated("ä", 14) +
             "…'.\nNach der Schlusszeile [**END MESSUNGEN**] folgt noch 1 Zeile, die nicht "
             "gelesen wird."},
    };
    // The long-line case quotes 31 x and 14 two-byte ä, which is 59 bytes; a fifteenth ä would
    // make 61 and pass the 60-byte limit. Two trailing lines take the plural wording, and one
    // takes the singular.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectImportedOnlyWhenAccepted(c.cut, c.message);
    }
    // Sections in another order are complete as long as each is there and closed.
    CDatei turned;
    for (const CArchiveSection* section :
         {&kSectionMessungen, &kSectionProjekt, &kSectionBauleistungen, &kSectionObjekte,
          &kSectionAbrBereiche, &kSectionMesspunkte, &kSectionAufmassblaetter}) {
        // Copies each section from its begin line to its end line inclusive, with the rows first.
        const auto begin = std::find(lines.begin(), lines.end(), section->begin);
        const auto end = std::find(begin, lines.end(), section->end);
        ASSERT_NE(end, lines.end());
        for (auto line = begin; line <= end; ++line)
            turned.AddLine(*line);
    }
    EXPECT_EQ(IncompleteArchiveText(turned), "");
}

// An archive saved again as UTF-8, with or without byte-order mark, imports the same texts as
// the program's own Windows-1252 file and says that it was read as UTF-8; exported again it
// is the program's own file, byte for byte.
TEST_F(ArchiveImport, AUtf8ArchiveIsReadAsUtf8AndSaysSo) {
    // Joining the in-memory lines with CR LF gives the UTF-8 form, while Bytes() gives the
    // program's own file; the umlauts make the two differ.
    std::string utf8;
    for (const std::string& line : m_file.Lines())
        utf8 += line + "\r\n";
    const std::string own = m_file.Bytes();
    ASSERT_NE(utf8, own) << "the fixture has umlauts";
    const std::string read = ", nicht Windows-1252, und wurde als UTF-8 gelesen.";
    const struct {
        const char* name;
        std::string bytes;
        std::string note;
    } cases[] = {
        {"own.edx", own, ""},
        {"utf8.edx", utf8, " ist UTF-8-kodiert" + read},
        {"bom.edx", "\xEF\xBB\xBF" + utf8, " ist UTF-8-kodiert (mit Byte-Order-Mark)" + read},
    };
    // Each case answers Replace, since the fixture project is still there. Only the UTF-8 cases
    // expect a prompt and set readAsUtf8.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_fixture.Folder().File(c.name);
        test::WriteTextFile(path, c.bytes);
        CBatch undo(Db().Database());
        if (!c.note.empty())
            Prompt().Expect("Die Datei " + path + c.note);
        CScriptedQuestions questions;
        questions.Answer(NameConflictChoice::Replace);
        const CArchiveImportResult result = ImportArchiveFile(Db(), path, questions);
        ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
        EXPECT_EQ(result.readAsUtf8, !c.note.empty());
        EXPECT_EQ(result.projectName, test::kArchiveProjectName);
        EXPECT_TRUE(Prompt().AllExpectedShown());
        CDatei again;
        ASSERT_TRUE(BuildProjectArchive(Db(), result.projectId, again));
        EXPECT_EQ(again.Bytes(), own);
    }
}

// The trigger aborts the insert of the measured row with running number 3, which the fixture's
// second sheet holds, so the import fails partway. The Failed status, the unchanged snapshot and
// the cleared modified flag show that everything is back.
TEST_F(ArchiveImport, ADatabaseErrorRollsTheWholeImportBack) {
    Db().Database().Execute("CREATE TRIGGER fail_row BEFORE INSERT ON Messung WHEN NEW.LfdNr = 3 "
                            "BEGIN SELECT RAISE(ABORT, 'kaputt'); END");
    const std::string before = test::DatabaseSnapshot(Db());
    Db().SetModified(false);
    m_questions.Answer(NameConflictChoice::Replace);
    Prompt().Expect("DAO error");
    EXPECT_EQ(Import(m_file).status, ArchiveImportStatus::Failed);
    EXPECT_TRUE(Prompt().AllExpectedShown());
    // Even the replaced project is back.
    EXPECT_EQ(test::DatabaseSnapshot(Db()), before);
    EXPECT_FALSE(Db().IsModified());
}

// Builds truncations every 41 bytes from 0 and 60 copies with four bytes set from garbage; the
// seed 5 makes the same variants every run. An import that fails or is refused must leave the
// snapshot unchanged, and one that succeeds must add just one project.
TEST_F(ArchiveImport, TruncatedAndGarbledArchivesNeverCrashAndARefusalChangesNothing) {
    const std::string bytes = m_file.Bytes();
    const std::string before = test::DatabaseSnapshot(Db());
    Prompt().AllowAny();
    std::vector<std::string> variants;
    for (std::size_t length = 0; length < bytes.size(); length += 41)
        variants.push_back(bytes.substr(0, length));
    std::mt19937 random(5);
    const char garbage[] = {';', '\n', '\r', '9', '-', '{', '\0', '\xFF', '.'};
    for (int i = 0; i < 60; ++i) {
        std::string garbled = bytes;
        for (int k = 0; k < 4; ++k)
            garbled[random() % garbled.size()] = garbage[random() % sizeof garbage];
        variants.push_back(garbled);
    }
    for (const std::string& variant : variants) {
        CDatei file;
        file.ReadBytes(variant);
        CDefaultArchiveQuestions cancelOnConflict;
        CBatch undo(Db().Database()); // rolled back after each variant
        const CArchiveImportResult result = ImportArchive(Db(), file, cancelOnConflict);
        if (result.status != ArchiveImportStatus::Imported)
            EXPECT_EQ(test::DatabaseSnapshot(Db()), before);
        else
            EXPECT_EQ(Count("Baumassnahme"), 2);
    }
}

// The project "Andere" takes ID 1, so a renamed import lands on 2 and replace reuses 0. Without an
// option, the conflict is reported and cancelled. "rename:Andere" clashes again and is cancelled
// with a message instead of asking. Each case runs in a rolled-back batch.
TEST_F(ArchiveImport, CommandLineOptionsSettleTheNameConflict) {
    CBaumassnahme other;
    other.Name = "Andere";
    ASSERT_TRUE(Db().Add(other)); // ID 1
    const struct {
        std::string option;
        ArchiveImportStatus status;
        std::string name;
        int id;
        std::string message;
    } cases[] = {
        {"", ArchiveImportStatus::Cancelled, "", -1,
         "Eine Baumaßnahme mit dem Namen 'Straße Nord/Süd 2' ist bereits"},
        {"cancel", ArchiveImportStatus::Cancelled, "", -1, ""},
        {"replace", ArchiveImportStatus::Imported, test::kArchiveProjectName, 0, ""},
        {"rename:Kopie", ArchiveImportStatus::Imported, "Kopie", 2, ""},
        {"rename:Andere", ArchiveImportStatus::Cancelled, "", -1,
         "Auch eine Baumaßnahme mit dem Namen 'Andere'"},
    };
    for (const auto& c : cases) {
        CBatch undo(Db().Database());
        if (!c.message.empty())
            Prompt().Expect(c.message);
        COptionArchiveQuestions questions("", c.option, false, Prompt());
        const CArchiveImportResult result = ImportArchive(Db(), m_file, questions);
        EXPECT_EQ(result.status, c.status) << c.option;
        EXPECT_EQ(result.projectName, c.name) << c.option;
        EXPECT_EQ(result.projectId, c.id) << c.option;
        EXPECT_TRUE(Prompt().AllExpectedShown()) << c.option;
    }
    // A name of 254 x and one ü is accepted, while 256 x is refused. Blanks around a name are
    // accepted but blanks alone are not, and a capitalised "Replace" is refused.
    const std::string longest = "rename:" + std::string(254, 'x') + "ü";
    for (const char* option : {"", "cancel", "replace", "rename:X", "rename: X ", longest.c_str()})
        EXPECT_TRUE(COptionArchiveQuestions::ValidConflictOption(option)) << option;
    const std::string tooLong = "rename:" + std::string(256, 'x');
    for (const char* option : {"rename:", "rename", "ersetzen", "Replace", "rename:   ", tooLong.c_str()})
        EXPECT_FALSE(COptionArchiveQuestions::ValidConflictOption(option)) << option;
}

// The first point's position becomes "innen", which the scheme lacks. With the position option
// set, the correction is taken and the scheme reads "innen ; rechts ; links".
TEST_F(ArchiveImport, FixPositionsOptionAnswersTheCorrectionWithYes) {
    CDatei file =
        Edited("[**BEGIN MESSPUNKTE**]", 0, [](std::vector<std::string>& fields) { fields[3] = "innen"; });
    COptionArchiveQuestions questions("", "rename:Korrigiert", true, Prompt());
    const CArchiveImportResult result = ImportArchive(Db(), file, questions);
    ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
    const auto works =
        Db().Select<CBauleistung>("Baumassnahme_ID", Value{std::int64_t{result.projectId}}, "Bauleistung_ID");
    ASSERT_FALSE(works.empty());
    EXPECT_EQ(Db().GetLZAText(works[0].LZA_ID), "innen ; rechts ; links");
}

// With projects 0, 1, 2 and 4 added, the gap at 3 is found before the end of the IDs.
TEST(ArchiveFirstFreeId, TheSmallestUnusedIdFromZero) {
    test::CFixtureDb fixture;
    CDb& db = fixture.Db();
    EXPECT_EQ(FirstFreeId(db, "Gegenpol", "Gegenpol_ID"), 11); // the blank row 0 and ten poles
    EXPECT_EQ(FirstFreeId(db, "Baumassnahme", "Baumassnahme_ID"), 0);
    for (int id : {0, 1, 2, 4}) {
        CBaumassnahme project;
        project.Baumassnahme_ID = id;
        ASSERT_TRUE(db.Add(project));
    }
    EXPECT_EQ(FirstFreeId(db, "Baumassnahme", "Baumassnahme_ID"), 3);
}

// Sheets and works store counter-pole and device 0 for none: an imported text must never
// take ID 0 and so turn up on every sheet of other projects.
TEST(ArchiveImportLists, ImportedCounterPolesAndDevicesLeaveOtherProjectsAsTheyWere) {
    // The target holds a project whose sheet and work use 0 for no counter-pole and no device. The
    // source project uses the "Stahl" pole in all five slots together with a device. Importing it
    // must not change the target project's export, while the imported project's export shows its
    // device and five poles on one line.
    test::CFixtureDb target;
    const int project = target.AddProject("Ohne Gegenpol");
    const int work = target.AddWork(project);
    target.AddRow(target.AddSheet(work, 1), work, 1, {4.0f, 12.0f}, 1.0f);
    CDatei before;
    ASSERT_TRUE(BuildProjectArchive(target.Db(), project, before));

    test::CFixtureDb source;
    CDb& db = source.Db();
    const int other = source.AddProject("Mit Gegenpol");
    const int otherWork = source.AddWork(other);
    const int otherSheet = source.AddSheet(otherWork, 1);
    CGegenpol steel;
    steel.Gegenpol = "Stahl";
    const auto steelId = static_cast<std::int16_t>(db.FindOrAddListRow(steel));
    CGeraetetyp device;
    device.Geraetetyp = "MIT-SCAN";
    device.Geraetename = "T2";
    const auto deviceId = static_cast<std::int16_t>(db.FindOrAddListRow(device));
    CAufmassblatt sheet;
    ASSERT_TRUE(db.Get(otherSheet, sheet));
    sheet.Gegenpol1 = sheet.Gegenpol2 = sheet.Gegenpol3 = sheet.Gegenpol4 = sheet.Gegenpol5 = steelId;
    sheet.GeraeteTyp_ID = deviceId;
    ASSERT_TRUE(db.Change(sheet));
    CBauleistung otherW;
    ASSERT_TRUE(db.Get(otherWork, otherW));
    otherW.Gegenpol_ID = steelId;
    otherW.Geraetetyp_ID = deviceId;
    ASSERT_TRUE(db.Change(otherW));
    CDatei archive;
    ASSERT_TRUE(BuildProjectArchive(db, other, archive));

    CDefaultArchiveQuestions questions;
    const CArchiveImportResult result = ImportArchive(target.Db(), archive, questions);
    ASSERT_EQ(result.status, ArchiveImportStatus::Imported);
    CDatei after;
    ASSERT_TRUE(BuildProjectArchive(target.Db(), project, after));
    EXPECT_EQ(after.Lines(), before.Lines());

    // The imported sheet keeps its own counter-pole and device.
    CDatei imported;
    ASSERT_TRUE(BuildProjectArchive(target.Db(), result.projectId, imported));
    const auto& lines = imported.Lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.find("MIT-SCAN;T2") != std::string::npos &&
                                      line.find("Stahl;Stahl;Stahl;Stahl;Stahl") != std::string::npos;
                           }),
              lines.end());
}

} // namespace
} // namespace veltrona
