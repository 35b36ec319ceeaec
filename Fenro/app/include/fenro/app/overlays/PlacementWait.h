#pragma once

#include "platform/MainQueue.h"
#include "platform/OverlayStacking.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace fenro {

// An overlay's wait for the stacking to place its latest show. Where the window manager places the
// program's windows for it (KWin's script), a window shown anew stands at a place of the window
// manager's choosing until then, which a busy machine can make a while; elsewhere it is placed as
// it is shown. Each wait is of one show: a new one, or `cancel`, leaves an earlier one's word
// unheard, so a placement told late for an earlier show counts for nothing in the next. Gone with
// its owner, it calls nothing after. Main thread.
class PlacementWait {
public:
    // How long a show waits to be placed (seconds); past it, it is no longer news.
    static constexpr double bound = 3.0;

    PlacementWait() = default;
    PlacementWait(const PlacementWait&) = delete;
    PlacementWait& operator=(const PlacementWait&) = delete;

    // Waits for the show of `window`, just stacked: `placed` once the stacking tells it placed (at
    // once without a stacking), `unplaced` when that has not come within `bound` (at once without a
    // queue to time it).
    void begin(platform::OverlayStacking* stacking, platform::MainQueue* queue, platform::OverlayStacking::Window window,
               std::function<void()> placed, std::function<void()> unplaced);
    // Forgets the wait under way: it calls nothing.
    void cancel() {
        ++show_;
        waiting_ = false;
    }
    // Whether a show waits to be placed.
    bool waiting() const { return waiting_; }

private:
    // Ends the wait of `show` if it is still under way; whether it was.
    bool end(std::uint64_t show);

    std::uint64_t show_ = 0;
    bool waiting_ = false;
    // Held weakly by the stacking's word and the bound.
    std::shared_ptr<PlacementWait*> self_ = std::make_shared<PlacementWait*>(this);
};

} // namespace fenro
