/*
 * Formats and parses numbers, stations, measured values, dates and device-file stations without
 * depending on the locale. Output goes through std::to_chars and input through ReadNumberPrefix on
 * std::from_chars, so "." is the decimal mark internally. Input also accepts ",", and
 * decimal-notation stations print with it. Station texts pass through NormalizeStationText and
 * FormatStation in profile-number, decimal or plus notation.
 */
#include "eval/konvert.h"

#include "core/c_scan.h"
#include "core/records.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace veltrona {

namespace {

// std::to_chars with a precision is specified as printf in the "C" locale, so the texts
// are those of "%.*f" and "%g" whatever LC_NUMERIC says.
std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[400]; // "%.3f" of DBL_MAX needs 313 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // A failed conversion gives an empty text.
    if (result.ec != std::errc{})
        return {};
    return std::string(buffer, result.ptr);
}

// The number at the start of text as strtod/strtof read it (leading white space, an optional
// sign, digits with "." as decimal mark); 0 when there is none or it is out of range.
template <class T> T ReadNumberPrefix(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    // std::from_chars takes no leading '+', so it is skipped here; "+-" then reads 0, as strtod
    // would.
    if (pos < text.size() && text[pos] == '+') {
        ++pos;
        if (pos < text.size() && text[pos] == '-')
            return 0;
    }
    T value = 0;
    const char* first = text.data() + pos;
    // from_chars skips no white space, hence the loop above. Text that is not a number, or is out
    // of range, sets ec and gives 0.
    const auto result = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc{})
        return 0;
    return value;
}

} // namespace

// --- numbers as text -----------------------------------------------------------------------

std::string CKonvert::Fixed(double value, int decimals) {
    return ToChars(value, std::chars_format::fixed, decimals);
}

std::string CKonvert::General(double value) {
    return ToChars(value, std::chars_format::general, 6);
}

std::string CKonvert::Int(long long value) {
    return std::to_string(value);
}

std::string CKonvert::Capped(double value) {
    return "* " + Fixed(value, 1);
}

int CKonvert::TruncToInt(double value) {
    // NaN gives 0 and values beyond int saturate; anything else truncates toward zero, so -2.7
    // gives -2.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double CKonvert::Hundredths(double value) {
    // The result counts whole hundredths, rounded half up: 1.234 gives floor(123.9) = 123.
    return std::floor(value * 100 + 0.5);
}

bool CKonvert::BelowAtHundredths(double value, double limit) {
    // Both sides are rounded before comparing, so 1.996 against a limit of 2.0 gives 200 and 200
    // and is not below.
    return Hundredths(value) < Hundredths(limit);
}

// --- stations ------------------------------------------------------------------------------

int CKonvert::Notation(bool profilNr, bool plusNotation) {
    if (profilNr)
        return kProfileNumber;
    return plusNotation ? kPlusNotation : kDecimalNotation;
}

int CKonvert::Notation(const CBauleistung& work) {
    return Notation(work.ProfilNr, work.PlusNotation);
}

std::string CKonvert::FormatStation(float value, int notation, int decimals) {
    if (notation == kProfileNumber)
        return Int(TruncToInt(value));
    // decimals is clamped to 1 to 3; a profile number above always prints as a whole number.
    if (decimals <= 0)
        decimals = 1;
    else if (decimals > 3)
        decimals = 3;
    std::string text = Fixed(value, decimals);
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        // With 12.345, decimal notation gives "12,345" and plus notation gives "12 + 345".
        if (notation == kDecimalNotation)
            text[point] = ',';
        else if (notation == kPlusNotation)
            text.replace(point, 1, " + ");
    }
    return text;
}

void CKonvert::NormalizeStationText(std::string& text) {
    std::string result;
    result.reserve(text.size() + 1);
    for (char c : text) {
        // "12 + 34" becomes "12.34", and because exactly two digits follow the point, a '0' is
        // inserted, giving "12.034".
        if (c == ',' || c == '+')
            c = '.';
        if (c == '(' || c == ')' || c == ' ')
            continue;
        result.push_back(c);
    }
    const size_t point = result.find('.');
    if (point != std::string::npos && result.size() - point - 1 == 2)
        result.insert(point + 1, 1, '0');
    text = std::move(result);
}

void CKonvert::ReformatStationText(std::string& text, int notation, int decimals) {
    if (notation == kProfileNumber) {
        text = Int(TruncToInt(ParseNumber(text)));
        return;
    }
    NormalizeStationText(text);
    // Only the number at the front of the normalized text is used; anything after it is ignored.
    text = FormatStation(ReadNumberPrefix<float>(text), notation, decimals);
}

std::string CKonvert::StationText(float value, int notation) {
    if (notation == kProfileNumber)
        return Int(TruncToInt(value));
    std::string text = Fixed(value, 6); // "%f"
    // The six-digit text is reformatted to three decimals; every notation other than plus goes
    // through the decimal one.
    ReformatStationText(text, notation == kPlusNotation ? kPlusNotation : kDecimalNotation, 3);
    return text;
}

std::string CKonvert::StationOrSame(float station, float& previous, int notation) {
    // Exact float equality gives a ditto mark and leaves previous unchanged. Otherwise previous
    // becomes this station, so a caller should start previous at a value no station has.
    if (station == previous)
        return "\"";
    previous = station;
    return FormatStation(station, notation, 3);
}

// --- numbers and measured values from text ---------------------------------------------------

double CKonvert::ParseNumber(std::string_view text) {
    std::string copy;
    copy.reserve(text.size());
    for (char c : text) {
        // Reading stops at a tab or at any byte from 'A' up, including every byte of 0x80 or more:
        // "3,5 cm" is read as "3.5 ", which gives 3.5.
        if (c == '\t' || static_cast<unsigned char>(c) >= 'A')
            break;
        copy.push_back(c == ',' ? '.' : c);
    }
    return ReadNumberPrefix<double>(copy);
}

float CKonvert::ParseMeasuredValue(std::string_view text, bool& hasText) {
    hasText = !text.empty();
    if (text.empty())
        return 0;
    // "#" is the only way to get -1, because negative numbers are clamped to 0 below;
    // MeasuredValueText writes -1 back as "#".
    if (text == "#")
        return -1;
    // ParseNumber accepts "," as well; one decimal is kept by truncation (3.27 gives 3.2).
    const float value = static_cast<float>(TruncToInt(ParseNumber(text) * 10)) / 10;
    return value < 0 ? 0 : value;
}

float CKonvert::ParseMeasuredValue(std::string_view text) {
    bool hasText = false;
    return ParseMeasuredValue(text, hasText);
}

std::string CKonvert::MeasuredValueText(float value) {
    // 0 and negatives other than -1 give an empty text.
    if (value > 0)
        return Fixed(value, 1);
    if (value == -1)
        return "#";
    return {};
}

std::string CKonvert::RawValueText(double value) {
    return value > 0 ? Fixed(value, 3) : std::string();
}

// --- dates -----------------------------------------------------------------------------------

std::string CKonvert::DateText(std::int64_t seconds) {
    if (seconds == 0)
        seconds = 946684800; // 1 January 2000
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &time) != 0)
        return {};
#else
    // localtime_s returns an error number, while localtime_r returns null on failure; the Windows
    // branch also takes its arguments in the other order.
    if (!localtime_r(&time, &local))
        return {};
#endif
    char buffer[64];
    // strftime returns 0 when the text does not fit, which would leave the result empty.
    const size_t length = std::strftime(buffer, sizeof buffer, "%d.%m.%Y", &local);
    return std::string(buffer, length);
}

std::string CKonvert::EnteredDateText(std::int64_t seconds) {
    return seconds == 0 ? std::string() : DateText(seconds);
}

// --- stations of device files ------------------------------------------------------------------

std::string CKonvert::DeviceStationText(int km, int m) {
    // km 12, m 345 gives "12 km345 m".
    return Int(km) + " km" + Int(m) + " m";
}

bool CKonvert::ParseDeviceStation(std::string_view text, int& km, int& m) {
    km = 0;
    m = 0;
    size_t pos = 0;
    bool overflow = false;
    // The return value reports only an overflow: text without a leading number gives true with
    // both values 0.
    if (!ScanInt(text, pos, km, &overflow))
        return true;
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    // Without "km" after the number, only km is kept and m stays 0.
    if (text.substr(pos, 2) != "km")
        return !overflow;
    pos += 2;
    int metres = 0;
    if (ScanInt(text, pos, metres, &overflow))
        m = metres;
    return !overflow;
}

float CKonvert::DeviceStation(std::string_view text) {
    int km = 0;
    int m = 0;
    ParseDeviceStation(text, km, m);
    // The sum is formed in long long so km * 1000 cannot overflow int; 12 km 345 m gives 12.345.
    // The parse result is ignored, so an overflow still yields whatever was read.
    return static_cast<float>(static_cast<long long>(km) * 1000 + m) / 1000.0f;
}

std::string CKonvert::DeviceSortKey(int km, int m, std::string_view text1, std::string_view text2) {
    char buffer[32];
    // Zero padding makes the keys sort as text in station order while km stays from 0 to 9999 and
    // m from 0 to 999: 12 km 5 m gives "0012005".
    std::snprintf(buffer, sizeof buffer, "%04d%03d", km, m); // integers: no locale enters
    std::string key(buffer);
    key.append(text1);
    key.append(text2);
    return key;
}

} // namespace veltrona
