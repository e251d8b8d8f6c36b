// Storing a project, or a construction work together with its objects, each as one batch:
// either everything is written or nothing.
#pragma once

#include "core/db.h"

#include <vector>

namespace veltrona {

// Adds the project (its ID is filled in) or changes it. Engine errors are shown by the record
// layer; false then, and nothing is written.
bool StoreProject(CDb& db, CBaumassnahme& project, bool isNew);

// Adds the work (its ID is filled in) or changes it, and replaces its objects by the given
// ones, which come back as stored (owner set, numbered from 1).
bool StoreWork(CDb& db, CBauleistung& work, std::vector<CBLObjekt>& objects, bool isNew);

// The objects of a work in station order, numbered from 1.
std::vector<CBLObjekt> LoadWorkObjects(CDb& db, int workId);

} // namespace veltrona
