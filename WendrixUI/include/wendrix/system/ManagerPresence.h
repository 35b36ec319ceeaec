#pragma once

#include "platform/Defaults.h"
#include "platform/MainQueue.h"
#include "platform/ManagedWindows.h"
#include "platform/Subscription.h"
#include "wendrix/onboarding/GrantWatch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace wendrix {

// Whether a window manager answers on the desktop, kept as the desktop last said.
//
// `present` is the answer of the last check. It is checked again at the desktop's notice that the
// window manager changed (delivered on the main thread) and on an explicit `refresh`, never at each
// command; while none answers it is checked once a second too, and while one does there is no
// periodic work. That one answered is remembered
// in the user defaults (the stored key "grant.accessibility.seen") so that its loss between two
// runs can be noticed once (`lostSinceSeen`).
//
// Main thread only. The poll holds the watch weakly: once it is gone it does nothing.
class ManagerPresence {
public:
    using Check = std::function<bool()>;
    using ChangeHandler = std::function<void(GrantWatch::Change)>;

    static constexpr double pollInterval = 1.0;

    // `check` replaces the desktop's own answer (`windowManagerPresent`); without `memory` nothing
    // is remembered. Checks once at once; a missing window manager starts the poll. `windows`,
    // `queue` and `memory` must outlive the watch.
    ManagerPresence(platform::ManagedWindows& windows, platform::MainQueue& queue, Check check = {},
                    platform::Defaults* memory = nullptr);
    ~ManagerPresence();
    ManagerPresence(const ManagerPresence&) = delete;
    ManagerPresence& operator=(const ManagerPresence&) = delete;

    bool present() const { return present_; }
    // Called with the new value each time `present` really changes.
    platform::Subscription onPresent(std::function<void(bool)> observer);
    // Called when a window manager comes or goes (never for the state read at construction).
    ChangeHandler onChange;
    // Whether the once-a-second poll runs.
    bool polling() const { return timer_.has_value(); }

    // Checks now and updates everything.
    void refresh();
    // True once when a window manager answered at some earlier time and none does now.
    bool lostSinceSeen();

private:
    struct Token {
        ManagerPresence* watch;
    };
    void updatePoll();
    void publish();

    bool present_ = false;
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
