/*
 * Turns the reported phases of a window move into mouse events for the monitors: a start becomes
 * mouse down, a step a drag, an end mouse up. The window being moved, the last pointer and the
 * last frame are kept between calls, and steps or ends for another window are dropped.
 */
#include "platform/kwin/KWinInput.h"

#include <cmath>

namespace platform::kwin {

namespace {

bool near(wendrix::Point a, wendrix::Point b, double slack) { return std::abs(a.x - b.x) <= slack && std::abs(a.y - b.y) <= slack; }

} // namespace

Subscription KWinInput::monitor(Scope scope, InputEvent::Mask types, Handler handler) {
    return monitors_.add(scope, types, std::move(handler));
}

// Movement is counted from last_, so a caller builds the event before it updates last_: from (100,
// 100) to (110, 95) gives (10, -5). A start sets last_ first, so its movement is zero.
InputEvent KWinInput::event(InputEvent::Type type, wendrix::Point at) {
    InputEvent e;
    e.type = type;
    e.button = 0;
    e.location = at;
    e.movement = at - last_;
    e.time = clock_.monotonic().count();
    return e;
}

void KWinInput::take(const UserMove& move) {
    switch (move.phase) {
    // The end made up here carries the last step's own frame, so it can't pass for a cancelled
    // move.
    case UserMove::Phase::start: {
        // A start heard while another move runs (its end was never reported) ends that one first.
        if (moving_) take(UserMove{UserMove::Phase::end, *moving_, last_, lastFrame_.value_or(startFrame_)});
        moving_ = move.window;
        last_ = move.pointer;
        // Empty until the first step, so a move that ends without one sends no Escape.
        lastFrame_.reset();
        startFrame_ = move.frame;
        InputEvent down = event(InputEvent::Type::mouseDown, move.pointer);
        down.clickCount = 1;
        down.window = static_cast<std::int64_t>(move.window.id);
        monitors_.deliver(down);
        break;
    }
    case UserMove::Phase::step: {
        if (!moving_ || !(*moving_ == move.window)) return;
        const InputEvent dragged = event(InputEvent::Type::mouseDragged, move.pointer);
        last_ = move.pointer;
        lastFrame_ = move.frame;
        monitors_.deliver(dragged);
        break;
    }
    case UserMove::Phase::end: {
        if (!moving_ || !(*moving_ == move.window)) return;
        // KWin puts a window whose move was cancelled back where it started: the move ends
        // elsewhere than its last step had the window.
        if (lastFrame_ && !near(move.frame.origin(), lastFrame_->origin(), endSlack) && near(move.frame.origin(), startFrame_.origin(), endSlack)) {
            // Goes out before the mouse up, while the move still counts as running. A window
            // started at x 0, last stepped to x 300 and ended at x 0 comes here if endSlack is
            // under 300.
            InputEvent escape = event(InputEvent::Type::keyDown, move.pointer);
            escape.keyCode = escapeKeyCode;
            monitors_.deliver(escape);
        }
        const InputEvent up = event(InputEvent::Type::mouseUp, move.pointer);
        // Cleared before delivery, so a handler that calls back in finds no move running.
        moving_.reset();
        last_ = move.pointer;
        lastFrame_.reset();
        monitors_.deliver(up);
        break;
    }
    }
}

} // namespace platform::kwin
