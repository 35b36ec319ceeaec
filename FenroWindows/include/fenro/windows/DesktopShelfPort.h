#pragma once

#include "fenro/windows/WindowLayer.h"
#include "fenro/windows/AppWindow.h"
#include "fenro/windows/ShelfWriter.h"
#include "fenro/shelf/ShelfPort.h"
#include "platform/WindowWatch.h"
#include "platform/MainQueue.h"
#include "platform/ScreenSource.h"
#include "platform/SessionNotices.h"
#include "platform/Subscription.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace fenro {

// The shelf's port to the live desktop through the window layer. Windows it hands out get
// integer keys, 1 upwards and never reused; a window keeps its key until it is destroyed or its
// application ends (one a window manager lets go of keeps it, held, until the next takes it in). While observing it turns application, window, screen and session notices
// into port events; its writes go to a `ShelfWriter`. Main thread, but for `putHomesBack` and
// `waitForWrites`; it must be destroyed on the main thread.
class DesktopShelfPort final : public ShelfPort {
public:
    // The platform services besides the window layer's.
    struct Notices {
        platform::ScreenSource& screens;
        platform::SessionNotices& session;
        platform::MainQueue& queue;
    };

    // `allowed` says whether the shelf may take a process's windows.
    DesktopShelfPort(const WindowLayer& p, Notices notices, std::function<bool(Pid)> allowed);
    ~DesktopShelfPort() override;
    DesktopShelfPort(const DesktopShelfPort&) = delete;
    DesktopShelfPort& operator=(const DesktopShelfPort&) = delete;

    std::vector<ShelfWindow> windowsInArea(wendrix::Rect area) override;
    std::vector<ShelfWindow> windowsOfProcesses(const std::set<Pid>& pids) override;
    std::optional<int> frontWindowKey() override;
    std::optional<wendrix::Rect> frameOf(int key) override;
    std::optional<Pid> pidOf(int key) override;
    std::optional<int> windowNumberOf(int key) override;
    void setPosition(int key, wendrix::Point origin) override;
    void setFrame(int key, wendrix::Rect frame, wendrix::Rect area) override;
    void raise(int key) override;
    void makeFullScreen(int key) override;
    void setGliding(bool on) override;
    void keepHomes(const std::map<int, wendrix::Rect>& homes) override;
    void putHomesBack() override;
    void observe(bool on) override;
    bool waitForWrites() override;
    bool isSlow(int key) override;
    bool isFullScreen(int key) override;

    // The key of a window, handing out the next one when it has none.
    int key(const AppWindow& window);
    // The window's description for the shelf, with its key.
    ShelfWindow shelfWindow(const AppWindow& window, wendrix::Rect frame);
    void forget(int key);
    // The key the port holds for the window, without handing one out.
    std::optional<int> keyOf(const AppWindow& window) const;
    ShelfWriter& writer() { return *writer_; }

    // How long windows that left the window manager's list but still exist are waited for: when
    // the window manager was seen to change, and when not (their applications withdrew them).
    static constexpr double managerWait = 15.0;
    static constexpr double withdrawnWait = 2.0;
    // How often the window manager's list is read for the held windows meanwhile.
    static constexpr double managerPoll = 0.25;
    // Whether a change of window manager is under way (windows held, or the change just seen).
    bool managerChanging() const { return changing_; }

private:
    void watchWindow(const AppWindow& window);
    void observeApp(Pid pid);
    void handle(platform::WindowNotice notice, platform::WindowRef window, Pid pid);
    void appTerminated(Pid pid);
    void appActivated(Pid pid);
    void appHidden(Pid pid, bool hid);
    void send(const ShelfPortEvent& event);
    const AppWindow* windowFor(int key) const;
    // A keyed window left the window manager's list but still exists: held, not closed.
    void hold(int key);
    // A window manager's notice: a change starts unless it tells of nothing new (see `managerNow`).
    void managerChanged();
    // The window manager answering now, as far as the desktop tells one apart from another.
    struct Manager {
        bool present = false;
        std::optional<std::string> name;
        std::optional<std::uint64_t> window;
        friend bool operator==(const Manager&, const Manager&) = default;
    };
    Manager managerNow();
    // Whether the window manager lists every window the port knows.
    bool everyWindowListed();
    // Whether the window manager lists `w`; `listed` keeps each process's list, read once.
    bool isListed(const AppWindow& w, std::map<Pid, std::vector<platform::WindowRef>>& listed);
    // Ends the change once the window manager answers and every held window is managed again.
    void trySettle();
    void armWait(double seconds);
    void armPoll();
    void waitEnded();

    WindowLayer p_;
    Notices notices_;
    std::function<bool(Pid)> allowed_;
    std::unique_ptr<ShelfWriter> writer_;
    std::unordered_map<AppWindow, int> keys_;
    std::map<int, AppWindow> windows_;
    int next_ = 1;
    std::map<Pid, std::unique_ptr<platform::WindowWatch>> observers_;
    std::vector<platform::Subscription> watching_;
    struct Home {
        AppWindow window;
        wendrix::Rect frame;
    };
    mutable std::mutex homesLock_;
    std::vector<Home> kept_;
    // Windows held through a change of window manager, and whether such a change runs.
    std::set<int> held_;
    bool changing_ = false;
    // The window manager the port last went on with (or found when it began to observe).
    Manager settledWith_;
    bool managerSeen_ = false;
    bool polling_ = false;
    std::uint64_t waitGeneration_ = 0;
    // Held weakly by the writer's landed reports.
    std::shared_ptr<DesktopShelfPort*> self_;
};

} // namespace fenro
