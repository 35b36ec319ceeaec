#pragma once

#include "wendrix/geometry/Rect.h"

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace fenro {

// Helpers that relate windows to frames.
namespace WindowMatch {

// The window server's record of one window: its owner's process id and its frame.
struct Entry {
    int pid = 0;
    wendrix::Rect frame;
};

// A window-list entry paired with one of its process's accessibility windows.
struct Pair {
    std::size_t entry = 0;
    std::size_t window = 0;
    friend bool operator==(const Pair&, const Pair&) = default;
};

// Pairs every window-list entry with the first unused accessibility window of the same process
// whose four edges each lie within 2 points of the entry's. Entries without such a window are
// left out; the pairs come in entry order.
std::vector<Pair> match(const std::vector<Entry>& entries, const std::map<int, std::vector<wendrix::Rect>>& windows);

// The same window by its frame: x, y, width and height each within 1 point.
bool sameFrame(const wendrix::Rect& a, const wendrix::Rect& b);

// Which accessibility window is the one under the pointer: the element hit there directly, or
// the window at `index` of its application's window list.
struct Under {
    enum class Case { window, hit };
    Case tag = Case::hit;
    std::size_t index = 0;  // only for `window`

    static Under window(std::size_t i) { return {Case::window, i}; }
    static Under hit() { return {}; }
    friend bool operator==(const Under& a, const Under& b) {
        return a.tag == b.tag && (a.tag != Case::window || a.index == b.index);
    }
};

// `target` is the frame of the window-server window under the pointer, `hitFrame` that of the
// element hit at the pointer and `frames` those of its application's windows: the hit element
// when its frame is the same, else the first of `frames` that is, else nothing.
std::optional<Under> under(const std::optional<wendrix::Rect>& hitFrame, std::span<const wendrix::Rect> frames,
                           const wendrix::Rect& target);

} // namespace WindowMatch
} // namespace fenro
