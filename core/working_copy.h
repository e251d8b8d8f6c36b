// The working copy "temp.mdb": made from the master or left over from an earlier run, and
// held under an exclusive lock for the whole run, so that a second run on the same folder
// cannot become a second writer.
#pragma once

#include <string>

namespace veltrona {

class CWorkingCopyLock {
public:
    enum class Result { Created, Reused, MasterMissing, InUse };

    CWorkingCopyLock() = default;
    CWorkingCopyLock(const CWorkingCopyLock&) = delete;
    CWorkingCopyLock& operator=(const CWorkingCopyLock&) = delete;
    ~CWorkingCopyLock();

    // Reuses an unlocked leftover working copy, or copies the master into a new one.
    Result Acquire(const std::string& masterPath, const std::string& workingPath);
    // Deletes the working copy (and its journal) and gives up the lock; false when the
    // file could not be deleted.
    bool RemoveAndRelease();
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    std::string m_path;
};

// Copies a file through a temporary file beside the target that is flushed and renamed into
// place, so the target is always either the old or the complete new file.
bool CopyFileAtomically(const std::string& source, const std::string& target);
// Flushes a folder's entries (renames, creations) to the disk.
void SyncFolder(const std::string& folder);

} // namespace veltrona
