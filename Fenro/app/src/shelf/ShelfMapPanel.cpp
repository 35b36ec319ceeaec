/*
 * Opens and closes the window that holds the shelf map. toggle closes a visible map; otherwise it
 * loads the engine's rows into state_, builds a new window and view on that state and puts the
 * focus in the search box. A chosen entry closes the window and sends the engine to that shelf and
 * window.
 */
#include "fenro/app/shelf/ShelfMapPanel.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/FloatingPanel.h"
#include "fenro/app/controls/SearchBox.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/tokens/Accent.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QEvent>

namespace fenro {

using platform::qt::qstr;

// The map's window: a floating panel as large as the map.
class ShelfMapPanel::Window : public FloatingPanel {
public:
    Window() : FloatingPanel(QStringLiteral("shelfMapPanel")) {
        setWindowTitle(qstr(Words::shelfMapTitle()));
    }

    void host(ShelfMapView* view) {
        view_ = view;
        view->move(0, 0);
        view->installEventFilter(this);
        fit();
    }

    // Gives view and window the size the view asks for. Resizing the view brings the event filter
    // back here, and this ends once the size no longer changes.
    void fit() {
        if (!view_) return;
        const QSize size = view_->sizeHint();
        view_->resize(size);
        setFixedSize(size);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::Resize) fit();
        return FloatingPanel::eventFilter(watched, event);
    }

private:
    ShelfMapView* view_ = nullptr;
};

ShelfMapPanel::ShelfMapPanel(ShelfMapView::Icon icon) : icon_(std::move(icon)) {}

ShelfMapPanel::~ShelfMapPanel() = default;

bool ShelfMapPanel::showing() const { return panel_ && panel_->isVisible(); }

QWidget* ShelfMapPanel::window() const { return panel_.get(); }

void ShelfMapPanel::close() {
    if (panel_) panel_->close();
}

void ShelfMapPanel::toggle(FenroModel& model, const std::string& display) {
    if (showing()) {
        close();
        return;
    }
    ShelfEngine* engine = model.shelf();
    if (!engine) return;
    state_.open(engine->mapRows(display));

    std::weak_ptr<ShelfMapPanel*> weak = self_;
    QPointer<FenroModel> controller(&model);
    // Runs later, on a click or submit, so it checks that the panel and the model still exist and
    // asks for the engine again instead of keeping a pointer to it.
    auto go = [weak, controller, display](const ShelfMapState::Entry& entry) {
        if (const auto self = weak.lock()) (*self)->close();
        if (!controller) return;
        if (ShelfEngine* e = controller->shelf()) e->goTo(display, entry.shelf, entry.key);
    };
    // A new window each time; the last one goes.
    auto panel = std::make_unique<Window>();
    view_ = new ShelfMapView(state_, go, icon_, panel.get());
    wendrix::ViewEnvironment::setAccent(view_, wendrix::Accent(model.context().accent()));
    panel->host(view_);
    panel->centre();
    // The earlier window, closed but still held until now, is destroyed here together with its
    // view.
    panel_ = std::move(panel);
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    // Comes last, when the window is shown and activated, so that typing goes straight into the
    // search.
    view_->search()->setFocus();
}

} // namespace fenro
