// Device files (.mit): any bytes are read, previewed and split by place without a crash;
// every usable reading has a finite station and depth.
#include "eval/konvert.h"
#include "exchange/mit_vorschau.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    veltrona::CMITVorschau dialog;
    dialog.LoadBytes(bytes);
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
