#pragma once

// What a test reads of a desktop from the X server, as a user sees it: the managed windows and
// their names and classes, frames with the window manager's decorations, the active window and the
// keyboard's focus, the stacking, the usable area and the tray. For the tests that drive a whole
// program on a private server (see XvfbSession).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

namespace platform::testing {

// A rectangle in root coordinates.
struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
    bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    // "x,y widthxheight".
    std::string text() const;
    friend bool operator==(const Frame&, const Frame&) = default;
};

class DesktopReader {
public:
    // Reads through `c`, which the caller keeps open while this lives.
    explicit DesktopReader(xcb_connection_t* c);

    xcb_connection_t* connection() const { return x_; }
    xcb_window_t root() const { return root_; }

    xcb_atom_t atom(const char* name);
    // A window's property of 32-bit values of the given type; empty when it is not set.
    std::vector<std::uint32_t> cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type);
    // A window's property as bytes (of any type when `type` is XCB_GET_PROPERTY_TYPE_ANY).
    std::string property(xcb_window_t w, xcb_atom_t property, xcb_atom_t type);
    // WM_CLASS: "instance\0class\0".
    std::string wmClass(xcb_window_t w);
    // _NET_WM_NAME, else WM_NAME.
    std::string name(xcb_window_t w);
    bool viewable(xcb_window_t w);
    // Whether a compositing manager owns its selection (_NET_WM_CM_S0) on the screen.
    bool composited();

    // The shown windows outside the window manager's care (override-redirect children of the
    // root) whose class starts with `prefix`, bottom to top: a program's overlays.
    std::vector<xcb_window_t> overlays(const std::string& prefix);
    // The managed windows of a class in the window manager's client list.
    std::vector<xcb_window_t> clients(const std::string& cls);
    std::optional<xcb_window_t> client(const std::string& cls);
    // The first window of class `cls` in the tree under `w`, depth first (found where the window
    // manager lists none, as i3 lists no docks).
    std::optional<xcb_window_t> windowOfClass(xcb_window_t w, const std::string& cls);
    // The window itself in root coordinates.
    std::optional<Frame> inner(xcb_window_t w);
    // The outer frame, the window manager's title bar and borders included (a window manager that
    // tells no extents: the window's parent).
    std::optional<Frame> frame(xcb_window_t w);
    std::optional<xcb_window_t> active();
    // The window that has the keyboard's focus.
    std::optional<xcb_window_t> focused();
    // Whether the keyboard's focus is in `w` (on it or on a window inside it).
    bool hasFocus(xcb_window_t w);
    // The clients of a class bottom to top, as the server stacks their frames: not every window
    // manager keeps _NET_CLIENT_LIST_STACKING in that order (fluxbox keeps the mapping order).
    std::vector<xcb_window_t> stacked(const std::string& cls);
    // The screen below trayer's strut at the top, inside the window manager's own work area where
    // it keeps one (its own panel or toolbar left out).
    Frame usable();
    // The width and height steps a window keeps to (1 when it keeps to none).
    std::pair<int, int> steps(xcb_window_t w);
    // The icon window of a program whose class starts with `program` inside trayer's window.
    std::optional<xcb_window_t> trayIcon(const std::string& program);

    // The key code of a key symbol in the server's keyboard map (the first column that gives it).
    std::uint8_t keycode(std::uint32_t keysym);
    // Whether another client holds the key with the modifiers: a grab of ours is refused.
    bool held(std::uint32_t keysym, std::uint16_t mods);

private:
    xcb_window_t topLevel(xcb_window_t w);
    std::vector<std::string> wmClasses(const std::vector<xcb_window_t>& windows);

    xcb_connection_t* x_;
    xcb_window_t root_;
    std::map<std::string, xcb_atom_t> atoms_;
};

} // namespace platform::testing
