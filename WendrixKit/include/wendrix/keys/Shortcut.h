#pragma once

#include "wendrix/basics/Json.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// One key combination: a layout-independent virtual key code and a set of modifier keys.
//
// Key codes and modifier bits are the stored identity of a binding (control 1, option 2,
// shift 4, command 8); translating them to the window system's own keycodes and masks happens
// at the edge that registers hot keys, never here.
struct Shortcut {
    // A bit set over a signed 64-bit raw value. The four known members are always listed and
    // shown in the order control, option, shift, command. Other raw bits are kept through
    // coding and take part in equality, but no conversion reads or produces them.
    struct Modifiers {
        std::int64_t rawValue = 0;

        constexpr Modifiers() = default;
        constexpr explicit Modifiers(std::int64_t raw) : rawValue(raw) {}

        static const Modifiers control;
        static const Modifiers option;
        static const Modifiers shift;
        static const Modifiers command;
        // Control, option and command: the keys that make any key bindable.
        static const Modifiers bindingKeys;

        constexpr bool isEmpty() const { return rawValue == 0; }
        // Every bit of `other` is in this set.
        constexpr bool contains(Modifiers other) const { return (rawValue & other.rawValue) == other.rawValue; }
        // At least one bit of `other` is in this set.
        constexpr bool intersects(Modifiers other) const { return (rawValue & other.rawValue) != 0; }

        constexpr Modifiers operator|(Modifiers o) const { return Modifiers(rawValue | o.rawValue); }
        constexpr Modifiers operator&(Modifiers o) const { return Modifiers(rawValue & o.rawValue); }
        constexpr Modifiers& operator|=(Modifiers o) { rawValue |= o.rawValue; return *this; }
        constexpr Modifiers removing(Modifiers o) const { return Modifiers(rawValue & ~o.rawValue); }

        friend constexpr bool operator==(Modifiers, Modifiers) = default;

        // The hot-key service's modifier mask (control 0x1000, option 0x800, shift 0x200,
        // command 0x100).
        std::uint32_t carbonMask() const;
        // The members whose hot-key mask bit is present; other bits are ignored.
        static Modifiers initFromCarbon(std::int64_t mask);
        // The members whose event modifier flag is present (control 0x40000, option 0x80000,
        // shift 0x20000, command 0x100000); caps lock, function, keypad and device bits are ignored.
        static Modifiers initFromEvent(std::uint64_t flags);
        // The keys' names as Linux desktops show them, joined by "+": "Ctrl+Alt+Shift+Super" for
        // all four, in that order whatever order the set was built in; "" when empty.
        std::string text() const;

        json::Json toJson() const { return json::Json(rawValue); }
        // An integral number; anything else fails.
        static std::optional<Modifiers> fromJson(const json::Json& value);
    };

    // The outcome of one key press while a shortcut is being recorded.
    struct Recording;

    std::uint16_t keyCode = 0;
    Modifiers modifiers;

    friend bool operator==(const Shortcut&, const Shortcut&) = default;

    // From the system's list of reserved shortcuts: nothing for key codes above 65534 (65535
    // marks an entry without a key; negative codes read as huge unsigned numbers).
    static std::optional<Shortcut> initFromCarbon(std::int64_t keyCode, std::int64_t mask);

    // The modifiers' names and the key's name joined by "+", e.g. "Ctrl+Alt+←", "Super+Space"
    // or "F5". `typed` is what the current keyboard layout prints on the key, when known.
    std::string displayText(std::optional<std::string_view> typed = std::nullopt) const;

    // Whether the combination may be bound: control, option or command is held, or the key is
    // one of F1...F20 (which may be bound alone or with shift).
    bool isUsable() const { return isUsable(keyCode, modifiers); }
    static bool isUsable(std::uint16_t keyCode, Modifiers modifiers);

    // {"keyCode": n, "modifiers": raw}. Decoding needs both keys; a key code outside 0...65535
    // or a modifier value that is not an integer fails.
    json::Json toJson() const;
    static std::optional<Shortcut> fromJson(const json::Json& value);
};

// The outcome of one key press while a shortcut is being recorded.
struct Shortcut::Recording {
    enum class Kind { set, cancel, clear, needsModifier, waiting };

    Kind kind = Kind::waiting;
    // The accepted combination; only for `set`.
    std::optional<Shortcut> shortcut;

    static Recording set(Shortcut s) { return {Kind::set, s}; }
    static Recording cancel() { return {Kind::cancel, std::nullopt}; }
    static Recording clear() { return {Kind::clear, std::nullopt}; }
    static Recording needsModifier() { return {Kind::needsModifier, std::nullopt}; }
    static Recording waiting() { return {Kind::waiting, std::nullopt}; }

    friend bool operator==(const Recording&, const Recording&) = default;

    // Decides what one key press means to the recorder:
    //  1. a modifier key alone (54...63) keeps waiting;
    //  2. with no modifier held, Delete / forward delete clear and Escape cancels;
    //  3. control, option or command held: recorded as pressed;
    //  4. a key allowed alone (F1...F20), or any key when `allowAny`: recorded as pressed;
    //  5. otherwise the user must add a modifier.
    // `allowAny` never turns a bare Escape or Delete into a binding.
    static Recording step(std::uint16_t keyCode, Modifiers modifiers, bool allowAny);
};

inline constexpr Shortcut::Modifiers Shortcut::Modifiers::control{1};
inline constexpr Shortcut::Modifiers Shortcut::Modifiers::option{2};
inline constexpr Shortcut::Modifiers Shortcut::Modifiers::shift{4};
inline constexpr Shortcut::Modifiers Shortcut::Modifiers::command{8};
inline constexpr Shortcut::Modifiers Shortcut::Modifiers::bindingKeys{0xB};

std::ostream& operator<<(std::ostream& os, const Shortcut::Modifiers& m);
std::ostream& operator<<(std::ostream& os, const Shortcut& s);
std::ostream& operator<<(std::ostream& os, const Shortcut::Recording& r);

} // namespace wendrix

template <>
struct std::hash<wendrix::Shortcut::Modifiers> {
    std::size_t operator()(const wendrix::Shortcut::Modifiers& m) const noexcept {
        return std::hash<std::int64_t>{}(m.rawValue);
    }
};

template <>
struct std::hash<wendrix::Shortcut> {
    std::size_t operator()(const wendrix::Shortcut& s) const noexcept {
        std::size_t h = std::hash<std::uint16_t>{}(s.keyCode);
        h ^= std::hash<std::int64_t>{}(s.modifiers.rawValue) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};
