#include "exchange/output_file.h"

#include "core/system_reason.h"
#include "core/working_copy.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona {

namespace fs = std::filesystem;

namespace {

// The permissions a new file gets from the user's umask. Read from /proc because the
// umask() call would change it for every thread for a moment.
mode_t NewFileMode() {
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
                break;
        std::fclose(status);
    }
    return 0666 & ~mask;
}

// The path with symbolic links resolved, so that the rename replaces the file a link points
// to and not the link.
std::string FinalPath(const std::string& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return target;
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(target, error);
    return error ? target : resolved.string();
}

} // namespace

COutputFile::COutputFile(std::string target) : m_target(std::move(target)) {}

COutputFile::~COutputFile() {
    if (m_file.is_open())
        m_file.close();
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
}

bool COutputFile::IsWrittenInPlace(const std::string& target) {
    struct stat info {};
    return target == "-" ||
           (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode));
}

bool COutputFile::WouldReplaceFile(const std::string& target) {
    struct stat info {};
    return target != "-" && ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool COutputFile::Fail(int errorNumber) {
    const std::string name = m_target == "-" ? std::string("Standardausgabe") : "Datei " + m_target;
    m_error = "Die " + name + " kann nicht geschrieben werden: " + SystemReason(errorNumber) + ".";
    return false;
}

bool COutputFile::Open() {
    if (m_target.empty())
        return Fail(ENOENT);
    if (m_target == "-") {
        m_toStdout = true;
        m_open = true;
        return true;
    }
    m_final = FinalPath(m_target);
    struct stat info {};
    const bool exists = ::stat(m_final.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return Fail(EISDIR);
    if (exists && !S_ISREG(info.st_mode)) {
        m_file.open(m_final, std::ios::binary | std::ios::out);
        if (!m_file)
            return Fail(errno);
        m_open = true;
        return true;
    }
    // Renaming would replace a file the user may not write: refuse as writing it would.
    if (exists && ::access(m_final.c_str(), W_OK) != 0)
        return Fail(errno);
    std::string temporary = m_final + ".neu.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            const std::string folder = fs::path(m_final).parent_path().string();
            m_error = "Die Datei " + m_target + " kann nicht geschrieben werden: der Ordner " +
                      (folder.empty() ? std::string(".") : folder) + " ist nicht vorhanden.";
            return false;
        }
        return Fail(error);
    }
    m_temporary = temporary;
    // The replaced file keeps its permissions and, where allowed, its group; a new one gets
    // what the user's umask gives.
    const mode_t mode = exists ? (info.st_mode & 07777) : NewFileMode();
    const bool moded = ::fchmod(fd, mode) == 0;
    if (exists && info.st_gid != ::getegid())
        (void)!::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
    ::close(fd);
    if (!moded)
        return Fail(errno);
    m_file.open(m_temporary, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!m_file)
        return Fail(errno);
    m_open = true;
    return true;
}

std::ostream& COutputFile::Stream() {
    if (m_toStdout)
        return std::cout;
    return m_file;
}

bool COutputFile::Commit() {
    if (!m_open)
        return m_error.empty() ? Fail(EBADF) : false;
    m_open = false;
    if (m_toStdout) {
        errno = 0;
        std::cout.flush();
        if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))
            return Fail(errno != 0 ? errno : EIO);
        return true;
    }
    errno = 0;
    m_file.flush();
    int error = errno;
    const bool streamed = static_cast<bool>(m_file);
    m_file.close();
    if (!streamed || m_file.fail())
        return Fail(error != 0 ? error : (errno != 0 ? errno : EIO));
    if (m_temporary.empty())
        return true;
    // Flushed to the disk before the rename, so that a crash leaves the old or the new file.
    const int fd = ::open(m_temporary.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return Fail(error);
    if (::rename(m_temporary.c_str(), m_final.c_str()) != 0)
        return Fail(errno);
    m_temporary.clear();
    SyncFolder(fs::path(m_final).parent_path().string());
    return true;
}

bool WriteOutput(const std::string& target, const std::function<bool(std::ostream&)>& write,
                 std::string* error) {
    COutputFile output(target);
    const bool ok = output.Open() && write(output.Stream()) && output.Commit();
    if (!ok && error)
        *error = output.Error();
    return ok;
}

} // namespace veltrona
