#pragma once

#include "platform/KeyLabels.h"
#include "wendrix/system/HotKeys.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace wendrix {

// What a shortcut recorder asks of the desktop, handed to each one as it is made (the program
// passes the desktop's, a test its own). Empty members take the defaults.
struct KeyFieldServices {
    // The registry held off while a recorder records; none holds nothing.
    HotKeys* hotKeys = nullptr;
    // The keyboard layout's key labels; default none (keys are named from the kit's table).
    platform::KeyLabels* labels = nullptr;
    // A key event's native scan code (the X keycode) to the stored key code: the desktop's
    // table, which the program hands in; without it no key is recorded.
    std::function<std::optional<std::uint16_t>(std::uint32_t nativeScanCode)> keyCode;
    // Default: the desktop's bell through Qt.
    std::function<void()> beep;
};

} // namespace wendrix
