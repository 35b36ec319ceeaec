#pragma once

#include "fenro/layouts/Options.h"
#include "fenro/drag/DragSettings.h"

#include <algorithm>
#include <cstdint>

namespace fenro {

// The closed range of whole numbers a settings control keeps its value in; made from the ranges
// the settings record declares.
struct ClosedRange {
    std::int64_t lower = 0;
    std::int64_t upper = 0;

    constexpr ClosedRange(std::int64_t lower_, std::int64_t upper_) : lower(lower_), upper(upper_) {}
    constexpr ClosedRange(IntRange range) : lower(range.lo), upper(range.hi) {}
    constexpr ClosedRange(Options::Range range) : lower(range.lo), upper(range.hi) {}

    constexpr std::int64_t clamp(std::int64_t v) const { return std::max(lower, std::min(v, upper)); }
    friend constexpr bool operator==(const ClosedRange&, const ClosedRange&) = default;
};

} // namespace fenro
