/*
 * Decides what dragging to a zone does and stores that choice as JSON with the other drag
 * settings. A lookup on a portrait display tries the portrait map first, then the wide map, then
 * the built-in defaults. The portrait map therefore holds exceptions, and setAction keeps it small
 * by erasing those that match the wide action. Editing and reading stored maps both go through
 * isAllowed.
 */
#include "fenro/drag/DragSettings.h"

#include "fenro/triggers/Triggers.h"
#include "wendrix/basics/JsonFields.h"

#include <algorithm>

namespace fenro {

namespace json = wendrix::json;

// Counts the zones that have an action, not the slots.
std::size_t ZoneMap::size() const {
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s.has_value(); }));
}

json::Json ZoneMap::toJson() const {
    json::Json out = json::Json::object();
    for (Zone z : allZones)
        if (const ZoneAction* a = find(z)) out[std::string(wendrix::rawValue(z))] = a->text();
    return out;
}

namespace {

// The entries of a zone map object that name a zone and an action allowed there. A value that
// is no object of texts gives no entries.
ZoneMap readZoneMap(const json::Json* value) {
    ZoneMap map;
    if (!value || !value->is_object()) return map;
    // The whole object is checked before the first entry is taken, so one number among the texts
    // gives an empty map and not a half-read one. The get_ref call below also depends on the
    // values being strings.
    for (const auto& [key, text] : value->items())
        if (!text.is_string()) return map;
    for (const auto& [key, text] : value->items()) {
        auto zone = wendrix::fromRaw<Zone>(key);
        if (!zone) continue;
        auto action = ZoneAction::fromText(text.get_ref<const std::string&>());
        // Applies the same rule as setAction, so stored text cannot bring in an action that
        // editing would refuse.
        if (action && DragSettings::isAllowed(*zone, *action)) map.set(*zone, *action);
    }
    return map;
}

} // namespace

// Each zone needs an entry here, because action() and setAction() dereference the default without
// checking it.
const ZoneMap& DragSettings::defaultZones() {
    static const ZoneMap table = [] {
        ZoneMap m;
        m.set(Zone::left, ZoneAction::run(Command::leftHalf));
        m.set(Zone::right, ZoneAction::run(Command::rightHalf));
        m.set(Zone::top, ZoneAction::run(Command::full));
        m.set(Zone::bottom, ZoneAction::divided(Along::thirds));
        m.set(Zone::topLeft, ZoneAction::run(Command::topLeft));
        m.set(Zone::topRight, ZoneAction::run(Command::topRight));
        m.set(Zone::bottomLeft, ZoneAction::run(Command::bottomLeft));
        m.set(Zone::bottomRight, ZoneAction::run(Command::bottomRight));
        m.set(Zone::leftUpper, ZoneAction::run(Command::topHalf));
        m.set(Zone::leftLower, ZoneAction::run(Command::bottomHalf));
        m.set(Zone::rightUpper, ZoneAction::run(Command::topHalf));
        m.set(Zone::rightLower, ZoneAction::run(Command::bottomHalf));
        return m;
    }();
    return table;
}

// Returns a reference to an entry of these maps or of the defaults, so copy it before changing the
// settings.
const ZoneAction& DragSettings::action(Zone zone, bool portrait) const {
    if (portrait)
        if (const ZoneAction* a = portraitZones.find(zone)) return *a;
    if (const ZoneAction* a = zones.find(zone)) return *a;
    return *defaultZones().find(zone);
}

void DragSettings::setAction(Zone zone, const ZoneAction& action, bool portrait) {
    // An action not allowed in this zone is ignored without notice to the caller.
    if (!isAllowed(zone, action)) return;
    if (!portrait) {
        zones.set(zone, action);
        return;
    }
    const ZoneAction* wide = zones.find(zone);
    if (!wide) wide = defaultZones().find(zone);
    // A portrait action equal to the wide one is removed instead of stored, so the zone follows
    // later changes of the wide action. With leftHalf as the wide action for left, choosing
    // leftHalf for portrait leaves no entry.
    if (action == *wide)
        portraitZones.erase(zone);
    else
        portraitZones.set(zone, action);
}

// An empty portrait map makes portrait displays use the wide actions again.
void DragSettings::resetZones() {
    zones = defaultZones();
    portraitZones = ZoneMap{};
}

bool DragSettings::isAllowed(Zone zone, const ZoneAction& action) {
    switch (action.kind()) {
    case ZoneAction::Kind::nothing: return true;
    case ZoneAction::Kind::along: return isEdge(zone);
    case ZoneAction::Kind::command: return Triggers::isPlacing(*action.command());
    }
    return false;
}

// Has to offer the same actions that isAllowed accepts, since setAction drops the others. Divided
// actions come first and are for edges; corners start with nothing.
std::vector<ZoneAction> DragSettings::allowedActions(Zone zone) {
    std::vector<ZoneAction> out;
    if (isEdge(zone))
        for (Along a : allAlongs) out.push_back(ZoneAction::divided(a));
    out.push_back(ZoneAction::nothing());
    for (Command c : Triggers::placingCommands()) out.push_back(ZoneAction::run(c));
    return out;
}

const std::vector<Command>& DragSettings::commandChoices() { return Triggers::placingCommands(); }

std::vector<std::string> DragSettings::runningProblemApps(const std::vector<std::string>& appIds) {
    static const std::vector<std::string> problemApps;  // none known
    std::vector<std::string> out;
    for (const std::string& id : appIds)
        if (std::find(problemApps.begin(), problemApps.end(), id) != problemApps.end()) out.push_back(id);
    return out;
}

namespace {

// The fields stored as they are; the zone maps are written and read beside them.
template <class Pass, class Self>
void storedFields(Pass& pass, Self& s) {
    // One list serves both directions: toJson passes a writer with const settings, fromJson a
    // reader with settings to fill. A field added here is thus saved and loaded under the same
    // key.
    pass("on", s.on);
    pass("depthTop", s.depthTop, DragSettings::depthRange.lo, DragSettings::depthRange.hi);
    pass("depthLeft", s.depthLeft, DragSettings::depthRange.lo, DragSettings::depthRange.hi);
    pass("depthBottom", s.depthBottom, DragSettings::depthRange.lo, DragSettings::depthRange.hi);
    pass("depthRight", s.depthRight, DragSettings::depthRange.lo, DragSettings::depthRange.hi);
    pass("cornerSize", s.cornerSize, DragSettings::cornerSizeRange.lo, DragSettings::cornerSizeRange.hi);
    pass("nearCorner", s.nearCorner, DragSettings::nearCornerRange.lo, DragSettings::nearCornerRange.hi);
    pass("haptic", s.haptic);
    pass("restoreOnDragAway", s.restoreOnDragAway);
    pass("early", s.early, DragSettings::earlyRange.lo, DragSettings::earlyRange.hi);
    pass("keys", s.keys.raw, DragSettings::keysRange.lo, DragSettings::keysRange.hi);
    pass("topNoGap", s.topNoGap);
    // The stored key differs from the field name. Renaming the key would leave values saved under
    // it unread.
    pass("missionGuard", s.topEdgeGuard);
    pass("fill", s.fill, DragSettings::fillRange.lo, DragSettings::fillRange.hi);
    pass("border", s.border);
    pass("blur", s.blur);
    pass("motion", s.motion);
}

} // namespace

json::Json DragSettings::toJson() const {
    json::FieldWriter out;
    storedFields(out, *this);
    out.object()["zones"] = zones.toJson();
    out.object()["portraitZones"] = portraitZones.toJson();
    return std::move(out.object());
}

std::optional<DragSettings> DragSettings::fromJson(const json::Json& value) {
    return json::readRecord<DragSettings>(value, [](const json::FieldReader& fields, DragSettings& s) {
        storedFields(fields, s);
        const ZoneMap wide = readZoneMap(fields.reader().raw("zones"));
        // Defaults go in first and stored entries on top, so a zone that is missing or unreadable
        // keeps its default. The portrait map gets no defaults, because a gap there means the wide
        // action applies.
        s.zones = defaultZones();
        for (Zone z : allZones)
            if (const ZoneAction* a = wide.find(z)) s.zones.set(z, *a);
        s.portraitZones = readZoneMap(fields.reader().raw("portraitZones"));
    });
}

} // namespace fenro
