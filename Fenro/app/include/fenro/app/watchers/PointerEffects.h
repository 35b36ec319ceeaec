#pragma once

#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/ports/PreviewPort.h"
#include "fenro/app/overlays/ThrowTargets.h"
#include "fenro/windows/WindowLayer.h"
#include "fenro/windows/AppWindow.h"
#include "fenro/windows/WindowMover.h"
#include "fenro/pointer/PointerGesture.h"
#include "platform/MainQueue.h"
#include "platform/OverlayStacking.h"
#include "platform/ScreenSource.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace fenro {

// Carries out what the pointer gesture machine asks for, effect by effect: finds the window under
// the pointer and engages on it, shows the throw ring and the drop preview, writes the frames of
// a move or resize at a bounded rate, hands throws to the controller, puts a window back when a
// gesture is abandoned and records a finished move or resize. Without the controller nothing is
// done. Main thread, which never waits: one write of a gesture is out at a time, the latest frame
// asked meanwhile going once the window manager has dealt with it, and a finished move is recorded
// once the window manager has dealt with the last write.
class PointerEffects {
public:
    // The least time between two frame writes; a window whose first write takes longer than
    // `slowWrite` is written at `slowInterval`.
    static constexpr double interval = 0.016;
    static constexpr double slowInterval = 0.032;
    static constexpr double slowWrite = 0.02;

    // Another application's window (its window-server number when known) or one of ours.
    struct Target {
        struct Other {
            AppWindow window;
            std::optional<std::int64_t> number;
            friend bool operator==(const Other&, const Other&) = default;
        };
        struct Own {
            std::uint64_t id = 0;
            std::int64_t number = 0;
            friend bool operator==(const Own&, const Own&) = default;
        };
        std::variant<Other, Own> value;
        friend bool operator==(const Target&, const Target&) = default;
    };

    struct Services {
        WindowLayer layer;
        platform::ScreenSource& screens;
        platform::MainQueue& queue;
        PreviewPort& preview;
        // Whether anything composes the throw ring's translucent window; none: it is translucent.
        platform::OverlayStacking* stacking = nullptr;
    };

    // The services and the gesture machine must outlive the effects.
    PointerEffects(Services services, PointerGesture& gesture);
    ~PointerEffects();

    // Also hears the ends of windows from the controller: a window that closes is no gesture's
    // target any longer.
    void setModel(FenroModel* model);

    void run(const PointerGesture::Effects& effects);

    // What lies under a point; `WindowMover::under` unless replaced.
    std::function<std::optional<WindowMover::Under>(wendrix::Point)> lookup;
    // Whether a point shows no window of another application.
    std::function<bool(wendrix::Point)> emptyAt;

    ThrowTargets& targets() { return targets_; }
    const std::optional<Target>& target() const { return target_; }
    const std::optional<Target>& last() const { return last_; }
    double writeInterval() const { return interval_; }
    const std::optional<wendrix::Rect>& written() const { return written_; }
    bool writeWaiting() const { return flush_.has_value() || (writing_ && pending_.has_value()); }

private:
    void windowEnded(const AppWindow& window);
    void runOne(const PointerGesture::Effect& effect, bool reduce);
    void find(const PointerGesture::Find& find);
    std::optional<PointerGesture::Start> engage(const std::optional<Target>& target);
    std::optional<Target> targetAt(wendrix::Point point, PointerGesture::Kind kind);
    void showTargets(const PointerGesture::ShowTargets& show, bool reduce);
    void show(const PointerGesture::Show& show, bool reduce);
    void queueWrite(const wendrix::Rect& frame);
    // Sends the waiting frame; `queued` sends it behind a write still out instead of holding it
    // until that one has landed.
    void write(bool queued = false);
    void throwTo(const PointerGesture::ThrowTo& to);
    void finished(const wendrix::Rect& start);
    bool reduceMotion() const;
    std::optional<std::string> appIdOf(platform::Pid pid) const;

    Services services_;
    PointerGesture& gesture_;
    QPointer<FenroModel> model_;
    platform::Subscription endedWatch_;
    ThrowTargets targets_;
    std::optional<Target> target_;
    std::optional<Target> last_;
    std::optional<wendrix::Rect> written_;
    std::optional<wendrix::Rect> pending_;
    // When the last write of this gesture finished; none before the first.
    std::optional<double> lastWrite_;
    double interval_ = interval;
    bool firstWrite_ = true;
    // A write of this gesture is out; the gesture's number tells a late answer from an earlier one.
    bool writing_ = false;
    std::uint64_t gestureNumber_ = 0;
    std::optional<platform::MainQueue::TaskId> flush_;
    std::shared_ptr<PointerEffects*> self_ = std::make_shared<PointerEffects*>(this);
};

} // namespace fenro
