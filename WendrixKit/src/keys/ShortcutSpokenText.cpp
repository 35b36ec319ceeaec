/*
 * Words a shortcut with the names from Copy: held modifiers in a fixed order, then the key, joined
 * by plus signs.
 */
#include "wendrix/keys/ShortcutSpokenText.h"

#include "wendrix/keys/KeyNames.h"
#include "wendrix/texts/Copy.h"

namespace wendrix {

std::string spokenText(const Shortcut& shortcut, std::optional<std::string_view> typed) {
    using M = Shortcut::Modifiers;
    std::string out;
    auto add = [&](const std::string& part) {
        if (!out.empty()) out += "+";
        out += part;
    };
    const M held = shortcut.modifiers;
    if (held.contains(M::control)) add(Copy::Keys::control());
    if (held.contains(M::option)) add(Copy::Keys::option());
    if (held.contains(M::shift)) add(Copy::Keys::shift());
    if (held.contains(M::command)) add(Copy::Keys::command());
    // The typed label matters only when Copy has no name for the key; KeyNames then supplies one.
    add(Copy::Keys::name(shortcut.keyCode).value_or(KeyNames::name(shortcut.keyCode, typed)));
    return out;
}

} // namespace wendrix
