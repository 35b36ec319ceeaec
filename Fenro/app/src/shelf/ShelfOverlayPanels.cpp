/*
 * Connects the tab strips, the shelf look, the map and the drop mark to the model. Choices made in
 * the strips or the look go out as events to whichever shelf engine the model has at that moment,
 * and each layout pass brings the engine's rows, the settings and the accent back in. While no
 * model is set, choices are dropped and the default accent is used.
 */
#include "fenro/app/shelf/ShelfOverlayPanels.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/controller/shelf/ShelfEngine.h"

namespace fenro {

ShelfOverlayPanels::ShelfOverlayPanels(PreviewPort& mark, Services services, ShelfMapView::Icon icon)
    : mark_(mark), map_(icon), tabs_(services.screens, services.queue, services.stacking, icon),
      look_(ShelfLook::Services{services.screens, services.queue, services.stacking}, icon) {
    // The choices reach whichever shelf runs when they are made, through the controller.
    tabs_.select = [this](int key) { select(key); };
    // The display is ignored: select finds its target by key alone.
    look_.select = [this](const std::string&, int key) { select(key); };
    look_.reorder = [this](const std::string& display, int from, int to) {
        if (ShelfEngine* engine = model_ ? model_->shelf() : nullptr) engine->send(ShelfEvent::Reorder{display, from, to});
    };
    look_.reduceMotion = [this] { return model_ && model_->systemServices().reduceMotion(); };
    look_.log = [this](const std::string& line) {
        if (model_) model_->log(line);
    };
}

wendrix::AccentPair ShelfOverlayPanels::accent() const {
    return model_ ? model_->context().accent() : wendrix::AccentPair::fenro();
}

void ShelfOverlayPanels::select(int key) {
    ShelfEngine* engine = model_ ? model_->shelf() : nullptr;
    if (!engine) return;
    engine->send(ShelfEvent::Focused{key});
    // Looked up again, since handling the event may end or replace the shelf and the first pointer
    // would then dangle.
    if (ShelfEngine* still = model_->shelf()) still->port().raise(key);
}

void ShelfOverlayPanels::layout(ShelfEngine* engine, const ShelfSettings& settings, const DisplaySnapshot& screens) {
    // Set before the updates, because tabs_.update reads its accent while it makes and refreshes
    // strips.
    tabs_.accent = look_.accent = accent();
    // With no engine the list is empty, so the strips on show are retired.
    tabs_.update(engine ? engine->tabRows() : std::vector<ShelfTabRow>{});
    look_.update(engine, settings, screens);
}

void ShelfOverlayPanels::gliding(bool on, ShelfEngine* engine, const DisplaySnapshot& screens) {
    look_.setGliding(on, engine, screens);
}

void ShelfOverlayPanels::hideAll() {
    // The shelf has ended: no frame pass follows to take the strips away.
    tabs_.update({});
    look_.hideAll();
}

void ShelfOverlayPanels::toggleMap(const std::string& display) {
    if (model_) map_.toggle(*model_, display);
}

void ShelfOverlayPanels::showDropMark(const wendrix::Rect& frame, bool reduceMotion) {
    mark_.show(frame, std::nullopt, markLook, accent(), reduceMotion);
}

void ShelfOverlayPanels::hideDropMark(bool immediately) { mark_.hide(immediately); }

} // namespace fenro
