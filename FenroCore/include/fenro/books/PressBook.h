#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/Layout.h"

#include "wendrix/geometry/Rect.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>

namespace fenro {

// Remembers, per window, the last command applied and the frame it produced, so that a second
// press of the same command on an unmoved window is recognised. Holds at most `capacity`
// windows; the one that entered first leaves first.
template <class Key, class Hash = std::hash<Key>>
class PressBook {
public:
    struct Entry {
        Command command;
        wendrix::Rect placed;
    };

    explicit PressBook(std::size_t capacity = 200) : capacity_(capacity) {}

    // The same command again on a window still where that command put it (every edge within
    // 2 points).
    bool isAgain(const Key& key, Command command, const wendrix::Rect& window) const {
        auto it = last_.find(key);
        return it != last_.end() && it->second.command == command && Layout::sameFrame(it->second.placed, window);
    }

    // A key recorded again keeps its place in the eviction order.
    void record(const Key& key, Command command, const wendrix::Rect& placed) {
        auto [it, inserted] = last_.insert_or_assign(key, Entry{command, placed});
        (void)it;
        if (inserted) order_.push_back(key);
        while (order_.size() > capacity_) {
            last_.erase(order_.front());
            order_.pop_front();
        }
    }

    void forget(const Key& key) {
        last_.erase(key);
        order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
    }

    const Entry* entry(const Key& key) const {
        auto it = last_.find(key);
        return it == last_.end() ? nullptr : &it->second;
    }
    std::size_t size() const { return order_.size(); }
    std::size_t capacity() const { return capacity_; }
    // Keys, oldest first.
    const std::deque<Key>& order() const { return order_; }

private:
    std::unordered_map<Key, Entry, Hash> last_;
    std::deque<Key> order_;
    std::size_t capacity_;
};

} // namespace fenro
