#include "eval/money.h"

#include "eval/konvert.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace veltrona {

namespace {

// A billion in any currency, square metres or centimetres, in hundredths: far beyond every
// real figure, small enough that a product of three such numbers and a factor stays inside a
// WideInt.
constexpr double kLimit = 1e11;

} // namespace

std::int64_t HundredthsOf(double shownValue) {
    if (std::isnan(shownValue))
        return 0;
    const double hundredths = CKonvert::Hundredths(shownValue);
    if (hundredths > kLimit)
        return static_cast<std::int64_t>(kLimit);
    if (hundredths < -kLimit)
        return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(hundredths);
}

std::int64_t HundredthsOf(std::string_view text) {
    return text.empty() ? 0 : HundredthsOf(CKonvert::ParseNumber(text));
}

std::int64_t DivideHalfUp(WideInt numerator, WideInt denominator) {
    if (denominator <= 0)
        return 0;
    const bool negative = numerator < 0;
    const WideInt magnitude = negative ? -numerator : numerator;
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
