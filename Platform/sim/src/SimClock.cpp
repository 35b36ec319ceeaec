/*
 * Simulated time kept in one counter behind a mutex: sleeping returns at once and moves that
 * counter, from which both monotonic and wall time are computed.
 */
#include "platform/sim/SimClock.h"

namespace platform {

Clock::Seconds SimClock::monotonic() {
    std::lock_guard lock(mutex_);
    return now_;
}

std::chrono::system_clock::time_point SimClock::wall() {
    std::lock_guard lock(mutex_);
    return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(now_);
}

void SimClock::sleep(std::chrono::microseconds duration) {
    std::lock_guard lock(mutex_);
    if (duration.count() <= 0) return;
    now_ += duration;
    slept_ += duration;
}

void SimClock::advance(Seconds by) {
    std::lock_guard lock(mutex_);
    if (by.count() > 0) now_ += by;
}

void SimClock::set(Seconds now) {
    std::lock_guard lock(mutex_);
    // An earlier or equal time is ignored, so monotonic time never runs backwards.
    if (now > now_) now_ = now;
}

Clock::Seconds SimClock::slept() const {
    std::lock_guard lock(mutex_);
    return slept_;
}

} // namespace platform
