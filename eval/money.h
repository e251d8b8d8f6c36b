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
// A stored single-precision thickness in thousandths, rounded half up: thicknesses carry a
// third decimal (device depths, archives), and money must not drop it.
std::int64_t ThousandthsOf(float storedValue);

// A single-value shortfall: a limit at hundredths less a line's stored thickness at thousandths.
std::int64_t ShortfallThousandths(std::int64_t limitHundredths, float storedValue);
// "%.2f" of a number of thousandths, or "%.3f" when a thousandth is left, so that a printed
// shortfall is the one the money was computed from.
std::string ThousandthsText(std::int64_t thousandths);

// numerator / denominator rounded half up (half away from zero for a negative quotient);
// 0 when the denominator is not positive.
std::int64_t DivideHalfUp(WideInt numerator, WideInt denominator);

// "%.2f" of a number of cents.
std::string CentsText(std::int64_t cents);
// CentsText above 0, else empty.
std::string PositiveCentsText(std::int64_t cents);

} // namespace veltrona
