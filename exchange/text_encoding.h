// What the bytes of an input text file turned out to be. The program writes Windows-1252;
// a file saved again by an editor may come back as UTF-8 (read as such, and said so) or as
// UTF-16 (no text any device writes: device and levelling files are refused).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrona {

struct STextEncoding {
    bool utf8 = false;          // read as UTF-8
    bool byteOrderMark = false; // it began with the UTF-8 byte-order mark
    // Lines of a file read as UTF-8 that are no valid UTF-8: read as Windows-1252.
    std::size_t windows1252Lines = 0;
    bool utf16 = false;    // it begins with a UTF-16 byte-order mark
    bool nulBytes = false; // it holds a NUL byte, which no single-byte text has
};

// The marks of bytes held whole (byte-order marks and NUL bytes; UTF-8 is not looked for).
STextEncoding ByteMarks(std::string_view bytes);

// The note of an import that read the file as UTF-8; empty for a Windows-1252 file.
std::string Utf8ReadNote(const std::string& path, const STextEncoding& encoding);
// Why a device or levelling file cannot be read: UTF-16 or NUL bytes. Empty when it can.
std::string ForeignEncodingProblem(const std::string& path, const STextEncoding& encoding);

} // namespace veltrona
