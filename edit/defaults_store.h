// Storing the defaults of table Standard, which the record layer also keeps in memory.
#pragma once

#include "core/db.h"
#include "edit/edit_result.h"

namespace veltrona {

// Stores defaults as the database's defaults; on failure the ones in memory stay as they were.
EditResult StoreDefaults(CDb& db, const CStandard& defaults);

} // namespace veltrona
