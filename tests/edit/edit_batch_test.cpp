// The one write path: every operation runs in one batch that is all or nothing, leaves the
// modified flag as it was when nothing was written, and returns the record layer's error
// instead of showing it.
#include "core/db.h"
#include "edit/defaults_store.h"
#include "edit/edit_batch.h"
#include "edit/work_store.h"
#include "tests/support/db_dump.h"
#include "tests/support/fixture_db.h"

#include <functional>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Fixture for the write-path tests: one project with one work, one sheet and one row of two
// values. The modified flag is cleared at the end, so a later IsModified() shows only what a
// test's own steps wrote.
struct CWritePath {
    CWritePath() {
        project = f.AddProject("Ortsumgehung");
        work = f.AddWork(project, "Los 1");
        const int sheet = f.AddSheet(work, 1);
        f.AddRow(sheet, work, 1, {4, 8});
        f.Db().SetModified(false);
    }
    CDb& Db() { return f.Db(); }
    // Adds a SQLite trigger that aborts before the given event, for example "UPDATE ON
    // Bauleistung", with the message "refused". ExpectNothingWritten looks for that message in the
    // returned error.
    void Refuse(const std::string& when) {
        Db().Database().Execute("CREATE TRIGGER refuse BEFORE " + when +
                                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // Reads the stored work and gives it a new name, so that Change() on the result issues an
    // UPDATE on Bauleistung that a refusing trigger can stop.
    CBauleistung RenamedWork() {
        CBauleistung record;
        EXPECT_TRUE(Db().Get(work, record));
        record.Name = "Los 9";
        return record;
    }
    // A new project record with only a name set. It has no ID yet, so Add() on it inserts into
    // Baumassnahme.
    CBaumassnahme NewProject() {
        CBaumassnahme record;
        record.Name = "Neu";
        return record;
    }

    CFixtureDb f;
    int project = -1;
    int work = -1;
};

// The shared check for a refused write. The code must be EngineError and the message must carry
// the trigger's "refused". Nothing may appear in the fixture's prompt. The dump must equal the one
// taken before, and the modified flag must still be cleared.
void ExpectNothingWritten(CWritePath& w, const std::string& before, const EditResult& result) {
    EXPECT_EQ(result.code, EditResult::Code::EngineError);
    EXPECT_NE(result.message.find("refused"), std::string::npos) << result.message;
    EXPECT_TRUE(w.f.Prompt().Messages().empty()) << "the caller shows the message, not the operation";
    EXPECT_EQ(DumpDatabase(w.Db()), before);
    EXPECT_FALSE(w.Db().IsModified());
}

// In every case a write that succeeds comes before or beside the refused one. Only a rollback of
// the whole batch can leave the dump unchanged.
TEST(EditBatch, AFailedStepRollsBackEverythingAndHandsBackTheRecordLayersMessage) {
    struct Case {
        const char* name;
        const char* refuse;
        std::function<EditResult(CWritePath&)> steps;
    };
    const Case cases[] = {
        {"a record operation fails after another wrote", "UPDATE ON Bauleistung",
         [](CWritePath& w) {
             return InOneBatch(w.Db(), [&] {
                 CBaumassnahme added = w.NewProject();
                 // Add succeeds and Change then hits the trigger. The false from && must come back
                 // as EngineError with the record layer's message.
                 return w.Db().Add(added) && w.Db().Change(w.RenamedWork());
             });
         }},
        {"an engine error is thrown past the record operations", "UPDATE ON Bauleistung",
         [](CWritePath& w) {
             return InOneBatch(w.Db(), [&] {
                 CBaumassnahme added = w.NewProject();
                 EXPECT_TRUE(w.Db().Add(added));
                 // This bypasses the record operations. The engine error it throws must be caught
                 // by InOneBatch and turned into the result.
                 w.Db().Database().Execute("UPDATE Bauleistung SET Name = 'x'");
                 return true;
             });
         }},
        {"an inner operation fails inside an outer one", "DELETE ON Bauleistung",
         [](CWritePath& w) {
             return InOneBatch(w.Db(), [&] {
                 CBaumassnahme added = w.NewProject();
                 // The inner batch fails inside the outer one. The outer batch must roll back its
                 // own Add as well and hand back the inner result.
                 return w.Db().Add(added)
                            ? InOneBatch(w.Db(), [&] { return w.Db().DeleteBauleistung(w.work); })
                            : EditResult::RecordFailure();
             });
         }},
        {"a failure the steps ignore still counts", "UPDATE ON Bauleistung",
         [](CWritePath& w) {
             return InOneBatch(w.Db(), [&] {
                 (void)w.Db().Change(w.RenamedWork());
                 CBaumassnahme added = w.NewProject();
                 return w.Db().Add(added);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so that one case's trigger and writes never reach the
        // next.
        CWritePath w;
        w.Refuse(c.refuse);
        const std::string before = DumpDatabase(w.Db());
        ExpectNothingWritten(w, before, c.steps(w));
    }
}

TEST(EditBatch, AStepsOwnMessageWinsAndASuccessIsAnnouncedOnce) {
    CWritePath w;
    const std::string before = DumpDatabase(w.Db());
    const EditResult refused = InOneBatch(w.Db(), [&] {
        CBaumassnahme added = w.NewProject();
        EXPECT_TRUE(w.Db().Add(added));
        // The step's own Refused result becomes the batch result. The Add before it is still
        // rolled back.
        return EditResult::Failure(EditResult::Code::Refused, "Der Name ist vergeben.");
    });
    EXPECT_EQ(refused.code, EditResult::Code::Refused);
    EXPECT_EQ(refused.message, "Der Name ist vergeben.");
    EXPECT_EQ(DumpDatabase(w.Db()), before);
    EXPECT_FALSE(w.Db().IsModified());

    int announced = 0;
    // Counts the change notices. Two tables written in one batch must give a single change set
    // that names both.
    const int handle = w.Db().Changes().Subscribe([&](const CChangeSet& changes) {
        ++announced;
        EXPECT_TRUE(changes.Touches({"Baumassnahme", "Bauleistung"}));
    });
    const EditResult stored = InOneBatch(w.Db(), [&] {
        CBaumassnahme added = w.NewProject();
        return w.Db().Add(added) && w.Db().Change(w.RenamedWork());
    });
    w.Db().Changes().Unsubscribe(handle);
    EXPECT_TRUE(stored.Ok()) << stored.message;
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(w.Db().IsModified());
}

// Operations that used to let the record layer show its error (or bypassed a batch).
TEST(EditOperations, AFailedWriteReturnsItsMessageAndLeavesTheFileAsItWas) {
    struct Case {
        const char* name;
        const char* refuse;
        std::function<EditResult(CWritePath&)> run;
    };
    const Case cases[] = {
        {"a new project", "INSERT ON Baumassnahme",
         [](CWritePath& w) {
             CBaumassnahme project = w.NewProject();
             // After a failed insert, the caller's record must keep the ID of a fresh record. No
             // ID from the rolled-back insert may stay behind.
             const EditResult result = StoreProject(w.Db(), project, /*isNew=*/true);
             EXPECT_EQ(project.Baumassnahme_ID, w.NewProject().Baumassnahme_ID) << "the record is as it was";
             return result;
         }},
        {"a changed project", "UPDATE ON Baumassnahme",
         [](CWritePath& w) {
             CBaumassnahme project;
             EXPECT_TRUE(w.Db().Get(w.project, project));
             project.Name = "Umbenannt";
             return StoreProject(w.Db(), project, /*isNew=*/false);
         }},
        {"a work whose objects fail", "INSERT ON Objekt",
         [](CWritePath& w) {
             // The work's own update is allowed, but inserting its object is refused. The rename
             // must therefore be undone too.
             CBauleistung work;
             EXPECT_TRUE(w.Db().Get(w.work, work));
             work.Name = "Los 2";
             CBLObjekt bridge;
             bridge.Name = "Brücke";
             std::vector<CBLObjekt> objects = {bridge};
             return StoreWork(w.Db(), work, objects, /*isNew=*/false);
         }},
        {"deleting a project", "DELETE ON Messung",
         [](CWritePath& w) { return DeleteProject(w.Db(), w.project); }},
        {"deleting a work", "DELETE ON Bauleistung",
         [](CWritePath& w) { return DeleteWork(w.Db(), w.work); }},
        {"the defaults", "UPDATE ON Standard",
         [](CWritePath& w) {
             CStandard defaults = w.Db().Defaults();
             const CStandard before = defaults;
             defaults.Aufm_AG = !defaults.Aufm_AG;
             const EditResult result = StoreDefaults(w.Db(), defaults);
             // After the refused update, the defaults held in memory must still have the stored
             // flag, not the toggled one.
             EXPECT_EQ(w.Db().Defaults().Aufm_AG, before.Aufm_AG) << "the defaults in memory stay as stored";
             return result;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWritePath w;
        w.Refuse(c.refuse);
        const std::string before = DumpDatabase(w.Db());
        ExpectNothingWritten(w, before, c.run(w));
    }
}

TEST(EditOperations, DeletesTakeEverythingBelowAndDefaultsAreStoredAndAnnounced) {
    CWritePath w;
    // A second work in the same project shows that deleting one work leaves its sibling in place.
    const int other = w.f.AddWork(w.project, "Los 2");
    ASSERT_TRUE(DeleteWork(w.Db(), w.work).Ok());
    // The fixture's only sheet and row belong to the deleted work, so both tables end up empty.
    EXPECT_TRUE(w.Db().All<CMessung>().empty());
    EXPECT_TRUE(w.Db().All<CAufmassblatt>().empty());
    CBauleistung kept;
    EXPECT_TRUE(w.Db().Get(other, kept));
    ASSERT_TRUE(DeleteProject(w.Db(), w.project).Ok());
    EXPECT_TRUE(w.Db().All<CBauleistung>().empty());
    EXPECT_TRUE(w.Db().All<CBaumassnahme>().empty());

    // Cleared again so that IsModified() below reflects only StoreDefaults.
    w.Db().SetModified(false);
    bool announced = false;
    const int handle = w.Db().Changes().Subscribe(
        [&](const CChangeSet& changes) { announced = changes.Touches("Standard"); });
    CStandard defaults = w.Db().Defaults();
    defaults.Aufm_AN = !defaults.Aufm_AN;
    ASSERT_TRUE(StoreDefaults(w.Db(), defaults).Ok());
    w.Db().Changes().Unsubscribe(handle);
    EXPECT_TRUE(announced);
    EXPECT_TRUE(w.Db().IsModified());
    // Reloading from the file shows the toggled flag was written, not only kept in memory.
    ASSERT_TRUE(w.Db().LoadDefaults(/*firstOpen=*/false));
    EXPECT_EQ(w.Db().Defaults().Aufm_AN, defaults.Aufm_AN) << "read back from the file";
}

} // namespace
} // namespace veltrona::test
