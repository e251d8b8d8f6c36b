/*
 * Turns what was found in an input file's bytes into German notes for the user. ByteMarks only
 * looks at leading byte-order marks and for any NUL byte. Utf8ReadNote and ForeignEncodingProblem
 * build their texts from those flags and from counts filled in elsewhere, each opening with
 * TheFile.
 */
#include "exchange/text_encoding.h"

#include <cstring>

namespace veltrona {

namespace {

std::string TheFile(const std::string& path) {
    return path.empty() ? std::string("Die Datei") : "Die Datei " + path;
}

} // namespace

STextEncoding ByteMarks(std::string_view bytes) {
    STextEncoding encoding;
    // substr(0, 3) of a shorter input just yields fewer bytes, so a one- or two-byte file compares
    // unequal rather than failing.
    encoding.byteOrderMark = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    encoding.utf16 = bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
    encoding.nulBytes = std::memchr(bytes.data(), 0, bytes.size()) != nullptr;
    return encoding;
}

std::string Utf8ReadNote(const std::string& path, const STextEncoding& encoding) {
    if (!encoding.utf8)
        return {};
    std::string note = TheFile(path) + " ist UTF-8-kodiert" +
                       (encoding.byteOrderMark ? " (mit Byte-Order-Mark)" : "") +
                       ", nicht Windows-1252, und wurde als UTF-8 gelesen.";
    // Singular and plural differ: 1 gives "1 Zeile ist …", 3 gives "3 Zeilen sind …", 0 adds
    // nothing.
    if (encoding.windows1252Lines == 1)
        note += "\n1 Zeile ist kein gültiges UTF-8 und wurde als Windows-1252 gelesen.";
    else if (encoding.windows1252Lines > 1)
        note += "\n" + std::to_string(encoding.windows1252Lines) +
                " Zeilen sind kein gültiges UTF-8 und wurden als Windows-1252 gelesen.";
    return note;
}

std::string ForeignEncodingProblem(const std::string& path, const STextEncoding& encoding) {
    // UTF-16 is tested first, so a UTF-16 file that also holds NUL bytes gets the UTF-16 text.
    if (encoding.utf16)
        return TheFile(path) + " ist UTF-16-kodiert; die Messgeräte schreiben Text in Windows-1252.\n"
                               "Sie wird nicht importiert.";
    if (encoding.nulBytes)
        return TheFile(path) + " enthält Nullbytes (UTF-16 oder keine Textdatei); die Messgeräte schreiben "
                               "Text in Windows-1252.\nSie wird nicht importiert.";
    return {};
}

} // namespace veltrona
