#pragma once

#include "fenro/app/ports/StackListPort.h"
#include "fenro/windows/WindowLayer.h"
#include "fenro/windows/ListedWindow.h"
#include "fenro/settings/FenroSettings.h"
#include "platform/InputSource.h"
#include "platform/InstalledApps.h"
#include "platform/MainQueue.h"
#include "platform/OverlayStacking.h"
#include "platform/ScreenSource.h"
#include "platform/Subscription.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/panels/OverlayPanel.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fenro {

class StackListView;

// The list of a stack's windows, shown when the pointer rests 0.35 s inside the 28-point square
// at the top-left corner of a window that shares its place with others. It names each window of
// the stack, front first, and raises the one clicked. Moving the pointer out of the 40-point
// square at that corner (and off the list itself) hides it at once. Where no compositing manager
// draws translucent windows (asked at each show, and followed while it shows), only the card
// shows (the panel's shape). Main thread.
class StackList final : public StackListPort {
public:
    static constexpr double restDelay = 0.35;
    static constexpr double restSquare = 28;
    static constexpr double keepSquare = 40;
    // The list's top-left corner lies this far right of and below the window's.
    static constexpr double cornerGap = 6;

    // Installs a handler of every pointer move over the whole desktop; dropping the subscription
    // removes it.
    using MoveMonitor = std::function<platform::Subscription(std::function<void()> moved)>;
    // The pointer moves of an input source, over other applications' windows and this
    // application's own alike.
    static MoveMonitor movesOf(platform::InputSource& input);

    struct Services {
        WindowLayer layer;
        platform::ScreenSource& screens;
        platform::MainQueue& queue;
        platform::InstalledApps& installed;
        MoveMonitor moves;
        // Whether anything composes the list's translucent window; none: it is translucent.
        platform::OverlayStacking* stacking = nullptr;
    };

    // What the list reads of the controller at each rest: its settings and its accent. A
    // controller that is gone gives no settings, and the list then does nothing.
    struct Controller {
        std::function<std::optional<FenroSettings>()> settings;
        std::function<wendrix::AccentPair()> accent;
    };

    // The services must outlive the list.
    explicit StackList(Services services);
    ~StackList() override;
    StackList(const StackList&) = delete;
    StackList& operator=(const StackList&) = delete;

    void setController(Controller controller) { controller_ = std::move(controller); }
    // On installs the pointer monitor (once); off removes it, drops a waiting rest and hides the
    // list.
    void setEnabled(bool on) override;
    bool enabled() const { return monitor_.active(); }

    // The frame of the window whose stack is listed; none while hidden.
    const std::optional<wendrix::Rect>& shownFor() const { return shownFor_; }
    // The panel; none before the first show.
    wendrix::OverlayPanel* panel() const { return panel_.get(); }
    StackListView* view() const;

private:
    void pointerMoved();
    void rest(wendrix::Point point);
    void show(const std::vector<ListedWindow>& stack, const wendrix::Rect& hit, const wendrix::AccentPair& accent);
    void select(const std::vector<ListedWindow>& stack, std::size_t index);
    void hide();
    // Takes the form for the compositing now: cut to the card where nothing composes.
    void takeForm();

    Services services_;
    Controller controller_;
    platform::Subscription monitor_;
    std::optional<platform::MainQueue::TaskId> timer_;
    std::unique_ptr<wendrix::OverlayPanel> panel_;
    std::optional<wendrix::Rect> shownFor_;
    // A compositing manager that starts or stops while the list shows.
    platform::Subscription compositingWatch_;
    // Held weakly by the monitor's handler and the rest timer.
    std::shared_ptr<StackList*> self_ = std::make_shared<StackList*>(this);
};

} // namespace fenro
