/*
 * Writes ignored apps to JSON and reads them back, with the list functions built on the
 * single-entry ones, and hashes an app for unordered containers.
 */
#include "fenro/commands/IgnoredApp.h"

#include <functional>

namespace fenro {

namespace json = wendrix::json;

json::Json IgnoredApp::toJson() const {
    return json::Json{{"bundleId", appId}, {"name", name}, {"scope", std::string(wendrix::rawValue(scope))}};
}

std::optional<IgnoredApp> IgnoredApp::fromJson(const json::Json& value) {
    auto appId = json::string(value, "bundleId");
    auto name = json::string(value, "name");
    if (!appId || !name) return std::nullopt;
    // An id and a name are required, but scope starts as everything and stays so when the reader
    // does not set it.
    IgnoredApp app{std::move(*appId), std::move(*name), IgnoreScope::everything};
    json::LenientReader(value).readEnum("scope", app.scope, wendrix::fromRaw<IgnoreScope>);
    return app;
}

std::optional<std::vector<IgnoredApp>> IgnoredApp::listFromJson(const json::Json& value) {
    // Callers can tell a value of the wrong type, nullopt, from an empty array, which gives an
    // empty list.
    if (!value.is_array()) return std::nullopt;
    std::vector<IgnoredApp> list;
    list.reserve(value.size());
    for (const json::Json& element : value) {
        // One unreadable entry is dropped alone, so the next save keeps the others.
        if (auto app = fromJson(element)) list.push_back(std::move(*app));
    }
    return list;
}

json::Json IgnoredApp::listToJson(const std::vector<IgnoredApp>& list) {
    json::Json out = json::Json::array();
    for (const IgnoredApp& app : list) out.push_back(app.toJson());
    return out;
}

} // namespace fenro

// Equal apps must hash equal, so a field mixed in here has to count in equality too.
std::size_t std::hash<fenro::IgnoredApp>::operator()(const fenro::IgnoredApp& app) const noexcept {
    std::size_t h = std::hash<std::string>{}(app.appId);
    h = h * 31 + std::hash<std::string>{}(app.name);
    return h * 31 + static_cast<std::size_t>(app.scope);
}
