#pragma once

#include "wendrix/basics/RawValue.h"

#include <string_view>

namespace wendrix {

// How hard a PDF export compresses; stored by raw value (the case name).
WENDRIX_RAW_ENUM(PDFCompression, balanced, smallest);

} // namespace wendrix
