/*
 * Keeps the switch and the list of application ids that Automation::decide consults, and stores
 * both as JSON.
 */
#include "fenro/settings/AutomationSettings.h"

#include <algorithm>

namespace fenro {

namespace json = wendrix::json;
using json::Json;

void AutomationSettings::allow(std::string_view appId) {
    if (std::find(allowed.begin(), allowed.end(), appId) == allowed.end()) allowed.emplace_back(appId);
}

// Removes all equal entries, since a list read from JSON may repeat an id.
void AutomationSettings::disallow(std::string_view appId) {
    std::erase_if(allowed, [&](const std::string& a) { return a == appId; });
}

Json AutomationSettings::toJson() const { return Json{{"urlsOn", urlsOn}, {"allowed", allowed}}; }

std::optional<AutomationSettings> AutomationSettings::fromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    AutomationSettings a;
    json::LenientReader(j).read("urlsOn", a.urlsOn);
    if (const Json* list = json::member(j, "allowed"); list && list->is_array()) {
        std::vector<std::string> ids;
        ids.reserve(list->size());
        for (const Json& e : *list) {
            // Returning here keeps the urlsOn read above. The ids are gathered aside, so a bad
            // third element cannot leave the first two in `allowed`.
            if (!e.is_string()) return a;  // the list is taken whole or not at all
            ids.push_back(e.get<std::string>());
        }
        a.allowed = std::move(ids);
    }
    return a;
}

} // namespace fenro
