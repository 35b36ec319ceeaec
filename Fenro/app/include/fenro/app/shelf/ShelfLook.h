#pragma once

#include "fenro/geometry/Display.h"
#include "fenro/controller/shelf/DisplaySnapshot.h"
#include "fenro/app/shelf/LaterRelease.h"
#include "fenro/app/shelf/ShelfBorderState.h"
#include "fenro/app/shelf/ShelfIndicatorState.h"
#include "fenro/app/shelf/ShelfMapView.h"
#include "fenro/app/shelf/UnplacedPanels.h"
#include "fenro/shelf/ShelfSettings.h"
#include "platform/MainQueue.h"
#include "platform/OverlayStacking.h"
#include "platform/ScreenSource.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/panels/OverlayPanel.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fenro {

class ShelfEngine;
class ShelfIndicatorView;

// The shelf's look over other applications' windows: on every display with a shelf a floating
// strip of its columns' icons (never, while it scrolls, or always, by the settings), a border in
// the accent just inside the front shelf window, and dimming over the other shelf windows on
// screen. Brought in line after every frame pass of the engine; while the shelf glides the border
// and dimming stay hidden, and they fade back in when it stops. The indicator strips take clicks;
// the border and dim panels let every click through and sit directly above their windows. Where
// nothing draws translucent windows, the border is a shaped ring, the strips are shaped to their
// capsules, fades take no time and dimming is not drawn. A strip, border or dim panel shown anew
// is unseen until the stacking tells it placed (see UnplacedPanels). One for the process. Main
// thread.
class ShelfLook {
public:
    struct Services {
        platform::ScreenSource& screens;
        platform::MainQueue& queue;
        // None: panels are only raised by Qt, drawn whole, and ordered as Qt orders them.
        platform::OverlayStacking* stacking = nullptr;
    };

    struct Indicator {
        std::unique_ptr<wendrix::OverlayPanel> panel;
        std::unique_ptr<ShelfIndicatorState> state;
        ShelfIndicatorView* view = nullptr;
    };

    // How long the strips stay after the last glide in the while-scrolling mode.
    static constexpr double hideDelay = 1.2;
    // The strip's distance from the visible frame's edge.
    static constexpr double edgeGap = 6;
    static constexpr const char* fadeOutKey = "shelf.fadeOut";
    static constexpr const char* fadeInKey = "shelf.fadeIn";

    // The services must outlive the look.
    explicit ShelfLook(Services services, ShelfMapView::Icon icon = {});
    ~ShelfLook();
    ShelfLook(const ShelfLook&) = delete;
    ShelfLook& operator=(const ShelfLook&) = delete;

    // The colours of the outlines, bars and the border.
    wendrix::AccentPair accent = wendrix::AccentPair::fenro();
    // A click on an icon: the display and the column's first window. Does nothing until set.
    std::function<void(const std::string& display, int id)> select = [](const std::string&, int) {};
    // A dragged icon let go: the display and the column's old and new index. Does nothing until set.
    std::function<void(const std::string& display, int from, int to)> reorder = [](const std::string&, int, int) {};
    // Whether the desktop asks for reduced motion: the fades take no time then.
    std::function<bool()> reduceMotion = [] { return false; };
    // Where the look says what it cannot draw.
    std::function<void(const std::string&)> log = [](const std::string&) {};

    // Brings every overlay in line with the engine (none: everything goes) and the shelf settings.
    void update(ShelfEngine* engine, const ShelfSettings& settings, const DisplaySnapshot& screens);
    // The first glide started (on) or the last one ended.
    void setGliding(bool on, ShelfEngine* engine, const DisplaySnapshot& screens);
    // Orders every overlay out; the indicator and dim panels are dropped, the border kept.
    void hideAll();
    // A new indicator panel for the display, with its state.
    Indicator makeIndicatorPanel(const std::string& display);

    // The indicator strip's frame on a display for `items` icons (global top-left space).
    static QRect indicatorFrame(const Display& display, std::size_t items, bool atTop);

    // ---- what it holds, for the tests ----
    const std::map<std::string, Indicator>& indicators() const { return indicators_; }
    wendrix::OverlayPanel* border() const { return border_.get(); }
    const ShelfBorderState& borderState() const { return borderState_; }
    const std::map<int, std::unique_ptr<wendrix::OverlayPanel>>& dims() const { return dims_; }
    bool gliding() const { return gliding_; }
    bool indicatorAwake() const { return indicatorAwake_; }

private:
    void hideIndicatorsLater(std::uint64_t generation);
    // The border and the dim panels (skipped while gliding).
    void updateLooks(ShelfEngine& engine, const ShelfSettings& settings);
    void updateDims(const std::vector<std::pair<int, wendrix::Rect>>& list, double opacity, ShelfEngine& engine);
    // Directly above the window when its number is known, else to the front when not shown.
    void orderAbove(wendrix::OverlayPanel& panel, std::optional<int> window);
    void hideLooks();
    void fadeLooksIn();
    // No compositor draws translucent windows.
    bool opaque() const;
    void retire(Indicator strip);

    Services services_;
    ShelfMapView::Icon icon_;
    std::map<std::string, Indicator> indicators_;
    std::unique_ptr<wendrix::OverlayPanel> border_;
    ShelfBorderState borderState_;
    std::map<int, std::unique_ptr<wendrix::OverlayPanel>> dims_;
    bool gliding_ = false;
    std::uint64_t hideGeneration_ = 0;
    ShelfSettings lastSettings_;
    bool indicatorAwake_ = false;
    bool dimLogged_ = false;
    // Strips ordered out, whose widgets may still be in a call of their own.
    LaterRelease<Indicator> retired_;
    UnplacedPanels unplaced_;
    // Held weakly by the strips' callbacks and the delayed work.
    std::shared_ptr<ShelfLook*> self_ = std::make_shared<ShelfLook*>(this);
};

} // namespace fenro
