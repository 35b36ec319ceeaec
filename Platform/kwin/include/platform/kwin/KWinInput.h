#pragma once

#include "platform/Clock.h"
#include "platform/InputMonitors.h"
#include "platform/InputSource.h"
#include "platform/WindowRef.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"

#include <cstdint>
#include <optional>

namespace platform::kwin {

// One moment of a window moved by the user with the pointer, as KWin's script reports it: the
// move's start, each of its steps and its end. The pointer and the frame are global, in the
// same space as the desktop's other frames.
struct UserMove {
    enum class Phase { start, step, end };
    Phase phase = Phase::step;
    WindowRef window;
    wendrix::Point pointer;
    wendrix::Rect frame;
    friend bool operator==(const UserMove&, const UserMove&) = default;
};

// The pointer of Plasma's Wayland session as far as a KWin script sees it: KWin tells a script
// when the user starts moving a window, each step of the move and its end, with the pointer
// where KWin has it, but not the pointer's buttons, its other moves, the keys or the wheel. A
// move reads here as the left button pressed on the window at its start, dragged at each step
// and let go at its end; a move KWin put back where it started (the user pressed Escape) is an
// Escape press before the release. Nothing else is ever heard: no filter can take a button, no
// scroll tap runs and no barrier can be made. Main thread.
class KWinInput final : public InputSource {
public:
    // The key code an Escape press is told by, as the drag watch hears it on X11.
    static constexpr std::uint16_t escapeKeyCode = 53;
    // How far (in points) the frame KWin ends a move with may lie from where its last step had
    // it and still be the same place.
    static constexpr double endSlack = 2;

    explicit KWinInput(Clock& clock) : clock_(clock) {}

    // Takes one report of a move.
    void take(const UserMove& move);

    Subscription monitor(Scope scope, InputEvent::Mask types, Handler handler) override;
    std::uint32_t pressedButtons() override { return moving_ ? 1u : 0u; }
    // Only the lack of a filter is accepted.
    bool setButtonFilter(std::optional<ButtonFilter> filter) override { return !filter.has_value(); }
    ScrollTap startScrollTap(wendrix::Shortcut::Modifiers, Decide) override { return ScrollTap::none; }
    void stopScrollTap() override {}
    bool barriersAvailable() override { return false; }
    bool setBarriers(const std::vector<Barrier>& barriers) override { return barriers.empty(); }

private:
    InputEvent event(InputEvent::Type type, wendrix::Point at);

    Clock& clock_;
    InputMonitors monitors_;
    // The move running now: its window, where its last step had the pointer and the window.
    std::optional<WindowRef> moving_;
    wendrix::Point last_;
    std::optional<wendrix::Rect> lastFrame_;
    wendrix::Rect startFrame_;
};

} // namespace platform::kwin
