// Sheet operations without widgets: deleting with renumbering, numbering a new sheet by its
// position, saving a sheet with its rows; each all or nothing, with its message as a value.
#include "core/db.h"
#include "edit/sheet_operations.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// A construction work with a top and a binder course (no base courses) and helpers for its sheets.
struct CSheetWork {
    // The base-course ids are never set here, so the later tests treat this work as having only a
    // top and a binder course.
    CSheetWork() {
        CBauleistung record;
        record.Baumassnahme_ID = f.AddProject();
        record.Deckschicht_ID = record.Binderschicht_ID = 1;
        EXPECT_TRUE(Db().Add(record));
        // The id is read back from the record after Add, so Add has to write the new key into it.
        work = record.Bauleistung_ID;
    }
    CDb& Db() { return f.Db(); }
    // The fixture creates the sheet with its number; the stations are written afterwards, and the
    // position tests depend on them.
    int AddSheet(int number, float start, float end) {
        const int id = f.AddSheet(work, number);
        CAufmassblatt sheet = Sheet(id);
        sheet.Station_Anfang = start;
        sheet.Station_Ende = end;
        EXPECT_TRUE(Db().Change(sheet));
        return id;
    }
    CAufmassblatt Sheet(int id) {
        CAufmassblatt sheet;
        EXPECT_TRUE(Db().Get(id, sheet)) << id;
        return sheet;
    }
    // The rows come ordered by LfdNr, so tests can compare whole vectors of running numbers.
    std::vector<float> Numbers(int sheetId) {
        std::vector<float> numbers;
        for (const CMessung& row :
             Db().Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{sheetId}}, "LfdNr"))
            numbers.push_back(row.LfdNr);
        return numbers;
    }
    // Only the work and the stations are filled in, and the caller saves the result as a new
    // sheet: after SaveSheet the tests read its id and number back from the same struct.
    SSheetSave NewSheet(float start, float end) {
        SSheetSave save;
        save.sheet.Bauleistung_ID = work;
        save.sheet.Station_Anfang = start;
        save.sheet.Station_Ende = end;
        return save;
    }
    // The trigger aborts every statement of the given kind, for example "UPDATE ON Aufmassblatt",
    // so one step inside an operation fails and the test can check the rollback. The trigger name
    // is fixed, so each fixture can refuse only one kind of statement.
    void Refuse(const char* when) {
        Db().Database().Execute(std::string("CREATE TRIGGER refuse BEFORE ") + when +
                                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }

    CFixtureDb f;
    int work = -1;
};

// No running number is set, because SaveSheet gives each row its number from its place in the
// grid.
SSheetRow Row(float station, float value, const std::string& lza = "li") {
    SSheetRow row;
    row.row.Station = station;
    row.row.LZA = lza;
    row.row.Schicht1 = value;
    return row;
}

// Sheet 2 holds rows 2 and 3. Deleting it moves sheet 3 down to number 2, while sheet 3's row
// keeps running number 4, and two of the four points are left.
TEST(SheetOperations, DeletingASheetTakesItsRowsAndPointsAndClosesTheNumberGap) {
    CSheetWork w;
    const int first = w.AddSheet(1, 0, 0.1f);
    const int second = w.AddSheet(2, 0.1f, 0.2f);
    const int third = w.AddSheet(3, 0.2f, 0.3f);
    w.f.AddRow(first, w.work, 1, {4});
    w.f.AddRow(second, w.work, 2, {4});
    w.f.AddRow(second, w.work, 3, {4});
    w.f.AddRow(third, w.work, 4, {4});

    const EditResult result = DeleteSheet(w.Db(), second);
    ASSERT_TRUE(result.Ok()) << result.message;
    CAufmassblatt gone;
    EXPECT_FALSE(w.Db().Get(second, gone));
    EXPECT_EQ(w.Sheet(first).LfdNr, 1);
    EXPECT_EQ(w.Sheet(third).LfdNr, 2);
    EXPECT_TRUE(w.Numbers(second).empty());
    EXPECT_EQ(w.Numbers(third), (std::vector<float>{4}));
    EXPECT_EQ(w.Db().All<CMesspunktSatz>().size(), 2u);
}

// The first sheet's delete goes through, but moving sheet 2 down to 1 is refused. Everything must
// roll back, with the engine's text in the result and no prompt shown. Id 4711 belongs to no
// sheet.
TEST(SheetOperations, AFailedDeleteKeepsEverythingAndReturnsTheMessageInsteadOfShowingIt) {
    CSheetWork w;
    const int first = w.AddSheet(1, 0, 0.1f);
    const int second = w.AddSheet(2, 0.1f, 0.2f);
    w.f.AddRow(first, w.work, 1, {4});
    w.Refuse("UPDATE ON Aufmassblatt"); // renumbering the second sheet fails

    const EditResult result = DeleteSheet(w.Db(), first);
    EXPECT_EQ(result.code, EditResult::Code::EngineError);
    EXPECT_NE(result.message.find("DAO error"), std::string::npos) << result.message;
    EXPECT_TRUE(w.f.Prompt().Messages().empty()) << "no message box inside the operation";
    EXPECT_EQ(w.Sheet(first).LfdNr, 1);
    EXPECT_EQ(w.Sheet(second).LfdNr, 2);
    EXPECT_EQ(w.Numbers(first), (std::vector<float>{1}));
    EXPECT_EQ(DeleteSheet(w.Db(), 4711).code, EditResult::Code::NotFound);
}

TEST(SheetOperations, ANewSheetIsNumberedByItsPositionAmongTheOthers) {
    struct Case {
        float start, end;
        int number;                   // of the new sheet
        std::vector<int> othersAfter; // of the sheets at 0-0.45 and 0.6-1.0 afterwards
    };
    const Case cases[] = {
        {0.5f, 0.55f, 2, {1, 3}}, // into the gap
        {0.0f, 0.05f, 1, {2, 3}}, // same start, earlier end: before the first
        {0.0f, 0.45f, 1, {2, 3}}, // same range (and texts): the existing one does not lie before
        {-0.1f, 0.0f, 1, {2, 3}}, // before all
        {1.0f, 1.1f, 3, {1, 2}},  // after all
    };
    // Each case gets a fresh work, so no renumbering carries over into the next case.
    for (const Case& c : cases) {
        CSheetWork w;
        const int low = w.AddSheet(1, 0.0f, 0.45f);
        const int high = w.AddSheet(2, 0.6f, 1.0f);
        SSheetSave save = w.NewSheet(c.start, c.end);
        // A sheet with no rows is enough, because its number follows from its stations alone.
        ASSERT_TRUE(SaveSheet(w.Db(), save, {}).Ok());
        EXPECT_GE(save.sheet.Aufmassblatt_ID, 0);
        EXPECT_EQ(save.sheet.LfdNr, c.number) << c.start;
        EXPECT_EQ((std::vector<int>{w.Sheet(low).LfdNr, w.Sheet(high).LfdNr}), c.othersAfter) << c.start;
    }
}

// Two rows were loaded for the first sheet, so the third grid row is new and takes number 3. The
// second sheet's rows then move from 3 and 4 up to 4 and 5, and the four points plus the new one
// make five.
TEST(SheetOperations, SavingStoresRowsInGridOrderAndMakesRoomInTheSheetsAfter) {
    CSheetWork w;
    const int before = w.AddSheet(1, 0.0f, 0.1f);
    const int after = w.AddSheet(2, 0.5f, 0.6f);
    w.f.AddRow(before, w.work, 1, {4});
    w.f.AddRow(before, w.work, 2, {4});
    w.f.AddRow(after, w.work, 3, {5});
    w.f.AddRow(after, w.work, 4, {5});

    SSheetSave save;
    save.sheet = w.Sheet(before);
    save.sheet.MessType3 = 11; // a base-course column of a work without base courses
    // This tells SaveSheet that numbers 1 and 2 already exist, so the third grid row is inserted.
    save.highestLoadedLfdNr = 2;
    ASSERT_TRUE(SaveSheet(w.Db(), save, {Row(0.05f, 4.1f), Row(0.0f, 4.2f, "re"), Row(0.1f, 4.3f)}).Ok());
    EXPECT_EQ(save.sheet.MessType3, 0) << "a layer the work lacks is not measured";
    EXPECT_EQ(w.Numbers(before), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(w.Numbers(after), (std::vector<float>{4, 5})) << "moved up to make room";
    EXPECT_EQ(w.Db().All<CMesspunktSatz>().size(), 5u);
    CMessung second;
    // Number 2 holds the second grid row, the one at station 0.0, although it has the smallest
    // station.
    ASSERT_TRUE(w.Db().GetMessung(before, 2, second));
    EXPECT_FLOAT_EQ(second.Schicht1, 4.2f) << "grid order, not station order";
    EXPECT_EQ(second.LZA, "re");
    EXPECT_FLOAT_EQ(second.Station, 0.0f);
    CMessung moved;
    ASSERT_TRUE(w.Db().GetMessung(after, 4, moved));
    EXPECT_FLOAT_EQ(moved.Schicht1, 5);

    // A new sheet between them takes number 2 by its stations; its rows follow the last point.
    SSheetSave added = w.NewSheet(0.2f, 0.3f);
    ASSERT_TRUE(SaveSheet(w.Db(), added, {Row(0.2f, 3.9f)}).Ok());
    EXPECT_EQ(added.sheet.LfdNr, 2);
    EXPECT_EQ(w.Sheet(after).LfdNr, 3);
    // After the renumbering the highest point is 5, so the added sheet's row takes 6.
    EXPECT_EQ(w.Numbers(added.sheet.Aufmassblatt_ID), (std::vector<float>{6}));
}

// Only the column of a missing layer loses its type: the other columns keep what they measure,
// also when their type reaches into the missing layers (as imported sheets may).
TEST(SheetOperations, SavingClearsTheTypeOfAMissingLayersColumnOnly) {
    // Columns three to five belong to the missing base courses, so their types become 0. Columns
    // one and two keep theirs, and column two keeps its type even though it reaches into a missing
    // layer.
    CSheetWork w; // DS and BS only
    SSheetSave save = w.NewSheet(0.0f, 0.1f);
    save.sheet.MessType1 = 1;
    save.sheet.MessType2 = 10; // BS+TS2
    save.sheet.MessType3 = 11;
    save.sheet.MessType4 = 15;
    save.sheet.MessType5 = 31;
    ASSERT_TRUE(SaveSheet(w.Db(), save, {}).Ok());
    const CAufmassblatt stored = w.Sheet(save.sheet.Aufmassblatt_ID);
    EXPECT_EQ((std::vector<int>{stored.MessType1, stored.MessType2, stored.MessType3, stored.MessType4,
                                stored.MessType5}),
              (std::vector<int>{1, 10, 0, 0, 0}));
}

// The first save leaves highestLoadedLfdNr at 3. The change time is then forced to 1 to show
// whether a later save wrote anything.
TEST(SheetOperations, SavingAgainDeletesRemovedRowsAndRenewsTheChangeTimeOnlyWhenSomethingWasWritten) {
    CSheetWork w;
    SSheetSave save = w.NewSheet(0.0f, 0.3f);
    ASSERT_TRUE(SaveSheet(w.Db(), save, {Row(0.0f, 4), Row(0.1f, 4), Row(0.2f, 4)}).Ok());
    const int id = save.sheet.Aufmassblatt_ID;
    EXPECT_EQ(save.highestLoadedLfdNr, 3) << "ready for the next save";
    w.Db().Database().Execute("UPDATE Aufmassblatt SET geaendert_am = 1 WHERE Aufmassblatt_ID = " +
                              std::to_string(id));

    save.sheet = w.Sheet(id);
    save.highestLoadedLfdNr = 3;
    // The rows match what is stored, so nothing is written and the time stays at 1.
    ASSERT_TRUE(SaveSheet(w.Db(), save, {Row(0.0f, 4), Row(0.1f, 4), Row(0.2f, 4)}).Ok());
    EXPECT_EQ(w.Sheet(id).geaendert_am, 1) << "nothing written, the time stays";

    // Two grid rows against three loaded ones remove number 3, and the second grid row's new value
    // replaces what number 2 held.
    ASSERT_TRUE(SaveSheet(w.Db(), save, {Row(0.0f, 4), Row(0.2f, 4.5f)}).Ok());
    EXPECT_EQ(w.Numbers(id), (std::vector<float>{1, 2})) << "the third row was removed in the editor";
    EXPECT_EQ(save.highestLoadedLfdNr, 2);
    EXPECT_GT(w.Sheet(id).geaendert_am, 1);
    CMessung row;
    ASSERT_TRUE(w.Db().GetMessung(id, 2, row));
    EXPECT_FLOAT_EQ(row.Schicht1, 4.5f);
}

// A refused sheet insert yields Refused with a fixed text. A refused row insert yields EngineError
// with the engine's text.
TEST(SheetOperations, AFailedSaveStoresNothingAndSaysSo) {
    struct Case {
        const char* refused;
        EditResult::Code code;
    };
    const Case cases[] = {
        {"INSERT ON Aufmassblatt", EditResult::Code::Refused}, // the sheet itself
        {"INSERT ON Messung", EditResult::Code::EngineError},  // one of its rows
    };
    for (const Case& c : cases) {
        CSheetWork w;
        const int other = w.AddSheet(1, 0.5f, 0.6f);
        w.Refuse(c.refused);
        SSheetSave save = w.NewSheet(0.0f, 0.1f);
        const EditResult result = SaveSheet(w.Db(), save, {Row(0.0f, 4)});
        EXPECT_EQ(result.code, c.code) << c.refused;
        if (c.code == EditResult::Code::Refused)
            EXPECT_EQ(result.message, "Das Aufmaßblatt konnte nicht bearbeitet werden!");
        else
            EXPECT_NE(result.message.find("DAO error"), std::string::npos) << result.message;
        // Only the sheet that existed before is left, and its number, which moved for the new
        // sheet, is back at 1.
        EXPECT_EQ(w.Db().All<CAufmassblatt>().size(), 1u) << c.refused;
        EXPECT_EQ(w.Sheet(other).LfdNr, 1) << "the renumbering went back too";
        EXPECT_TRUE(w.Db().All<CMessung>().empty());
        EXPECT_TRUE(w.f.Prompt().Messages().empty());
    }
}

// Forty with zero gives two pages and forty-one gives three. 39 with a second argument of 2 also
// gives three, and an empty sheet still prints one page.
TEST(SheetOperations, PagesOfTheSheetPrintout) {
    EXPECT_EQ(SheetPageCount(40, 0), 2);
    EXPECT_EQ(SheetPageCount(41, 0), 3);
    EXPECT_EQ(SheetPageCount(39, 2), 3);
    EXPECT_EQ(SheetPageCount(0, 0), 1);
}

} // namespace
} // namespace veltrona::test
