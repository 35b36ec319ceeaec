#pragma once

namespace platform::kwin {

// Whether KWin owns its name on the session bus. Asked once at start, before the application
// object is made (the answer picks the toolkit's platform), of the bus daemon alone: KWin itself
// is not called.
struct KWinPresence {
    static bool onSessionBus();
};

} // namespace platform::kwin
