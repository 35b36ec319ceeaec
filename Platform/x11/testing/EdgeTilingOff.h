#pragma once

#include "XvfbSession.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform::testing {

// A private desktop on which the window manager's own edge tiling and edge flip are off, so a
// window dragged to an edge is the program's to place: the settings files the window managers read
// (xfwm4's xfconf channel, and the GSettings key file marco and metacity read with the key-file
// backend; fluxbox's init file is the session's, see XvfbSession) in the configuration folder the
// window manager and the program share, and the service file that has the desktop's session bus
// start the settings service xfwm4 reads them through.
struct EdgeTilingOff {
    // The configuration folder (XDG_CONFIG_HOME) of the window manager and the program.
    std::filesystem::path config;
    // The service files for the desktop's session bus, and what those services run with.
    std::filesystem::path services;
    std::vector<std::string> servicesEnvironment;

    // What the window manager and the program run with to read GSettings from the key file.
    static constexpr const char* keyFileSettings = "GSETTINGS_BACKEND=keyfile";

    // Writes the files under `home` (config/ and services/) and sets `options` so the window
    // manager reads them, over the caller's session bus: start that bus with `services` and
    // `servicesEnvironment` before the server.
    static EdgeTilingOff write(const std::filesystem::path& home, XvfbSession::Options& options);
};

} // namespace platform::testing
