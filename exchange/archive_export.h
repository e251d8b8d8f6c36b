// Writing one project with everything below it to a project archive (.edx).
#pragma once

#include "core/db.h"
#include "exchange/archive_questions.h"
#include "exchange/datei.h"

#include <string>

namespace veltrona {

// The default archive name of a project: umlauts and "ß" spelt out, blanks as "_" (never
// first, never two in a row), characters other than letters, digits and a few signs dropped,
// then ".edx".
std::string FileNameFromProjectName(const std::string& name);

// Appends the archive lines of the project to file. False when the project does not load.
bool BuildProjectArchive(CDb& db, int projectId, CDatei& file);

// The export command: asks for the file (and before overwriting one), builds and writes it.
// True when a file was written or its writing was attempted (a failure is shown as "Fehler
// beim Speichern der DB"), false when the user cancelled or the project does not load;
// written tells whether the file is on disk.
bool ExportProject(CDb& db, int projectId, IArchiveQuestions& questions, bool* written = nullptr);

} // namespace veltrona
