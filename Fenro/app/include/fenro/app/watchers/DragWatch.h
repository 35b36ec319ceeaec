#pragma once

#include "fenro/app/ports/DragPort.h"
#include "fenro/app/ports/PreviewPort.h"
#include "fenro/windows/AppWindow.h"
#include "fenro/windows/WindowMover.h"
#include "fenro/drag/DragTracker.h"
#include "platform/Clock.h"
#include "platform/InputSource.h"
#include "platform/MainQueue.h"
#include "platform/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fenro {

class FenroModel;

// Drag-to-edge snapping at run time. It listens to the left button and the modifier keys across
// the desktop, finds the other application's standard window a press lands on, and feeds the
// press, each drag step, each change of held keys, Escape, its timer and the release to the
// drag tracker; then it carries out what the tracker answers: the drop preview, the earlier size
// of a window pulled off its place, the drop through the controller (and, once the window manager
// lets go, the place it settled on as the one remembered), the next tick. While a window moves
// with the guard on, barriers keep the pointer one point below open top edges. Main thread.
class DragWatch final : public DragPort {
public:
    // The services must outlive the watcher.
    DragWatch(platform::InputSource& input, PreviewPort& preview, platform::MainQueue& queue, platform::Clock& clock);
    ~DragWatch() override;
    DragWatch(const DragWatch&) = delete;
    DragWatch& operator=(const DragWatch&) = delete;

    // The controller; none (or gone) and nothing is looked up or carried out.
    // Also hears the ends of windows from the controller: a dragged window that closes ends the drag.
    void setModel(FenroModel* model);

    void setEnabled(bool on) override;
    bool setGuard(bool on) override;

    // How often a pressed window's frame is read, at most.
    static constexpr double readInterval = 0.016;
    // How long after the tracker's deadline its tick comes.
    static constexpr double tickSlack = 0.005;
    // While a pressed window has not been seen moving with the pointer away from the press, its
    // frame is read again this often, for this long after the pointer's last step.
    static constexpr double recheckInterval = 0.05;
    static constexpr double recheckPatience = 2.0;
    // The key code of Escape.
    static constexpr std::uint16_t escapeKey = 53;
    // How long after the release a window given its earlier size back during the drag is read
    // again: a window manager that moved it with the pointer may have kept the size it had when
    // its move began, and lets go of the window only once it has heard the release too.
    static constexpr double settleAfterRelease = 0.15;
    // How many times, at most, a dropped window's frame is read again once let go, one settling
    // time apart, for the frame the window manager settles on.
    static constexpr int settleChecks = 5;

    // Whether the window read at the first drag step (`read`) is the one pressed on (`pressed`,
    // its frame at the press) when the pointer has moved by `moved` since: the same size, and
    // where it was or moved along with the pointer, within a window manager's snap to an edge
    // (10 points).
    static bool samePressedWindow(const wendrix::Rect& pressed, const wendrix::Rect& read, wendrix::Point moved);

    bool enabled() const { return monitor_.active(); }
    bool guardOn() const { return guard_; }
    const DragTracker& tracker() const { return tracker_; }
    // The window being dragged, once the first drag step accepted it.
    const std::optional<AppWindow>& window() const { return window_; }
    // How many times a pressed window's frame was read for the tracker.
    int frameReads() const { return frameReads_; }

private:
    struct Pressed {
        wendrix::Point location;
        wendrix::Shortcut::Modifiers modifiers;
        double time = 0;
        wendrix::Rect frame;
        std::int64_t number = 0;
        // The window found under the press as it was heard, when it is the window listed there.
        std::optional<WindowMover::Hit> hit;
    };

    void handle(const platform::InputEvent& event);
    void down(const platform::InputEvent& event);
    void dragged(const platform::InputEvent& event);
    void stepped(bool wasMoving);
    void recheckLater();
    void up(const platform::InputEvent& event);
    std::optional<Pressed> lookUp(const platform::InputEvent& event);
    static std::optional<Pressed> pressedAt(const WindowLayer& layer, wendrix::Point at, const platform::InputEvent& event);
    static std::optional<Pressed> pressedOn(const WindowLayer& layer, const platform::InputEvent& event);
    std::optional<DragTracker::Start> begin(const Pressed& pressed, wendrix::Point at);
    // The steps of `begin`: the window pressed, looked up again where the press did not find it;
    // whether it may be dragged (logged when not); taking it for the drag; and the frame it was
    // pressed at as the drag away restores it (where a command placed it, when it still is).
    static std::optional<WindowMover::Hit> pressedWindow(FenroModel& m, const Pressed& pressed, wendrix::Point at);
    static bool mayTake(FenroModel& m, WindowMover::Hit& hit);
    void take(FenroModel& m, const WindowMover::Hit& hit, const Pressed& pressed);
    static wendrix::Rect pressedFrame(FenroModel& m, const WindowMover::Hit& hit, const Pressed& pressed, wendrix::Point at);
    void send(const DragTracker::Event& event);
    void carryOut(const DragTracker::Effect& effect);
    void drop(const DragTracker::Drop& drop);
    void endPress();
    void whenLetGo(std::function<void(DragWatch&, FenroModel&)> then);
    void keepEarlierSize(wendrix::Point releasedAt);
    // `asked`: the drop's target and area, to put the window there once more if it was let go at
    // another size. `pressesAtDrop`: the presses heard by the drop; one heard since ends the checks.
    void keepSettledPlace(const AppWindow& window, const wendrix::Rect& placed, std::uint64_t pressesAtDrop, bool readBefore,
                          int checks, std::optional<std::pair<wendrix::Rect, wendrix::Rect>> asked = std::nullopt);
    void updateBarriers();
    FenroModel* model() const { return model_; }
    // The window ended: a drag of it ends as one cancelled.
    void windowEnded(const AppWindow& window);

    platform::InputSource& input_;
    PreviewPort& preview_;
    platform::MainQueue& queue_;
    platform::Clock& clock_;
    FenroModel* model_ = nullptr;
    platform::Subscription endedWatch_;

    platform::Subscription monitor_;
    platform::Subscription keyMonitor_;
    DragTracker tracker_;
    std::optional<AppWindow> window_;
    std::optional<std::string> appId_;
    std::optional<wendrix::Rect> startFrame_;
    std::optional<std::int64_t> number_;
    std::optional<double> lastRead_;
    std::optional<platform::MainQueue::TaskId> tick_;
    // The pointer's last step while pressed, the frame read last, and the next read of it again.
    std::optional<DragTracker::Dragged> lastStep_;
    std::optional<wendrix::Rect> lastFrame_;
    std::optional<platform::MainQueue::TaskId> recheck_;
    double recheckUntil_ = 0;
    std::optional<Pressed> pressed_;
    // The earlier size given back during this drag.
    std::optional<wendrix::Size> unsnapped_;
    std::optional<platform::MainQueue::TaskId> settle_;
    bool leftDown_ = false;
    // Left presses heard so far: a drop's checks once let go end at a press made since the drop.
    std::uint64_t presses_ = 0;
    bool previewShown_ = false;
    bool guard_ = false;
    bool barriersUp_ = false;
    int frameReads_ = 0;
    std::shared_ptr<DragWatch*> self_ = std::make_shared<DragWatch*>(this);
};

} // namespace fenro
