#include "X11WindowWatches.h"

#include <algorithm>

namespace platform::x11 {

class X11WindowWatches::Observer : public WindowWatch {
public:
    Observer(std::weak_ptr<X11WindowWatches> owner, std::uint64_t id) : owner_(std::move(owner)), id_(id) {}
    ~Observer() override {
        if (auto o = owner_.lock()) o->drop(id_);
    }
    bool add(Element element, WindowNotice notice) override {
        auto o = owner_.lock();
        return o && o->add(id_, element, notice);
    }

private:
    std::weak_ptr<X11WindowWatches> owner_;
    std::uint64_t id_;
};

std::unique_ptr<WindowWatch> X11WindowWatches::make(Pid pid, WindowWatch::Callback callback) {
    std::lock_guard lock(mutex_);
    const auto id = next_++;
    entries_.emplace(id, Entry{pid, std::move(callback), {}});
    ++count_;
    return std::make_unique<Observer>(weak_from_this(), id);
}

bool X11WindowWatches::add(std::uint64_t id, Element element, WindowNotice notice) {
    if (!element) return false;
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    if (it == entries_.end()) return false;
    auto& list = it->second.registered;
    if (std::find(list.begin(), list.end(), std::pair{element, notice}) == list.end()) list.emplace_back(element, notice);
    return true;
}

void X11WindowWatches::drop(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    if (entries_.erase(id)) --count_;
}

void X11WindowWatches::deliver(Pid pid, Element on, WindowNotice notice, Element element) {
    std::vector<std::uint64_t> told;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, e] : entries_)
            if (e.pid == pid &&
                std::find(e.registered.begin(), e.registered.end(), std::pair{on, notice}) != e.registered.end())
                told.push_back(id);
    }
    // Each callback is looked up again: an earlier one may have dropped a later observer.
    for (std::uint64_t id : told) {
        WindowWatch::Callback callback;
        {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(id);
            if (it == entries_.end()) continue;
            callback = it->second.callback;
        }
        if (callback) callback(notice, element);
    }
}

} // namespace platform::x11
