#pragma once

#include "fenro/app/overlays/PlacementWait.h"
#include "fenro/app/ports/ToastPort.h"
#include "platform/MainQueue.h"
#include "platform/OverlayStacking.h"
#include "platform/ScreenSource.h"
#include "wendrix/views/panels/OverlayPanel.h"
#include "wendrix/views/panels/PanelMotion.h"

#include <cstdint>
#include <memory>

namespace fenro {

class ToastView;

// The one toast of the program: a click-through overlay panel, made on the first show and only
// hidden afterwards, that fades in over the window a note concerns and goes 1.4 s after the latest
// show is placed. A show while a toast is up replaces it at once and starts the 1.4 s again.
// Where the window manager places the panel for the program (KWin's script), it is at a place of
// the window manager's choosing until then, which a busy machine can make a while: a toast not on
// screen yet stays unseen until the stacking tells it placed, and goes unseen when that has not
// come within `placementBound`; one on screen already moves once placed. A late placement of an
// earlier show counts for nothing in the next. Main thread.
class Toast final : public ToastPort {
public:
    static constexpr double lifetime = 1.4;
    static constexpr double growFrom = 0.96;
    // How long a show waits to be placed (seconds).
    static constexpr double placementBound = PlacementWait::bound;

    // The services must outlive the toast; without `stacking` the panel is only raised by Qt.
    Toast(platform::ScreenSource& screens, platform::MainQueue& queue, platform::OverlayStacking* stacking = nullptr);
    ~Toast() override;

    void show(const std::string& text, const std::string& symbol, const wendrix::AccentPair& accent, bool reduceMotion,
              const wendrix::Rect& frame) override;

    // The panel; none before the first toast.
    wendrix::OverlayPanel* panel() const { return panel_.get(); }
    ToastView* view() const;
    // The generation of the toast on screen: 0 at first, one more with every show.
    std::int64_t shown() const { return shown_; }
    const wendrix::PanelMotion& motion() const { return motion_; }

private:
    // The show numbered `generation` is placed: it shows, and its time starts.
    void appear(std::int64_t generation, bool immediately);

    platform::ScreenSource& screens_;
    platform::MainQueue& queue_;
    platform::OverlayStacking* stacking_;
    std::unique_ptr<wendrix::OverlayPanel> panel_;
    wendrix::PanelMotion motion_;
    std::int64_t shown_ = 0;
    // Held weakly by the delayed hides.
    std::shared_ptr<Toast*> self_ = std::make_shared<Toast*>(this);
    // The latest show's wait for its placement (gone first, with what it would call).
    PlacementWait placement_;
};

} // namespace fenro
