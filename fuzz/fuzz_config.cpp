// "cfg.dat" and the Windows-1252 conversion: any bytes, no crash, and the conversion
// round-trips every byte.
#include "core/codepage.h"
#include "core/config_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    veltrona::ParseConfig(bytes);
    if (veltrona::Utf8ToCp1252(veltrona::Cp1252ToUtf8(bytes)) != bytes)
        std::abort();
    veltrona::Utf8ToCp1252(bytes);
    return 0;
}
