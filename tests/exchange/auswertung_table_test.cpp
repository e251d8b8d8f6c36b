// The evaluation table for spreadsheets: header variants, body lines, the file on disk
// (Windows-1252, CR LF) and the clipboard text.
#include "core/messpunkt.h"
#include "eval/auswertung.h"
#include "exchange/auswertung_table.h"
#include "exchange/datei.h"
#include "tests/support/builders.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace veltrona {
namespace {

// Surface course 4.0 cm on binder 8.0 cm, decimal station notation, no regulation limits.
CBauleistung Work(int ts1 = 0, int ts2 = 0) {
    // Builds a work with a binder course and the given base-course IDs, running from station 1.0
    // to 1.5.
    CBauleistung w;
    w.Bauleistung_ID = 1;
    w.Deckschicht_ID = 5;
    w.Binderschicht_ID = 3;
    // The int arguments are cast to whatever type the ID fields have.
    w.Tragschicht_ID = static_cast<decltype(w.Tragschicht_ID)>(ts1);
    w.Tragschicht2_ID = static_cast<decltype(w.Tragschicht2_ID)>(ts2);
    w.Soll_Deckschicht = 4.0f;
    w.Soll_Abi1 = 8.0f;
    w.Station_Anfang = 1.0f;
    w.Station_Ende = 1.5f;
    return w;
}

CAuswertung Evaluate(const CBauleistung& work, const std::vector<CMesspunkt>& points,
                     const std::vector<CBLObjekt>& objects = {}) {
    CAuswertung a;
    // Empty regulation sets give an evaluation with no limits.
    a.BuildEvaluation(work, SRegulationSets{}, points, objects);
    return a;
}

// Point 1 at 1.2345 km with heights and position, point 2 at the same station with a remark,
// the bridge from 1.3 km before point 3.
CAuswertung Sample() {
    // Points 1 and 2 share station 1.2345, which tests the same-station line. Their layer values
    // are DS then BS.
    CMesspunkt p1 = test::MakeMesspunkt(1, 1.2345f, 4.2f, 8.1f);
    p1.LZA = "re.";
    p1.Hoehen[0] = 101.25;
    p1.Hoehen[4] = 99.5;
    p1.LageZurAchse = -250;
    CMesspunkt p2 = test::MakeMesspunkt(2, 1.2345f, 3.9f, 7.5f);
    p2.Bemerkungen = "ca. 5 cm";
    CBLObjekt bridge;
    bridge.Bauleistung_ID = 1;
    bridge.Name = "Brücke";
    bridge.Station_Anfang = 1.3f;
    bridge.Station_Ende = 1.35f;
    bridge.Messwerte_erfassen = true;
    return Evaluate(Work(), {p1, p2, test::MakeMesspunkt(3, 1.4f, 4.0f, 8.0f)}, {bridge});
}

// The header has three lines: two lines of column titles, each ending with a semicolon after the
// 17th cell, and a line numbering the columns 1 to 17.
const char* const kSampleHeader =
    "Station bzw.;Messpunkt;;Fundations-;;Asphalttrag-;Binder-;Deck-;Decke;Decke +;Bemerkungen;"
    "Höhe;Höhe;Höhe;Höhe;Höhe Unterk.;Lage;\n"
    "[km]; Nr.;Ort;schicht [cm];;schicht [cm];schicht [cm];schicht [cm];6 + 7 [cm];Tragschicht [cm];;"
    "Bestand [m];Deckbuch [m];Decke [m];Frässchicht [m];STS/FSS [m];zur Achse [m];\n"
    "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17";

// Body lines use a comma for every dot, even inside text ("re." becomes "re,"). The station is
// rounded to three places (1.2345 gives 1,235), heights to three, and layers to one. Decke is BS +
// DS (8.1 + 4.2 = 12.3). The bridge line holds only its name.
const std::vector<std::string> kSampleBody = {
    "1,235;1;re,;;;;8,1;4,2;12,3;;;101,250;;;;99,500;-250",
    // The same-station mark takes the station of the line above; the remark keeps its words.
    "1,235;2;;;;;7,5;3,9;11,4;;ca, 5 cm;;;;;;",
    ";Brücke",
    "1,400;3;;;;;8,0;4,0;12,0;;;;;;;;",
};

TEST(EvaluationTableTest, HeaderAndBodyOfASmallEvaluation) {
    const CAuswertung a = Sample();
    EXPECT_EQ(EvaluationTableHeader(a), kSampleHeader);
    // Three points plus the bridge give four lines.
    ASSERT_EQ(a.Count(), static_cast<int>(kSampleBody.size()));
    for (int n = 0; n < a.Count(); ++n)
        EXPECT_EQ(EvaluationTableLine(a, n), kSampleBody[static_cast<std::size_t>(n)]) << "line " << n;
}

// Header cells that depend on the base courses and on the layer-structure code.
struct HeaderCase {
    const char* name;
    CBauleistung work;
    const char* line1Cells; // columns 5, 6 and 10 of line 1
    const char* line2Cells; // columns 5, 6 and 9 of line 2
};

// Splits at each semicolon and keeps the semicolon on its cell. Text after the last semicolon is
// dropped, which is fine because every header line ends with one.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t end = line.find(';'); end != std::string::npos; end = line.find(';', start)) {
        cells.push_back(line.substr(start, end - start + 1));
        start = end + 1;
    }
    return cells;
}

TEST(EvaluationTableTest, HeaderVariants) {
    CBauleistung surfaceOnly = Work();
    // A binder ID of 0 leaves the surface course alone.
    surfaceOnly.Binderschicht_ID = 0;
    const HeaderCase cases[] = {
        // DS + BS without base course: code 4.
        {"no base course", Work(), ";|Asphalttrag-;|Decke +;", ";|schicht [cm];|6 + 7 [cm];"},
        // One asphalt base course (AC 22 T S) under DS + BS: code 11.
        {"one base course", Work(4), "Asphalttrag-;|Asphalttrag-;|Decke +;",
         "schicht[cm];|schicht 2 [cm];|6 + 7 [cm];"},
        // A Tragdeckschicht (AC 16 T D) over an asphalt base course: code 0.
        {"two base courses", Work(8, 4), "Tragdeck-;|Asphalttrag-;|Deckschicht +;",
         "schicht 1[cm];|schicht 2 [cm];| [cm];"},
        {"second base course a Tragdeckschicht", Work(4, 8), "Asphalttrag-;|Tragdeck-;|Decke +;",
         "schicht 1[cm];|schicht 2 [cm];|6 + 7 [cm];"},
        // Surface course alone on no base course: code 1.
        {"surface course only", surfaceOnly, ";|Asphalttrag-;|Deckschicht +;", ";|schicht [cm];| [cm];"},
    };
    for (const HeaderCase& c : cases) {
        const std::string header = EvaluationTableHeader(Evaluate(c.work, {}));
        const std::size_t lf1 = header.find('\n');
        const std::size_t lf2 = header.find('\n', lf1 + 1);
        const std::vector<std::string> line1 = Cells(header.substr(0, lf1));
        const std::vector<std::string> line2 = Cells(header.substr(lf1 + 1, lf2 - lf1 - 1));
        ASSERT_EQ(line1.size(), 17u) << c.name;
        ASSERT_EQ(line2.size(), 17u) << c.name;
        EXPECT_EQ(line1[4] + "|" + line1[5] + "|" + line1[9], c.line1Cells) << c.name;
        EXPECT_EQ(line2[4] + "|" + line2[5] + "|" + line2[8], c.line2Cells) << c.name;
        EXPECT_EQ(header.substr(lf2 + 1), "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17") << c.name;
    }
}

TEST(EvaluationTableTest, SeparatorsAndLineEndsInsideATextStayInTheirCell) {
    CMesspunkt p = test::MakeMesspunkt(1, 1.0f, 4.0f, 8.0f);
    p.Bemerkungen = "nass; Riss\tlinks\r\nSpur";
    const CAuswertung a = Evaluate(Work(), {p});
    // Semicolon, tab, CR and LF in a remark each become a space, so CR LF leaves two spaces and
    // the text stays in its cell.
    EXPECT_EQ(EvaluationTableLine(a, 0), "1,000;1;;;;;8,0;4,0;12,0;;nass  Riss links  Spur;;;;;;");
}

TEST(EvaluationTableTest, FileHasWindows1252AndCrLfAtEveryLineEnd) {
    test::CTempFolder folder;
    test::CScriptedPrompt prompt;
    CDatei file(folder.File("auswertung.csv"));
    // Only a file is given here: the clipboard pointer is null.
    ASSERT_TRUE(WriteEvaluationTable(Sample(), &file, nullptr, prompt));

    // The expected bytes are built by joining with LF, turning each LF into CR LF, and then
    // replacing each two-byte ö, ä and ü with its single Windows-1252 byte.
    std::string expected = kSampleHeader;
    for (const std::string& line : kSampleBody)
        expected += "\n" + line;
    expected += "\n";
    std::string crlf;
    for (char c : expected)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Windows-1252: ö 0xF6, ä 0xE4, ü 0xFC.
    std::string cp1252;
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        const std::string pair = crlf.substr(i, 2);
        if (pair == "ö" || pair == "ä" || pair == "ü") {
            cp1252 += pair == "ö" ? '\xF6' : pair == "ä" ? '\xE4' : '\xFC';
            // This skips the second byte of the pair just replaced.
            ++i;
        } else {
            cp1252 += crlf[i];
        }
    }
    EXPECT_EQ(test::ReadTextFile(file.FileName()), cp1252);

    std::ostringstream streamed;
    // The stream overload writes the same bytes as the file.
    ASSERT_TRUE(WriteEvaluationTable(Sample(), streamed));
    EXPECT_EQ(streamed.str(), cp1252) << "written line by line, the same bytes";
}

TEST(EvaluationTableTest, ClipboardUsesTabsAndCrLf) {
    std::string clipboard;
    test::CScriptedPrompt prompt;
    ASSERT_TRUE(WriteEvaluationTable(Sample(), nullptr, &clipboard, prompt));

    // The clipboard uses tabs for semicolons and CR LF at each end. It stays UTF-8, so "Brücke" is
    // not converted.
    std::string header = kSampleHeader;
    for (char& c : header)
        if (c == ';')
            c = '\t';
    const std::string expected = header + "\r\n" +
                                 "1,235\t1\tre,\t\t\t\t8,1\t4,2\t12,3\t\t\t101,250\t\t\t\t99,500\t-250\r\n" +
                                 "1,235\t2\t\t\t\t\t7,5\t3,9\t11,4\t\tca, 5 cm\t\t\t\t\t\t\r\n" +
                                 "\tBrücke\r\n" + "1,400\t3\t\t\t\t\t8,0\t4,0\t12,0\t\t\t\t\t\t\t\t\r\n";
    EXPECT_EQ(clipboard, expected);
    EXPECT_EQ(ClipboardForm("a;b.c"), "a\tb.c\r\n"); // the clipboard form replaces no dot
}

TEST(EvaluationTableTest, OnlyTheSelectedRange) {
    CAuswertung a = Sample();
    // Selecting 1 to 2 keeps the second point and the bridge, so the file holds three header lines
    // plus two body lines.
    a.SelectRange(1, 2);
    std::string clipboard;
    CDatei file;
    AddEvaluationTable(a, file);
    AppendEvaluationClipboard(a, clipboard);
    ASSERT_EQ(file.Lines().size(), 5u);
    EXPECT_EQ(file.Lines()[3], kSampleBody[1]);
    EXPECT_EQ(file.Lines()[4], kSampleBody[2]);
    // The search for the previous CR LF starts before the final one, which isolates the last
    // clipboard line.
    EXPECT_EQ(clipboard.substr(clipboard.rfind("\r\n", clipboard.size() - 3) + 2), "\tBrücke\r\n");

    // An evaluation without points still writes the three header lines.
    const CAuswertung empty = Evaluate(Work(), {});
    CDatei headerOnly;
    AddEvaluationTable(empty, headerOnly);
    EXPECT_EQ(headerOnly.Lines().size(), 3u);
}

TEST(EvaluationTableTest, AFileThatCannotBeWrittenIsReported) {
    test::CTempFolder folder;
    test::CScriptedPrompt prompt;
    // An unwritable path gives one warning and a false result, yet the clipboard is still filled.
    prompt.Expect("Fehler beim Speichern der Datei");
    CDatei file(folder.File("fehlt/auswertung.csv"));
    std::string clipboard;
    EXPECT_FALSE(WriteEvaluationTable(Sample(), &file, &clipboard, prompt));
    EXPECT_TRUE(prompt.AllExpectedShown());
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].icon, MsgIcon::Warning);
    EXPECT_FALSE(clipboard.empty()); // the clipboard is independent of the file
}

} // namespace
} // namespace veltrona
