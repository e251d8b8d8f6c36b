// Copies records into and out of engine rows, column by column in binding order.
#pragma once

#include "core/engine/statement.h"
#include "core/engine/value.h"
#include "core/records.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace veltrona {

// Single columns hold 32-bit floats: stored as the double of the float, so texts and
// comparisons see the same value as the original engine.
template <class T> Value ToValue(const T& member) {
    if constexpr (std::is_same_v<T, bool>)
        return Value{static_cast<std::int64_t>(member ? -1 : 0)}; // yes is -1 in the engine
    else if constexpr (std::is_same_v<T, float>)
        return Value{static_cast<double>(member)};
    else if constexpr (std::is_same_v<T, double>)
        return Value{member};
    else if constexpr (std::is_integral_v<T>)
        return Value{static_cast<std::int64_t>(member)};
    else
        return Value{member};
}

// A stored number outside the member's range (a damaged or foreign file) is clamped to it:
// wrapping would turn it into another, valid-looking ID or code.
template <class T> T ClampedTo(std::int64_t stored) {
    constexpr auto lo = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    constexpr auto hi = static_cast<std::int64_t>(std::numeric_limits<T>::max());
    return static_cast<T>(stored < lo ? lo : stored > hi ? hi : stored);
}

template <class T> void FromValue(const Value& value, T& member) {
    if constexpr (std::is_same_v<T, bool>)
        member = AsInteger(value) != 0;
    else if constexpr (std::is_same_v<T, float>)
        member = static_cast<float>(AsReal(value));
    else if constexpr (std::is_same_v<T, double>)
        member = AsReal(value);
    else if constexpr (std::is_integral_v<T>)
        member = ClampedTo<T>(AsInteger(value));
    else
        member = AsText(value);
}

// The same as FromValue(statement.Column(index), member), without making a Value for the
// kinds a column of its type holds: reading many rows spends its time here.
template <class T> void ReadColumn(const CStatement& statement, int index, T& member) {
    const CStatement::Stored kind = statement.ColumnKind(index);
    if constexpr (std::is_same_v<T, std::string>) {
        if (kind == CStatement::Stored::Text) {
            member.assign(statement.ColumnBytes(index));
            return;
        }
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (kind == CStatement::Stored::Real) {
            member = static_cast<T>(statement.ColumnReal(index));
            return;
        }
        if (kind == CStatement::Stored::Integer) {
            member = static_cast<T>(static_cast<double>(statement.ColumnInteger(index)));
            return;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (kind == CStatement::Stored::Integer) {
            member = statement.ColumnInteger(index) != 0;
            return;
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (kind == CStatement::Stored::Integer) {
            member = ClampedTo<T>(statement.ColumnInteger(index));
            return;
        }
    }
    FromValue(statement.Column(index), member);
}

template <class R> Row ToRow(const R& record) {
    Row row;
    record.ForEachColumn([&](const char*, ColumnType, const auto& member) { row.push_back(ToValue(member)); });
    return row;
}

template <class R> void FromRow(const Row& row, R& record) {
    size_t i = 0;
    record.ForEachColumn([&](const char*, ColumnType, auto& member) {
        if (i < row.size())
            FromValue(row[i], member);
        ++i;
    });
}

// Values compare as the engine holds them: a float read back equals the float written.
inline bool SameValue(const Value& a, const Value& b) {
    if (IsNull(a) || IsNull(b))
        return AsText(a) == AsText(b) && AsReal(a) == AsReal(b);
    if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b))
        return AsText(a) == AsText(b);
    return AsReal(a) == AsReal(b);
}

} // namespace veltrona
