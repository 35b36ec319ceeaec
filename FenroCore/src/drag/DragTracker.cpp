/*
 * Follows one window drag as a state machine: each event goes through handle, which updates the
 * phase and returns the effects for the caller to carry out. A press with a start leads to
 * pressedStep until the window's frame has moved far enough; then movingStep looks up the zone
 * under the pointer and shows, delays or hides a preview. The shown target is kept in shown_, and
 * releasing the button drops exactly that. A press with no start, a resize or a cancel is ignored
 * until the next press or release.
 */
#include "fenro/drag/DragTracker.h"

#include "fenro/layouts/Layout.h"
#include "fenro/drag/DragSnap.h"
#include "fenro/drag/Zones.h"
#include "wendrix/geometry/Rounding.h"

#include <algorithm>
#include <cmath>

namespace fenro {

using wendrix::Point;
using wendrix::Rect;
using wendrix::Size;

// Inherits the call operator of each lambda, so std::visit picks the handler by event type, and an
// event type with no handler fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

DragTracker::DragTracker(Desk desk_, DragSettings drag_, Options options_, SystemTiling system_)
    : desk(std::move(desk_)), drag(std::move(drag_)), options(std::move(options_)), system(system_) {}

DragTracker::Effects DragTracker::handle(const Event& event) {
    Effects out;
    std::visit(Overloaded{
                   [&](const Down& e) {
                       // A press clears what an unfinished drag left behind. The held keys stay,
                       // as they arrive in their own events and may have gone down before the
                       // press.
                       start_.reset();
                       known_.reset();
                       shown_.reset();
                       pending_.reset();
                       still_ = 0;
                       stillSince_.reset();
                       downAt_ = pointer_ = e.point;
                       if (e.start) {
                           start_ = e.start;
                           known_ = Known{e.start->frame, e.point};
                           phase_ = Phase::pressed;
                       } else {
                           phase_ = Phase::ignored;
                       }
                   },
                   [&](const Dragged& e) {
                       pointer_ = e.point;
                       if (phase_ == Phase::pressed)
                           pressedStep(e.point, e.frame, e.time, out);
                       else if (phase_ == Phase::moving)
                           movingStep(e.point, e.time, out);
                   },
                   [&](const Keys& e) {
                       held_ = e.keys;
                       if (phase_ == Phase::moving) movingStep(pointer_, e.time, out);
                   },
                   [&](const Tick& e) {
                       if (phase_ == Phase::moving) movingStep(pointer_, e.time, out);
                   },
                   [&](const Up& e) {
                       // A release during a shared edge's wait drops nothing, since shown_ is
                       // still empty.
                       if (phase_ == Phase::moving && shown_) {
                           out.push_back(Hide{});
                           out.push_back(Drop{shown_->command, shown_->hit.zone, shown_->hit.display, e.point,
                                              shown_->target});
                       }
                       reset();
                   },
                   [&](const Cancel&) {
                       if (phase_ != Phase::pressed && phase_ != Phase::moving) return;
                       phase_ = Phase::ignored;
                       if (shown_) out.push_back(Hide{});
                       shown_.reset();
                       pending_.reset();
                   },
               },
               event);
    return out;
}

void DragTracker::reset() {
    phase_ = Phase::idle;
    start_.reset();
    known_.reset();
    shown_.reset();
    pending_.reset();
    still_ = 0;
    stillSince_.reset();
}

void DragTracker::pressedStep(Point p, const std::optional<Rect>& frame, double t, Effects& out) {
    if (!start_ || !frame) return;
    const Rect& f = *frame;
    const Rect& s = start_->frame;
    auto sized = [&](const wendrix::Size& size) {
        return std::abs(f.width - size.width) <= resizeTolerance && std::abs(f.height - size.height) <= resizeTolerance;
    };
    // Size is tested before movement because resizing from the left or top edge shifts the origin
    // too and would pass for a move. A match with keptSize counts as unchanged as well.
    if (!sized(s.size()) && !(start_->keptSize && sized(*start_->keptSize))) {
        phase_ = Phase::ignored;  // the window is being resized
        return;
    }
    if (std::hypot(f.x - s.x, f.y - s.y) >= moveThreshold) {
        phase_ = Phase::moving;
        known_ = Known{f, p};
        const auto& restore = start_->restoreSize;
        if (drag.on && drag.restoreOnDragAway && restore &&
            (std::abs(restore->width - f.width) >= 1 || std::abs(restore->height - f.height) >= 1)) {
            const Rect u = unsnapFrame(f, *restore, p, Hold{start_->frame, downAt_});
            known_ = Known{u, p};
            out.push_back(Unsnap{u});
        }
        movingStep(p, t, out);
        return;
    }
    // A press on something that drags without moving the window (a control in a title bar):
    // give up after enough moves away from the press, over long enough for a busy window manager
    // to have started moving a window pressed on its title bar.
    if (p.distance(downAt_) < stillDistance) return;
    if (!stillSince_) stillSince_ = t;
    // Both conditions must hold, the count of far moves and the time since the first of them, so
    // neither a quick burst nor one late move is enough.
    if (++still_ >= stillLimit && t - *stillSince_ >= stillPatience) phase_ = Phase::ignored;
}

void DragTracker::movingStep(Point p, double t, Effects& out) {
    const bool gateOpen = drag.on && held_.contains(drag.keys) &&
                          !(held_.contains(DragKeys::option()) && system.optionDrag);
    if (!gateOpen) return noZoneStep(out);

    const auto hit = Zones::hit(desk.displays, drag, system.edgeDrag, system.topDrag, p);
    if (!hit || shelfDisplays.contains(hit->display)) return noZoneStep(out);
    const auto command = Zones::command(hit->zone, hit->display, drag, desk.displays, hit->along);
    if (!command) return noZoneStep(out);

    const bool alreadyShown = shown_ && shown_->hit.zone == hit->zone && shown_->hit.display == hit->display;
    if (hit->shared && !alreadyShown) {
        // A new shared zone starts its own wait and hides the old preview at once. Wait names the
        // time at which a further event is needed, as a pointer at rest sends no moves.
        if (!pending_ || pending_->hit.zone != hit->zone || pending_->hit.display != hit->display) {
            pending_ = Pending{*hit, t};
            if (shown_) {
                shown_.reset();
                out.push_back(Hide{});
            }
            out.push_back(Wait{t + showDelay});
            return;
        }
        // Compared the way the wait time was computed, so a tick at exactly that time shows.
        if (t < pending_->since + showDelay) return;
    }
    pending_.reset();
    showStep(*hit, *command, out);
}

void DragTracker::noZoneStep(Effects& out) {
    pending_.reset();
    if (shown_) {
        shown_.reset();
        out.push_back(Hide{});
    }
}

void DragTracker::showStep(const ZoneHit& hit, Command command, Effects& out) {
    Rect base;
    // Estimates where the window is now by shifting the last known frame by the pointer's travel
    // since: a frame at x 100, with the pointer gone from 300 to 340, gives x 140.
    if (known_)
        base = known_->frame.offsetBy(pointer_.x - known_->pointer.x, pointer_.y - known_->pointer.y);
    else if (start_)
        base = start_->frame;

    auto target = Layout::frameOnDisplay(command, static_cast<std::size_t>(hit.display), desk.displays, desk.stageStrip, options, base);
    if (!target) return noZoneStep(out);
    if (hit.zone == Zone::top && drag.topNoGap) *target = DragSnap::liftedToTop(*target, hit.display, desk, options);

    if (shown_ && shown_->hit.zone == hit.zone && shown_->hit.display == hit.display && shown_->command == command &&
        shown_->target == *target) {
        // Only the hit is refreshed, so moving along a zone with the same target does not repeat
        // Show or Haptic.
        shown_->hit = hit;
        return;
    }
    shown_ = Shown{hit, command, *target};
    out.push_back(Show{DragSnap::previewRect(*target), *target, command, hit.zone});
    if (drag.haptic) out.push_back(Haptic{});
}

Rect DragTracker::unsnapFrame(const Rect& f, Size s, Point p, const std::optional<Hold>& hold) {
    // Keeps the pointer at the same fraction of the width: in a frame at 0,0 sized 1000 by 800, a
    // pointer at 250,20 and a new size of 500 by 400 give x 250 - 125 = 125 with the top kept. A
    // pointer at y 600 is below the new height, so the top becomes 600 - 200 = 400.
    if (f.contains(p)) {
        const double k = (p.x - f.minX()) / f.width;
        const double y = p.y - f.minY() < s.height ? f.minY() : p.y - s.height / 2;
        return Rect{wendrix::roundHalfAway(p.x - s.width * k), wendrix::roundHalfAway(y), s.width, s.height};
    }
    if (hold && hold->frame.contains(hold->at)) {
        // The press point lies inside this frame, so the inner call takes the first branch and
        // cannot recurse again.
        const Rect held = unsnapFrame(hold->frame, s, hold->at);
        return Rect{wendrix::roundHalfAway(held.x + p.x - hold->at.x), wendrix::roundHalfAway(held.y + p.y - hold->at.y), s.width,
                    s.height};
    }
    // With no usable grip the window is centred across the pointer, which lands holdDepth below
    // the top, or at half height for a short window.
    const double depth = std::min(holdDepth, s.height / 2);
    return Rect{wendrix::roundHalfAway(p.x - s.width / 2), wendrix::roundHalfAway(p.y - depth), s.width, s.height};
}

} // namespace fenro
