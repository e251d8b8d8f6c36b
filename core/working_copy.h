// The working copy "temp.mdb": made from the master or left over from an earlier run, and
// held under an exclusive lock for the whole run, so that a second run on the same folder
// cannot become a second writer.
#pragma once

#include <string>

namespace veltrona {

class CWorkingCopyLock {
public:
    // Failed: the folder or the working copy's path cannot be used; Error() holds errno.
    enum class Result { Created, Reused, MasterMissing, MasterUnreadable, InUse, Failed };

    CWorkingCopyLock() = default;
    CWorkingCopyLock(const CWorkingCopyLock&) = delete;
    CWorkingCopyLock& operator=(const CWorkingCopyLock&) = delete;
    ~CWorkingCopyLock();

    // Reuses an unlocked leftover working copy, or copies the master into a new one. The copy
    // is made under a temporary name and gets the working copy's name only when complete, so
    // that a kill while copying leaves no half copy that later runs would take for a leftover.
    Result Acquire(const std::string& masterPath, const std::string& workingPath);
    int Error() const { return m_error; }
    // Deletes the working copy (and its journal) and gives up the lock; false when the
    // file could not be deleted.
    bool RemoveAndRelease();
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    int m_error = 0;
    std::string m_path;
};

// Removes the files "TARGET.neu.XXXXXX" that runs killed while writing target left beside
// it (working copies, outputs). A run still filling one holds it locked, and it stays.
void RemoveStaleCopies(const std::string& target);
// Makes "TARGET.neu.XXXXXX" beside target, locked for as long as the descriptor is open so
// that RemoveStaleCopies of another run leaves it alone; -1 with errno set on failure.
int MakeLockedCopyFile(const std::string& target, std::string& temporary);
// Whether two files hold the same bytes.
bool SameContent(const std::string& first, const std::string& second);

// Copies a file through a temporary file beside the target that is flushed and renamed into
// place, so the target is always either the old or the complete new file.
// The copy gets the permissions of modeOf (default: of source) and, where allowed, its group.
// On failure *error (when given) holds the system's reason as errno.
bool CopyFileAtomically(const std::string& source, const std::string& target, const std::string& modeOf = {},
                        int* error = nullptr);
// Flushes a folder's entries (renames, creations) to the disk.
void SyncFolder(const std::string& folder);

} // namespace veltrona
