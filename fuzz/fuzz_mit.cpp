// Device files (.mit): any bytes are read, previewed and split by place without a crash;
// every line comes out as valid UTF-8 whatever the code page, every usable reading has a
// finite station and depth, a file with NUL bytes is refused, and every reading comes from a
// line of the device's nine fields.
#include "core/codepage.h"
#include "eval/konvert.h"
#include "exchange/mit_vorschau.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    veltrona::CDatei file;
    file.ReadBytes(bytes);
    std::size_t readingLines = 0;
    for (const std::string& line : file.Lines()) {
        if (!veltrona::IsValidUtf8(line))
            std::abort();
        readingLines += veltrona::KindOfMITLine(line) == veltrona::MITLineKind::Reading ? 1 : 0;
    }
    veltrona::CMITVorschau dialog;
    dialog.Load(file);
    const bool nul = size > 0 && std::memchr(data, 0, size) != nullptr;
    if (nul && dialog.IsValid())
        std::abort();
    if (dialog.Readings().size() > readingLines)
        std::abort();
    if (!veltrona::IsValidUtf8(dialog.SkippedLines().Text()) || !veltrona::IsValidUtf8(dialog.PreviewText()))
        std::abort();
    const std::size_t choices = dialog.PlaceChoices().size();
    for (std::size_t index = 0; index <= choices && index < 4; ++index)
        dialog.SelectPlace(index);
    for (const veltrona::CMITPunkt& reading : dialog.Readings())
        if (reading.Gueltig && (!std::isfinite(reading.StationKm) || !std::isfinite(reading.Tiefe)))
            std::abort();
    int km = 0;
    int m = 0;
    (void)veltrona::CKonvert::ParseDeviceStation(bytes, km, m);
    return 0;
}
