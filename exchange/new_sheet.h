// A new measurement sheet as every new sheet of a construction work starts: the work's ID,
// stationing and measuring device, the default place for sheets, and the measurement types
// of all five input columns without the layers the work lacks.
#pragma once

#include "core/db.h"
#include "core/records.h"

namespace veltrona {

// Removes every layer the construction work lacks from the five measurement types and sets
// the type of that layer's own input column to 0 (columns 1 to 5 belong to DS, BS, TS2,
// TS1, FS).
void RemoveMissingLayers(const CBauleistung& work, CAufmassblatt& sheet);

// Number 1, the work's start and end station and device, the default place of sheets,
// types 1, 3, 11, 15, 31 (DS up to all five layers) less the missing layers, PruefOK false.
CAufmassblatt NewSheetOfWork(CDb& db, const CBauleistung& work);

} // namespace veltrona
