#pragma once

#include "fenro/commands/Command.h"

#include <optional>
#include <span>
#include <string_view>

namespace fenro {

struct FenroSettings;

// Whether a sender of fenro:// requests may use them, and which window commands automation may
// name.
namespace Automation {

enum class Decision { allow, ask, refuse };

// Refuse everyone while requests are off; otherwise allow a sender on the allowed list (exact
// text) and ask about any other, including one whose identity is unknown.
Decision decide(std::optional<std::string_view> sender, const FenroSettings& settings);

// Every command in declaration order but `restore` and `showShortcuts`.
std::span<const Command> offeredCommands();

} // namespace Automation

} // namespace fenro
