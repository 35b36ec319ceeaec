/*
 * Waits for a shown window to be placed and calls at most one of two callbacks: placed, or
 * unplaced if the time bound passes first. Each begin takes a new number, which makes the
 * callbacks of an earlier wait do nothing.
 */
#include "fenro/app/overlays/PlacementWait.h"

#include <utility>

namespace fenro {

void PlacementWait::begin(platform::OverlayStacking* stacking, platform::MainQueue* queue, platform::OverlayStacking::Window window,
                          std::function<void()> placed, std::function<void()> unplaced) {
    const std::uint64_t show = ++show_;
    waiting_ = true;
    if (!stacking) {
        waiting_ = false;
        return placed();
    }
    const std::weak_ptr<PlacementWait*> weak = self_;
    stacking->whenPlaced(window, [weak, show, placed = std::move(placed)] {
        if (const auto self = weak.lock(); self && (*self)->end(show)) placed();
    });
    // Placed as it was shown, or another show begun meanwhile.
    if (!waiting_ || show_ != show) return;
    // Without a queue no bound can be timed, so the wait fails at once.
    if (!queue) {
        waiting_ = false;
        return unplaced();
    }
    queue->after(bound, [weak, show, unplaced = std::move(unplaced)] {
        if (const auto self = weak.lock(); self && (*self)->end(show)) unplaced();
    });
}

// True only for the first caller with the current number; it ends the wait, so the other callback
// finds nothing to do.
bool PlacementWait::end(std::uint64_t show) {
    if (show != show_ || !waiting_) return false;
    waiting_ = false;
    return true;
}

} // namespace fenro
