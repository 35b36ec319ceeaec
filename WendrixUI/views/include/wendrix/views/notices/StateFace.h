#pragma once

#include <cstdint>

namespace wendrix {

// The state of one item of work a `StateSymbol` shows: found with a count, waiting, working,
// done, needing the user's action, or off. Two found faces are equal when their counts are.
struct StateFace {
    enum class Kind { found, waiting, working, done, needsAction, off };

    Kind kind = Kind::waiting;
    std::int64_t count = 0;  // found only

    static constexpr StateFace found(std::int64_t count) { return {Kind::found, count}; }
    static constexpr StateFace waiting() { return {Kind::waiting, 0}; }
    static constexpr StateFace working() { return {Kind::working, 0}; }
    static constexpr StateFace done() { return {Kind::done, 0}; }
    static constexpr StateFace needsAction() { return {Kind::needsAction, 0}; }
    static constexpr StateFace off() { return {Kind::off, 0}; }

    friend constexpr bool operator==(const StateFace& a, const StateFace& b) {
        return a.kind == b.kind && (a.kind != Kind::found || a.count == b.count);
    }
};

} // namespace wendrix
