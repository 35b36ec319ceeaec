#pragma once

// The wait of the program tests for a started program's shortcuts: until it holds one of them.

#include "DesktopReader.h"
#include "ProgramProcess.h"
#include "XvfbSession.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace fenro::x11tests {

// Whether `program` holds Control+Alt+Super with the key `symbol` (Left unless told) within
// `seconds`: a grab of ours is refused.
//
// The program says "shortcuts registered: " once a registration pass has run, the server having
// taken or refused every grab of it; it says it again after each later pass that follows a wait
// (a window manager that took new keys). So the grab is looked at once after each such line, and
// only then: a look grabs the combination for a moment where the program does not hold it, and
// a pass of the program's running at that moment would be refused it.
inline bool shortcutsTaken(platform::testing::ProgramProcess& program, platform::testing::DesktopReader& reader,
                           double seconds, xcb_keysym_t symbol = 0xff51) {
    const std::string line = "shortcuts registered: ";
    const std::uint16_t mods = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto left = [&] { return std::max(0.0, std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count()); };
    int looked = 0; // the lines after which the grab was looked at
    for (;;) {
        int said = 0;
        platform::testing::XvfbSession::waitFor([&] { return (said = program.logCount(line)) > looked || !program.running(); },
                                                left());
        if (said <= looked) return false; // not said again in time, or the program ended
        looked = said;
        if (reader.held(symbol, mods)) return true;
    }
}

} // namespace fenro::x11tests
