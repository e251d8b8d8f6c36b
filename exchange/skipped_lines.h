// Lines of a device or levelling file that carry no reading: counted, and the first few
// named with their line numbers, so that an import never drops a damaged line unsaid.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veltrona {

class CSkippedLines {
public:
    static constexpr std::size_t kShown = 5;
    static constexpr std::size_t kShownCharacters = 40;

    struct SLine {
        std::string file; // only named when the lines come from several files
        std::size_t number = 0;
        std::string text; // UTF-8, shortened to kShownCharacters
    };

    // A line (numbered from 1 in its file) that is no reading; text in UTF-8.
    void Add(std::size_t number, std::string_view text, const std::string& file = {});
    void Clear() { *this = CSkippedLines(); }
    // Lines from more than one file name their file.
    void NameFiles(bool name) { m_nameFiles = name; }

    std::size_t Count() const { return m_count; }
    const std::vector<SLine>& Shown() const { return m_shown; }
    // "2 Zeilen ohne Messwert übersprungen: Zeile 12 'Hallo Welt', Zeile 13 '…'", the first
    // kShown lines and "…" after them; empty when no line was skipped.
    std::string Text() const;

private:
    std::size_t m_count = 0;
    std::vector<SLine> m_shown;
    bool m_nameFiles = false;
};

} // namespace veltrona
