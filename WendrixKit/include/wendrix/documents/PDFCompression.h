#pragma once

#include "wendrix/basics/RawValue.h"

#include <array>
#include <string_view>

namespace wendrix {

// How hard a PDF export compresses; stored by raw value (the case name).
enum class PDFCompression { balanced, smallest };

} // namespace wendrix

template <>
struct wendrix::RawNames<wendrix::PDFCompression> {
    static constexpr std::array<std::string_view, 2> names{"balanced", "smallest"};
};
