// Windows-1252 at every file boundary, UTF-8 inside the program.
#pragma once

#include <string>
#include <string_view>

namespace veltrona {

// Every byte maps to one character; the five bytes that Windows-1252 leaves undefined pass
// through as the control characters of the same number.
std::string Cp1252ToUtf8(const std::string& bytes);
// A character that Windows-1252 cannot hold becomes "?"; invalid UTF-8 bytes do too.
std::string Utf8ToCp1252(const std::string& text);

// True when every byte from 0x80 on belongs to a well-formed UTF-8 sequence (no overlong
// form, no surrogate, nothing beyond U+10FFFF). Plain ASCII is valid too.
bool IsValidUtf8(std::string_view text);

} // namespace veltrona
