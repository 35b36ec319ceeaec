#pragma once

#include "fenro/app/PreviewPort.h"
#include "fenro/app/ShelfMapPanel.h"
#include "fenro/app/ShelfOverlays.h"
#include "fenro/app/StandInShelfLook.h"

namespace fenro {

class FenroModel;

// The shelf's overlays in the program: the drop mark as a drop slab, the map's window, and the
// tab strips and look (still a stand-in). One for the process, outliving every shelf engine.
class ShelfOverlayPanels final : public ShelfOverlays {
public:
    // `mark` must outlive this.
    explicit ShelfOverlayPanels(PreviewPort& mark, ShelfMapView::Icon icon = {});

    // The controller the map and the mark's accent come from; none: the map does not open.
    void setModel(FenroModel* model) { model_ = model; }

    void layout(ShelfEngine* engine, const ShelfSettings& settings, const DisplaySnapshot& screens) override;
    void gliding(bool on, ShelfEngine* engine, const DisplaySnapshot& screens) override;
    void hideAll() override;
    void toggleMap(const std::string& display) override;
    void showDropMark(const wendrix::Rect& frame, bool reduceMotion) override;
    void hideDropMark(bool immediately) override;

    ShelfMapPanel& map() { return map_; }
    // The drop mark's look: a faint fill with the accent border, frosted, moving.
    static constexpr DragLook markLook{6, true, true, true};

private:
    PreviewPort& mark_;
    ShelfMapPanel map_;
    StandInShelfLook look_;
    FenroModel* model_ = nullptr;
};

} // namespace fenro
