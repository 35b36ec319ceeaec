#pragma once

#include "platform/Accessibility.h"
#include "platform/Applications.h"
#include "platform/Clock.h"
#include "platform/OwnWindows.h"
#include "platform/WindowServer.h"

#include <memory>
#include <mutex>

namespace fenro {

// The platform services the window layer talks to. Copies share the one-time time-out set-up,
// so the application makes one of these and hands copies around.
struct WindowLayer {
    platform::Accessibility& ax;
    platform::WindowServer& server;
    platform::Applications& apps;
    platform::OwnWindows& own;
    platform::Clock& clock;
    std::shared_ptr<std::once_flag> timeoutOnce = std::make_shared<std::once_flag>();

    // Every request to another application waits at most this long, unless shortened per element.
    static constexpr double defaultTimeout = 1.0;
    // The bound on the element under the pointer and its window during a hit test.
    static constexpr double shortTimeout = 0.1;

    // Sets the process-wide messaging time-out the first time any guarded operation runs; safe
    // to reach from several threads.
    void passTimeoutGuard() const {
        std::call_once(*timeoutOnce, [this] { ax.setMessagingTimeout(ax.systemWideElement(), defaultTimeout); });
    }
};

} // namespace fenro
