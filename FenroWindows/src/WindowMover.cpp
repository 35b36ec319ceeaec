/*
 * Finds the window of an application that may be moved, reads window states, and brings a window
 * to the front. Nothing is remembered between calls: the layer is asked again each time. A full
 * screen or minimized state that cannot be read counts as "no", so only a definite yes turns a
 * window down.
 */
#include "fenro/windows/WindowMover.h"

namespace fenro {

using platform::Pid;
using platform::WindowKind;
using platform::WindowRef;

namespace {

// The application's focused window, else its main one.
std::optional<WindowRef> focusedOrMain(const WindowLayer& p, Pid pid) {
    if (auto w = p.windows.focusedWindowOf(pid)) return w;
    return p.windows.mainWindowOf(pid);
}

} // namespace

std::variant<AppWindow, WindowMover::Refusal> WindowMover::front(const WindowLayer& p, Pid pid) {
    if (!p.windows.windowManagerPresent()) return Refusal::noWindowManager;
    const auto window = focusedOrMain(p, pid);
    if (!window) return Refusal::noWindow;
    // Asked before movability, so a full screen window that cannot be moved either is told as
    // fullScreen, not as fixed.
    if (p.windows.fullScreen(*window).value_or(false)) return Refusal::fullScreen;
    // A minimized window gets the same answer as no window at all.
    if (p.windows.minimized(*window).value_or(false)) return Refusal::noWindow;
    if (p.windows.canMove(*window)) return AppWindow{*window, pid};
    return Refusal::fixed;
}

// Unlike front, this also answers for a full screen, minimized or fixed window.
std::optional<wendrix::Rect> WindowMover::frontFrame(const WindowLayer& p, Pid pid) {
    if (!p.windows.windowManagerPresent()) return std::nullopt;
    const auto window = focusedOrMain(p, pid);
    if (!window) return std::nullopt;
    return p.windows.frame(*window);
}

std::optional<AppWindow> WindowMover::movable(const WindowLayer& p, WindowRef window, Pid pid) {
    if (p.windows.fullScreen(window).value_or(false)) return std::nullopt;
    if (p.windows.minimized(window).value_or(false)) return std::nullopt;
    if (p.windows.canMove(window)) return AppWindow{window, pid};
    return std::nullopt;
}

bool WindowMover::isFullScreen(const WindowLayer& p, WindowRef window) { return p.windows.fullScreen(window).value_or(false); }

bool WindowMover::isResizableNormal(const WindowLayer& p, WindowRef window) {
    return p.windows.kind(window) == WindowKind::normal && p.windows.canResize(window);
}

std::optional<WindowKind> WindowMover::kind(const WindowLayer& p, WindowRef window) { return p.windows.kind(window); }

void WindowMover::raise(const WindowLayer& p, WindowRef window, Pid pid) {
    p.windows.raise(window);
    p.windows.activate(window);
    // With no running application under this pid, the window has still been raised and activated.
    if (p.apps.runningApplication(pid)) p.apps.activate(pid);
}

} // namespace fenro
