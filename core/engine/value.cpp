/*
 * Converts a Value to a whole number, a real number or text, whatever kind it holds. NULL and
 * unparsable text become 0, 0.0 or empty text.
 */
#include "core/engine/value.h"

#include <cmath>
#include <cstdlib>

namespace veltrona {

std::int64_t AsInteger(const Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto* d = std::get_if<double>(&v)) {
        // Values of outside files may be anything: out-of-range reals clamp instead of overflowing.
        if (!std::isfinite(*d))
            return 0;
        // 9.2e18 lies just below INT64_MAX (about 9.22e18), so every real that reaches the cast
        // fits; 1e19, for example, returns INT64_MAX.
        if (*d >= 9.2e18)
            return INT64_MAX;
        if (*d <= -9.2e18)
            return INT64_MIN;
        return static_cast<std::int64_t>(*d);
    }
    if (auto* s = std::get_if<std::string>(&v))
        return std::strtoll(s->c_str(), nullptr, 10);
    return 0;
}

double AsReal(const Value& v) {
    if (auto* d = std::get_if<double>(&v))
        return *d;
    if (auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    if (auto* s = std::get_if<std::string>(&v))
        return std::strtod(s->c_str(), nullptr);
    return 0.0;
}

std::string AsText(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v))
        return *s;
    if (auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    // std::to_string writes six decimals, so 2.5 becomes "2.500000".
    if (auto* d = std::get_if<double>(&v))
        return std::to_string(*d);
    return {};
}

} // namespace veltrona
