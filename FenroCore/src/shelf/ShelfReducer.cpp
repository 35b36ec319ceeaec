/*
 * Applies one event to a shelf state and returns the new state together with the effects to carry
 * out. The state is taken by value and held in a Run, whose handler for the event's type changes
 * it and queues effects.
 */
#include "fenro/shelf/ShelfReducer.h"

#include <algorithm>
#include <cmath>

namespace fenro {

ShelfReducer::Result ShelfReducer::reduce(ShelfState state, const ShelfEvent& event, const ShelfContext& context) {
    Run run(std::move(state), context);
    run.apply(event);
    return {std::move(run.state), std::move(run.effects)};
}

void ShelfReducer::Run::apply(const ShelfEvent& event) {
    std::visit([this](const auto& e) { handle(e); }, event.value);
}

std::vector<double> ShelfReducer::reshare(const std::vector<double>& shares, int row, double change) {
    const int n = static_cast<int>(shares.size());
    if (row < 0 || row >= n) return shares;
    if (n == 1) return {1.0};
    constexpr double least = 0.1;
    const double old = shares[static_cast<size_t>(row)];
    double grown = std::max(least, old + change);
    // Leaves the other rows 0.1 each on average, so one of three rows can reach 0.8.
    grown = std::min(grown, 1 - (n - 1) * least);
    if (!std::isfinite(grown)) return shares;
    double others = 0;
    for (int i = 0; i < n; ++i)
        if (i != row) others += shares[static_cast<size_t>(i)];
    std::vector<double> out(shares.size());
    for (int i = 0; i < n; ++i) {
        // The other rows divide what is left in their old proportions. With shares 0.5, 0.25, 0.25
        // and +0.1 on the first, the result is 0.6, 0.2, 0.2. If the others sum to 0, they split
        // it evenly.
        const size_t k = static_cast<size_t>(i);
        if (i == row)
            out[k] = grown;
        else
            out[k] = others > 0 ? (1 - grown) * shares[k] / others : (1 - grown) / (n - 1);
    }
    return out;
}

} // namespace fenro
