// The text level of archives: escaping, fields, numbers, the in-memory file and its code page,
// and the default file name of a project.
#include "exchange/archive_export.h"
#include "exchange/archive_file.h"
#include "exchange/archive_text.h"
#include "exchange/datei.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <limits>

namespace veltrona {
namespace {

TEST(ArchiveText, EscapingRoundTripsEveryCharacterThatWouldBreakALine) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"a;b", "a{#SK#}b"},
        {"Zeile 1\r\nZeile 2", "Zeile 1{#CR#}{#LF#}Zeile 2"},
        {"\tTab;", "{#TAB#}Tab{#SK#}"},
        {"Straße ÄÖÜ", "Straße ÄÖÜ"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeArchiveText(c.text), c.escaped);
        EXPECT_EQ(UnescapeArchiveText(EscapeArchiveText(c.text)), c.text);
    }
    // A token typed into the data is not told apart from an escaped character.
    EXPECT_EQ(UnescapeArchiveText(EscapeArchiveText("x{#SK#}y")), "x;y");
    EXPECT_EQ(UnescapeArchiveText("{#LF#}{#CR#}{#TAB#}{#SK#}{#XX#}"), "\n\r\t;{#XX#}");
}

TEST(ArchiveText, FieldsBeyondTheLastAreEmpty) {
    const CArchiveLine line("7;;Name{#SK#}x;1,5");
    EXPECT_EQ(line.FieldCount(), 4u);
    EXPECT_EQ(line.Int(0), 7);
    EXPECT_TRUE(line.IsEmpty(1));
    EXPECT_EQ(line.Text(2), "Name;x");
    EXPECT_FLOAT_EQ(line.Real(3), 1.5f);
    EXPECT_EQ(line.Text(4), "");
    EXPECT_EQ(line.Int(99), 0);
    EXPECT_EQ(CArchiveLine("").FieldCount(), 1u);
    EXPECT_EQ(CArchiveLine(";;").FieldCount(), 3u);
}

TEST(ArchiveText, IntegersAreReadLikeAtolButNeverOverflow) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"", 0},
        {"42", 42},
        {"  -17", -17},
        {"+5", 5},
        {"12abc", 12},
        {"abc", 0},
        {"-", 0},
        {"3.9", 3},
        {"99999999999999999999999", kMax},
        {"-99999999999999999999999", -kMax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseArchiveInt(c.text), c.value) << c.text;
    EXPECT_EQ(ClampTo<std::int16_t>(100000), 32767);
    EXPECT_EQ(ClampTo<std::int16_t>(-100000), -32768);
    EXPECT_EQ(ClampTo<std::uint8_t>(-1), 0);
}

TEST(ArchiveText, RealsAcceptPointAndCommaAndStayInFloatRange) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.234", 1.234}, {"1,234", 1.234},
        {"-0,5", -0.5},   {"", 0},
        {"x", 0},         {"4,80 cm", 4.8},
        {"1e5", 1},       {"1000000000000000000000000000000000000000000", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseArchiveReal(c.text), c.value) << c.text;
}

TEST(ArchiveText, LineWriterFormatsLikePrintfAndLeavesZeroTargetsEmpty) {
    CArchiveLineWriter w;
    w.Int(-3).Flag(true).Flag(false).Real(0.0625, 3).Real(2.5, 1).RealOrEmpty(0, 1).RealOrEmpty(4, 1, false);
    w.RealOrEmpty(3.25, 2).Text("a;b").Empty(2);
    EXPECT_EQ(w.Line(), "-3;1;0;0.062;2.5;;;3.25;a{#SK#}b;;");
    EXPECT_EQ(w.FieldCount(), 11u);
}

TEST(Datei, ReadsLinesOfEitherEndDropsTrailingEmptyLinesAndKeepsALoneCr) {
    CDatei file;
    file.ReadBytes("eins\r\nzwei\nd\rrei\r\n\r\n\n");
    EXPECT_EQ(file.Lines(), (std::vector<std::string>{"eins", "zwei", "d\rrei"}));
    CDatei noEnd;
    noEnd.ReadBytes("\nletzte");
    EXPECT_EQ(noEnd.Lines(), (std::vector<std::string>{"", "letzte"}));
}

// Files are read piece by piece; a line end, a CR or a letter beyond ASCII that falls on the
// border between two pieces must give the same lines as the whole file at once.
TEST(Datei, LinesAreTheSameWhereverTheBytesAreCutIntoPieces) {
    const std::string samples[] = {
        "eins\r\nzwei\nd\rrei\r\n\r\n\n",
        "\nletzte",
        "S\xFC"
        "d;\x80\r\n\r\nx\r",
        "\r\n\r\n",
    };
    for (const std::string& bytes : samples) {
        CDatei whole;
        whole.ReadBytes(bytes);
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            std::vector<std::string> lines;
            CLineSplitter splitter([&lines](std::string_view line) { lines.emplace_back(line); });
            splitter.Add(std::string_view(bytes).substr(0, cut));
            splitter.Add(std::string_view(bytes).substr(cut));
            splitter.Finish();
            EXPECT_EQ(lines, whole.Lines()) << ::testing::PrintToString(bytes) << " cut at " << cut;
        }
        CArchiveFile compact;
        compact.ReadBytes(bytes);
        ASSERT_EQ(compact.LineCount(), whole.Lines().size());
        for (std::size_t n = 0; n < compact.LineCount(); ++n)
            EXPECT_EQ(compact.Line(n), whole.Lines()[n]);
    }
}

TEST(ArchiveFile, ReadsAFileAsTheTextFileDoesAndSaysWhyWhenItCannot) {
    test::CTempFolder folder;
    CDatei written(folder.File("t.edx"));
    written.AddLine("[**BEGIN BAUMASSNAHME**]");
    written.AddLine("Süd;\t;");
    written.AddLine("");
    written.AddLine("[**END BAUMASSNAHME**]");
    ASSERT_TRUE(written.Write());
    CArchiveFile file(written.FileName());
    ASSERT_TRUE(file.Read()) << file.ReadError();
    ASSERT_EQ(file.LineCount(), 4u);
    EXPECT_EQ(file.Line(1), "Süd;\t;");
    EXPECT_EQ(file.Line(2), "");
    EXPECT_EQ(file.Find("[**END"), 3u);
    EXPECT_EQ(file.Find("[**BEGIN", 1), 4u) << "not found from the second line on";

    CArchiveFile directory(folder.Path());
    EXPECT_FALSE(directory.Read());
    EXPECT_EQ(directory.ReadError(), folder.Path() + " ist ein Verzeichnis, keine Datei.");
    EXPECT_EQ(directory.LineCount(), 0u);
}

TEST(Datei, FindAndNextLineFollowTheCursor) {
    CDatei file;
    file.ReadBytes("a\r\n[B] x\r\nc\r\nd\r\n");
    EXPECT_EQ(file.Find("[B]"), "[B] x");
    bool end = true;
    EXPECT_EQ(file.NextLine(end), "c");
    EXPECT_FALSE(end);
    EXPECT_EQ(file.NextLine(end), "d");
    EXPECT_TRUE(end); // the last line
    EXPECT_EQ(file.NextLine(end), "");
    EXPECT_TRUE(end);
    EXPECT_EQ(file.Find("zz"), "");
    end = false;
    EXPECT_EQ(file.NextLine(end), "");
    EXPECT_TRUE(end);
    // Find always starts at the first line.
    EXPECT_EQ(file.Find("a"), "a");
    EXPECT_EQ(file.NextLine(end), "[B] x");
}

TEST(Datei, DiskIsWindows1252WithCrLfAndTheProgramSeesUtf8) {
    test::CTempFolder folder;
    CDatei file(folder.File("t.edx"));
    EXPECT_FALSE(file.Exists());
    file.AddLine("Süd € \xC2\x81"); // U+0081: an undefined byte passes through
    file.AddLine("Ω");              // not in Windows-1252
    ASSERT_TRUE(file.Write());
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(test::ReadTextFile(file.FileName()), "S\xFC"
                                                   "d \x80 \x81\r\n?\r\n");
    CDatei back(file.FileName());
    ASSERT_TRUE(back.Read());
    EXPECT_EQ(back.Lines(), (std::vector<std::string>{"Süd € \xC2\x81", "?"}));

    CDatei missing(folder.File("fehlt.edx"));
    EXPECT_FALSE(missing.Read());
    CDatei unwritable(folder.File("kein/ordner.edx"));
    unwritable.AddLine("x");
    EXPECT_FALSE(unwritable.Write());
}

TEST(ArchiveFileName, SpellsOutUmlautsAndKeepsOnlySafeCharacters) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Straße Nord/Süd 2", "Strasse_NordSued_2.edx"},
        {" Anfang", "Anfang.edx"},
        {"A  B", "A_B.edx"},
        {"__x", "x.edx"},
        {"ÄÖÜäöü", "AEOEUEaeoeue.edx"},
        {"§ 4 (neu) [x] {y} $%&.,;-", "§_4_(neu)_[x]_{y}_$%&.,;-.edx"},
        {"a*b?c:d\\e\"f<g>h|i~", "abcdefghi.edx"},
        {"Ω é", "_.edx"},
        {"", ".edx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameFromProjectName(c.name), c.file) << c.name;
}

} // namespace
} // namespace veltrona
