#include "fenro/ManagerKeys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace fenro::ManagerKeys {

namespace {

using wendrix::Shortcut;
using M = Shortcut::Modifiers;

// The stored key codes of the arrows.
constexpr std::uint16_t left = 123, right = 124, down = 125, up = 126;
// Ctrl and Alt: the stored bits 1 and 2 (the named members are not constants the compiler sees).
constexpr M ctrlAlt{1 | 2};

struct Held {
    Manager manager;
    Shortcut keys;
};

// Which of our built-in combinations each manager takes out of the box, as measured beside each
// of them (the X11 test "BuiltInKeys" checks this table against the window managers themselves).
constexpr std::array kHeld{
    Held{Manager::openbox, {left, ctrlAlt}},  Held{Manager::openbox, {right, ctrlAlt}},
    Held{Manager::openbox, {up, ctrlAlt}},    Held{Manager::openbox, {down, ctrlAlt}},
    Held{Manager::xfwm4, {left, ctrlAlt}},    Held{Manager::xfwm4, {right, ctrlAlt}},
    Held{Manager::xfwm4, {up, ctrlAlt}},      Held{Manager::xfwm4, {down, ctrlAlt}},
    Held{Manager::fluxbox, {left, ctrlAlt}},  Held{Manager::fluxbox, {right, ctrlAlt}},
    Held{Manager::marco, {left, ctrlAlt}},    Held{Manager::marco, {right, ctrlAlt}},
    Held{Manager::marco, {up, ctrlAlt}},      Held{Manager::marco, {down, ctrlAlt}},
    Held{Manager::metacity, {left, ctrlAlt}}, Held{Manager::metacity, {right, ctrlAlt}},
};

constexpr std::array<std::pair<std::string_view, Manager>, 6> kNames{{
    {"openbox", Manager::openbox},
    {"xfwm4", Manager::xfwm4},
    {"icewm", Manager::icewm},
    {"fluxbox", Manager::fluxbox},
    {"marco", Manager::marco},
    {"metacity", Manager::metacity},
}};

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string_view shortName(std::string_view name) { return name.substr(0, name.find(' ')); }

std::optional<Manager> fromName(std::string_view name) {
    const std::string_view first = shortName(name);
    for (const auto& [known, manager] : kNames)
        if (sameLetters(first, known)) return manager;
    return std::nullopt;
}

std::optional<Shortcut::Modifiers> wholeModifier(Manager manager) {
    if (manager == Manager::icewm) return M::command;
    return std::nullopt;
}

bool holds(Manager manager, const Shortcut& shortcut) {
    if (const auto whole = wholeModifier(manager); whole && shortcut.modifiers.contains(*whole)) return true;
    return std::any_of(kHeld.begin(), kHeld.end(),
                       [&](const Held& h) { return h.manager == manager && h.keys == shortcut; });
}

} // namespace fenro::ManagerKeys
