#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/Options.h"

#include "wendrix/geometry/Rect.h"

#include <optional>
#include <string>

// Short notes shown over a window after a command.
namespace fenro::Notes {

// A shrinking command that left the window no smaller (by more than a point either way), when
// the options ask for the warning.
std::optional<std::string> cannotGoSmaller(Command command, const Options& options, const wendrix::Rect& before,
                                           const wendrix::Rect& after);

// A many-window command that had too many windows to tile and cascaded them instead.
std::optional<std::string> tooManyToTile(bool cascaded);

} // namespace fenro::Notes
