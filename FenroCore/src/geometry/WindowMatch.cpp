/*
 * Pairs entries with windows of the same pid by comparing frames, and finds which window has a
 * given frame. Matching is greedy in entry order: an entry takes the first free window whose four
 * edges lie within 2 of its own, so no window is paired twice and an entry without a match is left
 * out.
 */
#include "fenro/geometry/WindowMatch.h"

#include <cmath>

namespace fenro::WindowMatch {

namespace {
bool edgesWithin2(const wendrix::Rect& a, const wendrix::Rect& b) {
    return std::abs(a.minX() - b.minX()) <= 2 && std::abs(a.minY() - b.minY()) <= 2 &&
           std::abs(a.maxX() - b.maxX()) <= 2 && std::abs(a.maxY() - b.maxY()) <= 2;
}
} // namespace

std::vector<Pair> match(const std::vector<Entry>& entries, const std::map<int, std::vector<wendrix::Rect>>& windows) {
    std::map<int, std::vector<bool>> used;
    std::vector<Pair> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto it = windows.find(entries[i].pid);
        if (it == windows.end()) continue;
        // The marks outlive the entry, so two entries with equal frames and pid get two different
        // windows.
        auto& taken = used[entries[i].pid];
        taken.resize(it->second.size(), false);
        for (std::size_t j = 0; j < it->second.size(); ++j) {
            if (!taken[j] && edgesWithin2(it->second[j], entries[i].frame)) {
                taken[j] = true;
                out.push_back({i, j});
                break;
            }
        }
    }
    return out;
}

// Compares origin and size, so the far edges may differ by up to 2.
bool sameFrame(const wendrix::Rect& a, const wendrix::Rect& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && std::abs(a.width - b.width) <= 1 &&
           std::abs(a.height - b.height) <= 1;
}

std::optional<Under> under(const std::optional<wendrix::Rect>& hitFrame, std::span<const wendrix::Rect> frames,
                           const wendrix::Rect& target) {
    // The hit frame wins over the list; among equal frames in the list the lowest index wins.
    if (hitFrame && sameFrame(*hitFrame, target)) return Under::hit();
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (sameFrame(frames[i], target)) return Under::window(i);
    return std::nullopt;
}

} // namespace fenro::WindowMatch
