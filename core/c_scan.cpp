/*
 * Implements the sscanf-style "%d" scan declared in the header, using only character tests and
 * integer arithmetic.
 */
#include "core/c_scan.h"

#include <algorithm>
#include <limits>

namespace veltrona {

bool ScanInt(std::string_view text, std::size_t& pos, int& value, bool* overflow) {
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    std::size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    // A lone sign is no number. The result is false and pos stays after the white space, before
    // the sign.
    if (p >= text.size() || text[p] < '0' || text[p] > '9')
        return false;
    // Digits past the range of an int only keep the number out of range.
    constexpr long long kBeyond = static_cast<long long>(std::numeric_limits<int>::max()) + 2;
    // The cap is INT_MAX + 2, so a capped value that is then negated still lies below INT_MIN.
    // "-2147483649" therefore flags overflow, while "-2147483648" reads exactly.
    long long number = 0;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
        number = std::min(number * 10 + (text[p] - '0'), kBeyond);
    if (negative)
        number = -number;
    const long long clamped =
        std::clamp<long long>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (overflow != nullptr && clamped != number)
        *overflow = true;
    value = static_cast<int>(clamped);
    pos = p;
    return true;
}

} // namespace veltrona
