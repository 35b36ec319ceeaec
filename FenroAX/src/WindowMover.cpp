/*
 * Finds the window of an application that can be moved, and answers questions about single
 * windows, through live accessibility reads. Nothing is cached here, so an answer can be out of
 * date as soon as the window changes. Callers either start from a process id and get its focused
 * or main window, or pass an element they already hold.
 */
#include "fenro/ax/WindowMover.h"

#include "fenro/ax/AXRead.h"

namespace fenro {

using platform::Attribute;
using platform::Element;
using platform::Pid;

namespace {

// "AXFocusedWindow" of the application, else "AXMainWindow".
std::optional<Element> focusedOrMain(const AXPlatform& p, Pid pid) {
    const Element app = p.ax.applicationElement(pid);
    if (auto w = AXRead::element(p.ax, app, Attribute::focusedWindow)) return w;
    return AXRead::element(p.ax, app, Attribute::mainWindow);
}

} // namespace

// The first failing test decides the refusal, so a full-screen window whose position is also
// locked gives `fullScreen`, not `fixed`. A minimized window counts as `noWindow`.
std::variant<AXWindow, WindowMover::Refusal> WindowMover::front(const AXPlatform& p, Pid pid) {
    if (!p.ax.isTrusted()) return Refusal::notTrusted;
    p.passTimeoutGuard();
    const auto window = focusedOrMain(p, pid);
    if (!window) return Refusal::noWindow;
    if (AXRead::boolean(p.ax, *window, Attribute::fullScreen)) return Refusal::fullScreen;
    if (AXRead::boolean(p.ax, *window, Attribute::minimized)) return Refusal::noWindow;
    if (AXRead::settable(p.ax, *window, Attribute::position)) return AXWindow{*window, pid};
    return Refusal::fixed;
}

// Unlike `front`, this also gives the frame of a full-screen, minimized or fixed window.
std::optional<wendrix::Rect> WindowMover::frontFrame(const AXPlatform& p, Pid pid) {
    if (!p.ax.isTrusted()) return std::nullopt;
    p.passTimeoutGuard();
    const auto window = focusedOrMain(p, pid);
    if (!window) return std::nullopt;
    return AXRead::frame(p.ax, *window);
}

// Makes the window tests of `front` without its trust check or timeout guard, and drops the reason
// for a refusal.
std::optional<AXWindow> WindowMover::movable(const AXPlatform& p, Element window, Pid pid) {
    if (AXRead::boolean(p.ax, window, Attribute::fullScreen)) return std::nullopt;
    if (AXRead::boolean(p.ax, window, Attribute::minimized)) return std::nullopt;
    if (AXRead::settable(p.ax, window, Attribute::position)) return AXWindow{window, pid};
    return std::nullopt;
}

bool WindowMover::isFullScreen(const AXPlatform& p, Element window) {
    return AXRead::boolean(p.ax, window, Attribute::fullScreen);
}

bool WindowMover::isResizableStandard(const AXPlatform& p, Element window) {
    return AXRead::string(p.ax, window, Attribute::subrole) == standardSubrole &&
           AXRead::settable(p.ax, window, Attribute::size);
}

std::optional<std::string> WindowMover::subrole(const AXPlatform& p, Element window) {
    return AXRead::string(p.ax, window, Attribute::subrole);
}

void WindowMover::raise(const AXPlatform& p, Element window, Pid pid) {
    p.passTimeoutGuard();
    // The raise and main steps concern the window within its application; activating then brings
    // the application forward, and is skipped once the process has ended.
    p.ax.performAction(window, platform::Action::raise);
    p.ax.setAttribute(window, Attribute::main, true);
    if (p.apps.runningApplication(pid)) p.apps.activate(pid);
}

void WindowMover::shortTimeout(const AXPlatform& p, Element element) {
    p.ax.setMessagingTimeout(element, AXPlatform::shortTimeout);
}

} // namespace fenro
