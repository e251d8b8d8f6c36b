#include "exchange/output_file.h"

#include "core/system_reason.h"
#include "core/working_copy.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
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
    // Removed while still locked, so that no other run takes it for a leftover of its own.
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    CloseFile();
}

void COutputFile::CloseFile() {
    m_stream.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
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
        // What the command printed before goes first.
        std::fflush(stdout);
        m_toStdout = true;
        m_stream = std::make_unique<CFdStream>(STDOUT_FILENO);
        m_open = true;
        return true;
    }
    m_final = FinalPath(m_target);
    struct stat info {};
    const bool exists = ::stat(m_final.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return Fail(EISDIR);
    if (exists && !S_ISREG(info.st_mode)) {
        m_fd = ::open(m_final.c_str(), O_WRONLY | O_CLOEXEC);
        if (m_fd < 0)
            return Fail(errno);
        m_stream = std::make_unique<CFdStream>(m_fd);
        m_open = true;
        return true;
    }
    // Renaming would replace a file the user may not write: refuse as writing it would.
    if (exists && ::access(m_final.c_str(), W_OK) != 0)
        return Fail(errno);
    // A run killed while writing this target left its temporary file behind.
    RemoveStaleCopies(m_final);
    std::string temporary;
    const int fd = MakeLockedCopyFile(m_final, temporary);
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
    m_fd = fd;
    // The replaced file keeps its permissions and, where allowed, its group; a new one gets
    // what the user's umask gives.
    const mode_t mode = exists ? (info.st_mode & 07777) : NewFileMode();
    if (exists && info.st_gid != ::getegid())
        (void)!::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
    if (::fchmod(fd, mode) != 0)
        return Fail(errno);
    m_stream = std::make_unique<CFdStream>(m_fd);
    m_open = true;
    return true;
}

std::ostream& COutputFile::Stream() {
    return *m_stream;
}

void COutputFile::Discard() {
    if (m_open && m_error.empty() && m_stream && (m_stream->Error() != 0 || !*m_stream))
        Fail(m_stream->Error() != 0 ? m_stream->Error() : EIO);
    m_open = false;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
    CloseFile();
}

bool COutputFile::Commit() {
    if (!m_open)
        return m_error.empty() ? Fail(EBADF) : false;
    m_open = false;
    m_stream->flush();
    if (m_stream->Error() != 0 || !*m_stream)
        return Fail(m_stream->Error() != 0 ? m_stream->Error() : EIO);
    if (m_toStdout) {
        m_stream.reset();
        return true;
    }
    if (m_temporary.empty()) {
        CloseFile();
        return true;
    }
    // Flushed to the disk before the rename, so that a crash leaves the old or the new file.
    if (::fsync(m_fd) != 0)
        return Fail(errno);
    if (::rename(m_temporary.c_str(), m_final.c_str()) != 0)
        return Fail(errno);
    m_temporary.clear();
    CloseFile();
    SyncFolder(fs::path(m_final).parent_path().string());
    return true;
}

bool WriteOutput(const std::string& target, const std::function<bool(std::ostream&)>& write,
                 std::string* error) {
    COutputFile output(target);
    bool ok = output.Open();
    if (ok && !write(output.Stream())) {
        output.Discard();
        ok = false;
    }
    ok = ok && output.Commit();
    if (!ok && error)
        *error = !output.Error().empty() ? output.Error()
                 : target == "-" ? std::string("Die Standardausgabe wurde nicht vollständig geschrieben.")
                                 : "Die Datei " + target + " wurde nicht geschrieben.";
    return ok;
}

} // namespace veltrona
