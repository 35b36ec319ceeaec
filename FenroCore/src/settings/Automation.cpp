/*
 * Answers a sender with refuse, ask or allow, and lists the commands on offer.
 */
#include "fenro/settings/Automation.h"

#include "fenro/settings/FenroSettings.h"

#include <algorithm>
#include <vector>

namespace fenro::Automation {

Decision decide(std::optional<std::string_view> sender, const FenroSettings& settings) {
    // Tested first, so that a listed sender is refused too while the switch is off.
    if (!settings.automation.urlsOn) return Decision::refuse;
    // Without a sender there is nothing to match against the list.
    if (!sender) return Decision::ask;
    const auto& allowed = settings.automation.allowed;
    if (std::find(allowed.begin(), allowed.end(), *sender) != allowed.end()) return Decision::allow;
    return Decision::ask;
}

std::span<const Command> offeredCommands() {
    static const std::vector<Command> offered = [] {
        std::vector<Command> out;
        for (const Command c : Command::allCases()) {
            if (c != Command::restore && c != Command::showShortcuts) out.push_back(c);
        }
        return out;
    }();
    return offered;
}

} // namespace fenro::Automation
