// The place that a new sheet, the compensation dialog and the evaluation's place-and-date
// dialog propose, so that a user types a construction work's place once.
#pragma once

#include <string>

namespace veltrona {

class CDb;
struct CBauleistung;

// Where the place goes; each falls back to its own default place first.
enum class PlaceUse { Sheet, Evaluation, Compensation };

// The place to show: the evaluation's or compensation's own stored place (a new sheet has
// none); else the work's last used place, which is the place given with the latest date
// among its sheets, its evaluation and its compensation (on equal dates a sheet before the
// evaluation before the compensation, the later sheet first); else the defaults' place for
// use, then the other default place. Blank places count as none.
std::string ProposedPlace(CDb& db, const CBauleistung& work, PlaceUse use);

// The most characters of the evaluation's and the compensation's place: their printouts
// centre it with ", den " and the date under "Ort/Datum:", and the line must stay inside the
// page even in capitals.
inline constexpr int kPrintedPlaceMaxCharacters = 40;

} // namespace veltrona
