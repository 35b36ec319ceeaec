#pragma once

#include "platform/Applications.h"
#include "platform/ManagedWindows.h"
#include "platform/ScreenSource.h"
#include "platform/SystemServices.h"
#include "platform/WindowServer.h"

namespace platform {

// A whole desktop as the window layer and the controller reach it: other applications' windows,
// the window server's stacking, the running applications, the screens and the pointer, and small
// system services. The real desktops and the simulated one are each
// one of these.
class Desktop : public ManagedWindows,
                public WindowServer,
                public Applications,
                public ScreenSource,
                public SystemServices {};

} // namespace platform

// In a desktop's class: its overrides of every method the five interfaces leave to it. The methods
// with defaults of their own are declared beside it where the desktop gives them.
#define PLATFORM_DESKTOP_OVERRIDES                                                                                     \
    PLATFORM_MANAGED_WINDOWS(PLATFORM_OVERRIDE)                                                                        \
    PLATFORM_WINDOW_SERVER(PLATFORM_OVERRIDE)                                                                          \
    PLATFORM_APPLICATIONS(PLATFORM_OVERRIDE)                                                                           \
    PLATFORM_SCREEN_SOURCE(PLATFORM_OVERRIDE)                                                                          \
    PLATFORM_SYSTEM_SERVICES(PLATFORM_OVERRIDE)
