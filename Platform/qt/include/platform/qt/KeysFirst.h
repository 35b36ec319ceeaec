#pragma once

#include <functional>
#include <memory>

namespace platform::qt {

// Puts a connection's input ahead of the application's drawing: before the Qt event loop on the
// main thread delivers a redraw (an update request, or a window exposed), `serve` runs when
// `descriptor` has data waiting or `queued` says events wait already read in. A shortcut pressed
// while an overlay has a paint pending is handled first. Never re-entered from within `serve`.
class KeysFirst {
public:
    KeysFirst(int descriptor, std::function<bool()> queued, std::function<void()> serve);
    ~KeysFirst();
    KeysFirst(const KeysFirst&) = delete;
    KeysFirst& operator=(const KeysFirst&) = delete;

    // How many times a redraw found input waiting and served it first.
    int servedFirst() const;

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

} // namespace platform::qt
