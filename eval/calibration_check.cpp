/*
 * Parses the last-calibration texts users type into calendar dates, turns stored second counts
 * into local dates, and decides whether a sheet's measurement lies more than 12 months after its
 * last calibration. CalibrationStateOf takes the device's Lastcalib text when there is one and the
 * sheet's LastKalDate otherwise, then compares it with the sheet's aufgestellt_am.
 * CCalibrationCheck moves every device record from the database into a map keyed by ID once, so
 * StateOf only needs a lookup per sheet. CalibrationWarning turns the resulting state into the
 * warning text.
 */
#include "eval/calibration_check.h"

#include "core/db.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace veltrona {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // kDays is indexed by month - 1, so month must already be 1 to 12; Checked tests the range
    // before it calls this, and ReadCalibrationDate does the same for "mm/yyyy".
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads digits as one number of minDigits to maxDigits digits, then the separator (none at
// the end); moves pos past both.
bool ReadNumber(const std::string& text, size_t& pos, size_t minDigits, size_t maxDigits, char separator,
                int& value) {
    const size_t start = pos;
    value = 0;
    // Reading stops after maxDigits digits even if more follow, so "123." with a maximum of 2
    // reads 12 and then fails on the '3' where the separator should be.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
           pos - start < maxDigits)
        value = value * 10 + (text[pos++] - '0');
    if (pos - start < minDigits)
        return false;
    // With no separator the number must end the text, so any trailing character rejects the
    // format.
    if (separator == '\0')
        return pos == text.size();
    if (pos >= text.size() || text[pos] != separator)
        return false;
    ++pos;
    return true;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<SCalendarDate> Checked(int year, int month, int day) {
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return SCalendarDate{year, month, day};
}

std::optional<SCalendarDate> DateOf(std::int64_t seconds) {
    // 0 stands for no date entered, which callers treat as no date rather than as the epoch.
    if (seconds == 0)
        return std::nullopt;
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // The local time zone decides the calendar day; tm_year counts from 1900 and tm_mon from 0,
    // hence the offsets.
    if (!localtime_r(&time, &local))
        return std::nullopt;
    return SCalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace

std::optional<SCalendarDate> ReadCalibrationDate(const std::string& input) {
    const std::string text = Trimmed(input);
    int day = 0, month = 0, year = 0;
    size_t pos = 0;
    // The formats are tried in turn, with pos reset before each. A text that matches one
    // syntactically but names no real day, such as "31.02.2024", returns nullopt at once and is
    // not tried against the later formats.
    if (ReadNumber(text, pos, 1, 2, '.', day) && ReadNumber(text, pos, 1, 2, '.', month) &&
        ReadNumber(text, pos, 4, 4, '\0', year))
        return Checked(year, month, day);
    pos = 0;
    if (ReadNumber(text, pos, 1, 2, '/', month) && ReadNumber(text, pos, 4, 4, '\0', year)) {
        if (month < 1 || month > 12)
            return std::nullopt;
        // "02/2024" becomes 29.02.2024, the last day of that month.
        return Checked(year, month, DaysInMonth(year, month));
    }
    pos = 0;
    if (ReadNumber(text, pos, 4, 4, '-', year) && ReadNumber(text, pos, 1, 2, '-', month) &&
        ReadNumber(text, pos, 1, 2, '\0', day))
        return Checked(year, month, day);
    return std::nullopt;
}

bool IsCalibrationOverdue(const SCalendarDate& calibration, const SCalendarDate& measured) {
    const int year = calibration.year + 1;
    // The day is cut to the length of the same month one year later: 29.02.2024 gives a due date
    // of 28.02.2025. A measurement on 28.02.2025 is in time, and one on 01.03.2025 is overdue,
    // because the defaulted comparison orders by year, then month, then day.
    const SCalendarDate dueBy{year, calibration.month,
                              std::min(calibration.day, DaysInMonth(year, calibration.month))};
    return measured > dueBy;
}

CalibrationState CalibrationStateOf(const CAufmassblatt& sheet, const CGeraetetyp* device) {
    const bool deviceText = device && !device->Lastcalib.empty();
    // Missing only when neither source exists; a device text that is not a date still counts as
    // given.
    if (!deviceText && sheet.LastKalDate == 0)
        return CalibrationState::Missing;
    const std::optional<SCalendarDate> measured = DateOf(sheet.aufgestellt_am);
    // A device text that does not parse gives no date, and the sheet then reads Ok; there is no
    // fallback to LastKalDate.
    const std::optional<SCalendarDate> calibration =
        deviceText ? ReadCalibrationDate(device->Lastcalib) : DateOf(sheet.LastKalDate);
    return measured && calibration && IsCalibrationOverdue(*calibration, *measured)
               ? CalibrationState::Overdue
               : CalibrationState::Ok;
}

const char* CalibrationWarning(CalibrationState state) {
    switch (state) {
    case CalibrationState::Overdue:
        return kCalibrationOverdueText;
    case CalibrationState::Missing:
        return kCalibrationMissingText;
    case CalibrationState::Ok:
        break;
    }
    return nullptr;
}

CCalibrationCheck::CCalibrationCheck(CDb& db) {
    for (CGeraetetyp& device : db.All<CGeraetetyp>())
        m_devices.emplace(device.Geraetetyp_ID, std::move(device));
}

CalibrationState CCalibrationCheck::StateOf(const CAufmassblatt& sheet) const {
    const auto device = m_devices.find(sheet.GeraeteTyp_ID);
    // A sheet whose device ID is not in the map is judged as if no device were chosen.
    return CalibrationStateOf(sheet, device == m_devices.end() ? nullptr : &device->second);
}

} // namespace veltrona
