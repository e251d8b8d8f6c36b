#include "edit/work_store.h"

namespace veltrona {

bool StoreProject(CDb& db, CBaumassnahme& project, bool isNew) {
    if (isNew)
        project.Baumassnahme_ID = -1;
    return isNew ? db.Add(project) : db.Change(project);
}

bool StoreWork(CDb& db, CBauleistung& work, std::vector<CBLObjekt>& objects, bool isNew) {
    const CBauleistung before = work;
    const bool wasModified = db.IsModified();
    bool stored = false;
    try {
        CBatch batch(db.Database());
        if (isNew)
            work.Bauleistung_ID = -1;
        if (isNew ? db.Add(work) : db.Change(work))
            stored = db.StoreObjects(work.Bauleistung_ID, objects);
        if (stored)
            batch.Commit();
    } catch (const CEngineError& error) {
        db.ReportEngineError(error);
        stored = false;
    }
    if (!stored) {
        // The batch was rolled back: the record and the flag are as they were.
        work = before;
        db.SetModified(wasModified);
        return false;
    }
    objects = LoadWorkObjects(db, work.Bauleistung_ID);
    return true;
}

std::vector<CBLObjekt> LoadWorkObjects(CDb& db, int workId) {
    return db.LoadObjects(workId);
}

} // namespace veltrona
