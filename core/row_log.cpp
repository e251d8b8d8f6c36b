/*
 * Records row changes in one growing byte buffer and decodes them by index, with m_starts holding
 * the offset at which each entry begins. Begin writes an entry's header (kind byte, table, rowid,
 * rowid delta, field count), and the caller then adds exactly that many fields with the Add
 * methods before the next Begin. Read decodes on that layout without checking it. TruncateTo drops
 * the entries from a given index on, and Clear drops all of them.
 */
#include "core/row_log.h"

#include <cstring>

namespace veltrona {

namespace {

// Packed numbers: seven bits a byte, the high bit says another byte follows. Signed numbers
// are folded so that small negative ones stay short too.
std::uint64_t Fold(std::int64_t value) {
    // Zigzag folding: value >> 63 is all ones for a negative value, so 0, -1, 1, -2, -3 become 0,
    // 1, 2, 3, 5.
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
std::int64_t Unfold(std::uint64_t value) {
    // Inverse of Fold. For 5: 5 >> 1 = 2, the low bit 1 gives a mask of -1, and 2 ^ -1 = -3.
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

class CUnpacker {
public:
    explicit CUnpacker(const unsigned char* at) : m_at(at) {}
    // The low seven bits come first. The bytes 0xAC 0x02 give 0x2C | (2 << 7) = 300.
    std::uint64_t Number() {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const unsigned char byte = *m_at++;
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
    }
    std::int64_t Signed() { return Unfold(Number()); }
    unsigned char Byte() { return *m_at++; }
    // Copied byte by byte because the double sits at any offset in the buffer, not at an aligned
    // address.
    double Real() {
        double value = 0;
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    // A view into m_bytes, not a copy: the bytes of a read SField stay valid only until the buffer
    // is next appended to, truncated or cleared.
    std::string_view Bytes() {
        const auto size = static_cast<std::size_t>(Number());
        const std::string_view bytes(reinterpret_cast<const char*>(m_at), size);
        m_at += size;
        return bytes;
    }

private:
    const unsigned char* m_at;
};

} // namespace

// Text and blob fields both become a string Value; a null field gives an empty Value.
Value CRowLog::SField::AsValue() const {
    switch (type) {
    case Type::Integer:
        return Value{integer};
    case Type::Real:
        return Value{real};
    case Type::Text:
    case Type::Blob:
        return Value{std::string(bytes)};
    case Type::Null:
        break;
    }
    return Value{};
}

// Resizing entry.fields keeps the capacity of the vector from earlier reads when one SEntry is
// reused.
void CRowLog::Read(std::size_t index, SEntry& entry) const {
    CUnpacker in(m_bytes.data() + m_starts[index]);
    entry.kind = static_cast<Kind>(in.Byte());
    entry.table = static_cast<int>(in.Number());
    entry.rowid = in.Signed();
    // Stored as the difference from rowid, so an unchanged rowid costs one byte.
    entry.newRowid = entry.rowid + in.Signed();
    entry.fields.resize(static_cast<std::size_t>(in.Number()));
    for (SField& field : entry.fields) {
        field.type = static_cast<SField::Type>(in.Byte());
        switch (field.type) {
        case SField::Type::Integer:
            field.integer = in.Signed();
            break;
        case SField::Type::Real:
            field.real = in.Real();
            break;
        case SField::Type::Text:
        case SField::Type::Blob:
            field.bytes = in.Bytes();
            break;
        case SField::Type::Null:
            break;
        }
    }
}

void CRowLog::PutNumber(std::uint64_t value) {
    // Emits seven bits per byte with the high bit set on every byte but the last: 300 is written
    // as 0xAC, 0x02.
    while (value >= 0x80) {
        m_bytes.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    m_bytes.push_back(static_cast<unsigned char>(value));
}

void CRowLog::PutSigned(std::int64_t value) {
    PutNumber(Fold(value));
}

void CRowLog::Begin(Kind kind, int table, std::int64_t rowid, std::int64_t newRowid, int fieldCount) {
    // The offset is taken before anything is written, so that TruncateTo can cut the buffer back
    // to exactly this entry's start.
    m_starts.push_back(m_bytes.size());
    m_bytes.push_back(static_cast<unsigned char>(kind));
    PutNumber(static_cast<std::uint64_t>(table));
    PutSigned(rowid);
    // The difference is taken in unsigned arithmetic, so it wraps instead of overflowing a signed
    // value.
    PutSigned(
        static_cast<std::int64_t>(static_cast<std::uint64_t>(newRowid) - static_cast<std::uint64_t>(rowid)));
    PutNumber(static_cast<std::uint64_t>(fieldCount));
}

void CRowLog::AddNull() {
    m_bytes.push_back(static_cast<unsigned char>(SField::Type::Null));
}

void CRowLog::AddInteger(std::int64_t value) {
    m_bytes.push_back(static_cast<unsigned char>(SField::Type::Integer));
    PutSigned(value);
}

void CRowLog::AddReal(double value) {
    m_bytes.push_back(static_cast<unsigned char>(SField::Type::Real));
    // The raw bytes of the double in host order, the same bytes Real copies back.
    unsigned char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    m_bytes.insert(m_bytes.end(), raw, raw + sizeof raw);
}

void CRowLog::AddText(std::string_view text) {
    m_bytes.push_back(static_cast<unsigned char>(SField::Type::Text));
    // A length prefix comes first so that Bytes knows how far to read.
    PutNumber(text.size());
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void CRowLog::AddBlob(std::string_view bytes) {
    m_bytes.push_back(static_cast<unsigned char>(SField::Type::Blob));
    PutNumber(bytes.size());
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void CRowLog::TruncateTo(std::size_t count) {
    if (count >= m_starts.size())
        return;
    // Cuts the buffer at the start of entry count, dropping it and every later entry; a count of 0
    // empties both, and a count at or past the entry total changes nothing.
    m_bytes.resize(m_starts[count]);
    m_starts.resize(count);
}

void CRowLog::Clear() {
    m_bytes = {};
    m_starts = {};
}

} // namespace veltrona
