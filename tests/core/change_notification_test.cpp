// What the record layer announces and when: once per outermost batch, nothing for rolled-back
// work, a reset after saving; and the selection's announcements.
#include "core/document.h"
#include "core/selection.h"
#include "tests/support/fixture_db.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Collects every announcement as "table:kind" texts, one vector per announcement.
class CRecorder {
public:
    // Subscribes on construction and keeps the handle for the destructor. Without unsubscribing,
    // the notifier would go on calling a lambda that captures a destroyed recorder. Each
    // announcement becomes one vector: "reset" first when set, then one "table:kind" text per
    // change. A "*" is appended when the change has no key, that is, when it names a whole table
    // rather than a row.
    explicit CRecorder(CChangeNotifier& notifier) : m_notifier(notifier) {
        m_handle = notifier.Subscribe([this](const CChangeSet& set) {
            std::vector<std::string> texts;
            if (set.reset)
                texts.push_back("reset");
            for (const CChange& change : set.changes)
                texts.push_back(change.table + ":" + KindText(change.kind) + (change.key.empty() ? "*" : ""));
            m_sets.push_back(texts);
        });
    }
    ~CRecorder() { m_notifier.Unsubscribe(m_handle); }
    const std::vector<std::vector<std::string>>& Sets() const { return m_sets; }

private:
    // Falls back to an empty text for a value outside the three kinds.
    static const char* KindText(ChangeKind kind) {
        switch (kind) {
        case ChangeKind::Added:
            return "added";
        case ChangeKind::Changed:
            return "changed";
        case ChangeKind::Removed:
            return "removed";
        }
        return "";
    }
    // Held by reference, so the notifier must outlive the recorder. In each test the recorder is
    // declared after the fixture or document and is therefore destroyed first.
    CChangeNotifier& m_notifier;
    int m_handle = 0;
    std::vector<std::vector<std::string>> m_sets;
};

using Sets = std::vector<std::vector<std::string>>;

// Add, an unchanged Change, a real Change and Delete must give exactly three announcements, in
// that order. This proves the unchanged Change said nothing.
TEST(ChangeNotification, ASingleOperationIsAnnouncedAtOnceAndAnUnchangedRowNotAtAll) {
    test::CFixtureDb f;
    CRecorder recorder(f.Db().Changes());
    CBaumassnahme project;
    ASSERT_TRUE(f.Db().Add(project));
    EXPECT_EQ(recorder.Sets(), (Sets{{"Baumassnahme:added"}}));
    ASSERT_TRUE(f.Db().Change(project)); // nothing differs: nothing written, nothing said
    project.Name = "B 202";
    ASSERT_TRUE(f.Db().Change(project));
    ASSERT_TRUE(f.Db().Delete<CBaumassnahme>({Value{std::int64_t{project.Baumassnahme_ID}}}));
    EXPECT_EQ(recorder.Sets(),
              (Sets{{"Baumassnahme:added"}, {"Baumassnahme:changed"}, {"Baumassnahme:removed"}}));
}

// Inside one outer batch, a work is added, an inner batch commits sheet 1, and a dropped batch
// adds sheet 2. Only the outer commit announces, and it names the work and sheet 1 but nothing
// from the dropped batch.
TEST(ChangeNotification, ABatchIsAnnouncedOnceWhenTheOutermostCommitsAndNeverWhenItRollsBack) {
    test::CFixtureDb f;
    const int project = f.AddProject();
    CRecorder recorder(f.Db().Changes());
    {
        CBatch outer(f.Db().Database());
        const int work = f.AddWork(project);
        {
            CBatch inner(f.Db().Database());
            f.AddSheet(work, 1);
            inner.Commit();
        }
        {
            CBatch dropped(f.Db().Database()); // rolls back: its sheet is not in the file
            f.AddSheet(work, 2);
        }
        EXPECT_TRUE(recorder.Sets().empty()) << "nothing before the outermost commit";
        outer.Commit();
    }
    EXPECT_EQ(recorder.Sets(), (Sets{{"Bauleistung:added", "Aufmassblatt:added"}}));
    {
        // Leaving this scope without Commit rolls the batch back, so the recorded count must stay
        // at the one earlier announcement.
        CBatch rolledBack(f.Db().Database());
        f.AddWork(project);
    }
    EXPECT_EQ(recorder.Sets().size(), 1u) << "a rolled-back batch announces nothing";
}

TEST(ChangeNotification, StatementsOverManyRowsNameTheirTablesWithoutKey) {
    test::CFixtureDb f;
    const int work = f.AddWork(f.AddProject());
    f.AddRow(f.AddSheet(work, 1), work, 1, {4});
    CRecorder recorder(f.Db().Changes());
    // Deleting a work runs statements over many rows of each dependent table. These come as
    // keyless notes ("*"), while the work itself keeps its key, all in one announcement.
    ASSERT_TRUE(f.Db().DeleteBauleistung(work));
    ASSERT_EQ(recorder.Sets().size(), 1u);
    const std::vector<std::string>& set = recorder.Sets()[0];
    for (const char* expected : {"Messung:removed*", "Aufmassblatt:removed*", "Messpunkt:removed*",
                                 "Objekt:removed*", "Bauleistung:removed"})
        EXPECT_NE(std::find(set.begin(), set.end(), expected), set.end()) << expected;
}

// Drives the notifier directly, without a database. The 100000 Messung notes pass
// kNotesBeforeMerging and collapse into one keyless note for the table. The size bound therefore
// allows at most the merged notes plus the three other kinds of note. Only the second
// BatchCommitted, which closes the outermost batch, announces.
TEST(ChangeNotification, ABatchOfManyRowsNamesItsTablesInsteadOfHoldingANotePerRow) {
    CChangeNotifier notifier;
    std::vector<CChangeSet> sets;
    notifier.Subscribe([&sets](const CChangeSet& set) { sets.push_back(set); });
    const auto key = [](int id) { return std::vector<Value>{Value{std::int64_t{id}}}; };
    notifier.BatchBegun();
    notifier.Record("Baumassnahme", key(1), ChangeKind::Added);
    notifier.BatchBegun();
    for (int row = 0; row < 100000; ++row)
        notifier.Record("Messung", key(row), ChangeKind::Added);
    notifier.Record("Messpunkt", key(7), ChangeKind::Changed);
    notifier.BatchCommitted();
    notifier.BatchBegun(); // rolled back after it merged its own notes: none of them may stay
    for (int row = 0; row < 5000; ++row)
        notifier.Record("Objekt", key(row), ChangeKind::Added);
    // The 5000 Objekt notes belong to the rolled-back batch and must all vanish, even after
    // merging, while the enclosing batch stays open.
    notifier.BatchRolledBack();
    notifier.BatchCommitted();

    ASSERT_EQ(sets.size(), 1u);
    const CChangeSet& set = sets[0];
    EXPECT_LE(set.changes.size(), CChangeNotifier::kNotesBeforeMerging + 3);
    EXPECT_TRUE(set.Touches({"Baumassnahme"}) && set.Touches({"Messung"}) && set.Touches({"Messpunkt"}));
    EXPECT_FALSE(set.Touches({"Objekt"}));
    EXPECT_EQ(set.changes.front().table, "Baumassnahme");
    // The first note recorded keeps its place at the front and its key, although later notes of
    // other tables were merged.
    EXPECT_EQ(set.changes.front().key, key(1)) << "the outer batch's own note keeps its key";
    EXPECT_TRUE(std::any_of(set.changes.begin(), set.changes.end(), [](const CChange& change) {
        return change.table == "Messung" && change.key.empty() && change.kind == ChangeKind::Added;
    }));
}

// Opens a document on a delivered database in a fresh program folder. Saving must give exactly one
// announcement holding only a reset, and the selection's work ID 4 must survive it.
TEST(ChangeNotification, SavingAnnouncesAResetAndTheSelectionIsKept) {
    test::CTempFolder program;
    std::filesystem::create_directories(program.File("db"));
    test::MakeDeliveredDatabase(program.File("db") + "/Veltrona.mdb");
    test::CScriptedPrompt prompt;
    CMemorySettings settings;
    CVeltronaDoc document(prompt, settings);
    ASSERT_EQ(document.Start(program.Path()), CVeltronaDoc::StartResult::Opened);
    CRecorder recorder(document.Db().Changes());
    document.Selection().Set(3, 4, 5);
    ASSERT_TRUE(document.Save());
    EXPECT_EQ(recorder.Sets(), (Sets{{"reset"}}));
    EXPECT_EQ(document.Selection().WorkId(), 4);
    ASSERT_TRUE(document.Close());
}

// The subscriber receives the flags of what moved and the new IDs. Set(1, 2, 3) moves all three.
// SetWorkId(2) repeats the current work and says nothing. SetSheetId(7) moves only the sheet.
// Clear sets all three to -1.
TEST(Selection, AnnouncesOnlyRealMovesWithWhatMoved) {
    CSelection selection;
    std::vector<std::string> heard;
    selection.Subscribe([&](const CSelection& s, CSelection::Moved moved) {
        heard.push_back(std::string(moved.project ? "P" : "") + (moved.work ? "W" : "") +
                        (moved.sheet ? "S" : "") + std::to_string(s.ProjectId()) + "," +
                        std::to_string(s.WorkId()) + "," + std::to_string(s.SheetId()));
    });
    selection.Set(1, 2, 3);
    selection.SetWorkId(2); // no move
    selection.SetSheetId(7);
    selection.Clear();
    EXPECT_EQ(heard, (std::vector<std::string>{"PWS1,2,3", "S1,2,7", "PWS-1,-1,-1"}));
}

} // namespace
} // namespace veltrona
