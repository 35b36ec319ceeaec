#pragma once

#include "platform/OverlayStacking.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace platform::qt {

// Overlay stacking on the application's own X11 connection: the frame holding a window is its
// ancestor that is a child of the root (a reparenting window manager's frame), and the overlay is
// restacked against it with one ConfigureWindow. The frames found are kept until a child of the
// root is reparented or destroyed, so a restack asks the server nothing once they are known; one
// looked up ahead (`prepare`) is found by the watch's thread, the main thread waiting for nothing.
// Changes in the stacking of the root's children come in on a connection of its own (Qt's answers
// every configure report of the root by reading the screens again), read on a thread of its own
// that wakes the main thread only for a change of the stacking, a window mapped, reparented or
// destroyed, or an answer, never for a window's move or resize; after each change that concerns
// a window of another application and not a window that bypasses the window manager, the
// overlays kept above that are shown are raised again. Whether a compositing manager runs is read
// once and kept current by its selection's change notices on the same connection. Does nothing on
// other Qt platforms.
class X11OverlayStacking final : public OverlayStacking {
public:
    X11OverlayStacking();
    ~X11OverlayStacking() override;
    X11OverlayStacking(const X11OverlayStacking&) = delete;
    X11OverlayStacking& operator=(const X11OverlayStacking&) = delete;

    void raise(Window overlay) override;
    void place(Window overlay, Window window, bool below) override;
    bool compositing() override;
    // Told as the compositing manager's selection changes owner, between one and none.
    Subscription onCompositingChanged(std::function<void()> changed) override;
    void prepare(Window window) override;
    // An X11 overlay sits where it was put as it is shown: told at once.
    void whenPlaced(Window overlay, std::function<void()> placed) override {
        (void)overlay;
        placed();
    }

private:
    struct Watch;
    void watch();
    void restacked();
    // Takes in the changes and answers the watch's thread told; whether a change concerns the
    // overlays kept above.
    bool takeChanges();
    // The ancestor of `window` that is a child of the root, as kept while the watch runs.
    std::optional<std::uint32_t> topLevelOf(xcb_connection_t* c, std::uint32_t window);

    // Tells those watching the compositing manager, from the event loop.
    void compositingChanged();

    std::unique_ptr<Watch> watch_;
    std::vector<Window> kept_;
    std::map<std::uint64_t, std::function<void()>> compositingWatchers_;
    std::uint64_t nextWatcher_ = 0;
    // Held weakly by the notices posted to the event loop.
    std::shared_ptr<X11OverlayStacking*> self_ = std::make_shared<X11OverlayStacking*>(this);
};

} // namespace platform::qt
