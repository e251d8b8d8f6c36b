#include "core/working_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona {

namespace fs = std::filesystem;

namespace {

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

} // namespace

CWorkingCopyLock::~CWorkingCopyLock() { Release(); }

CWorkingCopyLock::Result CWorkingCopyLock::Acquire(const std::string& masterPath, const std::string& workingPath) {
    Release();
    int fd = ::open(workingPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            m_path = workingPath;
            return Result::Reused;
        }
        ::close(fd);
        return fs::exists(masterPath) ? Result::InUse : Result::MasterMissing;
    }
    if (errno != ENOENT)
        return fs::exists(masterPath) ? Result::InUse : Result::MasterMissing;

    const int master = ::open(masterPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (master < 0)
        return Result::MasterMissing;
    // A journal left without its database would be played back into the fresh copy.
    std::error_code ignored;
    fs::remove(workingPath + "-journal", ignored);
    fd = ::open(workingPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        ::close(master);
        return Result::InUse;
    }
    // Locked before it is filled, so a second run never sees a half-copied working copy as free.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !CopyContent(master, fd)) {
        ::close(master);
        ::close(fd);
        fs::remove(workingPath, ignored);
        return Result::InUse;
    }
    ::close(master);
    m_fd = fd;
    m_path = workingPath;
    return Result::Created;
}

bool CWorkingCopyLock::RemoveAndRelease() {
    std::error_code error;
    const bool removed = fs::remove(m_path, error) || !fs::exists(m_path);
    fs::remove(m_path + "-journal", error);
    Release();
    return removed;
}

void CWorkingCopyLock::Release() {
    if (m_fd >= 0)
        ::close(m_fd); // also releases the lock
    m_fd = -1;
}

bool CopyFileAtomically(const std::string& source, const std::string& target) {
    const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return false;
    std::string temporary = target + ".XXXXXX";
    const int to = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (to < 0) {
        ::close(from);
        return false;
    }
    struct stat info {};
    const bool copied = CopyContent(from, to) && ::fstat(from, &info) == 0 && ::fchmod(to, info.st_mode & 0777) == 0;
    ::close(from);
    const bool closed = ::close(to) == 0;
    if (!copied || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(fs::path(target).parent_path().string());
    return true;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace veltrona
