// The position schemes ("Lage zur Achse") that come with every database: the four that the
// levelling import knows. A construction work cannot be stored without a scheme, so a file
// whose list is empty would leave a first user without a way to store one.
#pragma once

#include <array>
#include <string_view>

namespace veltrona {

class CDatabase;

inline constexpr std::array<std::string_view, 4> kLevellingSchemes = {
    "li ; re", "li ; mi ; re", "li ; mi1 ; mi2 ; re", "re1 ; re2 ; re3 ; re4"};

// Whether a scheme text is one of the four the levelling import reads.
bool IsLevellingSchemeText(std::string_view text);

// Adds the four schemes (IDs 0 to 3) when the list holds no scheme at all; a list with entries
// stays as it is. Returns whether they were added. Throws CEngineError.
bool AddSchemesWhereNone(CDatabase& db);

} // namespace veltrona
