/*
 * Converts a zone's action, which is a command, a division along an edge or nothing, to and from
 * text. text and fromText share one prefix for divisions, so their forms must change together;
 * fromJson adds the type check and the error text.
 */
#include "fenro/drag/ZoneAction.h"

#include "fenro/triggers/Triggers.h"

namespace fenro {

namespace {
constexpr std::string_view alongPrefix = "along.";
} // namespace

std::optional<Command> ZoneAction::command() const {
    if (const Command* c = std::get_if<Command>(&value_)) return *c;
    return std::nullopt;
}

std::optional<Along> ZoneAction::along() const {
    if (const Along* a = std::get_if<Along>(&value_)) return *a;
    return std::nullopt;
}

std::string ZoneAction::text() const {
    switch (kind()) {
    case Kind::command: return std::string(std::get<Command>(value_).rawValue());
    case Kind::along: return std::string(alongPrefix) + std::string(wendrix::rawValue(std::get<Along>(value_)));
    case Kind::nothing: break;
    }
    return "nothing";
}

std::optional<ZoneAction> ZoneAction::fromText(std::string_view text) {
    if (text == "nothing") return nothing();
    // An unknown name after the prefix falls through to the command lookup.
    if (text.starts_with(alongPrefix))
        if (auto a = wendrix::fromRaw<Along>(text.substr(alongPrefix.size()))) return divided(*a);
    // A real command is still refused unless isPlacing accepts it.
    if (auto c = Command::fromRaw(text); c && Triggers::isPlacing(*c)) return run(*c);
    return std::nullopt;
}

std::optional<ZoneAction> ZoneAction::fromJson(const wendrix::json::Json& json, std::string* error) {
    auto text = wendrix::json::asString(json);
    if (!text) {
        // error may be null and is written only on failure.
        if (error) *error = "expected a text for a zone action";
        return std::nullopt;
    }
    auto action = fromText(*text);
    if (!action && error) *error = "no zone action " + *text;
    return action;
}

} // namespace fenro
