/*
 * Gives a refusal its catalog key and finds the reason when a command changed nothing.
 */
#include "fenro/commands/Refusal.h"

#include <ostream>

namespace fenro {

namespace {

// Catalog keys, by case.
constexpr std::string_view keys[] = {
    "refusal.ignored",    "refusal.noWindow",         "refusal.fullScreen", "refusal.fixed",
    "refusal.oneDisplay", "refusal.nothingToRestore", "refusal.noStack",    "refusal.noAccess",
};

} // namespace

// The case's numeric value is the index, so keys must stay in the order of Case.
std::string_view Refusal::key() const { return keys[static_cast<std::size_t>(kind)]; }

std::optional<Refusal> Refusal::forNoChange(Command command, std::size_t displayCount) {
    if (command == Command::restore) return Refusal::of(Case::nothingToRestore);
    // With two or more displays an unchanged window is no refusal, and the result is nullopt.
    if (command.group() == Command::Group::displays && displayCount < 2) return Refusal::of(Case::oneDisplay);
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& os, const Refusal& r) {
    os << r.key();
    if (r.kind == Refusal::Case::ignored) os << "(" << r.appName << ")";
    return os;
}

} // namespace fenro
