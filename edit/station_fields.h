// How the number fields of the construction-work and object dialogs rewrite their text when
// they lose the focus: stations in the work's notation, the spacing, target thicknesses and
// the texture depth.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrona {

// Stations are held in km; the gauge files and reports are built for less than 10000 km.
inline constexpr double kStationLimitKm = 10000;

// The value of a field text with "," or "." as decimal mark; text that is no number, and
// values that are not finite, give 0. "-0" gives 0, so it never shows as "-0".
double ReadFieldNumber(std::string_view text);

// Start or end of the construction work: "," and "+" become ".", blanks go, and the number is
// written back as a station of the notation. Empty text stays empty. nullopt when the value
// is 10000 km or more (or as far below zero): the caller restores the text it had before.
std::optional<std::string> RewriteWorkStation(std::string_view text, int notation);

// Start or end of an object: profile numbers as "%d" (0 or less empties the field), else the
// normalised text (1+23 is km 1 + 023) as a station of the notation. Empty stays empty.
std::string RewriteObjectStation(std::string_view text, int notation);

// A station text written again in another notation (plus and decimal change); empty stays
// empty.
std::string ConvertStationText(std::string_view text, int notation);

// The station of a text as the OK checks read it (normalised first).
float ReadStationText(std::string_view text);

// Spacing of measuring points in m: "%d" of the whole value; 0 or less empties the field. The
// column holds 16 bits, so larger values become 32767 instead of wrapping around.
std::string RewriteSpacing(std::string_view text);

// Target thickness (cm) and texture depth (mm): "%.1f"; 0 or less empties the field.
std::string RewriteThickness(std::string_view text);

// "%.1f" of a stored thickness above 0, else empty.
std::string ThicknessText(float value);

} // namespace veltrona
