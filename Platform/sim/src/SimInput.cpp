/*
 * Turns simulated pointer, button, key and scroll actions into input events. A button action first
 * moves the pointer, which barriers may stop, then goes through the button filter and on to the
 * monitors. Scrolls go to the scroll tap instead and do not reach the monitors. Button and scroll
 * events that nobody takes are kept in passed_. The pointer, pressed buttons and modifiers carry
 * over from one action to the next and shape later events; a desktop, if given, is kept in step
 * with the pointer.
 */
#include "platform/sim/SimInput.h"

#include "platform/OwnTarget.h"
#include "platform/sim/SimDesktop.h"

#include <algorithm>

namespace platform {

SimInput::SimInput(SimClock& clock, SimDesktop* desktop) : clock_(clock), desktop_(desktop) {
    if (desktop_)
        if (auto p = desktop_->pointer()) pointer_ = *p;
}

InputEvent SimInput::make(InputEvent::Type type, wendrix::Point at) {
    InputEvent e;
    e.type = type;
    e.location = at;
    e.modifiers = modifiers_;
    e.time = clock_.monotonic().count();
    if (desktop_) e.toOwnWindow = goesToOwnWindow(*desktop_, e);
    return e;
}

bool SimInput::press(int button, wendrix::Point at) {
    moveTo(at);
    // Uses pointer_ rather than at, since a barrier may have stopped the move short.
    return this->button(InputEvent::Type::mouseDown, button, pointer_);
}

bool SimInput::pressHeardLate(int button, wendrix::Point at, wendrix::Point heardAt) {
    moveTo(at);
    // The pointer has moved on by the time the press is heard: the event carries at, while the
    // desktop's pointer is already at heardAt.
    pointer_ = heardAt;
    if (desktop_) desktop_->setPointer(heardAt);
    return this->button(InputEvent::Type::mouseDown, button, at);
}

bool SimInput::pressHeardLateOn(int button, wendrix::Point at, wendrix::Point heardAt, std::int64_t window,
                                std::optional<wendrix::Point> windowMoved) {
    moveTo(at);
    pointer_ = heardAt;
    if (desktop_) desktop_->setPointer(heardAt);
    return this->button(InputEvent::Type::mouseDown, button, at, window, windowMoved);
}

bool SimInput::release(int button, wendrix::Point at) {
    moveTo(at);
    return this->button(InputEvent::Type::mouseUp, button, pointer_);
}

bool SimInput::click(int button, wendrix::Point at) {
    const bool down = press(button, at);
    const bool up = release(button, at);
    return down && up;
}

bool SimInput::button(InputEvent::Type type, int button, wendrix::Point at, std::optional<std::int64_t> window,
                      std::optional<wendrix::Point> windowMoved) {
    InputEvent e = make(type, at);
    e.button = button;
    if (window) {
        e.window = window;
        e.windowMoved = windowMoved;
        // make() worked this out before the event had a window, so it is asked again.
        if (desktop_) e.toOwnWindow = goesToOwnWindow(*desktop_, e);
    }
    if (type == InputEvent::Type::mouseDown) {
        // The mask keeps the shift within 32 bits; button 33 would share the bit of button 1.
        pressed_ |= std::uint32_t{1} << (button & 31);
        e.clickCount = button == 0 ? counter.press(at, e.time) : 1;
    } else {
        pressed_ &= ~(std::uint32_t{1} << (button & 31));
    }
    bool swallowed = false;
    if (filter_) {
        // Buttons other than the left need only decide. The left one is offered only if the filter
        // asks for it, and goes to decideLeft when leftOffMainThread is set.
        if (button != 0) {
            if (filter_->decide) swallowed = filter_->decide(e);
        } else if (leftOffMainThread) {
            if (filter_->leftOffMainThread && filter_->decideLeft) swallowed = filter_->decideLeft(e);
        } else if (filter_->left && filter_->decide) {
            swallowed = filter_->decide(e);
        }
    }
    if (!swallowed) passed_.push_back(e);
    // Monitors hear a swallowed event too; only passed_ leaves it out.
    deliver(e);
    return !swallowed;
}

wendrix::Point SimInput::blocked(wendrix::Point from, wendrix::Point to) const {
    // y grows downward, and only upward moves can be stopped. With a barrier at y = 0 from x = 0
    // to 100, a move from (50, 10) to (50, -20) ends at (50, 0).
    if (to.y >= from.y) return to;
    for (const Barrier& b : barriers_) {
        const double lo = std::min(b.from.x, b.to.x), hi = std::max(b.from.x, b.to.x);
        // Upward across the line, at a point on it.
        if (from.y >= b.from.y && to.y < b.from.y && to.x >= lo && to.x <= hi) to.y = b.from.y;
    }
    return to;
}

wendrix::Point SimInput::moveTo(wendrix::Point to) {
    const wendrix::Point from = pointer_;
    to = blocked(from, to);
    if (to == from) return to;
    pointer_ = to;
    if (desktop_) desktop_->setPointer(to);
    InputEvent e = make(pressed_ ? InputEvent::Type::mouseDragged : InputEvent::Type::mouseMoved, to);
    e.movement = {to.x - from.x, to.y - from.y};
    deliver(e);
    return to;
}

wendrix::Point SimInput::moveBy(double dx, double dy) { return moveTo({pointer_.x + dx, pointer_.y + dy}); }

void SimInput::setModifiers(wendrix::Shortcut::Modifiers modifiers) {
    if (modifiers == modifiers_) return;
    modifiers_ = modifiers;
    deliver(make(InputEvent::Type::modifiersChanged, pointer_));
}

void SimInput::keyDown(std::uint16_t keyCode) {
    InputEvent e = make(InputEvent::Type::keyDown, pointer_);
    e.keyCode = keyCode;
    deliver(e);
}

bool SimInput::scroll(double dx, double dy, bool wheelStep) {
    InputEvent e = make(InputEvent::Type::scrollWheel, pointer_);
    e.scroll = {dx, dy};
    e.wheelStep = wheelStep;
    bool used = false;
    if (scrollTap_ != ScrollTap::none && scrollDecide_) {
        // The handler may end the tap while it runs.
        const Decide decide = scrollDecide_;
        // Worked out before decide runs, since decide may end the tap and reset these fields. The
        // modifiers must match exactly; otherwise decide still sees the scroll but its answer is
        // ignored.
        const bool taking = scrollTap_ == ScrollTap::taking && modifiers_ == scrollKeys_;
        used = decide(e) && taking;
    }
    if (!used) passed_.push_back(e);
    return !used;
}

InputSource::ScrollTap SimInput::startScrollTap(wendrix::Shortcut::Modifiers modifiers, Decide decide) {
    // Ends the running tap even if the new one is then refused.
    stopScrollTap();
    if (scrollTapAnswer == ScrollTap::none) return ScrollTap::none;
    scrollTap_ = scrollTapAnswer;
    scrollKeys_ = modifiers;
    scrollDecide_ = std::move(decide);
    return scrollTap_;
}

void SimInput::stopScrollTap() {
    scrollTap_ = ScrollTap::none;
    scrollKeys_ = {};
    scrollDecide_ = nullptr;
}

void SimInput::deliver(const InputEvent& event) { monitors_.deliver(event); }

Subscription SimInput::monitor(Scope scope, InputEvent::Mask types, Handler handler) {
    return monitors_.add(scope, types, std::move(handler));
}

bool SimInput::setButtonFilter(std::optional<ButtonFilter> filter) {
    // A refusal also removes the filter set before. A filter that names no buttons is accepted.
    if (filter && refusesButtons && !filter->buttons.empty()) {
        filter_.reset();
        return false;
    }
    filter_ = std::move(filter);
    return true;
}

bool SimInput::setBarriers(const std::vector<Barrier>& barriers) {
    if (!barriersSupported) {
        barriers_.clear();
        // Without support, only asking for no barriers succeeds.
        return barriers.empty();
    }
    barriers_ = barriers;
    return true;
}

} // namespace platform
