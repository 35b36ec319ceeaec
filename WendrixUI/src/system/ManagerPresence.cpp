/*
 * Tracks whether a window manager is present and tells observers when that changes. Both the
 * window system's notice and a timer lead to `refresh`, which checks again, stores the answer and
 * decides whether polling goes on. The timer runs only while none is present. Deferred callbacks
 * reach the object through a weak token, so they do nothing once it is gone.
 */
#include "wendrix/system/ManagerPresence.h"

#include "wendrix/onboarding/GrantMemory.h"

namespace wendrix {

namespace {
// The name its memory is stored under, kept from the files of earlier versions.
constexpr const char* storedId = "accessibility";
} // namespace

ManagerPresence::ManagerPresence(platform::ManagedWindows& windows, platform::MainQueue& queue, Check check,
                                 platform::Defaults* memory)
    : memory_(memory), queue_(queue), self_(std::make_shared<Token>(Token{this})) {
    if (check) {
        check_ = std::move(check);
    } else {
        // Captures `windows` by reference, so it must outlive this object.
        check_ = [&windows] { return windows.windowManagerPresent(); };
    }
    // The first answer is stored without telling anyone; observers hear only of later changes.
    present_ = check_();
    if (memory_) GrantMemory::record(storedId, present_, *memory_);
    watch_.granted = present_;

    // This callback captures `this` directly, which is why the destructor cancels the
    // subscription.
    observer_ = windows.onWindowManagerChanged([this] { refresh(); });
    updatePoll();
}

ManagerPresence::~ManagerPresence() {
    // The token goes first, so from here on a poll or an unsubscribe that still runs finds nothing
    // to lock.
    self_.reset();
    if (timer_) queue_.cancel(*timer_);
    observer_.cancel();
}

platform::Subscription ManagerPresence::onPresent(std::function<void(bool)> observer) {
    const std::uint64_t id = nextObserver_++;
    observers_.emplace(id, std::move(observer));
    // The subscription may outlive this object, so it holds the token weakly.
    return platform::Subscription([weak = std::weak_ptr<Token>(self_), id] {
        if (const auto token = weak.lock()) token->watch->observers_.erase(id);
    });
}

void ManagerPresence::publish() {
    // A copy: an observer may subscribe or unsubscribe while it is told.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) observer(present_);
}

// Stores the new state before publishing it. Observers are told only of a change, while the memory
// is written at every check.
void ManagerPresence::refresh() {
    const bool now = check_();
    if (now != present_) {
        present_ = now;
        publish();
    }
    if (memory_) GrantMemory::record(storedId, now, *memory_);
    if (const auto change = watch_.update(now); change && onChange) onChange(*change);
    updatePoll();
}

void ManagerPresence::updatePoll() {
    if (present_) {
        if (timer_) queue_.cancel(*timer_);
        timer_.reset();
        return;
    }
    if (timer_) return; // never doubled
    // One shot, not a repeating timer: each refresh that still finds none arranges the next.
    timer_ = queue_.after(pollInterval, [weak = std::weak_ptr<Token>(self_)] {
        const auto token = weak.lock();
        if (!token) return;
        // This tick is spent; the refresh schedules the next one while none answers.
        token->watch->timer_.reset();
        token->watch->refresh();
    });
}

bool ManagerPresence::lostSinceSeen() {
    if (!memory_) return false;
    // Checks afresh instead of using `present_`, which may be as old as the last refresh.
    return GrantMemory::lostSinceSeen(storedId, check_(), *memory_);
}

} // namespace wendrix
