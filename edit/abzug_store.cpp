#include "edit/abzug_store.h"

#include "eval/konvert.h"

namespace veltrona {

namespace {

EditResult Store(CDb& db, const CAbzugsberechnung& settings, const EingegebeneFlaechen& areas) {
    CBatch batch(db.Database());
    for (const auto& [lfdNr, entered] : areas) {
        CMesspunktSatz point;
        if (!db.Get(std::vector<Value>{Value{std::int64_t{settings.Bauleistung_ID}}, Value{double{lfdNr}}},
                    point))
            return EditResult::Failure(EditResult::Code::NotFound, "Der Messpunkt " +
                                                                       CKonvert::General(lfdNr) +
                                                                       " wurde nicht gefunden.");
        ApplyFlaechen(point, entered);
        if (!db.Change(point))
            return EditResult::Failure(EditResult::Code::EngineError, {});
    }
    CAbzugsberechnung stored;
    const bool exists = db.Get(settings.Bauleistung_ID, stored);
    CAbzugsberechnung row = settings;
    if (!(exists ? db.Change(row) : db.Add(row)))
        return EditResult::Failure(EditResult::Code::EngineError, {});
    batch.Commit();
    return EditResult::Success();
}

} // namespace

EditResult StoreAbzugsberechnung(CDb& db, const CAbzugsberechnung& settings,
                                 const EingegebeneFlaechen& areas) {
    const bool wasModified = db.IsModified();
    EditResult result;
    try {
        result = Store(db, settings, areas);
    } catch (const CEngineError& error) {
        db.ReportEngineError(error);
        result = EditResult::Failure(EditResult::Code::EngineError, {});
    }
    // The batch was rolled back: nothing changed, so neither did the flag.
    if (!result.Ok())
        db.SetModified(wasModified);
    return result;
}

} // namespace veltrona
