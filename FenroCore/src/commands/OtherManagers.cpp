/*
 * Lists the ids in appIds that also occur in runningIds, in appIds order, however often the input
 * repeats an id.
 */
#include "fenro/commands/OtherManagers.h"

#include <algorithm>

namespace fenro::OtherManagers {

std::vector<std::string> running(const std::vector<std::string>& runningIds) {
    std::vector<std::string> out;
    for (std::string_view id : appIds) {
        if (std::find(runningIds.begin(), runningIds.end(), id) != runningIds.end()) out.emplace_back(id);
    }
    return out;
}

} // namespace fenro::OtherManagers
