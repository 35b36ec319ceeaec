#pragma once

#include "wendrix/geometry/Rect.h"

#include <cstdint>
#include <optional>

namespace platform::x11 {

// Space around a client window: the window manager's decorations (_NET_FRAME_EXTENTS, outside
// the client window) or a client-side decoration's invisible margin (_GTK_FRAME_EXTENTS, inside it).
struct FrameExtents {
    double left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

// What a window's WM_NORMAL_HINTS ask of its size.
struct SizeHints {
    std::optional<wendrix::Size> min = std::nullopt;
    std::optional<wendrix::Size> max = std::nullopt;
    std::optional<wendrix::Size> base = std::nullopt;
    std::optional<wendrix::Size> increment = std::nullopt;
    // The application asks for a window gravity other than north-west (the default): the
    // position of a configure request it makes is another point of the frame's then.
    bool otherGravity = false;
    friend bool operator==(const SizeHints&, const SizeHints&) = default;

    // The window keeps one size: minimum and maximum are given and equal.
    bool fixedSize() const { return min && max && *min == *max; }
    // The client size a window manager settles on when asked for `wanted` (ICCCM rules: the
    // minimum, the maximum, then whole increments above the base).
    wendrix::Size constrain(wendrix::Size wanted) const;
};

// A geometry ask sent to the window manager: a _NET_MOVERESIZE_WINDOW message (with its flags)
// or a configure request on the window, with the frame origin and client size it carries.
struct GeometryAsk {
    std::uint32_t window = 0;
    wendrix::Point origin;
    wendrix::Size size;
    bool message = true;
    std::uint32_t flags = 0;
    std::uint64_t number = 0; // counted from 1 on its connection
};

// The frame people see, from the client window's rectangle in root coordinates: the window
// manager's decorations added, a client-side shadow taken off.
wendrix::Rect outerFrame(const wendrix::Rect& client, const FrameExtents& decorations, const FrameExtents& shadow);

// The client size that gives an outer frame of `outer` size.
wendrix::Size clientSize(wendrix::Size outer, const FrameExtents& decorations, const FrameExtents& shadow);

// The top-left corner of the window manager's frame (the reference point of north-west gravity)
// that puts the outer frame's top-left at `outer`.
wendrix::Point managerFrameOrigin(wendrix::Point outer, const FrameExtents& shadow);

// Whether an outer frame fills one half of a monitor whose usable area is `usable`, as metacity's
// side tiling puts a window: half of the area's width, rounded down, at its left edge or its
// middle, and its whole height or more. Metacity reckons a monitor's usable area as the largest
// rectangle no panel reserves, which may take in a short panel's edge that `usable` leaves out.
bool fillsSideTile(const wendrix::Rect& frame, const wendrix::Rect& usable);

} // namespace platform::x11
