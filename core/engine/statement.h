// A prepared SQL statement; values always travel as bound parameters.
#pragma once

#include "core/engine/value.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace veltrona {

class CStatement {
public:
    CStatement() = default;
    CStatement(sqlite3* db, const std::string& sql); // throws CEngineError
    CStatement(CStatement&& other) noexcept;
    CStatement& operator=(CStatement&& other) noexcept;
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;
    ~CStatement();

    bool IsPrepared() const { return m_stmt != nullptr; }

    void Reset(); // also clears the bindings
    CStatement& Bind(int index, const Value& value); // 1-based
    // Steps once: true while a row is available, false when done. Throws CEngineError.
    bool Step();
    void Run(); // steps to the end, for statements without result rows

    int ColumnCount() const;
    Value Column(int index) const; // 0-based

    // The same column read without a Value in between, for readers of many rows: the kind the
    // engine holds, then the value of that kind (text and blob bytes stay valid until the next
    // step).
    enum class Stored { Null, Integer, Real, Text };
    Stored ColumnKind(int index) const;
    std::int64_t ColumnInteger(int index) const;
    double ColumnReal(int index) const;
    std::string_view ColumnBytes(int index) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace veltrona
