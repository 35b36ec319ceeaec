#pragma once

#include "fenro/app/ports/ClickPort.h"
#include "fenro/triggers/TitleClick.h"
#include "platform/InputSource.h"
#include "platform/MainQueue.h"
#include "platform/Subscription.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace fenro {

class FenroModel;

// Mouse clicks that run window commands: a further mouse button bound to a command, a
// double-click on another application's title bar (the title-bar command) and a plain click on
// its green button (full and back). The clicks it acts on and their releases are taken away from
// the application under the pointer; every other click passes. The commands run afterwards on
// the main queue.
//
// Where the desktop cannot hold a left press until the main thread has decided, left presses are
// decided elsewhere from a copy of the desktop (the trigger settings and the windows with their
// frames, processes and applications) that the main thread renews when the tap goes on, when a
// window opens, closes, shows or hides, and at every left press and release; only title bars are
// decided there, since the copy knows no window buttons. The second press of a double-click is
// decided on a copy renewed after the first (a window may have moved since the copy before it),
// waited for a moment at most. Main thread, but for that decision.
class ClickTap final : public ClickPort {
public:
    // How the tap sees an event.
    enum class Kind { leftDown, leftUp, otherDown, otherUp, tapDisabled, other };
    using Action = std::function<void()>;

    // The services must outlive the tap.
    ClickTap(platform::InputSource& input, platform::MainQueue& queue);
    ~ClickTap() override;
    ClickTap(const ClickTap&) = delete;
    ClickTap& operator=(const ClickTap&) = delete;

    // The controller; while there is none every event passes.
    void setModel(FenroModel* model) { model_ = model; }

    // On: takes the buttons the current bindings name (again, when on already). Forgets pending
    // releases either way.
    bool setEnabled(bool on) override;

    static Kind kindOf(const platform::InputEvent& event);
    // Decides one event against the live desktop: true takes it away. `perform` receives the
    // command to run afterwards, if any.
    bool handle(Kind kind, const platform::InputEvent& event, const std::function<void(Action)>& perform);
    // Decides a left press or release from the copy; any thread.
    bool decideLeft(const platform::InputEvent& event);
    // Renews the copy of the desktop.
    void refreshSnapshot();

    bool enabled() const { return enabled_; }
    const std::set<int>& takenButtons() const { return takenButtons_; }
    bool takesLeftUp() const { return takeLeftUp_; }

    // How long the second press of a double-click waits for the copy renewed after the first:
    // the pointer waits meanwhile. Past it, the press is decided on the copy there is.
    static constexpr std::chrono::milliseconds renewalWait{250};

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable renewed;
        TitleClick::Snapshot snapshot;
        bool takeLeftUp = false;
        // Left presses decided so far, and how many of them the copy was taken after.
        std::uint64_t presses = 0;
        std::uint64_t pressesBefore = 0;
    };

    void clearPending();
    // Keeps the copy renewed (at left presses and window-list changes), or stops renewing it.
    void renewCopy(bool on);
    void perform(Action action);

    platform::InputSource& input_;
    platform::MainQueue& queue_;
    FenroModel* model_ = nullptr;
    bool enabled_ = false;
    std::set<int> takenButtons_;
    bool takeLeftUp_ = false;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    platform::Subscription leftWatch_;
    platform::Subscription windowsWatch_;
    std::shared_ptr<ClickTap*> self_ = std::make_shared<ClickTap*>(this);
};

} // namespace fenro
