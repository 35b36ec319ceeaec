/*
 * Keeps which id holds which key text, and asks KWin for each text once. A press comes back as
 * that text, and pressed finds the id for the handler.
 */
#include "platform/kwin/KWinHotKeys.h"

#include "platform/kwin/KWinShortcutText.h"
#include "platform/qt/QtText.h"

namespace platform::kwin {

using platform::qt::qstr;
using platform::qt::stdstr;

bool KWinHotKeys::registerHotKey(Id id, const wendrix::Shortcut& shortcut) {
    const auto keys = KWinShortcutText::of(shortcut);
    if (!keys) return false;
    // Two ids can't hold the same keys, but an id may register again, which replaces its keys.
    for (const auto& [other, taken] : registered_)
        if (other != id && taken == *keys) return false;
    registered_[id] = *keys;
    if (!askedOfKWin_.count(*keys)) {
        askedOfKWin_[*keys] = true;
        request_(QJsonObject{{QStringLiteral("op"), QStringLiteral("shortcut")},
                             {QStringLiteral("name"), qstr("Fenro " + *keys)},
                             {QStringLiteral("text"), qstr("Fenro: " + *keys)},
                             {QStringLiteral("keys"), qstr(*keys)}});
    }
    return true;
}

// KWin isn't told: askedOfKWin_ keeps the text, so registering it again sends no second request,
// and presses meanwhile find no id.
void KWinHotKeys::unregisterHotKey(Id id) { registered_.erase(id); }

void KWinHotKeys::pressed(const std::string& keys) {
    for (const auto& [id, taken] : registered_)
        if (taken == keys) {
            if (handler_) handler_(id);
            return;
        }
}

} // namespace platform::kwin
