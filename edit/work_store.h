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
// ones; afterwards the connection's object list holds them as stored.
bool StoreWork(CDb& db, CBauleistung& work, const std::vector<CBLObjekt>& objects, bool isNew);

} // namespace veltrona
