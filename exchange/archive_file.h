// A project archive held in memory compactly: its lines one after another in one buffer and
// where each of them ends. An archive of some hundred megabytes has millions of short lines;
// held as separate strings, each would cost more memory than its own text.
#pragma once

#include "exchange/text_encoding.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veltrona {

class CDatei;

class CArchiveFile {
public:
    CArchiveFile() = default;
    explicit CArchiveFile(std::string fileName) : m_fileName(std::move(fileName)) {}
    // A copy of the lines of a text file read or built before (the same lines, the same
    // name): an archive just exported imports as it is.
    CArchiveFile(const CDatei& file); // NOLINT(google-explicit-constructor)

    // Reads the named file as CDatei::Read does, without ever holding its bytes whole.
    bool Read();
    const std::string& ReadError() const { return m_readError; }
    // The same from bytes already in memory.
    void ReadBytes(std::string_view bytes);
    // Whether the file was read as UTF-8 rather than Windows-1252, and why.
    const STextEncoding& Encoding() const { return m_encoding; }

    const std::string& FileName() const { return m_fileName; }
    std::size_t LineCount() const { return m_ends.size(); }
    std::string_view Line(std::size_t n) const;
    // The first line from `from` on that begins with start; LineCount() when there is none.
    std::size_t Find(std::string_view start, std::size_t from = 0) const;

private:
    void AddLine(std::string_view line);
    std::string m_fileName;
    std::string m_text;
    std::vector<std::size_t> m_ends;
    std::string m_readError;
    STextEncoding m_encoding;
};

} // namespace veltrona
