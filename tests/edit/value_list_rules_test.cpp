/*
 * These tests check the text rules behind the value-list editing: normalising position lists,
 * strictly reading regulation numbers and writing them back, width checks in characters, and
 * choosing the smallest free id.
 */
#include "edit/value_list_rules.h"

#include <gtest/gtest.h>

namespace veltrona {

TEST(ValueListRules, PositionNamesAreTrimmedAndJoinedWithBlanks) {
    // Each part is trimmed and the parts are joined with " ; ", so an empty part leaves two blanks
    // between the separators.
    const std::pair<const char*, const char*> cases[] = {
        {"li;mi ;  re", "li ; mi ; re"},
        {"  links  ", "links"},
        {"li;;re", "li ;  ; re"}, // an empty position stays a position
        {"", ""},
        {"li ; mi ; re", "li ; mi ; re"},
    };
    for (const auto& [typed, normalised] : cases)
        EXPECT_EQ(NormalizeLZA(typed), normalised) << typed;
}

TEST(ValueListRules, RegulationNumbersAreReadStrictly) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Blank input reads as 0. Either decimal mark is accepted below 1000, but signs, units,
    // exponents, nan and a second separator are refused.
    const Case cases[] = {
        {"", true, 0},           {"  ", true, 0},    {"2,5", true, 2.5f}, {"10.0", true, 10},
        {"999,9", true, 999.9f}, {"1000", false, 0}, {"-1", false, 0},    {"2,5 cm", false, 0},
        {"zwei", false, 0},      {"1e3", false, 0},  {"nan", false, 0},   {"1,2,3", false, 0},
    };
    for (const Case& c : cases) {
        // The start value of -7 shows that blank input really writes 0.
        float value = -7;
        std::string message;
        EXPECT_EQ(ParseRegulationNumber(c.text, value, message), c.ok) << c.text;
        if (c.ok)
            EXPECT_FLOAT_EQ(value, c.value) << c.text;
        else
            EXPECT_FALSE(message.empty()) << c.text;
    }
    EXPECT_EQ(RegulationNumberText(2.5f), "2.5");
    // Zero and negative values give no text, matching blank input reading as 0.
    EXPECT_EQ(RegulationNumberText(0), "");
    EXPECT_EQ(RegulationNumberText(-3), "");
}

TEST(ValueListRules, WidthsCountCharactersAndNewIdsFillTheFirstGap) {
    // Width is counted in characters, so the umlaut counts once.
    EXPECT_EQ(TooLongMessage("Lübeck", 6), "");
    EXPECT_NE(TooLongMessage("Lübeck!", 6), "");
    EXPECT_EQ(SmallestUnusedId({}), 0);
    // 0, 1 and 2 are taken, so 3 is the first gap; with {1, 2}, 0 is free.
    EXPECT_EQ(SmallestUnusedId({4, 1, 0, 2}), 3);
    EXPECT_EQ(SmallestUnusedId({1, 2}), 0);
}

} // namespace veltrona
