// A small demo project, so that a newcomer sees a real evaluation at the first start.
#pragma once

namespace veltrona {

class CDb;

// Adds one project with one construction work, two measurement sheets, objects, a billing
// area and deduction settings. Returns false when a record could not be stored.
bool AddDemoProject(CDb& db);

} // namespace veltrona
