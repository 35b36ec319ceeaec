/*
 * Spaces out changes of the shown id: request shows it at once or parks it, and flush shows the
 * parked one once deadline has come.
 */
#include "wendrix/looks/NotchPace.h"

namespace wendrix {

NotchPace::Id NotchPace::show(Id id, Instant now) {
    shown_ = id;
    at_ = now;
    pending_.reset();
    return id;
}

std::optional<NotchPace::Id> NotchPace::request(Id id, Instant now) {
    // Asking for the id already shown also cancels a parked change.
    if (shown_ == id) {
        pending_.reset();
        return std::nullopt;
    }
    if (tooSoon(now)) {
        // Only the latest request is kept; an earlier parked id is overwritten.
        pending_ = id;
        return std::nullopt;
    }
    return show(id, now);
}

std::optional<NotchPace::Id> NotchPace::flush(Instant now) {
    if (!pending_) return std::nullopt;
    if (shown_ == pending_) {
        pending_.reset();
        return std::nullopt;
    }
    if (tooSoon(now)) return std::nullopt;
    return show(*pending_, now);
}

std::optional<NotchPace::Instant> NotchPace::deadline() const {
    if (!pending_ || !at_) return std::nullopt;
    return *at_ + interval;
}

} // namespace wendrix
