/*
 * Takes chosen mouse presses away from the windows under them and runs window commands instead. A
 * press is judged in one of two ways: `handle` asks the live model, while `decideLeft` runs off
 * the main thread and sees only a copy of the triggers and windows, guarded by a mutex and renewed
 * by `refreshSnapshot`. Either way the command itself is queued, and the release belonging to a
 * taken press is taken too. Queued work and filters hold a weak reference, so they do nothing once
 * the tap is gone.
 */
#include "fenro/app/watchers/ClickTap.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/windows/WindowList.h"
#include "fenro/windows/WindowMover.h"
#include "fenro/triggers/TitleBar.h"
#include "platform/StallWatch.h"

#include <algorithm>

namespace fenro {

namespace {
using Type = platform::InputEvent::Type;
}

ClickTap::ClickTap(platform::InputSource& input, platform::MainQueue& queue) : input_(input), queue_(queue) {}

ClickTap::~ClickTap() {
    if (enabled_) input_.setButtonFilter(std::nullopt);
}

// Forgets presses whose release is still awaited, so that a later release isn't swallowed. Both
// paths keep a flag of their own for the left button; the shared one needs the lock.
void ClickTap::clearPending() {
    takenButtons_.clear();
    takeLeftUp_ = false;
    std::lock_guard lock(shared_->mutex);
    shared_->takeLeftUp = false;
}

// Builds the filter from the settings as they are now, so changed buttons or title bar settings
// reach it only through another call. False means the input source refused the filter; switching
// off succeeds in any case.
bool ClickTap::setEnabled(bool on) {
    clearPending();
    if (!on) {
        if (enabled_) input_.setButtonFilter(std::nullopt);
        enabled_ = false;
        renewCopy(false);
        return true;
    }
    platform::InputSource::ButtonFilter filter;
    if (model_) {
        const Triggers& t = model_->settings().triggers;
        if (t.mouseOn)
            for (const MouseBinding& b : t.mouse)
                if (MouseBinding::isBindable(b.button)) filter.buttons.push_back({b.button, b.modifiers});
        filter.left = t.titleBarOn || t.greenButtonWatched(model_->services().layer.windows.windowsHaveZoomButtons());
        // From the copy only title bars are decided: it knows no window buttons.
        filter.leftOffMainThread = t.titleBarOn;
    }
    std::weak_ptr<ClickTap*> weak = self_;
    filter.decide = [weak](const platform::InputEvent& e) {
        const auto self = weak.lock();
        if (!self) return false;
        ClickTap& tap = **self;
        return tap.handle(kindOf(e), e, [&tap](Action a) { tap.perform(std::move(a)); });
    };
    filter.decideLeft = [weak](const platform::InputEvent& e) {
        // Runs off the main thread: only the copy and the queue are touched here.
        const auto self = weak.lock();
        return self && (*self)->decideLeft(e);
    };
    // Read before the filter is moved away in the next statement.
    const bool copied = filter.leftOffMainThread;
    if (!input_.setButtonFilter(std::move(filter))) {
        enabled_ = false;
        renewCopy(false);
        return false;
    }
    enabled_ = true;
    refreshSnapshot();
    renewCopy(copied);
    return true;
}

// Keeps the copy fresh through two subscriptions, or ends them. The checks for an active one let
// setEnabled be called repeatedly without subscribing twice.
void ClickTap::renewCopy(bool on) {
    if (!on) {
        leftWatch_.cancel();
        windowsWatch_.cancel();
        return;
    }
    if (!leftWatch_.active())
        leftWatch_ = input_.monitor(platform::InputSource::Scope::global, platform::InputEvent::mouseButtons,
                                    [this](const platform::InputEvent& e) {
                                        if (e.button == 0) refreshSnapshot();
                                    });
    // A window opened since the last press is in the copy before the first press on it: a
    // double-click's second press need not wait for the main thread then.
    if (!windowsWatch_.active() && model_)
        windowsWatch_ = model_->services().layer.server.onWindowsChanged([this] { refreshSnapshot(); });
}

ClickTap::Kind ClickTap::kindOf(const platform::InputEvent& e) {
    if (e.type == Type::mouseDown) return e.button == 0 ? Kind::leftDown : Kind::otherDown;
    if (e.type == Type::mouseUp) return e.button == 0 ? Kind::leftUp : Kind::otherUp;
    return Kind::other;
}

// Queued so that the filter can give its answer without waiting for the command to run.
void ClickTap::perform(Action action) {
    queue_.post([action = std::move(action)] {
        platform::StallWatch::Doing doing("click tap");
        action();
    });
}

// Returns true when the event is taken. Actions go through the `perform` passed in, which hides
// the member of that name.
bool ClickTap::handle(Kind kind, const platform::InputEvent& event, const std::function<void(Action)>& perform) {
    platform::StallWatch::Doing doing("click tap");
    if (!model_) return false;
    FenroModel& m = *model_;
    const Triggers& t = m.settings().triggers;
    const WindowLayer& layer = m.services().layer;
    std::weak_ptr<ClickTap*> weak = self_;
    // Wraps work for later: the tap and its model are looked up again when it runs, as either may
    // be gone by then.
    auto onModel = [weak](std::function<void(FenroModel&)> run) -> Action {
        return [weak, run = std::move(run)] {
            if (const auto self = weak.lock())
                if (FenroModel* model = (*self)->model_) run(*model);
        };
    };
    switch (kind) {
    case Kind::leftDown: {
        const wendrix::Point at = event.location;
        const auto frame = WindowList::frameAt(layer, layer.apps.ownPid(), at);
        if (!frame) return false;
        // Exactly two clicks, so a third in the same run doesn't toggle the window back.
        const bool titleCandidate = t.titleBarOn && event.clickCount == 2 && TitleBar::inTop(at, *frame);
        const bool buttonCandidate = t.greenButtonWatched(layer.windows.windowsHaveZoomButtons()) && TitleBar::inButtons(at, *frame);
        // Only a press that passes one of these tests goes on to the full hit lookup.
        if (!titleCandidate && !buttonCandidate) return false;
        const auto hit = WindowMover::hit(layer, at);
        if (!hit) return false;
        const AppWindow window = hit->window;
        if (buttonCandidate && hit->onZoomButton && TitleBar::greenButtonActs(event.modifiers)) {
            takeLeftUp_ = true;
            perform(onModel([window](FenroModel& model) { model.commands().toggleClickedWindow(Command::full, window.ref, window.pid); }));
            return true;
        }
        // A press on the zoom button is the button's, never the title bar's.
        if (titleCandidate && !hit->onZoomButton && TitleClick::acts(at, hit->frame, hit->zoomButton, hit->appId, t, hit->frameTop)) {
            takeLeftUp_ = true;
            // Copied now, because the settings may change before the queued action runs.
            const Command command = t.titleBarCommand;
            perform(onModel([window, command](FenroModel& model) { model.commands().toggleClickedWindow(command, window.ref, window.pid); }));
            return true;
        }
        return false;
    }
    case Kind::leftUp:
        // Reads and clears the flag in one step, so one taken press takes one release.
        return std::exchange(takeLeftUp_, false);
    case Kind::otherDown: {
        const auto command = t.commandForButton(event.button, event.modifiers);
        if (!command) return false;
        // Only the button's number is remembered, so its release is taken even if the modifiers
        // were let go first.
        takenButtons_.insert(event.button);
        const wendrix::Point at = event.location;
        const bool underPointer = t.mouseUnderPointer;
        perform(onModel([command = *command, at, underPointer](FenroModel& model) {
            // The front window is the target unless the setting asks for the one under the pointer
            // and one is found at the place of the press.
            Intent::On on = Intent::Front{};
            if (underPointer) {
                if (const auto under = WindowMover::under(model.services().layer, at)) {
                    if (const auto* own = under->own()) on = Intent::GivenOwn{own->window.id};
                    else on = Intent::Given{under->other()->window.ref, under->other()->window.pid};
                }
            }
            model.run(Intent{command, on, Intent::From::pointer});
        }));
        return true;
    }
    case Kind::otherUp:
        return takenButtons_.erase(event.button) > 0;
    case Kind::tapDisabled:
        clearPending();
        return false;
    case Kind::other:
        return false;
    }
    return false;
}

bool ClickTap::decideLeft(const platform::InputEvent& event) {
    std::unique_lock lock(shared_->mutex);
    if (event.type == Type::mouseUp) return std::exchange(shared_->takeLeftUp, false);
    if (event.type != Type::mouseDown) return false;
    // Counts this press and keeps the number before it. On a double-click after no others, the
    // first press gets 0 and the second 1, so the second waits for a copy whose reading began
    // after the first was counted. The wait gives up the mutex meanwhile; when `renewalWait` runs
    // out, the copy at hand decides.
    const std::uint64_t earlier = shared_->presses++;
    if (event.clickCount >= 2)
        shared_->renewed.wait_for(lock, renewalWait, [&] { return shared_->pressesBefore >= earlier; });
    const TitleClick::Window* hit = TitleClick::decide(shared_->snapshot, event.location, event.clickCount);
    if (!hit) return false;
    shared_->takeLeftUp = true;
    const Command command = shared_->snapshot.triggers.titleBarCommand;
    // `hit` points into the shared snapshot, which may be replaced after the unlock, so what the
    // queued work needs is copied out first.
    const std::int64_t pid = hit->pid;
    const wendrix::Point at = event.location;
    lock.unlock();
    // The window is found again on the main thread, where the live desktop may be asked.
    std::weak_ptr<ClickTap*> weak = self_;
    queue_.post([weak, command, pid, at] {
        const auto self = weak.lock();
        if (!self || !(*self)->model_) return;
        FenroModel& model = *(*self)->model_;
        const auto hit = WindowMover::hit(model.services().layer, at);
        // The press was judged from a copy, so the command runs only if the window now at that
        // point belongs to the same process.
        if (hit && hit->window.pid == pid) model.commands().toggleClickedWindow(command, hit->window.ref, hit->window.pid);
    });
    return true;
}

void ClickTap::refreshSnapshot() {
    // The presses heard before the windows are read.
    std::uint64_t before = 0;
    {
        std::lock_guard lock(shared_->mutex);
        // Reading this count after the windows would credit the list with presses made while it
        // was being read, and end a wait in decideLeft too early.
        before = shared_->presses;
    }
    TitleClick::Snapshot snapshot;
    if (model_) {
        FenroModel& m = *model_;
        const WindowLayer& layer = m.services().layer;
        snapshot.triggers = m.settings().triggers;
        snapshot.ownPid = layer.apps.ownPid();
        if (snapshot.triggers.titleBarOn) {
            if (const auto listed = layer.server.onScreenWindows()) {
                for (const platform::WindowInfo& info : *listed) {
                    // Kept are windows with known bounds and owner on layer 0; a missing layer
                    // counts as 0.
                    if (!info.bounds || !info.ownerPid || info.layer.value_or(0) != 0) continue;
                    TitleClick::Window w;
                    w.frame = *info.bounds;
                    w.number = info.number.value_or(0);
                    w.pid = *info.ownerPid;
                    if (const auto app = layer.apps.runningApplication(static_cast<platform::Pid>(w.pid))) w.appId = app->appId;
                    w.frameTop = info.frameTop;
                    snapshot.windows.push_back(std::move(w));
                }
            }
        }
    }
    {
        // The list is built without the lock and only moved in under it, so decideLeft is held up
        // briefly. The maximum keeps `pressesBefore` from going backwards.
        std::lock_guard lock(shared_->mutex);
        shared_->snapshot = std::move(snapshot);
        shared_->pressesBefore = std::max(shared_->pressesBefore, before);
    }
    shared_->renewed.notify_all();
}

} // namespace fenro
