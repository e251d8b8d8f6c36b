// Reading text as the C library reads it in the "C" locale, without a locale or a library
// call: what stored texts and device files were written with and must be read back with.
#pragma once

#include <cstddef>
#include <string_view>

namespace veltrona {

// White space as isspace() of the "C" locale.
constexpr bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One "%d" conversion as sscanf makes it: white space, an optional sign, digits. pos moves
// past the white space, and past the number when there is one. A number that does not fit
// an int reads as INT_MIN or INT_MAX and sets overflow (when given). False without digits.
bool ScanInt(std::string_view text, std::size_t& pos, int& value, bool* overflow = nullptr);

} // namespace veltrona
