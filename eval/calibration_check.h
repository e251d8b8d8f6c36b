// Whether a sheet's gauge was calibrated too long before the measurement (more than 12 months
// between the last calibration and the sheet's date), or nobody said when. Only a hint;
// nothing is refused.
#pragma once

#include "core/records.h"

#include <map>
#include <optional>
#include <string>

namespace veltrona {

class CDb;

struct SCalendarDate {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to the month's length
    auto operator<=>(const SCalendarDate&) const = default;
};

// A last-calibration text as users write it: "dd.mm.yyyy", "mm/yyyy" or "yyyy-mm-dd" (day and
// month with one or two digits, blanks around allowed). "mm/yyyy" reads as the month's last
// day, the latest the text allows, so that a month-only text never warns too early. Anything
// else, or a date that does not exist, is no date.
std::optional<SCalendarDate> ReadCalibrationDate(const std::string& text);

// measured lies more than 12 months after calibration (29 February + 12 months is 28 February).
bool IsCalibrationOverdue(const SCalendarDate& calibration, const SCalendarDate& measured);

enum class CalibrationState {
    Ok,      // calibrated in time, or a device text that is no date (the user knows it)
    Overdue, // more than 12 months before the sheet's date
    Missing, // no device text and no LastKalDate
};

// The sheet's last calibration is the device's text when the device has one, otherwise the
// sheet's LastKalDate (0: nobody entered one); the measurement date is the sheet's
// aufgestellt_am (0: none, so never overdue). device may be null (no device chosen).
CalibrationState CalibrationStateOf(const CAufmassblatt& sheet, const CGeraetetyp* device);

// The warning line for a state; nullptr for Ok.
const char* CalibrationWarning(CalibrationState state);

// Checks many sheets of one database: the device records are read once.
class CCalibrationCheck {
public:
    explicit CCalibrationCheck(CDb& db);
    CalibrationState StateOf(const CAufmassblatt& sheet) const;

private:
    std::map<int, CGeraetetyp> m_devices; // by Geraetetyp_ID
};

// The warning lines of the sheet editor, the selection view and the sheet list of the command line.
inline constexpr const char* kCalibrationOverdueText =
    "Letzte Kalibrierung liegt mehr als 12 Monate vor dem Messdatum.";
inline constexpr const char* kCalibrationMissingText = "Kein Kalibrierdatum angegeben.";

} // namespace veltrona
