#pragma once

// What the parts of the simulated desktop share: the kind and serial of a window reference, and how a
// handler joins a list of handlers.

#include "platform/sim/SimDesktop.h"

#include <mutex>

namespace platform {

inline std::uint64_t kindOf(WindowRef e) { return e.id >> 56; }
inline std::uint64_t serialOf(WindowRef e) { return e.id & ((std::uint64_t{1} << 56) - 1); }

template <class F>
Subscription SimDesktop::subscribe(Handlers<F>& list, F handler) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextHandler_++;
    list.byId.emplace(id, std::move(handler));
    return Subscription([this, &list, id] {
        std::lock_guard inner(mutex_);
        list.byId.erase(id);
    });
}

} // namespace platform
