#pragma once

#include "platform/RunningApp.h"
#include "platform/Subscription.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The running applications and their notices. Called on the main thread; handlers run there.
class Applications {
public:
    virtual ~Applications() = default;

    // This process.
    virtual Pid ownPid() = 0;
    // Every running application, in the platform's order.
    virtual std::vector<RunningApp> running() = 0;
    virtual std::optional<RunningApp> frontmost() = 0;
    virtual std::optional<RunningApp> runningApplication(Pid pid) = 0;
    // Brings the application to the front; false when it no longer runs.
    virtual bool activate(Pid pid) = 0;
    virtual bool hide(Pid pid) = 0;

    using Handler = std::function<void(const RunningApp&)>;
    virtual Subscription onActivated(Handler handler) = 0;
    virtual Subscription onLaunched(Handler handler) = 0;
    virtual Subscription onTerminated(Handler handler) = 0;
    // An application was hidden as a whole, or shown again.
    virtual Subscription onHidden(Handler handler) = 0;
    virtual Subscription onShown(Handler handler) = 0;
};

} // namespace platform
