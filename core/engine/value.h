// One column value as it moves between the engine and a record.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace veltrona {

// NULL, whole number (Long, Integer, Byte, Yes/No), real number (Single, Double), text.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
using Row = std::vector<Value>;

inline bool IsNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}
// Key and filter values: a whole number, or a real number such as a running number.
inline Value IntValue(std::int64_t v) {
    return Value{v};
}
inline Value RealValue(double v) {
    return Value{v};
}

// NULL reads as 0, "" or no: files upgraded from old versions hold NULL in added columns.
std::int64_t AsInteger(const Value& v);
double AsReal(const Value& v);
std::string AsText(const Value& v);

} // namespace veltrona
