/*
 * Opens and closes the floating window around the shortcut sheet and passes what is picked there
 * to the controller. toggle() notes which app is in front before it shows the panel, because the
 * panel then activates itself; run() and runYours() close the panel and work from that note. The
 * window has no layout of its own and follows the sheet's height through an event filter. After
 * closing, it stays in panel_ until the next opening replaces it.
 */
#include "fenro/app/sheet/ShortcutSheetPanel.h"

#include "fenro/layouts/LayoutRef.h"
#include "fenro/app/controls/FloatingPanel.h"
#include "fenro/app/controls/SearchBox.h"
#include "fenro/app/sheet/ShortcutSheet.h"
#include "fenro/settings/FenroSettings.h"
#include "wendrix/views/windows/GlassWindow.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace fenro {

// The sheet's window: a floating panel moved by dragging its background, as tall as its content
// (at most the screen's visible height).
class ShortcutSheetPanel::Window : public FloatingPanel {
public:
    Window() : FloatingPanel(QStringLiteral("shortcutSheetPanel")) {
        // panel_ owns the window, so Qt must not delete it on closing. Closing also happens inside
        // a row's click, with the row's own name still in use by runYours(), so the sheet has to
        // live through it.
        setAttribute(Qt::WA_DeleteOnClose, false);
        setFixedWidth(ShortcutSheetPanel::width);
        resize(ShortcutSheetPanel::width, 480);
    }

    // The sheet is expected to be a child of this window already; here it is only placed, watched
    // and measured.
    void host(ShortcutSheet* content) {
        content_ = content;
        content->move(0, 0);
        content->installEventFilter(this);
        fitHeight();
    }

    // Follows the content's height, within the screen's visible height (the content's foot is
    // cut off below that).
    void fitHeight() {
        if (!content_) return;
        // The sheet keeps its full height and only the window is limited. With a sheet of 900 on a
        // screen with 800 available, the window is 800 high and the last 100 are cut off.
        const int full = content_->sizeHint().height();
        content_->resize(ShortcutSheetPanel::width, full);
        int wanted = full;
        if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            wanted = std::min(wanted, s->availableGeometry().height());
        setFixedHeight(std::max(wanted, 1));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Rows accept their own presses, so what arrives here comes from the background and may
        // start a drag.
        if (!wendrix::GlassWindow::moveByBackground(*this, *event)) FloatingPanel::mousePressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends this to the sheet when its layout needs redoing, as after a rebuild. The event
        // is passed on, so the sheet still handles it itself.
        if (watched == content_ && event->type() == QEvent::LayoutRequest) fitHeight();
        return FloatingPanel::eventFilter(watched, event);
    }

private:
    ShortcutSheet* content_ = nullptr;
};

ShortcutSheetPanel::ShortcutSheetPanel(Desktop desktop) : desktop_(desktop) {}

ShortcutSheetPanel::~ShortcutSheetPanel() = default;

// Picks the target in order. No front app gives an empty result; another app gives its pid. If
// this app is in front, its normal key window counts, and failing that the earlier target, which
// may be empty. With own pid 100: front app 200 gives {200, none}, and front app 100 with normal
// key window 7 gives {100, 7}.
ShortcutSheetPanel::Front ShortcutSheetPanel::capture(const std::optional<platform::RunningApp>& frontmost,
                                                      platform::Pid ownPid,
                                                      const std::optional<platform::OwnWindow>& keyWindow,
                                                      std::optional<platform::Pid> target) {
    if (!frontmost) return {};
    if (frontmost->pid != ownPid) return {frontmost->pid, std::nullopt};
    if (keyWindow && keyWindow->normal) return {ownPid, keyWindow->id};
    return {target, std::nullopt};
}

ShortcutSheetPanel::Front ShortcutSheetPanel::captureNow() const {
    return capture(desktop_.apps.frontmost(), desktop_.apps.ownPid(), desktop_.own.keyOwnWindow(),
                   model_ ? model_->targetPid() : std::nullopt);
}

// Visibility decides, not existence, since a closed panel is kept.
bool ShortcutSheetPanel::showing() const { return panel_ && panel_->isVisible(); }

QWidget* ShortcutSheetPanel::window() const { return panel_.get(); }

ShortcutSheet* ShortcutSheetPanel::sheet() const {
    // By its type among the panel's children (the sheet carries no meta-object of its own).
    if (!panel_) return nullptr;
    for (QObject* child : panel_->children())
        if (auto* sheet = dynamic_cast<ShortcutSheet*>(child)) return sheet;
    return nullptr;
}

void ShortcutSheetPanel::toggle(SheetController& controller, std::optional<Front> front) {
    if (showing()) {
        close();
        return;
    }
    model_ = &controller;
    // model_ is set just before because captureNow() reads the earlier target from it. This must
    // also precede activateWindow(), after which this app would be the one in front.
    front_ = front ? *front : captureNow();

    // The sheet's callbacks hold a weak pointer, so a call that comes after this object is gone
    // does nothing.
    std::weak_ptr<ShortcutSheetPanel*> weak = self_;
    auto run = [weak](Command command) {
        if (const auto self = weak.lock()) (*self)->run(command);
    };
    auto runYours = [weak](const std::string& name) {
        if (const auto self = weak.lock()) (*self)->runYours(name);
    };
    const QPoint pointer = QCursor::pos();
    auto window = std::make_unique<Window>();
    auto* content = new ShortcutSheet(controller, desktop_.keys, std::move(run), std::move(runYours),
                                      {double(pointer.x()), double(pointer.y())}, window.get());
    window->host(content);
    // The previous window goes when the new one is stored.
    panel_ = std::move(window);
    // Centring needs the final height, which host() has set by now.
    panel_->centre();
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    // Typing goes into the search box at once.
    content->searchBox()->input()->setFocus(Qt::ActiveWindowFocusReason);
}

void ShortcutSheetPanel::close() {
    if (panel_) panel_->close();
}

void ShortcutSheetPanel::run(Command command) {
    close();
    // For showShortcuts the closing is the whole effect; running it as well would ask for the
    // sheet again.
    if (command == Command::showShortcuts || !model_) return;
    model_->run(command, front_.pid, front_.own);
}

void ShortcutSheetPanel::runYours(const std::string& name) {
    close();
    if (!model_) return;
    // A name that parses to a custom id means a layout of the user's; everything else, including a
    // name that does not parse, goes to runBinding().
    const auto ref = LayoutRef::parse(name);
    if (const std::string* id = ref ? ref->customId() : nullptr) {
        // Looked up in the current settings, as the layout may be gone since the row was built. In
        // that case nothing runs, and the refusal is logged and sounded.
        for (const CustomLayout& layout : model_->settings().customLayouts) {
            if (layout.id == *id) {
                model_->runLayoutOfYours(layout, front_.pid, front_.own);
                return;
            }
        }
        model_->log("refused: no layout of yours with the id " + *id);
        model_->beep();
        return;
    }
    model_->runBinding(name);
}

} // namespace fenro
