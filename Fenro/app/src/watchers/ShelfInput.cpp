#include "fenro/app/watchers/ShelfInput.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/controller/shelf/ShelfEngine.h"

namespace fenro {

namespace {

using Type = platform::InputEvent::Type;
using ScrollTap = platform::InputSource::ScrollTap;

} // namespace

ShelfInput::ShelfInput(Services services) : services_(services) {}

ShelfInput::~ShelfInput() {
    cancelEnd();
    removeTap();
}

void ShelfInput::setEnabled(bool on) {
    if (on) {
        if (keys_.active()) return;
        // The keys pressed over other applications' windows and over our own.
        const auto types = platform::InputEvent::bit(Type::modifiersChanged);
        auto handler = [this](const platform::InputEvent& e) { keysChanged(e.modifiers); };
        keys_ = services_.input.monitor(platform::InputSource::Scope::global, types, handler);
        ownKeys_ = services_.input.monitor(platform::InputSource::Scope::local, types, handler);
        return;
    }
    if (!keys_.active()) return;
    keysChanged({});
    keys_.cancel();
    ownKeys_.cancel();
}

void ShelfInput::keysChanged(wendrix::Shortcut::Modifiers keys) {
    if (!model_) return;
    if (keys == model_->settings().shelf.swipeKeys && model_->shelf()) {
        const bool held = !model_->paused();
        if (held_ == held) return;
        held_ = held;
        if (held) {
            createTap();
        } else {
            endSwipe(now());
            removeTap();
        }
        return;
    }
    if (!held_) return;
    held_ = false;
    endSwipe(now());
    removeTap();
}

bool ShelfInput::scrolled(const platform::InputEvent& event) {
    if (!model_ || !held_) return false;
    ShelfEngine* engine = model_->shelf();
    if (!engine) return false;
    if (!display_) {
        // The display under the pointer, else the first; it must have a shelf.
        const DisplaySnapshot screens = model_->shelfControl().shelfScreens();
        std::size_t index = 0;
        for (std::size_t i = 0; i < screens.desk.displays.size(); ++i) {
            if (screens.desk.displays[i].frame.contains(event.location)) {
                index = i;
                break;
            }
        }
        if (index < screens.identifiers.size() && engine->state().sets.contains(screens.identifiers[index]))
            display_ = screens.identifiers[index];
        // Nothing scrolls until the gesture reaches a display with a shelf.
        if (!display_) return true;
    }
    if (const auto step = swipe_.add(event.scroll.x, event.scroll.y, event.time)) engine->swipe(*display_, *step);
    cancelEnd();
    // A wheel's steps come as far apart as the hand turns it: they end no gesture, and the shelf
    // settles when the keys are let go.
    if (event.wheelStep) return true;
    // Fingers on a pad: the gesture ends when no scroll follows soon. They left the pad at this
    // scroll, not when the wait ran out: the spring takes the velocity they had then.
    const double left = event.time;
    end_ = services_.queue.after(gestureEnd, [this, left] {
        end_.reset();
        endSwipe(left);
    });
    return true;
}

void ShelfInput::endSwipe(double time) {
    cancelEnd();
    if (display_ && swipe_.engaged && model_)
        if (ShelfEngine* engine = model_->shelf()) engine->swipeEnded(*display_, swipe_.velocity(time));
    swipe_.reset();
    display_.reset();
}

void ShelfInput::createTap() {
    if (tap_ != ScrollTap::none || !model_) return;
    tap_ = services_.input.startScrollTap(model_->settings().shelf.swipeKeys,
                                          [this](const platform::InputEvent& e) { return scrolled(e); });
    listenOnly_ = tap_ != ScrollTap::taking;
    // The keys are still followed; the next press of the swipe keys tries again.
    if (tap_ == ScrollTap::none) model_->log("shelf swipe tap not created");
}

void ShelfInput::removeTap() {
    if (tap_ == ScrollTap::none) return;
    services_.input.stopScrollTap();
    tap_ = ScrollTap::none;
}

void ShelfInput::cancelEnd() {
    if (end_) services_.queue.cancel(*end_);
    end_.reset();
}

} // namespace fenro
