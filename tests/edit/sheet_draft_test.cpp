// The sheet editor's rows without widgets: filling, reading, recomputing, fill down, empty
// rows and the row operations on texts.
#include "edit/sheet_cell_notes.h"
#include "edit/sheet_draft.h"
#include "edit/sheet_edit_step.h"
#include "edit/sheet_figures.h"
#include "edit/sheet_walk.h"
#include "tests/support/builders.h"

#include <gtest/gtest.h>

namespace veltrona {
namespace {

// A work from 0 + 000 to 1 + 000 in plus notation, 50 m spacing, DS and BS, scheme li/mi/re.
SSheetContext Context(int arrangement = 0, std::vector<std::string> positions = {"li", "mi", "re"}) {
    SSheetContext c;
    c.work.PlusNotation = true;
    c.work.Station_Anfang = 0;
    c.work.Station_Ende = 1;
    c.work.Station_Abstand = 50;
    // The arrangement decides how rows step through positions and stations. With 0 every position
    // repeats at one station; with 1 each row takes the next position and station; with 2 the
    // positions run li, mi, re, mi, li.
    c.work.LZA_Typ = static_cast<std::int16_t>(arrangement);
    c.work.Deckschicht_ID = 1;
    c.work.Binderschicht_ID = 1;
    c.sheet.Station_Anfang = 0;
    c.sheet.Station_Ende = 1;
    c.sheet.MessType1 = 1; // DS
    c.sheet.MessType2 = 3; // DS+BS
    c.positions = std::move(positions);
    return c;
}

// A stored measurement in the default record's sheet with two values. The second value is the
// combined DS+BS value, so BS is derived as dsbs minus ds.
CMessung Stored(float lfdNr, float station, const std::string& position, float ds, float dsbs = 0) {
    return test::MakeMessung(CMessung{}.Aufmassblatt_ID, lfdNr, {ds, dsbs}, station, position);
}

std::vector<std::pair<std::string, std::string>> StationsAndPositions(const CSheetDraft& draft, int count) {
    std::vector<std::pair<std::string, std::string>> shown;
    for (int row = 0; row < count; ++row)
        shown.emplace_back(draft.Row(row).texts[kColStation], draft.Row(row).texts[kColPosition]);
    return shown;
}

using Shown = std::vector<std::pair<std::string, std::string>>;

TEST(SheetDraftFill, NewSheetGetsOneRowPerPositionAndStationWithSameStationMarks) {
    CSheetDraft draft(Context());
    const int rows = draft.ProposedRowCount(0);
    // 21 stations (0 to 1000 m at 50 m) times 3 positions gives 63 preset rows, and 100 blank rows
    // follow. Row 60 therefore starts the last station, row 62 is the last preset and row 63 is
    // the first blank row, with an empty station and a drop-down.
    EXPECT_EQ(rows, 21 * 3 + 100);
    draft.Fill({}, rows);
    ASSERT_EQ(draft.RowCount(), rows);
    EXPECT_EQ(StationsAndPositions(draft, 4),
              (Shown{{"0 + 000", "li"}, {"\"\"", "mi"}, {"\"\"", "re"}, {"0 + 050", "li"}}));
    // The following rows of a station show the mark "" while hiddenStation keeps the station it
    // stands for.
    EXPECT_EQ(draft.Row(1).hiddenStation, "0 + 000");
    EXPECT_EQ(draft.Row(60).texts[kColStation], "1 + 000");
    EXPECT_EQ(draft.Row(62).texts[kColPosition], "re");
    EXPECT_EQ(draft.Row(62).kind, SheetRowKind::Preset);
    EXPECT_EQ(draft.Row(63).kind, SheetRowKind::Blank);
    EXPECT_TRUE(draft.Row(63).texts[kColStation].empty());
    EXPECT_TRUE(draft.Row(63).dropDown);
}

TEST(SheetDraftFill, ArrangementsDecideHowPositionsAndStationsAdvance) {
    struct Case {
        int arrangement;
        bool descending;
        Shown expected;
    } cases[] = {
        {2,
         false,
         {{"0 + 000", "li"},
          {"0 + 050", "mi"},
          {"0 + 100", "re"},
          {"0 + 150", "mi"},
          {"0 + 200", "li"},
          {"0 + 250", "mi"},
          {"0 + 300", "re"}}},
        {1, false, {{"0 + 000", "li"}, {"0 + 050", "mi"}, {"0 + 100", "re"}, {"0 + 150", "li"}}},
        {0, true, {{"1 + 000", "li"}, {"\"\"", "mi"}, {"\"\"", "re"}, {"0 + 950", "li"}}},
    };
    for (const Case& test : cases) {
        SSheetContext c = Context(test.arrangement);
        if (test.descending)
            c.work.Flags = 16;
        CSheetDraft draft(c);
        draft.Fill({}, draft.ProposedRowCount(0));
        EXPECT_EQ(StationsAndPositions(draft, static_cast<int>(test.expected.size())), test.expected)
            << test.arrangement << " " << test.descending;
    }
}

TEST(SheetDraftFill, StoredRowsTakeTheirPlaceAndMissingPositionsBecomePresets) {
    CSheetDraft draft(Context());
    // 0 + 050 has li and re measured; mi is missing and appears as a preset row.
    draft.Fill({Stored(2, 0.05f, "re", 4.0f), Stored(1, 0.05f, "li", 3.5f, 12.0f)},
               draft.ProposedRowCount(2));
    EXPECT_EQ(draft.Row(3).kind, SheetRowKind::Measured);
    EXPECT_EQ(draft.Row(3).texts[kColNumber], "1");
    EXPECT_EQ(draft.Row(3).texts[kColValue1], "3.5");
    EXPECT_EQ(draft.Row(3).texts[kColFS + 3], "8.5"); // BS = DS+BS - DS
    EXPECT_EQ(draft.Row(4).kind, SheetRowKind::Preset);
    EXPECT_EQ(draft.Row(4).texts[kColPosition], "mi");
    EXPECT_EQ(draft.Row(5).kind, SheetRowKind::Measured);
    EXPECT_EQ(draft.Row(5).texts[kColStation], "\"\"");
    EXPECT_EQ(draft.Row(6).texts[kColStation], "0 + 100");
}

TEST(SheetDraftFill, StoredRowsThatContradictTheSchemeAreShownNotLost) {
    CSheetDraft draft(Context());
    // A position the scheme does not know, and a row far outside the sheet's range.
    const std::vector<CMessung> stored = {Stored(1, 0.1f, "Mitte", 4.0f), Stored(2, 7.0f, "li", 5.0f)};
    draft.Fill(stored, 20);
    const std::vector<CMessung> shown = draft.MeasuredRows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].LZA, "Mitte");
    EXPECT_FLOAT_EQ(shown[1].Station, 7.0f);
    // The row at station 7.0 lies beyond the sheet's range of 0 to 1. It goes to the end with a
    // warning, while the unknown position "Mitte" is kept as stored.
    const SDraftRow& far = draft.Row(draft.RowCount() - 1);
    EXPECT_TRUE(far.warning);
}

TEST(SheetDraftFill, ObjectRowsComeBeforeTheirStationAndRestartTheSameStationMark) {
    SSheetContext c = Context();
    CBLObjekt bridge;
    bridge.Name = "Brücke";
    bridge.Station_Anfang = 0.05f;
    bridge.LfdNr = 1;
    CBLObjekt outside = bridge;
    outside.Station_Anfang = 3.0f;
    outside.LfdNr = 2;
    c.objects = {bridge, outside};
    CSheetDraft draft(c);
    draft.Fill({}, draft.ProposedRowCount(0));
    // The bridge at 0.05 gets row 3 before the station's first position row. It is numbered "-"
    // and named in the remark. Row 4 then repeats the station in full instead of the mark, and row
    // 5 shows the mark again.
    EXPECT_EQ(draft.Row(3).kind, SheetRowKind::Object);
    EXPECT_EQ(draft.Row(3).texts[kColNumber], "-");
    EXPECT_EQ(draft.Row(3).texts[kColStation], "0 + 050");
    EXPECT_EQ(draft.Row(3).texts[kColRemark], "Brücke");
    EXPECT_EQ(draft.Row(4).texts[kColStation], "0 + 050");
    EXPECT_EQ(draft.Row(5).texts[kColStation], "\"\"");
    EXPECT_FALSE(draft.IsEditable(3, kColValue1));
    EXPECT_FALSE(draft.IsEditable(3, kColStation));
}

TEST(SheetDraftFill, AWorkWithoutPositionsStillFillsItsRange) {
    CSheetDraft draft(Context(0, {}));
    draft.Fill({}, draft.ProposedRowCount(0));
    // Without positions each station gets one row, so row 20 is the 21st station, 1 + 000.
    EXPECT_EQ(draft.Row(0).texts[kColStation], "0 + 000");
    EXPECT_EQ(draft.Row(1).texts[kColStation], "0 + 050");
    EXPECT_EQ(draft.Row(20).texts[kColStation], "1 + 000");
}

TEST(SheetDraftRecompute, ValuesAreRewrittenAsReadAndThicknessesDerived) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"3,27", "3.2"}, {"#", "#"}, {"-2", ""}, {"abc", ""}, {"12", "12.0"}, {"", ""}};
    for (const Case& test : cases) {
        CSheetDraft draft(Context());
        draft.Fill({}, 10);
        ASSERT_TRUE(draft.SetText(0, kColValue1, test.typed));
        draft.RecomputeRow(0);
        EXPECT_EQ(draft.Row(0).texts[kColValue1], test.shown) << test.typed;
    }
    CSheetDraft draft(Context());
    draft.Fill({}, 10);
    // Column 1 holds DS = 4 and column 2 holds DS+BS = 12. The computed columns give DS 4.0 and BS
    // 12 − 4 = 8.0, while FS stays empty because no column measures it. Entering a value turns the
    // row Measured.
    draft.SetText(0, kColValue1, "4");
    draft.SetText(0, kColValue1 + 1, "12");
    draft.RecomputeRow(0);
    EXPECT_EQ(draft.Row(0).texts[kColFS + 4], "4.0"); // DS
    EXPECT_EQ(draft.Row(0).texts[kColFS + 3], "8.0"); // BS
    EXPECT_EQ(draft.Row(0).texts[kColFS], "");        // FS
    EXPECT_EQ(draft.Row(0).kind, SheetRowKind::Measured);
}

TEST(SheetDraftRecompute, StationOutsideTheSheetIsMarked) {
    CSheetDraft draft(Context());
    draft.Fill({}, 10);
    // "1+200" lies beyond the sheet end at 1 + 000 and is marked. The comma form "0,5" lies inside
    // the range and clears the mark.
    draft.SetText(1, kColStation, "1+200");
    draft.RecomputeRow(1);
    EXPECT_TRUE(draft.Row(1).warning);
    draft.SetText(1, kColStation, "0,5");
    draft.RecomputeRow(1);
    EXPECT_FALSE(draft.Row(1).warning);
}

TEST(SheetDraftRead, OnlyRowsWithAPositionAndAValueAreStored) {
    CSheetDraft draft(Context());
    draft.Fill({}, 10);
    // Only row 1 is stored: row 2 has no position and row 3 has a remark but no value. Row 1's
    // mark resolves through row 0 to station 0.0.
    draft.SetText(1, kColValue1, "4");  // position mi, station "" of 0 + 000
    draft.SetText(2, kColPosition, ""); // no position
    draft.SetText(2, kColValue1, "4");
    draft.SetText(3, kColRemark, "nur Bemerkung"); // position, no value
    const std::vector<CMessung> rows = draft.MeasuredRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].LZA, "mi");
    EXPECT_FLOAT_EQ(rows[0].Station, 0.0f);
    EXPECT_FLOAT_EQ(rows[0].Schicht1, 4.0f);
}

TEST(SheetDraftRead, TheStationIsSearchedUpwardsUntilAnEmptyCell) {
    CSheetDraft draft(Context());
    draft.Fill({}, 10);
    // Rows 0..2: "0 + 000", "", ""; row 3 "0 + 050".
    draft.SetText(0, kColStation, "0,02");
    EXPECT_EQ(draft.StationTextOf(2), "0,02");
    // An emptied cell above ends the search: the row's own generated station counts.
    draft.SetText(1, kColStation, "");
    EXPECT_EQ(draft.StationTextOf(2), "0 + 000");
    draft.SetText(0, kColStation, "");
    EXPECT_EQ(draft.StationTextOf(0), "0 + 000");
    EXPECT_EQ(draft.StationTextOf(3), "0 + 050");
}

TEST(SheetDraftFillDown, EachColumnKindFillsItsOwnWay) {
    CSheetDraft draft(Context());
    draft.Fill({}, 20);
    for (int row = 0; row < 8; ++row) {
        draft.SetText(row, kColStation, "");
        draft.SetText(row, kColPosition, "");
    }
    draft.SetText(0, kColStation, "0+100");
    draft.SetText(0, kColPosition, "li");
    draft.SetText(1, kColPosition, "re");
    draft.SetText(0, kColValue1, "4,0");
    draft.SetText(0, kColRemark, "Riss");
    // The typed li and re repeat down the range, while the station advances every three rows
    // because the scheme has three positions. Row 1 gets 0 + 100 written in full, marks follow,
    // and the next stations 0 + 150 and 0 + 200 come every three rows. Values and the remark are
    // copied and DS is recomputed. Row 7 lies outside the range and stays empty.
    draft.FillDown(0, 6, kColStation, kColRemark);
    // Row 0 is row 1 of 3 positions: two more rows at 0 + 100, then the next station.
    EXPECT_EQ(StationsAndPositions(draft, 7), (Shown{{"0+100", "li"},
                                                     {"0 + 100", "re"},
                                                     {"\"\"", "li"},
                                                     {"0 + 150", "re"},
                                                     {"\"\"", "li"},
                                                     {"\"\"", "re"},
                                                     {"0 + 200", "li"}}));
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(draft.Row(row).texts[kColValue1], "4.0") << row;
        EXPECT_EQ(draft.Row(row).texts[kColRemark], "Riss") << row;
        EXPECT_EQ(draft.Row(row).texts[kColFS + 4], "4.0") << row;
    }
    EXPECT_EQ(draft.Row(7).texts[kColValue1], "");
}

// Rows 0..2 at 0 + 000, row 3 the object "Brücke" at 0 + 050, rows 4..6 at 0 + 050, row 7 on.
CSheetDraft WithBridge(int rows = 30) {
    SSheetContext c = Context();
    CBLObjekt bridge;
    bridge.Name = "Brücke";
    bridge.Station_Anfang = 0.05f;
    bridge.LfdNr = 1;
    c.objects = {bridge};
    CSheetDraft draft(c);
    draft.Fill({}, rows);
    EXPECT_EQ(draft.Row(3).kind, SheetRowKind::Object);
    return draft;
}

// The station, position and DS of one row that saving would store, compared as a whole.
struct SPlace {
    float station;
    std::string position;
    float ds;
    bool operator==(const SPlace&) const = default;
};

// Reads what saving would store, through MeasuredRows.
std::vector<SPlace> Places(const CSheetDraft& draft) {
    std::vector<SPlace> places;
    for (const CMessung& row : draft.MeasuredRows())
        places.push_back({row.Station, row.LZA, row.Schicht1});
    return places;
}

// An object row is no row of measured values: fill down passes over it without giving it a
// station, a position or a value, and without letting it take a turn of the stations.
TEST(SheetDraftFillDown, ObjectRowsArePassedOver) {
    CSheetDraft draft = WithBridge();
    const SDraftRow object = draft.Row(3);
    // The positions of rows 4 to 8 are cleared, so fill down has to supply them.
    for (int row = 4; row <= 8; ++row)
        draft.SetText(row, kColPosition, "");
    draft.SetText(0, kColValue1, "4");
    // The object row keeps every cell, and row 4 gets 0 + 050 in full after it. Eight rows are
    // stored: rows 0–2 and 4–8. Index 5 is row 6 (re at 0.05) and index 6 is row 7, the first li
    // at 0.1.
    draft.FillDown(0, 8, kColStation, kColValue1);
    EXPECT_EQ(StationsAndPositions(draft, 9), (Shown{{"0 + 000", "li"},
                                                     {"\"\"", "mi"},
                                                     {"\"\"", "re"},
                                                     {"0 + 050", ""},
                                                     {"0 + 050", "li"},
                                                     {"\"\"", "mi"},
                                                     {"\"\"", "re"},
                                                     {"0 + 100", "li"},
                                                     {"\"\"", "mi"}}));
    EXPECT_EQ(draft.Row(3), object);
    const std::vector<SPlace> places = Places(draft);
    ASSERT_EQ(places.size(), 8u);
    EXPECT_EQ(places[5], (SPlace{0.05f, "re", 4.0f}));
    EXPECT_EQ(places[6], (SPlace{0.1f, "li", 4.0f}));
}

// A block pasted above an object row goes on below it, each line to the next row that stores
// values; where no such row is left the block ends there.
TEST(SheetDraftBlockPaste, ObjectRowsArePassedOverAndTheBlockEndsWhereRowsEnd) {
    // BlockRows lists the rows a block of lines would land on, with object rows left out. Four
    // lines from row 2 go to rows 2, 4, 5 and 6. A start on the object row moves to row 4. A grid
    // of 12 rows cuts a block at row 11. A remark block of 200 lines covers every row except 3.
    CSheetDraft draft = WithBridge(12);
    struct Case {
        int firstRow;
        int firstColumn;
        int lines;
        std::vector<int> rows;
    } cases[] = {
        {2, kColValue1, 4, {2, 4, 5, 6}},
        {3, kColValue1, 1, {4}},         // on the object row itself
        {9, kColValue1, 4, {9, 10, 11}}, // the grid ends
        {1, kColStation, 3, {1, 2, 4}},  // a block with stations: as well
        {0, kColRemark, 200, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(draft.BlockRows(test.firstRow, test.firstColumn, test.lines), test.rows) << test.firstRow;

    CSheetDraft pasted = WithBridge(12);
    const SDraftRow object = pasted.Row(3);
    const std::vector<int> rows = pasted.BlockRows(2, kColValue1, 4);
    // Four lines of DS and DS+BS pairs go to rows 2, 4, 5 and 6, and "4,5" is read with a decimal
    // comma. Row 2 stores re at 0.0, and rows 4 to 6 store li, mi and re at 0.05.
    pasted.PasteBlock(SplitBlockText("4\t12\r\n4,5\t12,5\r\n3\t11\r\n5\t13\r\n"), rows, kColValue1);
    EXPECT_EQ(pasted.Row(3), object);
    EXPECT_EQ(Places(pasted),
              (std::vector<SPlace>{
                  {0.0f, "re", 4.0f}, {0.05f, "li", 4.5f}, {0.05f, "mi", 3.0f}, {0.05f, "re", 5.0f}}));
    EXPECT_EQ(pasted.Row(4).texts[kColFS + 3], "8.0"); // BS computed from the pasted pair

    // Past the sheet's range the rows have no position: values there would never be stored.
    CSheetDraft end(Context());
    end.Fill({}, end.ProposedRowCount(0));
    // Rows 61 and 62 are the last preset positions and rows 63 onwards are blank. A value block
    // therefore stops at 62, while a block that starts at the station column runs on to 64.
    EXPECT_EQ(end.BlockRows(61, kColValue1, 4), (std::vector<int>{61, 62}));
    EXPECT_EQ(end.BlockRows(61, kColStation, 4), (std::vector<int>{61, 62, 63, 64}));
}

TEST(SheetDraftBlockPaste, ClipboardBlocksSplitIntoLinesAndFields) {
    using Lines = std::vector<std::vector<std::string>>;
    // Lines split at CRLF or LF and fields at tabs. A final line break adds no line, and an empty
    // line in the middle becomes one empty field. The second argument caps the lines at 2, and
    // BlockLineCount counts the same way, giving 0 for an empty text.
    EXPECT_EQ(SplitBlockText("1\t2\r\n3\r\n"), (Lines{{"1", "2"}, {"3"}}));
    EXPECT_EQ(SplitBlockText("1\n\n2"), (Lines{{"1"}, {""}, {"2"}}));
    EXPECT_EQ(SplitBlockText("a\nb\nc", 2), (Lines{{"a"}, {"b"}}));
    EXPECT_EQ(BlockLineCount("a\nb\nc"), 3u);
    EXPECT_EQ(BlockLineCount("a\nb\n"), 2u);
    EXPECT_EQ(BlockLineCount(""), 0u);
}

// Inserting or deleting rows above a row that shows the same-station mark must not give it
// the station of whatever row comes to stand above it.
TEST(SheetDraftRows, RowsKeepTheirStationsWhenRowsAboveThemComeOrGo) {
    CSheetDraft inserted = WithBridge();
    inserted.SetText(1, kColValue1, "4");
    inserted.SetText(5, kColValue1, "5");
    // A header line of 13 tab-separated fields, then one row. PasteRows inserts that row at 1 and
    // returns 1.
    const std::string pasted = "kopf\t\t\t\t\t\t\t\t\t\t\t\t\n"
                               "0 + 500\tli\t7\t\t\t\t\t\t\t\t\t\t\n";
    EXPECT_EQ(inserted.PasteRows(pasted, 1), 1);
    // The inserted row stores 0.5 li 7. The former row 1, a mark under 0 + 000, still stores 0.0,
    // and the former row 5 keeps 0.05.
    EXPECT_EQ(Places(inserted),
              (std::vector<SPlace>{{0.5f, "li", 7.0f}, {0.0f, "mi", 4.0f}, {0.05f, "mi", 5.0f}}));

    CSheetDraft deleted(Context());
    deleted.Fill({}, 30);
    deleted.SetText(5, kColValue1, "6"); // re of 0 + 050, below "0 + 050" li and "" mi
    // Row 3 held the full 0 + 050. Once it is gone, the re row under the mark still stores 0.05
    // and not the 0.0 of the rows now above it.
    deleted.DeleteRows({3});
    EXPECT_EQ(Places(deleted), (std::vector<SPlace>{{0.05f, "re", 6.0f}}));

    // A same-station mark right below an object row means the station above the object.
    CSheetDraft below = WithBridge();
    below.SetText(4, kColStation, "\"\"");
    EXPECT_EQ(below.StationTextOf(4), "0 + 000");
}

// A text a cell cannot take is kept and shown, but never replaces what the cell counts.
TEST(SheetDraftEntry, TextsThatAreNoValueOrStationAreKeptBesideWhatCounts) {
    CSheetDraft draft = WithBridge();
    ASSERT_TRUE(draft.SetText(0, kColValue1, "4"));
    draft.RecomputeRow(0);
    struct Case {
        int row;
        int column;
        const char* typed;
        const char* counts; // the cell's text that saving reads
    } cases[] = {
        {0, kColValue1, "abc", "4.0"},      {0, kColValue1, "-3", "4.0"},
        {0, kColValue1, "4,1,2", "4.0"},    {1, kColValue1, "-2", ""},
        {4, kColStation, "abc", "0 + 050"}, {4, kColStation, "1+2345", "0 + 050"},
    };
    for (const Case& test : cases) {
        // A copy for each case, so every case starts from row 0 holding the accepted 4.0.
        CSheetDraft typed = draft;
        ASSERT_TRUE(typed.SetText(test.row, test.column, test.typed));
        typed.RecomputeRow(test.row);
        // The rejected text is what the cell shows, while the row's text keeps the last accepted
        // value. Row 1 had none, so it keeps "".
        EXPECT_EQ(typed.ShownText(test.row, test.column), test.typed);
        EXPECT_EQ(typed.Row(test.row).texts[static_cast<size_t>(test.column)], test.counts) << test.typed;
        EXPECT_EQ(CellNote(typed, test.row, test.column).mark, CellMark::Rejected) << test.typed;
        EXPECT_EQ(RejectedCount(typed), 1) << test.typed;
        int row = -1, column = -1;
        ASSERT_TRUE(FirstRejected(typed, row, column));
        EXPECT_EQ(std::pair(row, column), std::pair(test.row, test.column));
        // Correcting or emptying the cell ends it.
        typed.SetText(test.row, test.column, "");
        EXPECT_EQ(RejectedCount(typed), 0) << test.typed;
    }
    CSheetDraft kept = draft;
    kept.SetText(0, kColValue1, "abc");
    kept.RecomputeRow(0);
    EXPECT_EQ(Places(kept), (std::vector<SPlace>{{0.0f, "li", 4.0f}}));
    // The note names the value that stays in force.
    EXPECT_NE(CellNote(kept, 0, kColValue1).text.find("Es gilt weiter 4.0"), std::string::npos);
    kept.SetText(0, kColValue1, "5");
    EXPECT_EQ(kept.ShownText(0, kColValue1), "5");
    EXPECT_EQ(RejectedCount(kept), 0);
}

TEST(SheetDraftEntry, ForeignPositionsAndDoubtfulValuesAreMarkedButCount) {
    CSheetDraft draft = WithBridge();
    // "xyz" is not in the scheme li, mi, re and is marked Foreign, yet it is stored as typed.
    draft.SetText(0, kColPosition, "xyz");
    draft.SetText(0, kColValue1, "20"); // DS, target 4 cm
    draft.SetText(1, kColValue1, "4");
    draft.RecomputeRow(0);
    const SCellNote position = CellNote(draft, 0, kColPosition);
    EXPECT_EQ(position.mark, CellMark::Foreign);
    EXPECT_EQ(position.text, "Die Lage \"xyz\" gehört nicht zum Schema \"li ; mi ; re\" der Bauleistung.");
    EXPECT_EQ(CellNote(draft, 0, kColValue1).mark, CellMark::None) << "no target in this work";
    // The value 20 is marked Doubtful only after a DS target of 4 enters the context through
    // SetContext, and 4 itself stays unmarked.
    SSheetContext c = draft.Context();
    c.work.Soll_Deckschicht = 4;
    draft.SetContext(c);
    EXPECT_EQ(CellNote(draft, 0, kColValue1).mark, CellMark::Doubtful);
    EXPECT_EQ(CellNote(draft, 1, kColValue1).mark, CellMark::None);
    EXPECT_EQ(Places(draft).front(), (SPlace{0.0f, "xyz", 20.0f}));
}

// Tab walks the value cells of the used columns, row by row, past object rows.
TEST(SheetDraftWalk, TabGoesThroughTheUsedValueColumnsOfRowsThatStoreValues) {
    // The used value columns are 1 and 2, one per measurement type of the sheet. Tab from a
    // station or remark goes to the next value cell. Row 3 is the object row and is skipped both
    // ways. An empty start cell acts as Ctrl+Home or Ctrl+End, and stepping past either end gives
    // an empty cell.
    const CSheetDraft draft = WithBridge(12);
    using Cell = SSheetCell;
    struct Case {
        Cell from;
        bool forward;
        Cell to;
    } cases[] = {
        {{0, kColValue1}, true, {0, kColValue1 + 1}},
        {{0, kColValue1 + 1}, true, {1, kColValue1}},
        {{2, kColValue1 + 1}, true, {4, kColValue1}}, // past the object row
        {{4, kColValue1}, false, {2, kColValue1 + 1}},
        {{5, kColStation}, true, {5, kColValue1}},
        {{5, kColRemark}, true, {6, kColValue1}},
        {{5, kColRemark}, false, {5, kColValue1 + 1}},
        {{3, kColRemark}, true, {4, kColValue1}},
        {{}, true, {0, kColValue1}},       // Ctrl+Home
        {{}, false, {11, kColValue1 + 1}}, // Ctrl+End
        {{11, kColValue1 + 1}, true, {}},  // the last cell: the walk leaves the grid
        {{0, kColValue1}, false, {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(NextValueCell(draft, test.from, test.forward), test.to)
            << test.from.row << "," << test.from.column;

    // A column without a measurement type is never visited.
    SSheetContext gap = draft.Context();
    // Type index 1 is made typeless and index 2 gets a type. The used columns become value 1 and
    // value 3, and Tab jumps from the first to the third.
    gap.SetType(1, 0);
    gap.SetType(2, 11);
    CSheetDraft gapped(gap);
    gapped.SetRows(draft.Rows());
    EXPECT_EQ(UsedValueColumns(gapped), (std::vector<int>{kColValue1, kColValue1 + 2}));
    EXPECT_EQ(NextValueCell(gapped, {0, kColValue1}, true), (Cell{0, kColValue1 + 2}));
}

TEST(SheetDraftWalk, EntryGoesOnAfterTheLastValueTyped) {
    CSheetDraft draft = WithBridge(12);
    // With nothing typed, entry starts at the first value cell. It then goes to the cell after the
    // last typed value, skipping the object row from row 2 to row 4. Once the last cell is typed,
    // it stays there.
    EXPECT_EQ(EntryCell(draft), (SSheetCell{0, kColValue1}));
    draft.SetText(0, kColValue1, "4");
    draft.SetText(0, kColValue1 + 1, "12");
    draft.SetText(2, kColValue1, "4");
    EXPECT_EQ(EntryCell(draft), (SSheetCell{2, kColValue1 + 1}));
    draft.SetText(2, kColValue1 + 1, "12");
    EXPECT_EQ(EntryCell(draft), (SSheetCell{4, kColValue1}));
    draft.SetText(11, kColValue1 + 1, "12");
    EXPECT_EQ(EntryCell(draft), (SSheetCell{11, kColValue1 + 1})) << "the last cell when all are passed";
}

// The foot's figures count what saving would store: rows with a position and a value, object
// rows and rows without a position never.
TEST(SheetDraftFigures, CountMeanLeastAndUnderTheLimitPerLayer) {
    CSheetDraft draft = WithBridge();
    SSheetContext c = draft.Context();
    c.work.Soll_Deckschicht = 4;
    c.asphalt.ED_DE = 10; // single values down to 3.6 cm
    draft.SetContext(c);
    const std::pair<int, std::pair<const char*, const char*>> typed[] = {
        {0, {"4", "12"}}, {1, {"3,5", "11"}}, {2, {"#", ""}}, {4, {"5", ""}}, {5, {"1", ""}}};
    for (const auto& [row, values] : typed) {
        draft.SetText(row, kColValue1, values.first);
        draft.SetText(row, kColValue1 + 1, values.second);
    }
    draft.SetText(5, kColPosition, ""); // not stored
    for (int row = 0; row < 6; ++row)
        draft.RecomputeRow(row);
    const SSheetFigures figures = SheetFigures(draft);
    // DS counts rows 0 (4), 1 (3.5) and 4 (5). The "#" in row 2 is missing and row 5 has no
    // position, so the mean is 12.5 / 3. The minimum is 3.5, and it is the one value under 3.6.
    const SLayerFigures& ds = figures[MessSpalte::DS];
    EXPECT_EQ(ds.count, 3);
    EXPECT_NEAR(ds.Mean(), 12.5 / 3, 1e-5);
    EXPECT_FLOAT_EQ(ds.minimum, 3.5f);
    EXPECT_EQ(ds.underLimit, 1);
    // BS is derived from rows 0 and 1: 12 − 4 = 8 and 11 − 3.5 = 7.5. That gives a mean of 7.75
    // and a minimum of 7.5. Rows 4 and 5 have no DS+BS value.
    const SLayerFigures& bs = figures[MessSpalte::BS];
    EXPECT_EQ(bs.count, 2);
    EXPECT_NEAR(bs.Mean(), 7.75, 1e-5);
    EXPECT_FLOAT_EQ(bs.minimum, 7.5f);
    EXPECT_EQ(bs.underLimit, 0) << "BS has no target";
    EXPECT_EQ(figures[MessSpalte::FS].count, 0);
    // The per-row underLimit bitmask has the DS bit set for row 1 (3.5) but not for row 0 (4).
    EXPECT_NE(draft.Row(1).underLimit & (1u << ComputedIndex(MessSpalte::DS)), 0u);
    EXPECT_EQ(draft.Row(0).underLimit, 0u);
}

TEST(SheetDraftEmptyRows, InsertedGroupsGetInterpolatedStations) {
    CSheetDraft draft(Context());
    const int count = draft.ProposedRowCount(0);
    draft.Fill({}, count);
    ASSERT_TRUE(draft.InsertEmptyRows(4, 1)); // a row of 0 + 050: upper 0 + 050, lower 0 + 000
    EXPECT_EQ(draft.RowCount(), count);
    // The new group of three rows takes the station halfway between 0 + 000 and 0 + 050, written
    // in full on each row. It goes before the 0 + 050 group, the row count stays the same, and the
    // running numbers are rewritten as row + 1.
    EXPECT_EQ(StationsAndPositions(draft, 7), (Shown{{"0 + 000", "li"},
                                                     {"\"\"", "mi"},
                                                     {"\"\"", "re"},
                                                     {"0 + 025", "li"},
                                                     {"0 + 025", "mi"},
                                                     {"0 + 025", "re"},
                                                     {"0 + 050", "li"}}));
    EXPECT_EQ(draft.Row(4).hiddenStation, "0 + 025");
    EXPECT_EQ(draft.Row(0).texts[kColNumber], "1");
    EXPECT_EQ(draft.Row(6).texts[kColNumber], "7");

    CSheetDraft blank(Context());
    blank.Fill({}, 5);
    for (int row = 0; row < 5; ++row)
        blank.SetText(row, kColStation, "");
    // With every station cleared there is nothing to interpolate from, so no rows are inserted.
    EXPECT_FALSE(blank.InsertEmptyRows(2, 1));
}

// --- row operations -----------------------------------------------------------------------------

CSheetDraft Numbered(int rows) {
    // Each row gets the remark "r" plus its index, which makes moved rows easy to follow through
    // Remarks.
    CSheetDraft draft(Context());
    draft.Fill({}, rows);
    for (int row = 0; row < rows; ++row)
        draft.SetText(row, kColRemark, "r" + std::to_string(row));
    return draft;
}

std::vector<std::string> Remarks(const CSheetDraft& draft) {
    std::vector<std::string> remarks;
    for (const SDraftRow& row : draft.Rows())
        remarks.push_back(row.texts[kColRemark]);
    return remarks;
}

TEST(SheetDraftRows, CopyWritesTheHeaderAndEachRowTabSeparated) {
    CSheetDraft draft = Numbered(3);
    // The header has 13 tab-separated columns, with the value and computed groups spanning five
    // columns each. Row 1 is written with its mark "", mi, empty values and its remark.
    const std::string text = draft.CopyRowsText({1});
    EXPECT_EQ(text, "Station\tLage zur\tMesswert Eingabe [cm] ('#' für fehlende Messw.)\t\t\t\t\t"
                    "Berechnete Werte [cm]\t\t\t\t\tBemerkungen\n"
                    "\"\"\tmi\t\t\t\t\t\t\t\t\t\t\tr1\n");
}

TEST(SheetDraftRows, PasteStopsAtAShortLineAndKeepsCarriageReturns) {
    const std::string header = "h1\th2\th3\th4\th5\th6\th7\th8\th9\th10\th11\th12\th13\n";
    const std::string full = "0,1\tli\t4\t\t\t\t\t\t\t\t\t\tx\r\n";
    struct Case {
        std::string clipboard;
        std::vector<std::string> remarks;
    } cases[] = {
        {header + full + full, {"r0", "x\r", "x\r", "r1", "r2"}},
        {header + full + "zu\tkurz\n" + full, {"r0", "x\r", "r1", "r2", "r3"}},
        {"kurz\n" + full, {"r0", "r1", "r2", "r3", "r4"}},
        {header + full.substr(0, full.size() - 2), {"r0", "x", "r1", "r2", "r3"}},
    };
    for (const Case& test : cases) {
        CSheetDraft draft = Numbered(5);
        draft.PasteRows(test.clipboard, 1);
        EXPECT_EQ(Remarks(draft), test.remarks) << test.clipboard;
    }
}

TEST(SheetDraftRows, AnEmptyLineEndsTheSplittingOfClipboardText) {
    // Splitting stops at the first empty line, and the rest is kept as one string that begins with
    // its newline. A final newline adds no entry.
    EXPECT_EQ(SplitClipboardLines("a\nb\n\nc\nd"), (std::vector<std::string>{"a", "b", "\nc\nd"}));
    EXPECT_EQ(SplitClipboardLines("a\nb\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitClipboardLines(""), (std::vector<std::string>{}));
}

TEST(SheetDraftRows, DeleteInsertAndDuplicateKeepTheRowCount) {
    CSheetDraft deleted = Numbered(6);
    // The indexes may come in any order. The rows that remain move up and empty rows fill the end,
    // so six rows remain.
    deleted.DeleteRows({4, 1, 2});
    EXPECT_EQ(Remarks(deleted), (std::vector<std::string>{"r0", "r3", "r5", "", "", ""}));

    CSheetDraft duplicated = Numbered(6);
    // Two copies follow row 1, and r4 and r5 drop off the end to keep six rows.
    duplicated.DuplicateRow(1, 2);
    EXPECT_EQ(Remarks(duplicated), (std::vector<std::string>{"r0", "r1", "r1", "r1", "r2", "r3"}));
}

TEST(SheetDraftRows, InsertingNeverDropsAMeasuredLastRow) {
    CSheetDraft draft = Numbered(3);
    draft.SetText(2, kColValue1, "4");
    // The last row holds a value, so the draft grows to four rows instead of losing it. With no
    // value there, the last row is dropped.
    draft.InsertRow(0, false);
    EXPECT_EQ(Remarks(draft), (std::vector<std::string>{"", "r0", "r1", "r2"}));
    CSheetDraft spare = Numbered(3);
    spare.InsertRow(0, false);
    EXPECT_EQ(Remarks(spare), (std::vector<std::string>{"", "r0", "r1"}));
}

// The grid's undo step: a row put back takes its out-of-range mark from the sheet's range of
// now (the range is head data that no grid step restores); a whole step brings back the row
// count and the column types.
TEST(SheetEditStep, RowsPutBackAreMarkedByTheRangeOfNow) {
    CSheetDraft draft(Context());
    draft.Fill({}, 10);
    const std::string stationBefore = draft.Row(1).texts[kColStation];
    const auto typeStation = [](CSheetDraft& d) {
        d.SetText(1, kColStation, "0+800");
        d.RecomputeRow(1);
    };
    // The step records row 1 before and after the edit. Typing the same station again changes
    // nothing and gives no step.
    const std::optional<CSheetEditStep> step = EditSheetDraft(draft, 1, 1, typeStation);
    ASSERT_TRUE(step);
    EXPECT_FALSE(draft.Row(1).warning);
    EXPECT_FALSE(EditSheetDraft(draft, 1, 1, typeStation)) << "nothing changed: no step";

    SSheetContext context = draft.Context();
    context.sheet.Station_Ende = 0.5f;
    draft.SetContext(context);
    // The range now ends at 0.5, so re-marking all rows flags the station 0 + 800 on row 1.
    MarkOutOfRange(draft, 0, draft.RowCount() - 1);
    EXPECT_TRUE(draft.Row(1).warning);
    step->Undo(draft);
    EXPECT_EQ(draft.Row(1).texts[kColStation], stationBefore);
    // Redo reports one row from row 1 and recomputes its warning from the current range, not the
    // one at the time of the edit.
    const SSheetStepEffect redone = step->Redo(draft);
    EXPECT_EQ(redone.first, 1);
    EXPECT_EQ(redone.count, 1);
    EXPECT_EQ(draft.Row(1).texts[kColStation], "0+800");
    EXPECT_TRUE(draft.Row(1).warning) << "beyond the end of now";
}

TEST(SheetEditStep, AWholeStepBringsBackTheRowCountAndTheColumnTypes) {
    CSheetDraft draft = Numbered(3);
    const std::vector<SDraftRow> rows = draft.Rows();
    const SheetTypes types = TypesOf(draft);
    // A count of -1 records the whole draft, so undo can restore a change of row count from 3 to 1
    // and a change of column type.
    const std::optional<CSheetEditStep> step = EditSheetDraft(draft, 0, -1, [](CSheetDraft& d) {
        SSheetContext context = d.Context();
        context.SetType(1, 0);
        d.SetContext(context);
        d.SetRows({d.Row(2)});
    });
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->ChangesRowCount(draft, /*undo=*/true));
    const SSheetStepEffect undone = step->Undo(draft);
    EXPECT_TRUE(undone.rowCountChanged);
    EXPECT_TRUE(undone.typesChanged);
    EXPECT_EQ(draft.Rows(), rows);
    EXPECT_EQ(TypesOf(draft), types);
    step->Redo(draft);
    EXPECT_EQ(draft.RowCount(), 1);
    EXPECT_EQ(Remarks(draft), std::vector<std::string>{"r2"});
}

TEST(SheetDraftPages, TwentyLinesAPage) {
    // Pages come from the stored rows and not from all rows. A draft of 0 stored rows still has
    // 163 proposed rows yet one page. 40 rows fill two pages of 20, and 41 need a third.
    for (const auto& [rows, pages] : {std::pair{41, 3}, std::pair{40, 2}, std::pair{0, 1}, std::pair{1, 1}}) {
        CSheetDraft draft(Context());
        std::vector<CMessung> stored;
        for (int k = 0; k < rows; ++k)
            stored.push_back(Stored(static_cast<float>(k + 1), 0.05f * static_cast<float>(k / 3),
                                    k % 3 == 0 ? "li" : (k % 3 == 1 ? "mi" : "re"), 4.0f));
        draft.Fill(stored, draft.ProposedRowCount(rows));
        EXPECT_EQ(draft.PageCount(), pages) << rows;
    }
}

} // namespace
} // namespace veltrona
