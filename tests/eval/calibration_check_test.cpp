// The calibration warning: which texts read as dates, where 12 months end, and which date of
// the sheet and its device counts.
#include "eval/calibration_check.h"

#include <ctime>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Local midday, as the date pickers store a day.
std::int64_t Seconds(int year, int month, int day) {
    // mktime reads the fields as local time, and tm_isdst of -1 lets it choose summer or winter
    // time itself. Placing the moment at 12:00 keeps a one-hour shift from moving it onto a
    // neighbouring day.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// Accepted forms are dd.mm.yyyy (one-digit parts and surrounding spaces allowed), mm/yyyy, and
// yyyy-mm-dd. mm/yyyy reads as the last day of that month, so "2/2024" gives 29 February because
// 2024 is a leap year. A two-digit year, an impossible day such as 31.02, month 13, extra text or
// a trailing dot, and the year-first slash form all give nullopt.
TEST(CalibrationCheck, TextsReadAsDatesOnlyInTheThreeForms) {
    struct Case {
        const char* text;
        std::optional<SCalendarDate> date;
    };
    const Case cases[] = {
        {"14.03.2024", SCalendarDate{2024, 3, 14}},
        {" 1.3.2024 ", SCalendarDate{2024, 3, 1}},
        {"03/2024", SCalendarDate{2024, 3, 31}},
        {"2/2024", SCalendarDate{2024, 2, 29}},
        {"2024-03-14", SCalendarDate{2024, 3, 14}},
        {"", std::nullopt},
        {"jährlich", std::nullopt},
        {"März 2024", std::nullopt},
        {"14.03.24", std::nullopt},
        {"31.02.2024", std::nullopt},
        {"13/2024", std::nullopt},
        {"2024-3-14 geprüft", std::nullopt},
        {"14.03.2024.", std::nullopt},
        {"2024/03", std::nullopt},
    };
    // The text is streamed into the failure message so that a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(ReadCalibrationDate(c.text), c.date) << c.text;
}

TEST(CalibrationCheck, WarnsWhenTwelveMonthsBeforeTheSheetsDateArePastOrNobodyGaveADate) {
    constexpr CalibrationState ok = CalibrationState::Ok;
    constexpr CalibrationState overdue = CalibrationState::Overdue;
    constexpr CalibrationState missing = CalibrationState::Missing;
    struct Case {
        const char* name;
        std::string deviceText; // empty: the sheet's LastKalDate counts
        std::int64_t lastKalDate;
        std::int64_t measured;
        CalibrationState state;
    };
    // The cases show the rules. A measured date of 0 never warns, even with an old picker date. A
    // non-empty device text replaces LastKalDate, and an unreadable one gives Ok rather than
    // Missing. The limit is the same calendar day twelve months on: 15.06.2024 stays Ok through
    // 15.06.2025 and is Overdue on 16.06.2025. 06/2024 counts from 30.06.2024, so 30.06.2025 is
    // still Ok. From 29.02.2024 the limit falls on 28.02.2025.
    const Case cases[] = {
        {"no date at all", "", 0, Seconds(2025, 6, 1), missing},
        {"no date and no sheet date", "", 0, 0, missing},
        {"no sheet date", "", Seconds(2020, 1, 1), 0, ok},
        {"picker, 11 months", "", Seconds(2024, 6, 15), Seconds(2025, 5, 15), ok},
        {"picker, 13 months", "", Seconds(2024, 6, 15), Seconds(2025, 7, 15), overdue},
        {"picker, 12 months to the day", "", Seconds(2024, 6, 15), Seconds(2025, 6, 15), ok},
        {"picker, 12 months and a day", "", Seconds(2024, 6, 15), Seconds(2025, 6, 16), overdue},
        {"dd.mm.yyyy, 11 months", "15.06.2024", 0, Seconds(2025, 5, 15), ok},
        {"dd.mm.yyyy, 13 months", "15.06.2024", 0, Seconds(2025, 7, 15), overdue},
        {"mm/yyyy counts to the month's end", "06/2024", 0, Seconds(2025, 6, 30), ok},
        {"mm/yyyy, 13 months", "06/2024", 0, Seconds(2025, 7, 1), overdue},
        {"yyyy-mm-dd, 13 months", "2024-06-15", 0, Seconds(2025, 7, 15), overdue},
        {"29 February", "29.02.2024", 0, Seconds(2025, 3, 1), overdue},
        {"29 February, 12 months", "29.02.2024", 0, Seconds(2025, 2, 28), ok},
        {"the device's text wins over an old picker date", "15.06.2024", Seconds(2019, 1, 1),
         Seconds(2025, 5, 15), ok},
        {"an unreadable text gives no warning", "beim Hersteller", Seconds(2019, 1, 1), Seconds(2025, 5, 15),
         ok},
        {"an unreadable text is still a text", "beim Hersteller", 0, Seconds(2025, 5, 15), ok},
    };
    // Each case builds a fresh sheet and device, so no field carries over from the case before.
    for (const Case& c : cases) {
        CAufmassblatt sheet;
        sheet.LastKalDate = c.lastKalDate;
        sheet.aufgestellt_am = c.measured;
        CGeraetetyp device;
        device.Lastcalib = c.deviceText;
        EXPECT_EQ(CalibrationStateOf(sheet, &device), c.state) << c.name;
    }
    // With no device record, only LastKalDate decides. A 2020 date against a 2025 measurement is
    // Overdue, and 0 is Missing.
    CAufmassblatt sheet;
    sheet.LastKalDate = Seconds(2020, 1, 1);
    sheet.aufgestellt_am = Seconds(2025, 1, 1);
    EXPECT_EQ(CalibrationStateOf(sheet, nullptr), overdue) << "a sheet without a device record";
    sheet.LastKalDate = 0;
    EXPECT_EQ(CalibrationStateOf(sheet, nullptr), missing) << "a sheet without a device record";

    // Only Overdue and Missing have a text. Ok yields a null pointer, which callers can test to
    // show nothing.
    EXPECT_STREQ(CalibrationWarning(overdue),
                 "Letzte Kalibrierung liegt mehr als 12 Monate vor dem Messdatum.");
    EXPECT_STREQ(CalibrationWarning(missing), "Kein Kalibrierdatum angegeben.");
    EXPECT_EQ(CalibrationWarning(ok), nullptr);
}

} // namespace
} // namespace veltrona
