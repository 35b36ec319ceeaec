#pragma once

#include "fenro/app/overlays/PlacementWait.h"
#include "fenro/app/ports/OutlinePort.h"
#include "platform/OverlayStacking.h"
#include "platform/ScreenSource.h"
#include "wendrix/views/panels/OverlayPanel.h"
#include "wendrix/views/panels/PanelMotion.h"

#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

namespace fenro {

class DragSlab;

// The border-only slab flashed around a window's new frame after a shortcut placed it: it appears
// at full strength and fades out at once. Where no compositing manager draws translucent windows,
// only its rounded edge shows (the panel's shape, made again only when its size changes) and a
// fade cannot be seen: there it shows at full strength for the fade's time and goes at once,
// drawn once. A click-through overlay made on the first flash and only hidden afterwards. Main
// thread.
//
// The fade (or that time at full strength) runs from the panel's first frame on screen where it
// was placed: a window manager or compositor that maps the panel late (or a slow first drawing, a
// busy machine's) would otherwise let it end, and the panel go, before it was ever seen. Where the
// window manager places the panel for the program (KWin's script), it shows at a place of the
// window manager's choosing until then, which a busy machine can make a while: the panel is wholly
// faded until the stacking tells it placed, and goes unseen when that has not come within
// `placementBound`. A panel not drawn when its time ends waits one fade's time more for its first
// frame, then goes whether drawn or not. A late placement of an earlier flash counts for nothing
// in the next.
//
// The fade is drawn as cheaply as the desktop allows, each frame looking as the panel's own fade
// would: where the program's windows are X11 windows and a compositing manager runs, by the
// window's opacity (which the compositing manager applies without the panel being drawn again);
// elsewhere by the slab blending a picture of itself made once for the flash.
class SnapOutline final : public OutlinePort {
public:
    // Room around the frame for the border's glow.
    static constexpr int margin = 22;
    // How long a flash waits to be placed (seconds); past it, it is no longer news.
    static constexpr double placementBound = PlacementWait::bound;

    // The services must outlive the outline; without `stacking` the panel is only raised by Qt.
    explicit SnapOutline(platform::ScreenSource& screens, platform::OverlayStacking* stacking = nullptr);
    ~SnapOutline() override;

    void show(const wendrix::Rect& frame, const DragLook& look, const wendrix::AccentPair& accent,
              bool reduceMotion) override;

    // The panel; none before the first flash.
    wendrix::OverlayPanel* panel() const { return panel_.get(); }
    DragSlab* slab() const;

private:
    platform::ScreenSource& screens_;
    platform::OverlayStacking* stacking_;
    // Starts the fade from full strength and its end a fade's time later.
    void fade();
    // Where no fade can be seen: keeps the panel at full strength for the fade's time, then hides it.
    void hold();
    // Hides the panel of flash `generation` `seconds` from now, once drawn: one not drawn by then
    // waits one fade's time more for its first frame, then goes whether drawn or not.
    void orderOutAfter(std::int64_t generation, double seconds);
    // The first frame of the panel since the last flash was drawn.
    void drawn();
    // The latest flash is placed where it was asked: it shows, and its time starts.
    void placed();
    // How the panel's opacity is drawn.
    enum class Fading { effect, window, slab };
    void fadeBy(Fading fading);

    std::unique_ptr<wendrix::OverlayPanel> panel_;
    // The size the panel's shape was made for; none while it has no shape.
    std::optional<QSize> shapedSize_;
    // The accent the panel was given last; none before the first flash.
    std::optional<wendrix::AccentPair> accent_;
    // Moved on at each flash and each start of a fade: the hide of an earlier one leaves a later
    // one alone.
    std::int64_t flashes_ = 0;
    // Whether the panel was drawn and placed since the last flash, and whether that flash fades.
    bool drawn_ = false;
    bool placed_ = false;
    bool fading_ = false;
    std::optional<Fading> fadingBy_;
    std::shared_ptr<SnapOutline*> self_ = std::make_shared<SnapOutline*>(this);
    // The latest flash's wait for its placement (gone first, with what it would call).
    PlacementWait placement_;
};

} // namespace fenro
