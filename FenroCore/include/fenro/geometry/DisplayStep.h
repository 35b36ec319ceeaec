#pragma once

namespace fenro {

// Which display a display command moves the window to: the n-th in display order (1-based),
// or the next / previous one, wrapping around.
struct DisplayStep {
    enum class Kind { number, next, previous };

    Kind kind = Kind::next;
    int number = 0;  // number only

    static constexpr DisplayStep numbered(int n) { return {Kind::number, n}; }
    static constexpr DisplayStep next() { return {Kind::next, 0}; }
    static constexpr DisplayStep previous() { return {Kind::previous, 0}; }

    friend constexpr bool operator==(const DisplayStep&, const DisplayStep&) = default;
};

} // namespace fenro
