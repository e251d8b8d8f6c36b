// Reading a price or an area that the user typed: "," or "." as the decimal mark, at most
// the given maximum, never negative. What cannot be read gives the German message that the
// dialog shows before it puts the focus back on the field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrona {

struct SNumberInput {
    std::int64_t hundredths = 0; // the value rounded half up at the hundredth; 0 for an empty text
    std::string message;         // empty when the text was read
    bool Ok() const { return message.empty(); }
    // The value as a stored single-precision column holds it.
    float Value() const { return static_cast<float>(static_cast<double>(hundredths) / 100); }
};

// Largest price and area accepted: a single-precision column still holds every hundredth of
// them exactly enough to print them back unchanged.
inline constexpr std::int64_t kMaxPriceHundredths = 9999999; // 99999,99
inline constexpr std::int64_t kMaxAreaHundredths = 99999999; // 999999,99

// Blanks around the number are ignored; an empty text is 0.
SNumberInput ReadNumberInput(std::string_view text, std::int64_t maxHundredths);

} // namespace veltrona
