/*
 * Maintains the list of ignored applications and answers whether one is ignored for a given
 * purpose. The tests nest: an entry scoped to keys counts only in notIgnored, one scoped to drag
 * also in notIgnoredForDragging, and one scoped to everything in all three.
 */
#include "fenro/settings/FenroSettings.h"

#include "fenro/settings/NameOrder.h"

#include <algorithm>

namespace fenro {

namespace {

// Whether an entry for the application counts for a test that counts `scopes`.
bool listed(const std::vector<IgnoredApp>& list, std::optional<std::string_view> appId,
            std::initializer_list<IgnoreScope> scopes) {
    // An unknown application matches no entry, so the three tests report it as not ignored.
    if (!appId) return false;
    return std::any_of(list.begin(), list.end(), [&](const IgnoredApp& app) {
        return app.appId == *appId && std::find(scopes.begin(), scopes.end(), app.scope) != scopes.end();
    });
}

} // namespace

void FenroSettings::ignoreApp(IgnoredApp app) {
    // The first entry for an id stays with its name and scope; use setIgnoreScope to change the
    // scope.
    if (std::any_of(ignored.begin(), ignored.end(), [&](const IgnoredApp& a) { return a.appId == app.appId; })) return;
    ignored.push_back(std::move(app));
    // Stable, so entries whose names compare equal keep their order.
    std::stable_sort(ignored.begin(), ignored.end(),
                     [](const IgnoredApp& a, const IgnoredApp& b) { return nameBefore(a.name, b.name); });
}

void FenroSettings::unignoreApp(std::string_view appId) {
    std::erase_if(ignored, [&](const IgnoredApp& a) { return a.appId == appId; });
}

void FenroSettings::setIgnoreScope(std::string_view appId, IgnoreScope scope) {
    const auto it = std::find_if(ignored.begin(), ignored.end(), [&](const IgnoredApp& a) { return a.appId == appId; });
    if (it != ignored.end()) it->scope = scope;
}

bool FenroSettings::notIgnored(std::optional<std::string_view> appId) const {
    return !listed(ignored, appId, {IgnoreScope::keys, IgnoreScope::drag, IgnoreScope::everything});
}

bool FenroSettings::notIgnoredForDragging(std::optional<std::string_view> appId) const {
    return !listed(ignored, appId, {IgnoreScope::drag, IgnoreScope::everything});
}

bool FenroSettings::notIgnoredEntirely(std::optional<std::string_view> appId) const {
    return !listed(ignored, appId, {IgnoreScope::everything});
}

} // namespace fenro
