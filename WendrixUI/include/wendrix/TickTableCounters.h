#pragma once

#include <cstdint>

namespace wendrix {

// Two counters that go with the tick table for a caller's own tallies (a test's or a profile's).
// The table never reads or changes them; both start at 0.
namespace TickTableCounters {
inline std::int64_t first = 0;
inline std::int64_t second = 0;
} // namespace TickTableCounters

} // namespace wendrix
