#pragma once

#include "wendrix/DefaultsStore.h"

#include <string>
#include <string_view>

namespace wendrix {

// Remembers in the user defaults that a permission was once granted, so that a permission taken
// away between two runs is noticed once at the next launch. Entry: "grant.<id>.seen".
struct GrantMemory {
    static std::string key(std::string_view permissionId) { return "grant." + std::string(permissionId) + ".seen"; }

    // Granted: sets the entry. Not granted: writes nothing.
    static void record(std::string_view permissionId, bool granted, DefaultsStore& defaults) {
        if (granted) defaults.setValue(key(permissionId), true);
    }

    // Granted: sets the entry and answers false. Not granted: answers true once when the entry was
    // set, removing it; false otherwise.
    static bool lostSinceSeen(std::string_view permissionId, bool granted, DefaultsStore& defaults) {
        const std::string k = key(permissionId);
        if (granted) {
            defaults.setValue(k, true);
            return false;
        }
        if (!defaults.boolValue(k)) return false;
        defaults.remove(k);
        return true;
    }
};

} // namespace wendrix
