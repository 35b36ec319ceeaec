#pragma once

#include <optional>

namespace wendrix {

// Turns successive checks of one permission into "landed" and "lost" events. The first check
// after start only sets the state.
struct GrantWatch {
    enum class Change { landed, lost };

    std::optional<bool> granted;

    std::optional<Change> update(bool nowGranted) {
        const auto previous = granted;
        granted = nowGranted;
        if (!previous || *previous == nowGranted) return std::nullopt;
        return nowGranted ? Change::landed : Change::lost;
    }

    friend bool operator==(const GrantWatch&, const GrantWatch&) = default;
};

} // namespace wendrix
