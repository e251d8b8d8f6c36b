#include "exchange/archive_file.h"

#include "exchange/datei.h"

#include <filesystem>
#include <new>

namespace veltrona {

CArchiveFile::CArchiveFile(const CDatei& file) : m_fileName(file.FileName()), m_encoding(file.Encoding()) {
    for (const std::string& line : file.Lines())
        AddLine(line);
}

bool CArchiveFile::Read() {
    m_text.clear();
    m_ends.clear();
    // Room for the whole text at once: a buffer grown by doubling would for a moment hold
    // its old and its new copy. Line ends shrink the text, so the file size is enough unless
    // the file has many letters beyond ASCII.
    std::error_code error;
    if (const auto size = std::filesystem::file_size(m_fileName, error);
        !error && size <= kMaxInputFileSize) {
        try {
            m_text.reserve(static_cast<std::size_t>(size));
        } catch (const std::bad_alloc&) {
            // Read without the room reserved; running out again is reported by the read.
        }
    }
    m_readError = ReadInputLines(
        m_fileName, [this](std::string_view line) { AddLine(line); }, &m_encoding);
    if (!m_readError.empty()) {
        std::string().swap(m_text);
        std::vector<std::size_t>().swap(m_ends);
        return false;
    }
    return true;
}

void CArchiveFile::ReadBytes(std::string_view bytes) {
    CLineSplitter splitter([this](std::string_view line) { AddLine(line); });
    splitter.Add(bytes);
    splitter.Finish();
    m_encoding = splitter.Encoding();
}

std::string_view CArchiveFile::Line(std::size_t n) const {
    const std::size_t begin = n == 0 ? 0 : m_ends[n - 1];
    return std::string_view(m_text).substr(begin, m_ends[n] - begin);
}

std::size_t CArchiveFile::Find(std::string_view start, std::size_t from) const {
    for (std::size_t n = from; n < LineCount(); ++n)
        if (Line(n).substr(0, start.size()) == start)
            return n;
    return LineCount();
}

void CArchiveFile::AddLine(std::string_view line) {
    m_text.append(line);
    m_ends.push_back(m_text.size());
}

} // namespace veltrona
