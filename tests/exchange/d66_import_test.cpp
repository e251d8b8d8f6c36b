// The levelling import: the new sheet as every new sheet starts, cumulative depths and
// heights per station and position, positions into the construction work's scheme, the
// overlap refusal, rows outside the range, and that a failed import stores nothing.
#include "eval/konvert.h"
#include "exchange/d66_import.h"
#include "exchange/new_sheet.h"
#include "tests/exchange/import_fixture.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

using test::SWorkSetup;

constexpr std::int32_t kFileTime = 1700000000;

class D66Import : public ::testing::Test, protected test::CImportFixture {
protected:
    // Reads one data file under the given level codes and calls Prepare before handing the list
    // over, which is the order every test here follows: add lines, Prepare, then import. A file
    // that fails to load is only an EXPECT failure, so the test goes on with an empty list.
    d66Liste ReadList(const std::string& name, const LevelCodes& codes = kStartLevelCodes) {
        d66Liste list(codes);
        EXPECT_TRUE(list.AddFile(Data(name)));
        list.Prepare();
        return list;
    }
    // Collects the five column types in column order, so one vector comparison checks the whole
    // sheet header.
    static std::vector<int> Types(const CAufmassblatt& s) {
        return {s.MessType1, s.MessType2, s.MessType3, s.MessType4, s.MessType5};
    }
};

// A work whose position scheme is exactly "li ; re". The spacing matters, since "li;re" is not
// accepted as a levelling scheme.
SWorkSetup LiRe() {
    SWorkSetup setup;
    setup.lza = "li ; re";
    return setup;
}

TEST_F(D66Import, LevelsGiveCumulativeDepthsAndTheChosenHeights) {
    const int work = AddWork(LiRe());
    // The file holds two stations with two positions each, so the import should give four rows.
    const d66Liste list = ReadList("d66/layers.d66");
    const CLevellingImportResult result = ImportLevelling(Db(), work, list, kFileTime);
    ASSERT_EQ(result.status, LevellingImportStatus::Imported);
    EXPECT_EQ(result.rows, 4);
    EXPECT_GE(result.sheetId, 0);

    const auto sheets = Sheets(work);
    ASSERT_EQ(sheets.size(), 1u);
    const CAufmassblatt& sheet = sheets[0];
    // The first sheet of a work gets number 1. A later test shows the number counting on past
    // earlier sheets.
    EXPECT_EQ(sheet.LfdNr, 1);
    EXPECT_EQ(sheet.Ort, "Musterstadt"); // the default place of sheets
    EXPECT_EQ(sheet.GeraeteTyp_ID, 2);
    // The file time passed to the import becomes the sheet's setup time unchanged.
    EXPECT_EQ(sheet.aufgestellt_am, kFileTime);
    // The sheet's range is the lowest and highest station read. File stations are whole numbers
    // scaled by a million, so 1100000 becomes km 1.100.
    EXPECT_FLOAT_EQ(sheet.Station_Anfang, 1.1f);
    EXPECT_FLOAT_EQ(sheet.Station_Ende, 1.15f);
    // No base course 1 code: the fourth column stays unused.
    EXPECT_EQ(Types(sheet), (std::vector<int>{1, 3, 11, 0, 0}));

    const auto rows = Rows(sheet.Aufmassblatt_ID);
    ASSERT_EQ(rows.size(), 4u);
    const CMessung& li = rows[0];
    EXPECT_FLOAT_EQ(li.LfdNr, 1);
    EXPECT_FLOAT_EQ(li.Station, 1.1f);
    EXPECT_EQ(li.LZA, "li");
    EXPECT_EQ(li.LageZurAchse, -350);
    // 90 at 250, 80 at 210, 70 at 130, 20 at 50 (mm): 4.0, then 8.0 + 4.0, then 8.0 + 12.0.
    EXPECT_NEAR(li.Schicht1, 4.0f, 1e-5);
    EXPECT_NEAR(li.Schicht2, 12.0f, 1e-5);
    EXPECT_NEAR(li.Schicht3, 20.0f, 1e-5);
    EXPECT_EQ(li.Schicht4, 0);
    EXPECT_EQ(li.Schicht5, 0);
    EXPECT_DOUBLE_EQ(li.HoeheDeckbuch, 0.26); // level 99, the first of its point
    // Heights arrive in mm and are stored in metres, so level 90 at 250 gives 0.25.
    EXPECT_DOUBLE_EQ(li.HoeheDecke, 0.25);
    EXPECT_DOUBLE_EQ(li.Hoehe3, 0.255);
    EXPECT_DOUBLE_EQ(li.Hoehe4, 0.05);
    EXPECT_DOUBLE_EQ(li.Hoehe5, 0.02);
    const CMessung& re = rows[1];
    EXPECT_FLOAT_EQ(re.Station, 1.1f);
    EXPECT_EQ(re.LZA, "re");
    EXPECT_EQ(re.LageZurAchse, 350);
    EXPECT_NEAR(re.Schicht2, 12.0f, 1e-5); // 4.2 + 7.8
    EXPECT_NEAR(re.Schicht3, 20.2f, 1e-5);
    // Rows are ordered by station, then position, and numbered on in that order. The fourth row is
    // therefore the second position at 1.150.
    EXPECT_FLOAT_EQ(rows[3].Station, 1.15f);
    EXPECT_FLOAT_EQ(rows[3].LfdNr, 4);
}

TEST_F(D66Import, TheCodesDecideColumnsAndCumulation) {
    // One point: 90 at 250, 80 at 210, 70 at 130, 60 at 90, 20 at 50.
    std::string bytes;
    for (const auto& [code, height] :
         std::vector<std::pair<int, int>>{{90, 250}, {80, 210}, {70, 130}, {60, 90}, {20, 50}}) {
        char line[64];
        // Builds a record with the fixed columns also used by the reader tests: kind 66, code,
        // station, two blanks, then offset and height. Every line here is point 1 at offset -1.
        std::snprintf(line, sizeof line, "%7d%2d%9d  %8d%7d\n", 66, code, 1500000, -1, height);
        bytes += line;
    }
    struct Case {
        LevelCodes codes;
        std::vector<int> types;
        std::vector<float> values;
    };
    // Codes run from bottom level (index 0) to surface (index 4). In the first case the 40 mm
    // between 90 and 80 gives 4.0. The next 80 mm gives 12. Another 40 mm gives 16, and 40 more
    // gives 20. In the last case index 3 holds 70, so level 80 is not read: 250 to 130 gives 12 in
    // column 1.
    const Case cases[] = {
        {{20, 60, 70, 80, 90, 99, 10, 15}, {1, 3, 11, 15, 0}, {4, 12, 16, 20, 0}},
        // Levels of other codes are not read: the layer reaches down to the next level read.
        {{20, 0, 70, 80, 90, 99, 10, 15}, {1, 3, 11, 0, 0}, {4, 12, 20, 0, 0}},
        {{20, 0, 0, 80, 90, 99, 10, 15}, {1, 3, 0, 0, 0}, {4, 20, 0, 0, 0}},
        {{20, 0, 0, 70, 90, 99, 10, 15}, {1, 3, 0, 0, 0}, {12, 20, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh work each pass, so its only sheet is always index 0.
        SWorkSetup setup = LiRe();
        const int work = AddWork(setup);
        d66Liste list(c.codes);
        list.AddBytes(bytes);
        list.AddLine("     6690  1500000         1    250"); // a second position, so "re" is a place
        list.Prepare();
        ASSERT_EQ(ImportLevelling(Db(), work, list, kFileTime).status, LevellingImportStatus::Imported);
        const CAufmassblatt sheet = Sheets(work)[0];
        EXPECT_EQ(Types(sheet), c.types);
        const auto rows = Rows(sheet.Aufmassblatt_ID);
        ASSERT_FALSE(rows.empty());
        const float values[5] = {rows[0].Schicht1, rows[0].Schicht2, rows[0].Schicht3, rows[0].Schicht4,
                                 rows[0].Schicht5};
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(values[i], c.values[static_cast<std::size_t>(i)], 1e-5) << "column " << i + 1;
    }
}

TEST_F(D66Import, WithoutABinderTheSurfaceCourseReachesTheNextLevelPresent) {
    // One point: surface 90 at 250, base-course top at 130 (code 70 for TS2, 60 for TS1),
    // bottom 20 at 50 (mm).
    struct Case {
        const char* name;
        bool ts1, ts2;
        int baseCode;
        std::vector<int> types;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"DS + TS2", false, true, 70, {1, 0, 9, 0, 0}, {12, 0, 20, 0, 0}},
        {"DS + TS1", true, false, 60, {1, 0, 0, 5, 0}, {12, 0, 0, 20, 0}},
    };
    for (const Case& c : cases) {
        SWorkSetup setup = LiRe();
        // Without a binder course and with one base course, column 2 stays empty. The surface
        // course reaches down to that base course's top.
        setup.binder = false;
        setup.ts1 = c.ts1;
        setup.ts2 = c.ts2;
        const int work = AddWork(setup);
        // All four layer codes are switched on first. LevelCodesForWork then zeroes those of
        // layers the work lacks. For DS + TS2 that leaves 20, 0, 70, 0, 90: 250 to 130 gives 12 in
        // column 1, and 130 to 50 gives 20 in column 3.
        LevelCodes codes = kStartLevelCodes;
        codes[1] = 60;
        codes = LevelCodesForWork(Work(work), codes);
        d66Liste list(codes);
        for (const auto& [code, height] :
             std::vector<std::pair<int, int>>{{90, 250}, {c.baseCode, 130}, {20, 50}}) {
            char line[64];
            std::snprintf(line, sizeof line, "%7d%2d%9d  %8d%7d\n", 66, code, 1500000, -1, height);
            // Each record goes in through its own AddBytes call, ending in a newline.
            list.AddBytes(line);
        }
        list.AddLine("     6690  1500000         1    250");
        list.Prepare();
        ASSERT_EQ(ImportLevelling(Db(), work, list, kFileTime).status, LevellingImportStatus::Imported)
            << c.name;
        const CAufmassblatt sheet = Sheets(work)[0];
        EXPECT_EQ(Types(sheet), c.types) << c.name;
        const auto rows = Rows(sheet.Aufmassblatt_ID);
        ASSERT_FALSE(rows.empty()) << c.name;
        const float values[5] = {rows[0].Schicht1, rows[0].Schicht2, rows[0].Schicht3, rows[0].Schicht4,
                                 rows[0].Schicht5};
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(values[i], c.values[static_cast<std::size_t>(i)], 1e-5)
                << c.name << " column " << i + 1;
    }
}

TEST_F(D66Import, ThreePositionsIntoLiReKeepTheOuterOnes) {
    const int work = AddWork(LiRe());
    const CLevellingImportResult result =
        ImportLevelling(Db(), work, ReadList("d66/three_positions.d66"), kFileTime);
    ASSERT_EQ(result.status, LevellingImportStatus::Imported);
    const auto rows = Rows(result.sheetId);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].LZA, "li");
    // With three positions in the file and two names in the scheme, the outer offsets -300 and 300
    // are kept and the middle one is dropped.
    EXPECT_EQ(rows[0].LageZurAchse, -300);
    EXPECT_EQ(rows[1].LZA, "re");
    EXPECT_EQ(rows[1].LageZurAchse, 300);
    EXPECT_NEAR(rows[1].Schicht1, 4.0f, 1e-5);

    // The same file into a scheme of three names keeps all three.
    const int three = AddWork();
    const CLevellingImportResult all =
        ImportLevelling(Db(), three, ReadList("d66/three_positions.d66"), kFileTime);
    const auto threeRows = Rows(all.sheetId);
    ASSERT_EQ(threeRows.size(), 3u);
    EXPECT_EQ(threeRows[1].LZA, "mi");
}

TEST_F(D66Import, AnOverlappingRangeIsRefusedWithTheSheetsNumber) {
    struct Case {
        float start, end; // of the existing sheet 2
        bool refused;
    };
    // The new sheet covers 1.100 to 1.150.
    // A sheet that begins at the new end station holds that station already.
    const Case cases[] = {{1.0f, 1.12f, true}, {1.12f, 1.3f, true}, {1.11f, 1.12f, true},
                          {1.15f, 1.3f, true}, {1.0f, 1.1f, false}, {1.16f, 1.3f, false}};
    for (const Case& c : cases) {
        const int work = AddWork(LiRe());
        // Sheet 1 exists beforehand, so the conflicting sheet is number 2. An accepted import then
        // makes a third sheet.
        Fixture().AddSheet(work, 1);
        CAufmassblatt other;
        other.Bauleistung_ID = work;
        other.LfdNr = 2;
        other.Station_Anfang = c.start;
        other.Station_Ende = c.end;
        ASSERT_TRUE(Db().Add(other));
        // The refusal prints both ranges with three decimals through CKonvert::Fixed and names the
        // blocking sheet's number.
        if (c.refused)
            Prompt().Expect("Der Stationsbereich km 1.100 - 1.150 ist von:\nAufmaßblatt 2 Stationen km " +
                            CKonvert::Fixed(c.start, 3) + " - " + CKonvert::Fixed(c.end, 3) + " belegt");
        const CLevellingImportResult result =
            ImportLevelling(Db(), work, ReadList("d66/layers.d66"), kFileTime);
        EXPECT_EQ(result.status, c.refused ? LevellingImportStatus::Overlap : LevellingImportStatus::Imported)
            << c.start << " - " << c.end;
        // A refusal leaves the two existing sheets as they were and adds nothing.
        EXPECT_EQ(Sheets(work).size(), c.refused ? 2u : 3u);
        EXPECT_TRUE(Prompt().AllExpectedShown());
    }
}

TEST_F(D66Import, TheRangeIsNarrowedToTheWorkAndRowsOutsideAreLeftOut) {
    SWorkSetup setup = LiRe();
    // The work ends at 1.12, inside the file's 1.100 to 1.150. The sheet's end is cut to 1.12, and
    // the two rows at 1.150 are dropped.
    setup.end = 1.12f;
    const int work = AddWork(setup);
    const CLevellingImportResult result = ImportLevelling(Db(), work, ReadList("d66/layers.d66"), kFileTime);
    ASSERT_EQ(result.status, LevellingImportStatus::Imported);
    EXPECT_FLOAT_EQ(result.stationEnde, 1.12f);
    const auto rows = Rows(result.sheetId);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[1].Station, 1.1f);
}

// Stations the work does not reach would make a sheet whose start lies after its end, with no
// row, that blocks the stations of later imports: refused, naming both ranges.
TEST_F(D66Import, FilesOutsideTheWorksStationsAreRefusedNamingBothRanges) {
    const struct {
        float start, end; // of the work; the file covers 1.100 to 1.150
        const char* message;
    } cases[] = {
        {0.0f, 0.5f,
         "Die Stationen der Nivellement-Dateien (1,100 - 1,150) liegen außerhalb des "
         "Stationsbereichs der Bauleistung (0,000 - 0,500).\nEs wurde kein Aufmaßblatt angelegt."},
        {1.3f, 2.0f,
         "Die Stationen der Nivellement-Dateien (1,100 - 1,150) liegen außerhalb des "
         "Stationsbereichs der Bauleistung (1,300 - 2,000).\nEs wurde kein Aufmaßblatt angelegt."},
    };
    for (const auto& c : cases) {
        SWorkSetup setup = LiRe();
        setup.start = c.start;
        setup.end = c.end;
        const int work = AddWork(setup);
        // The modified flag is cleared first, so the later check shows the refused import wrote
        // nothing.
        Db().SetModified(false);
        Prompt().Expect(c.message);
        const CLevellingImportResult result =
            ImportLevelling(Db(), work, ReadList("d66/layers.d66"), kFileTime);
        EXPECT_EQ(result.status, LevellingImportStatus::OutOfRange);
        EXPECT_TRUE(Sheets(work).empty());
        EXPECT_FALSE(Db().IsModified());
        EXPECT_TRUE(Prompt().AllExpectedShown());
    }
}

// Elements that make no row (a level alone, no layer between two levels) give no sheet.
TEST_F(D66Import, FilesThatMakeNoRowAreRefused) {
    const int work = AddWork(LiRe());
    d66Liste list;
    // A single level 90 at two points and no second level: there is no pair to bound a layer.
    // AddBytes returns an empty string because the input itself is well formed.
    ASSERT_EQ(list.AddBytes("     6690  1100000      -350    250     350    256\r\n"), "");
    list.Prepare();
    // The range in the message is the lone station read, from 1.100 to 1.100.
    Prompt().Expect("Die Nivellement-Dateien ergeben keine Zeile im Stationsbereich 1,100 - 1,100 mit einer "
                    "Lage des Schemas \"li ; re\".\nEs wurde kein Aufmaßblatt angelegt.");
    EXPECT_EQ(ImportLevelling(Db(), work, list, kFileTime).status, LevellingImportStatus::NoRows);
    EXPECT_TRUE(Sheets(work).empty());
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

TEST_F(D66Import, LinesThatAreNoReadingAreNamedAfterTheImport) {
    const int work = AddWork(LiRe());
    d66Liste list;
    ASSERT_TRUE(list.AddFile(Data("d66/layers.d66")));
    // The first line is taken as a title and not named. The plain text line and the record cut
    // short after its code are both named.
    ASSERT_EQ(list.AddBytes("      1 Kopf\r\nHallo Welt\r\n     6690  11\r\n", "nachtrag.d66"), "");
    list.Prepare();
    // With lines read from two sources, each skipped line names its file.
    Prompt().Expect("2 Zeilen ohne Messwert übersprungen: Zeile 2 in nachtrag.d66 'Hallo Welt', Zeile 3 in "
                    "nachtrag.d66 '     6690  11'");
    const CLevellingImportResult result = ImportLevelling(Db(), work, list, kFileTime);
    EXPECT_EQ(result.status, LevellingImportStatus::Imported);
    EXPECT_EQ(result.skippedLines.Count(), 2u);
    EXPECT_TRUE(Prompt().AllExpectedShown());

    // Nothing read but damaged lines: they are named all the same.
    d66Liste junk;
    ASSERT_EQ(junk.AddBytes("     6690  11\r\n", "j.d66"), "");
    junk.Prepare();
    Prompt().Expect("1 Zeile ohne Messwert übersprungen: Zeile 1 '     6690  11'");
    EXPECT_EQ(ImportLevelling(Db(), work, junk, kFileTime).status, LevellingImportStatus::Nothing);
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

TEST_F(D66Import, NumbersFollowTheRowsOfEarlierSheets) {
    const int work = AddWork(LiRe());
    const int first = Fixture().AddSheet(work, 1);
    // The earlier sheet already holds rows 1 and 2, so the imported rows are numbered from 3.
    Fixture().AddRow(first, work, 1, {4}, 1.0f);
    Fixture().AddRow(first, work, 2, {4}, 1.05f);
    const CLevellingImportResult result = ImportLevelling(Db(), work, ReadList("d66/layers.d66"), kFileTime);
    ASSERT_EQ(result.status, LevellingImportStatus::Imported);
    EXPECT_EQ(result.number, 2);
    const auto rows = Rows(result.sheetId);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FLOAT_EQ(rows[0].LfdNr, 3);
    // Six records in all after four rows are imported beside the fixture's two.
    EXPECT_EQ(Db().All<CMesspunktSatz>().size(), 6u);
}

TEST_F(D66Import, NothingReadOrAFailureStoresNothing) {
    const int work = AddWork(LiRe());
    // An empty list gives Nothing. An unknown work id gives Failed.
    EXPECT_EQ(ImportLevelling(Db(), work, d66Liste{}, kFileTime).status, LevellingImportStatus::Nothing);
    EXPECT_EQ(ImportLevelling(Db(), 999, ReadList("d66/layers.d66"), kFileTime).status,
              LevellingImportStatus::Failed);

    Db().SetModified(false);
    // The SQLite trigger aborts the insert of the third row, after the sheet and two rows are
    // already written. The checks below show all of it is undone and the modified flag stays
    // clear.
    Db().Database().Execute("CREATE TRIGGER refuse BEFORE INSERT ON Messung WHEN NEW.LfdNr > 2 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Prompt().Expect("DAO error");
    const CLevellingImportResult result = ImportLevelling(Db(), work, ReadList("d66/layers.d66"), kFileTime);
    EXPECT_EQ(result.status, LevellingImportStatus::Failed);
    EXPECT_TRUE(Sheets(work).empty());
    EXPECT_TRUE(Db().All<CMessung>().empty());
    EXPECT_TRUE(Db().All<CMesspunktSatz>().empty());
    EXPECT_FALSE(Db().IsModified());
    // A failed import reports sheet id -1.
    EXPECT_EQ(result.sheetId, -1);
}

TEST_F(D66Import, TheCommandIsEnabledForTheFourSchemesOnly) {
    const int liRe = AddWork(LiRe());
    SWorkSetup other;
    other.lza = "li ; mi";
    const int liMi = AddWork(other);
    EXPECT_TRUE(LevellingImportEnabled(Db(), liRe));
    EXPECT_FALSE(LevellingImportEnabled(Db(), liMi));
    // An unknown work id disables the command rather than failing.
    EXPECT_FALSE(LevellingImportEnabled(Db(), -1));
}

TEST_F(D66Import, ANewSheetLeavesOutTheLayersTheWorkLacks) {
    SWorkSetup setup;
    setup.binder = false;
    setup.ts1 = false;
    const CBauleistung work = Work(AddWork(setup));
    // A new sheet takes its range from the work, 1.0 to 2.0 here, and starts unchecked.
    const CAufmassblatt sheet = NewSheetOfWork(Db(), work);
    // 1, 3, 11, 15, 31 without BS, TS1 and FS (the fixture's work has no foundation layer).
    EXPECT_EQ(Types(sheet), (std::vector<int>{1, 0, 9, 0, 0}));
    EXPECT_EQ(sheet.Bauleistung_ID, work.Bauleistung_ID);
    EXPECT_EQ(sheet.LfdNr, 1);
    EXPECT_EQ(sheet.Ort, "Musterstadt");
    EXPECT_EQ(sheet.GeraeteTyp_ID, 2);
    EXPECT_FLOAT_EQ(sheet.Station_Anfang, 1.0f);
    EXPECT_FLOAT_EQ(sheet.Station_Ende, 2.0f);
    EXPECT_FALSE(sheet.PruefOK);
}

} // namespace
} // namespace veltrona
