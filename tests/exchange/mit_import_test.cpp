// The device-file import: sheets per place, their columns, notes and ranges, rows merged
// per station and position, position codes, order and running numbers, the widening of the
// stationing, and that a refused or failed import leaves the database as it was.
#include "eval/layers.h"
#include "exchange/mit_import.h"
#include "tests/exchange/import_fixture.h"

#include <gtest/gtest.h>

namespace veltrona {
namespace {

using test::SWorkSetup;

// Only the fixed start of the stationing message; the tests append the new range, written with
// decimal commas and three places, as in "0,950 - 3,500 angepasst".
const char* const kStationingPrefix = "Die Stationierung der Bauleistung wurde auf ";

// Every test gets its own fixture database and scripted prompt through the fixture base.
class MITImport : public ::testing::Test, protected test::CImportFixture {
protected:
    // Parses the bytes in a preview dialog and imports the readings it holds, so a test needs no
    // file on disk.
    CMITImportResult ImportText(int workId, const std::string& bytes) {
        CMITVorschau dialog;
        dialog.LoadBytes(bytes);
        return ImportDeviceFile(Db(), workId, dialog);
    }
    // A reading line at station "1 km<m> m".
    static std::string Reading(const std::string& place, int m, int tenths, const std::string& code,
                               const std::string& lage, const std::string& note = {}) {
        // Builds a nine-field line: number, date, time, place:station, depth in tenths, note,
        // code, position and an empty last field. Reading("O", 100, 45, "D", "L") is station 1.1
        // km with depth 4.5.
        return "1;12.05.2024;10:00;" + place + ":1 km" + std::to_string(m) + " m;" + std::to_string(tenths) +
               ";" + note + ";" + code + ";" + lage + ";\n";
    }
};

// One expected row; values are Schicht1 to Schicht5 in that order.
struct SRowExpect {
    float lfdNr;
    float station;
    const char* lage;
    float values[5];
    const char* note;
};

// Compares rows in order; a size mismatch ends the helper before any index is read, and each
// failure names its row and column.
void ExpectRows(const std::vector<CMessung>& rows, const std::vector<SRowExpect>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CMessung& r = rows[i];
        const SRowExpect& e = expected[i];
        EXPECT_FLOAT_EQ(r.LfdNr, e.lfdNr) << "row " << i;
        EXPECT_FLOAT_EQ(r.Station, e.station) << "row " << i;
        EXPECT_EQ(r.LZA, e.lage) << "row " << i;
        const float values[5] = {r.Schicht1, r.Schicht2, r.Schicht3, r.Schicht4, r.Schicht5};
        for (int c = 0; c < 5; ++c)
            EXPECT_FLOAT_EQ(values[c], e.values[c]) << "row " << i << " column " << c + 1;
        EXPECT_EQ(r.Bemerkungen, e.note) << "row " << i;
    }
}

// Sheet 1 already holds rows 1 and 2, so the imported sheets get numbers 2 and 3, and their rows
// continue the work's running numbers at 3 across both sheets (3 to 5, then 6 and 7).
TEST_F(MITImport, TwoPlacesGiveTwoSheetsNumberedAfterTheExistingOnes) {
    const int work = AddWork();
    const int existing = Fixture().AddSheet(work, 1);
    Fixture().AddRow(existing, work, 1, {3}, 1.0f);
    Fixture().AddRow(existing, work, 2, {3}, 1.01f);

    // This overload reads the file from the test data folder; with no place given, every place of
    // the file is imported.
    const CMITImportResult result = ImportDeviceFile(Db(), work, Data("mit/two_places.mit"));
    ASSERT_EQ(result.status, MITImportStatus::Imported);
    // All stations lie between 1.05 and 1.3 km, inside the work's 1.0 to 2.0 km, so nothing
    // widens.
    EXPECT_FALSE(result.stationingChanged);
    ASSERT_EQ(result.sheets.size(), 2u);

    const auto sheets = Sheets(work);
    // Sheets come back ordered by running number, so index 0 is the existing sheet.
    ASSERT_EQ(sheets.size(), 3u);
    const CAufmassblatt& nord = sheets[1];
    EXPECT_EQ(nord.LfdNr, 2);
    EXPECT_EQ(nord.Ort, "Nord");
    // The sheet's range runs from the smallest to the largest station of its place.
    EXPECT_FLOAT_EQ(nord.Station_Anfang, 1.05f);
    EXPECT_FLOAT_EQ(nord.Station_Ende, 1.1f);
    // A blank and the note whenever it differs from the previous reading's, empty ones too.
    EXPECT_EQ(nord.Bemerkungen, "MIT Import Nord Riss  Kante ");
    EXPECT_EQ(
        std::vector<int>({nord.MessType1, nord.MessType2, nord.MessType3, nord.MessType4, nord.MessType5}),
        std::vector<int>({1, 3, 0, 0, 0}));
    EXPECT_GT(nord.aufgestellt_am, 0);
    EXPECT_EQ(nord.LastKalDate, nord.aufgestellt_am);
    // Ascending stations, equal stations by position; numbers after those of sheet 1.
    ExpectRows(Rows(nord.Aufmassblatt_ID), {{3, 1.05f, "re", {4.7f, 11.8f, 0, 0, 0}, ""},
                                            {4, 1.1f, "li", {4.5f, 12.0f, 0, 0, 0}, ""},
                                            {5, 1.1f, "re", {4.4f, 0, 0, 0, 0}, ""}});
    const CAufmassblatt& sued = sheets[2];
    EXPECT_EQ(sued.LfdNr, 3);
    EXPECT_EQ(sued.Ort, "Süd");
    EXPECT_EQ(sued.Bemerkungen, "MIT Import Süd");
    EXPECT_EQ(sued.MessType1, 1);
    EXPECT_EQ(sued.MessType2, 0);
    ExpectRows(Rows(sued.Aufmassblatt_ID),
               {{6, 1.2f, "mi", {4.1f, 0, 0, 0, 0}, ""}, {7, 1.3f, "re", {4.0f, 0, 0, 0, 0}, ""}});
    EXPECT_TRUE(Db().IsModified());
    // LoadMesspunkte finds seven points: the two existing rows plus three Nord and two Süd rows.
    EXPECT_EQ(Db().LoadMesspunkte(work).points.size(), 7u);
}

TEST_F(MITImport, APlaceOfTheFileImportsOnlyItsReadings) {
    const int work = AddWork();
    // Giving a place imports only that place's readings; with no earlier sheet its sheet is number
    // 1.
    const CMITImportResult result = ImportDeviceFile(Db(), work, Data("mit/two_places.mit"), "Süd");
    ASSERT_EQ(result.status, MITImportStatus::Imported);
    ASSERT_EQ(result.sheets.size(), 1u);
    EXPECT_EQ(result.sheets[0].place, "Süd");
    EXPECT_EQ(result.sheets[0].number, 1);
    EXPECT_EQ(result.sheets[0].rows, 2);

    Prompt().Expect("Keinen Ort ausgewählt !!!\nzunächst nur über Vorschau und Auswahl!");
    // A place absent from the file finds no reading: the prompt is shown, the status is NoReadings
    // and the one sheet stays alone.
    EXPECT_EQ(ImportDeviceFile(Db(), work, Data("mit/two_places.mit"), "West").status,
              MITImportStatus::NoReadings);
    EXPECT_EQ(Sheets(work).size(), 1u);
}

// Four readings share station 1.1 and position L and merge into one row.
TEST_F(MITImport, ARepeatedReadingKeepsTheEarlierValueInTheNote) {
    const int work = AddWork();
    const std::string file = Reading("O", 100, 45, "D", "L") + Reading("O", 100, 50, "D", "L") +
                             Reading("O", 100, 50, "D", "L") + Reading("O", 100, 52, "D", "L") +
                             Reading("O", 200, 40, "D", "L") + Reading("O", 200, 40, "D", "L");
    ASSERT_EQ(ImportText(work, file).status, MITImportStatus::Imported);
    // The later depth wins; an equal repeated value leaves no note.
    ExpectRows(Rows(Sheets(work)[0].Aufmassblatt_ID), {{1, 1.1f, "li", {5.2f, 0, 0, 0, 0}, "?? 4.5 ?? 5.0"},
                                                       {2, 1.2f, "li", {4.0f, 0, 0, 0, 0}, ""}});
}

TEST_F(MITImport, ColumnsFollowTheLayerOrderAndMoveRightWithoutBinder) {
    struct Case {
        std::vector<std::string> codes;
        bool binder;
        std::vector<int> columns;
    };
    // Each case gives the codes found on a sheet, whether the work has a binder layer, and the
    // five expected column codes. With binder, D, B, T, DB and DT fill the slots as 1, 2, 8, 3, 9;
    // without, the second slot stays 0, the rest shift right and 9 falls off. DBT, BT and an
    // unknown code get no slot.
    const Case cases[] = {
        {{"T", "D"}, false, {1, 0, 8, 0, 0}},
        {{"T", "D"}, true, {1, 8, 0, 0, 0}},
        {{"DBT", "DT", "DB", "T", "B", "D"}, true, {1, 2, 8, 3, 9}},
        {{"DBT", "DT", "DB", "T", "B", "D"}, false, {1, 0, 2, 8, 3}},
        {{"BT", "X"}, true, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> codes;
        for (const std::string& code : c.codes) {
            LayerMask mask = 0;
            // Each code becomes its layer mask; MITSheetColumns works on the masks, not the texts.
            DeviceCodeMask(code, mask);
            codes.push_back(mask);
        }
        const auto columns = MITSheetColumns(codes, c.binder);
        // The message names the first code and the binder flag to tell the cases apart.
        EXPECT_EQ(std::vector<int>(columns.begin(), columns.end()), c.columns) << c.codes.front() << c.binder;
    }

    // Through the import: the T depth lands in the third column, BT makes a row without value.
    SWorkSetup noBinder;
    noBinder.binder = false;
    const int work = AddWork(noBinder);
    ASSERT_EQ(ImportText(work, Reading("O", 100, 40, "D", "L") + Reading("O", 100, 200, "T", "L") +
                                   Reading("O", 150, 90, "BT", "L"))
                  .status,
              MITImportStatus::Imported);
    const CAufmassblatt sheet = Sheets(work)[0];
    EXPECT_EQ(std::vector<int>(
                  {sheet.MessType1, sheet.MessType2, sheet.MessType3, sheet.MessType4, sheet.MessType5}),
              std::vector<int>({1, 0, 8, 0, 0}));
    // D 4.0 and T 20.0 at 1.1 km merge into one row, with the T depth in column 3.
    ExpectRows(Rows(sheet.Aufmassblatt_ID),
               {{1, 1.1f, "li", {4.0f, 0, 20.0f, 0, 0}, ""}, {2, 1.15f, "li", {0, 0, 0, 0, 0}, ""}});
}

TEST_F(MITImport, ShortPositionsBecomeTheSchemesNamesOnlyWhereItHasThem) {
    struct Case {
        const char* scheme;
        const char* lage;
        const char* stored;
    };
    // A short position is stored as the scheme's name only when the scheme has one for it: M stays
    // M in "li ; re", L stays L in "links ; rechts", and a name already in the scheme is kept.
    const Case cases[] = {{"li ; re", "L", "li"},       {"li ; re", "R", "re"},      {"li ; re", "M", "M"},
                          {"links ; rechts", "L", "L"}, {"li ; mi ; re", "M", "mi"}, {"li ; re", "li", "li"}};
    for (const Case& c : cases) {
        // A fresh work per case, so Sheets(work)[0] is that case's only sheet.
        SWorkSetup setup;
        setup.lza = c.scheme;
        const int work = AddWork(setup);
        ASSERT_EQ(ImportText(work, Reading("O", 100, 40, "D", c.lage)).status, MITImportStatus::Imported);
        const auto rows = Rows(Sheets(work)[0].Aufmassblatt_ID);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].LZA, c.stored) << c.scheme << " " << c.lage;
    }
}

TEST_F(MITImport, RowsOfOnePositionMergeAndSortAgainstTheStationing) {
    SWorkSetup setup;
    setup.lza = "li ; re";
    setup.flags = 16; // descending stationing
    const int work = AddWork(setup);
    // "L" and "li" are different texts until L becomes li: then they are one position.
    const std::string file = Reading("O", 100, 40, "D", "L") + Reading("O", 300, 41, "D", "re") +
                             Reading("O", 100, 120, "DB", "li") + Reading("O", 100, 45, "D", "li") +
                             Reading("O", 200, 42, "D", "X") + Reading("O", 200, 43, "D", "Y") +
                             Reading("O", 250, 44, "D", "");
    // With descending stationing, rows run from 1.3 km down to 1.1 km. The three 1.1 km readings
    // with L or li form one row: D 4.0, DB 12.0 in column 2, and 4.5 noted.
    ASSERT_EQ(ImportText(work, file).status, MITImportStatus::Imported);
    const CAufmassblatt sheet = Sheets(work)[0];
    // The reading without position counts for the range but makes no row.
    EXPECT_FLOAT_EQ(sheet.Station_Ende, 1.3f);
    // Two positions outside the scheme stay two rows.
    ExpectRows(Rows(sheet.Aufmassblatt_ID), {{1, 1.3f, "re", {4.1f, 0, 0, 0, 0}, ""},
                                             {2, 1.2f, "X", {4.2f, 0, 0, 0, 0}, ""},
                                             {3, 1.2f, "Y", {4.3f, 0, 0, 0, 0}, ""},
                                             {4, 1.1f, "li", {4.0f, 12.0f, 0, 0, 0}, "?? 4.5"}});
}

// Stations 0.950 and 3.500 km lie outside 1.0 to 2.0 km; the work is widened to the lowest and
// highest station over both places, and one message is shown though two sheets are made.
TEST_F(MITImport, ReadingsOutsideWidenTheStationingWithOneMessage) {
    const int work = AddWork();
    Prompt().Expect(std::string(kStationingPrefix) + "0,950 - 3,500 angepasst\n");
    const std::string file =
        "1;d;t;A:0 km950 m;40;;D;L;\n1;d;t;B:3 km500 m;40;;D;L;\n1;d;t;B:1 km500 m;40;;D;L;\n";
    const CMITImportResult result = ImportText(work, file);
    ASSERT_EQ(result.status, MITImportStatus::Imported);
    EXPECT_TRUE(result.stationingChanged);
    EXPECT_EQ(result.sheets.size(), 2u);
    const CBauleistung stored = Work(work);
    EXPECT_FLOAT_EQ(stored.Station_Anfang, 0.95f);
    EXPECT_FLOAT_EQ(stored.Station_Ende, 3.5f);
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

// One good reading at place O; the O line with 99999999999 km overflows 32 bits and the P line's
// depth of fifty nines overflows a float, so both count as skipped.
TEST_F(MITImport, UnreadableReadingsAreLeftOutWithAMessage) {
    const int work = AddWork();
    Prompt().Expect("2 Messwerte mit unlesbarer Station oder Tiefe wurden nicht importiert.");
    const std::string file = Reading("O", 100, 40, "D", "L") + "1;d;t;O:99999999999 km0 m;40;;D;R;\n" +
                             "1;d;t;P:1 km0 m;" + std::string(50, '9') + ";;D;R;\n";
    const CMITImportResult result = ImportText(work, file);
    ASSERT_EQ(result.status, MITImportStatus::Imported);
    EXPECT_EQ(result.skipped, 2);
    ASSERT_EQ(result.sheets.size(), 1u); // place P had nothing usable
    // Only the good O reading becomes a row.
    EXPECT_EQ(Rows(result.sheets[0].sheetId).size(), 1u);
}

TEST_F(MITImport, RefusedImportsStoreNothing) {
    const int work = AddWork();
    Prompt().Expect(
        "Die ausgewählte Datei hat nicht das richtige Format!\nDie Messwerte können nicht importiert "
        "werden!");
    // "a;b" has no line of nine fields, so the format message is shown and the status is Invalid.
    EXPECT_EQ(ImportText(work, "a;b\n").status, MITImportStatus::Invalid);
    // A header line alone: no readings, and no place to choose.
    CMITVorschau dialog;
    dialog.LoadBytes("1;2;3;4;5;6;7;8;9\n");
    // Clearing the readings makes sure nothing from that line reaches the import.
    dialog.Readings().clear();
    Prompt().Expect("Keinen Ort ausgewählt !!!\nzunächst nur über Vorschau und Auswahl!");
    EXPECT_EQ(ImportDeviceFile(Db(), work, dialog).status, MITImportStatus::NoReadings);
    EXPECT_TRUE(Sheets(work).empty());
}

// A line that is no reading (appended by hand, cut off mid-line) is named and makes no sheet;
// neither does a place whose readings give no row.
TEST_F(MITImport, DamagedLinesAreNamedAndASheetIsNeverMadeWithoutARow) {
    const int work = AddWork();
    // Ost's reading has no position, and the line of nine semicolons is a reading with empty place
    // and position, so both places are listed without a sheet.
    Prompt().Expect("An den Orten 'Ost', '' gibt es keinen Messwert mit Lage zur Achse; für sie wurden keine "
                    "Aufmaßblätter angelegt.");
    Prompt().Expect("2 Zeilen ohne Messwert übersprungen: Zeile 4 '1;12.05.2024;10:00;Nord:1 km2', Zeile 5 "
                    "'Hallo Welt'");
    const std::string file = Reading("Nord", 100, 40, "D", "L") + Reading("Ost", 100, 40, "D", "") +
                             ";;;;;;;;;\n" + "1;12.05.2024;10:00;Nord:1 km2\n" + "Hallo Welt\n";
    const CMITImportResult result = ImportText(work, file);
    ASSERT_EQ(result.status, MITImportStatus::Imported);
    ASSERT_EQ(result.sheets.size(), 1u);
    EXPECT_EQ(result.sheets[0].place, "Nord");
    EXPECT_EQ(result.placesWithoutRows, (std::vector<std::string>{"Ost", ""}));
    EXPECT_EQ(result.skippedLines.Count(), 2u);
    const auto sheets = Sheets(work);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].Ort, "Nord");
    EXPECT_EQ(Rows(sheets[0].Aufmassblatt_ID).size(), 1u);
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

TEST_F(MITImport, AFileWithoutAnyRowImportsNothingAndSaysSo) {
    const int work = AddWork();
    // Clearing the flag first lets the last check see only what the import changes.
    Db().SetModified(false);
    Prompt().Expect("Am Ort 'Ost' gibt es keinen Messwert mit Lage zur Achse; für ihn wurde kein Aufmaßblatt "
                    "angelegt.\nEs wurde nichts importiert.");
    // Far outside the stationing: a sheet that is not made widens nothing either.
    const std::string file = "1;12.05.2024;10:00;Ost:9 km0 m;40;;D;;\n";
    const CMITImportResult result = ImportText(work, file);
    // With no row in the whole file, the status is NoReadings and the database stays unmodified.
    EXPECT_EQ(result.status, MITImportStatus::NoReadings);
    EXPECT_TRUE(Sheets(work).empty());
    EXPECT_FLOAT_EQ(Work(work).Station_Ende, 2.0f);
    EXPECT_FALSE(Db().IsModified());
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

TEST_F(MITImport, AFileInAnEncodingTheDeviceNeverWritesIsRefused) {
    const int work = AddWork();
    // Little-endian UTF-16: a byte order mark, then each ASCII byte followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (char c : Reading("Nord", 100, 40, "D", "L") + Reading("Nord", 110, 40, "D", "L")) {
        utf16 += c;
        utf16 += '\0';
    }
    const std::string path = Folder().File("utf16.mit");
    test::WriteTextFile(path, utf16);
    Prompt().Expect("Die Datei " + path +
                    " ist UTF-16-kodiert; die Messgeräte schreiben Text in Windows-1252.");
    // The path overload refuses the encoding before any reading is taken, and its message names
    // the file.
    EXPECT_EQ(ImportDeviceFile(Db(), work, path).status, MITImportStatus::Invalid);
    EXPECT_TRUE(Sheets(work).empty());
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

TEST_F(MITImport, ADatabaseErrorRollsTheWholeImportBack) {
    const int work = AddWork();
    Db().SetModified(false);
    // The second place's rows cannot be stored: the first place's sheet must go as well.
    Db().Database().Execute("CREATE TRIGGER refuse BEFORE INSERT ON Messung WHEN NEW.LfdNr > 1 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Place A's row gets running number 1 and goes in; place B's row, number 2, hits the trigger.
    Prompt().Expect("DAO error");
    const std::string file = Reading("A", 100, 40, "D", "L") + "1;d;t;B:5 km0 m;40;;D;L;\n";
    const CMITImportResult result = ImportText(work, file);
    // The failed insert undoes everything: no sheet, no CMesspunktSatz, and B's 5 km station does
    // not widen the stationing.
    EXPECT_EQ(result.status, MITImportStatus::Failed);
    EXPECT_TRUE(result.sheets.empty());
    EXPECT_TRUE(Sheets(work).empty());
    EXPECT_TRUE(Db().All<CMesspunktSatz>().empty());
    EXPECT_FLOAT_EQ(Work(work).Station_Ende, 2.0f);
    // SetModified(false) above means the flag shows the rolled-back import left no change.
    EXPECT_FALSE(Db().IsModified());
}

} // namespace
} // namespace veltrona
