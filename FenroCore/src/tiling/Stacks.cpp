/*
 * Finds windows that lie on top of one another, tests whether a point hits the corner square of a
 * frame, and gives windows with equal names distinct labels.
 */
#include "fenro/tiling/Stacks.h"

#include <cmath>
#include <unordered_map>

namespace fenro::Stacks {

namespace {

bool samePlace(const wendrix::Rect& a, const wendrix::Rect& b) {
    return std::abs(a.minX() - b.minX()) <= edgeTolerance && std::abs(a.minY() - b.minY()) <= edgeTolerance &&
           std::abs(a.maxX() - b.maxX()) <= edgeTolerance && std::abs(a.maxY() - b.maxY()) <= edgeTolerance;
}

bool sameSize(const wendrix::Rect& a, const wendrix::Rect& b) {
    return std::abs(a.width - b.width) < sizeTolerance && std::abs(a.height - b.height) < sizeTolerance;
}

} // namespace

std::vector<std::size_t> members(std::size_t index, const std::vector<wendrix::Rect>& frames, bool sameSizeOnly) {
    if (index >= frames.size()) return {};
    const wendrix::Rect& home = frames[index];
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Frames are compared with the chosen window only, not with one another, so two members
        // may differ by more than the tolerance. The chosen window is included without a test.
        if (i == index || (samePlace(frames[i], home) && (!sameSizeOnly || sameSize(frames[i], home)))) {
            out.push_back(i);
        }
    }
    // A window by itself is no stack, so the result is empty, just as for an index out of range.
    if (out.size() < 2) return {};
    return out;
}

// The near edges belong to the square and the far edges do not, so a side of 0 gives no hit.
bool cornerHit(wendrix::Point point, const wendrix::Rect& frame, double side) {
    return point.x >= frame.minX() && point.x < frame.minX() + side && point.y >= frame.minY() &&
           point.y < frame.minY() + side;
}

std::vector<std::string> labels(const std::vector<std::string>& names) {
    std::unordered_map<std::string, int> total;
    for (const auto& n : names) ++total[n];
    std::unordered_map<std::string, int> seen;
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& n : names) {
        // Names that occur once stay as they are, and repeats are numbered in order: A, B, A
        // becomes A 1, B, A 2. The totals must therefore be complete before this loop starts.
        if (total[n] == 1) {
            out.push_back(n);
        } else {
            out.push_back(n + " " + std::to_string(++seen[n]));
        }
    }
    return out;
}

} // namespace fenro::Stacks
