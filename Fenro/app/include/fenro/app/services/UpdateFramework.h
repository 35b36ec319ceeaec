#pragma once

#include "platform/Subscription.h"

#include <functional>
#include <string>

namespace fenro {

// The answers an update framework gives its updater's delegate, on the main thread.
class UpdateDelegate {
public:
    virtual ~UpdateDelegate() = default;
    // A valid update was found; its display version.
    virtual void foundUpdate(const std::string& displayVersion) = 0;
    // A check found no update.
    virtual void foundNone() = 0;
};

// A software-update framework: its standard updater controller, which checks on its own schedule
// and shows its own windows. This build ships none; tests drive a fake one.
class UpdateFramework {
public:
    virtual ~UpdateFramework() = default;
    // Makes the controller and starts its updater at once, answering through `delegate`.
    virtual void start(UpdateDelegate& delegate) = 0;
    // Whether a check can start now: the current value at once, then every change.
    virtual platform::Subscription watchCanCheck(std::function<void(bool)> receiver) = 0;
    // A check the user asked for.
    virtual void checkForUpdates() = 0;
};

} // namespace fenro
