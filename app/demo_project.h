// A small demo project, so that a newcomer sees a real evaluation at the first start.
#pragma once

#include "edit/edit_result.h"

namespace veltrona {

class CDb;

// Adds one project with two construction works: a road of surface, binder and base course
// with two sheets, objects, a missing value, a value under the limit, a billing area and
// priced deduction settings; and a path of surface and base course 1 under a special rule.
// Both use the position scheme "li ; mi ; re". One batch.
EditResult AddDemoProject(CDb& db);

} // namespace veltrona
