#pragma once

#include "platform/ClickCounter.h"
#include "platform/InputMonitors.h"
#include "platform/InputSource.h"
#include "platform/OwnWindows.h"
#include "platform/sim/SimClock.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class SimDesktop;

// Mouse and keyboard input a test scripts. Every scripted event is stamped with the clock's
// time, goes through the button filter first (presses and releases; the filter sees every one
// but the left button's while the filter leaves that out, as an active filter in front of the
// event stream would) and then to the monitors of its scope. Pointer motion is held back by the barriers. With a desktop, the pointer it reports
// follows the script and its own windows decide which events go to this application.
class SimInput : public InputSource {
public:
    explicit SimInput(SimClock& clock, SimDesktop* desktop = nullptr);

    // ---- the script ----
    // A press or a release; whether it reached the application under the pointer.
    bool press(int button, wendrix::Point at);
    bool release(int button, wendrix::Point at);
    // A press made at `at` and heard only once the pointer had gone on to `heardAt` (a busy
    // program hears presses that way): the desktop reports the pointer at `heardAt`, and no
    // motion is heard before the press.
    bool pressHeardLate(int button, wendrix::Point at, wendrix::Point heardAt);
    // The same press as a desktop that reads the place of its presses when they happen tells it:
    // with the window that was topmost at `at` then, and how far that window had moved by the
    // time the press was heard (`windowMoved`, when the desktop says).
    bool pressHeardLateOn(int button, wendrix::Point at, wendrix::Point heardAt, std::int64_t window,
                          std::optional<wendrix::Point> windowMoved = std::nullopt);
    // Both, one after the other.
    bool click(int button, wendrix::Point at);
    // Moves the pointer (dragged while a button is held); where it ends after the barriers.
    wendrix::Point moveTo(wendrix::Point to);
    wendrix::Point moveBy(double dx, double dy);
    void setModifiers(wendrix::Shortcut::Modifiers modifiers);
    void keyDown(std::uint16_t keyCode);
    // A scroll at the pointer (`dx`, `dy` as the event's `scroll`; a wheel's step when
    // `wheelStep`); whether it reached the application under the pointer. Only the scroll tap
    // hears it.
    bool scroll(double dx, double dy, bool wheelStep = false);

    wendrix::Point pointer() const { return pointer_; }
    wendrix::Shortcut::Modifiers modifiers() const { return modifiers_; }

    // ---- the desktop's answers ----
    bool barriersSupported = true;
    bool refusesButtons = false;  // a filter with buttons is refused, as when another client holds them
    // Left presses go to the filter's `decideLeft`, as on a desktop that cannot wait for the
    // main thread; otherwise to `decide`, like every other button.
    bool leftOffMainThread = false;
    // How a scroll tap starts: taking, only listening (the desktop refused to take scrolls), or
    // not at all.
    ScrollTap scrollTapAnswer = ScrollTap::taking;
    ClickCounter counter;

    // ---- what happened ----
    const std::optional<ButtonFilter>& filter() const { return filter_; }
    const std::vector<Barrier>& barriers() const { return barriers_; }
    // The scroll tap running now and its keys.
    ScrollTap scrollTap() const { return scrollTap_; }
    wendrix::Shortcut::Modifiers scrollTapKeys() const { return scrollKeys_; }
    // Presses, releases and scrolls that reached applications, in order.
    const std::vector<InputEvent>& passed() const { return passed_; }
    std::size_t monitorCount() const { return monitors_.size(); }

    // ---- InputSource ----
    Subscription monitor(Scope scope, InputEvent::Mask types, Handler handler) override;
    std::uint32_t pressedButtons() override { return pressed_; }
    bool setButtonFilter(std::optional<ButtonFilter> filter) override;
    bool barriersAvailable() override { return barriersSupported; }
    bool setBarriers(const std::vector<Barrier>& barriers) override;
    ScrollTap startScrollTap(wendrix::Shortcut::Modifiers modifiers, Decide decide) override;
    void stopScrollTap() override;

private:
    InputEvent make(InputEvent::Type type, wendrix::Point at);
    bool button(InputEvent::Type type, int button, wendrix::Point at, std::optional<std::int64_t> window = std::nullopt,
                std::optional<wendrix::Point> windowMoved = std::nullopt);
    void deliver(const InputEvent& event);
    wendrix::Point blocked(wendrix::Point from, wendrix::Point to) const;

    SimClock& clock_;
    SimDesktop* desktop_;
    wendrix::Point pointer_;
    wendrix::Shortcut::Modifiers modifiers_;
    std::uint32_t pressed_ = 0;
    std::optional<ButtonFilter> filter_;
    std::vector<Barrier> barriers_;
    ScrollTap scrollTap_ = ScrollTap::none;
    wendrix::Shortcut::Modifiers scrollKeys_;
    Decide scrollDecide_;
    std::vector<InputEvent> passed_;
    InputMonitors monitors_;
};

} // namespace platform
