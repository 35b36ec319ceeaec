#pragma once

#include "fenro/app/ports/OutlinePort.h"
#include "platform/OverlayStacking.h"
#include "platform/ScreenSource.h"
#include "wendrix/views/panels/OverlayPanel.h"
#include "wendrix/views/panels/PanelMotion.h"

#include <memory>

namespace fenro {

class DragSlab;

// The border-only slab flashed around a window's new frame after a shortcut placed it: it appears
// at full strength and fades out at once. A click-through overlay made on the first flash and only
// hidden afterwards. Main thread.
class SnapOutline final : public OutlinePort {
public:
    // Room around the frame for the border's glow.
    static constexpr int margin = 22;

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
    std::unique_ptr<wendrix::OverlayPanel> panel_;
    wendrix::PanelMotion motion_;
};

} // namespace fenro
