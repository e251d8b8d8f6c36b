/*
 * Writes what the deduction wizard gathered in one batch, started by StoreAbzugsberechnung: first
 * each entered partial area goes into its measuring point, then the work's settings row is added
 * or changed.
 */
#include "edit/abzug_store.h"

#include "edit/edit_batch.h"
#include "eval/konvert.h"

namespace veltrona {

namespace {

EditResult Store(CDb& db, const CAbzugsberechnung& settings, const EingegebeneFlaechen& areas) {
    // Points are looked up by work ID and running number; a missing point ends the loop with
    // NotFound, and the batch then rolls back the points already changed.
    for (const auto& [lfdNr, entered] : areas) {
        CMesspunktSatz point;
        if (!db.Get(std::vector<Value>{Value{std::int64_t{settings.Bauleistung_ID}}, Value{double{lfdNr}}},
                    point))
            return EditResult::Failure(EditResult::Code::NotFound, "Der Messpunkt " +
                                                                       CKonvert::General(lfdNr) +
                                                                       " wurde nicht gefunden.");
        ApplyFlaechen(point, entered);
        // RecordFailure carries no message, so the batch fills in the record layer's.
        if (!db.Change(point))
            return EditResult::RecordFailure();
    }
    CAbzugsberechnung stored;
    // The row read here only decides between Change and Add; its contents are not used.
    const bool exists = db.Get(settings.Bauleistung_ID, stored);
    CAbzugsberechnung row = settings;
    if (!(exists ? db.Change(row) : db.Add(row)))
        return EditResult::RecordFailure();
    return EditResult::Success();
}

} // namespace

EditResult StoreAbzugsberechnung(CDb& db, const CAbzugsberechnung& settings,
                                 const EingegebeneFlaechen& areas) {
    return InOneBatch(db, "Abzugsberechnung", [&] { return Store(db, settings, areas); });
}

} // namespace veltrona
