// The small text rules of the value-list dialogs: position-name normalisation, the number
// fields of the regulation tables, column widths and the choice of a new entry's ID.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrona {

// What a blank entry shows, and what a new entry of some lists starts with.
inline constexpr std::string_view kLeer = "<leer>";

// Splits at ";", trims blanks from every piece and joins with " ; ":
// "li;mi ;  re" becomes "li ; mi ; re".
std::string NormalizeLZA(std::string_view text);

// A limit or percentage of a regulation row: "%.1f", empty when not above 0.
std::string RegulationNumberText(float value);
// Reads a typed limit or percentage: "," or "." as decimal mark, empty means 0. Letters,
// negative or absurdly large values fail with a German message instead of becoming 0.
bool ParseRegulationNumber(std::string_view text, float& value, std::string& message);
inline constexpr double kRegulationNumberMax = 999.9;
// The same for any number from 0 to max (a lot area, max kAreaMax m²).
bool ParseNonNegativeNumber(std::string_view text, double max, float& value, std::string& message);
inline constexpr double kAreaMax = 99999999;

// Number of characters (not bytes) of a UTF-8 text.
size_t CharacterCount(std::string_view utf8);
// Empty when text fits a column of size characters, else the refusal message.
std::string TooLongMessage(std::string_view text, int size);

// The smallest number from 0 upward that no ID of the list uses.
int SmallestUnusedId(const std::vector<int>& ids);

// Text order of the lists: ASCII letters compare without case, as the database sorted.
int CompareListText(std::string_view a, std::string_view b);

} // namespace veltrona
