#include "exchange/datei.h"

#include "core/codepage.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace veltrona {

namespace {

// Most lines are plain ASCII, which both code pages spell the same.
bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

bool CDatei::Read() {
    std::ifstream in(m_fileName, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    ReadBytes(bytes);
    return true;
}

void CDatei::ReadBytes(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine)
            end = bytes.size();
        std::size_t length = end - start;
        // Text mode turns CR LF into LF only; a CR elsewhere belongs to the line.
        if (!lastLine && length > 0 && bytes[end - 1] == '\r')
            --length;
        const std::string_view line = bytes.substr(start, length);
        m_lines.push_back(IsAscii(line) ? std::string(line) : Cp1252ToUtf8(std::string(line)));
        start = end + 1;
    }
    while (!m_lines.empty() && m_lines.back().empty())
        m_lines.pop_back();
}

bool CDatei::Exists() const {
    std::ifstream in(m_fileName, std::ios::binary);
    return static_cast<bool>(in);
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

bool CDatei::Write() const {
    std::FILE* file = std::fopen(m_fileName.c_str(), "wb");
    if (!file)
        return false;
    bool written = true;
    for (const std::string& line : m_lines) {
        const std::string converted = IsAscii(line) ? std::string() : Utf8ToCp1252(line);
        const std::string& bytes = converted.empty() ? line : converted;
        written = written && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                  std::fwrite("\r\n", 1, 2, file) == 2;
    }
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

std::string CDatei::Find(std::string_view start) {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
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
    end = m_cursor + 1 == m_lines.size();
    return m_lines[m_cursor++];
}

} // namespace veltrona
