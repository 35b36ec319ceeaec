/*
 * Keeps a table of watches by id and calls back those registered for a notice. Each watch handed
 * out is an Observer that knows only its id and a weak pointer to the table: registering goes
 * through add, and destroying it through drop. One mutex guards the table, and it is released
 * while callbacks run. The count of geometry registrations moves along with the lists.
 */
#include "X11WindowWatches.h"

#include <algorithm>

namespace platform::x11 {

class X11WindowWatches::Observer : public WindowWatch {
public:
    Observer(std::weak_ptr<X11WindowWatches> owner, std::uint64_t id) : owner_(std::move(owner)), id_(id) {}
    ~Observer() override {
        if (auto o = owner_.lock()) o->drop(id_);
    }
    bool watchApplication(WindowNotice notice) override {
        // Only these two belong to a whole application; watchWindow refuses exactly them, and a
        // null window too, since null is the key for the application's own.
        if (notice != WindowNotice::created && notice != WindowNotice::focusChanged) return false;
        auto o = owner_.lock();
        return o && o->add(id_, WindowRef{}, notice);
    }
    bool watchWindow(WindowRef window, WindowNotice notice) override {
        if (!window || notice == WindowNotice::created || notice == WindowNotice::focusChanged) return false;
        auto o = owner_.lock();
        return o && o->add(id_, window, notice);
    }

private:
    std::weak_ptr<X11WindowWatches> owner_;
    std::uint64_t id_;
};

std::unique_ptr<WindowWatch> X11WindowWatches::make(Pid pid, WindowWatch::Callback callback) {
    std::lock_guard lock(mutex_);
    const auto id = next_++;
    entries_.emplace(id, Entry{pid, std::move(callback), {}});
    // Needs this object to be held by a shared_ptr; otherwise the weak pointer is empty and each
    // registration fails.
    return std::make_unique<Observer>(weak_from_this(), id);
}

// The application's own notices are kept under a null window.
bool X11WindowWatches::add(std::uint64_t id, WindowRef window, WindowNotice notice) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    if (it == entries_.end()) return false;
    auto& list = it->second.registered;
    // Registering twice succeeds but is kept and counted once, so that drop subtracts exactly what
    // was added.
    if (std::find(list.begin(), list.end(), std::pair{window, notice}) == list.end()) {
        list.emplace_back(window, notice);
        if (isGeometry(notice)) ++geometry_;
    }
    return true;
}

void X11WindowWatches::drop(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(id);
    if (it == entries_.end()) return;
    geometry_ -= static_cast<int>(std::count_if(it->second.registered.begin(), it->second.registered.end(),
                                                [](const auto& r) { return isGeometry(r.second); }));
    entries_.erase(it);
}

// Collects ids under the lock and calls without it, because a callback that makes or drops a watch
// locks the same mutex.
void X11WindowWatches::deliver(Pid pid, WindowRef on, WindowNotice notice, WindowRef window) {
    std::vector<std::uint64_t> told;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, e] : entries_)
            if (e.pid == pid &&
                std::find(e.registered.begin(), e.registered.end(), std::pair{on, notice}) != e.registered.end())
                told.push_back(id);
    }
    // Each callback is looked up again: an earlier one may have dropped a later watch.
    for (std::uint64_t id : told) {
        WindowWatch::Callback callback;
        {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(id);
            if (it == entries_.end()) continue;
            // A copy, so the callback stays alive even if it drops its own watch.
            callback = it->second.callback;
        }
        if (callback) callback(notice, window);
    }
}

} // namespace platform::x11
