// Levelling files (.d66): any bytes give elements that are sorted, belong to points 1 to 6
// and fill at most six position slots; the dialog's figures never fail.
#include "exchange/d66_liste.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    veltrona::LevelCodes codes = veltrona::kStartLevelCodes;
    // The first byte may clear the optional level so both layer stacks are explored.
    if (size > 0 && (data[0] & 1))
        codes[1] = 60;
    veltrona::d66Liste list(codes);
    list.AddBytes(bytes);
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
