/*
 * Answers every request to store an edited sheet with a Refused failure and a fixed German
 * message; database, sheet, load and rows stay untouched.
 */
#include "ui/sheet/sheet_save.h"

#include "core/db.h"

namespace veltrona {

EditResult StoreEditedSheet(CDb& /*db*/, CAufmassblatt& /*sheet*/, SSheetLoad& /*load*/,
                            const std::vector<CMessung>& /*rows*/) {
    return EditResult::Failure(EditResult::Code::Refused, "Das Aufmaßblatt konnte nicht bearbeitet werden!");
}

} // namespace veltrona
