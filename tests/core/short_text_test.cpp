/*
 * Checks CShortText, a text type with room for short texts inside the record, and EnumFlags, a set
 * of flags indexed by an enumeration. The text tests send texts at and across both room limits
 * through construction, copy, move, self-assignment and clear, then grow a vector of them. The
 * flag test sets and clears single flags through the mutable and the const index operator and pins
 * the packed size of the flags.
 */
#include "core/enum_array.h"
#include "core/short_text.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace veltrona {

enum class Farbe { Rot, Gruen, Blau };
// kEnumCount gives EnumFlags and kAll the number of Farbe values. The specialization sits in
// veltrona, outside the unnamed namespace, because a variable template must be specialized in its
// own namespace.
template <> inline constexpr int kEnumCount<Farbe> = 3;

namespace {

// Texts on both sides of the in-record room (7 bytes for 8, 15 for 16), NUL bytes and the
// empty text come back byte for byte through copies, moves and assignments.
TEST(ShortTextTest, KeepsEveryTextThroughCopiesAndMoves) {
    // The text with the NUL is built with an explicit length of 3, since construction from the
    // literal alone would stop at the NUL; 300 characters exceed both rooms.
    const std::vector<std::string> texts = {"",
                                            "\"",
                                            "1234567",
                                            "12345678",
                                            "links",
                                            "0 + 123.456",
                                            "123456789012345",
                                            "1234567890123456",
                                            std::string("a\0b", 3),
                                            std::string(300, 'x')};
    for (const std::string& text : texts) {
        // The trace shows the size instead of the text, which may hold a NUL or run to 300
        // characters.
        SCOPED_TRACE(text.size());
        CShortText<8> small(text);
        CShortText<16> wide(text);
        EXPECT_EQ(small.View(), text);
        EXPECT_EQ(wide.View(), text);
        EXPECT_EQ(small.size(), text.size());
        EXPECT_EQ(small.empty(), text.empty());

        CShortText<8> copy(small);
        CShortText<8> moved(std::move(small));
        EXPECT_EQ(copy.View(), text);
        EXPECT_EQ(moved.View(), text);
        EXPECT_TRUE(small.empty()); // what was moved from is left empty

        // Starts with a text longer than either room, so assigning the short copy moves from
        // storage outside the record back into the record.
        CShortText<8> assigned("vorher, lang genug für den Heap");
        assigned = copy;
        EXPECT_EQ(assigned.View(), text);
        // The view points into assigned's own storage, so this assigns the text to itself through
        // an aliasing view.
        assigned = std::string_view(assigned); // its own text
        EXPECT_EQ(assigned.View(), text);
        assigned = std::move(moved);
        EXPECT_EQ(assigned.View(), text);
        assigned.clear();
        EXPECT_TRUE(assigned.empty());
    }
}

// A list of them grows (moving every element) without losing a text.
TEST(ShortTextTest, ListsGrowWithoutLosingTexts) {
    std::vector<CShortText<8>> list;
    // Lengths cycle from 0 to 19, so short and long texts alternate, and 1000 elements make the
    // vector reallocate and move them several times.
    for (int i = 0; i < 1000; ++i)
        list.emplace_back(std::string(static_cast<std::size_t>(i % 20), static_cast<char>('a' + i % 26)));
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(list[static_cast<std::size_t>(i)].View(),
                  std::string(static_cast<std::size_t>(i % 20), static_cast<char>('a' + i % 26)));
}

TEST(EnumFlagsTest, EachFlagIsSetAndClearedAlone) {
    EnumFlags<Farbe> flags;
    for (Farbe f : kAll<Farbe>)
        EXPECT_FALSE(flags[f]);
    flags[Farbe::Gruen] = true;
    flags[Farbe::Blau] = true;
    flags[Farbe::Blau] = false;
    const EnumFlags<Farbe>& read = flags;
    EXPECT_FALSE(read[Farbe::Rot]);
    EXPECT_TRUE(read[Farbe::Gruen]);
    EXPECT_FALSE(read[Farbe::Blau]);
    // Three flags are packed into a single byte.
    EXPECT_EQ(sizeof flags, 1U);
}

} // namespace
} // namespace veltrona
