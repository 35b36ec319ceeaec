/*
 * Turns held modifier keys and pointer movement into throwing, moving or resizing a window. handle
 * takes one event and returns effects for the caller to carry out. Keys arm a gesture, enough
 * movement sends a Find, and the Window event that answers it engages the gesture. From then on
 * movement yields effects until a change of keys finishes it or another input puts the window
 * back. After a cancel or an unsuitable window the phase is ignored until the held keys change.
 */
#include "fenro/pointer/PointerGesture.h"

#include "fenro/layouts/Layout.h"
#include "fenro/pointer/Throw.h"

#include <algorithm>
#include <cmath>

namespace fenro {

PointerGesture::PointerGesture(PointerSettings settings, Desk desk_, Options options_, bool haptic_)
    : desk(std::move(desk_)), options(std::move(options_)), haptic(haptic_), settings_(std::move(settings)) {
    refreshLive();
}

void PointerGesture::setSettings(PointerSettings settings) {
    settings_ = std::move(settings);
    refreshLive();
}

void PointerGesture::setCustoms(std::vector<CustomLayout> customs) {
    customs_ = std::move(customs);
    refreshLive();
}

// live_ is derived from both settings_ and customs_, so each setter has to call this. It is
// emptied first so that slots no longer in use do not linger.
void PointerGesture::refreshLive() {
    live_ = {};
    for (const auto& [slot, ref] : settings_.liveSlots(customs_)) live_[slot.index()] = ref;
}

PointerGesture::Effects PointerGesture::handle(const Event& event) {
    Effects out;
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, Keys>) {
                keysStep(e.keys, e.time, out);
            } else if constexpr (std::is_same_v<E, Moved>) {
                // Stored before either step runs, because Find and the frame calculations read
                // pointer_.
                pointer_ = e.location;
                // A move that reports other keys than those held is handled as a key change, and
                // its delta is not used.
                if (e.keys == held_)
                    moveStep(e.delta, e.time, out);
                else
                    keysStep(e.keys, e.time, out);
            } else if constexpr (std::is_same_v<E, Window>) {
                // An answer that comes after the keys changed or the gesture was cancelled finds
                // another phase and is dropped.
                if (phase_.tag == Phase::Case::finding) windowStep(phase_.kind, e.start, out);
            } else {  // a key press, a mouse button or a cancel
                // Idle must stay idle: otherwise ordinary typing would leave the phase ignored.
                if (phase_.tag == Phase::Case::idle) return;
                putBackStep(out);
                phase_ = Phase::ignored();
            }
        },
        event);
    return out;
}

std::optional<PointerGesture::Kind> PointerGesture::kindFor(DragKeys keys) const {
    // The order settles ties: when gestures share the same keys, throwing wins over move and move
    // over resize.
    if (settings_.throwOn && keys == settings_.throwKeys) return Kind::throwing;
    if (settings_.moveOn && keys == settings_.moveKeys) return Kind::move;
    if (settings_.resizeOn && keys == settings_.resizeKeys) return Kind::resize;
    return std::nullopt;
}

void PointerGesture::keysStep(DragKeys keys, double time, Effects& out) {
    if (keys == held_) return;
    held_ = keys;
    const bool wasEngaged = phase_.tag == Phase::Case::engaged;
    // A change of keys completes an engaged gesture, and letting go of them is such a change. This
    // runs before phase_ is replaced, as finishStep reads the phase and kind.
    if (wasEngaged) finishStep(out);
    const auto kind = kindFor(keys);
    if (!kind) {
        phase_ = Phase::idle();
    } else if (wasEngaged) {
        // Another gesture's keys while engaged: it starts at once on the same window.
        phase_ = Phase::finding(*kind);
        out.push_back(Find{pointer_, *kind, true});
    } else {
        phase_ = Phase::armed(*kind);
        armedAt_ = time;
        travelled_ = 0;
    }
}

void PointerGesture::moveStep(wendrix::Point delta, double time, Effects& out) {
    switch (phase_.tag) {
    case Phase::Case::armed:
        // Movement before the delay has passed is not counted. After it, travelled_ adds up the
        // length of each delta, so moving back and forth counts as well.
        if (time - armedAt_ >= armDelay) {
            travelled_ += delta.length();
            if (travelled_ >= armDistance) {
                phase_ = Phase::finding(phase_.kind);
                out.push_back(Find{pointer_, phase_.kind, false});
            }
        }
        break;
    case Phase::Case::engaged:
        switch (phase_.kind) {
        case Kind::throwing:
            // A throw sums the deltas, whereas move and resize work from the start frame and the
            // whole way since from_, so rounding does not build up from event to event.
            vector_ = vector_ + delta;
            throwUpdate(out);
            break;
        case Kind::move:
            if (start_) out.push_back(MoveTo{PointerMove::movedFrame(start_->frame, from_, pointer_)});
            break;
        case Kind::resize:
            if (start_)
                out.push_back(ResizeTo{PointerMove::resizedFrame(corner_, start_->frame, from_, pointer_, minSize)});
            break;
        }
        break;
    case Phase::Case::finding:
    case Phase::Case::idle:
    case Phase::Case::ignored:
        break;
    }
}

void PointerGesture::windowStep(Kind kind, const std::optional<Start>& start, Effects& out) {
    if (!start || (kind == Kind::resize && !start->resizable)) {
        phase_ = Phase::ignored();
        return;
    }
    phase_ = Phase::engaged(kind);
    start_ = start;
    // The origin is where the pointer is when the answer arrives, so movement made during the
    // search does not make the window jump.
    from_ = pointer_;
    vector_ = {};
    lit_.reset();
    targetsShown_ = false;
    corner_ = PointerMove::corner(pointer_, start->frame);
    if (kind != Kind::throwing) return;

    const auto& displays = desk.displays;
    const auto under = std::find_if(displays.begin(), displays.end(),
                                    [&](const Display& d) { return d.frame.contains(pointer_); });
    if (under != displays.end()) {
        display_ = static_cast<int>(under - displays.begin());
    } else {
        // With the pointer on no display, the window's frame decides, and index 0 stands in when
        // that gives none either.
        display_ = static_cast<int>(Layout::bestDisplay(displays, start->frame).value_or(0));
    }
    if (settings_.showTargets) {
        targetsShown_ = true;
        out.push_back(ShowTargets{display_, pointer_});
    }
}

void PointerGesture::throwUpdate(Effects& out) {
    if (!start_) return;
    std::optional<Lit> next;
    // A ratio of zero or less counts as 1, which keeps the division below valid.
    const double ratio = pixelRatio > 0 ? pixelRatio : 1;
    if (const auto slot = Throw::slot(vector_.x / ratio, vector_.y / ratio))
        if (const auto& ref = live_[slot->index()]) next = Lit{*slot, *ref};
    // Effects go out only when the lit slot changes, so staying within one slot brings no repeated
    // preview or haptic.
    if (next == lit_) return;
    lit_ = std::move(next);
    if (!lit_) {
        out.push_back(Hide{});
        return;
    }
    out.push_back(Show{preview(lit_->ref), lit_->slot, lit_->ref});
    if (haptic) out.push_back(Haptic{});
}

std::optional<wendrix::Rect> PointerGesture::preview(const LayoutRef& ref) const {
    if (!start_ || display_ < 0) return std::nullopt;
    const auto frame = Throw::targetFrame(ref, static_cast<std::size_t>(display_), desk, options, customs_,
                                          start_->frame);
    if (!frame) return std::nullopt;
    // The inset is 8 at most and no more than a quarter of either side: a frame 20 wide gets 5 and
    // keeps a width of 10.
    const double inset = std::min({std::floor(frame->width / 4), std::floor(frame->height / 4), 8.0});
    return frame->insetBy(inset, inset);
}

void PointerGesture::finishStep(Effects& out) {
    if (phase_.tag != Phase::Case::engaged || !start_) return;
    if (phase_.kind == Kind::throwing) {
        // The preview and the targets are taken down before ThrowTo goes out.
        if (lit_) out.push_back(Hide{});
        if (targetsShown_) out.push_back(HideTargets{});
        if (lit_) out.push_back(ThrowTo{lit_->ref, display_});
    } else {
        out.push_back(Finished{start_->frame});
    }
    clearGesture();
}

// A throw has not moved the window yet, so only its preview and targets go away; move and resize
// send the starting frame back.
void PointerGesture::putBackStep(Effects& out) {
    if (phase_.tag == Phase::Case::engaged && start_) {
        if (phase_.kind == Kind::throwing) {
            if (lit_) out.push_back(Hide{});
            if (targetsShown_) out.push_back(HideTargets{});
        } else {
            out.push_back(PutBack{start_->frame});
        }
    }
    clearGesture();
}

// An empty start_ is what stops throwUpdate, preview and further move or resize effects. The
// remaining fields keep old values until windowStep sets them again.
void PointerGesture::clearGesture() {
    start_.reset();
    lit_.reset();
    vector_ = {};
    targetsShown_ = false;
}

} // namespace fenro
