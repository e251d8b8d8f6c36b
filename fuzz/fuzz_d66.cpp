// Levelling files (.d66): any bytes give elements that are sorted, belong to points 1 to 6
// and fill at most six position slots; the dialog's figures never fail. A file with NUL
// bytes gives no element, and lines that are no reading are counted and named in UTF-8.
#include "core/codepage.h"
#include "exchange/d66_liste.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    veltrona::LevelCodes codes = veltrona::kStartLevelCodes;
    // The first byte may clear the optional level so both layer stacks are explored.
    if (size > 0 && (data[0] & 1))
        codes[1] = 60;
    veltrona::d66Liste list(codes);
    const std::string refused = list.AddBytes(bytes, "f.d66");
    const bool nul = size > 0 && std::memchr(data, 0, size) != nullptr;
    if (nul && refused.empty())
        std::abort();
    if (!refused.empty() && (!list.IsEmpty() || list.SkippedLines().Count() != 0))
        std::abort();
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    const veltrona::CSkippedLines& skipped = list.SkippedLines();
    if (skipped.Count() > lines || skipped.Shown().size() > veltrona::CSkippedLines::kShown)
        std::abort();
    for (const auto& line : skipped.Shown())
        if (line.number == 0 || line.number > lines)
            std::abort();
    if (!veltrona::IsValidUtf8(skipped.Text()))
        std::abort();
    list.Prepare();
    const auto& elements = list.Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].Punkt < 1 || elements[i].Punkt > veltrona::kD66Points)
            std::abort();
        if (i > 0 && elements[i - 1].Station > elements[i].Station)
            std::abort();
    }
    if (list.PositionCount() > veltrona::kD66Points)
        std::abort();
    list.Statistics();
    list.LageTexts();
    list.PositionSchema();
    return 0;
}
