#pragma once

#include "fenro/commands/Command.h"
#include "fenro/drag/Along.h"
#include "fenro/drag/Zone.h"
#include "wendrix/basics/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace fenro {

// What a drag zone does: run a placing command, pick a command by where along the edge the
// pointer is, or nothing.
class ZoneAction {
public:
    enum class Kind { command, along, nothing };

    static ZoneAction run(Command command) { return ZoneAction(command); }
    static ZoneAction divided(Along along) { return ZoneAction(along); }
    static ZoneAction nothing() { return ZoneAction(std::monostate{}); }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    std::optional<Command> command() const;
    std::optional<Along> along() const;

    friend bool operator==(const ZoneAction&, const ZoneAction&) = default;

    // "leftHalf", "along.thirds" or "nothing".
    std::string text() const;
    // The inverse of `text`; a command must be one of the placing commands. Anything else
    // (including "along." with no known division after it) is no action.
    static std::optional<ZoneAction> fromText(std::string_view text);

    wendrix::json::Json toJson() const { return text(); }
    // One string that parses as an action. On failure `error` (when given) tells why.
    static std::optional<ZoneAction> fromJson(const wendrix::json::Json& json, std::string* error = nullptr);

private:
    using Value = std::variant<Command, Along, std::monostate>;
    explicit ZoneAction(Value v) : value_(v) {}
    Value value_;
};

} // namespace fenro
