#pragma once

#include "wendrix/basics/Json.h"

#include <string>
#include <string_view>

namespace wendrix {

// Remembers in the user defaults that a permission was once granted, so that a permission taken
// away between two runs is noticed once at the next launch. Entry: "grant.<id>.seen".
//
// `Defaults` is any user-defaults store with value(key) → optional JSON, set(key, JSON) and
// remove(key): the platform's store or `MemoryDefaults`.
struct GrantMemory {
    static std::string key(std::string_view permissionId) { return "grant." + std::string(permissionId) + ".seen"; }

    // Granted: sets the entry. Not granted: writes nothing.
    template <class Defaults>
    static void record(std::string_view permissionId, bool granted, Defaults& defaults) {
        if (granted) defaults.set(key(permissionId), json::Json(true));
    }

    // Granted: sets the entry and answers false. Not granted: answers true once when the entry was
    // set, removing it; false otherwise (an absent entry or one that is not a Boolean reads false).
    template <class Defaults>
    static bool lostSinceSeen(std::string_view permissionId, bool granted, Defaults& defaults) {
        const std::string k = key(permissionId);
        if (granted) {
            defaults.set(k, json::Json(true));
            return false;
        }
        const auto seen = defaults.value(k);
        if (!seen || !seen->is_boolean() || !seen->template get<bool>()) return false;
        defaults.remove(k);
        return true;
    }
};

} // namespace wendrix
