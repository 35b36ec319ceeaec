#pragma once

#include "fenro/app/shelf/LaterRelease.h"
#include "fenro/app/shelf/ShelfMapView.h"
#include "fenro/controller/shelf/ShelfTabRow.h"
#include "fenro/app/shelf/ShelfTabsState.h"
#include "fenro/app/shelf/UnplacedPanels.h"
#include "platform/MainQueue.h"
#include "platform/OverlayStacking.h"
#include "platform/ScreenSource.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/panels/OverlayPanel.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace fenro {

class ShelfTabsView;

// The tab strips over the shelf's stacked columns, one panel per strip, brought in line with the
// engine's tab rows after every frame pass. A strip panel is made when its row first shows up,
// moved and refilled while its row stays, and ordered out and dropped when the row goes. The
// panels take clicks, never the keyboard, and sit among other windows (not above them all). A
// strip shown anew is unseen until the stacking tells it placed (see UnplacedPanels). One for the
// process. Main thread.
class ShelfTabs {
public:
    struct Strip {
        std::unique_ptr<wendrix::OverlayPanel> panel;
        std::unique_ptr<ShelfTabsState> state;
        ShelfTabsView* view = nullptr;
    };

    // The services must outlive the strips; without `stacking` panels are only raised by Qt and
    // always drawn whole.
    ShelfTabs(platform::ScreenSource& screens, platform::MainQueue& queue, platform::OverlayStacking* stacking,
              ShelfMapView::Icon icon = {});
    ~ShelfTabs();
    ShelfTabs(const ShelfTabs&) = delete;
    ShelfTabs& operator=(const ShelfTabs&) = delete;

    // A click on a tab: the window's key. Does nothing until set.
    std::function<void(int key)> select = [](int) {};
    // The accent the strips draw with.
    wendrix::AccentPair accent = wendrix::AccentPair::fenro();

    // Brings the strips in line with `rows` (global top-left space); nothing without screens.
    void update(const std::vector<ShelfTabRow>& rows);
    // One new strip panel with its state.
    Strip makePanel();

    // The strips by row id.
    const std::map<int, Strip>& panels() const { return panels_; }

private:
    platform::ScreenSource& screens_;
    platform::OverlayStacking* stacking_;
    ShelfMapView::Icon icon_;
    std::map<int, Strip> panels_;
    // Strips ordered out, whose widgets may still be in a call of their own.
    LaterRelease<Strip> retired_;
    UnplacedPanels unplaced_;
    std::shared_ptr<ShelfTabs*> self_ = std::make_shared<ShelfTabs*>(this);
};

} // namespace fenro
