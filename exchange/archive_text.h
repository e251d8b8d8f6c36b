// The text level of project archive files: escaping of texts, the fields of a record line
// and how numbers are read from and written to them.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrona {

// Line feed, carriage return, tab and ";" become "{#LF#}", "{#CR#}", "{#TAB#}", "{#SK#}".
std::string EscapeArchiveText(std::string_view text);
// The tokens back, in the same order; a text that held "{#SK#}" itself comes back as ";".
std::string UnescapeArchiveText(std::string_view text);

// Decimal integer as the archive reads it: leading blanks, an optional sign, the digits up
// to the first non-digit; empty or unreadable text gives 0. Values beyond 64 bits saturate,
// so that a forged number never wraps around to a valid ID.
std::int64_t ParseArchiveInt(std::string_view text);
// A real with "." or "," as decimal mark (empty gives 0). A value that a 32-bit float column
// cannot hold gives 0: an infinity would break every later computation on the column.
double ParseArchiveReal(std::string_view text);

// A value narrowed to a column's integer type, clamped to its range.
template <class T> T ClampTo(std::int64_t value) {
    constexpr auto lo = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    constexpr auto hi = static_cast<std::int64_t>(std::numeric_limits<T>::max());
    return static_cast<T>(value < lo ? lo : value > hi ? hi : value);
}

// One record line split at ";". Field n is the text between the n-th and the (n+1)-th ";";
// a field beyond the last is empty.
class CArchiveLine {
public:
    explicit CArchiveLine(std::string line);
    // The fields are views into the line held here.
    CArchiveLine(const CArchiveLine&) = delete;
    CArchiveLine& operator=(const CArchiveLine&) = delete;
    std::size_t FieldCount() const { return m_fields.size(); }
    std::string_view Raw(std::size_t n) const {
        return n < m_fields.size() ? m_fields[n] : std::string_view{};
    }
    bool IsEmpty(std::size_t n) const { return Raw(n).empty(); }
    std::string Text(std::size_t n) const { return UnescapeArchiveText(Raw(n)); }
    std::int64_t Int(std::size_t n) const { return ParseArchiveInt(Raw(n)); }
    template <class T> T IntAs(std::size_t n) const { return ClampTo<T>(Int(n)); }
    bool Flag(std::size_t n) const { return Int(n) != 0; }
    float Real(std::size_t n) const { return static_cast<float>(ParseArchiveReal(Raw(n))); }

private:
    std::string m_line;
    std::vector<std::string_view> m_fields;
};

// Builds one record line field by field.
class CArchiveLineWriter {
public:
    CArchiveLineWriter& Text(std::string_view text);
    CArchiveLineWriter& Int(std::int64_t value);
    CArchiveLineWriter& Flag(bool value) { return Int(value ? 1 : 0); }
    CArchiveLineWriter& Real(double value, int decimals);
    // "%.*f", or empty when the value is 0 (or when present is false).
    CArchiveLineWriter& RealOrEmpty(double value, int decimals, bool present = true);
    CArchiveLineWriter& Empty(std::size_t count = 1);
    std::size_t FieldCount() const { return m_count; }
    const std::string& Line() const { return m_line; }
    std::string TakeLine() { return std::move(m_line); }

private:
    void Append(std::string_view field);
    std::string m_line;
    std::size_t m_count = 0;
};

} // namespace veltrona
