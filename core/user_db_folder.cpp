/*
 * Checks whether the program folder can be written and otherwise prepares the user's database
 * folder, creating it when needed and seeding it with a copy of the delivered database.
 */
#include "core/user_db_folder.h"

#include "core/system_reason.h"
#include "core/working_copy.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace veltrona {

namespace fs = std::filesystem;

bool IsProgramFolderWritable(const std::string& programFolder) {
    // access() also knows read-only mounts; root passes it wherever the mount allows.
    return ::access(programFolder.c_str(), W_OK) == 0;
}

std::string PrepareUserDbFolder(const SUserDbFolder& location) {
    const fs::path folder(location.folder);
    std::error_code error;
    // create_directories reports no error for a folder that already exists; a path that names a
    // file fails is_directory and is reported with ENOTDIR.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        return "Der Datenbankordner " + location.folder +
               " kann nicht angelegt werden: " + SystemReason(error ? error.value() : ENOTDIR) +
               ".\nDie Anwendung wird geschlossen!";
    // Finding any of the three files means the folder already holds the user's data, so nothing is
    // copied.
    for (const char* name : {"Veltrona.mdb", "temp.mdb", "old.mdb"})
        if (fs::exists(folder / name, error))
            return {};
    // Cleared so that a failed copy that leaves errno at zero is reported as EIO.
    errno = 0;
    if (!CopyFileAtomically(location.deliveredMaster, (folder / "Veltrona.mdb").string()))
        return "Die ausgelieferte Datenbank " + location.deliveredMaster + " kann nicht in den Ordner " +
               location.folder + " kopiert werden: " + SystemReason(errno ? errno : EIO) +
               ".\nDie Anwendung wird geschlossen!";
    return {};
}

} // namespace veltrona
