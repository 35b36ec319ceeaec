#pragma once

#include "fenro/shelf/ShelfPort.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fenro {

// An in-memory shelf port for tests: windows live in a table, writes wait in a queue until the
// test lands them, and every call that changes something is recorded in order.
class FakeShelfPort final : public ShelfPort {
public:
    // One queued or carried-out request, as recorded.
    struct Call {
        enum class Kind { setPosition, setFrame, raise, makeFullScreen, setGliding, observe, putHomesBack };
        Kind kind;
        int key = 0;
        wendrix::Rect frame;   // the frame, or the origin (size 0) of a position
        wendrix::Rect area;    // setFrame's area
        bool flag = false;     // setGliding, observe
        friend bool operator==(const Call&, const Call&) = default;
    };

    // A window as the fake desktop holds it.
    struct Window {
        ShelfWindow window;
        Pid pid = 0;
        std::optional<int> windowNumber;
        bool fullScreen = false;
        bool slow = false;
    };

    // `allowed` filters processes (every process when empty).
    explicit FakeShelfPort(std::function<bool(Pid)> allowed = {});

    // Puts a window on the fake desktop and gives it the next key (the key in `w` is ignored).
    int add(ShelfWindow w, Pid pid, std::optional<int> windowNumber = std::nullopt);
    // Forgets a window, as the port does when it is destroyed.
    void remove(int key);
    Window* window(int key);
    void setFront(std::optional<int> key) { front_ = key; }
    // Sends an event to `onEvent`, as the port does when the desktop changes.
    void emit(const ShelfPortEvent& e);

    // Carries out every queued write in order: frames change and `onLanded` is called for each.
    void landWrites();
    std::size_t pendingWrites() const { return queue_.size(); }
    // What `waitForWrites` answers.
    void setWritesFinishInTime(bool v) { writesInTime_ = v; }

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    bool gliding() const { return gliding_; }
    bool observing() const { return observing_; }
    std::map<int, wendrix::Rect> homes() const;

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

private:
    bool allows(Pid pid) const { return !allowed_ || allowed_(pid); }
    void record(Call c);

    std::function<bool(Pid)> allowed_;
    int nextKey_ = 1;
    std::map<int, Window> windows_;
    std::optional<int> front_;
    std::vector<Call> queue_;
    std::vector<Call> calls_;
    bool writesInTime_ = true;
    bool gliding_ = false;
    bool observing_ = false;
    mutable std::mutex homesLock_;
    std::map<int, wendrix::Rect> homes_;
};

} // namespace fenro
