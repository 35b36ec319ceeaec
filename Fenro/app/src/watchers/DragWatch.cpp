#include "fenro/app/watchers/DragWatch.h"

#include "platform/SystemServices.h"
#include "wendrix/basics/Log.h"

#include "fenro/controller/model/RectText.h"
#include "fenro/layouts/Layout.h"
#include "fenro/app/ports/DragLook.h"
#include "fenro/app/watchers/HeldKeys.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/windows/Screens.h"
#include "fenro/windows/WindowList.h"
#include "fenro/windows/WindowMover.h"
#include "fenro/drag/TopEdgeGuard.h"
#include "platform/StallWatch.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace fenro {

namespace {

using Type = platform::InputEvent::Type;

} // namespace

DragWatch::DragWatch(platform::InputSource& input, PreviewPort& preview, platform::MainQueue& queue, platform::Clock& clock)
    : input_(input), preview_(preview), queue_(queue), clock_(clock),
      tracker_(Desk{}, DragSettings{}, Options{}, SystemTiling::off()) {}

DragWatch::~DragWatch() {
    if (tick_) queue_.cancel(*tick_);
    if (settle_) queue_.cancel(*settle_);
    if (recheck_) queue_.cancel(*recheck_);
    if (barriersUp_) input_.setBarriers({});
}

void DragWatch::setModel(FenroModel* model) {
    model_ = model;
    endedWatch_ = model ? model->lives().onEnded([this](const AppWindow& window) { windowEnded(window); }) : platform::Subscription{};
}

void DragWatch::windowEnded(const AppWindow& window) {
    // Under the dragged window's number, an earlier window of another process may end.
    if (!window_ || !(*window_ == window) || (window.pid != 0 && window_->pid != 0 && window.pid != window_->pid)) return;
    // Nothing is left to drop: the drag ends as one cancelled, its preview gone.
    send(DragTracker::Cancel{});
    endPress();
}

void DragWatch::setEnabled(bool on) {
    if (on) {
        if (monitor_.active()) return;
        const auto types = platform::InputEvent::bit(Type::mouseDown) | platform::InputEvent::bit(Type::mouseUp) |
                           platform::InputEvent::bit(Type::mouseDragged) | platform::InputEvent::bit(Type::modifiersChanged);
        monitor_ = input_.monitor(platform::InputSource::Scope::global, types,
                                  [this](const platform::InputEvent& e) { handle(e); });
        return;
    }
    if (!monitor_.active()) return;
    monitor_.cancel();
    pressed_.reset();
    unsnapped_.reset();
    leftDown_ = false;
    send(DragTracker::Cancel{});
    endPress();
}

bool DragWatch::setGuard(bool on) {
    if (on && !input_.barriersAvailable()) {
        guard_ = false;
        updateBarriers();
        return false;
    }
    guard_ = on;
    updateBarriers();
    return true;
}

void DragWatch::handle(const platform::InputEvent& event) {
    platform::StallWatch::Doing doing("drag watch");
    switch (event.type) {
    case Type::mouseDown:
        if (event.button == 0) down(event);
        break;
    case Type::mouseDragged:
        if (leftDown_) dragged(event);
        break;
    case Type::mouseUp:
        if (event.button == 0) up(event);
        break;
    case Type::modifiersChanged:
        send(DragTracker::Keys{heldKeys(event.modifiers), event.time});
        break;
    default:
        break;
    }
}

void DragWatch::down(const platform::InputEvent& event) {
    leftDown_ = true;
    ++presses_;
    unsnapped_.reset();
    if (recheck_) queue_.cancel(*recheck_);
    recheck_.reset();
    lastStep_.reset();
    lastFrame_.reset();
    if (previewShown_) {
        previewShown_ = false;
        preview_.hide(true);
    }
    {
        platform::StallWatch::Doing doing("the window pressed on");
        pressed_ = lookUp(event);
    }
    if (!pressed_) send(DragTracker::Down{event.location, std::nullopt, event.time});
}

void DragWatch::dragged(const platform::InputEvent& event) {
    if (auto pressed = std::exchange(pressed_, std::nullopt)) {
        const auto start = begin(*pressed, event.location);
        send(DragTracker::Down{pressed->location, start, pressed->time});
        send(DragTracker::Keys{heldKeys(pressed->modifiers), pressed->time});
    }
    const bool wasMoving = tracker_.phase() == DragTracker::Phase::moving;
    std::optional<wendrix::Rect> frame;
    if (tracker_.isPressed() && window_ && model() && (!lastRead_ || event.time - *lastRead_ >= readInterval)) {
        platform::StallWatch::Doing doing("the dragged window's frame");
        frame = WindowMover::frame(model()->services().layer, *window_);
        lastRead_ = event.time;
        ++frameReads_;
    }
    send(DragTracker::Dragged{event.location, frame, event.time});
    stepped(wasMoving);
    lastStep_ = DragTracker::Dragged{event.location, frame, event.time};
    if (frame) lastFrame_ = frame;
    if (recheck_) queue_.cancel(*recheck_);
    recheck_.reset();
    recheckUntil_ = clock_.monotonic().count() + recheckPatience;
    recheckLater();
}

// Once the tracker moves the window with the pointer, Escape cancels the drag.
void DragWatch::stepped(bool wasMoving) {
    if (!wasMoving && tracker_.phase() == DragTracker::Phase::moving && !keyMonitor_.active()) {
        keyMonitor_ = input_.monitor(platform::InputSource::Scope::global, platform::InputEvent::bit(Type::keyDown),
                                     [this](const platform::InputEvent& e) {
                                         if (e.keyCode == escapeKey) send(DragTracker::Cancel{});
                                     });
    }
}

// A pressed window not yet seen moving while the pointer has left the press point: a window
// manager held up on a busy machine may carry the window after the pointer has stopped, and no
// further step would come to show it. Its frame is read again every `recheckInterval` for
// `recheckPatience` after the last step, and a change is told to the tracker as at that step,
// with the pointer's place and time then (a read that finds the same frame tells it nothing, so
// the reads never count as steps the pointer took).
void DragWatch::recheckLater() {
    if (recheck_ || !lastStep_ || !tracker_.isPressed() || !window_ || !leftDown_) return;
    if (tracker_.phase() == DragTracker::Phase::moving) return;
    if (lastStep_->point.distance(tracker_.pressedAt()) < DragTracker::moveThreshold) return;
    if (clock_.monotonic().count() >= recheckUntil_) return;
    std::weak_ptr<DragWatch*> weak = self_;
    recheck_ = queue_.after(recheckInterval, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        platform::StallWatch::Doing doing("drag watch: the pressed window again");
        DragWatch& w = **self;
        w.recheck_.reset();
        if (!w.lastStep_ || !w.tracker_.isPressed() || !w.window_ || !w.leftDown_ || !w.model()) return;
        const auto frame = WindowMover::frame(w.model()->services().layer, *w.window_);
        ++w.frameReads_;
        if (frame && frame != w.lastFrame_) {
            w.lastFrame_ = frame;
            const bool wasMoving = w.tracker_.phase() == DragTracker::Phase::moving;
            w.send(DragTracker::Dragged{w.lastStep_->point, frame, w.lastStep_->time});
            w.stepped(wasMoving);
        }
        w.recheckLater();
    });
}

void DragWatch::up(const platform::InputEvent& event) {
    leftDown_ = false;
    pressed_.reset();
    send(DragTracker::Up{event.location, event.time});
    keepEarlierSize(event.location);
    endPress();
}

// Whether the window a drop or a drag dealt with is still there: an X server gives the number of
// a closed window to a later one, and the notice of the close may come after the new window's.
static bool stillTheWindow(const WindowLayer& layer, const AppWindow& window) {
    const auto pid = layer.windows.processOf(window.ref);
    return pid && (window.pid == 0 || *pid == window.pid);
}

// Runs `then` once the window manager has let go of the window it moved with the pointer
// (`settleAfterRelease` from now), unless the watcher, its controller or the button is gone by
// then. One at a time: a later one takes the place of an earlier one not yet run.
void DragWatch::whenLetGo(std::function<void(DragWatch&, FenroModel&)> then) {
    if (settle_) queue_.cancel(*settle_);
    std::weak_ptr<DragWatch*> weak = self_;
    settle_ = queue_.after(settleAfterRelease, [weak, then = std::move(then)] {
        const auto self = weak.lock();
        if (!self) return;
        platform::StallWatch::Doing doing("drag watch: let go");
        DragWatch& w = **self;
        w.settle_.reset();
        FenroModel* m = w.model();
        if (m && !w.leftDown_) then(w, *m);
    });
}

// A window given its earlier size back while it was being dragged, and dropped nowhere, keeps
// that size under the pointer once the window manager has let go of it: put where the window
// manager left it, with the pointer where it was let go (the step that gave the size back may have
// read the window ahead of its pointer on a loaded machine, so that pair is no guide). A window
// manager may also have stopped carrying the window once it was given that size, and the pointer
// went on without it: a window that does not lie under the pointer where it was let go, at either
// size, is put there, held where the press held it.
void DragWatch::keepEarlierSize(wendrix::Point releasedAt) {
    const auto unsnapped = std::exchange(unsnapped_, std::nullopt);
    if (!unsnapped || !window_ || !model()) return;
    const AppWindow window = *window_;
    const wendrix::Size size = *unsnapped;
    std::optional<DragTracker::Hold> hold;
    if (startFrame_) hold = DragTracker::Hold{*startFrame_, tracker_.pressedAt()};
    whenLetGo([window, size, releasedAt, hold](DragWatch&, FenroModel& m) {
        const WindowLayer& layer = m.services().layer;
        if (!stillTheWindow(layer, window)) return;
        const auto now = WindowMover::frame(layer, window);
        if (!now) return;
        const bool sized = std::abs(now->width - size.width) <= 1 && std::abs(now->height - size.height) <= 1;
        if (sized && now->contains(releasedAt)) return;
        const wendrix::Rect wanted = DragTracker::unsnapFrame(*now, size, releasedAt, hold);
        const auto shown = Screens::displays(m.services().screens);
        const auto index = Layout::displayIndex(shown, wanted);
        const wendrix::Rect area = index ? shown[*index].visible : wanted;
        m.commands().placeAll({{window, wanted, area}}, [model = &m](const std::vector<CommandRuns::Placed>& placed) {
            model->log("drag away, once let go: " + rectText(placed[0].frame));
        });
    });
}

// The frame read back as a drop placed a window may be one the window manager gave it on the way,
// while it still moved the window with a pointer it had not yet heard let go (it answers the
// placement only after that). The frame remembered as the window's place is the one the window
// manager settles on once it has let go, so that a drag from there pulls the window off its place:
// read again after each settling time and remembered whenever it changed, until it reads the same
// twice running (or `checks` reads are spent). A window manager may also take the drop's write
// while its own move ends and keep the size the window had in it (marco does on a loaded
// machine): a window let go where the drop read it back, at another size than it asked for, is
// put there once more, now that nothing holds it.
// A press made since the drop ends the checks, the placement read back kept as it is: on a loaded
// machine the window manager may answer the drop only once the window has been pressed again and
// dragged away, and where that drag lets it go is where the user took it, not the drop's place.
void DragWatch::keepSettledPlace(const AppWindow& window, const wendrix::Rect& placed, std::uint64_t pressesAtDrop,
                                 bool readBefore, int checks, std::optional<std::pair<wendrix::Rect, wendrix::Rect>> asked) {
    if (checks <= 0 || presses_ != pressesAtDrop) return;
    whenLetGo([window, placed, pressesAtDrop, readBefore, checks, asked](DragWatch& w, FenroModel& m) {
        if (w.presses_ != pressesAtDrop) return;
        // Placed anew (or forgotten) since: that placement is the one to keep.
        if (m.commands().book().placed(window) != std::optional<wendrix::Rect>(placed)) return;
        const WindowLayer& layer = m.services().layer;
        if (!stillTheWindow(layer, window)) return;
        const auto now = WindowMover::frame(layer, window);
        if (!now) return;
        if (asked) {
            const auto& [target, area] = *asked;
            // Anything from the size the window's own limits keep (whole cells of a terminal) to the
            // size asked is the drop's: a window manager may give either.
            const wendrix::Size kept = layer.windows.keptSize(window.ref, target.size()).value_or(target.size());
            auto off = [](double got, double keeps, double wanted) {
                return got < std::min(keeps, wanted) - 1 || got > std::max(keeps, wanted) + 1;
            };
            // Only where the window still has the frame the drop read back: one moved since by
            // another hand is where that hand wanted it.
            if (Layout::sameFrame(*now, placed) &&
                (off(now->width, kept.width, target.width) || off(now->height, kept.height, target.height))) {
                std::weak_ptr<DragWatch*> weak = w.self_;
                m.commands().placeAll({{window, target, area}}, [weak, model = &m, window, placed, pressesAtDrop,
                                                                 checks](const std::vector<CommandRuns::Placed>& landed) {
                    const auto self = weak.lock();
                    // Pressed again before the answer: the frame read back may be one the user
                    // has dragged it to since.
                    if (self && (*self)->presses_ != pressesAtDrop) return;
                    const wendrix::Rect again = landed[0].frame;
                    model->commands().rememberPlacement(window, placed, again);
                    model->log("dropped, placed again once let go: " + rectText(again));
                    if (self) (*self)->keepSettledPlace(window, again, pressesAtDrop, true, checks - 1);
                });
                return;
            }
        }
        if (!Layout::sameFrame(*now, placed)) {
            m.commands().rememberPlacement(window, placed, *now);
            m.log("dropped, once let go: " + rectText(*now));
        } else if (readBefore) {
            return;
        }
        w.keepSettledPlace(window, *now, pressesAtDrop, true, checks - 1);
    });
}

// The window pressed. A press that says which window was topmost under it when it happened (the
// server's stacking then, own windows that let clicks through passed over) is on that window:
// another application's, or none when it is one of ours. Otherwise, the topmost window of another
// application under the press. Own windows (the click-through overlays among them) are passed
// over, so a press through an overlay finds the window beneath.
// A press that does not say so is heard when the program gets to it, while a window manager moves
// a window pressed on its title bar with the pointer from the first step: on a busy machine the
// window may have left the press point by then (nothing is listed there any more, or a read after
// the list's finds it elsewhere). The press is then taken as made where the pointer is now, on the
// window under it (the same window when one was listed at the press point). The pointer is read
// before the window, which the window manager has moved no further than the pointer by then.
std::optional<DragWatch::Pressed> DragWatch::lookUp(const platform::InputEvent& event) {
    FenroModel* m = model();
    if (!m || !m->settings().drag.on) return std::nullopt;
    const WindowLayer& layer = m->services().layer;
    if (!layer.windows.windowManagerPresent()) return std::nullopt;
    if (event.window) return pressedOn(layer, event);
    auto pressed = pressedAt(layer, event.location, event);
    if (pressed && pressed->hit) return pressed;
    const auto now = m->services().screens.pointer();
    if (now && *now != event.location) {
        auto carried = pressedAt(layer, *now, event);
        if (carried && (!pressed || carried->number == pressed->number)) return carried;
    }
    return pressed;
}

// The window listed topmost at `at`, with the window found there when it has the listed frame.
std::optional<DragWatch::Pressed> DragWatch::pressedAt(const WindowLayer& layer, wendrix::Point at, const platform::InputEvent& event) {
    const auto top = WindowList::topAt(layer, layer.apps.ownPid(), at);
    if (!top) return std::nullopt;
    auto hit = WindowMover::hit(layer, at);
    if (hit && !Layout::sameFrame(hit->frame, top->frame)) hit.reset();
    return Pressed{at, event.modifiers, event.time, top->frame, top->number, std::move(hit)};
}

// The window the press names, as listed now; none when it is one of ours, not an ordinary window,
// gone, or the desktop. Only that window is read where the desktop names it by its number (a
// press must not wait for every window's state, which a command that moved them all has just made
// stale); its application is looked up once the press becomes a drag. Elsewhere it is found as
// the window at the press point when it is still there, else as the window of its application
// with its size nearest where it is listed (the window manager may have carried it off the press
// point, and another window may lie there now).
// The frame pressed is the window's as it was at the press: a press heard late, once the window
// manager has carried the window on with the pointer (as far as the drop, on a busy machine),
// would otherwise start the drag from where the window already is, and no later step would show
// it moving.
std::optional<DragWatch::Pressed> DragWatch::pressedOn(const WindowLayer& layer, const platform::InputEvent& event) {
    const auto info = layer.server.onScreenWindow(*event.window);
    if (!info || !info->bounds || !info->ownerPid || *info->ownerPid == layer.apps.ownPid() || info->layer != std::int64_t{0})
        return std::nullopt;
    const auto pid = static_cast<platform::Pid>(*info->ownerPid);
    const wendrix::Rect listed = *info->bounds;
    const wendrix::Point moved = event.windowMoved.value_or(wendrix::Point{});
    const wendrix::Rect atPress = listed.offsetBy(-moved.x, -moved.y);
    std::optional<WindowMover::Hit> hit;
    if (const auto ref = layer.windows.windowNumbered(*event.window)) {
        hit = WindowMover::Hit{AppWindow{*ref, pid}, listed, std::nullopt, false, std::nullopt, std::nullopt, info->frameTop};
        return Pressed{event.location, event.modifiers, event.time, atPress, *event.window, std::move(hit)};
    }
    hit = WindowMover::hit(layer, event.location);
    if (hit && (hit->window.pid != pid || !Layout::sameFrame(hit->frame, listed))) hit.reset();
    if (!hit) {
        double nearest = 0;
        for (const auto& [ref, frame] : WindowList::appWindows(layer, pid)) {
            if (std::abs(frame.width - listed.width) > 1 || std::abs(frame.height - listed.height) > 1) continue;
            const double off = std::abs(frame.x - listed.x) + std::abs(frame.y - listed.y);
            if (hit && off >= nearest) continue;
            nearest = off;
            const auto app = layer.apps.runningApplication(pid);
            hit = WindowMover::Hit{AppWindow{ref, pid}, frame, std::nullopt, false, std::nullopt,
                                   app ? app->appId : std::nullopt, std::nullopt};
        }
    }
    return Pressed{event.location, event.modifiers, event.time, atPress, *event.window, std::move(hit)};
}

std::optional<DragTracker::Start> DragWatch::begin(const Pressed& pressed, wendrix::Point at) {
    window_.reset();
    appId_.reset();
    startFrame_.reset();
    number_.reset();
    FenroModel* m = model();
    if (!m) return std::nullopt;
    auto hit = pressedWindow(*m, pressed, at);
    // A drag not taken is said with why, once a press.
    if (!hit) {
        m->log("drag not taken: no window of another application under the press");
        return std::nullopt;
    }
    if (!mayTake(*m, *hit)) return std::nullopt;
    take(*m, *hit, pressed);
    const wendrix::Rect asPressed = pressedFrame(*m, *hit, pressed, at);
    // The window manager may put the window on its application's steps as it starts to move it.
    const WindowLayer& layer = m->services().layer;
    std::optional<wendrix::Size> onSteps = layer.windows.keptSize(hit->window.ref, pressed.frame.size());
    if (onSteps && std::abs(onSteps->width - pressed.frame.width) < 1 && std::abs(onSteps->height - pressed.frame.height) < 1)
        onSteps.reset();
    return DragTracker::Start{pressed.frame, m->commands().restoreSizeOnDragAway(hit->window.ref, hit->window.pid, asPressed),
                              onSteps};
}

std::optional<WindowMover::Hit> DragWatch::pressedWindow(FenroModel& m, const Pressed& pressed, wendrix::Point at) {
    const WindowLayer& layer = m.services().layer;
    // The window found under the press when it was heard; else, looked up now, the window under
    // the press point first, then the point pressed of the window listed at the press where that
    // window is listed now, then the window under this step (the window manager may already have
    // carried the window away from the press point, and on from where this step was heard):
    // whichever has the pressed window's size and lies where the press and the pointer's travel
    // since put it, so a quick first step over a neighbour of the same size never takes the
    // neighbour. The travel is the pointer's once the frame is read: the window manager keeps
    // moving the window while the program reads it, never further than the pointer has gone by
    // then.
    auto pressedWindowAt = [&](wendrix::Point p) {
        auto found = WindowMover::hit(layer, p);
        if (!found) return found;
        const auto read = WindowMover::frame(layer, found->window);
        const wendrix::Point now = m.services().screens.pointer().value_or(at);
        if (!read || !samePressedWindow(pressed.frame, *read, now - pressed.location)) found.reset();
        return found;
    };
    auto carried = [&]() -> std::optional<wendrix::Point> {
        for (const auto& info : layer.server.onScreenWindows().value_or(std::vector<platform::WindowInfo>{}))
            if (info.number == pressed.number && info.bounds)
                return info.bounds->origin() + (pressed.location - pressed.frame.origin());
        return std::nullopt;
    };
    auto hit = pressed.hit;
    if (!hit) hit = pressedWindowAt(pressed.location);
    if (!hit)
        if (const auto point = carried()) hit = pressedWindowAt(*point);
    if (!hit) hit = pressedWindowAt(at);
    return hit;
}

bool DragWatch::mayTake(FenroModel& m, WindowMover::Hit& hit) {
    const WindowLayer& layer = m.services().layer;
    // The application of a window the press named, not looked up at the press.
    if (!hit.appId)
        if (const auto app = layer.apps.runningApplication(hit.window.pid)) hit.appId = app->appId;
    const std::string app = hit.appId ? wendrix::Log::escaped(*hit.appId) : std::string("an unnamed app");
    if (!m.commands().mayDrag(hit.window.pid, hit.appId)) {
        m.log("drag not taken: " + app + " is ignored for dragging");
        return false;
    }
    if (const auto kind = WindowMover::kind(layer, hit.window.ref); kind != platform::WindowKind::normal) {
        m.log("drag not taken: a window of " + app + " that is not a normal window (" +
              (kind ? std::string(platform::kindName(*kind)) : std::string("unknown")) + ")");
        return false;
    }
    if (!WindowMover::movable(layer, hit.window.ref, hit.window.pid)) {
        m.log("drag not taken: a window of " + app + " that cannot be moved");
        return false;
    }
    return true;
}

void DragWatch::take(FenroModel& m, const WindowMover::Hit& hit, const Pressed& pressed) {
    // Known before it is the dragged window: an earlier window of another process under its number
    // ends here, and that end is not the dragged window's.
    m.lives().know(hit.window);
    window_ = hit.window;
    appId_ = hit.appId;
    startFrame_ = pressed.frame;
    number_ = pressed.number;
    // The preview goes under the window's frame: found while the window is dragged to a place.
    if (number_) preview_.prepare(static_cast<std::uint64_t>(*number_));
    lastRead_.reset();
    m.refreshSystemTiling();
    tracker_.desk = m.currentDesk();
    tracker_.drag = m.settings().drag;
    tracker_.options = m.commands().layoutOptions(hit.window.pid);
    tracker_.system = m.systemTiling();
    tracker_.shelfDisplays = m.shelfControl().shelfDisplayIndices();
}

wendrix::Rect DragWatch::pressedFrame(FenroModel& m, const WindowMover::Hit& hit, const Pressed& pressed, wendrix::Point at) {
    // A window a command placed is pressed where it was placed; heard late, the window manager
    // may already have carried it a few points with the pointer (and fluxbox snaps one placed
    // against the top of the work area at the first step): still the placed window, whose
    // earlier size a drag away gives back. So is one the window manager has put on its
    // application's steps since (fluxbox gives a terminal placed at the size asked whole cells a
    // moment later): any size from the one those steps keep of the placed size to that size.
    const auto placed = m.commands().book().placed(hit.window);
    if (!placed) return pressed.frame;
    const WindowLayer& layer = m.services().layer;
    const wendrix::Size kept = layer.windows.keptSize(hit.window.ref, placed->size()).value_or(placed->size());
    auto between = [](double got, double keeps, double asked) {
        return got >= std::min(keeps, asked) - 1 && got <= std::max(keeps, asked) + 1;
    };
    const wendrix::Rect asPlaced = between(pressed.frame.width, kept.width, placed->width) &&
                                           between(pressed.frame.height, kept.height, placed->height)
                                       ? wendrix::Rect(placed->origin(), pressed.frame.size())
                                       : *placed;
    if (samePressedWindow(asPlaced, pressed.frame, m.services().screens.pointer().value_or(at) - pressed.location))
        return *placed;
    return pressed.frame;
}

bool DragWatch::samePressedWindow(const wendrix::Rect& pressed, const wendrix::Rect& read, wendrix::Point moved) {
    if (std::abs(read.width - pressed.width) > 1 || std::abs(read.height - pressed.height) > 1) return false;
    // The window manager may already have moved the window with the pointer, by no more than
    // the pointer moved, and snapped it to an edge near it (fluxbox snaps within 10 points out of
    // the box: a window placed against the top of the work area moves a few points at the first
    // step).
    constexpr double snap = 10;
    auto within = [](double shift, double by) { return shift >= std::min(0.0, by) - snap && shift <= std::max(0.0, by) + snap; };
    return within(read.x - pressed.x, moved.x) && within(read.y - pressed.y, moved.y);
}

void DragWatch::send(const DragTracker::Event& event) {
    const bool wasPressed = tracker_.phase() == DragTracker::Phase::pressed;
    const DragTracker::Effects effects = tracker_.handle(event);
    // A window of another size at the first steps is being resized, not moved: said once a press.
    const auto* step = std::get_if<DragTracker::Dragged>(&event);
    if (wasPressed && tracker_.phase() == DragTracker::Phase::ignored && step && step->frame && startFrame_ && model() &&
        startFrame_->size() != step->frame->size())
        model()->log("drag not taken: the window changed size as the drag began (a resize), " + rectText(*startFrame_) + " to " +
                     rectText(*step->frame));
    if (model())
        for (const auto& effect : effects) carryOut(effect);
    updateBarriers();
}

void DragWatch::carryOut(const DragTracker::Effect& effect) {
    FenroModel& m = *model();
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, DragTracker::Show>) {
                previewShown_ = true;
                const auto below = number_ ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(*number_)) : std::nullopt;
                preview_.show(e.target, below, DragLook::of(m.settings().drag), m.context().accent(),
                              m.systemServices().reduceMotion());
            } else if constexpr (std::is_same_v<E, DragTracker::Unsnap>) {
                if (!window_) return;
                const auto shown = Screens::displays(m.services().screens);
                const auto index = Layout::displayIndex(shown, e.frame);
                const wendrix::Rect area = index ? shown[*index].visible : e.frame;
                unsnapped_ = e.frame.size();
                m.commands().forgetPress(*window_);
                m.commands().placeAll({{*window_, e.frame, area}}, [model = &m](const std::vector<CommandRuns::Placed>& placed) {
                    model->log("drag away: " + rectText(placed[0].frame));
                });
            } else if constexpr (std::is_same_v<E, DragTracker::Drop>) {
                drop(e);
            } else if constexpr (std::is_same_v<E, DragTracker::Wait>) {
                if (tick_) queue_.cancel(*tick_);
                const double delay = std::max(e.until - clock_.monotonic().count(), 0.0) + tickSlack;
                std::weak_ptr<DragWatch*> weak = self_;
                tick_ = queue_.after(delay, [weak] {
                    const auto self = weak.lock();
                    if (!self) return;
                    platform::StallWatch::Doing doing("drag watch");
                    DragWatch& w = **self;
                    w.tick_.reset();
                    w.send(DragTracker::Tick{w.clock_.monotonic().count()});
                });
            } else if constexpr (std::is_same_v<E, DragTracker::Hide>) {
                previewShown_ = false;
                preview_.hide(m.systemServices().reduceMotion());
            } else if constexpr (std::is_same_v<E, DragTracker::Haptic>) {
                m.systemServices().haptic();
            }
        },
        effect);
}

void DragWatch::drop(const DragTracker::Drop& drop) {
    // Dropped on a place: the place's frame, not the earlier size.
    unsnapped_.reset();
    if (!window_ || !startFrame_) return;
    FenroModel& m = *model();
    if (!m.commands().mayDrag(window_->pid, appId_)) {
        m.refuse("not allowed to snap this window", drop.command, std::nullopt, std::nullopt);
        return;
    }
    const AppWindow window = *window_;
    const wendrix::Rect start = *startFrame_;
    const std::uint64_t pressesAtDrop = presses_;
    std::weak_ptr<DragWatch*> weak = self_;
    m.commands().apply(drop.command, window, CommandRuns::Gesture{drop.zone, static_cast<std::size_t>(std::max(drop.display, 0)), start},
                       [weak, window, start, pressesAtDrop, command = drop.command](const CommandRuns::ApplyResult& result) {
                           const auto self = weak.lock();
                           if (!self) return;
                           DragWatch& w = **self;
                           FenroModel& m = *w.model();
                           if (const auto* moved = std::get_if<CommandRuns::Moved>(&result)) {
                               w.keepSettledPlace(window, moved->after, pressesAtDrop, false, settleChecks,
                                                  std::pair{moved->target, moved->area});
                           } else if (const auto* failure = std::get_if<CommandRuns::Outcome>(&result)) {
                               if (failure->kind == CommandRuns::Outcome::Kind::noWindowManager) m.refuseNoAccess();
                               else m.refuse(failure->reason, command, failure->refusal, start);
                           }
                       });
}

void DragWatch::endPress() {
    keyMonitor_.cancel();
    if (tick_) queue_.cancel(*tick_);
    tick_.reset();
    if (recheck_) queue_.cancel(*recheck_);
    recheck_.reset();
    lastStep_.reset();
    lastFrame_.reset();
    window_.reset();
    appId_.reset();
    updateBarriers();
}

void DragWatch::updateBarriers() {
    const bool want = guard_ && tracker_.guardsTopEdge();
    if (want == barriersUp_) return;
    std::vector<platform::InputSource::Barrier> barriers;
    if (want)
        for (const auto& line : TopEdgeGuard::lines(tracker_.desk.displays)) barriers.push_back({line.from, line.to});
    barriersUp_ = want && input_.setBarriers(barriers);
    if (!want) input_.setBarriers({});
}

} // namespace fenro
