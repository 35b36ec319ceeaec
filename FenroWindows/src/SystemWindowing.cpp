/*
 * Reads the system's windowing preferences and turns them into flags, tiling settings and a title
 * bar action. Boolean settings go through flag, and the callers choose what an unset one means,
 * except missionControlDrag, which passes the gap on. tiling and titleBarAction synchronize their
 * domain before reading.
 */
#include "fenro/windows/SystemWindowing.h"

#include <variant>

namespace fenro {

// A stored 0 is false and any other double true; a missing value or another type gives nullopt.
std::optional<bool> SystemWindowing::flag(platform::Preferences& prefs, const char* domain, const char* key) {
    auto v = prefs.value(domain, key);
    if (!v) return std::nullopt;
    if (auto* d = std::get_if<double>(&*v)) return *d != 0;
    return std::nullopt;
}

bool SystemWindowing::stageManager(platform::Preferences& prefs) {
    return flag(prefs, windowManagerDomain, "GloballyEnabled").value_or(false);
}

bool SystemWindowing::stageStrip(platform::Preferences& prefs) {
    const bool enabled = flag(prefs, windowManagerDomain, "GloballyEnabled").value_or(false);
    const bool autoHide = flag(prefs, windowManagerDomain, "AutoHide").value_or(false);
    return enabled && !autoHide;
}

bool SystemWindowing::separateSpaces(platform::Preferences& prefs) {
    // The stored setting has the opposite sense, so an unset one yields true.
    return !flag(prefs, spacesDomain, "spans-displays").value_or(false);
}

SystemTiling SystemWindowing::tiling(platform::Preferences& prefs) {
    prefs.synchronize(windowManagerDomain);
    const auto edge = flag(prefs, windowManagerDomain, "EnableTilingByEdgeDrag");
    const auto top = flag(prefs, windowManagerDomain, "EnableTopTilingByEdgeDrag");
    const auto option = flag(prefs, windowManagerDomain, "EnableTilingOptionAccelerator");
    SystemTiling t;
    t.edgeDrag = edge.value_or(true);
    t.topDrag = top.value_or(true);
    t.optionDrag = option.value_or(true);
    // Tells a default from a choice: unset and explicitly on both give edgeDrag true, but only the
    // second sets edgeSet.
    t.edgeSet = edge.has_value();
    t.topSet = top.has_value();
    t.optionSet = option.has_value();
    return t;
}

std::optional<bool> SystemWindowing::missionControlDrag(platform::Preferences& prefs) {
    return flag(prefs, dockDomain, "enterMissionControlByTopWindowDrag");
}

TitleBar::System SystemWindowing::titleBarAction(platform::Preferences& prefs) {
    prefs.synchronize(globalDomain);
    const auto v = prefs.value(globalDomain, "AppleActionOnDoubleClick");
    // Points into v, which must therefore live until the call below returns.
    const std::string* text = v ? std::get_if<std::string>(&*v) : nullptr;
    return TitleBar::systemAction(text ? std::optional<std::string_view>(*text) : std::nullopt);
}

} // namespace fenro
