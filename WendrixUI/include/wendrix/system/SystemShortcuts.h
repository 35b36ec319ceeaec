#pragma once

#include "platform/SystemHotKeys.h"
#include "wendrix/keys/Shortcut.h"

#include <unordered_set>

namespace wendrix {

// The key combinations the system reserves now, asked afresh on every call.
struct SystemShortcuts {
    // Every entry that is enabled and has an integer key code and modifier mask, as a
    // combination; codes outside 0...65534 are skipped and mask bits other than the four
    // modifiers dropped. Empty when the list cannot be read.
    static std::unordered_set<Shortcut> current(platform::SystemHotKeys& system);
    // The same over a list already read.
    static std::unordered_set<Shortcut> from(const std::vector<platform::SystemHotKeys::Entry>& entries);
};

} // namespace wendrix
