#pragma once

#include "wendrix/basics/RawValue.h"

#include <array>
#include <string_view>

namespace wendrix {

// How a document is split: one file per page, or one per page range. Stored by raw value.
enum class SplitMode { everyPage, ranges };

} // namespace wendrix

template <>
struct wendrix::RawNames<wendrix::SplitMode> {
    static constexpr std::array<std::string_view, 2> names{"everyPage", "ranges"};
};
