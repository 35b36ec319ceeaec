#pragma once

#include "fenro/windows/AppWindow.h"
#include "platform/WindowWatch.h"
#include "platform/ManagedWindows.h"
#include "platform/MainQueue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace fenro {

// Tells about the windows other applications create: one window watch per watched
// process, registered for window creation, each new window handed to `onWindow`. A registration
// that fails is tried again half a second later while tries remain. Main thread only.
class NewWindowWatch {
public:
    static constexpr double retryDelay = 0.5;

    NewWindowWatch(platform::ManagedWindows& windows, platform::MainQueue& queue);
    ~NewWindowWatch();
    NewWindowWatch(const NewWindowWatch&) = delete;
    NewWindowWatch& operator=(const NewWindowWatch&) = delete;

    // Called with every window a watched process creates, whatever its kind.
    std::function<void(const AppWindow&)> onWindow;

    // Starts watching the process, with `tries` attempts in all; nothing when it is watched already
    // or no window manager answers.
    void watch(platform::Pid pid, int tries);
    // Stops watching the process; a retry still pending for it does nothing.
    void unwatch(platform::Pid pid);
    void unwatchAll();
    bool watching(platform::Pid pid) const { return observers_.contains(pid); }

private:
    bool registerFor(platform::Pid pid);

    platform::ManagedWindows& windows_;
    platform::MainQueue& queue_;
    std::map<platform::Pid, std::unique_ptr<platform::WindowWatch>> observers_;
    // Moved on by every unwatch of the process, so that a retry scheduled before it is stale.
    std::map<platform::Pid, std::uint64_t> generations_;
    std::shared_ptr<NewWindowWatch*> self_;
};

} // namespace fenro
