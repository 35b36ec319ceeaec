#pragma once

#include "wendrix/basics/RawValue.h"

#include <string_view>

namespace wendrix {

// How a document is split: one file per page, or one per page range. Stored by raw value.
WENDRIX_RAW_ENUM(SplitMode, everyPage, ranges);

} // namespace wendrix
