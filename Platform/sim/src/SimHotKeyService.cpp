/*
 * Keeps a table of shortcuts by id, logs each registration, refusal and removal in calls_, and
 * passes simulated presses to the one handler set.
 */
#include "platform/sim/SimHotKeyService.h"

namespace platform {

bool SimHotKeyService::registerHotKey(Id id, const wendrix::Shortcut& shortcut) {
    // The id's old shortcut goes first, so registering the same one again is not taken for a
    // duplicate. A refusal therefore leaves the id with no shortcut.
    registered_.erase(id);
    const bool taken = refusesDuplicates && idOf(shortcut).has_value();
    if (taken || refused.contains(shortcut)) {
        calls_.push_back({Call::Kind::refused, id, shortcut});
        return false;
    }
    registered_[id] = shortcut;
    calls_.push_back({Call::Kind::registered, id, shortcut});
    return true;
}

void SimHotKeyService::unregisterHotKey(Id id) {
    registered_.erase(id);
    calls_.push_back({Call::Kind::unregistered, id, std::nullopt});
}

void SimHotKeyService::setPressHandler(PressHandler handler) {
    handler_ = std::move(handler);
    ++handlerSets_;
}

std::optional<HotKeyService::Id> SimHotKeyService::idOf(const wendrix::Shortcut& shortcut) const {
    for (const auto& [id, s] : registered_) {
        if (s == shortcut) return id;
    }
    return std::nullopt;
}

bool SimHotKeyService::press(const wendrix::Shortcut& shortcut) {
    const auto id = idOf(shortcut);
    // False if no id holds the shortcut or no handler is set.
    return id && pressId(*id);
}

bool SimHotKeyService::pressId(Id id) {
    if (!handler_) return false;
    // A copy: the handler may set another handler while it runs.
    auto handler = handler_;
    handler(id);
    return true;
}

} // namespace platform
