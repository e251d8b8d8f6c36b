#include "exchange/skipped_lines.h"

#include <filesystem>

namespace veltrona {

namespace {

// At most max characters of UTF-8 text; control characters (a NUL, an escape) become "?",
// so that the message shows what the line holds without acting on a terminal.
std::string Shortened(std::string_view text, std::size_t max) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool continuation = (c & 0xC0) == 0x80;
        if (!continuation && ++characters > max) {
            out += "…";
            break;
        }
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    return out;
}

} // namespace

void CSkippedLines::Add(std::size_t number, std::string_view text, const std::string& file) {
    ++m_count;
    if (m_shown.size() < kShown)
        m_shown.push_back(
            {std::filesystem::path(file).filename().string(), number, Shortened(text, kShownCharacters)});
}

std::string CSkippedLines::Text() const {
    if (m_count == 0)
        return {};
    std::string text = std::to_string(m_count) + (m_count == 1 ? " Zeile ohne Messwert übersprungen: "
                                                               : " Zeilen ohne Messwert übersprungen: ");
    for (const SLine& line : m_shown) {
        if (&line != &m_shown.front())
            text += ", ";
        text += "Zeile " + std::to_string(line.number);
        if (m_nameFiles && !line.file.empty())
            text += " in " + line.file;
        text += " '" + line.text + "'";
    }
    if (m_count > m_shown.size())
        text += ", …";
    return text;
}

} // namespace veltrona
