/*
 * Reports newly created windows through onWindow by holding one observer for each watched process.
 * When registration fails, watch tries again later on the main queue until its tries run out. Both
 * unwatch calls raise generation numbers, so a retry queued before them finds a different number
 * and gives up.
 */
#include "fenro/windows/NewWindowWatch.h"

namespace fenro {

using platform::Pid;
using platform::WindowNotice;
using platform::WindowRef;

NewWindowWatch::NewWindowWatch(platform::ManagedWindows& windows, platform::MainQueue& queue)
    : windows_(windows), queue_(queue), self_(std::make_shared<NewWindowWatch*>(this)) {}

NewWindowWatch::~NewWindowWatch() = default;

void NewWindowWatch::watch(Pid pid, int tries) {
    if (observers_.contains(pid)) return;
    if (!windows_.windowManagerPresent()) return;
    if (registerFor(pid)) return;
    if (tries <= 1) return;
    // The queued task may run after this object is gone; self_ goes with it, so lock() then fails
    // and the task does nothing.
    std::weak_ptr<NewWindowWatch*> weak = self_;
    const std::uint64_t generation = generations_[pid];
    queue_.after(retryDelay, [weak, pid, tries, generation] {
        const auto self = weak.lock();
        if (!self) return;
        NewWindowWatch& watch = **self;
        // Stopped in the meantime: the process stays unwatched.
        if (watch.generations_[pid] != generation) return;
        watch.watch(pid, tries - 1);
    });
}

bool NewWindowWatch::registerFor(Pid pid) {
    auto watch = windows_.watchWindows(pid, [this, pid](WindowNotice, WindowRef window) {
        const Pid owner = windows_.processOf(window).value_or(pid);
        if (onWindow) onWindow(AppWindow{window, owner});
    });
    if (!watch) return false;
    if (!watch->watchApplication(WindowNotice::created)) return false;
    observers_[pid] = std::move(watch);
    return true;
}

void NewWindowWatch::unwatch(Pid pid) {
    ++generations_[pid];
    observers_.erase(pid);
}

void NewWindowWatch::unwatchAll() {
    // Reaches each pending retry, because watch creates the pid's entry before it queues one.
    for (auto& [pid, generation] : generations_) ++generation;
    observers_.clear();
}

} // namespace fenro
