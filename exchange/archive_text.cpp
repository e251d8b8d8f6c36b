/*
 * Implements the text level of archive lines. Control characters and ";" are escaped as tokens.
 * Lines are split at ";" into views. Numbers are parsed leniently, and out-of-range values become
 * a bounded value or 0 instead of failing. CArchiveLineWriter joins fields with ";" and counts
 * them, so the record writers can pad each line to its kind's field count.
 */
#include "exchange/archive_text.h"

#include "eval/konvert.h"

#include <cmath>
#include <limits>
#include <utility>

namespace veltrona {

namespace {

struct Token {
    char character;
    std::string_view token;
};
// The order is the one the tokens are replaced in, both ways.
constexpr Token kTokens[] = {{'\n', "{#LF#}"}, {'\r', "{#CR#}"}, {'\t', "{#TAB#}"}, {';', "{#SK#}"}};

// Replaces non-overlapping hits from left to right. Text inserted by an earlier hit is not
// searched again, because the search resumes after the hit.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t hit = text.find(from, start);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(start, hit - start));
        out.append(to);
        start = hit + from.size();
    }
    out.append(text.substr(start));
    return out;
}

} // namespace

std::string EscapeArchiveText(std::string_view text) {
    // A text with none of the four characters is returned unchanged without any replacement pass.
    if (text.find_first_of("\n\r\t;") == std::string_view::npos)
        return std::string(text);
    std::string out(text);
    for (const Token& t : kTokens)
        out = ReplaceAll(out, std::string_view(&t.character, 1), t.token);
    return out;
}

std::string UnescapeArchiveText(std::string_view text) {
    // Every token begins with "{#", so a text without it cannot hold one.
    if (text.find("{#") == std::string_view::npos)
        return std::string(text);
    std::string out(text);
    for (const Token& t : kTokens)
        out = ReplaceAll(out, t.token, std::string_view(&t.character, 1));
    return out;
}

std::int64_t ParseArchiveInt(std::string_view text) {
    std::size_t i = 0;
    // For example " -12x" skips the blank, takes the sign and stops at "x", giving -12; "abc"
    // gives 0.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // This test guarantees value * 10 + digit cannot exceed kMax. On overflow the value stays
        // kMax, so a huge negative number gives -kMax.
        if (value > (kMax - digit) / 10) {
            value = kMax;
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

double ParseArchiveReal(std::string_view text) {
    if (text.empty())
        return 0;
    const double value = CKonvert::ParseNumber(text);
    // The float maximum is about 3.4e38, so for example "1e39" reads as 0, as do an infinity and
    // NaN.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return 0;
    return value;
}

CArchiveLine::CArchiveLine(std::string text) : m_line(std::move(text)) {
    // The views point into m_line, which is already stored in the member, so they stay valid as
    // long as this object.
    const std::string_view line = m_line;
    std::size_t start = 0;
    while (true) {
        // "a;;b" gives "a", "" and "b". An empty line gives one empty field, and a trailing ";"
        // adds an empty last field.
        const std::size_t end = line.find(';', start);
        if (end == std::string_view::npos) {
            m_fields.push_back(line.substr(start));
            break;
        }
        m_fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

void CArchiveLineWriter::Append(std::string_view field) {
    // A separator goes before every field except the first, so n fields give n - 1 semicolons.
    if (m_count > 0)
        m_line += ';';
    m_line.append(field);
    ++m_count;
}

CArchiveLineWriter& CArchiveLineWriter::Text(std::string_view text) {
    Append(EscapeArchiveText(text));
    return *this;
}

CArchiveLineWriter& CArchiveLineWriter::Int(std::int64_t value) {
    Append(CKonvert::Int(value));
    return *this;
}

CArchiveLineWriter& CArchiveLineWriter::Real(double value, int decimals) {
    Append(CKonvert::Fixed(value, decimals));
    return *this;
}

CArchiveLineWriter& CArchiveLineWriter::RealOrEmpty(double value, int decimals, bool present) {
    // Zero is written as an empty field, so it reads back as 0 through ParseArchiveReal.
    if (present && value != 0)
        return Real(value, decimals);
    return Empty();
}

CArchiveLineWriter& CArchiveLineWriter::Empty(std::size_t count) {
    // Empty(0) appends nothing, which is what padding a full line needs.
    for (std::size_t i = 0; i < count; ++i)
        Append({});
    return *this;
}

} // namespace veltrona
