/*
 * Turns a refusal, the reason a window command does nothing, into a catalog key, a sentence for
 * the user or a short text for a stream. `key`, `text` and the stream operator all read the one
 * table `entries`, indexed by the refusal's `kind`. `forNoChange` picks the refusal for a command
 * that changed nothing.
 */
#include "fenro/Refusal.h"

#include "fenro/StandInWords.h"

#include <ostream>

namespace fenro {

namespace {

struct Entry {
    std::string_view key;
    std::string_view english;
};

// Catalog keys and English defaults, by case; "%@" stands for a name.
constexpr Entry entries[] = {
    {"refusal.ignored", "%@ is on your ignore list"},
    {"refusal.noWindow", "No window to move"},
    {"refusal.fullScreen", "Leave full screen to move this window"},
    {"refusal.fixed", "This window can't be moved"},
    {"refusal.oneDisplay", "There is only 1 display"},
    {"refusal.nothingToRestore", "Nothing to put back"},
    {"refusal.noStack", "No other window on this spot"},
    {"refusal.noAccess", "%@ can't move windows yet. Click its menu bar icon to set it up."},
};

std::string fillName(std::string text, std::string_view name) {
    // Fills the first "%@" only; a text without the mark comes back unchanged.
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

} // namespace

// The number of `kind` is the position in `entries`, so the table has to keep the order of the
// cases.
std::string_view Refusal::key() const { return entries[static_cast<std::size_t>(kind)].key; }

std::string Refusal::text(std::string_view productName) const {
    const Entry& e = entries[static_cast<std::size_t>(kind)];
    std::string t = StandInWords::text(e.key, e.english);
    if (kind == Case::ignored) return fillName(std::move(t), appName);
    if (kind == Case::noAccess) return fillName(std::move(t), productName);
    return t;
}

std::optional<Refusal> Refusal::forNoChange(Command command, std::size_t displayCount) {
    if (command == Command::restore) return Refusal::of(Case::nothingToRestore);
    // With one display, or none, a command of the displays group has nowhere to go.
    if (command.group() == Command::Group::displays && displayCount < 2) return Refusal::of(Case::oneDisplay);
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& os, const Refusal& r) {
    os << r.key();
    if (r.kind == Refusal::Case::ignored) os << "(" << r.appName << ")";
    return os;
}

} // namespace fenro
