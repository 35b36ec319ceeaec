#include "fenro/settings/FenroSettings.h"

#include "fenro/settings/NameOrder.h"

#include <algorithm>

namespace fenro {

namespace {

// Whether an entry for the application counts for a test that counts `scopes`.
bool listed(const std::vector<IgnoredApp>& list, std::optional<std::string_view> bundleId,
            std::initializer_list<IgnoreScope> scopes) {
    if (!bundleId) return false;
    return std::any_of(list.begin(), list.end(), [&](const IgnoredApp& app) {
        return app.bundleId == *bundleId && std::find(scopes.begin(), scopes.end(), app.scope) != scopes.end();
    });
}

} // namespace

void FenroSettings::ignoreApp(IgnoredApp app) {
    if (std::any_of(ignored.begin(), ignored.end(), [&](const IgnoredApp& a) { return a.bundleId == app.bundleId; })) return;
    ignored.push_back(std::move(app));
    std::stable_sort(ignored.begin(), ignored.end(),
                     [](const IgnoredApp& a, const IgnoredApp& b) { return nameBefore(a.name, b.name); });
}

void FenroSettings::unignoreApp(std::string_view bundleId) {
    std::erase_if(ignored, [&](const IgnoredApp& a) { return a.bundleId == bundleId; });
}

void FenroSettings::setIgnoreScope(std::string_view bundleId, IgnoreScope scope) {
    const auto it = std::find_if(ignored.begin(), ignored.end(), [&](const IgnoredApp& a) { return a.bundleId == bundleId; });
    if (it != ignored.end()) it->scope = scope;
}

bool FenroSettings::notIgnored(std::optional<std::string_view> bundleId) const {
    return !listed(ignored, bundleId, {IgnoreScope::keys, IgnoreScope::drag, IgnoreScope::everything});
}

bool FenroSettings::notIgnoredForDragging(std::optional<std::string_view> bundleId) const {
    return !listed(ignored, bundleId, {IgnoreScope::drag, IgnoreScope::everything});
}

bool FenroSettings::notIgnoredEntirely(std::optional<std::string_view> bundleId) const {
    return !listed(ignored, bundleId, {IgnoreScope::everything});
}

} // namespace fenro
