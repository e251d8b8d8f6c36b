/*
 * Runs each store or delete of a project or work inside InOneBatch under a named action, and on
 * failure restores the caller's record from a copy taken before the batch. A work is written
 * together with its objects, which are reloaded from the database after success.
 */
#include "edit/work_store.h"

#include "edit/edit_batch.h"

namespace veltrona {

EditResult StoreProject(CDb& db, CBaumassnahme& project, bool isNew) {
    const CBaumassnahme before = project;
    const EditResult result = InOneBatch(db, isNew ? "Neue Baumaßnahme" : "Baumaßnahme bearbeiten", [&] {
        if (isNew)
            project.Baumassnahme_ID = -1;
        return isNew ? db.Add(project) : db.Change(project);
    });
    if (!result.Ok())
        project = before;
    return result;
}

EditResult StoreWork(CDb& db, CBauleistung& work, std::vector<CBLObjekt>& objects, bool isNew) {
    const CBauleistung before = work;
    const EditResult result = InOneBatch(db, isNew ? "Neue Bauleistung" : "Bauleistung bearbeiten", [&] {
        if (isNew)
            work.Bauleistung_ID = -1;
        // The objects are stored only after the add or change succeeded, under the work ID just
        // assigned.
        return (isNew ? db.Add(work) : db.Change(work)) && db.StoreObjects(work.Bauleistung_ID, objects);
    });
    if (!result.Ok()) {
        work = before;
        return result;
    }
    // On failure the caller's objects stay untouched; only on success are they replaced by the
    // stored ones.
    objects = LoadWorkObjects(db, work.Bauleistung_ID);
    return result;
}

EditResult DeleteProject(CDb& db, int projectId) {
    return InOneBatch(db, "Baumaßnahme löschen", [&] { return db.DeleteBaumassnahme(projectId); });
}

EditResult DeleteWork(CDb& db, int workId) {
    return InOneBatch(db, "Bauleistung löschen", [&] { return db.DeleteBauleistung(workId); });
}

std::vector<CBLObjekt> LoadWorkObjects(CDb& db, int workId) {
    return db.LoadObjects(workId);
}

} // namespace veltrona
