// Whether a sheet's gauge was calibrated too long before the measurement: more than 12 months
// between the last calibration and the sheet's date. Only a hint; nothing is refused.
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

// The sheet's last calibration is the device's text when the device has one (a text that is
// no date gives no warning), otherwise the sheet's LastKalDate (0: none); the measurement
// date is the sheet's aufgestellt_am (0: none). device may be null (no device chosen).
bool IsCalibrationOverdue(const CAufmassblatt& sheet, const CGeraetetyp* device);

// Checks many sheets of one database: the device records are read once.
class CCalibrationCheck {
public:
    explicit CCalibrationCheck(CDb& db);
    bool IsOverdue(const CAufmassblatt& sheet) const;

private:
    std::map<int, CGeraetetyp> m_devices; // by Geraetetyp_ID
};

// The warning line of the sheet editor and the selection view.
inline constexpr const char* kCalibrationOverdueText =
    "Letzte Kalibrierung liegt mehr als 12 Monate vor dem Messdatum.";

} // namespace veltrona
