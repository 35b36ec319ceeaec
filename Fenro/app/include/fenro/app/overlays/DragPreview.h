#pragma once

#include "fenro/app/overlays/PlacementWait.h"
#include "fenro/app/ports/PreviewPort.h"
#include "platform/MainQueue.h"
#include "platform/OverlayStacking.h"
#include "platform/ScreenSource.h"
#include "wendrix/motion/Animator.h"
#include "wendrix/views/panels/OverlayPanel.h"
#include "wendrix/views/panels/PanelMotion.h"

#include <QRect>

#include <cstdint>
#include <memory>
#include <optional>

namespace fenro {

class DragSlab;

// The drop preview: a slab over the frame a window takes if the user lets go now, in a
// click-through overlay 22 pt larger on every side. The first show fades and grows it in; a show
// while it is up glides the slab from where it is seen to the new frame inside a panel the size
// of both, and one settle afterwards shrinks the panel back to the target. Every show and hide
// moves a generation on, so a settle that finds another does nothing.
//
// Where the window manager places the panel for the program (KWin's script), it is at a place of
// the window manager's choosing until then, which a busy machine can make a while: a fresh show
// of a panel not on screen keeps it wholly faded until the stacking tells it placed (shows in
// that while only move it), then fades and grows it in; it goes unseen when that has not come
// within `placementBound`. One still on screen (fading out) is seen at once and moves. A late
// placement of an earlier show counts for nothing in the next. Main thread.
class DragPreview final : public PreviewPort {
public:
    static constexpr int margin = 22;
    static constexpr double growFrom = 0.965;
    // How long a fresh show waits to be placed (seconds).
    static constexpr double placementBound = PlacementWait::bound;

    // The services must outlive the preview; without `stacking` the slab is only raised by Qt.
    DragPreview(platform::ScreenSource& screens, platform::MainQueue& queue, platform::OverlayStacking* stacking = nullptr);
    ~DragPreview() override;

    void show(const wendrix::Rect& frame, std::optional<std::uint64_t> below, const DragLook& look,
              const wendrix::AccentPair& accent, bool reduceMotion) override;
    void hide(bool immediately) override;
    void prepare(std::uint64_t below) override;

    wendrix::OverlayPanel* panel() const { return panel_.get(); }
    DragSlab* slab() const { return slab_; }
    const std::optional<wendrix::Rect>& shown() const { return shown_; }
    std::int64_t generation() const { return generation_; }
    const wendrix::PanelMotion& motion() const { return motion_; }
    // The slab where it is seen now, in global coordinates, without its margin; none without a
    // panel.
    std::optional<QRect> presented() const;
    bool gliding() const { return glide_.has_value(); }
    // The window the slab was last put under; none when it floats.
    const std::optional<std::uint64_t>& below() const { return below_; }

private:
    void settle(const QRect& rect);
    void glide(const QRect& from, const QRect& to);
    void stopGlide();
    // A length of the toolkit's pixels in the desktop's, where the preview shows now.
    int onDesktop(int toolkit) const;
    // The panel's shape: the slab's rounded edge where it is seen now, where nothing draws
    // translucent windows; none otherwise.
    void shape();
    // Puts the panel under `below`'s frame, else above every window; the panel's window.
    platform::OverlayStacking::Window stack(std::optional<std::uint64_t> below);
    // The latest fresh show is placed: it fades and grows in (without `appear`, a brief fade at
    // full size).
    void placed(bool appear);

    platform::ScreenSource& screens_;
    platform::MainQueue& queue_;
    platform::OverlayStacking* stacking_;
    std::unique_ptr<wendrix::OverlayPanel> panel_;
    DragSlab* slab_ = nullptr;
    wendrix::PanelMotion motion_;
    std::optional<wendrix::Rect> shown_;
    std::int64_t generation_ = 0;
    std::optional<wendrix::Animator::Id> glide_;
    std::optional<std::uint64_t> below_;
    bool shaped_ = false;
    // How many of the desktop's pixels make one of the toolkit's where the preview shows.
    double ratio_ = 1;
    // Whether the latest fresh show was placed.
    bool placed_ = false;
    std::shared_ptr<DragPreview*> self_ = std::make_shared<DragPreview*>(this);
    // The latest fresh show's wait for its placement (gone first, with what it would call).
    PlacementWait placement_;
};

} // namespace fenro
