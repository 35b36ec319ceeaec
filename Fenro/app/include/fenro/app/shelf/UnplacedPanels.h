#pragma once

#include "platform/MainQueue.h"
#include "platform/OverlayStacking.h"
#include "wendrix/views/panels/OverlayPanel.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

namespace fenro {

// Keeps the shelf's panels shown anew unseen until they are placed. Where the window manager
// places them for the program (KWin's script), a new panel is at a place of the window manager's
// choosing until then, which a busy machine can make a while: held, it is wholly faded until the
// stacking tells it placed, then takes the opacity it had when held (or was given since), and
// goes unseen when that has not come within `placementBound`. A panel on screen already that
// moves stays seen. A placement told late for an earlier show counts for nothing in the next;
// a panel hidden or gone is no longer held (one hidden has its opacity back). Main thread.
class UnplacedPanels {
public:
    // How long a show waits to be placed (seconds).
    static constexpr double placementBound = 3.0;

    // The services must outlive this; without `stacking` nothing is held.
    UnplacedPanels(platform::MainQueue& queue, platform::OverlayStacking* stacking);
    UnplacedPanels(const UnplacedPanels&) = delete;
    UnplacedPanels& operator=(const UnplacedPanels&) = delete;

    // `panel` was just shown anew and stacked: unseen until placed.
    void hold(wendrix::OverlayPanel& panel);
    // Sets the opacity `panel` is seen with: now, or once placed when held.
    void setOpacity(wendrix::OverlayPanel& panel, double opacity);
    // Whether `panel` waits to be placed.
    bool held(const wendrix::OverlayPanel& panel);

private:
    struct Held {
        QPointer<wendrix::OverlayPanel> panel;
        std::uint64_t show;
        double opacity;
    };
    // Drops the panels hidden or gone since they were held.
    void prune();
    // Lets go of the panel held for `show`: placed, or, `unseen`, not placed in time (hidden).
    // Either way it has its opacity back.
    void release(std::uint64_t show, bool unseen);

    platform::MainQueue& queue_;
    platform::OverlayStacking* stacking_;
    std::vector<Held> held_;
    std::uint64_t shows_ = 0;
    // Held weakly by the placements and the bounds.
    std::shared_ptr<UnplacedPanels*> self_ = std::make_shared<UnplacedPanels*>(this);
};

} // namespace fenro
