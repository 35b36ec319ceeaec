#pragma once

#include "platform/Applications.h"
#include "platform/HotKeyService.h"
#include "platform/kwin/KWinInput.h"
#include "platform/MainQueue.h"
#include "platform/ManagedWindows.h"
#include "platform/Preferences.h"
#include "platform/ScreenSource.h"
#include "platform/SystemServices.h"
#include "platform/WindowServer.h"

#include <QDBusConnection>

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
class KWinDesktop : public ManagedWindows,
                    public WindowServer,
                    public Applications,
                    public ScreenSource,
                    public Preferences,
                    public SystemServices {
public:
    using Log = std::function<void(const std::string& line)>;
    // The script is written into `folder`; its service is an object on `bus`. Main thread.
    KWinDesktop(MainQueue& queue, QDBusConnection bus, std::filesystem::path folder, Log log);
    ~KWinDesktop() override;

    // Loads the script; `ready` is told on the main thread once its first report came in (true),
    // or why the script does not run (false).
    void start(std::function<void(bool ready, const std::string& why)> ready);
    // Global hot keys as KWin's global shortcuts (see KWinHotKeys).
    HotKeyService& hotKeys();
    // Has the script place this program's own window captioned `caption` at `frame` (global, as
    // other windows' frames), keep it above the others, on every desktop and out of the task
    // bar: at once when KWin shows it, and again whenever it is shown anew. Main thread.
    void placeOwnWindow(const std::string& caption, const wendrix::Rect& frame);
    // Tells `handler` of each start, step and end of a window's move by the user with the
    // pointer, as the script reports them (the input KWinInput makes of them). Main thread.
    Subscription onUserMove(std::function<void(const UserMove&)> handler);
    // How long a read-back off the main thread waits for a write's frame: the client of a window
    // asked for a new size draws at it first, which a busy machine may hold up for seconds. The
    // wait ends sooner once the client answers with another size.
    static constexpr double readBackBound = 3.0;

    // ---- ManagedWindows ----
    bool windowManagerPresent() override;
    Subscription onWindowManagerChanged(std::function<void()> handler) override;
    std::optional<std::string> windowManagerName() override;
    std::vector<WindowRef> windowsOf(Pid pid) override;
    std::optional<WindowRef> focusedWindowOf(Pid pid) override;
    std::optional<WindowRef> mainWindowOf(Pid pid) override;
    std::optional<WindowRef> windowAt(wendrix::Point point) override;
    std::optional<Pid> processOf(WindowRef window) override;
    std::optional<wendrix::Point> position(WindowRef window) override;
    std::optional<wendrix::Size> size(WindowRef window) override;
    std::optional<WindowKind> kind(WindowRef window) override;
    std::optional<bool> minimized(WindowRef window) override;
    std::optional<bool> fullScreen(WindowRef window) override;
    std::optional<wendrix::Rect> zoomButton(WindowRef) override { return std::nullopt; }
    std::optional<double> frameTop(WindowRef) override { return std::nullopt; }
    bool canMove(WindowRef window) override;
    bool canResize(WindowRef window) override;
    void move(WindowRef window, wendrix::Point origin) override;
    void resize(WindowRef window, wendrix::Size size) override;
    bool setFrame(WindowRef window, const wendrix::Rect& frame) override;
    void setMinimized(WindowRef window, bool minimized) override;
    void setFullScreen(WindowRef window, bool fullScreen) override;
    void raise(WindowRef window) override;
    void activate(WindowRef window) override;
    std::unique_ptr<WindowWatch> watchWindows(Pid pid, WindowWatch::Callback callback) override;

    // ---- WindowServer ----
    std::optional<std::vector<WindowInfo>> onScreenWindows() override;
    Subscription onWindowsChanged(std::function<void()> handler) override;

    // ---- Applications ----
    Pid ownPid() override;
    std::vector<RunningApp> running() override;
    std::optional<RunningApp> frontmost() override;
    std::optional<RunningApp> runningApplication(Pid pid) override;
    bool activate(Pid pid) override;
    bool hide(Pid pid) override;
    Subscription onActivated(Handler handler) override;
    Subscription onLaunched(Handler handler) override;
    Subscription onTerminated(Handler handler) override;
    Subscription onHidden(Handler handler) override;
    Subscription onShown(Handler handler) override;

    // ---- ScreenSource ----
    std::vector<Screen> screens() override;
    // A KWin script is not told where the pointer is without a report at each of its moves.
    std::optional<wendrix::Point> pointer() override { return std::nullopt; }
    void warpPointer(wendrix::Point) override {}
    Subscription onScreensChanged(std::function<void()> handler) override;
    Subscription onSpaceChanged(std::function<void()> handler) override;

    // ---- Preferences: KWin's own are not read yet ----
    std::optional<PreferenceValue> value(std::string_view, std::string_view) override { return std::nullopt; }
    void synchronize(std::string_view) override {}

    // ---- SystemServices ----
    void beep() override {}
    bool reduceMotion() override { return false; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::kwin
