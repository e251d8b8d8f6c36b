/*
 * Manages the exclusively locked working copy of the master database and copies files so that a
 * kill never leaves a half-written file under the final name. Acquire first clears stale
 * temporaries through RemoveStaleCopies. It then either locks an existing working copy, or fills a
 * locked temporary from MakeLockedCopyFile and links that into place. The descriptor in m_fd keeps
 * the flock until Release or RemoveAndRelease closes it. CopyFileAtomically follows the same
 * order: write a temporary, fsync it, rename it, then SyncFolder.
 */
#include "core/working_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona {

namespace fs = std::filesystem;

namespace {

// Retries reads and writes interrupted by signals and loops over short writes; a write of zero
// bytes counts as failure so the loop cannot spin forever. Success needs the final fsync, so the
// bytes are on disk before a caller renames the file.
bool CopyContent(int from, int to) {
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return ::fsync(to) == 0;
        ssize_t done = 0;
        while (done < got) {
            const ssize_t put = ::write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            done += put;
        }
    }
}

// The suffix of a copy being made; its "XXXXXX" becomes six characters.
const char* const kCopySuffix = ".neu.XXXXXX";

// Compares device and inode of the open file with what the path names now, which shows whether the
// file was unlinked or replaced after it was opened.
bool IsSameFile(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

CWorkingCopyLock::~CWorkingCopyLock() {
    Release();
}

CWorkingCopyLock::Result CWorkingCopyLock::Acquire(const std::string& masterPath,
                                                   const std::string& workingPath) {
    // Releasing first keeps a repeated Acquire from leaking the earlier descriptor and its lock.
    Release();
    m_error = 0;
    RemoveStaleCopies(workingPath);
    // A few rounds: the run that holds the working copy may remove it while this one looks.
    for (int round = 0; round < 5; ++round) {
        int fd = ::open(workingPath.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            // The lock is non-blocking, so a working copy held by another run is reported as InUse
            // at once instead of waiting.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd);
                return Result::InUse;
            }
            if (!IsSameFile(fd, workingPath)) {
                ::close(fd); // removed by its owner after it was opened here
                continue;
            }
            m_fd = fd;
            m_path = workingPath;
            return Result::Reused;
        }
        // Only a missing working copy leads to a fresh copy; any other open error, such as EACCES,
        // is a failure.
        if (errno != ENOENT) {
            m_error = errno;
            return Result::Failed;
        }

        const int master = ::open(masterPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (master < 0) {
            m_error = errno;
            return errno == ENOENT                       ? Result::MasterMissing
                   : (errno == EACCES || errno == EPERM) ? Result::MasterUnreadable
                                                         : Result::Failed;
        }
        // A journal left without its database would be played back into the fresh copy.
        std::error_code ignored;
        fs::remove(workingPath + "-journal", ignored);
        std::string temporary;
        // The temporary is locked from its creation, so another run's RemoveStaleCopies leaves it
        // alone while it is being filled.
        fd = MakeLockedCopyFile(workingPath, temporary); // private: 0600
        if (fd < 0 || !CopyContent(master, fd)) {
            m_error = errno != 0 ? errno : EIO;
            ::close(master);
            if (fd >= 0) {
                ::unlink(temporary.c_str());
                ::close(fd);
            }
            return Result::Failed;
        }
        ::close(master);
        // A link never replaces a working copy that another run made in the meantime.
        int linked = ::link(temporary.c_str(), workingPath.c_str());
        int error = errno;
        // EEXIST from link means another run placed its copy first; any other link error falls
        // back to rename.
        if (linked != 0 && error != EEXIST) {
            // File systems without hard links: a rename instead.
            linked = ::rename(temporary.c_str(), workingPath.c_str());
            error = errno;
        }
        ::unlink(temporary.c_str());
        if (linked != 0) {
            ::close(fd);
            // The next round finds the other run's copy and tries to lock it.
            if (error == EEXIST)
                continue;
            m_error = error;
            return Result::Failed;
        }
        // Flushes the new directory entry so the working copy's name survives a crash right after
        // it was made.
        SyncFolder(fs::path(workingPath).parent_path().string());
        // The descriptor now refers to the working copy's file, and the flock taken on the
        // temporary stays with it because the lock belongs to the open file.
        m_fd = fd;
        m_path = workingPath;
        return Result::Created;
    }
    // Five rounds of vanishing or racing copies end as InUse.
    return Result::InUse;
}

int MakeLockedCopyFile(const std::string& target, std::string& temporary) {
    for (int round = 0; round < 5; ++round) {
        // The name is rebuilt each round because mkostemp overwrites the six placeholder
        // characters.
        temporary = target + kCopySuffix;
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        // A file system without locks still gets its file, only without the protection.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // A lock error other than EWOULDBLOCK means the file system offers no locks, so the file
        // is returned unlocked.
        if (!locked && errno != EWOULDBLOCK)
            return fd;
        struct stat info {};
        // A link count of zero means another run's clean-up unlinked the file between its creation
        // and the lock.
        if (locked && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        // Another run's clean-up took it between its making and the lock: make another.
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Only names made of the prefix plus exactly six letters or digits are considered, which matches
// what mkostemp makes from kCopySuffix.
void RemoveStaleCopies(const std::string& target) {
    const fs::path path(target);
    const std::string prefix = path.filename().string() + ".neu.";
    // A bare file name has an empty parent, which is read as the current folder.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code error;
    // A folder that cannot be listed sets the error code and yields an empty loop.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
            !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            }))
            continue;
        // O_NOFOLLOW keeps a symbolic link with a matching name from being opened, O_NONBLOCK
        // keeps the open from waiting on special files, and S_ISREG below skips those.
        const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat info {};
        // Unlocked means its run has ended; the name must still be the file locked here.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            IsSameFile(fd, entry.path().string()))
            ::unlink(entry.path().c_str());
        ::close(fd);
    }
}

// Compares the files in 64 KiB blocks; a file that cannot be opened gives false, and two empty
// files count as equal.
bool SameContent(const std::string& first, const std::string& second) {
    std::ifstream a(first, std::ios::binary);
    std::ifstream b(second, std::ios::binary);
    if (!a || !b)
        return false;
    char bufferA[1 << 16];
    char bufferB[1 << 16];
    while (true) {
        a.read(bufferA, sizeof bufferA);
        b.read(bufferB, sizeof bufferB);
        const std::streamsize got = a.gcount();
        if (got != b.gcount() || std::memcmp(bufferA, bufferB, static_cast<std::size_t>(got)) != 0)
            return false;
        // The files are equal only when both streams reach end of file in the same round and
        // neither had a read error.
        if (got == 0 || a.eof() || b.eof())
            return a.eof() == b.eof() && !a.bad() && !b.bad();
    }
}

bool CWorkingCopyLock::RemoveAndRelease() {
    std::error_code error;
    // A file that is already gone counts as removed; a failure to remove the journal is not
    // reported.
    const bool removed = fs::remove(m_path, error) || !fs::exists(m_path);
    fs::remove(m_path + "-journal", error);
    // Releasing after the removal keeps the file locked until it is gone.
    Release();
    return removed;
}

void CWorkingCopyLock::Release() {
    if (m_fd >= 0)
        ::close(m_fd); // also releases the lock
    m_fd = -1;
}

bool CopyFileAtomically(const std::string& source, const std::string& target, const std::string& modeOf,
                        int* error) {
    // A reason of zero is stored as EIO, so a failure always reports a nonzero errno.
    const auto fail = [error](int number) {
        if (error)
            *error = number != 0 ? number : EIO;
        return false;
    };
    const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return fail(errno);
    // The temporary lies beside the target, so the rename stays within one file system.
    std::string temporary = target + ".XXXXXX";
    const int to = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (to < 0) {
        const int number = errno;
        ::close(from);
        return fail(number);
    }
    struct stat info {};
    // When the mode source cannot be read, the copy fails, because done requires known.
    const bool known = modeOf.empty() ? ::fstat(from, &info) == 0 : ::stat(modeOf.c_str(), &info) == 0;
    // Only the file's owner or root may change its group; others keep their own group.
    if (known && info.st_gid != ::getegid())
        (void)!::fchown(to, static_cast<uid_t>(-1), info.st_gid);
    // Cleared so that a failing step that sets no errno is reported as EIO by fail.
    errno = 0;
    // Masking with 0777 copies only the permission bits, without the setuid, setgid or sticky
    // bits.
    bool done = CopyContent(from, to) && known && ::fchmod(to, info.st_mode & 0777) == 0;
    int number = errno;
    ::close(from);
    // A failing close of the target also fails the copy, but its errno replaces the reason only
    // when nothing failed before it.
    if (::close(to) != 0 && done) {
        done = false;
        number = errno;
    }
    if (done && ::rename(temporary.c_str(), target.c_str()) != 0) {
        done = false;
        number = errno;
    }
    if (!done) {
        ::unlink(temporary.c_str());
        return fail(number);
    }
    SyncFolder(fs::path(target).parent_path().string());
    return true;
}

// Errors are ignored, and an empty folder name means the current folder.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace veltrona
