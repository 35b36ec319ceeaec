/*
 * Supplies the texts about dragging windows: the settings cards, the zones, the preview and the
 * clashes with a window manager's own edge dragging. Each function names its key as a template
 * argument to say, so the key is fixed at compile time and a choice made at run time needs one
 * branch per key. Functions that take flags pick between whole texts rather than gluing fragments
 * together, which leaves word order to each translation. dragKeys, zoneLine and dragProblems first
 * build a value, partly with zone and zone2 from EnumWords, and then place it in a text. No state
 * is kept here.
 */
#include "fenro/words/DraggingWords.h"

#include "fenro/words/EnumWords.h"

#include "fenro/words/GeneralWords.h"

#include "Say.h"

namespace fenro::Words {

using detail::say;

std::string settingsTabDragging() { return say<"settings.tab.dragging">(); }
std::string dragCard() { return say<"drag.card">(); }
std::string dragOn() { return say<"drag.on">(); }
std::string dragOnDetail() { return say<"drag.onDetail">(); }
std::string dragMacOSTop() { return say<"drag.macOS.top">(); }
std::string dragMacOSOption() { return say<"drag.macOS.option">(); }
std::string dragMacOSTitle() { return say<"drag.macOS.title">(); }
std::string dragConflictTitle() { return say<"drag.conflict.title">(); }
std::string dragConflict() { return say<"drag.conflict">(); }
std::string dragOpenMacOS() { return say<"drag.openMacOS">(); }
std::string dragRestore() { return say<"drag.restore">(); }
std::string zonesCard() { return say<"zones.card">(); }
std::string zonesHint() { return say<"zones.hint">(); }
std::string zoneAlongGroup() { return say<"zone.alongGroup">(); }
std::string zoneSameAsWide() { return say<"zone.sameAsWide">(); }
std::string zonesWide() { return say<"zones.wide">(); }
std::string zonesTall() { return say<"zones.tall">(); }
std::string zonesTallDetail() { return say<"zones.tallDetail">(); }
std::string zonesReset() { return say<"zones.reset">(); }
std::string zoneSizesCard() { return say<"zoneSizes.card">(); }
std::string zoneSizesDepth() { return say<"zoneSizes.depth">(); }
std::string zoneSizesCorner() { return say<"zoneSizes.corner">(); }
std::string zoneSizesNear() { return say<"zoneSizes.near">(); }
std::string zoneSizesNearDetail() { return say<"zoneSizes.nearDetail">(); }
std::string zoneSizesEarly() { return say<"zoneSizes.early">(); }
std::string zoneSizesEarlyDetail() { return say<"zoneSizes.earlyDetail">(); }
std::string dragKeysCard() { return say<"dragKeys.card">(); }
std::string dragKeysTitle() { return say<"dragKeys.title">(); }
std::string dragKeysOptionClash() { return say<"dragKeys.optionClash">(); }
std::string whileDraggingCard() { return say<"whileDragging.card">(); }
std::string whileDraggingHaptic() { return say<"whileDragging.haptic">(); }
std::string whileDraggingHapticDetail() { return say<"whileDragging.hapticDetail">(); }
std::string whileDraggingTopNoGap() { return say<"whileDragging.topNoGap">(); }
std::string whileDraggingTopNoGapDetail() { return say<"whileDragging.topNoGapDetail">(); }
std::string previewCard() { return say<"preview.card">(); }
std::string previewFill() { return say<"preview.fill">(); }
std::string previewBorder() { return say<"preview.border">(); }
std::string previewBlur() { return say<"preview.blur">(); }
std::string previewMotion() { return say<"preview.motion">(); }
std::string previewMotionDetail() { return say<"preview.motionDetail">(); }
std::string missionCard() { return say<"mission.card">(); }
std::string missionTitle() { return say<"mission.title">(); }
std::string missionDetail() { return say<"mission.detail">(); }
std::string missionMacOS() { return say<"mission.macOS">(); }
std::string settingsTabPointer() { return say<"settings.tab.pointer">(); }

std::string dragMacOSRead(std::string_view app) { return say<"drag.macOS.read">(app); }
std::string dragBothOption(std::string_view app) { return say<"drag.both.option">(app); }
std::string dragTurnOffOurs(std::string_view app) { return say<"drag.turnOffOurs">(app); }
std::string dragRestoreDetail(std::string_view app) { return say<"drag.restoreDetail">(app); }

// The split is at major version 27: 26 and anything lower gets the edge26 text, while 27 and
// anything higher gets edge27. A later system therefore keeps the edge27 wording until a branch is
// added.
std::string dragMacOS(std::int64_t systemMajorVersion) {
    if (systemMajorVersion < 27) return say<"drag.macOS.edge26">();
    return say<"drag.macOS.edge27">();
}

std::string dragMacOS2(std::string_view name, bool on, bool set) {
    // The unset case is tested first because on says nothing about a setting that has no stored
    // value; with set false, on is ignored.
    if (!set) return say<"drag.macOS.unset">(name);
    if (on) return say<"drag.macOS.on">(name);
    return say<"drag.macOS.off">(name);
}

std::string dragBoth(std::string_view app, bool edges, bool top) {
    // With edges false the top text is returned without looking at top, so the caller should ask
    // only when at least one of the two is true. Edges and top together give drag.both.all, edges
    // alone drag.both.edges.
    if (!edges) return say<"drag.both.top">(app);
    if (top) return say<"drag.both.all">(app);
    return say<"drag.both.edges">(app);
}

std::string dragManagerTitle() { return say<"drag.wm.title">(); }

std::string dragManagerLine(std::string_view manager, bool top, std::optional<bool> on) {
    // An empty on means the state could not be read. This must stay ahead of the lines that
    // dereference on, since reading an empty optional is undefined; top makes no difference in
    // this case.
    if (!on) return say<"drag.wm.unread">(manager);
    if (top) return *on ? say<"drag.wm.top.on">(manager) : say<"drag.wm.top.off">(manager);
    return *on ? say<"drag.wm.sides.on">(manager) : say<"drag.wm.sides.off">(manager);
}

std::string dragManagerSetting(std::string_view setting) { return say<"drag.wm.setting">(setting); }

std::string dragManagerRead(std::string_view app, std::string_view setting, bool tool) {
    // With tool true the text takes just the app name and setting goes unused; otherwise both are
    // passed, app first.
    if (tool) return say<"drag.wm.readOpen">(app);
    return say<"drag.wm.readChange">(app, setting);
}

std::string dragManagerNone(std::string_view manager) {
    // An empty name stands for no known manager and gets a text of its own, so that no sentence is
    // shown with a gap where the name belongs.
    if (manager.empty()) return say<"drag.wm.noManager">();
    return say<"drag.wm.none">(manager);
}

std::string dragManagerOpen(std::string_view manager) { return say<"drag.wm.open">(manager); }

std::string dragManagerConflict(std::string_view manager, std::string_view setting) {
    return say<"drag.wm.conflict">(manager, setting);
}

std::string dragFlipTitle() { return say<"drag.flip.title">(); }
std::string dragFlip(std::string_view manager, std::string_view setting) { return say<"drag.flip">(manager, setting); }
// The command goes in as a value, outside the translated wording, and through commandLine so that
// it does not wrap in the middle. The file is value 1 and the command value 2.
std::string dragFlipOffOpenbox(std::string_view file) { return say<"drag.flip.openbox">(file, commandLine("openbox --reconfigure")); }
std::string dragFlipOffXfwm4() { return say<"drag.flip.xfwm4">(); }
std::string dragFlipOffFluxbox(std::string_view file) {
    // Here the settings line is value 1 and the file value 2, the reverse of the openbox text.
    // Both are text, so the check by kind in Lookup.cpp would not notice a swap; keep the order in
    // step with the wording.
    return say<"drag.flip.fluxbox">(commandLine("session.screen0.workspacewarping: false"), file);
}

std::string dragKeys(DragKeys keys) {
    int held = 0;
    // Counts against the known rows, so a bit in keys without a row does not affect the choice of
    // wording. Two held keys, for example, give held = 2 and the dragKeys.some text.
    for (const DragKeys::Row& row : DragKeys::rows())
        if (keys.contains(row.key)) ++held;
    if (held == 0) return say<"dragKeys.none">();
    if (held == 1) return say<"dragKeys.one">(keys.text());
    return say<"dragKeys.some">(keys.text());
}

// The qualified Words::zone is needed because the parameter named zone hides the function of that
// name inside this body.
std::string zoneLine(Zone zone, const ZoneAction& action) { return say<"zone.line">(Words::zone(zone), zone2(action)); }

std::string dragProblems(std::span<const std::string> names) {
    std::string joined;
    // The separator goes before each name except the first, so "a" and "b" become "a, b". An empty
    // span leaves joined empty, and the text is still returned around it.
    for (std::size_t i = 0; i < names.size(); ++i) joined += (i ? ", " : "") + names[i];
    return say<"drag.problems">(joined);
}

} // namespace fenro::Words
