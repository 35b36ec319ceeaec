#pragma once

#include "wendrix/motion/Animation.h"
#include "platform/MainQueue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace wendrix {

// Runs every animation of the kit over the installed clock and main queue: each running
// animation gets its value once a frame, at the primary screen's frame rate, and frames are asked
// for only while something runs. Main thread only. One for the process: it is the frame clock,
// and every animation of the application steps on its one tick.
class Animator {
public:
    using Id = std::uint64_t;
    using Frame = std::function<void(double value)>;
    using End = std::function<void()>;

    static Animator& shared();

    // Runs `animation` from `from` to `to`: `onFrame` gets the value each frame, ending with
    // exactly `to`, then `onEnd` runs. Without an installed clock and queue it ends at once.
    Id start(const Animation& animation, double from, double to, Frame onFrame, End onEnd = {});
    // Drops the animation where it stands; its `onEnd` does not run. Unknown ids are ignored.
    void stop(Id id);
    void stopAll();

    bool isRunning(Id id) const { return runs_.contains(id); }
    // The value the animation has now, by the clock (between frames too); none once it ended.
    std::optional<double> value(Id id) const;
    std::size_t runningCount() const { return runs_.size(); }

private:
    struct Run {
        Animation animation;
        double from;
        double to;
        double start;
        Frame onFrame;
        End onEnd;
    };

    double now() const;
    double valueAt(const Run& run, double at) const;
    void scheduleFrame();
    void cancelFrame();
    void tick();

    std::map<Id, Run> runs_;
    Id next_ = 1;
    platform::MainQueue* frameQueue_ = nullptr;
    std::optional<platform::MainQueue::TaskId> frameTask_;
};

} // namespace wendrix
