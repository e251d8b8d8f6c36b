/*
 * Reads compensation thicknesses with the shared number reader and stores a confirmed
 * compensation, written into a freshly read work row, in one batch.
 */
#include "edit/ausgleich_store.h"

#include "core/db.h"
#include "edit/edit_batch.h"
#include "eval/ausgleich.h"

namespace veltrona {

SNumberInput ReadAusgleichDicke(std::string_view text) {
    return ReadNumberInput(text, kMaxAusgleichDickeHundredths);
}

EditResult StoreAusgleich(CDb& db, int workId, const CAusgleich& ausgleich, bool automatic,
                          bool onlyLayerAbove, CBauleistung& work) {
    // The stored row, not the caller's copy: columns that other dialogs changed meanwhile stay.
    CBauleistung stored;
    if (!db.Get(workId, stored))
        return EditResult::Failure(EditResult::Code::NotFound, "Die Bauleistung wurde nicht gefunden.");
    WriteAusgleich(ausgleich, automatic, onlyLayerAbove, stored);
    const EditResult result = InOneBatch(db, "Ausgleich", [&] { return db.Change(stored); });
    // The caller's work is replaced only after a commit, so on failure it never shows a
    // compensation that was rolled back.
    if (result.Ok())
        work = stored;
    return result;
}

} // namespace veltrona
