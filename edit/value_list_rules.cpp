/*
 * Rules shared by the value-list drafts. These are splitting and rejoining LZA texts, showing and
 * reading the regulation numbers with a comma accepted as decimal mark, length checks in
 * characters, the smallest free ID and a case-insensitive order. The functions keep no state of
 * their own; only ParseNonNegativeNumber resets and reads errno.
 */
#include "edit/value_list_rules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace veltrona {

namespace {

// Only spaces are trimmed, and a text of nothing but spaces gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

// Each ';'-piece is trimmed, and the pieces are joined with " ; ". Example: "a;b ; c" gives "a ; b
// ; c". Empty pieces are kept, so "a;;b" gives "a ;  ; b".
std::string NormalizeLZA(std::string_view text) {
    std::string result;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        const std::string_view piece =
            Trim(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (start > 0)
            result += " ; ";
        result += piece;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return result;
}

std::string RegulationNumberText(float value) {
    // Zero, negatives and NaN show as empty.
    if (!(value > 0))
        return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

bool ParseRegulationNumber(std::string_view text, float& value, std::string& message) {
    return ParseNonNegativeNumber(text, kRegulationNumberMax, value, message);
}

bool ParseNonNegativeNumber(std::string_view text, double max, float& value, std::string& message) {
    std::string clean(Trim(text));
    if (clean.empty()) {
        value = 0;
        return true;
    }
    // Only digits, '.', '-' and '+' are let through, so "1e3" is refused. The whole text has to be
    // read, so "1.2.3" fails. Overflow and underflow set errno and fail as well.
    std::replace(clean.begin(), clean.end(), ',', '.');
    const bool onlyNumberCharacters = std::all_of(clean.begin(), clean.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+';
    });
    char* end = nullptr;
    errno = 0;
    const double parsed = onlyNumberCharacters ? std::strtod(clean.c_str(), &end) : 0.0;
    if (!onlyNumberCharacters || end != clean.c_str() + clean.size() || errno != 0 ||
        !std::isfinite(parsed)) {
        message = "\"" + std::string(Trim(text)) + "\" ist keine gültige Zahl!\n";
        return false;
    }
    // Both bounds are allowed. The limit is shown with a comma, so 99.5 appears as "99,5".
    if (parsed < 0 || parsed > max) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%.10g", max);
        std::string shown = limit;
        std::replace(shown.begin(), shown.end(), '.', ',');
        message = "Bitte geben Sie eine Zahl zwischen 0 und " + shown + " ein!\n";
        return false;
    }
    value = static_cast<float>(parsed);
    return true;
}

size_t CharacterCount(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Counts UTF-8 characters, so the two bytes of "ä" count as one.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80; // continuation bytes do not count
    }));
}

std::string TooLongMessage(std::string_view text, int size) {
    // A size of 0 or less means no limit.
    if (size <= 0 || CharacterCount(text) <= static_cast<size_t>(size))
        return {};
    return "Der Text ist zu lang: höchstens " + std::to_string(size) + " Zeichen sind erlaubt!\n";
}

// Walks the IDs in ascending order and moves on only on an exact hit. Examples: {0,1,3} gives 2,
// {1,2} gives 0 and an empty list gives 0. Duplicates and negative IDs do no harm.
int SmallestUnusedId(const std::vector<int>& ids) {
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    int candidate = 0;
    for (int id : sorted)
        if (id == candidate)
            ++candidate;
    return candidate;
}

// Compares byte by byte after tolower. A shorter text that is a prefix comes first, so "ab" sorts
// before "abc" and "Abc" equals "abc".
int CompareListText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace veltrona
