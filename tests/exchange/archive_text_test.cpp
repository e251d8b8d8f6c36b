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

// Each case must escape to the expected token form and unescape back to the original. Semicolon,
// CR, LF and tab become tokens, while letters beyond ASCII and the empty string pass through
// unchanged.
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
    // Each known token is replaced by its character, and an unknown token such as {#XX#} is left
    // as typed.
    EXPECT_EQ(UnescapeArchiveText("{#LF#}{#CR#}{#TAB#}{#SK#}{#XX#}"), "\n\r\t;{#XX#}");
}

TEST(ArchiveText, FieldsBeyondTheLastAreEmpty) {
    // The line splits on semicolons into four fields: 7, an empty field, "Name;x" after
    // unescaping, and 1.5 read from a comma real.
    const CArchiveLine line("7;;Name{#SK#}x;1,5");
    EXPECT_EQ(line.FieldCount(), 4u);
    EXPECT_EQ(line.Int(0), 7);
    EXPECT_TRUE(line.IsEmpty(1));
    EXPECT_EQ(line.Text(2), "Name;x");
    EXPECT_FLOAT_EQ(line.Real(3), 1.5f);
    // Indexes past the last field read as empty text or zero instead of failing.
    EXPECT_EQ(line.Text(4), "");
    EXPECT_EQ(line.Int(99), 0);
    // The field count is the number of separators plus one, so an empty line still has one empty
    // field.
    EXPECT_EQ(CArchiveLine("").FieldCount(), 1u);
    EXPECT_EQ(CArchiveLine(";;").FieldCount(), 3u);
}

// Like atol, the parser skips leading blanks and takes an optional sign. It stops at the first
// non-digit ("12abc" gives 12, "3.9" gives 3) and gives 0 when no digit follows. Instead of
// overflowing it saturates at the int64 maximum, or at its negation for negative text, not at the
// minimum.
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
    // ClampTo saturates to the target type's range: 100000 becomes 32767 for int16, and -1 becomes
    // 0 for uint8.
    EXPECT_EQ(ClampTo<std::int16_t>(100000), 32767);
    EXPECT_EQ(ClampTo<std::int16_t>(-100000), -32768);
    EXPECT_EQ(ClampTo<std::uint8_t>(-1), 0);
}

// A point and a comma are both accepted as the decimal separator, and reading stops at the first
// unusable character. "4,80 cm" gives 4.8, "1e5" gives 1 because no exponent is read, and a value
// beyond float range gives 0.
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

// Fields are joined by semicolons, and reals are formatted with the given number of places, as
// printf would (0.0625 to three places is "0.062"). RealOrEmpty(0, 1) leaves an empty field, and
// so does RealOrEmpty(4, 1, false). Text escapes the semicolon, and Empty(2) adds two empty
// fields, for eleven fields in all.
TEST(ArchiveText, LineWriterFormatsLikePrintfAndLeavesZeroTargetsEmpty) {
    CArchiveLineWriter w;
    w.Int(-3).Flag(true).Flag(false).Real(0.0625, 3).Real(2.5, 1).RealOrEmpty(0, 1).RealOrEmpty(4, 1, false);
    w.RealOrEmpty(3.25, 2).Text("a;b").Empty(2);
    EXPECT_EQ(w.Line(), "-3;1;0;0.062;2.5;;;3.25;a{#SK#}b;;");
    EXPECT_EQ(w.FieldCount(), 11u);
}

TEST(Datei, ReadsLinesOfEitherEndDropsTrailingEmptyLinesAndKeepsALoneCr) {
    CDatei file;
    // A line ends at CR LF or LF, and trailing empty lines are dropped. A CR not followed by LF
    // stays inside the line, as in "d\rrei".
    file.ReadBytes("eins\r\nzwei\nd\rrei\r\n\r\n\n");
    EXPECT_EQ(file.Lines(), (std::vector<std::string>{"eins", "zwei", "d\rrei"}));
    CDatei noEnd;
    // A leading LF gives an empty first line, and a last line without an end is still kept.
    noEnd.ReadBytes("\nletzte");
    EXPECT_EQ(noEnd.Lines(), (std::vector<std::string>{"", "letzte"}));
}

// Files are read piece by piece; a line end, a CR or a letter beyond ASCII that falls on the
// border between two pieces must give the same lines as the whole file at once.
TEST(Datei, LinesAreTheSameWhereverTheBytesAreCutIntoPieces) {
    // These samples mix line ends, bytes beyond ASCII and unfinished sequences at the end. A cut
    // can fall inside any of them.
    const std::string samples[] = {
        "eins\r\nzwei\nd\rrei\r\n\r\n\n",
        "\nletzte",
        "S\xFC"
        "d;\x80\r\n\r\nx\r",
        "\r\n\r\n",
        "\xEF\xBB\xBF"
        "a\r\nS\xC3\xBC"
        "d\r\n",
        "S\xC3\xBC"
        "d\r\n\r\nx\r\nM\xC3\xA4\xC3",
        "\xC3\xBC\r\n\r\nx\r\nS\xFC"
        "d",
    };
    for (const std::string& bytes : samples) {
        CDatei whole;
        whole.ReadBytes(bytes);
        // Every cut from 0 to the full length is tried, including an empty first or second piece.
        // Each must yield exactly the lines the whole file gives.
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            std::vector<std::string> lines;
            CLineSplitter splitter([&lines](std::string_view line) { lines.emplace_back(line); });
            splitter.Add(std::string_view(bytes).substr(0, cut));
            splitter.Add(std::string_view(bytes).substr(cut));
            // Finish emits a last line that has no line end, along with any lines still held back.
            splitter.Finish();
            EXPECT_EQ(lines, whole.Lines()) << ::testing::PrintToString(bytes) << " cut at " << cut;
        }
        // CArchiveFile reads the same bytes through its own storage and must give the same lines.
        CArchiveFile compact;
        compact.ReadBytes(bytes);
        ASSERT_EQ(compact.LineCount(), whole.Lines().size());
        for (std::size_t n = 0; n < compact.LineCount(); ++n)
            EXPECT_EQ(compact.Line(n), whole.Lines()[n]);
    }
}

// One encoding case: the input bytes, the expected lines in UTF-8, and whether the file counts as
// UTF-8 or starts with a byte-order mark. The last field is how many lines of a UTF-8 file had to
// be read as Windows-1252.
struct SEncodingCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    bool utf8;
    bool byteOrderMark;
    std::size_t windows1252Lines;
};

// A file is Windows-1252 unless it has the UTF-8 byte-order mark or its text beyond ASCII is
// UTF-8 throughout; either way every line comes out in UTF-8, and nothing is lost.
TEST(Datei, Utf8IsRecognisedByItsMarkOrByItsSequencesAndTheFileSaysHowItWasRead) {
    // LaterWindows1252Line is UTF-8 at first but then has a line that is not. The whole file
    // becomes Windows-1252, and its first line is converted byte by byte. With a mark, as in
    // BadLineOfAMarkedFile, the file stays UTF-8, and only the bad line is read as Windows-1252
    // and counted.
    const SEncodingCase cases[] = {
        {"Windows1252",
         "Stra\xDF"
         "e Nord/S\xFC"
         "d\r\n",
         {"Straße Nord/Süd"},
         false,
         false,
         0},
        {"Utf8",
         "Stra\xC3\x9F"
         "e Nord/S\xC3\xBC"
         "d\r\n",
         {"Straße Nord/Süd"},
         true,
         false,
         0},
        {"Utf8WithMark",
         "\xEF\xBB\xBF[V]\r\nS\xC3\xBC"
         "d\r\n",
         {"[V]", "Süd"},
         true,
         true,
         0},
        {"MarkOnAscii",
         "\xEF\xBB\xBF"
         "abc\r\n",
         {"abc"},
         true,
         true,
         0},
        {"Ascii", "abc\r\n\r\ndef", {"abc", "", "def"}, false, false, 0},
        // Held back until the line of Windows-1252 settles it, in their order.
        {"LaterWindows1252Line",
         "\xC3\xBC\r\n\r\nabc\r\nS\xFC"
         "d\r\n",
         {"Ã¼", "", "abc", "Süd"},
         false,
         false,
         0},
        {"BadLineOfAMarkedFile",
         "\xEF\xBB\xBF"
         "S\xC3\xBC"
         "d\r\nS\xFC"
         "d\r\n",
         {"Süd", "Süd"},
         true,
         true,
         1},
    };
    for (const SEncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDatei file;
        file.ReadBytes(c.bytes);
        EXPECT_EQ(file.Lines(), c.lines);
        EXPECT_EQ(file.Encoding().utf8, c.utf8);
        EXPECT_EQ(file.Encoding().byteOrderMark, c.byteOrderMark);
        EXPECT_EQ(file.Encoding().windows1252Lines, c.windows1252Lines);
        // None of these inputs is UTF-16 or holds a NUL byte, so both flags must stay clear.
        EXPECT_FALSE(file.Encoding().utf16 || file.Encoding().nulBytes);
        CArchiveFile compact;
        compact.ReadBytes(c.bytes);
        EXPECT_EQ(compact.Encoding().utf8, c.utf8);
        ASSERT_EQ(compact.LineCount(), c.lines.size());
        for (std::size_t n = 0; n < compact.LineCount(); ++n)
            EXPECT_EQ(compact.Line(n), c.lines[n]);
    }
    // A default encoding gives no note. A marked UTF-8 file with two bad lines gives both
    // sentences, the second carrying the count.
    EXPECT_EQ(Utf8ReadNote("a.edx", STextEncoding{}), "");
    STextEncoding mixed;
    mixed.utf8 = mixed.byteOrderMark = true;
    mixed.windows1252Lines = 2;
    EXPECT_EQ(
        Utf8ReadNote("a.edx", mixed),
        "Die Datei a.edx ist UTF-8-kodiert (mit Byte-Order-Mark), nicht Windows-1252, und wurde als UTF-8 "
        "gelesen.\n2 Zeilen sind kein gültiges UTF-8 und wurden als Windows-1252 gelesen.");
}

// Lines of a large UTF-8 file are held back only up to a bound; a later line that is no
// UTF-8 is then read as Windows-1252 on its own.
TEST(Datei, AUtf8FileIsSettledAfterEnoughTextAndALaterBadLineStaysReadable) {
    // Each good line holds 108 bytes of text (4 + 2 + 2 + 100) plus CR LF, so good.size() is 110.
    const std::string good = "Stra\xC3\x9F"
                             "e " +
                             std::string(100, 'x') + "\r\n";
    std::string bytes;
    // Good lines are added until the input passes twice the evidence bound, so the splitter must
    // settle before the final bad line arrives.
    while (bytes.size() < 2 * CLineSplitter::kUtf8Evidence)
        bytes += good;
    bytes += "S\xFC"
             "d\r\n";
    constexpr std::size_t kPiece = 4096;
    std::size_t fed = 0;
    std::size_t fedAtFirstLine = 0;
    std::size_t lines = 0;
    std::string last;
    // The callback records how many bytes had been fed when the first line came out, and keeps the
    // last line.
    CLineSplitter splitter([&](std::string_view line) {
        if (lines++ == 0)
            fedAtFirstLine = fed;
        last = line;
    });
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        fed = std::min(at + kPiece, bytes.size());
        splitter.Add(std::string_view(bytes).substr(at, kPiece));
    }
    splitter.Finish();
    // The bound counts the text of the lines held, without their line ends.
    const std::size_t text = good.size() - 2;
    // This is the number of good lines whose text reaches the bound, rounded up. A bound of 1000
    // would give (1000 + 107) / 108 = 10 lines.
    const std::size_t linesHeld = (CLineSplitter::kUtf8Evidence + text - 1) / text;
    // The first line must come out by the time those lines' bytes, plus at most one more piece,
    // have been fed.
    EXPECT_LE(fedAtFirstLine, linesHeld * good.size() + kPiece) << "held beyond the bound";
    // The trailing bad line is only 5 bytes, so the division counts exactly the good lines, and
    // the bad line adds one.
    EXPECT_EQ(lines, bytes.size() / good.size() + 1);
    EXPECT_EQ(last, "Süd");
    EXPECT_TRUE(splitter.Encoding().utf8);
    EXPECT_EQ(splitter.Encoding().windows1252Lines, 1u);
}

TEST(Datei, Utf16AndNulBytesAreNoticed) {
    CDatei utf16;
    // The explicit lengths keep the embedded NUL bytes. Built from a plain C string, the string
    // would stop at the first NUL.
    utf16.ReadBytes(std::string("\xFF\xFEN\0r\0\r\0\n\0", 10));
    EXPECT_TRUE(utf16.Encoding().utf16);
    EXPECT_TRUE(utf16.Encoding().nulBytes);
    CDatei nul;
    nul.ReadBytes(std::string("a\r\nb\0c\r\n", 8));
    EXPECT_FALSE(nul.Encoding().utf16);
    EXPECT_TRUE(nul.Encoding().nulBytes);
    // UTF-16 or NUL bytes give a refusal message, and plain text gives an empty one.
    EXPECT_EQ(ForeignEncodingProblem("m.mit", utf16.Encoding()),
              "Die Datei m.mit ist UTF-16-kodiert; die Messgeräte schreiben Text in Windows-1252.\n"
              "Sie wird nicht importiert.");
    EXPECT_EQ(
        ForeignEncodingProblem("m.mit", nul.Encoding()),
        "Die Datei m.mit enthält Nullbytes (UTF-16 oder keine Textdatei); die Messgeräte schreiben Text in "
        "Windows-1252.\nSie wird nicht importiert.");
    CDatei plain;
    plain.ReadBytes("a\r\n");
    EXPECT_EQ(ForeignEncodingProblem("m.mit", plain.Encoding()), "");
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
    // Find returns a zero-based line index.
    EXPECT_EQ(file.Find("[**END"), 3u);
    // Searching from index 1 finds no later BEGIN and returns LineCount, 4, as its "not found"
    // value.
    EXPECT_EQ(file.Find("[**BEGIN", 1), 4u) << "not found from the second line on";

    // Reading a folder path fails with a message naming the path and leaves no lines.
    CArchiveFile directory(folder.Path());
    EXPECT_FALSE(directory.Read());
    EXPECT_EQ(directory.ReadError(), folder.Path() + " ist ein Verzeichnis, keine Datei.");
    EXPECT_EQ(directory.LineCount(), 0u);
}

TEST(Datei, FindAndNextLineFollowTheCursor) {
    CDatei file;
    file.ReadBytes("a\r\n[B] x\r\nc\r\nd\r\n");
    // Find returns the matching line and places a cursor there, so NextLine continues after it.
    // end turns true on the last line and stays true past it, with empty text.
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
    // After a failed Find, NextLine gives empty text with end set.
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
    // On disk the text is Windows-1252 with CR LF. The euro sign becomes a single byte, U+0081
    // passes through as one byte, and Ω, which has no byte, becomes "?". Reading restores UTF-8
    // except for the "?".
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
    // Reading a missing file fails, and so does writing into a folder that does not exist.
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
