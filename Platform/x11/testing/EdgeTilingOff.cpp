/*
 * Lays out a configuration folder and a D-Bus service folder under one home, then fills the
 * session options to match. The options carry what the window manager is to run with, while the
 * returned value carries what the session bus needs to start the settings service, so both have to
 * be used for the same desktop.
 */
#include "EdgeTilingOff.h"

#include <fstream>

namespace platform::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* xfconfd = "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd";

} // namespace

EdgeTilingOff EdgeTilingOff::write(const fs::path& home, XvfbSession::Options& options) {
    EdgeTilingOff off{home / "config", home / "services", {}};
    // xfconf finds a channel by path and file name below the configuration folder, so neither can
    // be changed freely.
    const fs::path channels = off.config / "xfce4" / "xfconf" / "xfce-perchannel-xml";
    fs::create_directories(channels);
    std::ofstream(channels / "xfwm4.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<channel name=\"xfwm4\" version=\"1.0\">\n"
                                             "  <property name=\"general\" type=\"empty\">\n"
                                             "    <property name=\"tile_on_move\" type=\"bool\" value=\"false\"/>\n"
                                             "    <property name=\"wrap_windows\" type=\"bool\" value=\"false\"/>\n"
                                             "  </property>\n"
                                             "</channel>\n";
    fs::create_directories(off.config / "glib-2.0" / "settings");
    // Each group is a GSettings path without its outer slashes. The temporary stream closes at the
    // end of the statement, so the file is complete before anything is started.
    std::ofstream(off.config / "glib-2.0" / "settings" / "keyfile") << "[org/mate/marco/general]\n"
                                                                       "allow-tiling=false\n"
                                                                       "allow-top-tiling=false\n\n"
                                                                       "[org/gnome/metacity]\n"
                                                                       "edge-tiling=false\n";
    fs::create_directories(off.services);
    std::ofstream(off.services / "org.xfce.Xfconf.service") << "[D-BUS Service]\nName=org.xfce.Xfconf\nExec=" << xfconfd << "\n";
    // The bus starts the service, which therefore inherits the bus's environment and not the
    // window manager's; without this entry it would not be told of this configuration folder.
    off.servicesEnvironment = {"XDG_CONFIG_HOME=" + off.config.string()};
    options.configHome = off.config.string();
    // Appended, so entries the caller has already put there stay.
    options.environment.push_back(keyFileSettings);
    options.windowManagerOwnBus = false;
    return off;
}

} // namespace platform::testing
