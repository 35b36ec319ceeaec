#pragma once

#include "fenro/layouts/CustomLayout.h"
#include "fenro/app/overlays/ThrowTargetsState.h"
#include "platform/OverlayStacking.h"
#include "platform/ScreenSource.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/panels/OverlayPanel.h"
#include "wendrix/views/panels/PanelMotion.h"

#include <memory>
#include <optional>

namespace fenro {

class ThrowRingView;

// The owner of the throw ring's panel: a click-through overlay centred on the pointer while the
// user throws a window, made on the first show and only hidden afterwards. Where no compositing
// manager draws translucent windows (asked at each show, and followed while it shows), only the
// disc shows (the panel's shape), and as fades cannot be seen there it comes and goes at once,
// without the grow. The pointer watch is its one user. Main thread.
class ThrowTargets {
public:
    // The ring grows in from this scale as it fades in.
    static constexpr double growFrom = 0.965;

    // `desk` says where the global space starts for the panel; `stacking` whether anything
    // composes translucent windows (without it, the panel is translucent). Both must outlive the
    // targets.
    explicit ThrowTargets(platform::ScreenSource* desk = nullptr, platform::OverlayStacking* stacking = nullptr);
    ~ThrowTargets();

    // The ring panel's frame for a pointer and the visible frame of the display under it (global
    // top-left space): 304 × 304 centred on the pointer, pushed inside the visible frame near its
    // edges and shrunk only where the visible frame is smaller; origin rounded to whole points.
    // The ring's side is the toolkit's: `ratio` of the desktop's pixels each (see pixelRatio).
    static wendrix::Rect ringFrame(wendrix::Point point, const wendrix::Rect& visible, double ratio = 1);
    // How many of the desktop's pixels make one of the toolkit's at `point` (global space).
    double pixelRatio(wendrix::Point point) const;

    // Shows the ring at `frame` with these targets and no slot lit.
    void show(const wendrix::Rect& frame, ThrowTargetsState::Slots slots, std::vector<CustomLayout> customs,
              const wendrix::AccentPair& accent, bool reduceMotion);
    void hide(bool immediately);

    ThrowTargetsState& state() { return state_; }
    const ThrowTargetsState& state() const { return state_; }
    // The panel; none before the first show.
    wendrix::OverlayPanel* panel() const { return panel_.get(); }
    ThrowRingView* view() const { return view_; }
    // The panel's frame while it is on screen.
    const std::optional<wendrix::Rect>& shown() const { return shown_; }
    const wendrix::PanelMotion& motion() const { return motion_; }
    // Whether the ring shows in its shaped form (since its latest show).
    bool shaped() const { return shaped_; }

private:
    // Takes the form for the compositing now: cut to the disc where nothing composes.
    void takeForm();

    platform::ScreenSource* desk_;
    platform::OverlayStacking* stacking_;
    std::unique_ptr<wendrix::OverlayPanel> panel_;
    ThrowRingView* view_ = nullptr;
    ThrowTargetsState state_;
    wendrix::PanelMotion motion_;
    std::optional<wendrix::Rect> shown_;
    bool shaped_ = false;
    // A compositing manager that starts or stops while the ring shows.
    platform::Subscription compositingWatch_;
};

} // namespace fenro
