// Storing the sheet that the editor shows: the sheet record and its measured rows in grid
// order, through the editing layer's sheet save.
#pragma once

#include "edit/edit_result.h"
#include "edit/sheet_load.h"

#include <vector>

namespace veltrona {

class CDb;

// sheet: the header data with the column types; load: what the editor loaded (new sheet,
// highest running number), brought up to date when the save succeeds.
EditResult StoreEditedSheet(CDb& db, CAufmassblatt& sheet, SSheetLoad& load,
                            const std::vector<CMessung>& rows);

} // namespace veltrona
