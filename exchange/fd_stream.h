// CFdStream: an output stream onto an open file descriptor that keeps the system's reason of
// its first failed write, which std::ofstream forgets: a message can then say "kein
// Speicherplatz mehr frei" or "der Empfänger hat die Verbindung geschlossen" instead of nothing.
#pragma once

#include <ostream>
#include <streambuf>
#include <vector>

namespace veltrona {

class CFdStreamBuf : public std::streambuf {
public:
    explicit CFdStreamBuf(int fd);
    // errno of the first write that failed; 0 while every write succeeded.
    int Error() const { return m_error; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    bool Drain();
    bool WriteAll(const char* data, std::size_t size);

    int m_fd;
    int m_error = 0;
    std::vector<char> m_buffer;
};

// The descriptor stays open when the stream goes: its owner closes it.
class CFdStream : public std::ostream {
public:
    explicit CFdStream(int fd);
    int Error() const { return m_buffer.Error(); }

private:
    CFdStreamBuf m_buffer;
};

} // namespace veltrona
