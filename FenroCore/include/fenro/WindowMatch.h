#pragma once

#include "wendrix/Rect.h"

#include <cstddef>
#include <map>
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

} // namespace WindowMatch
} // namespace fenro
