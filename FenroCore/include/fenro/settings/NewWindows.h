#pragma once

#include <optional>
#include <string_view>

namespace fenro {

struct FenroSettings;

// Which new windows the new-window trigger places.
struct NewWindows {
    // The subrole of an ordinary document window.
    static constexpr std::string_view standardSubrole = "AXStandardWindow";

    // A standard window of another application that is not ignored for everything. Dialogs,
    // sheets, floating panels, windows without a subrole and this application's own windows are
    // left alone; a window of an application without a application id is placed.
    static bool accepts(std::optional<std::string_view> subrole, std::optional<std::string_view> appId,
                        const FenroSettings& settings, std::string_view ownAppId);
};

} // namespace fenro
