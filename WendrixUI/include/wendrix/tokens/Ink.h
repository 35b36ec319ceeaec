#pragma once

#include "wendrix/tokens/DynamicColor.h"

// Text and symbol colours, of falling emphasis and for accent and danger fills. The palette-based
// tokens copy the kit's dark and light palettes once, on first use.
namespace wendrix::Ink {

const DynamicColor& primary();
const DynamicColor& secondary();
const DynamicColor& tertiary();
const DynamicColor& onAccent();
const DynamicColor& danger();
// The label colour of the kit's danger button.
const DynamicColor& onDanger();

} // namespace wendrix::Ink
