/*
 * Converts one app's rule to and from JSON. The bundle id, name and floating flag must be
 * readable, while the width and opening place are written only when set.
 */
#include "fenro/shelf/ShelfRule.h"

namespace fenro {

using wendrix::json::Json;

Json ShelfRule::toJson() const {
    Json out = Json::object();
    out["bundleId"] = appId;
    out["name"] = name;
    out["floats"] = floats;
    if (width) out["width"] = std::string(wendrix::rawValue(*width));
    if (opensAt) out["opensAt"] = std::string(wendrix::rawValue(*opensAt));
    return out;
}

std::optional<ShelfRule> ShelfRule::fromJson(const Json& j) {
    auto appId = wendrix::json::string(j, "bundleId");
    auto name = wendrix::json::string(j, "name");
    auto floats = wendrix::json::boolean(j, "floats");
    if (!appId || !name || !floats) return std::nullopt;
    ShelfRule r{*appId, *name, *floats, std::nullopt, std::nullopt};
    // A name that matches no fraction or opening place leaves the field empty and does not reject
    // the rule.
    if (auto w = wendrix::json::string(j, "width")) r.width = wendrix::fromRaw<Fraction>(*w);
    if (auto o = wendrix::json::string(j, "opensAt")) r.opensAt = wendrix::fromRaw<OpensAt>(*o);
    return r;
}

} // namespace fenro
