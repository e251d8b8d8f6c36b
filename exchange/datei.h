// CDatei: a text file held in memory as lines with a cursor. On disk the file is
// Windows-1252 with CR LF line ends; in memory every line is UTF-8 without its line end.
#pragma once

#include "exchange/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace veltrona {

class CDatei {
public:
    CDatei() = default;
    explicit CDatei(std::string fileName) : m_fileName(std::move(fileName)) {}

    const std::string& FileName() const { return m_fileName; }
    void SetFileName(std::string fileName) { m_fileName = std::move(fileName); }

    // Appends every line of the named file (CR LF or LF ends; a lone CR stays in its line),
    // then drops empty lines at the end. False when the file cannot be opened or read;
    // ReadError() then says why.
    bool Read();
    const std::string& ReadError() const { return m_readError; }
    // The same from bytes already in memory (file contents as they are on disk).
    void ReadBytes(std::string_view bytes);
    // How the last Read or ReadBytes found the bytes (UTF-8, UTF-16, NUL bytes).
    const STextEncoding& Encoding() const { return m_encoding; }
    bool Exists() const;
    void AddLine(std::string line) { m_lines.push_back(std::move(line)); }
    // Writes every line followed by CR LF through COutputFile: an existing file is replaced
    // only when the new one is complete. False with the reason in error (when given).
    bool Write(std::string* error = nullptr) const;
    // The bytes Write() puts on disk.
    std::string Bytes() const;

    // The first line that begins with start; the cursor goes to the line after it. Without
    // such a line: empty text, and the cursor is exhausted.
    std::string Find(std::string_view start);
    // The line under the cursor, then the cursor moves on. end is set when the line returned
    // was the last one, or when the cursor was exhausted already (the text is then empty).
    std::string NextLine(bool& end);

    const std::vector<std::string>& Lines() const { return m_lines; }
    std::vector<std::string>& Lines() { return m_lines; }
    void Rewind() { m_cursor = 0; }

private:
    std::string m_fileName;
    std::vector<std::string> m_lines;
    std::size_t m_cursor = 0;
    std::string m_readError;
    STextEncoding m_encoding;
};

// One line as CDatei::Write puts it on disk: Windows-1252, then CR LF. False when the stream
// failed.
bool WriteDateiLine(std::ostream& out, const std::string& line);

// The largest input file the program reads into memory; larger ones are refused before a
// byte is read.
constexpr std::uint64_t kMaxInputFileSize = std::uint64_t{2} << 30;

// Reads a whole input file. Refuses what is no file to read (a directory, a device, a file
// over kMaxInputFileSize) and never throws: on failure the result is a German message that
// names the path and the reason, on success it is empty.
std::string ReadInputFile(const std::string& path, std::string& bytes);
// The same checks, but the bytes go to onChunk piece by piece as they are read, so that a
// reader that keeps them in another form never holds the whole file twice.
std::string ReadInputFileChunks(const std::string& path,
                                const std::function<void(std::string_view)>& onChunk);

// Reads an input file line by line as CLineSplitter splits it, with the checks and messages of
// ReadInputFile; a failure may come after some lines were handed out. encoding (when given)
// says how the bytes were found.
std::string ReadInputLines(const std::string& path, const std::function<void(std::string_view)>& onLine,
                           STextEncoding* encoding = nullptr);

// Splits bytes as they arrive into the lines of a text file: LF ends a line, a CR just before
// it belongs to the line end, a lone CR stays in its line. Lines come out in UTF-8 without
// their ends; empty lines at the end of the file are dropped.
//
// The file is Windows-1252 unless it says otherwise: a UTF-8 byte-order mark, or text beyond
// ASCII that is valid UTF-8 throughout (a Windows-1252 umlaut followed by a letter never
// is). Lines from the first one beyond ASCII are held back until a line that is no UTF-8
// settles it, or the end of the file, or kUtf8Evidence bytes of them. A line of a UTF-8 file
// that is no valid UTF-8 is read as Windows-1252, so that no byte is lost.
class CLineSplitter {
public:
    static constexpr std::size_t kUtf8Evidence = std::size_t{1} << 20;

    explicit CLineSplitter(std::function<void(std::string_view)> onLine) : m_onLine(std::move(onLine)) {}
    void Add(std::string_view bytes);
    // After the last bytes: hands out the line without a line end, if any.
    void Finish();
    const STextEncoding& Encoding() const { return m_encoding; }

private:
    enum class Mode { Undecided, Windows1252, Utf8 };
    void Emit(std::string_view line);
    void Deliver(std::string_view line);
    void Release(Mode mode);
    std::function<void(std::string_view)> m_onLine;
    std::string m_partial;
    std::size_t m_emptyLines = 0; // held back until a line with text follows
    bool m_firstLine = true;
    Mode m_mode = Mode::Undecided;
    std::string m_held; // lines held while the code page is undecided, one after another
    std::vector<std::size_t> m_heldEnds;
    STextEncoding m_encoding;
};
// The same checks without reading: empty when the file can be opened for reading.
std::string InputFileProblem(const std::string& path);

} // namespace veltrona
