// A small project with every record kind of an archive, for export and import tests, and
// a snapshot of a whole database to show that a refused import changed nothing.
#pragma once

#include "core/db.h"

#include <string>

namespace veltrona::test {

// Name of the project that AddArchiveProject builds.
inline constexpr const char* kArchiveProjectName = "Straße Nord/Süd 2";

// Two construction works (one with every reference and a deduction setting, one bare),
// objects, a billing area, measuring points, three sheets and their measured rows; texts
// hold ";", tab, CR, LF, "{#SK#}" and umlauts. Returns the project's ID.
int AddArchiveProject(CDb& db);

// Every row of every table, as text.
std::string DatabaseSnapshot(CDb& db);

} // namespace veltrona::test
