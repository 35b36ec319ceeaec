// The rules every state the reducer produces keeps, checked after each call in the tests.

#include "fenro/shelf/ShelfReducer.h"

#include <cmath>
#include <map>
#include <numeric>

namespace fenro {

// Returns one message for each broken rule it finds and an empty list when all hold. A finding
// does not stop the walk, so one bad state can give several messages.
std::vector<std::string> ShelfReducer::verifyInvariants(const ShelfState& state) {
    std::vector<std::string> problems;
    // Shared by all displays, so the same window key on two displays is caught as well as twice on
    // one shelf.
    std::map<int, std::string> seen;
    auto place = [&](int key, const std::string& where) {
        // A refused emplace leaves the first place stored, so a third placement is again reported
        // against the first. A key with a record but no place is not reported.
        auto [it, fresh] = seen.emplace(key, where);
        if (!fresh) problems.push_back("key " + std::to_string(key) + " is both " + it->second + " and " + where);
        if (!state.info.count(key)) problems.push_back("key " + std::to_string(key) + " " + where + " has no record");
    };

    for (const auto& [display, set] : state.sets) {
        const std::string d = "display " + display;
        if (set.shelves.size() != static_cast<size_t>(ShelfSet::count))
            problems.push_back(d + " has " + std::to_string(set.shelves.size()) + " shelves");
        if (set.active < 0 || set.active >= ShelfSet::count)
            problems.push_back(d + " has active shelf " + std::to_string(set.active));
        for (size_t i = 0; i < set.shelves.size(); ++i) {
            const Shelf& shelf = set.shelves[i];
            const std::string s = d + " shelf " + std::to_string(i);
            const int count = static_cast<int>(shelf.columns.size());
            // An empty shelf must have focus 0, while a shelf with 3 columns accepts 0 to 2.
            if (count == 0 ? shelf.focus != 0 : (shelf.focus < 0 || shelf.focus >= count))
                problems.push_back(s + " has focus " + std::to_string(shelf.focus) + " with " + std::to_string(count) +
                                   " columns");
            int leftPins = 0;
            int rightPins = 0;
            for (int c = 0; c < count; ++c) {
                const ShelfColumn& column = shelf.columns[static_cast<size_t>(c)];
                const std::string where = s + " column " + std::to_string(c);
                if (column.keys.empty()) problems.push_back(where + " is empty");
                // Just the lower bound is checked. A front past the last key passes, which is why
                // the commands clamp it before using it as an index.
                if (column.front < 0) problems.push_back(where + " has front " + std::to_string(column.front));
                // The sum is tested only when the counts match, so a column with the wrong number
                // of shares gives one message, not two.
                if (column.shares.size() != column.keys.size()) {
                    problems.push_back(where + " has " + std::to_string(column.shares.size()) + " shares for " +
                                       std::to_string(column.keys.size()) + " keys");
                } else if (!column.keys.empty()) {
                    const double sum = std::accumulate(column.shares.begin(), column.shares.end(), 0.0);
                    // Written as a negated comparison so that a NaN sum is reported too, since NaN
                    // fails any <= test.
                    if (!(std::fabs(sum - 1) <= 1e-6)) problems.push_back(where + " has shares summing to " + std::to_string(sum));
                }
                if (column.pin == ShelfPin::left) ++leftPins;
                if (column.pin == ShelfPin::right) ++rightPins;
                for (int key : column.keys) place(key, "in " + where);
            }
            if (leftPins > 1 || rightPins > 1) problems.push_back(s + " has more than one pin on a side");
            for (int key : shelf.floating) place(key, "floating on " + s);
            // Keys that are away count as placed, so such a key may not also be in a column or
            // floating.
            for (const auto& [key, away] : shelf.away) place(key, "away from " + s);
        }
    }
    return problems;
}

} // namespace fenro
