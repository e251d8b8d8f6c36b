// Money in whole cents, computed from the exact decimal values of the texts it is made of and
// rounded half up at the cent, so that an exact half cent never rounds by the accident of a
// double's last bit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrona {

// A wide integer for products of several hundredths; GCC and Clang have it built in.
__extension__ typedef __int128 WideInt;

// The value of a text with at most two decimals (a "%.2f" or "%.1f" text read back, an
// entered price or area), in hundredths; finer digits round half up. Clamped far beyond any
// real figure so that a damaged value cannot overflow what is computed from it.
std::int64_t HundredthsOf(double shownValue);
// The same for a text; an empty text is 0.
std::int64_t HundredthsOf(std::string_view text);

// numerator / denominator rounded half up (half away from zero for a negative quotient);
// 0 when the denominator is not positive.
std::int64_t DivideHalfUp(WideInt numerator, WideInt denominator);

// "%.2f" of a number of cents.
std::string CentsText(std::int64_t cents);
// CentsText above 0, else empty.
std::string PositiveCentsText(std::int64_t cents);

} // namespace veltrona
