#include "fenro/settings/NewWindows.h"

#include "fenro/settings/FenroSettings.h"

namespace fenro {

bool NewWindows::accepts(std::optional<std::string_view> subrole, std::optional<std::string_view> appId,
                         const FenroSettings& settings, std::string_view ownAppId) {
    if (subrole != standardSubrole) return false;
    if (appId == ownAppId) return false;
    return settings.notIgnoredEntirely(appId);
}

} // namespace fenro
