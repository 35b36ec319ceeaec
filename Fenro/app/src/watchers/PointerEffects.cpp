/*
 * Carries out the effects that a PointerGesture asks for: it finds the window under the pointer,
 * moves, resizes or throws it, and shows the targets and the preview. Effects come in through run,
 * and a Find feeds its answer back into the gesture, whose reply runs through the same path.
 * Between engage and the end of the gesture, target_ names the held window; afterwards last_ keeps
 * it, so that a following gesture can take it up again. Frames are thinned out through pending_, a
 * timer and the wait for the window's answer. Callbacks that fire later hold a weak pointer and do
 * nothing once the object is gone.
 */
#include "fenro/app/watchers/PointerEffects.h"

#include "fenro/controller/model/RectText.h"
#include "fenro/windows/WindowList.h"
#include "platform/SystemServices.h"

#include <chrono>

namespace fenro {

namespace {
// Joins several lambdas into one visitor, so std::visit picks the body by the effect's type. There
// is no catch-all, so an effect type that no lambda accepts fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} deduce the lambda types, which cannot be spelled out; C++17 needs this
// guide for an aggregate.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
} // namespace

// Empty both when no running application has this pid and when the application has no id.
std::optional<std::string> PointerEffects::appIdOf(platform::Pid pid) const {
    const auto app = services_.layer.apps.runningApplication(pid);
    return app ? app->appId : std::nullopt;
}

// targets_ is built from the member services_, as the parameter has been moved from by then;
// services_ must therefore be declared before targets_.
PointerEffects::PointerEffects(Services services, PointerGesture& gesture)
    : services_(std::move(services)), gesture_(gesture), targets_(&services_.screens, services_.stacking) {
    lookup = [this](wendrix::Point point) { return WindowMover::under(services_.layer, point); };
    // Windows of our own process do not count, so a point covered by nothing but them is still
    // empty.
    emptyAt = [this](wendrix::Point point) {
        const platform::Pid own = services_.layer.apps.ownPid();
        for (const auto& entry : WindowList::entriesAt(services_.layer, point))
            if (entry.pid != own) return false;
        return true;
    };
}

PointerEffects::~PointerEffects() {
    // The timer is the one callback cancelled here; the whenSettled ones find their weak pointer
    // expired.
    if (flush_) services_.queue.cancel(*flush_);
}

// Without a model the answer is true, so nothing is animated.
bool PointerEffects::reduceMotion() const {
    return !model_ || !model_->settings().drag.motion || model_->systemServices().reduceMotion();
}

void PointerEffects::setModel(FenroModel* model) {
    model_ = model;
    // Assigning drops the subscription to the previous model; a null model leaves an empty one.
    endedWatch_ = model ? model->lives().onEnded([this](const AppWindow& window) { windowEnded(window); }) : platform::Subscription{};
}

void PointerEffects::windowEnded(const AppWindow& window) {
    auto names = [&](const std::optional<Target>& t) {
        const auto* other = t ? std::get_if<Target::Other>(&t->value) : nullptr;
        return other && other->window == window;
    };
    // Nothing is written to, put back or recorded for it any more.
    if (names(target_)) target_.reset();
    // A later Find that asks for the same window then gets no start, rather than a window that has
    // gone.
    if (names(last_)) last_.reset();
}

// The motion choice is read once, so one batch is animated alike. The model is tested again before
// each effect, because an effect can call out to code that clears it.
void PointerEffects::run(const PointerGesture::Effects& effects) {
    if (!model_) return;
    const bool reduce = reduceMotion();
    for (const auto& effect : effects) {
        if (!model_) return;
        runOne(effect, reduce);
    }
}

void PointerEffects::runOne(const PointerGesture::Effect& effect, bool reduce) {
    std::visit(Overloaded{
                   [&](const PointerGesture::Find& e) { find(e); },
                   [&](const PointerGesture::ShowTargets& e) { showTargets(e, reduce); },
                   [&](const PointerGesture::Show& e) { show(e, reduce); },
                   [&](const PointerGesture::MoveTo& e) { queueWrite(e.frame); },
                   [&](const PointerGesture::ResizeTo& e) { queueWrite(e.frame); },
                   [&](const PointerGesture::ThrowTo& e) { throwTo(e); },
                   [&](const PointerGesture::PutBack& e) {
                       // The frame replaces any waiting one and goes out at once, past both the
                       // interval and a write still unanswered. Dropping target_ afterwards means
                       // that a following finished records no placement.
                       pending_ = e.frame;
                       write(true);
                       target_.reset();
                   },
                   [&](const PointerGesture::Finished& e) { finished(e.from); },
                   [&](const PointerGesture::Hide&) {
                       targets_.state().setLit(std::nullopt);
                       services_.preview.hide(reduce);
                   },
                   [&](const PointerGesture::HideTargets&) {
                       if (targets_.panel() && targets_.shown()) targets_.hide(reduce);
                   },
                   [&](const PointerGesture::Haptic&) { model_->systemServices().haptic(); },
               },
               effect);
}

void PointerEffects::find(const PointerGesture::Find& e) {
    const std::optional<Target> on = e.same ? last_ : targetAt(e.at, e.kind);
    const auto start = engage(on);
    // This runs nested: the gesture's reply is carried out before the rest of the batch that held
    // the Find.
    run(gesture_.handle(PointerGesture::Window{start}));
}

// Picks the window for a gesture without taking hold of it; engage does that. One of our own
// windows is accepted at once, while another application's window must pass every test below. A
// throw over an empty spot falls back to the front window.
std::optional<PointerEffects::Target> PointerEffects::targetAt(wendrix::Point point, PointerGesture::Kind kind) {
    target_.reset();
    FenroModel& model = *model_;
    const WindowLayer& layer = services_.layer;
    const auto under = lookup ? lookup(point) : std::nullopt;
    if (under) {
        if (const auto* own = under->own()) return Target{Target::Own{own->window.id, own->window.number}};
        const auto& other = *under->other();
        const AppWindow& w = other.window;
        if (!model.commands().mayDrag(w.pid, appIdOf(w.pid))) return std::nullopt;
        if (WindowMover::isFullScreen(layer, w.ref)) {
            // A throw is told why nothing happens; other kinds of gesture just find no window.
            if (kind == PointerGesture::Kind::throwing) model.refuseFullScreen(WindowMover::frame(layer, w));
            return std::nullopt;
        }
        if (WindowMover::kind(layer, w.ref) != platform::WindowKind::normal) return std::nullopt;
        if (!WindowMover::movable(layer, w.ref, w.pid)) return std::nullopt;
        return Target{Target::Other{w, other.number}};
    }
    if (kind != PointerGesture::Kind::throwing || !emptyAt || !emptyAt(point)) return std::nullopt;
    const auto front = model.commands().frontWindowForPointer();
    if (!front) return std::nullopt;
    // This target has no window number, so show passes none to the preview.
    return Target{Target::Other{*front, std::nullopt}};
}

// Takes hold of the window and resets the state of the previous gesture. target_ stays empty
// unless the window's frame could be read, and the later steps rely on that.
std::optional<PointerGesture::Start> PointerEffects::engage(const std::optional<Target>& on) {
    target_.reset();
    if (!model_ || !on) return std::nullopt;
    FenroModel& model = *model_;
    const WindowLayer& layer = services_.layer;
    std::optional<wendrix::Rect> frame;
    bool resizable = true;
    if (const auto* own = std::get_if<Target::Own>(&on->value)) {
        const auto window = layer.own.ownWindow(own->id);
        if (!window) return std::nullopt;
        frame = window->frame;
        gesture_.options = model.settings().layout;
    } else {
        const auto& other = std::get<Target::Other>(on->value);
        frame = WindowMover::frame(layer, other.window);
        if (!frame) return std::nullopt;
        resizable = WindowMover::isResizableNormal(layer, other.window.ref);
        gesture_.options = model.commands().layoutOptions(other.window.pid);
    }
    target_ = on;
    if (const auto* other = std::get_if<Target::Other>(&on->value)) model.lives().know(other->window);
    // Answers to writes of an earlier gesture carry the old number and are ignored, so they cannot
    // clear writing_ or change the interval of this one.
    ++gestureNumber_;
    writing_ = false;
    gesture_.desk = model.currentDesk();
    gesture_.setCustoms(model.settings().customLayouts);
    gesture_.haptic = model.settings().drag.haptic;
    // The ring shows at the scale of the window's display.
    gesture_.pixelRatio = targets_.pixelRatio({frame->midX(), frame->midY()});
    // Starting from the real frame lets the first write see whether the size changed.
    written_ = frame;
    pending_.reset();
    interval_ = interval;
    firstWrite_ = true;
    lastWrite_.reset();
    return PointerGesture::Start{*frame, resizable};
}

void PointerEffects::showTargets(const PointerGesture::ShowTargets& e, bool reduce) {
    const auto& displays = gesture_.desk.displays;
    // The sign is tested first, as a negative display would turn into a huge index when cast.
    if (e.display < 0 || std::size_t(e.display) >= displays.size()) return;
    if (services_.screens.screens().empty()) return;
    const FenroSettings& settings = model_->settings();
    const wendrix::Rect frame = ThrowTargets::ringFrame(e.at, displays[std::size_t(e.display)].visible, targets_.pixelRatio(e.at));
    targets_.show(frame, settings.pointer.liveSlots(settings.customLayouts), settings.customLayouts,
                  model_->context().accent(), reduce);
}

void PointerEffects::show(const PointerGesture::Show& e, bool reduce) {
    targets_.state().setLit(e.slot);
    if (!e.preview) {
        services_.preview.hide(reduce);
        return;
    }
    std::optional<std::uint64_t> below;
    if (target_) {
        if (const auto* own = std::get_if<Target::Own>(&target_->value)) below = std::uint64_t(own->number);
        else if (const auto& number = std::get<Target::Other>(target_->value).number) below = std::uint64_t(*number);
    }
    services_.preview.show(*e.preview, below, DragLook::of(model_->settings().drag), model_->context().accent(),
                           model_->systemServices().reduceMotion());
}

// Limits how often frames are written. With an interval_ of 0.05 and the last write 0.02 ago, the
// frame waits 0.03; with no write yet, elapsed equals interval_ and it goes at once.
void PointerEffects::queueWrite(const wendrix::Rect& frame) {
    pending_ = frame;
    const double elapsed = lastWrite_ ? services_.layer.clock.monotonic().count() - *lastWrite_ : interval_;
    if (elapsed >= interval_) {
        write();
        return;
    }
    // The timer already set will send whatever is in pending_ by then, so frames in between are
    // skipped.
    if (flush_) return;
    std::weak_ptr<PointerEffects*> weak = self_;
    // flush_ is cleared before write, which would otherwise cancel a timer that has already fired.
    flush_ = services_.queue.after(interval_ - elapsed, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->flush_.reset();
        (*self)->write();
    });
}

// Sends the pending frame, if there is one and a window is held. Passing true for queued sends it
// even while an earlier write is unanswered.
void PointerEffects::write(bool queued) {
    if (flush_) services_.queue.cancel(*std::exchange(flush_, std::nullopt));
    if (!pending_ || !target_) return;
    const WindowLayer& layer = services_.layer;
    if (const auto* own = std::get_if<Target::Own>(&target_->value)) {
        const wendrix::Rect frame = *std::exchange(pending_, std::nullopt);
        if (services_.screens.screens().empty()) return;
        const double t0 = layer.clock.monotonic().count();
        layer.own.setOwnFrame(own->id, frame);
        const double t1 = layer.clock.monotonic().count();
        lastWrite_ = t1;
        // The first write of a gesture sets the pace: if it takes longer than slowWrite, the rest
        // of the gesture uses slowInterval.
        if (firstWrite_ && t1 - t0 > slowWrite) interval_ = slowInterval;
        firstWrite_ = false;
        written_ = frame;
        return;
    }
    // One write out at a time: the frame waits for it (the latest one asked meanwhile goes then).
    if (writing_ && !queued) return;
    const wendrix::Rect frame = *std::exchange(pending_, std::nullopt);
    const AppWindow& window = std::get<Target::Other>(target_->value).window;
    // An unchanged size needs just a new position: 800 by 600 to 800 by 600 is a move, 800 by 600
    // to 810 by 600 a resize. lastOrigin must be read before written_ is overwritten.
    const bool move = !written_ || (frame.width == written_->width && frame.height == written_->height);
    const wendrix::Point lastOrigin = written_ ? written_->origin() : frame.origin();
    written_ = frame;
    writing_ = true;
    const double t0 = layer.clock.monotonic().count();
    if (move) WindowMover::setPosition(layer, window.ref, frame.origin());
    else WindowMover::resize(layer, window.ref, frame, lastOrigin);
    const double took = layer.clock.monotonic().count() - t0;
    std::weak_ptr<PointerEffects*> weak = self_;
    layer.windows.whenSettled(window.ref, WindowMover::answerBound, [weak, took, number = gestureNumber_](bool answered) {
        const auto self = weak.lock();
        if (!self) return;
        PointerEffects& e = **self;
        if (number != e.gestureNumber_) return;
        e.writing_ = false;
        // The interval counts from the answer, not from the sending, so a slow window gets a pause
        // between writes.
        e.lastWrite_ = e.services_.layer.clock.monotonic().count();
        if (e.firstWrite_ && (!answered || took > slowWrite)) e.interval_ = slowInterval;
        e.firstWrite_ = false;
        // Sends the frame that write held back while this one was out, unless a timer is already
        // going to.
        if (e.pending_ && !e.flush_) e.queueWrite(*e.pending_);
    });
}

void PointerEffects::throwTo(const PointerGesture::ThrowTo& e) {
    if (!target_) return;
    FenroModel& model = *model_;
    const std::size_t display = std::size_t(std::max(0, e.display));
    const auto command = e.reference.asCommand();
    const std::string* customId = e.reference.customId();
    // A copy, so the window stays known for last_ even if a command below leads to target_ being
    // reset.
    const Target thrown = *target_;
    if (const auto* own = std::get_if<Target::Own>(&thrown.value)) {
        if (command) {
            model.commands().throwOwnWindow(*command, own->id, display);
        } else if (customId) {
            if (const CustomLayout* layout = model.settings().customLayout(*customId))
                model.commands().runLayoutOfYoursOnOwnWindow(*layout, own->id, display, false);
        }
    } else {
        const AppWindow& w = std::get<Target::Other>(thrown.value).window;
        if (command) {
            model.commands().throwWindow(*command, w.ref, w.pid, display);
        } else if (customId) {
            // A custom layout runs only on another process's window, within onlyPids when that is
            // set, and not for an application ignored for dragging.
            const bool allowed = model.commands().isOtherProcess(w.pid) && (!model.onlyPids() || model.onlyPids()->contains(w.pid)) &&
                                 model.settings().notIgnoredForDragging(appIdOf(w.pid));
            if (!allowed) {
                model.log("refused: not allowed to throw this window");
                model.systemServices().beep();
            } else if (const CustomLayout* layout = model.settings().customLayout(*customId)) {
                model.commands().runLayoutOfYoursOnWindow(*layout, w.ref, w.pid, display, false);
            }
        }
    }
    last_ = thrown;
    target_.reset();
}

void PointerEffects::finished(const wendrix::Rect& start) {
    // The last frame goes behind any write still out; the read-back below comes after both.
    write(true);
    // The window has ended or was already let go, so there is nothing to record, and last_ is
    // forgotten too.
    if (!target_) {
        last_.reset();
        return;
    }
    FenroModel& model = *model_;
    const WindowLayer& layer = services_.layer;
    if (const auto* own = std::get_if<Target::Own>(&target_->value)) {
        // Our own window is set directly, so its frame can be read back at once.
        if (const auto window = layer.own.ownWindow(own->id)) model.commands().rememberOwnPlacement(own->id, start, window->frame);
    } else {
        // Copied, because target_ is emptied below before the answer arrives.
        const AppWindow w = std::get<Target::Other>(target_->value).window;
        // Read back where the window manager left it, once it has dealt with the writes.
        std::weak_ptr<PointerEffects*> weak = self_;
        layer.windows.whenSettled(w.ref, WindowMover::answerBound, [weak, w, start](bool answered) {
            const auto self = weak.lock();
            // The model may have been taken away during the wait. The gesture number is not
            // compared here, so the placement is recorded even if a new gesture has begun.
            if (!self || !(*self)->model_) return;
            FenroModel& m = *(*self)->model_;
            if (!answered) {
                m.log("pointer: no answer in time for window " + std::to_string(w.ref.id));
                return;
            }
            const auto now = WindowMover::frame((*self)->services_.layer, w);
            if (!now) return;
            m.commands().rememberPlacement(w, start, *now);
            m.log("pointer: " + rectText(start) + " to " + rectText(*now));
        });
    }
    last_ = std::exchange(target_, std::nullopt);
}

} // namespace fenro
