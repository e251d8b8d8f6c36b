/*
 * Turns typed field texts into values and back into display text. Numbers are read through
 * CKonvert::ParseNumber, with non-finite results read as 0 and -0 as 0, and stations are
 * normalized and clamped to what a float holds. Each Rewrite function returns the text a field
 * should show, empty for a value it rejects. Only RewriteWorkStation reports an unreadable or
 * out-of-range station, as nullopt.
 */
#include "edit/station_fields.h"

#include "eval/konvert.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace veltrona {

double ReadFieldNumber(std::string_view text) {
    const double value = CKonvert::ParseNumber(text);
    if (!std::isfinite(value))
        return 0;
    return value + 0.0; // -0 becomes 0
}

namespace {

// A number too long for a double reads as 0; its digits tell it from a real 0.
bool ReadsBeyondRange(std::string_view text) {
    for (char c : text) {
        // A nonzero digit before the first tab or character at or above 'A' shows that the 0 came
        // from written digits: "12" gives true, while "0,0" gives false.
        if (c == '\t' || static_cast<unsigned char>(c) >= 'A')
            break;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> RewriteWorkStation(std::string_view text, int notation) {
    if (text.empty())
        return std::string{};
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text) {
        // Commas and plus signs become dots and spaces vanish, so "1 + 200" is read as 1.200.
        if (c == ',' || c == '+')
            c = '.';
        if (c != ' ')
            cleaned.push_back(c);
    }
    const double value = CKonvert::ParseNumber(cleaned);
    // The negated comparison also rejects NaN.
    if (!(std::fabs(value) < kStationLimitKm) || (value == 0 && ReadsBeyondRange(cleaned)))
        return std::nullopt;
    return CKonvert::StationText(static_cast<float>(value + 0.0), notation);
}

namespace {

// A station value that a float holds and "%.3f" writes in a few characters.
float ClampedStation(double value) {
    constexpr double limit = 1e9;
    if (!std::isfinite(value))
        return 0;
    // Clamps to ±1e9; adding 0.0 turns -0 into 0.
    return static_cast<float>(std::fmax(-limit, std::fmin(limit, value)) + 0.0);
}

std::string Normalized(std::string_view text) {
    std::string normalized(text);
    CKonvert::NormalizeStationText(normalized);
    return normalized;
}

} // namespace

float ReadStationText(std::string_view text) {
    return ClampedStation(ReadFieldNumber(Normalized(text)));
}

std::string RewriteObjectStation(std::string_view text, int notation) {
    if (text.empty())
        return {};
    if (notation == kProfileNumber) {
        // Profile numbers are truncated to whole numbers; 0 or below gives an empty field.
        const int value = CKonvert::TruncToInt(ReadFieldNumber(text));
        return value <= 0 ? std::string{} : CKonvert::Int(value);
    }
    return CKonvert::FormatStation(ReadStationText(text), notation, 3);
}

std::string ConvertStationText(std::string_view text, int notation) {
    if (text.empty())
        return {};
    // Unlike RewriteObjectStation, this keeps 0 and negative profile numbers.
    if (notation == kProfileNumber)
        return CKonvert::Int(CKonvert::TruncToInt(ReadFieldNumber(text)));
    return CKonvert::FormatStation(ReadStationText(text), notation, 3);
}

std::string RewriteSpacing(std::string_view text) {
    const int value = CKonvert::TruncToInt(ReadFieldNumber(text));
    if (value <= 0)
        return {};
    // Capped at the int16 maximum, 32767.
    return CKonvert::Int(std::min<int>(value, std::numeric_limits<std::int16_t>::max()));
}

std::string RewriteThickness(std::string_view text) {
    const double value = ReadFieldNumber(text);
    // A float holds the value; anything beyond is no thickness anyone measures.
    if (value <= 0 || value > std::numeric_limits<float>::max())
        return {};
    return CKonvert::Fixed(static_cast<float>(value), 1);
}

std::string ThicknessText(float value) {
    // 0 and below show empty, the same values RewriteThickness rejects.
    return value > 0 ? CKonvert::Fixed(value, 1) : std::string{};
}

} // namespace veltrona
