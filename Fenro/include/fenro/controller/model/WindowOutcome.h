#pragma once

#include "fenro/commands/Refusal.h"

#include <optional>
#include <string>

namespace fenro {

// Why a window command on another application's window did nothing: refused, with a short
// reason phrase for the log line and, when the user should be told why, a `Refusal` for the
// toast; or no window manager answers.
struct WindowOutcome {
    enum class Kind { refused, noWindowManager };

    Kind kind = Kind::refused;
    std::string reason;
    std::optional<Refusal> refusal;

    static WindowOutcome refused(std::string reason, std::optional<Refusal> refusal = std::nullopt) {
        return {Kind::refused, std::move(reason), std::move(refusal)};
    }
    static WindowOutcome noWindowManager() { return {Kind::noWindowManager, {}, std::nullopt}; }

    friend bool operator==(const WindowOutcome&, const WindowOutcome&) = default;
};

} // namespace fenro
