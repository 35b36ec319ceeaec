/*
 * Converts shortcuts between Carbon masks, event flags, JSON and display text, and decides what a
 * key press means while a shortcut is being recorded. The mask conversions and the text walk one
 * shared modifier table, so a bit without a row there is dropped from them. Facts about single
 * keys, such as whether one may stand alone, come from KeyNames.
 */
#include "wendrix/keys/Shortcut.h"

#include "wendrix/keys/KeyNames.h"

#include <array>
#include <limits>
#include <ostream>

namespace wendrix {
namespace {

// The one table every modifier conversion reads, in display order: the desktop's usual
// Ctrl+Alt+Shift+Super. The stored bits keep their first meaning (option is Alt, command Super).
struct ModifierRow {
    Shortcut::Modifiers member;
    std::uint32_t carbonMask;
    std::uint64_t eventFlag;
    const char* name;
};

constexpr std::array<ModifierRow, 4> kModifierRows{{
    {Shortcut::Modifiers::control, 0x1000, 0x40000, "Ctrl"},
    {Shortcut::Modifiers::option, 0x800, 0x80000, "Alt"},
    {Shortcut::Modifiers::shift, 0x200, 0x20000, "Shift"},
    {Shortcut::Modifiers::command, 0x100, 0x100000, "Super"},
}};

constexpr std::uint16_t kDelete = 51;
constexpr std::uint16_t kForwardDelete = 117;
constexpr std::uint16_t kEscape = 53;

} // namespace

// Control and shift together give 0x1000 | 0x200 = 0x1200.
std::uint32_t Shortcut::Modifiers::carbonMask() const {
    std::uint32_t mask = 0;
    for (const auto& row : kModifierRows) {
        if (contains(row.member)) mask |= row.carbonMask;
    }
    return mask;
}

Shortcut::Modifiers Shortcut::Modifiers::initFromCarbon(std::int64_t mask) {
    Modifiers m;
    for (const auto& row : kModifierRows) {
        // Bits outside the table are ignored: 0x1100 gives control and command, and an added 0x1
        // changes nothing.
        if ((static_cast<std::uint64_t>(mask) & row.carbonMask) != 0) m |= row.member;
    }
    return m;
}

Shortcut::Modifiers Shortcut::Modifiers::initFromEvent(std::uint64_t flags) {
    Modifiers m;
    for (const auto& row : kModifierRows) {
        if ((flags & row.eventFlag) != 0) m |= row.member;
    }
    return m;
}

std::string Shortcut::Modifiers::text() const {
    std::string out;
    for (const auto& row : kModifierRows) {
        if (!contains(row.member)) continue;
        if (!out.empty()) out += '+';
        out += row.name;
    }
    return out;
}

std::optional<Shortcut::Modifiers> Shortcut::Modifiers::fromJson(const json::Json& value) {
    auto raw = json::asInteger(value);
    if (!raw) return std::nullopt;
    return Modifiers(*raw);
}

// The order of the checks matters. A modifier key by itself keeps the recording waiting, and bare
// delete or escape acts as a command before allowAny could record it as a shortcut. With a
// modifier held, escape no longer cancels and goes on to the binding test like other keys.
Shortcut::Recording Shortcut::Recording::step(std::uint16_t keyCode, Modifiers modifiers, bool allowAny) {
    if (KeyNames::isModifierKey(keyCode)) return waiting();
    if (modifiers.isEmpty()) {
        if (keyCode == kDelete || keyCode == kForwardDelete) return clear();
        if (keyCode == kEscape) return cancel();
    }
    if (modifiers.intersects(Modifiers::bindingKeys)) return set({keyCode, modifiers});
    if (KeyNames::isAllowedAlone(keyCode) || allowAny) return set({keyCode, modifiers});
    return needsModifier();
}

std::optional<Shortcut> Shortcut::initFromCarbon(std::int64_t keyCode, std::int64_t mask) {
    // The cast turns a negative code into a huge number, so one comparison guards both ends: -1
    // and 65535 are refused, 65534 passes.
    if (static_cast<std::uint64_t>(keyCode) > 65534) return std::nullopt;
    return Shortcut{static_cast<std::uint16_t>(keyCode), Modifiers::initFromCarbon(mask)};
}

std::string Shortcut::displayText(std::optional<std::string_view> typed) const {
    std::string out = modifiers.text();
    // Without modifiers the key name stands alone, with no leading plus.
    if (!out.empty()) out += '+';
    out += KeyNames::name(keyCode, typed);
    return out;
}

// Agrees with step when allowAny is off, except that modifier keys are not filtered out here.
bool Shortcut::isUsable(std::uint16_t keyCode, Modifiers modifiers) {
    return modifiers.intersects(Modifiers::bindingKeys) || KeyNames::isAllowedAlone(keyCode);
}

json::Json Shortcut::toJson() const {
    return json::Json{{"keyCode", keyCode}, {"modifiers", modifiers.rawValue}};
}

std::optional<Shortcut> Shortcut::fromJson(const json::Json& value) {
    const json::Json* code = json::member(value, "keyCode");
    const json::Json* mods = json::member(value, "modifiers");
    if (!code || !mods) return std::nullopt;
    auto k = json::asInteger(*code);
    // The range is checked before narrowing, because 65536 would otherwise wrap round to key 0.
    if (!k || *k < 0 || *k > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    auto m = Modifiers::fromJson(*mods);
    if (!m) return std::nullopt;
    return Shortcut{static_cast<std::uint16_t>(*k), *m};
}

std::ostream& operator<<(std::ostream& os, const Shortcut::Modifiers& m) {
    return os << "Modifiers(" << m.rawValue << " " << m.text() << ")";
}

std::ostream& operator<<(std::ostream& os, const Shortcut& s) {
    return os << "Shortcut(" << s.keyCode << ", " << s.modifiers << ")";
}

std::ostream& operator<<(std::ostream& os, const Shortcut::Recording& r) {
    static constexpr const char* names[] = {"set", "cancel", "clear", "needsModifier", "waiting"};
    // The kind's numeric value is the index, so the names must keep the order of the enum.
    os << names[static_cast<int>(r.kind)];
    if (r.shortcut) os << " " << *r.shortcut;
    return os;
}

} // namespace wendrix
