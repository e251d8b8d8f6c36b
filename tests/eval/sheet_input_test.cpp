// Texts typed into a sheet: measured values, stations, and values that look doubtful.
#include "core/records.h"
#include "eval/konvert.h"
#include "eval/sheet_input.h"

#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Spaces are trimmed and a comma or point is accepted; the shown text has one decimal and a point.
// Extra digits are cut, not rounded: "3,27" shows as 3.2 with a message. "0" is a number but shows
// empty and counts as not measured. Only a single "#" is Missing, and text, units, negatives or
// "##" are NotAValue.
TEST(SheetInput, AMeasuredValueIsANumberOrHashAndSaysWhatCounts) {
    struct Case {
        const char* typed;
        MeasuredInputKind kind;
        const char* shown;
        const char* message; // start of the message; "" for none
    } cases[] = {
        {"", MeasuredInputKind::Empty, "", ""},
        {"  ", MeasuredInputKind::Empty, "", ""},
        {"#", MeasuredInputKind::Missing, "#", ""},
        {"4", MeasuredInputKind::Number, "4.0", ""},
        {" 4,1 ", MeasuredInputKind::Number, "4.1", ""},
        {"4.1", MeasuredInputKind::Number, "4.1", ""},
        {",5", MeasuredInputKind::Number, "0.5", ""},
        {"3,27", MeasuredInputKind::Number, "3.2", "\"3,27\" zählt als 3.2"},
        {"0", MeasuredInputKind::Number, "", "\"0\" zählt als nicht gemessen"},
        {"abc", MeasuredInputKind::NotAValue, "", "Kein Messwert: \"abc\" ist keine Zahl"},
        {"4,1,2", MeasuredInputKind::NotAValue, "", "Kein Messwert: \"4,1,2\" ist keine Zahl"},
        {"4 cm", MeasuredInputKind::NotAValue, "", "Kein Messwert"},
        {"-3", MeasuredInputKind::NotAValue, "", "Kein Messwert: \"-3\" ist negativ"},
        {"##", MeasuredInputKind::NotAValue, "", "Kein Messwert"},
    };
    for (const Case& test : cases) {
        const SMeasuredInput input = ReadMeasuredInput(test.typed);
        EXPECT_EQ(input.kind, test.kind) << test.typed;
        EXPECT_EQ(input.shown, test.shown) << test.typed;
        // Only the start of the message is compared; the next check requires the message to be
        // empty exactly when none is expected.
        EXPECT_EQ(input.message.substr(0, std::string(test.message).size()), test.message) << test.typed;
        EXPECT_EQ(input.message.empty(), *test.message == '\0') << test.typed;
    }
}

// An empty error means valid; otherwise the error quotes the typed text. Plus notation allows
// spaces, parentheses and a leading minus, but rejects four digits after the plus, a missing part,
// a second plus and hex digits. A profile number must be whole.
TEST(SheetInput, AStationTextNamesAStationInTheWorksNotation) {
    struct Case {
        const char* typed;
        int notation;
        bool ok;
    } cases[] = {
        {"1 + 234", kPlusNotation, true},   {"1+234", kPlusNotation, true},
        {"1,234", kDecimalNotation, true},  {"0+20", kPlusNotation, true},
        {"(0 + 050)", kPlusNotation, true}, {"-0+100", kPlusNotation, true},
        {"12", kProfileNumber, true},       {"abc", kPlusNotation, false},
        {"1+2345", kPlusNotation, false},   {"1+", kPlusNotation, false},
        {"", kPlusNotation, false},         {"1+2+3", kPlusNotation, false},
        {"12,5", kProfileNumber, false},    {"0 + 0x1", kPlusNotation, false},
    };
    for (const Case& test : cases) {
        const std::string error = StationInputError(test.typed, test.notation);
        EXPECT_EQ(error.empty(), test.ok) << test.typed;
        if (!test.ok) {
            EXPECT_NE(error.find(std::string("\"") + test.typed + "\""), std::string::npos) << error;
        }
    }
}

TEST(SheetInput, DoubtfulValuesAreFarFromTheTargetOfTheColumnsLayers) {
    CBauleistung work;
    work.Soll_Deckschicht = 4;
    work.Soll_Abi1 = 8;
    // The target is the sum over the mask's layers, DS 4 + BS 8 = 12 for Decke, and a mask that
    // includes TS1 gives 0 rather than DS's 4.
    EXPECT_FLOAT_EQ(MessTypeTarget(work, kLayerDS), 4);
    EXPECT_FLOAT_EQ(MessTypeTarget(work, kPackageDecke), 12);
    EXPECT_FLOAT_EQ(MessTypeTarget(work, kLayerDS | kLayerTS1), 0) << "TS1 has no target";
    struct Case {
        float value;
        float target;
        const char* reason; // start; "" when not doubtful
    } cases[] = {
        {4.0f, 4, ""},
        {1.2f, 4, ""}, // exactly 0.3 times
        {1.1f, 4, "Zweifelhafter Wert: 1,1 cm ist weniger als 30 % der Solldicke 4,0 cm"},
        {12.0f, 4, ""},
        {12.1f, 4, "Zweifelhafter Wert: 12,1 cm ist mehr als das Dreifache"},
        {101.0f, 0, "Zweifelhafter Wert: 101,0 cm ist dicker als 100,0 cm"},
        {50.0f, 0, ""},
        {-1.0f, 4, ""}, // missing
        {0.0f, 4, ""},
    };
    for (const Case& test : cases) {
        const std::string reason = DoubtfulReason(test.value, test.target);
        // As above, only the start of the reason is compared, and the next line requires it to be
        // empty exactly when none is expected.
        EXPECT_EQ(reason.substr(0, std::string(test.reason).size()), test.reason) << test.value;
        EXPECT_EQ(reason.empty(), *test.reason == '\0') << test.value;
    }
}

} // namespace
} // namespace veltrona
