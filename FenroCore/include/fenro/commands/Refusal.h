#pragma once

#include "fenro/commands/Command.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace fenro {

// Why a command did nothing. Reported as a log line, a beep and, when the user wants it, a note.
struct Refusal {
    enum class Case { ignored, noWindow, fullScreen, fixed, oneDisplay, nothingToRestore, noStack, noAccess };

    Case kind = Case::noWindow;
    // The ignored application's name (ignored only).
    std::string appName;

    static Refusal ignored(std::string name) { return {Case::ignored, std::move(name)}; }
    static Refusal of(Case c) { return {c, {}}; }

    // Only `ignored` compares its name.
    friend bool operator==(const Refusal& a, const Refusal& b) {
        return a.kind == b.kind && (a.kind != Case::ignored || a.appName == b.appName);
    }

    // The text catalog key, "refusal." and the case name. The user's text is the catalog's
    // (`Words::refusal`).
    std::string_view key() const;

    // The refusal for a command that changed nothing: restore with nothing remembered, or a
    // display command with fewer than two displays; nothing otherwise.
    static std::optional<Refusal> forNoChange(Command command, std::size_t displayCount);
};

std::ostream& operator<<(std::ostream& os, const Refusal& r);

} // namespace fenro
