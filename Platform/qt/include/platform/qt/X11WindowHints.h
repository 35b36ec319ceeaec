#pragma once

#include <QWindow>

#include <cstdint>
#include <optional>

// What the kit's overlays ask of the X11 window manager and server beyond Qt. Each does nothing
// (or answers the default) on other Qt platforms.
namespace platform::qt::X11WindowHints {

// Puts `window` on every desktop (`_NET_WM_DESKTOP` 0xFFFFFFFF and `_NET_WM_STATE_STICKY`), before
// it is mapped and after.
void showOnAllDesktops(QWindow& window);
// Writes `_NET_FRAME_EXTENTS` 0 on a window the window manager never frames (one that bypasses
// it): Qt looks a top-level window's frame up again after each of its moves, and finds it there
// in one question instead of climbing the window tree in three more.
void tellNoFrame(QWindow& window);
// The window's `_NET_WM_DESKTOP`, when it has one.
std::optional<std::uint32_t> desktopOf(QWindow& window);
// A compositing manager runs on the primary screen (`_NET_WM_CM_S<n>` has an owner); true where
// the platform is not X11, which composes windows itself.
bool compositing();

} // namespace platform::qt::X11WindowHints
