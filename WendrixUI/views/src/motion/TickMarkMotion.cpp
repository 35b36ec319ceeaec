/*
 * Carries a tick mark from one state to another as a progress from 0 to 1, calling the owner's
 * frame function at each step so that it can repaint.
 */
#include "wendrix/views/motion/TickMarkMotion.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/motion/Motion.h"

namespace wendrix {

TickMarkMotion::~TickMarkMotion() {
    // The callbacks use this object directly, so the run has to end with it.
    if (run_) Animator::shared().stop(*run_);
}

Animation TickMarkMotion::animation(bool reduce) { return Motion::springAnimation(reduce); }

void TickMarkMotion::moveTo(TickState state, bool reduce, bool still, std::function<void()> frame) {
    // Asking again for the state already headed for leaves a move under way undisturbed, and frame
    // is not called.
    if (state == to_) return;
    if (run_) Animator::shared().stop(*run_);
    run_.reset();
    // From what shows most now.
    from_ = progress_ < 0.5 ? from_ : to_;
    to_ = state;
    if (still) {
        progress_ = 1;
        if (frame) frame();
        return;
    }
    progress_ = 0;
    run_ = Animator::shared().start(
        animation(reduce), 0, 1,
        [this, frame](double p) {
            progress_ = p;
            if (frame) frame();
        },
        [this] { run_.reset(); });
}

} // namespace wendrix
