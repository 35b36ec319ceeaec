#pragma once

#include "fenro/ax/AXPlatform.h"
#include "fenro/ax/AXWindow.h"
#include "fenro/ax/ShelfWriter.h"
#include "fenro/shelf/ShelfPort.h"
#include "platform/AXObserver.h"
#include "platform/MainQueue.h"
#include "platform/ScreenSource.h"
#include "platform/SessionNotices.h"
#include "platform/Subscription.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace fenro {

// The shelf's port to the live desktop through the accessibility layer. Windows it hands out get
// integer keys, 1 upwards and never reused; a window keeps its key until it is destroyed or its
// application ends. While observing it turns application, window, screen and session notices
// into port events; its writes go to a `ShelfWriter`. Main thread, but for `putHomesBack` and
// `waitForWrites`; it must be destroyed on the main thread.
class AXShelfPort final : public ShelfPort {
public:
    // The platform services besides the window layer's.
    struct Notices {
        platform::ScreenSource& screens;
        platform::SessionNotices& session;
        platform::MainQueue& queue;
    };

    // `allowed` says whether the shelf may take a process's windows.
    AXShelfPort(const AXPlatform& p, Notices notices, std::function<bool(Pid)> allowed);
    ~AXShelfPort() override;
    AXShelfPort(const AXShelfPort&) = delete;
    AXShelfPort& operator=(const AXShelfPort&) = delete;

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
    int key(const AXWindow& window);
    // The window's description for the shelf, with its key.
    ShelfWindow shelfWindow(const AXWindow& window, wendrix::Rect frame);
    void forget(int key);
    // The key the port holds for the window, without handing one out.
    std::optional<int> keyOf(const AXWindow& window) const;
    ShelfWriter& writer() { return *writer_; }

private:
    void watchWindow(const AXWindow& window);
    void observeApp(Pid pid);
    void handle(platform::AXNotice notice, platform::Element element, Pid pid);
    void appTerminated(Pid pid);
    void appActivated(Pid pid);
    void appHidden(Pid pid, bool hid);
    void send(const ShelfPortEvent& event);
    const AXWindow* windowFor(int key) const;

    AXPlatform p_;
    Notices notices_;
    std::function<bool(Pid)> allowed_;
    std::unique_ptr<ShelfWriter> writer_;
    std::unordered_map<AXWindow, int> keys_;
    std::map<int, AXWindow> windows_;
    int next_ = 1;
    std::map<Pid, std::unique_ptr<platform::AXObserver>> observers_;
    std::vector<platform::Subscription> watching_;
    struct Home {
        AXWindow window;
        wendrix::Rect frame;
    };
    mutable std::mutex homesLock_;
    std::vector<Home> kept_;
    // Held weakly by the writer's landed reports.
    std::shared_ptr<AXShelfPort*> self_;
};

} // namespace fenro
