#include "fenro/settings/ManagerKeys.h"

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
constexpr std::uint16_t minus = 27, equals = 24, sKey = 1, hKey = 4, tKey = 17;
// Ctrl and Alt, and those with Shift: the stored bits 1, 2 and 4 (the named members are not
// constants the compiler sees).
constexpr M ctrlAlt{1 | 2};
constexpr M ctrlAltShift{1 | 2 | 4};

struct Held {
    Manager manager;
    Shortcut keys;
};

// Which of our built-in combinations each manager takes out of the box, as measured beside each
// of them (the X11 test "BuiltInKeys" checks this table against the window managers themselves):
// openbox, xfwm4, marco and metacity switch desktops with Ctrl+Alt+arrows, fluxbox with Ctrl+Alt+←
// and →; icewm takes its Super keys whole and, of ours, Ctrl+Alt with ←, → and ↓, the digits
// (with Shift too: its desktop keys), - and = (with Shift too), H, T and S. T and S are bindings of
// icewm's keys file as Debian ships it (a terminal; a browser through xdg-open), which icewm takes
// only where their program is installed: S is free where xdg-utils is not.
constexpr Held kHeld[] = {
    {Manager::openbox, {left, ctrlAlt}},   {Manager::openbox, {right, ctrlAlt}},  {Manager::openbox, {up, ctrlAlt}},
    {Manager::openbox, {down, ctrlAlt}},   {Manager::xfwm4, {left, ctrlAlt}},     {Manager::xfwm4, {right, ctrlAlt}},
    {Manager::xfwm4, {up, ctrlAlt}},       {Manager::xfwm4, {down, ctrlAlt}},     {Manager::fluxbox, {left, ctrlAlt}},
    {Manager::fluxbox, {right, ctrlAlt}},  {Manager::marco, {left, ctrlAlt}},     {Manager::marco, {right, ctrlAlt}},
    {Manager::marco, {up, ctrlAlt}},       {Manager::marco, {down, ctrlAlt}},     {Manager::metacity, {left, ctrlAlt}},
    {Manager::metacity, {right, ctrlAlt}}, {Manager::metacity, {up, ctrlAlt}},    {Manager::metacity, {down, ctrlAlt}},
    {Manager::icewm, {left, ctrlAlt}},     {Manager::icewm, {right, ctrlAlt}},    {Manager::icewm, {down, ctrlAlt}},
    {Manager::icewm, {minus, ctrlAlt}},    {Manager::icewm, {minus, ctrlAltShift}}, {Manager::icewm, {equals, ctrlAlt}},
    {Manager::icewm, {equals, ctrlAltShift}}, {Manager::icewm, {hKey, ctrlAlt}},  {Manager::icewm, {tKey, ctrlAlt}},
    {Manager::icewm, {sKey, ctrlAlt}},
};

// The stored key codes of the digits 1 to 9 (icewm's desktop keys).
constexpr std::uint16_t kDigits[] = {18, 19, 20, 21, 23, 22, 26, 28, 25};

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

std::string_view shortName(std::string_view name) {
    const std::string_view first = name.substr(0, name.find(' '));
    // "Metacity (Marco)": the known manager named in brackets.
    const std::size_t open = name.find(" (");
    if (open == std::string_view::npos || name.back() != ')') return first;
    const std::string_view inner = name.substr(open + 2, name.size() - open - 3);
    for (const auto& [known, manager] : kNames)
        if (sameLetters(inner, known)) return inner;
    return first;
}

std::optional<Manager> fromName(std::string_view name) {
    // Marco calls itself "Metacity (Marco)": a later word in brackets names it more closely.
    std::optional<Manager> found;
    bool first = true;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t end = std::min(name.find(' ', at), name.size());
        std::string_view word = name.substr(at, end - at);
        const bool bracketed = word.size() >= 2 && word.front() == '(' && word.back() == ')';
        if (bracketed) word = word.substr(1, word.size() - 2);
        if (first || bracketed)
            for (const auto& [known, manager] : kNames)
                if (sameLetters(word, known)) found = manager;
        first = false;
        at = end + 1;
    }
    return found;
}

std::optional<Shortcut::Modifiers> wholeModifier(Manager manager) {
    if (manager == Manager::icewm) return M::command;
    return std::nullopt;
}

bool holds(Manager manager, const Shortcut& shortcut) {
    if (const auto whole = wholeModifier(manager); whole && shortcut.modifiers.contains(*whole)) return true;
    if (manager == Manager::icewm && (shortcut.modifiers == ctrlAlt || shortcut.modifiers == ctrlAltShift) &&
        std::find(std::begin(kDigits), std::end(kDigits), shortcut.keyCode) != std::end(kDigits))
        return true;
    return std::any_of(std::begin(kHeld), std::end(kHeld),
                       [&](const Held& h) { return h.manager == manager && h.keys == shortcut; });
}

} // namespace fenro::ManagerKeys
