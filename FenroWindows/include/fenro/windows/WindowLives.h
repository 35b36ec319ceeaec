#pragma once

#include "fenro/windows/AppWindow.h"
#include "platform/ManagedWindows.h"
#include "platform/Subscription.h"
#include "platform/WindowRef.h"
#include "platform/WindowWatch.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

namespace fenro {

// The other applications' windows the controller keeps something for, each known by its number
// and its life. The X server gives a closed window's number to a later window, so a number alone
// does not say which window it is: every window known here is watched for its end, and at its end
// every listener hears it at once and drops what it kept for it. A window met under a known number
// but of another process is a new life: the old one's end is told first, so the new window starts
// with nothing. Where a window's end cannot be watched, a change of the desktop's window list
// (`checkUnwatched`) finds it gone. Main thread only.
class WindowLives {
public:
    using Ended = std::function<void(const AppWindow&)>;

    explicit WindowLives(platform::ManagedWindows& windows);
    ~WindowLives();
    WindowLives(const WindowLives&) = delete;
    WindowLives& operator=(const WindowLives&) = delete;

    // Starts knowing the window and watching for its end; a window known already stays as it is.
    // Under a number known for another process, the earlier window ends first (a process of 0,
    // not known, is taken as the same).
    void know(const AppWindow& window);
    // Whether the window is still the one known under its number: known, of the same process (or
    // one not known), and not ended since.
    bool same(const AppWindow& window) const;
    bool known(platform::WindowRef window) const { return known_.contains(window); }
    // Whether the window's end is watched (else only `checkUnwatched` finds it).
    bool watched(platform::WindowRef window) const;
    std::size_t size() const { return known_.size(); }

    // The window is gone: forgotten, and every listener told once. Nothing for an unknown window.
    void end(platform::WindowRef window);
    // The process is gone: each of its known windows ends.
    void endProcess(platform::Pid pid);
    // Reads each known window whose end is not watched and ends those gone or owned by another
    // process now. For a change of the desktop's window list.
    void checkUnwatched();

    // Told of every window that ends, in the order the listeners were added; dropping the
    // subscription stops it (also after this is gone).
    platform::Subscription onEnded(Ended listener);

private:
    struct Listeners {
        std::map<std::uint64_t, Ended> byId;
        std::uint64_t next = 1;
    };
    struct Known {
        platform::Pid pid = 0;
        bool watched = false;
    };

    // Registers the window's end on its process's watch; false when it cannot.
    bool watch(const AppWindow& window);

    platform::ManagedWindows& windows_;
    std::unordered_map<platform::WindowRef, Known> known_;
    std::map<platform::Pid, std::unique_ptr<platform::WindowWatch>> watches_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

} // namespace fenro
