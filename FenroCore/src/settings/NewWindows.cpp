/*
 * Decides whether a new window is handled: it must be normal, not ours, and not ignored entirely.
 */
#include "fenro/settings/NewWindows.h"

#include "fenro/settings/FenroSettings.h"

namespace fenro {

bool NewWindows::accepts(bool normalWindow, std::optional<std::string_view> appId, const FenroSettings& settings,
                         std::string_view ownAppId) {
    if (!normalWindow) return false;
    // A missing app id never equals ours.
    if (appId == ownAppId) return false;
    return settings.notIgnoredEntirely(appId);
}

} // namespace fenro
