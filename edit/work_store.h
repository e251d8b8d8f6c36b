// Storing and deleting a project, or a construction work together with its objects, each as
// one batch: either everything is written or nothing.
#pragma once

#include "core/db.h"
#include "edit/edit_result.h"

#include <vector>

namespace veltrona {

// Adds the project (its ID is filled in) or changes it. On failure nothing is written and
// the project is as it was.
EditResult StoreProject(CDb& db, CBaumassnahme& project, bool isNew);

// Adds the work (its ID is filled in) or changes it, and replaces its objects by the given
// ones, which come back as stored (owner set, numbered from 1). On failure nothing is
// written and both are as they were.
EditResult StoreWork(CDb& db, CBauleistung& work, std::vector<CBLObjekt>& objects, bool isNew);

// The project with its works and everything below them.
EditResult DeleteProject(CDb& db, int projectId);
// The work with its sheets, rows, points, objects, billing areas and deduction settings.
EditResult DeleteWork(CDb& db, int workId);

// The objects of a work in station order, numbered from 1.
std::vector<CBLObjekt> LoadWorkObjects(CDb& db, int workId);

} // namespace veltrona
