#pragma once

#include <optional>
#include <string_view>

namespace fenro {

struct FenroSettings;

// Which new windows the new-window trigger places.
struct NewWindows {
    // A normal window of another application that is not ignored for everything. Dialogs,
    // utility windows, windows of other or unreadable kinds and this application's own windows
    // are left alone; a window of an application without an application id is placed.
    static bool accepts(bool normalWindow, std::optional<std::string_view> appId, const FenroSettings& settings,
                        std::string_view ownAppId);
};

} // namespace fenro
