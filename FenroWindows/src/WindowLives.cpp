#include "fenro/windows/WindowLives.h"

#include <vector>

namespace fenro {

using platform::Pid;
using platform::WindowNotice;
using platform::WindowRef;

WindowLives::WindowLives(platform::ManagedWindows& windows) : windows_(windows) {}

WindowLives::~WindowLives() = default;

void WindowLives::know(const AppWindow& window) {
    if (!window.ref) return;
    if (const auto it = known_.find(window.ref); it != known_.end()) {
        // A process not known then is learnt now; only two known processes tell two windows apart.
        if (it->second.pid == window.pid || window.pid == 0) return;
        if (it->second.pid == 0) {
            it->second.pid = window.pid;
            if (!it->second.watched) it->second.watched = watch(window);
            return;
        }
        end(window.ref);
    }
    known_[window.ref] = Known{window.pid, false};
    known_[window.ref].watched = watch(window);
}

bool WindowLives::watch(const AppWindow& window) {
    auto found = watches_.find(window.pid);
    if (found == watches_.end()) {
        // The watch lives no longer than this: its callback never outlives `this`.
        // The end of a window of this process: a later window of another process given its
        // number (told before this end came) goes on.
        auto made = windows_.watchWindows(window.pid, [this, pid = window.pid](WindowNotice notice, WindowRef ref) {
            if (notice != WindowNotice::destroyed) return;
            const auto it = known_.find(ref);
            if (it != known_.end() && it->second.pid != 0 && pid != 0 && it->second.pid != pid) return;
            end(ref);
        });
        if (!made) return false;
        found = watches_.emplace(window.pid, std::move(made)).first;
    }
    return found->second->watchWindow(window.ref, WindowNotice::destroyed);
}

bool WindowLives::same(const AppWindow& window) const {
    const auto it = known_.find(window.ref);
    return it != known_.end() && (it->second.pid == window.pid || it->second.pid == 0 || window.pid == 0);
}

bool WindowLives::watched(WindowRef window) const {
    const auto it = known_.find(window);
    return it != known_.end() && it->second.watched;
}

void WindowLives::end(WindowRef window) {
    const auto it = known_.find(window);
    if (it == known_.end()) return;
    const AppWindow ended{window, it->second.pid};
    known_.erase(it);
    // A listener may add or drop listeners while it is told: tell the ones there now, each if still there.
    const auto listeners = listeners_;
    std::vector<std::uint64_t> ids;
    for (const auto& [id, listener] : listeners->byId) ids.push_back(id);
    for (const std::uint64_t id : ids) {
        const auto l = listeners->byId.find(id);
        if (l == listeners->byId.end()) continue;
        const Ended copy = l->second;
        copy(ended);
    }
}

void WindowLives::endProcess(Pid pid) {
    std::vector<WindowRef> ending;
    for (const auto& [ref, life] : known_)
        if (life.pid == pid) ending.push_back(ref);
    for (const WindowRef ref : ending) end(ref);
    watches_.erase(pid);
}

void WindowLives::checkUnwatched() {
    std::vector<WindowRef> ending;
    for (const auto& [ref, life] : known_) {
        if (life.watched) continue;
        // Gone when it has no frame left; another's when the server names another process for it
        // (a window that names none is judged by its frame alone).
        if (!windows_.position(ref)) {
            ending.push_back(ref);
        } else if (life.pid != 0) {
            if (const auto owner = windows_.processOf(ref); owner && *owner != life.pid) ending.push_back(ref);
        }
    }
    for (const WindowRef ref : ending) end(ref);
}

platform::Subscription WindowLives::onEnded(Ended listener) {
    const std::uint64_t id = listeners_->next++;
    listeners_->byId.emplace(id, std::move(listener));
    return platform::Subscription([weak = std::weak_ptr<Listeners>(listeners_), id] {
        if (const auto listeners = weak.lock()) listeners->byId.erase(id);
    });
}

} // namespace fenro
