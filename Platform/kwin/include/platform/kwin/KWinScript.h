#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::kwin {

// The script Fenro loads into KWin: it reports the windows, the screens and what happens to them
// to Fenro's service on the session bus, and carries out the requests Fenro hands it when it asks
// for the next ones. It decides nothing itself. KWin's script interface changed between Plasma 5
// and Plasma 6; the script holds one small adapter for the interface of the KWin it is written for.
struct KWinScript {
    enum class Api {
        plasma5, // KWin 5.27: workspace.clientList(), activeClient, clientStepUserMovedResized
        plasma6, // KWin 6: workspace.windowList(), activeWindow, interactiveMoveResizeStepped
    };

    // Where the script reaches Fenro: a bus name (Fenro's connection's unique name), an object
    // path and an interface.
    struct Endpoint {
        std::string service;
        std::string path;
        std::string interface;
    };

    // The name KWin keeps the script under: one fixed name, so a start unloads what a crashed
    // run left loaded before it loads its own.
    static constexpr const char* name = "fenro-bridge";

    // The interface of the KWin whose support information is `supportInformation` (the text of
    // org.kde.KWin.supportInformation, with its "KWin version: X.Y.Z" line); nothing for a
    // version the script has no adapter for, or a text without one.
    static std::optional<Api> apiFor(std::string_view supportInformation);
    // The version named in the support information ("5.27.5"); empty when none is.
    static std::string versionIn(std::string_view supportInformation);
    // The object path KWin gives a loaded script's number under this interface.
    static std::string scriptPath(Api api, int number);
    // The whole script, for this interface and endpoint.
    static std::string text(Api api, const Endpoint& endpoint);
};

} // namespace platform::kwin
