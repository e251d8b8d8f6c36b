// CKonvert: the text conversions of stations, measured values, numbers and dates.
// Every number text is written as C's printf writes it in the "C" locale and read with a
// point or a comma, whatever the process locale is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrona {

struct CBauleistung;

// Station notation codes.
enum StationNotation : int { kPlusNotation = 0, kDecimalNotation = 1, kProfileNumber = 2 };

class CKonvert {
public:
    // --- numbers as text ("C" locale, as printf writes them) ----------------------------------
    static std::string Fixed(double value, int decimals); // "%.*f"
    static std::string General(double value);             // "%g"
    static std::string Int(long long value);              // "%d"
    static std::string Capped(double value);              // "* %.1f" (value set by a special rule)
    // Truncation toward zero as C's (int) cast does, but defined for every input: NaN gives 0
    // and values outside int are clamped (the cast would be undefined there).
    static int TruncToInt(double value);
    // A stored single-precision thickness is below a limit when it is smaller at hundredths,
    // both rounded half up: 3.6 held as 3.5999999 is not below "3.60", nor 3.3 below 4.4 × 0.75.
    static bool BelowAtHundredths(double value, double limit);
    // value rounded half up to hundredths, as a whole number of hundredths.
    static double Hundredths(double value);

    // --- stations ------------------------------------------------------------------------------
    // ProfilNr gives 2, else PlusNotation gives 0, else 1.
    static int Notation(bool profilNr, bool plusNotation);
    static int Notation(const CBauleistung& work);
    // value in km (or a profile number); decimals are clamped to 1..3 except for profile numbers.
    static std::string FormatStation(float value, int notation, int decimals);
    // ","/"+" become ".", "(", ")" and blanks go, and "1.23" becomes "1.023" (km 1 + 23 m).
    static void NormalizeStationText(std::string& text);
    static void ReformatStationText(std::string& text, int notation, int decimals);
    // A station of a construction work, measuring point or object with 3 decimals.
    static std::string StationText(float value, int notation);
    // '"' when station equals previous exactly; otherwise previous = station and the station
    // with 3 decimals. previous starts at kNoPreviousStation for each evaluation.
    static constexpr float kNoPreviousStation = -999999.0f;
    static std::string StationOrSame(float station, float& previous, int notation);

    // --- numbers and measured values from text ---------------------------------------------------
    // The value of a text with "." or "," as decimal mark; reading stops at a tab or at the
    // first character at or above 'A' (a unit such as " cm" is ignored). Unreadable: 0.
    static double ParseNumber(std::string_view text);
    // "#" gives -1 (missing); otherwise one decimal is kept by truncation, negative gives 0.
    // hasText tells whether the text was not empty.
    static float ParseMeasuredValue(std::string_view text, bool& hasText);
    static float ParseMeasuredValue(std::string_view text);
    // "%.1f" above 0, "#" for exactly -1, else empty.
    static std::string MeasuredValueText(float value);
    // Levelling heights (m): "%.3lf" above 0, else empty.
    static std::string RawValueText(double value);

    // --- dates -----------------------------------------------------------------------------
    // "%d.%m.%Y" in local time; 0 stands for 1 January 2000 (946684800).
    static std::string DateText(std::int64_t seconds);
    // A date somebody enters (a calibration, the date an evaluation is signed): 0 means nobody
    // did, and a record must not claim one, so it is empty; otherwise as DateText.
    static std::string EnteredDateText(std::int64_t seconds);

    // --- stations of device files ----------------------------------------------------------
    static std::string DeviceStationText(int km, int m); // "%d km%d m"
    // Reads "%d km%d m" as sscanf matches it from the left: with fewer than two numbers m is 0
    // (and km 0 with none). A number that does not fit 32 bits reads as the nearest one that
    // does, and the result is false.
    static bool ParseDeviceStation(std::string_view text, int& km, int& m);
    static float DeviceStation(std::string_view text); // (km × 1000 + m) / 1000
    // Sort key "%04d%03d%s%s" of km, m and two further texts of the point.
    static std::string DeviceSortKey(int km, int m, std::string_view text1, std::string_view text2);
};

} // namespace veltrona
