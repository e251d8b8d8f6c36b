/*
 * Stores new defaults through the record layer in one batch.
 */
#include "edit/defaults_store.h"

#include "edit/edit_batch.h"

namespace veltrona {

EditResult StoreDefaults(CDb& db, const CStandard& defaults) {
    const CStandard previous = db.Defaults();
    const EditResult result = InOneBatch(db, "Standardwerte", [&] {
        db.Defaults() = defaults;
        return db.SaveDefaults();
    });
    // The rollback does not restore the copy in memory, so the previous defaults are put back
    // here.
    if (!result.Ok())
        db.Defaults() = previous;
    return result;
}

} // namespace veltrona
