// Writing one project with everything below it to a project archive (.edx).
#pragma once

#include "core/db.h"
#include "exchange/archive_questions.h"
#include "exchange/datei.h"

#include <functional>
#include <string>

namespace veltrona {

// The default archive name of a project: umlauts and "ß" spelt out, blanks as "_" (never
// first, never two in a row), characters other than letters, digits and a few signs dropped,
// then ".edx".
std::string FileNameFromProjectName(const std::string& name);

// Receives the archive's lines one by one (UTF-8, without line ends); false stops the export.
using ArchiveLineSink = std::function<bool(const std::string& line)>;

// Hands the archive lines of the project to onLine as they are made. False when the project
// does not load, a read failed (shown through the prompt) or onLine refused a line.
bool WriteProjectArchive(CDb& db, int projectId, const ArchiveLineSink& onLine);
// Appends the archive lines of the project to file. False when the project does not load.
bool BuildProjectArchive(CDb& db, int projectId, CDatei& file);
// Writes the archive of the project to path (or "-") as CDatei::Write would, line by line,
// without holding it in memory; a file at path is replaced only by a complete archive.
// False when the project does not load, a read failed (shown through the prompt) or the
// file cannot be written (the reason in error, when given).
bool WriteProjectArchiveFile(CDb& db, int projectId, const std::string& path, std::string* error = nullptr);

// The export command: asks for the file (and before overwriting one), builds and writes it.
// True when a file was written or its writing was attempted (a failure is shown as "Fehler
// beim Speichern der DB"), false when the user cancelled or the project does not load;
// written tells whether the file is on disk.
bool ExportProject(CDb& db, int projectId, IArchiveQuestions& questions, bool* written = nullptr);

} // namespace veltrona
