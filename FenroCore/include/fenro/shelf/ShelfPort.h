#pragma once

#include "fenro/shelf/ShelfPortEvent.h"
#include "fenro/shelf/ShelfWindow.h"

#include <wendrix/geometry/Point.h>
#include <wendrix/geometry/Rect.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace fenro {

// The shelf's only way to the live desktop. The shelf runtime holds one port (shared) for as long
// as a shelf runs; windows are named across this boundary by integer keys that the port hands
// out, from 1 upwards, never reused while the port lives.
//
// Every operation but `putHomesBack` is called on the main thread and calls back on it. Writes
// are queued per application and carried out off the main thread; each landed write is answered
// with `onLanded` (key and the frame read back). Unknown keys are ignored: queries answer none
// or false.
class ShelfPort {
public:
    using Pid = std::int32_t;
    using EventHandler = std::function<void(const ShelfPortEvent&)>;
    using LandedHandler = std::function<void(int key, wendrix::Rect frame)>;

    virtual ~ShelfPort() = default;

    // Windows of allowed applications at least half inside the area (by area).
    virtual std::vector<ShelfWindow> windowsInArea(wendrix::Rect area) = 0;
    // Every window the port can reach in the given (allowed) processes.
    virtual std::vector<ShelfWindow> windowsOfProcesses(const std::set<Pid>& pids) = 0;
    // The focused window of the frontmost application, when allowed and already known.
    virtual std::optional<int> frontWindowKey() = 0;
    // The window's frame as read now.
    virtual std::optional<wendrix::Rect> frameOf(int key) = 0;
    virtual std::optional<Pid> pidOf(int key) = 0;
    // The window server's number of the window.
    virtual std::optional<int> windowNumberOf(int key) = 0;
    // Queue a move of the window's top-left corner.
    virtual void setPosition(int key, wendrix::Point origin) = 0;
    // Queue a write of the whole frame; `area` is the display area the frame is meant for.
    virtual void setFrame(int key, wendrix::Rect frame, wendrix::Rect area) = 0;
    // Queue bringing the window to the front and activating its application.
    virtual void raise(int key) = 0;
    virtual void makeFullScreen(int key) = 0;

    // Called with every port event; set once by the runtime, right after creating the port.
    EventHandler onEvent;
    // Called with each landed write.
    LandedHandler onLanded;

    // On while columns animate: the port may switch off what slows repeated frame writes.
    virtual void setGliding(bool on) = 0;
    // The frame each shelf window had before it joined the shelf, kept under the port's own lock.
    virtual void keepHomes(const std::map<int, wendrix::Rect>& homes) = 0;
    // Writes every kept home frame at once, synchronously; callable from any thread.
    virtual void putHomesBack() = 0;
    // Starts or stops watching applications and windows.
    virtual void observe(bool on) = 0;
    // Blocks until queued writes are done or 2 seconds passed; true when they finished in time.
    virtual bool waitForWrites() = 0;
    // The window's application was marked slow (a batch of writes took longer than a frame).
    virtual bool isSlow(int key) = 0;
    virtual bool isFullScreen(int key) = 0;
};

} // namespace fenro
