#pragma once

#include "fenro/layouts/Layout.h"

#include "wendrix/geometry/Rect.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fenro {

// Remembers the last batch of windows a many-window command moved: where each window was before
// and where the batch put it. A restore straight after puts them all back, and a tile command
// pressed again while the batch is intact moves on to the next arrangement.
template <class Key, class Hash = std::hash<Key>>
class BatchBook {
public:
    struct Frames {
        wendrix::Rect before;
        wendrix::Rect placed;
    };
    struct Move {
        Key key;
        wendrix::Rect before;
        wendrix::Rect placed;
    };
    using Current = std::unordered_map<Key, wendrix::Rect, Hash>;

    // Replaces the book with `batch`. A window the previous batch placed and this one moves on
    // keeps its first before frame, so undoing a chain of batches returns to where it started.
    // A key listed twice counts at its first occurrence.
    void record(const std::vector<Move>& batch) {
        std::unordered_map<Key, Frames, Hash> next;
        order_.clear();
        for (const Move& m : batch) {
            if (next.count(m.key)) continue;
            Frames f{m.before, m.placed};
            if (const auto it = entries_.find(m.key); it != entries_.end() && Layout::sameFrame(it->second.placed, m.before)) {
                f.before = it->second.before;
            }
            next.emplace(m.key, f);
            order_.push_back(m.key);
        }
        entries_ = std::move(next);
        lost_ = false;
    }

    // Every window of the batch is still where the batch put it (and the book is not empty).
    bool isIntact(const Current& current) const {
        if (entries_.empty() || lost_) return false;
        for (const auto& [key, f] : entries_) {
            if (!stayed(key, f, current)) return false;
        }
        return true;
    }

    // When `key` is in the book and still where the batch put it: the before frame of every
    // window of the batch that stayed, in batch order. Windows moved or gone since are left out.
    std::optional<std::vector<std::pair<Key, wendrix::Rect>>> undoFrame(const Key& key, const Current& current) const {
        const auto it = entries_.find(key);
        if (it == entries_.end() || !stayed(key, it->second, current)) return std::nullopt;
        std::vector<std::pair<Key, wendrix::Rect>> out;
        for (const Key& k : order_) {
            const Frames& f = entries_.at(k);
            if (stayed(k, f, current)) out.emplace_back(k, f.before);
        }
        return out;
    }

    void clear() {
        entries_.clear();
        order_.clear();
        lost_ = false;
    }
    // A window of the batch is gone: it leaves the book, and the batch is no longer intact (a
    // restore still puts the others back).
    void forget(const Key& key) {
        if (entries_.erase(key) == 0) return;
        order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
        lost_ = true;
    }
    // The keys of the batch, in batch order.
    const std::vector<Key>& keys() const { return order_; }
    const std::unordered_map<Key, Frames, Hash>& entries() const { return entries_; }

private:
    static bool stayed(const Key& key, const Frames& f, const Current& current) {
        const auto c = current.find(key);
        return c != current.end() && Layout::sameFrame(c->second, f.placed);
    }

    std::unordered_map<Key, Frames, Hash> entries_;
    std::vector<Key> order_;
    // A window of the batch left it since it was recorded.
    bool lost_ = false;
};

} // namespace fenro
