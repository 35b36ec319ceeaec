#pragma once

#include "platform/Desktop.h"
#include "platform/HotKeyService.h"
#include "platform/kwin/KWinInput.h"
#include "platform/MainQueue.h"

#include <QDBusConnection>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::kwin {

// The desktop of Plasma's Wayland session, over the script Fenro loads into KWin (see
// KWinBridge): other applications' windows, the running applications, the screens and their work
// areas.
//
// Nothing here waits on KWin on the main thread: what the script reports is kept, and reads are
// answered from it; writes are requests handed to the script, whose outcome comes back as its
// later reports. A read of a window on another thread (a write's read-back in the window work)
// waits, bounded, until the frame last asked for is reported (or its client answers a new size
// with another); past the bound it answers with the frame asked. Frames are KWin's frames in the
// global top-left space whose origin is the first screen's top-left corner.
class KWinDesktop : public Desktop {
public:
    using Log = std::function<void(const std::string& line)>;
    // The script is written into `folder`; its service is an object on `bus`. Main thread.
    KWinDesktop(MainQueue& queue, QDBusConnection bus, std::filesystem::path folder, Log log);
    ~KWinDesktop() override;

    // Loads the script; `ready` is told on the main thread once its first report came in (true),
    // or why the script does not run (false).
    void start(std::function<void(bool ready, const std::string& why)> ready);
    // Tells `answered` on the main thread once the desktop knows whether a window manager runs:
    // the script's first report came in, or the script does not run. Until then the desktop
    // says none runs, which is no answer yet. At once when it knows already.
    void whenAnswered(std::function<void()> answered);
    // Global hot keys as KWin's global shortcuts (see KWinHotKeys).
    HotKeyService& hotKeys();
    // Has the script place this program's own window captioned `caption` at `frame` (global, as
    // other windows' frames), keep it above the others, on every desktop and out of the task
    // bar: at once when KWin shows it, and again whenever it is shown anew. A window that takes
    // the keyboard (the tray icon's panel) keeps the activation KWin gives it as it shows, and is
    // never the front window of Fenro's commands; any other gives it back to the window that had
    // it. The request's number, which the placed notices name. Main thread.
    std::uint64_t placeOwnWindow(const std::string& caption, const wendrix::Rect& frame, bool takesKeyboard = false);
    // Tells `handler` each time the script has placed this program's own window captioned
    // `caption` as the request numbered `request` asked (at that request, or as KWin showed the
    // window after it). The script hears of a window shown before its request only at the
    // request, which a main thread busy when the script asks for its requests holds up. Main
    // thread.
    Subscription onOwnWindowPlaced(std::function<void(const std::string& caption, std::uint64_t request)> handler);
    // A seam for tests: the script has the requests of own windows `ms` late (see
    // KWinBridge::holdAnswers).
    void holdOwnWindowRequests(int ms);
    // Tells `handler` of each start, step and end of a window's move by the user with the
    // pointer, as the script reports them (the input KWinInput makes of them). Main thread.
    Subscription onUserMove(std::function<void(const UserMove&)> handler);
    // How long a read-back off the main thread waits for a write's frame: the client of a window
    // asked for a new size draws at it first, which a busy machine may hold up for seconds. The
    // wait ends sooner once the client answers with another size.
    static constexpr double readBackBound = 3.0;

    // ---- the desktop's interfaces ----
    PLATFORM_DESKTOP_OVERRIDES
    std::optional<std::string> windowManagerName() override;
    bool setFrame(WindowRef window, const wendrix::Rect& frame) override;
    // On the main thread: once the script reports the frame asked (or the window gone), or the
    // read-back's bound passes; elsewhere, as a read waits.
    void whenSettled(WindowRef window, double bound, std::function<void(bool answered)> done) override;
    // On the main thread, the requests of the writes from `beginWrites` to its `endWrites` go to
    // the script together at the end, at once, before the rest of the turn of the main loop.
    void beginWrites() override;
    void endWrites() override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

inline std::optional<wendrix::Rect> KWinDesktop::zoomButton(WindowRef) { return std::nullopt; }
inline std::optional<double> KWinDesktop::frameTop(WindowRef) { return std::nullopt; }
// A KWin script is not told where the pointer is without a report at each of its moves.
inline std::optional<wendrix::Point> KWinDesktop::pointer() { return std::nullopt; }
inline void KWinDesktop::warpPointer(wendrix::Point) {}
inline void KWinDesktop::beep() {}
inline bool KWinDesktop::reduceMotion() { return false; }

} // namespace platform::kwin
