#pragma once

#include "platform/Overrides.h"
#include "platform/RunningApp.h"
#include "platform/Subscription.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// What every implementation of `Applications` gives (see Overrides.h).
#define PLATFORM_APPLICATIONS(M)                                                                                       \
    /* This process. */                                                                                                \
    M(Pid, ownPid, ())                                                                                                 \
    /* Every running application, in the platform's order. */                                                          \
    M(std::vector<RunningApp>, running, ())                                                                            \
    M(std::optional<RunningApp>, frontmost, ())                                                                        \
    M(std::optional<RunningApp>, runningApplication, (Pid pid))                                                        \
    /* Brings the application to the front; false when it no longer runs. */                                           \
    M(bool, activate, (Pid pid))                                                                                       \
    M(bool, hide, (Pid pid))                                                                                           \
    M(Subscription, onActivated, (Handler handler))                                                                    \
    M(Subscription, onLaunched, (Handler handler))                                                                     \
    M(Subscription, onTerminated, (Handler handler))                                                                   \
    /* An application was hidden as a whole, or shown again. */                                                        \
    M(Subscription, onHidden, (Handler handler))                                                                       \
    M(Subscription, onShown, (Handler handler))

// The running applications and their notices. Called on the main thread; handlers run there.
class Applications {
public:
    virtual ~Applications() = default;

    using Handler = std::function<void(const RunningApp&)>;
    PLATFORM_APPLICATIONS(PLATFORM_PURE)
};

} // namespace platform
