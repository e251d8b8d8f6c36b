// The evaluation's own edits of stored data: the remark of a measuring point and the place
// and date of the evaluation printout, each written as one batch.
#pragma once

#include "edit/edit_result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrona {

class CDb;

inline constexpr int kRemarkMaxChars = 50;

// A remark as it may be stored: control characters (line breaks, tabs) would break the
// one-line printout and the spreadsheet table, so they become blanks; at most 50
// characters (UTF-8 code points, never a broken sequence).
std::string CleanRemark(std::string_view text);

// Stores the remark in the measured row (sheetId, lfdNr), from which the evaluation reads
// it (when the line has one), and in the construction work's measuring point of that
// running number.
EditResult StoreRemark(CDb& db, int workId, int sheetId, float lfdNr, const std::string& remark);

// Stores Auswertungsort and Auswertungsdatum (seconds since 1970) in the construction work.
EditResult StorePlaceDate(CDb& db, int workId, const std::string& place, std::int32_t date);

} // namespace veltrona
