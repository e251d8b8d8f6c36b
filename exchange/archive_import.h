// Reading a project archive (.edx) into the open database as a new project. The whole
// import is one batch: it is stored completely or not at all.
#pragma once

#include "core/db.h"
#include "exchange/archive_file.h"
#include "exchange/archive_questions.h"

#include <string>

namespace veltrona {

enum class ArchiveImportStatus {
    Imported,
    Cancelled, // no file chosen, or the name conflict was not resolved
    Invalid,   // not an archive: refused with a message
    Failed,    // a database error; everything was rolled back
};

struct CArchiveImportResult {
    ArchiveImportStatus status = ArchiveImportStatus::Failed;
    int projectId = -1;
    std::string projectName;
    // Records left out: those whose construction work or sheet is not in the file, and
    // second records with a key (old ID, running number) already taken.
    int skipped = 0;
    // The file was UTF-8, not Windows-1252, and read as such (the import said so).
    bool readAsUtf8 = false;
};

// An archive has a project record of exactly 20 fields after its project begin line.
bool ValidateArchive(const std::string& path);
bool ValidateArchive(const CArchiveFile& file);
// The file information of the import dialog (name, client, contractor, remarks), or the
// "F A L S C H E    D A T E I" text for a file that is no archive.
std::string ArchiveFileInfo(const std::string& path);

// The smallest ID not used in the table's ID column (from 0).
int FirstFreeId(CDb& db, const std::string& table, const std::string& idColumn);

// Finds a name and ID for the project being imported; asks through questions on a clash.
// Replace deletes the clashing project. Returns false when the import is to end (cancel,
// a refused rename, or a database error; failed tells the last).
bool ResolveProjectName(CDb& db, std::string& name, int& newId, IArchiveQuestions& questions, bool& failed);

// The message for an archive that is not complete: one that ends inside a section (its end
// line missing), naming the section and the number of its records that were read; one that
// lacks whole sections, naming them; one whose last line is not the end line of a section.
// Empty for a complete archive, as the export writes it.
std::string IncompleteArchiveText(const CArchiveFile& file);

// Imports an archive already read into file. Messages and the position-correction question
// go through db.Prompt().
CArchiveImportResult ImportArchive(CDb& db, const CArchiveFile& file, IArchiveQuestions& questions);
// Validates and reads the named file, then imports it.
CArchiveImportResult ImportArchiveFile(CDb& db, const std::string& path, IArchiveQuestions& questions);
// The import command: asks for the file, then as ImportArchiveFile.
CArchiveImportResult ImportProject(CDb& db, IArchiveQuestions& questions);

} // namespace veltrona
