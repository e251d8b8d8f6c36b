/*
 * Buffers output in 64 KiB and writes it to the descriptor, looping over partial writes and
 * keeping the errno of the first failure in m_error, after which every further write is refused.
 */
#include "exchange/fd_stream.h"

#include <cerrno>
#include <unistd.h>

namespace veltrona {

namespace {
constexpr std::size_t kBufferSize = std::size_t{1} << 16;
}

CFdStreamBuf::CFdStreamBuf(int fd) : m_fd(fd), m_buffer(kBufferSize) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

bool CFdStreamBuf::WriteAll(const char* data, std::size_t size) {
    if (m_error != 0)
        return false;
    while (size > 0) {
        const ssize_t put = ::write(m_fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            // A write of 0 bytes makes no progress and is taken as EIO.
            m_error = put < 0 ? errno : EIO;
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

bool CFdStreamBuf::Drain() {
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    // The put area is reset before the write, so the pending bytes are dropped even when writing
    // them fails.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return WriteAll(m_buffer.data(), pending);
}

CFdStreamBuf::int_type CFdStreamBuf::overflow(int_type ch) {
    if (!Drain())
        return traits_type::eof();
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

// Returning 0 on failure makes the ostream set badbit.
std::streamsize CFdStreamBuf::xsputn(const char* data, std::streamsize count) {
    const std::size_t size = static_cast<std::size_t>(count);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        traits_type::copy(pptr(), data, size);
        pbump(static_cast<int>(size));
        return count;
    }
    // A large piece goes out at once instead of through the buffer.
    if (!Drain() || !WriteAll(data, size))
        return 0;
    return count;
}

int CFdStreamBuf::sync() {
    return Drain() ? 0 : -1;
}

// The ostream base is built before m_buffer, so the buffer is attached afterwards; rdbuf also
// clears the badbit the null buffer set.
CFdStream::CFdStream(int fd) : std::ostream(nullptr), m_buffer(fd) {
    rdbuf(&m_buffer);
}

} // namespace veltrona
