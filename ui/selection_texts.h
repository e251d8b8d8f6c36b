// The texts of the selection view that do not depend on widgets: the information on the
// selected project and construction work, the "Eingaben" column, and the schemes of
// "Lage zur Achse" a levelling file can be imported into.
#pragma once

#include "core/records.h"

#include <string>
#include <vector>

namespace veltrona {

// "AG: ...\r\nAN: ...\r\n" and, with remarks, "\r\nBemerkungen:\r\n" and the remarks.
std::string ProjectInfoText(const std::string& client, const std::string& contractor,
                            const std::string& remarks);

// Start and end station lines, aligned on the separator, and the remarks.
std::string WorkInfoText(const CBauleistung& work);

// Pads the text whose separator ("+" in plus notation, "," in decimal notation) stands
// further left with leading blanks until both stand at the same position, so the two lines
// line up in a fixed-pitch font. Profile numbers are left as they are.
void AlignStationTexts(std::string& start, std::string& end, int notation);

// The work information with, after the station lines, the lines that name the sheets (by
// their numbers) whose gauge was last calibrated more than 12 months before the measurement,
// and those without any calibration date; unchanged when there are none.
std::string WithCalibrationNote(const std::string& workInfo, const std::vector<int>& overdue,
                                const std::vector<int>& missing);

// The names of the sheet's measurement types that are not 0, each followed by one blank.
std::string EingabenText(const CAufmassblatt& sheet);

// Levelling files know four schemes of positions across the road; only these exact texts.
bool IsLevellingScheme(const std::string& lzaText);

} // namespace veltrona
