/*
 * Turns a mouse binding into JSON and back, and flips single modifier keys on a copy of it.
 * Reading is all or nothing: one missing or malformed field gives no binding. Whether the button
 * can be bound is not tested here but in Triggers::fromJson.
 */
#include "fenro/triggers/MouseBinding.h"

#include <limits>

namespace fenro {

namespace json = wendrix::json;

json::Json MouseBinding::toJson() const {
    return json::Json{{"button", button}, {"modifiers", modifiers.toJson()}, {"command", std::string(command.rawValue())}};
}

std::optional<MouseBinding> MouseBinding::fromJson(const json::Json& value) {
    const auto button = json::integer(value, "button");
    const json::Json* modifiers = json::member(value, "modifiers");
    const auto name = json::string(value, "command");
    if (!button || !modifiers || !name) return std::nullopt;
    // Tested before the cast, which would wrap: with a 32-bit int, 4294967297 would turn into
    // button 1.
    if (*button < std::numeric_limits<int>::min() || *button > std::numeric_limits<int>::max()) return std::nullopt;
    auto mods = wendrix::Shortcut::Modifiers::fromJson(*modifiers);
    auto command = Command::fromRaw(*name);
    if (!mods || !command) return std::nullopt;
    return MouseBinding{static_cast<int>(*button), *mods, *command};
}

MouseBinding MouseBinding::togglingKey(wendrix::Shortcut::Modifiers key) const {
    MouseBinding out = *this;
    out.modifiers = modifiers.contains(key) ? modifiers.removing(key) : modifiers | key;
    return out;
}

} // namespace fenro
