#pragma once

#include "fenro/app/ports/PreviewPort.h"
#include "fenro/app/shelf/ShelfLook.h"
#include "fenro/app/shelf/ShelfMapPanel.h"
#include "fenro/controller/shelf/ShelfOverlays.h"
#include "fenro/app/shelf/ShelfTabs.h"

namespace fenro {

class FenroModel;

// The shelf's overlays in the program: the drop mark as a drop slab, the map's window, the column
// tab strips and the shelf's look (indicator strips, front-window border and dimming). One for the
// process, outliving every shelf engine; their clicks reach the controller's running shelf.
class ShelfOverlayPanels final : public ShelfOverlays {
public:
    struct Services {
        platform::ScreenSource& screens;
        platform::MainQueue& queue;
        platform::OverlayStacking* stacking = nullptr;
    };

    // `mark` and the services must outlive this.
    ShelfOverlayPanels(PreviewPort& mark, Services services, ShelfMapView::Icon icon = {});

    // The controller the map, the strips' choices and the accent come from; none: the map does
    // not open and clicks on the strips do nothing.
    void setModel(FenroModel* model) { model_ = model; }

    void layout(ShelfEngine* engine, const ShelfSettings& settings, const DisplaySnapshot& screens) override;
    void gliding(bool on, ShelfEngine* engine, const DisplaySnapshot& screens) override;
    void hideAll() override;
    void toggleMap(const std::string& display) override;
    void showDropMark(const wendrix::Rect& frame, bool reduceMotion) override;
    void hideDropMark(bool immediately) override;

    ShelfMapPanel& map() { return map_; }
    ShelfTabs& tabs() { return tabs_; }
    ShelfLook& look() { return look_; }
    // The drop mark's look: a faint fill with the accent border, frosted, moving.
    static constexpr DragLook markLook{6, true, true, true};

private:
    // The controller's accent, or the application's own without one.
    wendrix::AccentPair accent() const;
    // Focuses the window on the running shelf and raises it.
    void select(int key);

    PreviewPort& mark_;
    ShelfMapPanel map_;
    ShelfTabs tabs_;
    ShelfLook look_;
    FenroModel* model_ = nullptr;
};

} // namespace fenro
