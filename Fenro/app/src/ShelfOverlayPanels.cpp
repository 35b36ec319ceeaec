/*
 * Passes shelf overlay calls on to three helpers: look_, map_ and mark_. The map and the accent of
 * the drop mark also depend on model_.
 */
#include "fenro/app/ShelfOverlayPanels.h"

#include "fenro/app/FenroModel.h"

namespace fenro {

ShelfOverlayPanels::ShelfOverlayPanels(PreviewPort& mark, ShelfMapView::Icon icon) : mark_(mark), map_(std::move(icon)) {}

void ShelfOverlayPanels::layout(ShelfEngine* engine, const ShelfSettings& settings, const DisplaySnapshot& screens) {
    look_.layout(engine, settings, screens);
}

void ShelfOverlayPanels::gliding(bool on, ShelfEngine* engine, const DisplaySnapshot& screens) {
    look_.gliding(on, engine, screens);
}

// Reaches look_ alone; the drop mark is taken away by hideDropMark.
void ShelfOverlayPanels::hideAll() { look_.hideAll(); }

void ShelfOverlayPanels::toggleMap(const std::string& display) {
    // Does nothing while there is no model.
    if (model_) map_.toggle(*model_, display);
}

void ShelfOverlayPanels::showDropMark(const wendrix::Rect& frame, bool reduceMotion) {
    // Without a model the mark still shows, in the fixed fenro accent.
    const wendrix::AccentPair accent = model_ ? model_->context().accent() : wendrix::AccentPair::fenro();
    mark_.show(frame, std::nullopt, markLook, accent, reduceMotion);
}

void ShelfOverlayPanels::hideDropMark(bool immediately) { mark_.hide(immediately); }

} // namespace fenro
