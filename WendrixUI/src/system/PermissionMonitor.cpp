#include "wendrix/system/PermissionMonitor.h"

#include "wendrix/onboarding/FullDiskAccess.h"
#include "wendrix/onboarding/GrantMemory.h"
#include "wendrix/system/Links.h"
#include "wendrix/identity/ScriptedRun.h"

namespace wendrix {

PermissionMonitor::PermissionMonitor(Permission permission, platform::ManagedWindows& windows,
                                     platform::MainQueue& queue, Check check, platform::Defaults* memory)
    : permission_(std::move(permission)), memory_(memory), queue_(queue),
      self_(std::make_shared<Token>(Token{this})) {
    if (check) {
        check_ = std::move(check);
    } else {
        check_ = [id = permission_.id, &windows] { return isGranted(id, windows); };
    }
    granted_ = check_();
    if (memory_) GrantMemory::record(permission_.id, granted_, *memory_);
    watch_.granted = granted_;

    // Every monitor listens, whatever its permission: the notice is cheap and rare.
    observer_ = windows.onWindowManagerChanged([weak = std::weak_ptr<Token>(self_), &queue] {
        queue.after(noticeDelay, [weak] {
            if (const auto token = weak.lock()) token->monitor->refresh();
        });
    });
    updatePoll();
}

PermissionMonitor::~PermissionMonitor() {
    self_.reset();
    if (timer_) queue_.cancel(*timer_);
    observer_.cancel();
}

platform::Subscription PermissionMonitor::onGranted(std::function<void(bool)> observer) {
    const std::uint64_t id = nextObserver_++;
    observers_.emplace(id, std::move(observer));
    return platform::Subscription([weak = std::weak_ptr<Token>(self_), id] {
        if (const auto token = weak.lock()) token->monitor->observers_.erase(id);
    });
}

void PermissionMonitor::publish() {
    // A copy: an observer may subscribe or unsubscribe while it is told.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) observer(granted_);
}

void PermissionMonitor::refresh() {
    const bool now = check_();
    if (now != granted_) {
        granted_ = now;
        publish();
    }
    if (memory_) GrantMemory::record(permission_.id, now, *memory_);
    if (const auto change = watch_.update(now); change && onChange) onChange(*change);
    updatePoll();
}

void PermissionMonitor::updatePoll() {
    if (granted_) {
        if (timer_) queue_.cancel(*timer_);
        timer_.reset();
        return;
    }
    if (timer_) return; // never doubled
    timer_ = queue_.after(pollInterval, [weak = std::weak_ptr<Token>(self_)] {
        const auto token = weak.lock();
        if (!token) return;
        // This tick is spent; the refresh schedules the next one while the permission is missing.
        token->monitor->timer_.reset();
        token->monitor->refresh();
    });
}

bool PermissionMonitor::lostSinceSeen() {
    if (!memory_) return false;
    return GrantMemory::lostSinceSeen(permission_.id, check_(), *memory_);
}

void PermissionMonitor::openUsing(const SystemCalls& calls) {
    // The window system shows no prompt of its own for either permission, so there is nothing
    // to ask for before the page; the live opener logs the page, which this desktop lacks.
    calls.open(paneURL());
}

const std::string& PermissionMonitor::paneURL() const {
    const std::string& id = permission_.id;
    if (id == Permission::accessibility().id) return Links::accessibility();
    if (id == Permission::screenRecording().id) return Links::screenCapture();
    if (id == Permission::fullDiskAccess().id) return Links::fullDiskAccess();
    if (id == Permission::photos().id) return Links::photos();
    return Links::privacy();
}

bool PermissionMonitor::isGranted(std::string_view id, platform::ManagedWindows& windows) {
    if (id == Permission::accessibility().id) return windows.windowManagerPresent();
    if (id == Permission::screenRecording().id) return true;
    if (id == Permission::fullDiskAccess().id) return FullDiskAccess::granted(FullDiskAccess::open, ScriptedRun::isActive);
    return false;
}

} // namespace wendrix
