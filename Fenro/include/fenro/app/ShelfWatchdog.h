#pragma once

#include <functional>

namespace fenro {

// Guards the main thread while a shelf runs: when the main thread stops answering, `onStuck`
// runs on the watchdog's own thread so that the shelf's windows can be put back.
class ShelfWatchdog {
public:
    virtual ~ShelfWatchdog() = default;

    // Called on the watchdog's thread when the main thread hangs.
    std::function<void()> onStuck;

    virtual void start() = 0;
    virtual void stop() = 0;
    // The main thread is alive now.
    virtual void answered() = 0;
};

// STAND-IN for the shelf watchdog, which is not built yet: it never watches and never calls
// `onStuck`.
class StandInShelfWatchdog : public ShelfWatchdog {
public:
    void start() override {}
    void stop() override {}
    void answered() override {}
};

} // namespace fenro
