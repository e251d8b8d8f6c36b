// Texts of the selection view and the placement text of the main window.
#include "ui/persistent_frame.h"
#include "ui/selection_texts.h"

#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Each case gives the start and end stations, the two flags copied into the work, and the exact
// text WorkInfoText must return for them.
struct StationLinesCase {
    float start, end;
    bool profilNr, plusNotation;
    const char* expected;
};

// Both labels are padded to the same column, and the numbers are then right-aligned. In the first
// case "1,200" has five characters and "12,345" has six, so the start line gets one more blank.
// With plus notation, "0 + 500" (seven characters) against "105 + 250" (nine) gives two more
// blanks.
TEST(SelectionTexts, WorkInfoAlignsTheSeparators) {
    const StationLinesCase cases[] = {
        // The shorter line gets blanks until the commas stand one above the other.
        {1.2f, 12.345f, false, false, "Station Anfang:  1,200\r\nStation Ende:   12,345\r\n"},
        {12.345f, 1.2f, false, false, "Station Anfang: 12,345\r\nStation Ende:    1,200\r\n"},
        {0.5f, 105.25f, false, true, "Station Anfang:   0 + 500\r\nStation Ende:   105 + 250\r\n"},
        {3.0f, 4.0f, false, true, "Station Anfang: 3 + 000\r\nStation Ende:   4 + 000\r\n"},
        // Profile numbers are not padded.
        {7.0f, 1234.0f, true, false, "Station Anfang: 7\r\nStation Ende:   1234\r\n"},
    };
    for (const StationLinesCase& c : cases) {
        // A fresh work for each case keeps a flag set by an earlier case from carrying over; the
        // remarks stay default, so no remark block is added.
        CBauleistung work;
        work.Station_Anfang = c.start;
        work.Station_Ende = c.end;
        work.ProfilNr = c.profilNr;
        work.PlusNotation = c.plusNotation;
        // Streaming the two stations names the failing case in the output.
        EXPECT_EQ(WorkInfoText(work), c.expected) << c.start << " " << c.end;
    }
}

// The remark block is an empty line, the heading "Bemerkungen:" and the text. It is appended only
// for non-empty remarks, which are ProjectInfoText's third argument. With them empty, only the AG
// and AN lines are returned.
TEST(SelectionTexts, InformationTextsAddRemarksOnlyWhenPresent) {
    CBauleistung work;
    work.Station_Anfang = 1.0f;
    work.Station_Ende = 2.0f;
    work.Bemerkungen = "Fräsen vor Einbau";
    // Both numbers have the same width here, so only the label padding differs between the lines.
    EXPECT_EQ(WorkInfoText(work),
              "Station Anfang: 1,000\r\nStation Ende:   2,000\r\n\r\nBemerkungen:\r\nFräsen vor Einbau");
    EXPECT_EQ(ProjectInfoText("Stadt Musterhausen", "Asphaltbau GmbH", ""),
              "AG: Stadt Musterhausen\r\nAN: Asphaltbau GmbH\r\n");
    EXPECT_EQ(ProjectInfoText("AG1", "AN1", "zweite Zeile"),
              "AG: AG1\r\nAN: AN1\r\n\r\nBemerkungen:\r\nzweite Zeile");
}

// Notes go after the station lines and before the blank line that opens the remarks. Sheet numbers
// are joined by ", ". The note for sheets calibrated too long ago comes before the one for sheets
// without a date.
TEST(SelectionTexts, TheCalibrationNotesStandAboveTheRemarks) {
    const std::string info = "Station Anfang: 0 + 000\r\nStation Ende:   0 + 500\r\n\r\nBemerkungen:\r\nlang";
    // With both sheet lists empty, the text comes back unchanged.
    EXPECT_EQ(WithCalibrationNote(info, {}, {}), info);
    EXPECT_EQ(
        WithCalibrationNote(info, {2, 5}, {}),
        "Station Anfang: 0 + 000\r\nStation Ende:   0 + 500\r\nAufmaßblatt Nr. 2, 5: Letzte Kalibrierung "
        "liegt\r\nmehr als 12 Monate vor dem Messdatum.\r\n\r\nBemerkungen:\r\nlang");
    // The second list names sheets without a calibration date; each list gets its own note.
    EXPECT_EQ(WithCalibrationNote(info, {2}, {3, 4}),
              "Station Anfang: 0 + 000\r\nStation Ende:   0 + 500\r\nAufmaßblatt Nr. 2: Letzte Kalibrierung "
              "liegt\r\nmehr als 12 Monate vor dem Messdatum.\r\nAufmaßblatt Nr. 3, 4:\r\nKein Kalibrierdatum "
              "angegeben.\r\n\r\nBemerkungen:\r\nlang");
}

// Only the four exact strings pass. The blanks around each ";" matter, so "li;re", a trailing
// blank and the empty string are all rejected.
TEST(SelectionTexts, LevellingSchemesAreTheFourExactTexts) {
    const std::pair<const char*, bool> cases[] = {
        {"li ; re", true},
        {"li ; mi ; re", true},
        {"li ; mi1 ; mi2 ; re", true},
        {"re1 ; re2 ; re3 ; re4", true},
        {"li ; mi", false},
        {"li;re", false},
        {"li ; mi ; re ", false},
        {"", false},
    };
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(IsLevellingScheme(text), accepted) << '"' << text << '"';
}

// Going by the expected text, a type of 0 adds nothing, and each listed type is followed by one
// blank, in the order of the MessType fields.
TEST(SelectionTexts, EingabenListsTheMeasuredTypesInColumnOrder) {
    CAufmassblatt sheet;
    sheet.MessType1 = 1;
    sheet.MessType2 = 0;
    sheet.MessType3 = 11;
    sheet.MessType5 = 16;
    EXPECT_EQ(EingabenText(sheet), "DS DS+BS+TS2 FS ");
    EXPECT_EQ(EingabenText(CAufmassblatt{}), "");
}

// The text holds left, top, x + width and y + height, each as four digits with leading zeros: 100
// + 800 = 900 and 50 + 600 = 650.
TEST(WindowPlacement, RectTextRoundTrip) {
    const QRect rect(QPoint(100, 50), QSize(800, 600));
    EXPECT_EQ(CPersistentFrame::RectText(rect), "0100 0050 0900 0650");
    EXPECT_EQ(CPersistentFrame::ParseRectText("0100 0050 0900 0650"), rect);
}

// These texts are empty, have only three numbers, contain a non-digit, have the right edge left of
// the left one, or have zero height; each yields no value.
TEST(WindowPlacement, UnusableRectTextGivesTheDefault) {
    for (const char* text :
         {"", "0100 0050 0900", "abcd 0050 0900 0650", "0900 0050 0100 0650", "0100 0050 0900 0050"})
        EXPECT_FALSE(CPersistentFrame::ParseRectText(text).has_value()) << '"' << text << '"';
}

// A placement that sticks out is moved in first and shrunk only when larger than the area. 2000
// becomes 1280 - 800 = 480, and y 700 becomes 984 - 600 = 384.
TEST(WindowPlacement, APlacementIsMovedAndShrunkIntoTheAvailableArea) {
    const QRect available(QPoint(0, 0), QSize(1280, 984)); // a 1280 × 1024 screen with a panel
    const struct {
        QRect stored, expected;
    } cases[] = {
        {QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},    // fits: unchanged
        {QRect(2000, 50, 800, 600), QRect(480, 50, 800, 600)},   // right of the screen
        {QRect(-900, -300, 800, 600), QRect(0, 0, 800, 600)},    // left of and above it
        {QRect(600, 700, 800, 600), QRect(480, 384, 800, 600)},  // hangs over two edges
        {QRect(0, 0, 2560, 1600), QRect(0, 0, 1280, 984)},       // larger than the screen
        {QRect(3000, 2000, 1600, 1200), QRect(0, 0, 1280, 984)}, // both
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPersistentFrame::ClampToAvailable(c.stored, available), c.expected)
            << c.stored.x() << "," << c.stored.y() << " " << c.stored.width() << "x" << c.stored.height();
    // A second monitor to the left has negative coordinates of its own.
    const QRect left(QPoint(-1920, 0), QSize(1920, 1040));
    // The area's own origin is used: -1800 to -1000 lies inside -1920 to 0, so nothing moves.
    EXPECT_EQ(CPersistentFrame::ClampToAvailable(QRect(-1800, 100, 800, 600), left),
              QRect(-1800, 100, 800, 600));
}

} // namespace
} // namespace veltrona
