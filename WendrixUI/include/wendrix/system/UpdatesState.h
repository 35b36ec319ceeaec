#pragma once

#include <functional>

namespace wendrix {

// What an application's software updater tells its settings views: whether updates are set up in
// this build, whether a check may start now, and how to start one.
struct UpdatesState {
    bool configured = false;
    bool canCheck = false;
    std::function<void()> check;
};

} // namespace wendrix
