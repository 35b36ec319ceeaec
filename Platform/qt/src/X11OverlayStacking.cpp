#include "platform/qt/X11OverlayStacking.h"

#include "platform/qt/X11WindowHints.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace platform::qt {

namespace {

xcb_connection_t* connection() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

// The ancestor of `window` whose parent is the root; none when the window is gone.
std::optional<xcb_window_t> topLevel(xcb_connection_t* c, xcb_window_t window) {
    for (int depth = 0; depth < 64; ++depth) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
        if (!tree) return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_NONE) return window;
        window = tree->parent;
    }
    return std::nullopt;
}

void stack(xcb_connection_t* c, xcb_window_t overlay, std::optional<xcb_window_t> sibling, std::uint32_t mode) {
    if (sibling) {
        const std::uint32_t values[] = {*sibling, mode};
        xcb_configure_window(c, overlay, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    } else {
        const std::uint32_t values[] = {mode};
        xcb_configure_window(c, overlay, XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
    xcb_flush(c);
}

} // namespace

void X11OverlayStacking::raise(Window overlay) {
    xcb_connection_t* c = connection();
    if (!c) return;
    if (const auto own = topLevel(c, xcb_window_t(overlay))) stack(c, *own, std::nullopt, XCB_STACK_MODE_ABOVE);
}

void X11OverlayStacking::place(Window overlay, Window window, bool below) {
    xcb_connection_t* c = connection();
    if (!c) return;
    const auto own = topLevel(c, xcb_window_t(overlay));
    const auto frame = topLevel(c, xcb_window_t(window));
    if (!own || !frame || *own == *frame) return;
    stack(c, *own, *frame, below ? XCB_STACK_MODE_BELOW : XCB_STACK_MODE_ABOVE);
}

bool X11OverlayStacking::compositing() { return X11WindowHints::compositing(); }

} // namespace platform::qt
