/*
 * Drives timed changes of a number from one value to another. `start` stores a run, and a single
 * pending frame task leads to `tick`, which works out each run's value from the clock, calls its
 * callbacks and schedules the next frame while runs remain. Clock and queue come from the current
 * `KitServices`.
 */
#include "wendrix/motion/Animator.h"

#include "wendrix/system/KitServices.h"

#include <vector>

namespace wendrix {

Animator& Animator::shared() {
    static Animator animator;
    return animator;
}

double Animator::now() const {
    platform::Clock* clock = KitServices::current().clock;
    return clock ? clock->monotonic().count() : 0;
}

double Animator::valueAt(const Run& run, double at) const {
    const double elapsed = at - run.start;
    // Returning `to` itself makes a run end exactly on its target, whatever its curve gives there.
    // Before that, going from 10 to 20 at progress 0.25 gives 12.5.
    if (elapsed >= run.animation.duration()) return run.to;
    return run.from + (run.to - run.from) * run.animation.progress(elapsed);
}

Animator::Id Animator::start(const Animation& animation, double from, double to, Frame onFrame, End onEnd) {
    const Id id = next_++;
    const KitServices& services = KitServices::current();
    // Nothing could advance a run without both services, so it jumps to its end, and both
    // callbacks have run before the caller receives the id.
    if (!services.clock || !services.queue) {
        if (onFrame) onFrame(to);
        if (onEnd) onEnd();
        return id;
    }
    runs_.emplace(id, Run{animation, from, to, now(), std::move(onFrame), std::move(onEnd)});
    scheduleFrame();
    return id;
}

// Drops the run without calling its end callback. The pending frame is cancelled only once no
// other run needs it.
void Animator::stop(Id id) {
    runs_.erase(id);
    if (runs_.empty()) cancelFrame();
}

void Animator::stopAll() {
    runs_.clear();
    cancelFrame();
}

std::optional<double> Animator::value(Id id) const {
    const auto it = runs_.find(id);
    if (it == runs_.end()) return std::nullopt;
    return valueAt(it->second, now());
}

void Animator::scheduleFrame() {
    // At most one frame is pending, however many runs share it.
    if (frameTask_ || runs_.empty()) return;
    const KitServices& services = KitServices::current();
    if (!services.queue) return;
    // The queue is remembered so that `cancelFrame` addresses the one holding the task, even after
    // other services are installed.
    frameQueue_ = services.queue;
    frameTask_ = frameQueue_->after(1.0 / services.framesPerSecond(), [this] { tick(); });
}

void Animator::cancelFrame() {
    if (frameTask_ && frameQueue_) frameQueue_->cancel(*frameTask_);
    frameTask_.reset();
}

void Animator::tick() {
    // This task has fired. Clearing it first lets a callback that starts a run schedule a frame,
    // and the call at the end then does nothing.
    frameTask_.reset();
    const double at = now();
    // Runs started by a callback are not in this list, so they get their first frame in a later
    // tick.
    std::vector<Id> ids;
    ids.reserve(runs_.size());
    for (const auto& [id, run] : runs_) ids.push_back(id);
    // A frame or an end may start or stop animations, so each one is looked up again.
    for (const Id id : ids) {
        const auto it = runs_.find(id);
        if (it == runs_.end()) continue;
        const double value = valueAt(it->second, at);
        const bool done = at - it->second.start >= it->second.animation.duration();
        // The callback is copied because it may stop its own run, which would destroy the stored
        // function while it executes.
        Frame frame = it->second.onFrame;
        End end;
        if (done) {
            end = std::move(it->second.onEnd);
            // A finished run is gone before its last callbacks, so `value` already returns nothing
            // for its id there.
            runs_.erase(it);
        }
        if (frame) frame(value);
        if (end) end();
    }
    scheduleFrame();
}

} // namespace wendrix
