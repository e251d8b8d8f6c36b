/*
 * Converts displayed doubles, typed texts and stored float thicknesses into integer hundredths or
 * thousandths, and turns integer amounts back into text. A NaN becomes 0 and every converted value
 * is clamped to ±kLimit, so later WideInt products start from bounded inputs; DivideHalfUp rounds
 * such products to whole units and CentsText prints the cents.
 */
#include "eval/money.h"

#include "eval/konvert.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace veltrona {

namespace {

// A billion in any currency, square metres or centimetres in hundredths (a hundred million in
// thousandths): far beyond every real figure, small enough that a product of three such numbers and a factor
// stays inside a WideInt.
constexpr double kLimit = 1e11;

// Callers filter NaN first, because a NaN fails both comparisons and would reach the cast.
std::int64_t Clamped(double whole) {
    if (whole > kLimit)
        return static_cast<std::int64_t>(kLimit);
    if (whole < -kLimit)
        return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(whole);
}

} // namespace

std::int64_t HundredthsOf(double shownValue) {
    return std::isnan(shownValue) ? 0 : Clamped(CKonvert::Hundredths(shownValue));
}

std::int64_t ThousandthsOf(float storedValue) {
    const double value = storedValue;
    // The float is widened to double before scaling; adding 0.5 before floor rounds an exact half
    // upward.
    return std::isnan(value) ? 0 : Clamped(std::floor(value * 1000 + 0.5));
}

std::int64_t ShortfallThousandths(std::int64_t limitHundredths, float storedValue) {
    // The limit is scaled by 10 to thousandths: a limit of 450 hundredths and a stored 4.123 give
    // 4500 - 4123 = 377.
    return limitHundredths * 10 - ThousandthsOf(storedValue);
}

std::string ThousandthsText(std::int64_t thousandths) {
    const double value = static_cast<double>(thousandths) / 1000;
    return CKonvert::Fixed(value, thousandths % 10 == 0 ? 2 : 3);
}

std::int64_t HundredthsOf(std::string_view text) {
    return text.empty() ? 0 : HundredthsOf(CKonvert::ParseNumber(text));
}

std::int64_t DivideHalfUp(WideInt numerator, WideInt denominator) {
    if (denominator <= 0)
        return 0;
    const bool negative = numerator < 0;
    const WideInt magnitude = negative ? -numerator : numerator;
    // Adding one denominator to twice the magnitude rounds half up: 5/2 gives (10+2)/4 = 3 and 7/4
    // gives (14+4)/8 = 2; the sign is restored afterwards, so -5/2 gives -3.
    WideInt rounded = (2 * magnitude + denominator) / (2 * denominator);
    if (rounded > INT64_MAX)
        rounded = INT64_MAX;
    return static_cast<std::int64_t>(negative ? -rounded : rounded);
}

std::string CentsText(std::int64_t cents) {
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(cents + 1)) + 1 : static_cast<std::uint64_t>(cents);
    char text[40];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    return text;
}

std::string PositiveCentsText(std::int64_t cents) {
    return cents > 0 ? CentsText(cents) : std::string{};
}

} // namespace veltrona
