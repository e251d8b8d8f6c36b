// CKonvert: stations, number and measured-value texts, dates, device stations.
#include "core/records.h"
#include "eval/konvert.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace veltrona {
namespace {

struct StationCase {
    float value;
    int notation;
    int decimals;
    const char* text;
};

class FormatStationTest : public ::testing::TestWithParam<StationCase> {};

TEST_P(FormatStationTest, WritesTheNotation) {
    const auto& c = GetParam();
    EXPECT_EQ(CKonvert::FormatStation(c.value, c.notation, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatStationTest,
    ::testing::Values(StationCase{1.234f, 0, 3, "1 + 234"}, StationCase{1.234f, 1, 3, "1,234"},
                      StationCase{12.0f, 2, 3, "12"}, StationCase{12.9f, 2, 3, "12"},
                      StationCase{0.5f, 0, 3, "0 + 500"}, StationCase{0.5f, 1, 0, "0,5"},
                      StationCase{0.5f, 1, -4, "0,5"}, StationCase{1.2345678f, 1, 7, "1,235"},
                      StationCase{1.2345678f, 0, 2, "1 + 23"}, StationCase{0.0f, 0, 3, "0 + 000"},
                      StationCase{-0.5f, 1, 3, "-0,500"}, StationCase{3e10f, 2, 3, "2147483647"}));

struct NormalizeCase {
    const char* in;
    const char* out;
};

class NormalizeStationTextTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeStationTextTest, PreparesForReading) {
    std::string text = GetParam().in;
    CKonvert::NormalizeStationText(text);
    EXPECT_EQ(text, GetParam().out);
}

// The metres of the plus form are padded to three digits, so "1 + 23" reads as 1.023 and "0 + 05"
// as 0.005. Parentheses go and a comma becomes a point. A text with two points is left as it is.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeStationTextTest,
                         ::testing::Values(NormalizeCase{"1 + 23", "1.023"}, NormalizeCase{"1+234", "1.234"},
                                           NormalizeCase{"(1,5)", "1.5"}, NormalizeCase{"12", "12"},
                                           NormalizeCase{"1,2345", "1.2345"}, NormalizeCase{"", ""},
                                           NormalizeCase{"1.23.4", "1.23.4"},
                                           NormalizeCase{"0 + 05", "0.005"}));

// The text is read and then written again in the given notation. A text that cannot be read
// becomes station 0, so "abc" turns into "0,000".
TEST(ReformatStationTextTest, RewritesInTheNotation) {
    std::string text = "1+23";
    CKonvert::ReformatStationText(text, 0, 3);
    EXPECT_EQ(text, "1 + 023");
    text = "1 + 234";
    CKonvert::ReformatStationText(text, 1, 3);
    EXPECT_EQ(text, "1,234");
    text = "12,7";
    CKonvert::ReformatStationText(text, 2, 3);
    EXPECT_EQ(text, "12");
    text = "abc";
    CKonvert::ReformatStationText(text, 1, 3);
    EXPECT_EQ(text, "0,000");
}

// StationText always uses three decimals. Notation defaults to 1. PlusNotation gives 0, and
// ProfilNr gives 2 even when PlusNotation is also set.
TEST(StationTextTest, ThreeDecimalsOrProfileNumber) {
    EXPECT_EQ(CKonvert::StationText(1.234f, 0), "1 + 234");
    EXPECT_EQ(CKonvert::StationText(1.234f, 1), "1,234");
    EXPECT_EQ(CKonvert::StationText(17.0f, 2), "17");
    EXPECT_EQ(CKonvert::StationText(0.05f, 1), "0,050");
    CBauleistung work;
    EXPECT_EQ(CKonvert::Notation(work), 1);
    work.PlusNotation = true;
    EXPECT_EQ(CKonvert::Notation(work), 0);
    work.ProfilNr = true;
    EXPECT_EQ(CKonvert::Notation(work), 2);
}

TEST(StationOrSameTest, SecondEqualStationIsAQuote) {
    // previous is updated through the reference. Starting from kNoPreviousStation makes the first
    // station print in full, and a repeat of the same station prints as a quote mark.
    float previous = CKonvert::kNoPreviousStation;
    EXPECT_EQ(CKonvert::StationOrSame(1.2f, previous, 1), "1,200");
    EXPECT_EQ(CKonvert::StationOrSame(1.2f, previous, 1), "\"");
    EXPECT_EQ(CKonvert::StationOrSame(1.3f, previous, 0), "1 + 300");
    EXPECT_EQ(previous, 1.3f);
}

struct ParseCase {
    const char* text;
    double value;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsPointOrComma) {
    EXPECT_DOUBLE_EQ(CKonvert::ParseNumber(GetParam().text), GetParam().value);
}

// Only a leading number is read: spaces first, then one sign, then digits with a point or comma.
// Reading stops at the first other character, so "1e5" gives 1, "1.234.5" gives 1.234 and a tab
// ends "12". "+-2", "x1" and "* 4.5" give 0.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumberTest,
                         ::testing::Values(ParseCase{"4,80 cm", 4.8}, ParseCase{"", 0}, ParseCase{"4.8", 4.8},
                                           ParseCase{"  -3,25", -3.25}, ParseCase{"+2.5", 2.5},
                                           ParseCase{"+-2", 0}, ParseCase{"x1", 0}, ParseCase{"1e5", 1},
                                           ParseCase{"12\t34", 12}, ParseCase{"* 4.5", 0},
                                           ParseCase{".5", 0.5}, ParseCase{"3,", 3},
                                           ParseCase{"1.234.5", 1.234}, ParseCase{"7 x SD", 7},
                                           ParseCase{"-", 0}));

struct MeasuredCase {
    const char* text;
    float value;
    bool hasText;
};

class ParseMeasuredValueTest : public ::testing::TestWithParam<MeasuredCase> {};

TEST_P(ParseMeasuredValueTest, KeepsOneDecimal) {
    // hasText starts opposite to the expected value, so passing proves that ParseMeasuredValue
    // wrote it.
    bool hasText = !GetParam().hasText;
    EXPECT_EQ(CKonvert::ParseMeasuredValue(GetParam().text, hasText), GetParam().value);
    EXPECT_EQ(hasText, GetParam().hasText);
}

// Values are cut, not rounded, to one decimal: "3,27" gives 3.2 and "0.05" gives 0. "#" gives -1.
// Any non-empty text sets hasText, even when the value is 0 as for "-2" or "abc".
INSTANTIATE_TEST_SUITE_P(Cases, ParseMeasuredValueTest,
                         ::testing::Values(MeasuredCase{"3,27", 3.2f, true}, MeasuredCase{"#", -1.0f, true},
                                           MeasuredCase{"", 0.0f, false}, MeasuredCase{"-2", 0.0f, true},
                                           MeasuredCase{"4.1", 4.1f, true}, MeasuredCase{"abc", 0.0f, true},
                                           MeasuredCase{"12,99", 12.9f, true},
                                           MeasuredCase{"0.05", 0.0f, true}));

TEST(ParseMeasuredValueTest, EveryOneDecimalTextReadsBackExactly) {
    // Every text from "0,0" to "9999,9" must equal i/10 exactly, so cutting to one decimal never
    // loses a tenth through float error, for example "4,1" becoming 4.0.
    for (int i = 0; i < 100000; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%d,%d", i / 10, i % 10);
        ASSERT_EQ(CKonvert::ParseMeasuredValue(text), static_cast<float>(i) / 10) << text;
    }
}

TEST(MeasuredValueTextTest, HashForMissingEmptyForNone) {
    // -1 writes "#", while 0 and other negative values write nothing. RawValueText uses three
    // decimals and also writes nothing for 0 or a negative value.
    EXPECT_EQ(CKonvert::MeasuredValueText(-1), "#");
    EXPECT_EQ(CKonvert::MeasuredValueText(0), "");
    EXPECT_EQ(CKonvert::MeasuredValueText(-0.5f), "");
    EXPECT_EQ(CKonvert::MeasuredValueText(3.25f), "3.2"); // 3.25 is exact: printf rounds the tie to even
    EXPECT_EQ(CKonvert::MeasuredValueText(3.35f), "3.3"); // 3.35f is 3.3499999046
    EXPECT_EQ(CKonvert::RawValueText(102.3456), "102.346");
    EXPECT_EQ(CKonvert::RawValueText(0), "");
    EXPECT_EQ(CKonvert::RawValueText(-1), "");
}

// The number texts must be those of C's printf in the "C" locale, ties included.
TEST(NumberTextTest, FixedAndGeneralEqualPrintfInTheCLocale) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any(-100000, 100000);
    for (int i = 0; i < 200000; ++i) {
        double value = any(random);
        // Every third value is narrowed to float, and every third is a multiple of 1/8000. That
        // grid contains halfway values such as 0.125 and 2.5, so rounding ties get tested.
        if (i % 3 == 1)
            value = static_cast<float>(value / 1000);
        if (i % 3 == 2)
            value = static_cast<double>(random() % 2000000) / 8000; // exact ties
        for (int decimals = 0; decimals <= 3; ++decimals) {
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
            // Fixed must match "%.*f" for 0 to 3 decimals, and General must match "%g".
            ASSERT_EQ(CKonvert::Fixed(value, decimals), expected) << value;
        }
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", value);
        ASSERT_EQ(CKonvert::General(value), expected) << value;
    }
    // Ties round to even, as printf does: 0.125 becomes 0.12 and 2.5 becomes 2. Capped puts "* "
    // in front of one decimal.
    EXPECT_EQ(CKonvert::Fixed(0.125, 2), "0.12");
    EXPECT_EQ(CKonvert::Fixed(2.5, 0), "2");
    EXPECT_EQ(CKonvert::Capped(4.8f), "* 4.8");
    EXPECT_EQ(CKonvert::Int(-12), "-12");
}

// A German LC_NUMERIC must change neither the texts written nor the numbers read.
TEST(NumberTextTest, IndependentOfTheProcessLocale) {
    // The locale name is copied before any change so it can be restored. Several names are tried
    // because systems name the German locale differently, and the test is skipped when none
    // exists.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool german = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252"})
        german = german || std::setlocale(LC_NUMERIC, name) != nullptr;
    if (!german)
        GTEST_SKIP() << "no German locale installed";
    // A German LC_NUMERIC would make printf write a comma, but these expectations demand a point.
    EXPECT_EQ(CKonvert::Fixed(3.25, 2), "3.25");
    EXPECT_EQ(CKonvert::FormatStation(1.234f, 0, 3), "1 + 234");
    EXPECT_DOUBLE_EQ(CKonvert::ParseNumber("4.80"), 4.8);
    EXPECT_DOUBLE_EQ(CKonvert::ParseNumber("4,80"), 4.8);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DateTextTest, LocalTimeTwoDigitDayAndMonth) {
    const char* old = std::getenv("TZ");
    // TZ is saved, set to central European rules and applied with tzset so local time uses it. The
    // old value, or its absence, is restored at the end.
    const std::string saved = old ? old : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // DateText turns 0 into a fixed date, while EnteredDateText turns 0 into an empty text.
    EXPECT_EQ(CKonvert::DateText(0), "01.01.2000");
    EXPECT_EQ(CKonvert::DateText(1709247600), "01.03.2024"); // 2024-02-29 23:00 UTC is 1 March in Germany
    EXPECT_EQ(CKonvert::DateText(1704067200), "01.01.2024");
    // A date somebody enters: none entered is no date.
    EXPECT_EQ(CKonvert::EnteredDateText(0), "");
    EXPECT_EQ(CKonvert::EnteredDateText(1709247600), "01.03.2024");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DeviceStationTest, KilometresAndMetres) {
    // The text written has no space between "km" and the metres. Reading accepts it with or
    // without that space, "km" alone or a bare number, and divides the metres by 1000 (50 m gives
    // 0.05). Empty or unreadable text gives 0.
    EXPECT_EQ(CKonvert::DeviceStationText(2, 50), "2 km50 m");
    EXPECT_FLOAT_EQ(CKonvert::DeviceStation("2 km 50 m"), 2.05f);
    EXPECT_EQ(CKonvert::DeviceStation("2 km50 m"), 2.05f);
    EXPECT_EQ(CKonvert::DeviceStation("2 km"), 2.0f);
    EXPECT_EQ(CKonvert::DeviceStation("2"), 2.0f);
    EXPECT_EQ(CKonvert::DeviceStation(""), 0.0f);
    EXPECT_EQ(CKonvert::DeviceStation("x"), 0.0f);
    EXPECT_GT(CKonvert::DeviceStation("99999999999 km 5 m"), 2e6f); // clamped, no overflow
    // The sort key is the km padded to four digits, then the metres padded to three, then the two
    // texts: "0002" + "050" + "R" + "1".
    EXPECT_EQ(CKonvert::DeviceSortKey(2, 50, "R", "1"), "0002050R1");
}

TEST(TruncToIntTest, DefinedForEveryValue) {
    // TruncToInt cuts toward zero, saturates at the int limits and turns NaN into 0.
    EXPECT_EQ(CKonvert::TruncToInt(3.9), 3);
    EXPECT_EQ(CKonvert::TruncToInt(-3.9), -3);
    EXPECT_EQ(CKonvert::TruncToInt(1e300), 2147483647);
    EXPECT_EQ(CKonvert::TruncToInt(-1e300), -2147483647 - 1);
    EXPECT_EQ(CKonvert::TruncToInt(std::nan("")), 0);
}

} // namespace
} // namespace veltrona
