#pragma once

#include "fenro/drag/DragKeys.h"
#include "fenro/drag/Zone.h"
#include "fenro/drag/ZoneAction.h"

#include <cstdint>
#include <span>
#include <optional>
#include <string>
#include <string_view>

// The dragging tab: snapping by dragging, the system's own tiling settings and the clash with
// them, the zone maps and sizes, the keys that gate snapping, feedback while dragging, the drop
// preview and the top-edge guard; also the pointer tab's name. `app` is the application's display
// name.
namespace fenro::Words {

std::string settingsTabDragging();
std::string dragCard();
std::string dragOn();
std::string dragOnDetail();
std::string dragMacOSTop();
std::string dragMacOSOption();
std::string dragMacOSTitle();
std::string dragConflictTitle();
std::string dragConflict();
std::string dragOpenMacOS();
std::string dragRestore();
std::string zonesCard();
std::string zonesHint();
std::string zoneAlongGroup();
std::string zoneSameAsWide();
std::string zonesWide();
std::string zonesTall();
std::string zonesTallDetail();
std::string zonesReset();
std::string zoneSizesCard();
std::string zoneSizesDepth();
std::string zoneSizesCorner();
std::string zoneSizesNear();
std::string zoneSizesNearDetail();
std::string zoneSizesEarly();
std::string zoneSizesEarlyDetail();
std::string dragKeysCard();
std::string dragKeysTitle();
std::string dragKeysOptionClash();
std::string whileDraggingCard();
std::string whileDraggingHaptic();
std::string whileDraggingHapticDetail();
std::string whileDraggingTopNoGap();
std::string whileDraggingTopNoGapDetail();
std::string previewCard();
std::string previewFill();
std::string previewBorder();
std::string previewBlur();
std::string previewMotion();
std::string previewMotionDetail();
std::string missionCard();
std::string missionTitle();
std::string missionDetail();
std::string missionMacOS();
std::string settingsTabPointer();

std::string dragMacOSRead(std::string_view app);
std::string dragBothOption(std::string_view app);
std::string dragTurnOffOurs(std::string_view app);
std::string dragRestoreDetail(std::string_view app);

// The name of the system's edge-tiling setting, which was renamed in major version 27.
std::string dragMacOS(std::int64_t systemMajorVersion);
// The state line of one system setting quoted by `name`. Without a stored value (`set` false) the
// system treats the setting as on, whatever `on` says.
std::string dragMacOS2(std::string_view name, bool on, bool set);
// What the application leaves to the system while both snap: `edges` is the system's tiling at
// the left and right edges, `top` its filling of the screen from the menu bar.
std::string dragBoth(std::string_view app, bool edges, bool top);
// The window manager's edge tiling: the card's title, a line for the sides or the top (`on` nothing
// when its setting could not be read), where its setting lives, how to change it (`tool`: its own
// settings tool can be opened), a window manager without such tiling (empty: none known), the
// button that opens its settings, and the conflict card's line naming it and its setting.
std::string dragManagerTitle();
std::string dragManagerLine(std::string_view manager, bool top, std::optional<bool> on);
std::string dragManagerSetting(std::string_view setting);
std::string dragManagerRead(std::string_view app, std::string_view setting, bool tool);
std::string dragManagerNone(std::string_view manager);
std::string dragManagerOpen(std::string_view manager);
std::string dragManagerConflict(std::string_view manager, std::string_view setting);
// The window manager's edge flip (it turns to the next desktop while a dragged window is held at
// a screen edge): the clash card's title, its line naming the window manager and its setting, and
// how to turn the flip off in each window manager that has one (`file`: the file its setting is in).
std::string dragFlipTitle();
std::string dragFlip(std::string_view manager, std::string_view setting);
std::string dragFlipOffOpenbox(std::string_view file);
std::string dragFlipOffXfwm4();
std::string dragFlipOffFluxbox(std::string_view file);
// The sentence under the key choice: singular for one key, plural for more, its own text for none.
std::string dragKeys(DragKeys keys);
// "Left edge: Left half": a zone of the map and what it does.
std::string zoneLine(Zone zone, const ZoneAction& action);
// The applications known to misbehave that are running, joined by ", ".
std::string dragProblems(std::span<const std::string> names);

} // namespace fenro::Words
