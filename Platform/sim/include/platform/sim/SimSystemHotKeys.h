#pragma once

#include "platform/SystemHotKeys.h"

namespace platform {

// The system's reserved combinations as a test sets them; none by default, as on a desktop
// whose window system reserves nothing of its own.
class SimSystemHotKeys : public SystemHotKeys {
public:
    std::optional<std::vector<Entry>> symbolicHotKeys() override { return entries; }

    // Nothing: the list cannot be read.
    std::optional<std::vector<Entry>> entries = std::vector<Entry>{};
};

} // namespace platform
