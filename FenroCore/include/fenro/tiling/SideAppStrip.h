#pragma once

#include "fenro/geometry/Desk.h"
#include "fenro/layouts/Options.h"
#include "fenro/layouts/SideApp.h"

#include "wendrix/geometry/Rect.h"

#include <optional>
#include <vector>

namespace fenro {

// Where the side application's window goes, and which other windows make room for it.
namespace SideAppStrip {

// The strip and the rest of the main display's usable area (with gaps, before the strip takes
// its share): what `refit` takes. Nothing when no side application is set and on, or without
// displays.
std::optional<SideApp::Split> areas(const Desk& desk, const Options& options);

// The side application's window frame: its strip of the main display's usable area less the gap
// at the top, the bottom and the outer (display-edge) side; the inner side stays on the strip's
// edge, where the windows beside it keep their own gap. Nothing when no side application is set
// and on, when the desk has no display, or when the strip leaves no room for a window.
std::optional<wendrix::Rect> stripFrame(const Desk& desk, const Options& options);

// For each window reaching more than half a point into the strip: the window moved and narrowed
// to fit in the rest, keeping its top and height; nothing for the others.
std::vector<std::optional<wendrix::Rect>> refit(const std::vector<wendrix::Rect>& windows, const wendrix::Rect& strip,
                                                const wendrix::Rect& rest);

} // namespace SideAppStrip
} // namespace fenro
