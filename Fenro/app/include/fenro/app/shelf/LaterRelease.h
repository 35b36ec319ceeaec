#pragma once

#include "platform/MainQueue.h"

#include <memory>
#include <utility>
#include <vector>

namespace fenro {

// Holds what its owner let go of until the next turn of the main queue: an overlay dropped by a
// call that may have come from a click inside it must outlive that call. Whatever is still held
// goes with the holder. Main thread.
template <class T>
class LaterRelease {
public:
    explicit LaterRelease(platform::MainQueue& queue) : queue_(queue) {}

    void add(T thing) {
        held_->push_back(std::move(thing));
        std::weak_ptr<std::vector<T>> weak = held_;
        queue_.post([weak] {
            if (const auto held = weak.lock()) held->clear();
        });
    }

private:
    platform::MainQueue& queue_;
    std::shared_ptr<std::vector<T>> held_ = std::make_shared<std::vector<T>>();
};

} // namespace fenro
