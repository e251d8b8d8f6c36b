// Reading levelling files: fixed-column fields, the lines that yield elements, sorting,
// position slots, the dialog's figures, level pairs, and broken input.
#include "exchange/d66_import.h"
#include "exchange/d66_liste.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace veltrona {
namespace {

// A record line with its fields at their columns; points are (offset, height).
std::string D66Line(int kind, int code, int station, const std::vector<std::pair<int, int>>& points) {
    // The header is 20 characters: kind in 7 columns, code in 2, station in 9, and a 2-column
    // fourth field that reads as 0. Each point then adds an 8-column offset and a 7-column height,
    // so six points give 16 fields. The 64-byte buffer holds either piece.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%7d%2d%9d  ", kind, code, station);
    std::string line = buffer;
    for (const auto& [offset, height] : points) {
        std::snprintf(buffer, sizeof buffer, "%8d%7d", offset, height);
        line += buffer;
    }
    return line;
}

struct FieldCase {
    const char* name;
    std::string line;
    int count;
    // Only these leading fields are compared. The remaining ones, up to the count, go unchecked.
    std::vector<std::int32_t> first; // the leading fields expected
};

class D66FieldReading : public ::testing::TestWithParam<FieldCase> {};

TEST_P(D66FieldReading, AreReadAtTheColumnBoundaries) {
    const FieldCase& c = GetParam();
    D66Fields fields;
    // The return value is the number of fields the line reaches. The loop below shows every field
    // past it keeps kD66NoValue.
    EXPECT_EQ(ReadD66Fields(c.line, fields), c.count);
    for (std::size_t i = 0; i < c.first.size(); ++i)
        EXPECT_EQ(fields[i], c.first[i]) << "field " << i;
    for (int i = c.count; i < kD66FieldCount; ++i)
        EXPECT_EQ(fields[static_cast<std::size_t>(i)], kD66NoValue) << "field " << i;
}

// An empty or blank line still counts one field, read as 0. Characters past field 16 are ignored.
INSTANTIATE_TEST_SUITE_P(
    Lines, D66FieldReading,
    ::testing::Values(FieldCase{"AllSixPoints",
                                D66Line(66, 90, 1100000, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}),
                                16,
                                {66, 90, 1100000, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      FieldCase{"EndsAfterPointTwo",
                                D66Line(66, 90, 5, {{-350, 250}, {350, 251}}),
                                8,
                                {66, 90, 5, 0, -350, 250, 350, 251}},
                      FieldCase{"TrailingBlanksReadNoMoreFields",
                                D66Line(66, 90, 5, {{-350, 250}}) + "        ",
                                6,
                                {66, 90, 5, 0, -350, 250}},
                      // Only digits count; a "-" anywhere makes the field negative.
                      FieldCase{"BlanksAndSignsInsideDigits",
                                "     66 9 11 0 000  " + std::string("  3 5-0 ") + "a1b2c3x",
                                6,
                                {66, 9, 110000, 0, -350, 123}},
                      FieldCase{"EndsInsideAField", "     6690   12", 3, {66, 90, 12}},
                      FieldCase{"Empty", "", 1, {0}}, FieldCase{"OnlyBlanks", "                    ", 1, {0}},
                      FieldCase{"LongerThanTheLastField",
                                D66Line(66, 90, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}) +
                                    "99999",
                                16,
                                {66}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(D66Liste, LinesYieldElementsOnlyForKind66AndTheCurrentCodes) {
    LevelCodes codes = kStartLevelCodes; // 20, 0, 70, 80, 90, 99, 10, 15
    d66Liste list(codes);
    list.AddLine(D66Line(66, 55, 1000, {{1, 2}})); // none of the eight codes
    list.AddLine(D66Line(65, 90, 1000, {{1, 2}})); // another record kind
    // Code 0 matches the zero entries of the codes, but it never yields an element.
    list.AddLine(D66Line(66, 0, 1000, {{1, 2}}));  // 0 marks an absent level, not a code
    list.AddLine("     6690     1000        1");   // five fields: no height of point 1
    EXPECT_TRUE(list.IsEmpty());

    // Each point with both offset and height yields one element, numbered by its place in the
    // line.
    list.AddLine(D66Line(66, 90, 1000, {{-350, 250}, {350, 251}}));
    ASSERT_EQ(list.Elements().size(), 2u);
    const d66Element& second = list.Elements()[1];
    EXPECT_EQ(second.Station, 1000);
    EXPECT_EQ(second.Punkt, 2);
    EXPECT_EQ(second.Code, 90);
    EXPECT_EQ(second.Hoehe, 251);
    EXPECT_EQ(second.Lage, 350);

    // The new codes apply only to lines added afterwards. The earlier code-55 line is not read
    // again, so six elements join the two to make eight.
    codes[1] = 55; // a code edited in the dialog is read from then on
    list.SetCodes(codes);
    list.AddLine(D66Line(66, 55, 1000, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}));
    EXPECT_EQ(list.Elements().size(), 8u);
}

TEST(D66Liste, SortsAndAssignsSlotsLeftToRight) {
    d66Liste list;
    list.AddBytes(D66Line(66, 80, 2000, {{300, 1}, {-300, 2}, {0, 3}}) + "\r\n" +
                  D66Line(66, 90, 2000, {{300, 4}, {-300, 5}, {0, 6}}) + "\n" +
                  D66Line(66, 90, 1500, {{300, 7}}) + "\n");
    // Prepare does the sorting and slot assignment that the checks below read.
    list.Prepare();
    const auto& e = list.Elements();
    ASSERT_EQ(e.size(), 7u);
    // Station, then point number, then level code descending.
    const std::vector<std::tuple<int, int, int>> order = {{1500, 1, 90}, {2000, 1, 90}, {2000, 1, 80},
                                                          {2000, 2, 90}, {2000, 2, 80}, {2000, 3, 90},
                                                          {2000, 3, 80}};
    for (std::size_t i = 0; i < e.size(); ++i)
        EXPECT_EQ(std::make_tuple(e[i].Station, e[i].Punkt, e[i].Code), order[i]) << i;
    EXPECT_EQ(list.MinStation(), 1500);
    EXPECT_EQ(list.MaxStation(), 2000);

    // Slots belong to point numbers and are ordered by offset. Point 2 at -300 comes first, and
    // point 1 at 300 comes last with all three of its elements.
    EXPECT_EQ(list.PositionCount(), 3);
    EXPECT_EQ(list.PositionSchema(), "li ; mi ; re");
    const auto& slots = list.Slots();
    EXPECT_EQ(slots[0].Lage, -300);
    EXPECT_EQ(slots[1].Lage, 0);
    EXPECT_EQ(slots[2].Lage, 300);
    EXPECT_EQ(slots[2].Anzahl, 3);
    EXPECT_EQ(slots[3].Lage, kD66NoValue);
    EXPECT_EQ(list.LageTexts(), (std::array<std::string, 6>{"-300", "0", "300", "", "", ""}));

    // Statistics is indexed by code slot, then by position slot. Code 90 appears at both stations
    // for point 1, so its third position counts 2.
    const auto statistics = list.Statistics();
    EXPECT_EQ(statistics[4], (std::array<int, 6>{1, 1, 2, 0, 0, 0})); // level 4: code 90
    EXPECT_EQ(statistics[3], (std::array<int, 6>{1, 1, 1, 0, 0, 0})); // level 3: code 80
    EXPECT_EQ(statistics[0], (std::array<int, 6>{}));

    // Clear resets elements, slots and the schema together.
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.PositionCount(), 0);
    EXPECT_EQ(list.PositionSchema(), "");
}

TEST(D66Liste, PositionSchemaFollowsTheNumberOfPositions) {
    // Zero and one position give no scheme. From two upward the names run li, mi or mi1 onward,
    // then re.
    const char* const schemas[] = {"",
                                   "",
                                   "li ; re",
                                   "li ; mi ; re",
                                   "li ; mi1 ; mi2 ; re",
                                   "li ; mi1 ; mi2 ; mi3 ; re",
                                   "li ; mi1 ; mi2 ; mi3 ; mi4; re"};
    for (int n = 0; n <= 6; ++n) {
        std::vector<std::pair<int, int>> points;
        for (int p = 0; p < n; ++p)
            points.emplace_back(p * 100, 5);
        d66Liste list;
        // With no positions nothing is added, and Prepare runs on an empty list.
        if (n > 0)
            list.AddLine(D66Line(66, 90, 1, points));
        list.Prepare();
        EXPECT_EQ(list.PositionSchema(), schemas[n]) << n;
    }
    // A seventh position across several lines has no slot and is not counted.
    d66Liste list;
    list.AddLine(D66Line(66, 90, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
    list.AddLine(D66Line(66, 90, 2, {{-7, 1}, {2, 1}}));
    list.Prepare();
    EXPECT_EQ(list.PositionCount(), 6);
    // Offset -7 is point 1: it shares the slot of point 1.
    EXPECT_EQ(list.Slots()[0].Anzahl, 2);
}

TEST(D66Levels, PairsOfLevelsBoundTheirLayer) {
    struct Case {
        LevelCodes codes;
        int upper, lower, column;
    };
    const LevelCodes four = {20, 60, 70, 80, 90, 99, 10, 15};
    const LevelCodes three = {20, 0, 70, 80, 90, 99, 10, 15};
    const LevelCodes two = {20, 0, 0, 80, 90, 99, 10, 15};
    // Works without a binder course: the surface course reaches the next level present.
    const LevelCodes dsTs2 = {20, 0, 70, 0, 90, 99, 10, 15};
    const LevelCodes dsTs1 = {20, 60, 0, 0, 90, 99, 10, 15};
    const LevelCodes dsTs2Ts1 = {20, 60, 70, 0, 90, 99, 10, 15};
    const LevelCodes dsOnly = {20, 0, 0, 0, 90, 99, 10, 15};
    // The column follows the upper level's index in the codes: index 4 gives column 0, index 1
    // gives column 3. The lower level must be the next nonzero code below it. So 70/20 fails while
    // 60 is read but gives column 2 once 60 is zeroed. Reversed pairs and codes outside indexes 0
    // to 4 give -1.
    const Case cases[] = {
        {four, 90, 80, 0},     {four, 80, 70, 1},     {four, 70, 60, 2},     {four, 60, 20, 3},
        {four, 70, 20, -1},    {three, 90, 80, 0},    {three, 80, 70, 1},    {three, 70, 20, 2},
        {three, 80, 20, -1},   {two, 90, 80, 0},      {two, 80, 20, 1},      {two, 99, 90, -1},
        {two, 80, 90, -1},     {two, 20, 10, -1},     {dsTs2, 90, 70, 0},    {dsTs2, 70, 20, 2},
        {dsTs2, 90, 20, -1},   {dsTs1, 90, 60, 0},    {dsTs1, 60, 20, 3},    {dsTs1, 90, 20, -1},
        {dsTs2Ts1, 90, 70, 0}, {dsTs2Ts1, 70, 60, 2}, {dsTs2Ts1, 60, 20, 3}, {dsOnly, 90, 20, 0},
        {dsOnly, 99, 90, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerOfLevelPair(c.upper, c.lower, c.codes), c.column) << c.upper << "/" << c.lower;
}

TEST(D66Levels, MissingLayersDisableTheirCodes) {
    CBauleistung work;
    work.Deckschicht_ID = 1;
    work.Binderschicht_ID = 0;
    work.Tragschicht_ID = 0;
    work.Tragschicht2_ID = 2;
    // A layer id of 0 zeroes its code. The base course (Tragschicht) clears index 1 and the binder
    // clears index 3, while TS2 keeps 70 at index 2.
    const LevelCodes codes = LevelCodesForWork(work, {20, 60, 70, 80, 90, 99, 10, 15});
    EXPECT_EQ(codes, (LevelCodes{20, 0, 70, 0, 90, 99, 10, 15}));
    const auto editable = LevelCodesEditable(work);
    EXPECT_EQ(editable, (std::array<bool, 8>{true, false, true, false, true, true, true, true}));
}

TEST(D66Levels, TheCommandNeedsOneOfTheFourSchemes) {
    // The match is exact: missing blanks around the semicolon or a trailing blank disable the
    // command.
    const std::pair<const char*, bool> cases[] = {{"li ; re", true},
                                                  {"li ; mi ; re", true},
                                                  {"li ; mi1 ; mi2 ; re", true},
                                                  {"re1 ; re2 ; re3 ; re4", true},
                                                  {"li;re", false},
                                                  {"li ; mi", false},
                                                  {"", false},
                                                  {"li ; re ", false}};
    for (const auto& [text, enabled] : cases)
        EXPECT_EQ(IsLevellingSchema(text), enabled) << text;
}

TEST(D66Liste, FileInfoShowsTheFirstTenLines) {
    const std::string info = LevellingFileInfo(std::string(VELTRONA_TEST_DATA_DIR) + "/d66/layers.d66");
    // The text starts with the header line, followed by the file's own lines, each ended by CRLF.
    EXPECT_EQ(info.rfind("Dateiinhalt:\r\nNivellement Musterstrasse\r\n      1 header", 0), 0u) << info;
    std::size_t lineEnds = 0;
    for (std::size_t at = info.find("\r\n"); at != std::string::npos; at = info.find("\r\n", at + 2))
        ++lineEnds;
    // The header plus ten lines gives eleven line ends.
    EXPECT_EQ(lineEnds, 11u);
    // A file that cannot be opened gives the header alone.
    EXPECT_EQ(LevellingFileInfo("/nonexistent/x.d66"), "Dateiinhalt:\r\n");
}

// A line is no reading when it is text, or a kind-66 record cut short or without a level
// code; records of other kinds or of levels not chosen, blank lines and a title in the
// first line are not missed.
TEST(D66Liste, LinesThatAreNoReadingAreCountedAndNamed) {
    d66Liste list;
    const std::string record = D66Line(66, 90, 1000, {{-350, 250}});
    const std::string error =
        list.AddBytes("Nivellement S\xFC"
                      "d\r\n" + // 1 title
                          D66Line(1, 0, 0, {}) +
                          "\r\n" +                                      // 2 another kind
                          record + "\r\n" +                             // 3
                          "   \t\r\n" +                                 // 4 blank
                          D66Line(66, 55, 1000, {{1, 2}}) + "\r\n" +    // 5 level not chosen
                          "Hallo Welt\r\n" +                            // 6
                          record.substr(0, 20) + "\r\n" +               // 7 cut short
                          D66Line(66, 0, 1000, {{1, 2}}) + "\r\n" +     // 8 no level code
                          "66 kaputt\r\n" + "\xFC\r\n" + "x\r\n" + "y", // 9 to 12
                      "a.d66");
    EXPECT_EQ(error, "");
    EXPECT_EQ(list.Elements().size(), 1u);
    EXPECT_EQ(list.SkippedLines().Count(), 7u);
    // The text names the first five lines and ends with "…". The byte 0xFC appears as ü. With one
    // source no file is named.
    EXPECT_EQ(list.SkippedLines().Text(),
              "7 Zeilen ohne Messwert übersprungen: Zeile 6 'Hallo Welt', Zeile 7 '" + record.substr(0, 20) +
                  "', Zeile 8 '" + D66Line(66, 0, 1000, {{1, 2}}) +
                  "', Zeile 9 '66 kaputt', Zeile 10 'ü', …");
    // Lines from several files name their file.
    list.AddBytes("Titel\nHallo\n", "/pfad/b.d66");
    EXPECT_EQ(list.SkippedLines().Count(), 8u);
    d66Liste two;
    two.AddBytes(record + "\n", "a.d66");
    two.AddBytes(record + "\nHallo\n", "/pfad/b.d66");
    // Line numbers count within each file, and the file is named without its directory.
    EXPECT_EQ(two.SkippedLines().Text(), "1 Zeile ohne Messwert übersprungen: Zeile 2 in b.d66 'Hallo'");
    two.Clear();
    // Clear also empties the skipped lines.
    EXPECT_EQ(two.SkippedLines().Count(), 0u);
}

// Read as single bytes, the digits of a UTF-16 file would still make records; such a file,
// and any with NUL bytes, gives no element and says why.
TEST(D66Liste, AFileInAnEncodingNoInstrumentWritesIsRefused) {
    std::string utf16;
    // Interleaving NUL bytes turns the record into UTF-16 little-endian text.
    for (char c : D66Line(66, 90, 1000, {{-350, 250}}) + "\r\n") {
        utf16 += c;
        utf16 += '\0';
    }
    // A byte-order mark gives the UTF-16 message. Without one, the NULs are named instead, even
    // when there is only a single NUL.
    const std::pair<std::string, const char*> cases[] = {
        {"\xFF\xFE" + utf16, "Die Datei a.d66 ist UTF-16-kodiert;"},
        {utf16, "Die Datei a.d66 enthält Nullbytes"},
        {std::string("     6690     1000") + '\0' + "       -350    250",
         "Die Datei a.d66 enthält Nullbytes"},
    };
    for (const auto& [bytes, message] : cases) {
        d66Liste list;
        const std::string error = list.AddBytes(bytes, "a.d66");
        // Only the start of the message is compared.
        EXPECT_EQ(error.substr(0, std::string(message).size()), message);
        EXPECT_TRUE(list.IsEmpty());
    }
}

TEST(D66Liste, MalformedInputIsReadWithoutHarm) {
    std::string binary;
    // Every byte value recurs, since i * 37 wraps within a char.
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>(i * 37));
    const std::string cases[] = {
        binary,
        std::string(1 << 20, '9'),
        std::string(1 << 20, '-') + "\n" + std::string(200, ' ') + "66",
        std::string("     66\0\0\0\0 1100000", 20),
        "\r\r\r\n\n\n",
    };
    for (const std::string& bytes : cases) {
        d66Liste list;
        // The error text is ignored here. Each case must only get through Prepare and Statistics
        // without harm, and never count more than six positions.
        list.AddBytes(bytes);
        list.Prepare();
        list.Statistics();
        EXPECT_LE(list.PositionCount(), 6);
    }
}

} // namespace
} // namespace veltrona
