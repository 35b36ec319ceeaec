#pragma once

#include "wendrix/tokens/DynamicColor.h"

// Surface colours: the window backdrop gradient (`windowTop` to `windowBottom`), cards (`card`,
// `cardStroke`, `cardSheen`, `shadow`), controls, fields and chips (`fill`, `stroke`), inactive
// dots and tracks (`track`) and separators (`hairline`).
namespace wendrix::Surface {

const DynamicColor& windowTop();
const DynamicColor& windowBottom();
const DynamicColor& card();
const DynamicColor& cardStroke();
const DynamicColor& hairline();
const DynamicColor& fill();
const DynamicColor& stroke();
const DynamicColor& track();
const DynamicColor& cardSheen();
const DynamicColor& shadow();

} // namespace wendrix::Surface
