// The rows one edit wrote, each with what it takes to put it back: the row id of an added row,
// the row id and every column of a removed or changed row as it was. Held packed (a few
// bytes per value) because a deleted project or an undone import holds every one of its rows.
#pragma once

#include "core/engine/value.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace veltrona {

class CRowLog {
public:
    enum class Kind : std::uint8_t { Inserted, Deleted, Updated };

    // One stored value as the engine held it, so that it goes back with the same kind.
    struct SField {
        enum class Type : std::uint8_t { Null, Integer, Real, Text, Blob };
        Type type = Type::Null;
        std::int64_t integer = 0;
        double real = 0;
        std::string_view bytes; // text and blob; points into the log
        Value AsValue() const;
    };
    // One entry unpacked. An inserted row carries no column, the others every column.
    struct SEntry {
        Kind kind = Kind::Inserted;
        int table = 0;             // the table's place in Schema()
        std::int64_t rowid = 0;    // the row id before the write
        std::int64_t newRowid = 0; // the row id after it (the same unless the write moved it)
        std::vector<SField> fields;
    };

    bool Empty() const { return m_starts.empty(); }
    std::size_t Count() const { return m_starts.size(); }
    std::size_t Bytes() const { return m_bytes.size() + m_starts.size() * sizeof(std::size_t); }
    // Unpacks entry index into entry (whose field list is reused).
    void Read(std::size_t index, SEntry& entry) const;

    // Writing an entry: Begin, then exactly fieldCount fields.
    void Begin(Kind kind, int table, std::int64_t rowid, std::int64_t newRowid, int fieldCount);
    void AddNull();
    void AddInteger(std::int64_t value);
    void AddReal(double value);
    void AddText(std::string_view text);
    void AddBlob(std::string_view bytes);

    // Drops the entries from count on (the rows of a rolled-back batch).
    void TruncateTo(std::size_t count);
    void Clear();

private:
    void PutNumber(std::uint64_t value);
    void PutSigned(std::int64_t value);

    std::vector<unsigned char> m_bytes;
    std::vector<std::size_t> m_starts;
};

} // namespace veltrona
