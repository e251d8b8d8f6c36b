// The bits of a construction work's Flags column that the program itself reads and writes;
// every other bit is kept as stored.
#pragma once

#include "core/records.h"

#include <cstdint>

namespace veltrona {

// The stationing runs from the larger station to the smaller one.
inline constexpr std::int32_t kFlagDescending = 16;

inline bool IsDescending(const CBauleistung& work) {
    return (work.Flags & kFlagDescending) != 0;
}
inline void SetDescending(CBauleistung& work, bool descending) {
    work.Flags = descending ? (work.Flags | kFlagDescending) : (work.Flags & ~kFlagDescending);
}

} // namespace veltrona
