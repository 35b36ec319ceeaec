/*
 * Keeps the modifier keys of the three pointer gestures and a table that binds throw slots to
 * layouts, with lookups, edits and a JSON form for both. A drag vector is turned into a slot by
 * Throw::slot and then looked up in the table, where a missing entry means that the slot is
 * unbound. The edits test their input first and leave the settings as they were when it does not
 * pass. Reading lays the stored members over a record that already has values, which is why
 * unbound slots are written out as "nothing" rather than left out.
 */
#include "fenro/pointer/PointerSettings.h"

#include "fenro/pointer/Throw.h"
#include "wendrix/basics/JsonFields.h"

#include <algorithm>
#include <string>

namespace fenro {

namespace json = wendrix::json;

// The numeric value of `kind` picks the row, so the rows must stay in the order of the
// enumerators, and a new kind needs a row of its own or the index runs past the end.
DragKeys PointerSettings::defaultKeys(PointerGestureKind kind) {
    static const std::array<DragKeys, 3> table{
        DragKeys::option() | DragKeys::command(),
        DragKeys::control() | DragKeys::command(),
        DragKeys::control() | DragKeys::shift() | DragKeys::command(),
    };
    return table[static_cast<std::size_t>(kind)];
}

// Built on the first call and shared by reference afterwards. The near ring binds all eight
// directions, the far ring only the four straight ones. A far diagonal therefore has no default,
// and code that falls back to this table must cope with finding nothing.
const PointerSettings::Slots& PointerSettings::defaultSlots() {
    static const Slots table = [] {
        using D = ThrowDirection;
        const auto near = [](D d) { return ThrowSlot{ThrowRing::near, d}; };
        const auto far = [](D d) { return ThrowSlot{ThrowRing::far, d}; };
        const auto c = [](Command cmd) { return LayoutRef::command(cmd); };
        return Slots{
            {near(D::up), c(Command::full)},
            {near(D::upRight), c(Command::topRight)},
            {near(D::right), c(Command::rightHalf)},
            {near(D::downRight), c(Command::bottomRight)},
            {near(D::down), c(Command::center)},
            {near(D::downLeft), c(Command::bottomLeft)},
            {near(D::left), c(Command::leftHalf)},
            {near(D::upLeft), c(Command::topLeft)},
            {far(D::up), c(Command::almostFull)},
            {far(D::right), c(Command::rightThird)},
            {far(D::down), c(Command::centerThird)},
            {far(D::left), c(Command::leftThird)},
        };
    }();
    return table;
}

DragKeys PointerSettings::keysFor(PointerGestureKind kind) const {
    switch (kind) {
    case PointerGestureKind::throwing: return throwKeys;
    case PointerGestureKind::move: return moveKeys;
    case PointerGestureKind::resize: return resizeKeys;
    }
    // Reached only when `kind` holds a value outside the three enumerators.
    return throwKeys;
}

std::optional<PointerKeys::Problem> PointerSettings::setKeys(PointerGestureKind kind, DragKeys keys) {
    // The check gets the current settings along with the new keys and runs before anything is
    // stored. A problem is handed back with the old keys still in place; an empty result means the
    // keys were taken.
    if (auto problem = PointerKeys::problem(keys, kind, *this)) return problem;
    switch (kind) {
    case PointerGestureKind::throwing: throwKeys = keys; break;
    case PointerGestureKind::move: moveKeys = keys; break;
    case PointerGestureKind::resize: resizeKeys = keys; break;
    }
    return std::nullopt;
}

std::optional<LayoutRef> PointerSettings::layoutForSlot(ThrowSlot slot) const {
    const auto it = slots.find(slot);
    if (it == slots.end()) return std::nullopt;
    return it->second;
}

// An empty result has two causes: the slot is unbound, or it is bound to something other than a
// command. Use layoutForSlot where the two must be told apart.
std::optional<Command> PointerSettings::commandForSlot(ThrowSlot slot) const {
    const auto it = slots.find(slot);
    if (it == slots.end()) return std::nullopt;
    return it->second.asCommand();
}

void PointerSettings::setSlotCommand(ThrowSlot slot, std::optional<Command> command) {
    if (!command) {
        slots.erase(slot);
    } else if (Throw::isChoice(*command)) {
        // A command that is no choice for a throw falls through without effect, so the slot keeps
        // its earlier binding instead of losing it.
        slots.insert_or_assign(slot, LayoutRef::command(*command));
    }
}

// Takes choice commands and custom layouts. A reference that is neither, such as a bare shape, is
// ignored. Whether the custom layout exists is not checked here; liveSlots filters by that.
void PointerSettings::setSlot(ThrowSlot slot, const LayoutRef& reference) {
    if (auto command = reference.asCommand()) {
        if (Throw::isChoice(*command)) slots.insert_or_assign(slot, reference);
    } else if (reference.customId()) {
        slots.insert_or_assign(slot, reference);
    }
}

void PointerSettings::forgetCustom(std::string_view id) {
    // Mind the double negation: an entry goes when isNotCustom(id) is false for it.
    std::erase_if(slots, [&](const auto& entry) { return !entry.second.isNotCustom(id); });
}

// Filters a copy, so the stored bindings stay. Bindings without a custom id are kept, and an empty
// `customs` leaves out every custom one.
PointerSettings::Slots PointerSettings::liveSlots(std::span<const CustomLayout> customs) const {
    Slots out = slots;
    std::erase_if(out, [&](const auto& entry) {
        const std::string* id = entry.second.customId();
        return id && std::none_of(customs.begin(), customs.end(), [&](const CustomLayout& l) { return l.id == *id; });
    });
    return out;
}

// Gives nothing when the vector has no slot or when its slot is unbound. The pair is returned by
// value and stays valid after the table changes.
std::optional<std::pair<ThrowSlot, LayoutRef>> PointerSettings::slotForVector(double dx, double dy) const {
    const auto slot = Throw::slot(dx, dy);
    if (!slot) return std::nullopt;
    const auto it = slots.find(*slot);
    if (it == slots.end()) return std::nullopt;
    return *it;
}

namespace {

json::Json keysToJson(DragKeys keys) { return keys.raw; }

// A stored key set: an integer 0...31 holding at least two keys.
std::optional<DragKeys> keysFromJson(const json::Json& value) {
    const auto raw = json::asInteger(value);
    // The range covers five bits: 31 has all of them set, while 32 would need a sixth and is
    // refused. The test comes before a DragKeys is built from the number.
    if (!raw || *raw < 0 || *raw > 31) return std::nullopt;
    if (!PointerKeys::isEnough(DragKeys{*raw})) return std::nullopt;
    return DragKeys{*raw};
}

// The fields stored as they are; the slot table is written and read beside them.
template <class Pass, class Self>
void storedFields(Pass& pass, Self& s) {
    // toJson calls this with a writer and constant settings, fromJson with a reader and settings
    // to fill, so a field added here is both written and read under the same name.
    pass("throwOn", s.throwOn);
    pass("moveOn", s.moveOn);
    pass("resizeOn", s.resizeOn);
    pass("shortcutsUnderPointer", s.shortcutsUnderPointer);
    pass("showTargets", s.showTargets);
    pass.coded("throwKeys", s.throwKeys, keysToJson, keysFromJson);
    pass.coded("moveKeys", s.moveKeys, keysToJson, keysFromJson);
    pass.coded("resizeKeys", s.resizeKeys, keysToJson, keysFromJson);
}

// One member of the stored slot table onto `slots`; a member that cannot be read leaves it alone.
void readSlot(const std::string& name, const json::Json& value, PointerSettings::Slots& slots) {
    const auto slot = ThrowSlot::fromKey(name);
    if (!slot || !value.is_string()) return;
    const std::string& text = value.get_ref<const std::string&>();
    constexpr std::string_view customPrefix = "custom.";
    constexpr std::string_view shapePrefix = "shape.";
    if (text == "nothing") {
        // Removes whatever binding the table started with, whereas a slot that the stored table
        // does not mention keeps it.
        slots.erase(*slot);
    } else if (text.starts_with(customPrefix)) {
        const std::string id = text.substr(customPrefix.size());
        // For "custom.ab" the id is "ab". Only its form is tested; FenroSettings::fromJson later
        // deals with ids whose layout was not accepted.
        if (CustomLayout::isValidId(id)) slots.insert_or_assign(*slot, LayoutRef::custom(id));
    } else if (text.starts_with(shapePrefix)) {
        // Slots take no bare shapes, as in setSlot, so this text leaves the binding alone.
        return;
    } else if (auto command = Command::fromRaw(text); command && Throw::isChoice(*command)) {
        slots.insert_or_assign(*slot, LayoutRef::command(*command));
    }
}

} // namespace

json::Json PointerSettings::toJson() const {
    json::FieldWriter out;
    storedFields(out, *this);
    json::Json table = json::Json::object();
    for (ThrowSlot slot : ThrowSlot::all()) {
        const auto it = slots.find(slot);
        table[slot.key()] = it == slots.end() ? std::string("nothing") : it->second.text();
    }
    out.object()["slots"] = std::move(table);
    return std::move(out.object());
}

std::optional<PointerSettings> PointerSettings::fromJson(const json::Json& value) {
    return json::readRecord<PointerSettings>(value, [](const json::FieldReader& fields, PointerSettings& s) {
        // All three key sets are read before they are compared, because a file that stores only
        // one of them can still clash with the values the other two already had.
        storedFields(fields, s);
        // Two gestures on the same keys could not be told apart: all three go back to theirs.
        if (s.throwKeys == s.moveKeys || s.throwKeys == s.resizeKeys || s.moveKeys == s.resizeKeys) {
            s.throwKeys = defaultKeys(PointerGestureKind::throwing);
            s.moveKeys = defaultKeys(PointerGestureKind::move);
            s.resizeKeys = defaultKeys(PointerGestureKind::resize);
        }
        // Without an object under "slots" the bindings stay as the record began.
        if (const json::Json* table = fields.reader().raw("slots"); table && table->is_object())
            for (const auto& [name, member] : table->items()) readSlot(name, member, s.slots);
    });
}

} // namespace fenro
