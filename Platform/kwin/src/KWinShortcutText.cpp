/*
 * Writes a shortcut as key text in Qt's style, or gives nothing for a key it can't name, which
 * makes KWinHotKeys refuse the registration.
 */
#include "platform/kwin/KWinShortcutText.h"

#include "wendrix/keys/KeyNames.h"

#include <map>

namespace platform::kwin {

std::optional<std::string> KWinShortcutText::of(const wendrix::Shortcut& shortcut) {
    using Modifiers = wendrix::Shortcut::Modifiers;
    if (wendrix::KeyNames::isModifierKey(shortcut.keyCode)) return std::nullopt;
    // The named keys' symbols, as Qt names the keys.
    static const std::map<std::string, std::string> named{
        {"←", "Left"},      {"→", "Right"}, {"↓", "Down"}, {"↑", "Up"},    {"↩", "Return"}, {"⌤", "Enter"},
        {"⇥", "Tab"},       {"Space", "Space"}, {"⌫", "Backspace"}, {"⌦", "Del"}, {"⎋", "Esc"}, {"↖", "Home"},
        {"↘", "End"},       {"⇞", "PgUp"},  {"⇟", "PgDown"}};
    std::string key = wendrix::KeyNames::name(shortcut.keyCode);
    // Symbols are looked up first, since they take several bytes and the length test below would
    // refuse them. Other names pass as a single byte or when they begin with F, such as "F5".
    if (const auto it = named.find(key); it != named.end()) key = it->second;
    else if (key.empty() || key[0] == '#' || (key.size() > 1 && key[0] != 'F')) return std::nullopt;
    // The fixed order gives equal shortcuts equal text, which KWinHotKeys compares: shift and
    // command with ← is "Meta+Shift+Left".
    std::string out;
    if (shortcut.modifiers.contains(Modifiers::command)) out += "Meta+";
    if (shortcut.modifiers.contains(Modifiers::control)) out += "Ctrl+";
    if (shortcut.modifiers.contains(Modifiers::option)) out += "Alt+";
    if (shortcut.modifiers.contains(Modifiers::shift)) out += "Shift+";
    return out + key;
}

} // namespace platform::kwin
