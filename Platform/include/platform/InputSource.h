#pragma once

#include "platform/InputEvent.h"
#include "platform/Subscription.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/keys/Shortcut.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The mouse and the keyboard across the whole desktop: listen-only monitors, a filter that may
// take button presses away from other applications, a scroll tap, and barriers that hold the
// pointer back.
// Main thread, unless a member says otherwise.
class InputSource {
public:
    // A global monitor sees the events that go to other applications, a local one only those
    // that go to this application's own windows.
    enum class Scope { global, local };
    using Handler = std::function<void(const InputEvent&)>;
    // Decides one press or release; true takes it away from the application it was meant for.
    using Decide = std::function<bool(const InputEvent&)>;

    // A button pressed with exactly these modifier keys.
    struct ButtonGrab {
        int button = 0;
        wendrix::Shortcut::Modifiers modifiers;
        friend bool operator==(const ButtonGrab&, const ButtonGrab&) = default;
    };

    // What the button filter takes. Presses of `buttons` (never the left button) with exactly
    // their modifiers, and their releases, go to `decide` on the main thread; a desktop that
    // cannot hold a press until it is decided takes them all and tells `decide` afterwards.
    // Left presses and releases are decided too where the desktop can hold them for the main
    // thread, while `left` is set, by `decide`; where it cannot, while `leftOffMainThread` is set,
    // by `decideLeft`, which is then called on another thread and must not wait long for the
    // main thread (the pointer waits for its answer).
    struct ButtonFilter {
        std::vector<ButtonGrab> buttons;
        bool left = false;
        bool leftOffMainThread = false;
        Decide decide;
        Decide decideLeft;
    };

    // A line the pointer may cross downwards only, from `from` to `to` (the same y).
    struct Barrier {
        wendrix::Point from;
        wendrix::Point to;
        friend bool operator==(const Barrier&, const Barrier&) = default;
    };

    // How a scroll tap runs: taking the scrolls made with its keys away from the application
    // under the pointer, only listening (everything reaches its application), or not at all.
    enum class ScrollTap { none, taking, listening };

    virtual ~InputSource() = default;

    // Calls `handler` with every event of the types in `types` in the scope, until the
    // subscription ends. Listen-only: the events reach their applications anyway.
    virtual Subscription monitor(Scope scope, InputEvent::Mask types, Handler handler) = 0;
    // The mouse buttons held now, one bit per button number.
    virtual std::uint32_t pressedButtons() = 0;

    // Replaces the button filter (none: no filter). False when the desktop refused part of it
    // (another client holds the same button), in which case no filter is left.
    virtual bool setButtonFilter(std::optional<ButtonFilter> filter) = 0;

    // Starts the scroll tap, ending any earlier one: every scroll of the pointer goes to `decide`
    // on the main thread as a scroll-wheel event. Where the tap takes, a scroll made with exactly
    // `modifiers` held that `decide` answers true for does not reach the application under the
    // pointer; a desktop that cannot hold a scroll until it is decided takes every scroll made
    // with those keys. Where the desktop refuses to take them, the tap only listens.
    virtual ScrollTap startScrollTap(wendrix::Shortcut::Modifiers modifiers, Decide decide) = 0;
    // Ends the scroll tap; nothing when none runs.
    virtual void stopScrollTap() = 0;

    // Whether barriers can be made here at all.
    virtual bool barriersAvailable() = 0;
    // Replaces every barrier with `barriers` (empty: none); false when they could not be made.
    virtual bool setBarriers(const std::vector<Barrier>& barriers) = 0;
};

} // namespace platform
