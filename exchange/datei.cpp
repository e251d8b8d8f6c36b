/*
 * Reads input files after checking what stat and fstat say about them, as whole bytes, as chunks,
 * or as lines split and decoded by CLineSplitter, and turns every failure into a German message.
 * ReadInputFileChunks is the one reader: ReadInputFile collects its chunks, and ReadInputLines
 * feeds them to a CLineSplitter, which holds a partial line across chunks and settles the code
 * page before handing lines out. CDatei keeps those lines, moves a cursor through them with Find
 * and NextLine, and writes them back as Windows-1252 with CR LF through WriteDateiLine.
 */
#include "exchange/datei.h"

#include "core/codepage.h"
#include "core/system_reason.h"
#include "exchange/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona {

namespace {

// Most lines are plain ASCII, which both code pages spell the same.
bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// EPERM is reported like EACCES; every other errno is described by SystemReason.
std::string CannotRead(const std::string& path, int errorNumber) {
    if (errorNumber == ENOENT)
        return "Die Datei " + path + " ist nicht vorhanden.";
    if (errorNumber == EACCES || errorNumber == EPERM)
        return "Die Datei " + path + " kann nicht gelesen werden: keine Leseberechtigung.";
    return "Die Datei " + path + " kann nicht gelesen werden: " + SystemReason(errorNumber) + ".";
}

// Checks what stat says about a path before it is opened: opening a device may already do
// something, reading one may never end.
std::string CheckKind(const std::string& path, const struct stat& info) {
    // A FIFO passes without a size check since stat gives it no size; it is limited while it is
    // read. The size is shown in whole MB: a file of 3 GiB gives 3072 MB against the limit of
    // 2048.
    if (S_ISDIR(info.st_mode))
        return path + " ist ein Verzeichnis, keine Datei.";
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode))
        return path + " ist keine gewöhnliche Datei.";
    if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > kMaxInputFileSize)
        return "Die Datei " + path + " ist zu groß (" + std::to_string(info.st_size >> 20) +
               " MB; gelesen werden höchstens " + std::to_string(kMaxInputFileSize >> 20) + " MB).";
    return {};
}

} // namespace

std::string InputFileProblem(const std::string& path) {
    struct stat info {};
    // An empty path is reported as a missing file; access checks read permission without opening
    // the path, so a FIFO is not touched.
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return CannotRead(path, path.empty() ? ENOENT : errno);
    if (std::string problem = CheckKind(path, info); !problem.empty())
        return problem;
    if (::access(path.c_str(), R_OK) != 0)
        return CannotRead(path, errno);
    return {};
}

std::string ReadInputFileChunks(const std::string& path,
                                const std::function<void(std::string_view)>& onChunk) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return CannotRead(path, path.empty() ? ENOENT : errno);
    if (std::string problem = CheckKind(path, info); !problem.empty())
        return problem;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return CannotRead(path, errno);
    std::string problem;
    // Checked again on what was opened: the path may have been replaced in between.
    if (::fstat(fd, &info) != 0)
        problem = CannotRead(path, errno);
    else
        problem = CheckKind(path, info);
    try {
        std::uint64_t total = 0;
        char buffer[1 << 16];
        // Each read takes at most 64 KiB; one cut by a signal is repeated. The running total stops
        // a FIFO, or a file that grew after fstat, at kMaxInputFileSize, and the chunk that
        // crosses the limit is not handed on.
        while (problem.empty()) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                problem = CannotRead(path, errno);
            } else if (got == 0) {
                break;
            } else if ((total += static_cast<std::uint64_t>(got)) > kMaxInputFileSize) {
                problem = "Die Datei " + path + " ist zu groß (gelesen werden höchstens " +
                          std::to_string(kMaxInputFileSize >> 20) + " MB).";
            } else {
                onChunk(std::string_view(buffer, static_cast<std::size_t>(got)));
            }
        }
    } catch (const std::bad_alloc&) {
        // A bad_alloc from onChunk becomes the same kind of message as a failed read, and the
        // descriptor is closed either way.
        problem = CannotRead(path, ENOMEM);
    }
    ::close(fd);
    return problem;
}

std::string ReadInputFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    struct stat info {};
    // Room is reserved ahead only for a regular file within the limit, so that the appends need
    // not reallocate.
    if (!path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) <= kMaxInputFileSize) {
        try {
            bytes.reserve(static_cast<std::size_t>(info.st_size));
        } catch (const std::bad_alloc&) {
            return CannotRead(path, ENOMEM);
        }
    }
    std::string problem =
        ReadInputFileChunks(path, [&bytes](std::string_view chunk) { bytes.append(chunk); });
    if (!problem.empty())
        std::string().swap(bytes);
    return problem;
}

std::string ReadInputLines(const std::string& path, const std::function<void(std::string_view)>& onLine,
                           STextEncoding* encoding) {
    CLineSplitter splitter(onLine);
    std::string problem;
    try {
        problem = ReadInputFileChunks(path, [&splitter](std::string_view chunk) { splitter.Add(chunk); });
        // Finish runs only after a complete read, so a failed read hands out no partial last line;
        // encoding is filled even on failure.
        if (problem.empty())
            splitter.Finish();
    } catch (const std::bad_alloc&) {
        problem = CannotRead(path, ENOMEM);
    }
    if (encoding)
        *encoding = splitter.Encoding();
    return problem;
}

// A line spanning chunks is gathered in m_partial, while one wholly inside the chunk goes out as a
// view without a copy; m_partial is cleared only after Emit, since line may point into it.
void CLineSplitter::Add(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            m_partial.append(bytes.substr(start));
            return;
        }
        std::string_view line = bytes.substr(start, end - start);
        if (!m_partial.empty()) {
            m_partial.append(line);
            line = m_partial;
        }
        // Text mode turns CR LF into LF only; a CR elsewhere belongs to the line.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        Emit(line);
        m_partial.clear();
        start = end + 1;
    }
}

void CLineSplitter::Finish() {
    if (!m_partial.empty())
        Emit(m_partial);
    m_partial.clear();
    // Dropping the count here drops the empty lines at the end of the file.
    m_emptyLines = 0;
    // Every line beyond ASCII up to the end was valid UTF-8.
    if (m_mode == Mode::Undecided && !m_heldEnds.empty())
        Release(Mode::Utf8);
}

void CLineSplitter::Emit(std::string_view line) {
    // Only the first line is checked for marks; a UTF-8 byte-order mark has its three bytes
    // removed and settles the code page at once, so no line is ever held.
    if (m_firstLine) {
        m_firstLine = false;
        const STextEncoding marks = ByteMarks(line.substr(0, 3));
        m_encoding.utf16 = marks.utf16;
        if (marks.byteOrderMark) {
            line.remove_prefix(3);
            m_encoding.byteOrderMark = m_encoding.utf8 = true;
            m_mode = Mode::Utf8;
        }
    }
    if (!m_encoding.nulBytes && std::memchr(line.data(), 0, line.size()) != nullptr)
        m_encoding.nulBytes = true;
    // Empty lines are counted and go out just before the next line with text, so they keep their
    // place.
    if (line.empty()) {
        ++m_emptyLines;
        return;
    }
    for (; m_emptyLines > 0; --m_emptyLines)
        Deliver({});
    Deliver(line);
}

void CLineSplitter::Deliver(std::string_view line) {
    const bool ascii = IsAscii(line);
    // While undecided, ASCII lines go straight out until the first line beyond ASCII; from then on
    // every line is held, ASCII too, to keep the order. A line that is no valid UTF-8 settles
    // Windows-1252: Release hands out the held lines, then this line falls through to be
    // converted. 1 MiB of held bytes settles UTF-8.
    if (m_mode == Mode::Undecided && (!ascii || !m_heldEnds.empty())) {
        if (!ascii && !IsValidUtf8(line)) {
            Release(Mode::Windows1252);
        } else {
            m_held.append(line);
            m_heldEnds.push_back(m_held.size());
            if (m_held.size() >= kUtf8Evidence)
                Release(Mode::Utf8);
            return;
        }
    }
    if (ascii) {
        m_onLine(line);
    } else if (m_mode == Mode::Utf8 && IsValidUtf8(line)) {
        m_onLine(line);
    } else {
        // Only in a UTF-8 file is a line read as Windows-1252 counted as an exception.
        if (m_mode == Mode::Utf8)
            ++m_encoding.windows1252Lines;
        m_onLine(Cp1252ToUtf8(std::string(line)));
    }
}

// The code page is settled: the lines held so far go out in it.
void CLineSplitter::Release(Mode mode) {
    m_mode = mode;
    m_encoding.utf8 = mode == Mode::Utf8;
    // The held lines are moved out before they are delivered, so m_heldEnds is empty afterwards,
    // which Finish relies on.
    std::string held;
    std::vector<std::size_t> ends;
    held.swap(m_held);
    ends.swap(m_heldEnds);
    std::size_t begin = 0;
    for (const std::size_t end : ends) {
        Deliver(std::string_view(held).substr(begin, end - begin));
        begin = end;
    }
}

bool CDatei::Read() {
    const std::size_t before = m_lines.size();
    m_readError = ReadInputLines(
        m_fileName, [this](std::string_view line) { m_lines.emplace_back(line); }, &m_encoding);
    if (!m_readError.empty()) {
        // On failure only the lines of this call are taken back; lines from before stay.
        m_lines.resize(before);
        return false;
    }
    return true;
}

void CDatei::ReadBytes(std::string_view bytes) {
    CLineSplitter splitter([this](std::string_view line) { m_lines.emplace_back(line); });
    splitter.Add(bytes);
    splitter.Finish();
    m_encoding = splitter.Encoding();
}

bool CDatei::Exists() const {
    return ::access(m_fileName.c_str(), F_OK) == 0;
}

std::string CDatei::Bytes() const {
    std::string bytes;
    std::size_t size = 0;
    for (const std::string& line : m_lines)
        size += line.size() + 2;
    bytes.reserve(size);
    for (const std::string& line : m_lines) {
        bytes += Utf8ToCp1252(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool CDatei::Write(std::string* error) const {
    return WriteOutput(
        m_fileName,
        [this](std::ostream& out) {
            // Writing stops at the first line the stream fails on.
            for (const std::string& line : m_lines)
                if (!WriteDateiLine(out, line))
                    return false;
            return true;
        },
        error);
}

bool WriteDateiLine(std::ostream& out, const std::string& line) {
    if (IsAscii(line))
        out << line;
    else
        out << Utf8ToCp1252(line);
    out << "\r\n";
    return static_cast<bool>(out);
}

std::string CDatei::Find(std::string_view start) {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // substr clamps at the end of a shorter line, which then cannot equal start; an empty
        // start matches the first line.
        if (std::string_view(m_lines[i]).substr(0, start.size()) == start) {
            m_cursor = i + 1;
            return m_lines[i];
        }
    }
    m_cursor = m_lines.size();
    return {};
}

std::string CDatei::NextLine(bool& end) {
    if (m_cursor >= m_lines.size()) {
        end = true;
        return {};
    }
    // end is set with the last line itself: with three lines and the cursor at 2, the third line
    // comes back with end true and the cursor at 3.
    end = m_cursor + 1 == m_lines.size();
    return m_lines[m_cursor++];
}

} // namespace veltrona
