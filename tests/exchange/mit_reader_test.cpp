// Reading device files: the file check, the fields of a reading, the station text, the
// preview with its place choice, and files that are no device files or are broken.
#include "eval/konvert.h"
#include "exchange/mit_vorschau.h"

#include <gtest/gtest.h>
#include <string>

namespace veltrona {
namespace {

// A complete reading: station 1 km 234 m, which is 1.234 km, depth 45 tenths, code D, position L
// and a ninth field x.
const std::string kLine = "1;12.05.2024;10:15;Nord:1 km234 m;45;Notiz;D;L;x";

// km and m are the expected parts, checked only when readable is true.
struct StationCase {
    const char* text;
    bool readable;
    int km;
    int m;
};

class MITStation : public ::testing::TestWithParam<StationCase> {};

TEST_P(MITStation, ReadsFromTheLeftUntilTheFirstMismatch) {
    const StationCase& c = GetParam();
    // Both start at -7, so the empty and "km 20 m" cases show the parser writes 0 rather than
    // leaving them as they were.
    int km = -7;
    int m = -7;
    EXPECT_EQ(CKonvert::ParseDeviceStation(c.text, km, m), c.readable) << c.text;
    if (c.readable) {
        EXPECT_EQ(km, c.km) << c.text;
        EXPECT_EQ(m, c.m) << c.text;
    }
}

// The number before km and the one before m are read; where the text stops matching, the rest
// counts as 0: "4 k 20 m" gives 4 km 0 m, "km 20 m" gives 0 and 0. The 32-bit limits themselves
// still read.
INSTANTIATE_TEST_SUITE_P(
    Texts, MITStation,
    ::testing::Values(StationCase{"1 km234 m", true, 1, 234}, StationCase{"  12 km 5 m", true, 12, 5},
                      StationCase{"3km7m", true, 3, 7}, StationCase{"-1 km 20 m", true, -1, 20},
                      StationCase{"4 km", true, 4, 0}, StationCase{"4 k 20 m", true, 4, 0},
                      StationCase{"", true, 0, 0}, StationCase{"km 20 m", true, 0, 0},
                      StationCase{"2147483647 km2147483647 m", true, 2147483647, 2147483647},
                      StationCase{"-2147483648 km0 m", true, -2147483648, 0},
                      // Beyond 32 bits the reading is unusable instead of wrapping around.
                      StationCase{"2147483648 km0 m", false, 0, 0},
                      StationCase{"1 km99999999999999999999 m", false, 0, 0},
                      StationCase{"-99999999999 km", false, 0, 0}));

TEST(MITReading, FieldsAreUnescapedSplitAndConverted) {
    // Raw tabs are removed first, so "\t123" reads as 123 tenths; the escape {#TAB#} then puts a
    // tab into the note, and the position is trimmed.
    const CMITPunkt r = ReadMITPunkt(RemoveTabs(
        "7;12.05.2024;10:15;Nord{#SK#}Ost:2 km 50 m:rest;\t123;Riss{#TAB#}1;DBT;  mi ;extra;more"));
    EXPECT_FLOAT_EQ(r.Nummer, 7);
    EXPECT_EQ(r.Datum, "12.05.2024");
    EXPECT_EQ(r.Zeit, "10:15");
    // ":" becomes ";" after unescaping, so an escaped ";" splits the place as well.
    EXPECT_EQ(r.Ort, "Nord");
    EXPECT_EQ(r.Station, "Ost");
    EXPECT_FLOAT_EQ(r.Tiefe, 12.3f); // tenths
    EXPECT_EQ(r.Bemerkung, "Riss\t1");
    EXPECT_EQ(r.Code, "DBT");
    EXPECT_EQ(r.Spalte, 11);
    EXPECT_EQ(r.Lage, "mi");
    EXPECT_FALSE(r.Selected);
}

TEST(MITReading, LayerCodesGiveTheirColumnCode) {
    // A code's column is the sum of its letters' codes, D 1, B 2, T 8: DB 3, DT 9, BT 10, DBT 11.
    // Letters are case-sensitive, and unknown or empty codes give 0.
    const std::pair<const char*, int> cases[] = {{"D", 1},   {"DB", 3}, {"DT", 9}, {"DBT", 11}, {"B", 2},
                                                 {"BT", 10}, {"T", 8},  {"d", 0},  {"X", 0},    {"", 0}};
    for (const auto& [code, column] : cases) {
        const CMITPunkt r = ReadMITPunkt(std::string("1;d;t;O:1 km0 m;10;;") + code + ";L;");
        EXPECT_EQ(r.Spalte, column) << code;
    }
}

TEST(MITReading, StationAndDepthThatDoNotFitMakeTheReadingUnusable) {
    // kLine is usable, and its station becomes 1 + 234/1000 = 1.234 km.
    EXPECT_TRUE(ReadMITPunkt(kLine).Gueltig);
    EXPECT_FLOAT_EQ(ReadMITPunkt(kLine).StationKm, 1.234f);
    // 9999999999 km is beyond 32 bits, so the reading is unusable.
    EXPECT_FALSE(ReadMITPunkt("1;d;t;O:9999999999 km0 m;10;;D;L;").Gueltig);
    // A depth beyond what a 32-bit float holds (3.4e38) is no depth.
    EXPECT_FALSE(ReadMITPunkt("1;d;t;O:1 km0 m;" + std::string(60, '9') + ";;D;L;").Gueltig);
    // The reading number is only shown: an unreadable one does not matter.
    const CMITPunkt hugeNumber = ReadMITPunkt(std::string(60, '9') + ";d;t;O:1 km0 m;10;;D;L;");
    EXPECT_TRUE(hugeNumber.Gueltig);
    EXPECT_FLOAT_EQ(hugeNumber.Nummer, 0);
}

struct StartCase {
    const char* name;
    const char* bytes;
    int start; // first reading line, -1: no device file
    std::size_t readings;
};

class MITFileCheck : public ::testing::TestWithParam<StartCase> {};

TEST_P(MITFileCheck, StartsAtTheFirstLineWithNineFields) {
    const StartCase& c = GetParam();
    CDatei file;
    file.ReadBytes(c.bytes);
    // Leading lines with fewer fields are passed over; a file where no line has nine fields gets
    // -1.
    EXPECT_EQ(MITStartLine(file), c.start);
    CArrayMITPkt readings;
    // ReadMITPunkte succeeds exactly when a start line exists.
    EXPECT_EQ(ReadMITPunkte(file, readings), c.start >= 0);
    EXPECT_EQ(readings.size(), c.readings);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MITFileCheck,
    ::testing::Values(StartCase{"NineFieldsInLineOne",
                                "1;a;b;O:1 km0 m;1;;D;L;\r\n2;a;b;O:1 km0 m;1;;D;L;\r\n", 0, 2},
                      StartCase{"HeaderOfEightThenData",
                                "Nr;Datum;Zeit;Ort;Tiefe;Bem;Code;Lage\n1;a;b;O:1 km0 m;1;;D;L;\n", 1, 1},
                      StartCase{"EightAndEight", "a;b;c;d;e;f;g;h\na;b;c;d;e;f;g;h\n", -1, 0},
                      StartCase{"OneLineOfEight", "a;b;c;d;e;f;g;h\n", -1, 0}, StartCase{"Empty", "", -1, 0},
                      StartCase{"EmptyLinesAtTheEndDropped", "1;a;b;O:1 km0 m;1;;D;L;\r\n\r\n\r\n", 0, 1},
                      // Tabs are no separators: they do not add fields.
                      StartCase{"TabsDoNotCount", "a\tb\tc\td\te\tf\tg\th\ti\n", -1, 0},
                      StartCase{"BinaryData", "\x01\xff\xfe;\x80\n\x7f;;;;;;;;\x90\n", 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MITPreview, NoDeviceFileShowsTheFormatTextAndKeepsTheReadings) {
    CMITVorschau dialog;
    // A good load comes first, so the later failed load can be seen to keep its one reading.
    ASSERT_TRUE(dialog.LoadBytes(kLine + "\n"));
    EXPECT_FALSE(dialog.LoadBytes("keine;Messwerte\n"));
    EXPECT_FALSE(dialog.IsValid());
    EXPECT_EQ(dialog.PreviewText(),
              "F A L S C H E S   F O R M A T ! ! !\r\nDer ausgewählte Dateiname gehört zu\r\n"
              "keiner MIT-Datendatei\r\nkeinen Header in Zeile 1 mit 9 Spalten oder\r\n"
              "keine Daten in Zeile 2 gefunden!");
    EXPECT_EQ(dialog.Readings().size(), 1u);
    // A path that cannot be opened also fails.
    EXPECT_FALSE(dialog.Load(std::string("/nonexistent/folder/x.mit")));
}

TEST(MITPreview, ListsTheLinesThePlacesAndTheSelectedReadings) {
    CMITVorschau dialog;
    // The \xfc bytes are single-byte text; the preview shows them as ü.
    ASSERT_TRUE(dialog.LoadBytes("1;d;t;S\xfc"
                                 "d:1 km0 m;45;a;D;L;\n"
                                 "2;d;t;Nord:1 km5 m;\t123;Riss;DB;R;\n"
                                 "3;d;t;S\xfc"
                                 "d:1 km10 m;7;;T;M;\n"));
    EXPECT_TRUE(dialog.IsValid());
    // Before a place is chosen, the preview lists the lines as read, joined with CRLF, with the
    // tab before 123 gone.
    EXPECT_EQ(dialog.PreviewText(), "1;d;t;Süd:1 km0 m;45;a;D;L;\r\n2;d;t;Nord:1 km5 m;123;Riss;DB;R;\r\n"
                                    "3;d;t;Süd:1 km10 m;7;;T;M;\r\n");
    // "alle Orte" comes first, then each place once in order of first appearance.
    EXPECT_EQ(dialog.PlaceChoices(), (std::vector<std::string>{"alle Orte", "Süd", "Nord"}));
    EXPECT_TRUE(dialog.PlaceChoiceEnabled());

    // Index 1 is Süd: the preview switches to its formatted readings and selects only them, with
    // depth 45 tenths printed as "  4.5".
    dialog.SelectPlace(1);
    // "%s: %s;%5.1f;%4s;%4s;%10s": widths count characters, as in the file's code page.
    EXPECT_EQ(dialog.PreviewText(), "Süd: 1 km0 m;  4.5;   D;   L;         a\r\n"
                                    "Süd: 1 km10 m;  0.7;   T;   M;          \r\n");
    EXPECT_TRUE(dialog.Readings()[0].Selected);
    EXPECT_FALSE(dialog.Readings()[1].Selected);
    EXPECT_TRUE(dialog.Readings()[2].Selected);

    // Index 0 selects every reading and lists all places in file order.
    dialog.SelectPlace(0);
    EXPECT_EQ(dialog.PreviewText(), "Süd: 1 km0 m;  4.5;   D;   L;         a\r\n"
                                    "Nord: 1 km5 m; 12.3;  DB;   R;      Riss\r\n"
                                    "Süd: 1 km10 m;  0.7;   T;   M;          \r\n");
    for (const CMITPunkt& r : dialog.Readings())
        EXPECT_TRUE(r.Selected);
}

TEST(MITPreview, MalformedFilesAreReadWithoutHarm) {
    // A 1 MiB field before and after the separators tests very long lines.
    const std::string huge(1 << 20, 'x');
    const std::string cases[] = {
        huge + ";;;;;;;;\n",
        ";;;;;;;;" + huge + "\n",
        std::string(5000, ';') + "\n",
        "1;;;:::::;;;;;\n",
        "1;d;t;O:1 km0 m;1;;D;L;\n1;d;t\n\n1\n", // missing fields
        "1;d;t;O:99999999999999999999 km 9 m;1e400;;D;L;\n",
    };
    // Each case loads, then selects all places, a real place and an index out of range, and still
    // counts as a device file afterwards.
    for (const std::string& bytes : cases) {
        CMITVorschau dialog;
        dialog.LoadBytes(bytes);
        dialog.SelectPlace(0);
        dialog.SelectPlace(1);
        dialog.SelectPlace(99);
        EXPECT_TRUE(dialog.IsValid()) << bytes.substr(0, 40);
    }
}

// The device writes every reading with nine fields or more: a shorter line (added by hand,
// cut off) is no reading, makes no place and is named; a blank line carries nothing.
TEST(MITPreview, LinesThatAreNoReadingAreCountedAndNamedButMakeNoPlace) {
    CMITVorschau dialog;
    ASSERT_TRUE(dialog.LoadBytes("Nr;Datum;Zeit;Ort;Tiefe;Bemerkung;Code;Lage\r\n" + kLine + "\r\n" +
                                 "\t \r\n"
                                 "Hallo Welt\r\n"
                                 "2;12.05.2024;10:16;S\xFC"
                                 "d:1 km\r\n" +
                                 kLine + "\r\n;;;\r\nx\r\ny\r\nz\r\n" + std::string(50, 'w') + "\x1B\r\n"));
    EXPECT_EQ(dialog.Readings().size(), 2u);
    // The cut Süd line is no reading, so Süd is no place.
    EXPECT_EQ(dialog.Places(), (std::vector<std::string>{"Nord"}));
    EXPECT_EQ(dialog.SkippedLines().Count(), 7u);
    EXPECT_EQ(
        dialog.SkippedLines().Text(),
        "7 Zeilen ohne Messwert übersprungen: Zeile 4 'Hallo Welt', Zeile 5 '2;12.05.2024;10:16;Süd:1 km', "
        "Zeile 7 ';;;', Zeile 8 'x', Zeile 9 'y', …");
    EXPECT_EQ(dialog.PreviewText().substr(0, kLine.size()), kLine) << "the preview shows every line";

    CArrayMITPkt readings;
    CSkippedLines skipped;
    CDatei file;
    file.ReadBytes(kLine + "\nHallo Welt\n");
    ASSERT_TRUE(ReadMITPunkte(file, readings, &skipped));
    EXPECT_EQ(readings.size(), 1u);
    EXPECT_EQ(skipped.Text(), "1 Zeile ohne Messwert übersprungen: Zeile 2 'Hallo Welt'");

    CSkippedLines longLine;
    // A quoted line is cut to 40 characters followed by an ellipsis.
    longLine.Add(3, std::string(45, 'w') + "\x1B");
    EXPECT_EQ(longLine.Text(), "1 Zeile ohne Messwert übersprungen: Zeile 3 '" + std::string(40, 'w') + "…'");
    CSkippedLines control;
    // Control characters such as escape and tab are shown as ?.
    control.Add(3, "a\x1B[2Jb\tc");
    EXPECT_EQ(control.Text(), "1 Zeile ohne Messwert übersprungen: Zeile 3 'a?[2Jb?c'");
}

// Read as single bytes, a UTF-16 file still has the fields of readings; it is refused, as is
// any file with NUL bytes, before a reading is taken.
TEST(MITPreview, AFileInAnEncodingTheDeviceNeverWritesIsRefused) {
    std::string utf16 = "\xFF\xFE";
    for (char c : kLine + "\r\n" + kLine + "\r\n") {
        utf16 += c;
        utf16 += '\0';
    }
    // The cases: UTF-16 with its byte order mark, the same without it, NUL bytes up front, and a
    // good first line followed by one with a NUL. The length arguments keep the embedded NULs in
    // the strings.
    const std::string cases[] = {utf16, utf16.substr(2), std::string("\0\0\0;;;;;;;;\0\n", 13),
                                 kLine + "\n" + std::string("1;d;t;O:1 km0 m;1;;D;L\0;\n", 24)};
    for (const std::string& bytes : cases) {
        CMITVorschau dialog;
        EXPECT_FALSE(dialog.LoadBytes(bytes));
        EXPECT_FALSE(dialog.IsValid());
        // Only the case with the byte order mark is named as UTF-16; the rest are reported as NUL
        // bytes.
        EXPECT_NE(dialog.Problem().find(bytes[0] == '\xFF' ? "ist UTF-16-kodiert" : "enthält Nullbytes"),
                  std::string::npos)
            << dialog.Problem();
        EXPECT_EQ(dialog.PreviewText(), dialog.Problem());
        // No reading is kept, not even the good first line of the last case.
        EXPECT_TRUE(dialog.Readings().empty());
    }
}

} // namespace
} // namespace veltrona
