#pragma once

// Small shelves built by hand for the reducer's tests.

#include "fenro/shelf/ShelfReducer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace shelftest {

using namespace fenro;

// Display "A": an area of 1000 × 900 at the origin, gap 0, step 48.
inline ShelfContext plainContext() {
    ShelfContext c;
    c.areas["A"] = wendrix::Rect{0, 0, 1000, 900};
    c.gap = 0;
    c.step = 48;
    return c;
}

inline ShelfColumn col(std::vector<int> keys, ShelfWidth width = ShelfWidth::share(0.5),
                       std::optional<ShelfPin> pin = std::nullopt) {
    ShelfColumn c(std::move(keys), width);
    c.pin = pin;
    return c;
}

inline ShelfWindow record(int key, std::optional<wendrix::Size> minSize = std::nullopt) {
    return ShelfWindow{key, {0, 0, 500, 400}, std::string("org.example.w") + std::to_string(key),
                       "W" + std::to_string(key), minSize, true, true};
}

// A state whose display "A" shows the given columns with the focus at `focus`; every key has a
// record (with the minimum sizes given).
inline ShelfState shelfState(std::vector<ShelfColumn> columns, int focus = 0,
                             const std::map<int, wendrix::Size>& minimums = {}) {
    ShelfState s;
    Shelf shelf(std::move(columns));
    shelf.focus = focus;
    for (int key : shelf.keys()) {
        auto it = minimums.find(key);
        s.info[key] = record(key, it == minimums.end() ? std::nullopt : std::optional(it->second));
    }
    s.sets["A"].current() = std::move(shelf);
    return s;
}

// Runs the reducer and fails the test for any broken invariant.
inline ShelfReducer::Result reduceChecked(const ShelfState& state, const ShelfEvent& event, const ShelfContext& ctx) {
    auto result = ShelfReducer::reduce(state, event, ctx);
    for (const auto& p : ShelfReducer::verifyInvariants(result.state)) ADD_FAILURE() << p;
    return result;
}

inline const Shelf& shown(const ShelfState& s) { return s.sets.at("A").current(); }

inline std::vector<std::vector<int>> keysOf(const Shelf& shelf) {
    std::vector<std::vector<int>> out;
    for (const auto& c : shelf.columns) out.push_back(c.keys);
    return out;
}

using Keys = std::vector<std::vector<int>>;
using Effects = std::vector<ShelfEffect>;

inline ShelfEffect raised(int key) { return ShelfEffect::Raise{key}; }
inline ShelfEffect note(ShelfNote n) { return ShelfEffect::Note{std::move(n)}; }

} // namespace shelftest
