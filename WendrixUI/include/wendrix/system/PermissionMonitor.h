#pragma once

#include "platform/ManagedWindows.h"
#include "platform/Defaults.h"
#include "platform/MainQueue.h"
#include "platform/Subscription.h"
#include "wendrix/onboarding/GrantWatch.h"
#include "wendrix/system/SystemCalls.h"
#include "wendrix/identity/Permission.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// The observable state of one privacy permission.
//
// `granted` is the answer of the last check. While the permission is missing the monitor
// checks again every second; while it is granted it does no periodic work, and checks again
// only on an explicit `refresh` or 0.4 s after the system's trust-change notice. A grant is
// remembered in the user defaults ("grant.<id>.seen") so that a loss between two runs can be
// noticed once (`lostSinceSeen`).
//
// Main thread only. The poll and the delayed checks hold the monitor weakly: once it is gone
// they do nothing.
class PermissionMonitor {
public:
    using Check = std::function<bool()>;
    using ChangeHandler = std::function<void(GrantWatch::Change)>;

    static constexpr double pollInterval = 1.0;
    static constexpr double noticeDelay = 0.4;

    // `check` replaces the default check of the permission's id; without `memory` nothing is
    // remembered. Checks once at once; a missing permission starts the poll. `windows`,
    // `queue` and `memory` must outlive the monitor.
    PermissionMonitor(Permission permission, platform::ManagedWindows& windows, platform::MainQueue& queue,
                      Check check = {}, platform::Defaults* memory = nullptr);
    ~PermissionMonitor();
    PermissionMonitor(const PermissionMonitor&) = delete;
    PermissionMonitor& operator=(const PermissionMonitor&) = delete;

    const Permission& permission() const { return permission_; }
    bool granted() const { return granted_; }
    // Called with the new value each time `granted` really changes.
    platform::Subscription onGranted(std::function<void(bool)> observer);
    // Called when the permission lands or is lost (never for the state read at construction).
    ChangeHandler onChange;
    // Whether the once-a-second poll runs.
    bool polling() const { return timer_.has_value(); }

    // Checks now and updates everything.
    void refresh();
    // True once when the permission was granted at some earlier time and is missing now.
    bool lostSinceSeen();
    // Asks for the permission and opens its settings page through `calls`.
    void openUsing(const SystemCalls& calls);
    // The settings page of the permission.
    const std::string& paneURL() const;

    // The default check of a permission id: the accessibility permission is a window manager answering;
    // full disk access the kit's probe of protected files; screen recording needs no permission
    // on this desktop and reads as granted; any other id reads as missing.
    static bool isGranted(std::string_view id, platform::ManagedWindows& windows);

private:
    struct Token {
        PermissionMonitor* monitor;
    };
    void updatePoll();
    void publish();

    Permission permission_;
    bool granted_ = false;
    GrantWatch watch_;
    std::optional<platform::MainQueue::TaskId> timer_;
    Check check_;
    platform::Subscription observer_;
    platform::Defaults* memory_;

    platform::MainQueue& queue_;
    std::shared_ptr<Token> self_;
    std::map<std::uint64_t, std::function<void(bool)>> observers_;
    std::uint64_t nextObserver_ = 1;
};

} // namespace wendrix
