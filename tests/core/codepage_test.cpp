// Windows-1252 at file boundaries.
#include "core/codepage.h"

#include <gtest/gtest.h>

namespace veltrona {
namespace {

TEST(CodepageTest, ConvertsBothWays) {
    struct Case {
        std::string cp1252;
        std::string utf8;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"\xe4\xf6\xfc\xdf", "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f"},             // äöüß
        {"\x80", "\xe2\x82\xac"},                                             // euro sign
        {"\x96", "\xe2\x80\x93"},                                             // en dash, not a C1 control
        {"\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"}, // undefined bytes pass through
        {"\xb2", "\xc2\xb2"},                                                 // ²
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(CodepageTest, WhatCannotBeWrittenBecomesAQuestionMark) {
    EXPECT_EQ(Utf8ToCp1252("a\xe2\x88\x9a"
                           "b"),
              "a?b");                                 // square root sign
    EXPECT_EQ(Utf8ToCp1252("\xf0\x9f\x98\x80"), "?"); // emoji
    EXPECT_EQ(Utf8ToCp1252("x\xc3"), "x?");           // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xff\xfe"), "??");
}

// What an archive saved again by an editor as UTF-8 holds is valid; what the program's own
// Windows-1252 files hold beyond ASCII almost never is.
TEST(CodepageTest, ValidUtf8IsTellingOnlyWellFormedSequences) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"Stra\xC3\x9F"
         "e Nord/S\xC3\xBC"
         "d",
         true},                                  // Straße Nord/Süd
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", true}, // euro sign, emoji
        {"\xEF\xBB\xBF", true},                  // byte-order mark
        {"Stra\xDF"
         "e",
         false}, // Windows-1252: ß before a letter
        {"S\xFC"
         "d",
         false},
        {"Ma\xDF", false},           // cut at the end
        {"\xC3\xBC\xFC", false},     // good, then bad
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong, three bytes
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\x80", false},     // continuation byte alone
        {"\xE2\x82", false}, // cut sequence
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidUtf8(text), valid) << ::testing::PrintToString(text);
}

} // namespace
} // namespace veltrona
