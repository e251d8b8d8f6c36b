// The questions before a project, construction work or sheet is deleted name what goes with
// it, so that a click on the wrong row is noticed before "Ja": "Baumaßnahme 'X' mit
// 3 Bauleistungen, 12 Aufmaßblättern und 1.240 Messwerten löschen?".
#pragma once

#include <cstdint>
#include <string>

namespace veltrona {

class CDb;

// What a deletion takes with it. Measured values are the filled value cells of the rows
// (a "#" for a missing value counts: it was typed too).
struct SDeletionScope {
    std::int64_t works = 0;
    std::int64_t sheets = 0;
    std::int64_t values = 0;
};

SDeletionScope ProjectScope(CDb& db, int projectId);
SDeletionScope WorkScope(CDb& db, int workId);
SDeletionScope SheetScope(CDb& db, int sheetId);

// "Baumaßnahme 'X' mit 3 Bauleistungen, 12 Aufmaßblättern und 1.240 Messwerten löschen?";
// what counts 0 is left out ("Baumaßnahme 'X' löschen?"). what: "Baumaßnahme 'X'".
std::string DeletionQuestion(const std::string& what, const SDeletionScope& scope);

// 1240 as "1.240".
std::string GroupedCount(std::int64_t count);

} // namespace veltrona
