#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The key combinations the operating system keeps for itself (its symbolic hot keys).
class SystemHotKeys {
public:
    // One entry of the system's list; a field the entry lacks, or holds with another type, is
    // nothing. The modifiers are in the hot-key service's mask (control 0x1000, option 0x800,
    // shift 0x200, command 0x100), possibly with other bits.
    struct Entry {
        std::optional<bool> enabled;
        std::optional<std::int64_t> keyCode;
        std::optional<std::int64_t> modifiers;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    virtual ~SystemHotKeys() = default;

    // The list as the system gives it now; nothing when it cannot be read.
    virtual std::optional<std::vector<Entry>> symbolicHotKeys() = 0;
};

} // namespace platform
