#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace wendrix {

// Keeps the notch panel's content from changing more than once a second. Callers ask to show a
// piece of content (by identifier); a request that comes too soon waits as the one pending piece,
// replacing any piece that was waiting before it. The panel arms a timer for `deadline` and then
// calls `flush`.
class NotchPace {
public:
    using Clock = std::chrono::steady_clock;
    using Instant = Clock::time_point;
    using Id = std::int64_t;

    static constexpr Clock::duration interval = std::chrono::seconds(1);

    // What to put on show now, or nothing (already on show, or it waits its turn).
    std::optional<Id> request(Id id, Instant now);
    // The pending identifier when its turn has come, else nothing.
    std::optional<Id> flush(Instant now);
    // When the pending identifier may be shown: one interval after the last change, or nothing
    // when nothing waits.
    std::optional<Instant> deadline() const;
    void reset() { *this = NotchPace(); }

    std::optional<Id> shown() const { return shown_; }
    std::optional<Instant> at() const { return at_; }
    std::optional<Id> pending() const { return pending_; }

    friend bool operator==(const NotchPace&, const NotchPace&) = default;

private:
    bool tooSoon(Instant now) const { return at_ && now - *at_ < interval; }
    Id show(Id id, Instant now);

    std::optional<Id> shown_;
    std::optional<Instant> at_;
    std::optional<Id> pending_;
};

} // namespace wendrix
