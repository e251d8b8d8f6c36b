// The document's undo history of stored edits: every undoable operation, done, undone and
// redone, leaves every table of the file byte for byte as it was before and after it (row ids
// and value kinds included); undo is a change of its own that is announced; the history
// outlives a reopening of the same file but not the opening of another.
#include "core/db.h"
#include "edit/abr_bereich_rules.h"
#include "edit/abzug_store.h"
#include "edit/ausgleich_store.h"
#include "edit/auswertung_remark.h"
#include "edit/defaults_store.h"
#include "edit/edit_batch.h"
#include "edit/sheet_operations.h"
#include "edit/stored_step.h"
#include "edit/value_list_draft.h"
#include "edit/work_store.h"
#include "exchange/archive_export.h"
#include "exchange/archive_import.h"
#include "exchange/archive_questions.h"
#include "exchange/d66_import.h"
#include "exchange/mit_import.h"
#include "tests/exchange/archive_fixture.h"
#include "tests/exchange/import_fixture.h"
#include "tests/support/db_dump.h"

#include <functional>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// An archive whose project exists already replaces it (deleted with everything, then imported).
class CReplacingQuestions : public CDefaultArchiveQuestions {
public:
    using CDefaultArchiveQuestions::CDefaultArchiveQuestions;
    // Every name conflict is answered with Replace and an empty second member, so the archive
    // import below deletes the exported project and imports it again without asking.
    CNameConflictAnswer AskNameConflict(const std::string&) override {
        return {NameConflictChoice::Replace, {}};
    }
};

// The archive project of the exchange tests, a work for the device and levelling files, and
// the history that keeps every stored edit.
class CHistoryFixture : public CImportFixture {
public:
    // The project, its works and the import work are added before KeepStoredSteps, so none of this
    // setup becomes a step; every test can then expect exactly the steps its own edits made.
    CHistoryFixture() {
        project = AddArchiveProject(Db());
        // Ids of the archive project's works; the actions edit works[0] and works[1], so the
        // archive must hold at least two.
        for (const CBauleistung& work : Db().Select<CBauleistung>("Baumassnahme_ID", IntValue(project)))
            works.push_back(work.Bauleistung_ID);
        // Snapshot of the first work's sheets in running order, compared whole after an undo to
        // show that ids and numbers came back.
        sheets = Db().Select<CAufmassblatt>("Bauleistung_ID", IntValue(works.at(0)), "LfdNr");
        // A separate work that the device and levelling imports write into, so they do not touch
        // the archive project's works.
        importWork = AddWork();
        // The first callback receives each captured step in the order stored; the second runs when
        // the history is voided, emptying steps and counting the event.
        KeepStoredSteps(
            Db(), [this](CStoredStep step) { steps.push_back(std::move(step)); },
            [this] {
                steps.clear();
                ++voided;
            });
        // Reset last, so IsModified reports only what the test itself changed.
        Db().SetModified(false);
    }
    // A failed Get records a test failure but still returns the default-constructed work.
    CBauleistung Work(int id) {
        CBauleistung work;
        EXPECT_TRUE(Db().Get(id, work));
        return work;
    }

    int project = -1;
    std::vector<int> works;
    std::vector<CAufmassblatt> sheets;
    int importWork = -1;
    // Filled by the capture callback; emptied when the history is voided.
    std::vector<CStoredStep> steps;
    // Stays 0 when the same file is reopened and becomes 1 when it is opened as a first open.
    int voided = 0;
};

// One undoable edit; run performs it on a fresh fixture and returns the edit's result.
struct SAction {
    const char* name; // the step's name, as the edit menu shows it
    std::function<EditResult(CHistoryFixture&)> run;
};

// Each entry must change the dump, store exactly one step, and give that step the entry's name.
const SAction kActions[] = {
    {"Neue Baumaßnahme",
     [](CHistoryFixture& h) {
         CBaumassnahme project;
         project.Name = "Neubau";
         // The last argument is true for the new record here and false below, where an existing
         // one is edited.
         return StoreProject(h.Db(), project, true);
     }},
    {"Baumaßnahme bearbeiten",
     [](CHistoryFixture& h) {
         CBaumassnahme project;
         EXPECT_TRUE(h.Db().Get(h.project, project));
         project.Name = "Umbenannt";
         // Clearing the remarks makes the edit also turn a filled column empty.
         project.Bemerkungen.clear();
         return StoreProject(h.Db(), project, false);
     }},
    {"Neue Bauleistung",
     [](CHistoryFixture& h) {
         CBauleistung work;
         work.Baumassnahme_ID = h.project;
         work.Name = "Los 3";
         // Two objects, one with only a name and one with only a start station.
         std::vector<CBLObjekt> objects(2);
         objects[0].Name = "Brücke";
         objects[1].Station_Anfang = 1.5f;
         return StoreWork(h.Db(), work, objects, true);
     }},
    {"Bauleistung bearbeiten", // the work dialog with its objects and further settings
     [](CHistoryFixture& h) {
         CBauleistung work = h.Work(h.works[0]);
         work.Kostenstelle = "KST 9";
         work.OZ5 = "5.5";
         work.ZTV_Asphalt_ID = 2;
         std::vector<CBLObjekt> objects = LoadWorkObjects(h.Db(), work.Bauleistung_ID);
         EXPECT_FALSE(objects.empty());
         // Removing the first object and appending another makes one store both delete and insert
         // object rows.
         objects.erase(objects.begin());
         CBLObjekt added;
         added.Name = "Kreuzung";
         added.Station_Anfang = 0.25f;
         objects.push_back(added);
         return StoreWork(h.Db(), work, objects, false);
     }},
    {"Auftraggeber bearbeiten",
     [](CHistoryFixture& h) {
         auto draft = MakeValueListDraft(h.Db(), 133);
         draft->Load();
         int field = 0;
         // field is an out parameter of SetTexts; entry 0 is changed and a new entry is appended,
         // so the draft's store both updates and adds rows.
         EXPECT_TRUE(draft->SetTexts(0, {"Land Süd", "", ""}, field).Ok());
         const int added = draft->AppendNew();
         EXPECT_TRUE(draft->SetTexts(added, {"Kreis West", "Bauamt", ""}, field).Ok());
         return draft->Store();
     }},
    {"Standardwerte",
     [](CHistoryFixture& h) {
         CStandard defaults = h.Db().Defaults();
         // A flipped flag and a bumped number make the defaults store write two changed columns.
         defaults.Einzel_DS = !defaults.Einzel_DS;
         defaults.SpAuswertung += 1;
         return StoreDefaults(h.Db(), defaults);
     }},
    {"Ausgleich",
     [](CHistoryFixture& h) {
         CAusgleich ausgleich;
         ausgleich.m_Schicht[AusgleichSchicht::DS].abr = 3.7;
         ausgleich.m_Ort = "Halle";
         CBauleistung work;
         return StoreAusgleich(h.Db(), h.works[0], ausgleich, false, true, work);
     }},
    {"Abzugsberechnung",
     [](CHistoryFixture& h) {
         CAbzugsberechnung settings;
         settings.Bauleistung_ID = h.works[1];
         settings.Flaeche_DS = 120;
         settings.EP_berechnen = true;
         EingegebeneFlaechen areas;
         // An empty set of entered areas.
         return StoreAbzugsberechnung(h.Db(), settings, areas);
     }},
    {"Neuer Abrechnungsbereich",
     [](CHistoryFixture& h) {
         CAbrBereich area;
         area.Bauleistung_ID = h.works[0];
         area.Bemerkungen = "Nordteil";
         // Covers running numbers 1 to 2 of the first work.
         area.LfdNr_von = 1;
         area.LfdNr_bis = 2;
         return StoreAbrBereich(h.Db(), area, true);
     }},
    {"Abrechnungsbereich löschen",
     [](CHistoryFixture& h) {
         // Relies on the archive project bringing at least one area for the first work.
         const auto areas = h.Db().Select<CAbrBereich>("Bauleistung_ID", IntValue(h.works[0]));
         EXPECT_FALSE(areas.empty());
         return DeleteAbrBereich(h.Db(), areas.at(0).AbrBer_ID);
     }},
    {"Bemerkung",
     [](CHistoryFixture& h) {
         const auto rows = h.Db().Select<CMessung>("Aufmassblatt_ID", IntValue(h.sheets[0].Aufmassblatt_ID));
         EXPECT_FALSE(rows.empty());
         // The remark goes to the first row of the first sheet, found by its running number.
         return StoreRemark(h.Db(), h.works[0], h.sheets[0].Aufmassblatt_ID, rows.at(0).LfdNr, "Riss");
     }},
    {"Ort und Datum",
     [](CHistoryFixture& h) { return StorePlaceDate(h.Db(), h.works[0], "Leipzig", 1700000000); }},
    {"Aufmaßblatt speichern", // a new first sheet: later sheets and running numbers move up
     [](CHistoryFixture& h) {
         SSheetSave save;
         save.sheet.Bauleistung_ID = h.works[0];
         // Negative stations put the new sheet before every existing one.
         save.sheet.Station_Anfang = -1;
         save.sheet.Station_Ende = -0.5f;
         save.sheet.MessType1 = 1;
         std::vector<SSheetRow> rows(3);
         for (std::size_t i = 0; i < rows.size(); ++i) {
             // Rows at stations -1, -0.9 and -0.8 with layer values 4.1, 5.1 and 6.1.
             rows[i].row.Station = -1 + 0.1f * static_cast<float>(i);
             rows[i].row.Schicht1 = 4.1f + static_cast<float>(i);
         }
         return SaveSheet(h.Db(), save, rows);
     }},
    {"Aufmaßblatt löschen", // later sheets move down one number
     [](CHistoryFixture& h) { return DeleteSheet(h.Db(), h.sheets.at(0).Aufmassblatt_ID); }},
    {"Bauleistung löschen", [](CHistoryFixture& h) { return DeleteWork(h.Db(), h.works[0]); }},
    {"Baumaßnahme löschen", [](CHistoryFixture& h) { return DeleteProject(h.Db(), h.project); }},
    {"Archiv-Import", // replaces the project by the archive's
     [](CHistoryFixture& h) {
         const std::string path = h.Folder().File("projekt.edx");
         // Export and import share the same questions; because the project already exists, the
         // import deletes it and imports it again, and that sequence must still be a single step.
         CReplacingQuestions questions(path);
         bool written = false;
         EXPECT_TRUE(ExportProject(h.Db(), h.project, questions, &written));
         const CArchiveImportResult result = ImportArchiveFile(h.Db(), path, questions);
         return result.status == ArchiveImportStatus::Imported
                    ? EditResult::Success()
                    : EditResult::Failure(EditResult::Code::Refused, "not imported");
     }},
    {"Import der Messgerätedatei",
     [](CHistoryFixture& h) {
         const CMITImportResult result = ImportDeviceFile(h.Db(), h.importWork, h.Data("mit/two_places.mit"));
         return result.status == MITImportStatus::Imported
                    ? EditResult::Success()
                    : EditResult::Failure(EditResult::Code::Refused, "not imported");
     }},
    {"Nivellement-Import",
     [](CHistoryFixture& h) {
         // The list is filled from the file and prepared before it is imported.
         d66Liste list(kStartLevelCodes);
         EXPECT_TRUE(list.AddFile(h.Data("d66/layers.d66")));
         list.Prepare();
         const CLevellingImportResult result = ImportLevelling(h.Db(), h.importWork, list, 1700000000);
         return result.status == LevellingImportStatus::Imported
                    ? EditResult::Success()
                    : EditResult::Failure(EditResult::Code::Refused, "not imported");
     }},
    {kUnnamedStep, // plain SQL inside an edit: renumbering and a cascade the record layer never sees
     [](CHistoryFixture& h) {
         // The raw statements run inside one batch so they still form one captured step: a
         // fractional renumbering with a column set to NULL, a delete, and an insert of a blob
         // literal whose kind the undo must keep.
         return InOneBatch(h.Db(), [&] {
             h.Db().Database().Execute("UPDATE Messung SET LfdNr = LfdNr + 1000.25, HoeheDecke = NULL");
             h.Db().Database().Execute("DELETE FROM Messpunkt WHERE LfdNr > 2");
             h.Db().Database().Execute("INSERT INTO Ort (Ort_ID, Ort) VALUES (77, x'00ff41')");
             return true;
         });
     }},
};

TEST(UndoHistory, EveryStoredEditIsUndoneAndRedoneByteForByte) {
    for (const SAction& action : kActions) {
        SCOPED_TRACE(action.name);
        // A fresh fixture per action, so each action starts from the same archive project and an
        // empty history.
        CHistoryFixture h;
        const std::string before = DumpDatabase(h.Db());
        const EditResult done = action.run(h);
        ASSERT_TRUE(done.Ok()) << done.message;
        const std::string after = DumpDatabase(h.Db());
        // An action that stored nothing would make the byte comparisons below prove nothing.
        ASSERT_NE(after, before) << "the action stores something";
        ASSERT_EQ(h.steps.size(), 1u) << "one edit, one step";
        CStoredStep& step = h.steps[0];
        EXPECT_EQ(step.Name(), action.name);

        // Two rounds show that the same step can be undone and redone again.
        for (int round = 0; round < 2; ++round) {
            // Cleared before each undo, so the check below sees the modification the undo made.
            h.Db().SetModified(false);
            const EditResult undone = step.Undo(h.Db());
            ASSERT_TRUE(undone.Ok()) << undone.message;
            EXPECT_EQ(DumpDatabase(h.Db()), before);
            EXPECT_TRUE(h.Db().IsModified()) << "an undo is a change of the file";
            const EditResult redone = step.Redo(h.Db());
            ASSERT_TRUE(redone.Ok()) << redone.message;
            EXPECT_EQ(DumpDatabase(h.Db()), after);
        }
        EXPECT_EQ(h.steps.size(), 1u) << "undo and redo are no steps of their own";
        // No action, undo or redo may show a message.
        EXPECT_TRUE(h.Prompt().Messages().empty());
    }
}

TEST(UndoHistory, UndoingAProjectDeleteBringsBackEverythingBelowItWithItsKeys) {
    CHistoryFixture h;
    const auto points = h.Db().Select<CMesspunktSatz>("Bauleistung_ID", IntValue(h.works[0]), "LfdNr");
    const auto rows =
        h.Db().Select<CMessung>("Aufmassblatt_ID", IntValue(h.sheets[0].Aufmassblatt_ID), "LfdNr");
    ASSERT_FALSE(points.empty());
    ASSERT_FALSE(rows.empty());
    ASSERT_TRUE(DeleteProject(h.Db(), h.project).Ok());
    CBaumassnahme project;
    // Confirms the delete before the undo brings the project back.
    ASSERT_FALSE(h.Db().Get(h.project, project));

    ASSERT_TRUE(h.steps.at(0).Undo(h.Db()).Ok());
    EXPECT_TRUE(h.Db().Get(h.project, project));
    EXPECT_EQ(project.Name, kArchiveProjectName);
    for (int work : h.works) {
        CBauleistung restored;
        EXPECT_TRUE(h.Db().Get(work, restored)) << work;
    }
    // Equality with the constructor's snapshot includes the sheet ids, not just their contents.
    EXPECT_EQ(h.Db().Select<CAufmassblatt>("Bauleistung_ID", IntValue(h.works[0]), "LfdNr"), h.sheets);
    EXPECT_EQ(h.Db().Select<CMesspunktSatz>("Bauleistung_ID", IntValue(h.works[0]), "LfdNr"), points);
    EXPECT_EQ(h.Db().Select<CMessung>("Aufmassblatt_ID", IntValue(h.sheets[0].Aufmassblatt_ID), "LfdNr"),
              rows);
}

TEST(UndoHistory, StepsUndoneInTurnLeadBackThroughEveryStateAndForwardAgain) {
    CHistoryFixture h;
    // states[k] is the dump after k edits: states[0] before any, states[3] after the project
    // delete.
    std::vector<std::string> states{DumpDatabase(h.Db())};
    CBaumassnahme project;
    ASSERT_TRUE(h.Db().Get(h.project, project));
    project.Name = "Erst umbenannt";
    ASSERT_TRUE(StoreProject(h.Db(), project, false).Ok());
    states.push_back(DumpDatabase(h.Db()));
    ASSERT_TRUE(DeleteSheet(h.Db(), h.sheets.at(0).Aufmassblatt_ID).Ok());
    states.push_back(DumpDatabase(h.Db()));
    ASSERT_TRUE(DeleteProject(h.Db(), h.project).Ok());
    states.push_back(DumpDatabase(h.Db()));
    ASSERT_EQ(h.steps.size(), 3u);

    // Counts down from the last step to 0 without wrapping the unsigned index; undoing step i must
    // give states[i].
    for (std::size_t i = h.steps.size(); i-- > 0;) {
        ASSERT_TRUE(h.steps[i].Undo(h.Db()).Ok());
        EXPECT_EQ(DumpDatabase(h.Db()), states[i]) << "after undoing step " << i;
    }
    // Redoing step i in forward order must give states[i + 1].
    for (std::size_t i = 0; i < h.steps.size(); ++i) {
        ASSERT_TRUE(h.steps[i].Redo(h.Db()).Ok());
        EXPECT_EQ(DumpDatabase(h.Db()), states[i + 1]) << "after redoing step " << i;
    }
}

TEST(UndoHistory, AnUndoAnnouncesTheRowsItPutBackAndTheDefaultsInMemoryFollow) {
    CHistoryFixture h;
    CStandard defaults = h.Db().Defaults();
    const bool single = defaults.Einzel_DS;
    defaults.Einzel_DS = !single;
    ASSERT_TRUE(StoreDefaults(h.Db(), defaults).Ok());
    ASSERT_TRUE(DeleteWork(h.Db(), h.works[1]).Ok());
    ASSERT_EQ(h.steps.size(), 2u);

    std::vector<CChangeSet> announced;
    const int handle =
        h.Db().Changes().Subscribe([&](const CChangeSet& changes) { announced.push_back(changes); });
    // The work delete is undone first, so announced[0] belongs to it and announced[1] to the
    // defaults.
    ASSERT_TRUE(h.steps[1].Undo(h.Db()).Ok());
    ASSERT_TRUE(h.steps[0].Undo(h.Db()).Ok());
    h.Db().Changes().Unsubscribe(handle);

    ASSERT_EQ(announced.size(), 2u) << "each undo is one batch";
    bool workNamed = false;
    for (const CChange& change : announced[0].changes)
        workNamed = workNamed || (change.table == CBauleistung::kTable && change.kind == ChangeKind::Added &&
                                  change.key == std::vector<Value>{IntValue(h.works[1])});
    EXPECT_TRUE(workNamed) << "the work that came back is named by its key";
    EXPECT_TRUE(announced[1].Touches<CStandard>());
    // The in-memory defaults show the old flag again without being reloaded.
    EXPECT_EQ(h.Db().Defaults().Einzel_DS, single);
}

TEST(UndoHistory, AnUndoThatFailsWritesNothingAndCanBeTriedAgain) {
    CHistoryFixture h;
    ASSERT_TRUE(DeleteSheet(h.Db(), h.sheets.at(0).Aufmassblatt_ID).Ok());
    const std::string after = DumpDatabase(h.Db());
    h.Db().SetModified(false);
    // The trigger aborts every insert into Messung, and undoing the sheet delete has to insert
    // rows there.
    h.Db().Database().Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON Messung BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const EditResult refused = h.steps.at(0).Undo(h.Db());
    EXPECT_EQ(refused.code, EditResult::Code::EngineError);
    EXPECT_NE(refused.message.find("refused"), std::string::npos) << refused.message;
    // After the failure the step still counts as done, the dump is unchanged and the file is not
    // marked modified.
    EXPECT_FALSE(h.steps[0].IsUndone());
    EXPECT_EQ(DumpDatabase(h.Db()), after);
    EXPECT_FALSE(h.Db().IsModified());

    // With the trigger gone the same step can be undone.
    h.Db().Database().Execute("DROP TRIGGER refuse");
    ASSERT_TRUE(h.steps[0].Undo(h.Db()).Ok());
    EXPECT_EQ(h.Db().Select<CAufmassblatt>("Bauleistung_ID", IntValue(h.works[0]), "LfdNr"), h.sheets);
}

TEST(UndoHistory, ARolledBackInnerBatchLeavesNothingInTheStep) {
    CHistoryFixture h;
    const std::string before = DumpDatabase(h.Db());
    ASSERT_TRUE(InOneBatch(h.Db(), [&] {
                    {
                        // The inner batch goes out of scope without a commit; the outer batch's
                        // added project is then the only change the step records.
                        CBatch inner(h.Db().Database()); // rolled back: its row is gone, and from the step
                        h.Db().Database().Execute("DELETE FROM Objekt");
                    }
                    CBaumassnahme added;
                    added.Name = "Neu";
                    return h.Db().Add(added);
                }).Ok());
    ASSERT_EQ(h.steps.size(), 1u);
    ASSERT_TRUE(h.steps[0].Undo(h.Db()).Ok());
    // Returning exactly to the earlier dump shows that the rolled-back delete left nothing in the
    // step.
    EXPECT_EQ(DumpDatabase(h.Db()), before);
}

TEST(UndoHistory, TheHistoryOutlivesAReopeningOfTheFileButNotAnotherFile) {
    CHistoryFixture h;
    const std::string before = DumpDatabase(h.Db());
    ASSERT_TRUE(DeleteWork(h.Db(), h.works[0]).Ok());
    const std::string path = h.Fixture().Path();
    // What a save does: the connection is closed and the same file opened again.
    h.Db().Close();
    ASSERT_TRUE(h.Db().Open(path, /*firstOpen=*/false));
    ASSERT_TRUE(h.steps.at(0).Undo(h.Db()).Ok());
    EXPECT_EQ(DumpDatabase(h.Db()), before);
    ASSERT_TRUE(DeleteProject(h.Db(), h.project).Ok()) << "the capture works on the new connection";
    EXPECT_EQ(h.steps.size(), 2u);
    // Reopening the same file does not void the history.
    EXPECT_EQ(h.voided, 0);

    h.Db().Close();
    // A first open voids the history: the callback empties steps and counts once.
    ASSERT_TRUE(h.Db().Open(path, /*firstOpen=*/true));
    EXPECT_EQ(h.voided, 1);
    EXPECT_TRUE(h.steps.empty());
}

TEST(UndoHistory, WithoutAHistoryNothingIsCaptured) {
    CFixtureDb f;
    const int project = f.AddProject();
    // This fixture never calls KeepStoredSteps, so the history is off.
    EXPECT_FALSE(f.Db().Undo().IsOn());
    ASSERT_TRUE(DeleteProject(f.Db(), project).Ok());
    // The connection has no capture triggers at all: writes pay nothing for the history.
    CStatement triggers =
        f.Db().Database().Prepare("SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger'");
    ASSERT_TRUE(triggers.Step());
    EXPECT_EQ(AsInteger(triggers.Column(0)), 0);
}

} // namespace
} // namespace veltrona::test
