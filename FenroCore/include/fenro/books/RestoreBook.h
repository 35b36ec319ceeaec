#pragma once

#include "wendrix/geometry/Rect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>

namespace fenro {

// Remembers, per window, where it was before the first placement of its current run of
// placements, so that `restore` can put it back. Holds at most `capacity` windows; the one that
// entered first leaves first.
template <class Key, class Hash = std::hash<Key>>
class RestoreBook {
public:
    struct Entry {
        // The frame before the first placement of the run.
        wendrix::Rect before;
        // The frame the last placement produced.
        wendrix::Rect placed;
    };

    explicit RestoreBook(std::size_t capacity = 200) : capacity_(capacity) {}

    // A move from `from` to `to`. A window still where its last placement put it (origin and
    // size each within 2 points) continues its run and keeps its `before`; any other starts a
    // new run from `from`.
    void remember(const Key& key, const wendrix::Rect& from, const wendrix::Rect& to) {
        auto it = entries_.find(key);
        if (it != entries_.end() && unmoved(it->second.placed, from)) {
            it->second.placed = to;
            return;
        }
        if (it == entries_.end()) {
            entries_.emplace(key, Entry{from, to});
            order_.push_back(key);
        } else {
            it->second = Entry{from, to};
        }
        while (order_.size() > capacity_) {
            entries_.erase(order_.front());
            order_.pop_front();
        }
    }

    std::optional<wendrix::Rect> before(const Key& key) const {
        auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        return it->second.before;
    }
    std::optional<wendrix::Rect> placed(const Key& key) const {
        auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        return it->second.placed;
    }

    void forget(const Key& key) {
        entries_.erase(key);
        order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
    }

    std::size_t size() const { return order_.size(); }
    std::size_t capacity() const { return capacity_; }
    // Keys, oldest first.
    const std::deque<Key>& order() const { return order_; }

private:
    static bool unmoved(const wendrix::Rect& a, const wendrix::Rect& b) {
        return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2 && std::abs(a.width - b.width) <= 2 &&
               std::abs(a.height - b.height) <= 2;
    }

    std::unordered_map<Key, Entry, Hash> entries_;
    std::deque<Key> order_;
    std::size_t capacity_;
};

} // namespace fenro
