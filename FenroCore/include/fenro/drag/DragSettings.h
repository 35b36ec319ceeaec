#pragma once

#include "fenro/drag/DragKeys.h"
#include "fenro/drag/Zone.h"
#include "fenro/drag/ZoneAction.h"
#include "wendrix/basics/Json.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fenro {

// A map from zone to action with a slot per zone.
class ZoneMap {
public:
    const ZoneAction* find(Zone z) const {
        const auto& slot = slots_[index(z)];
        return slot ? &*slot : nullptr;
    }
    bool contains(Zone z) const { return slots_[index(z)].has_value(); }
    void set(Zone z, const ZoneAction& action) { slots_[index(z)] = action; }
    void erase(Zone z) { slots_[index(z)].reset(); }
    bool isEmpty() const { return size() == 0; }
    std::size_t size() const;

    friend bool operator==(const ZoneMap&, const ZoneMap&) = default;

    // An object from zone name to the action's text.
    wendrix::json::Json toJson() const;

private:
    static std::size_t index(Zone z) { return static_cast<std::size_t>(z); }
    std::array<std::optional<ZoneAction>, 12> slots_;
};

// Bounds an editor offers for one integer setting (both ends included).
struct IntRange {
    int lo;
    int hi;
};

// The drag-to-edge configuration: which zones snap to what, how deep the zones reach, the keys
// that must be held and the look of the drop preview.
struct DragSettings {
    bool on = false;
    ZoneMap zones = defaultZones();  // actions on wide displays
    ZoneMap portraitZones;           // overrides for displays taller than wide
    int depthTop = 5;
    int depthLeft = 5;
    int depthBottom = 5;
    int depthRight = 5;
    int cornerSize = 20;         // how far from a corner, along either edge, the corner reaches
    int nearCorner = 140;        // how far past the corner the upper and lower side parts reach
    bool haptic = true;          // tap the trackpad whenever the place under the pointer changes
    bool restoreOnDragAway = true;
    int early = 0;               // added to the depth of edges with no display beyond them
    DragKeys keys;               // all must be held for a drag to snap; empty: every drag snaps
    bool topNoGap = false;       // a drop in the top zone meets the top of the visible frame
    bool topEdgeGuard = false;   // keep the pointer off the top edge of a display with nothing above
    int fill = 6;                // percent opacity of the preview's white fill
    bool border = true;
    bool blur = true;
    bool motion = true;

    static constexpr IntRange depthRange{2, 40};
    static constexpr IntRange cornerSizeRange{8, 120};
    static constexpr IntRange nearCornerRange{0, 400};
    static constexpr IntRange earlyRange{0, 40};
    static constexpr IntRange fillRange{0, 30};
    static constexpr IntRange keysRange{0, 31};

    friend bool operator==(const DragSettings&, const DragSettings&) = default;

    static const ZoneMap& defaultZones();

    // The action of a zone: the portrait override when asked for and present, else the wide
    // map's, else the default table's.
    const ZoneAction& action(Zone zone, bool portrait) const;
    bool hasPortraitAction(Zone zone) const { return portraitZones.contains(zone); }
    // Ignored unless the action is allowed for the zone. A portrait action equal to the zone's
    // wide action removes the override, so the tall map follows the wide one again.
    void setAction(Zone zone, const ZoneAction& action, bool portrait);
    void clearPortraitAction(Zone zone) { portraitZones.erase(zone); }
    void resetZones();

    // Edge zones: the four divisions, nothing, then every placing command. Other zones: nothing,
    // then every placing command.
    static std::vector<ZoneAction> allowedActions(Zone zone);
    static bool isAllowed(Zone zone, const ZoneAction& action);
    // The commands a zone menu offers.
    static const std::vector<Command>& commandChoices();

    // Applications known to misbehave with drag snapping, by application id (none known).
    static std::vector<std::string> runningProblemApps(const std::vector<std::string>& appIds);

    wendrix::json::Json toJson() const;
    // Lenient: anything but an object fails; a missing or unreadable key keeps its default,
    // integers are brought into range, zone entries that are unknown or not allowed are dropped.
    static std::optional<DragSettings> fromJson(const wendrix::json::Json& json);
};

} // namespace fenro
