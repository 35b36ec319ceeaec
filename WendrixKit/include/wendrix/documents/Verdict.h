#pragma once

#include <cstdint>

namespace wendrix {

// Small comparisons the document tools report on.
struct Verdict {
    // Whether a size went down: true exactly when `to` < `from`.
    static constexpr bool smaller(std::int64_t from, std::int64_t to) { return to < from; }
};

} // namespace wendrix
