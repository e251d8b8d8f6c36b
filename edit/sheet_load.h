// Loading a measurement sheet for the editor, without widgets: the construction work, the
// sheet (or a new one proposed after the existing sheets or in a gap between them), the
// bounds of its station range, the work's objects and positions, and the stored rows.
#pragma once

#include "edit/sheet_draft.h"

#include <string>
#include <vector>

namespace veltrona {

class CDb;

struct SSheetLoad {
    bool loaded = false;        // false: the work or the sheet could not be read
    bool isNew = false;         // the sheet did not exist (sheet id -1)
    bool noStationLeft = false; // a new sheet finds no free station: "Keine Stationsnummern mehr frei"
    SSheetContext context;      // work, sheet (types cleared for missing layers), objects, positions
    std::vector<CMessung> rows; // the sheet's stored rows with station and position, by LfdNr
    float lowerBound = 0;       // the sheet's start may not go below this station
    float upperBound = 0;       // nor its end above this one
    float highestLfdNr = 0;     // the largest running number among the stored rows
    std::vector<CMesspunktSatz> rowPoints; // the measuring point of each of rows (same index)

    // The index in rows of the stored row with this running number; -1 when there is none.
    int StoredIndex(float lfdNr) const;
};

inline constexpr const char* kNoStationLeft = "Keine Stationsnummern mehr frei";

// sheetId -1 proposes a new sheet of work workId.
SSheetLoad LoadSheetForEditing(CDb& db, int workId, int sheetId);

// A station moved by one step of the work and cut to the notation's three decimals.
float StepStation(const SSheetContext& context, float station, int steps);
// A station typed into the start or end field: read, held within the bounds (start is raised
// to the lower, end lowered to the upper bound), and written back in the work's notation. A
// text that names no station is refused: ok false, and note says why. A station moved to its
// bound says so in note.
struct SBoundedStation {
    bool ok = false;
    float station = 0;
    std::string text; // the station in the work's notation
    std::string note;
};
SBoundedStation ReadBoundedStation(const SSheetContext& context, const std::string& text, float lower,
                                   float upper, bool isStart);

} // namespace veltrona
