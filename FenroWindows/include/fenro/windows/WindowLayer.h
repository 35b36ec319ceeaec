#pragma once

#include "platform/ManagedWindows.h"
#include "platform/Applications.h"
#include "platform/Clock.h"
#include "platform/OwnWindows.h"
#include "platform/WindowServer.h"

namespace fenro {

// The platform services the window layer talks to; the application makes one of these and
// hands copies around.
struct WindowLayer {
    platform::ManagedWindows& windows;
    platform::WindowServer& server;
    platform::Applications& apps;
    platform::OwnWindows& own;
    platform::Clock& clock;
};

} // namespace fenro
