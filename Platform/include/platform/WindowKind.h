#pragma once

#include <optional>
#include <string_view>

namespace platform {

// What a window is to its window manager, from its _NET_WM_WINDOW_TYPE and the window it is
// transient for.
enum class WindowKind {
    normal,  // an application's main kind of window: the one layouts act on
    dialog,  // a dialog, or a window transient for another
    utility, // a tool palette, tear-off menu or other floating helper
    other,   // a kind no layout touches (a splash screen, a notification)
};

// The kind's name as the log writes it.
constexpr std::string_view kindName(WindowKind kind) {
    switch (kind) {
    case WindowKind::normal: return "normal";
    case WindowKind::dialog: return "dialog";
    case WindowKind::utility: return "utility";
    case WindowKind::other: return "other";
    }
    return "other";
}

} // namespace platform
