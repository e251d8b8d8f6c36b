// The database folder of an installed program: the program folder cannot be written, so
// the user's own data folder takes its place, made on first start and seeded with the
// delivered database.
#pragma once

#include <string>

namespace veltrona {

struct SUserDbFolder {
    std::string folder;          // the user's data folder for the program
    std::string deliveredMaster; // the database that comes with the installed program
};

// Whether the default database folder may stay under the program folder (a development
// build or a program unpacked into the user's own files).
bool IsProgramFolderWritable(const std::string& programFolder);

// Makes the folder and copies the delivered database into it when the folder holds no
// database of its own yet (no master, working copy or backup), so that a user's files are
// never replaced. Returns the message for the user, empty when the folder is ready.
std::string PrepareUserDbFolder(const SUserDbFolder& location);

} // namespace veltrona
