#include "fenro/settings/NewWindows.h"

#include "fenro/settings/FenroSettings.h"

namespace fenro {

bool NewWindows::accepts(std::optional<std::string_view> subrole, std::optional<std::string_view> bundleId,
                         const FenroSettings& settings, std::string_view ownBundleId) {
    if (subrole != standardSubrole) return false;
    if (bundleId == ownBundleId) return false;
    return settings.notIgnoredEntirely(bundleId);
}

} // namespace fenro
