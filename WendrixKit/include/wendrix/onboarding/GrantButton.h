#pragma once

#include <vector>

namespace wendrix {

// The buttons a permission step offers.
enum class GrantButton { openSettings, quitAndReopen };

// [quitAndReopen] when only reopening helps, else [quitAndReopen, openSettings].
inline std::vector<GrantButton> grantButtons(bool reopenOnly) {
    if (reopenOnly) return {GrantButton::quitAndReopen};
    return {GrantButton::quitAndReopen, GrantButton::openSettings};
}

} // namespace wendrix
