#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace fenro {

struct FenroSettings;
struct ShelfWindow;

// Size tests the shelf uses before it gives a window a width or adds it to a column.
struct ShelfRules {
    // Whether a window goes on the shelf: it must be resizable and a standard window; a window
    // without a application id joins; an application ignored for everything stays off; else the
    // application's first rule decides (a floating rule keeps it off), and without a rule it joins.
    static bool joinsShelf(const ShelfWindow& window, const FenroSettings& settings);

    // (true, the minimum rounded up to whole points) when the minimum width is known and exceeds
    // `width` by more than 1 point; (false, 0) otherwise.
    static std::pair<bool, int> tooNarrow(std::optional<double> minimum, double width);

    // Whether n windows fit when `length` is divided equally among them with `gap` between each
    // two: each gets (length + gap) / n - gap, with 1 point of tolerance. A window without a
    // known minimum fits when that is not negative.
    static bool fitsEqually(const std::vector<std::optional<double>>& minimums, double length, double gap);
};

} // namespace fenro
