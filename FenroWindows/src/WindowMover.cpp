#include "fenro/windows/WindowMover.h"

#include "fenro/windows/WindowRead.h"

namespace fenro {

using platform::Attribute;
using platform::Element;
using platform::Pid;

namespace {

// "AXFocusedWindow" of the application, else "AXMainWindow".
std::optional<Element> focusedOrMain(const WindowLayer& p, Pid pid) {
    const Element app = p.ax.applicationElement(pid);
    if (auto w = WindowRead::element(p.ax, app, Attribute::focusedWindow)) return w;
    return WindowRead::element(p.ax, app, Attribute::mainWindow);
}

} // namespace

std::variant<AppWindow, WindowMover::Refusal> WindowMover::front(const WindowLayer& p, Pid pid) {
    if (!p.ax.windowManagerPresent()) return Refusal::noWindowManager;
    const auto window = focusedOrMain(p, pid);
    if (!window) return Refusal::noWindow;
    if (WindowRead::boolean(p.ax, *window, Attribute::fullScreen)) return Refusal::fullScreen;
    if (WindowRead::boolean(p.ax, *window, Attribute::minimized)) return Refusal::noWindow;
    if (WindowRead::settable(p.ax, *window, Attribute::position)) return AppWindow{*window, pid};
    return Refusal::fixed;
}

std::optional<wendrix::Rect> WindowMover::frontFrame(const WindowLayer& p, Pid pid) {
    if (!p.ax.windowManagerPresent()) return std::nullopt;
    const auto window = focusedOrMain(p, pid);
    if (!window) return std::nullopt;
    return WindowRead::frame(p.ax, *window);
}

std::optional<AppWindow> WindowMover::movable(const WindowLayer& p, Element window, Pid pid) {
    if (WindowRead::boolean(p.ax, window, Attribute::fullScreen)) return std::nullopt;
    if (WindowRead::boolean(p.ax, window, Attribute::minimized)) return std::nullopt;
    if (WindowRead::settable(p.ax, window, Attribute::position)) return AppWindow{window, pid};
    return std::nullopt;
}

bool WindowMover::isFullScreen(const WindowLayer& p, Element window) {
    return WindowRead::boolean(p.ax, window, Attribute::fullScreen);
}

bool WindowMover::isResizableStandard(const WindowLayer& p, Element window) {
    return WindowRead::string(p.ax, window, Attribute::subrole) == standardSubrole &&
           WindowRead::settable(p.ax, window, Attribute::size);
}

std::optional<std::string> WindowMover::subrole(const WindowLayer& p, Element window) {
    return WindowRead::string(p.ax, window, Attribute::subrole);
}

void WindowMover::raise(const WindowLayer& p, Element window, Pid pid) {
    p.ax.performAction(window, platform::Action::raise);
    p.ax.setAttribute(window, Attribute::main, true);
    if (p.apps.runningApplication(pid)) p.apps.activate(pid);
}

} // namespace fenro
