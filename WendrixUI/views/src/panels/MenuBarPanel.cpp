#include "wendrix/views/panels/MenuBarPanel.h"

#include "wendrix/system/KitServices.h"
#include "wendrix/views/panels/HostedPanel.h"
#include "wendrix/views/panels/MenuBarCard.h"
#include "wendrix/views/panels/OverlayPanel.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/windows/WindowShape.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace wendrix {

namespace {

// How many times the panel goes back to its content's size when its window is made another size
// from outside, for one size of the content.
constexpr int maxRestores = 3;

Rect rectOf(const QRect& r) { return Rect(r.x(), r.y(), r.width(), r.height()); }

QScreen* screenAt(const Rect& item) {
    if (QScreen* s = QGuiApplication::screenAt(QPoint(static_cast<int>(item.midX()), static_cast<int>(item.midY()))))
        return s;
    if (QScreen* s = QGuiApplication::primaryScreen()) return s;
    const auto all = QGuiApplication::screens();
    return all.isEmpty() ? nullptr : all.front();
}

} // namespace

MenuBarPanel::MenuBarPanel(StatusItem& item, QWidget* content, platform::DesktopSwitches& desktops)
    : item_(&item), desktops_(desktops) {
    auto* card = new MenuBarCard(content);
    panel_.setContent(card);
    // Without a compositor the rounded card's corners would show black: the window is cut to it.
    WindowShape::follow(panel_, WindowShape::roundedRect(MenuBarCard::radius));
    measure = [card] { return HostedPanel::fittingSize(*card); };
    std::weak_ptr<bool> alive = alive_;
    panel_.onEscape = [this, alive] {
        if (alive.lock()) close();
    };
    panel_.onResignKey = [this] { resignedKey(); };
    panel_.onResize = [this] { keepEdge(); };
    connect(&item, &StatusItem::activated, this, [this] { ++itemClicks_; });
    // Content that asks for another size gets it, the kept edge staying in place.
    card->installEventFilter(this);
    if (content) content->installEventFilter(this);
    // Its frame is published as it shows, before the window is mapped.
    panel_.installEventFilter(this);
}

MenuBarPanel::~MenuBarPanel() {
    *alive_ = false;
    panel_.onEscape = nullptr;
    panel_.onResignKey = nullptr;
    panel_.onResize = nullptr;
}

void MenuBarPanel::show(Sharing) {
    const std::optional<Rect> item = item_ ? item_->geometry() : std::nullopt;
    if (!item) return;
    const QSize size = measure ? measure() : HostedPanel::minimumSize;
    std::optional<Rect> screen, visible;
    if (QScreen* s = screenAt(*item)) {
        screen = rectOf(s->geometry());
        visible = rectOf(s->availableGeometry());
    }
    placement_ = MenuBarPlacement::place(*item, Size{double(size.width()), double(size.height())}, screen, visible);
    shown_ = true;
    handedOff_ = false;
    restored_.reset();
    restores_ = 0;
    const Rect& f = placement_->frame;
    panel_.setGeometry(QRect(int(f.x), int(f.y), int(f.width), int(f.height)));
    motion_.show(panel_, true, ViewEnvironment::reduceMotion(&panel_), 0.96,
                 QPointF(0.5, placement_->upwards ? 1.0 : 0.0));
    publishFrame();
    if (!desktopWatch_.active()) {
        std::weak_ptr<bool> alive = alive_;
        desktopWatch_ = desktops_.onDesktopSwitched([this, alive] {
            if (alive.lock()) close();
        });
    }
}

void MenuBarPanel::close() {
    if (!shown_) return;
    shown_ = false;
    handedOff_ = false;
    desktopWatch_.cancel();
    motion_.hide(panel_, ViewEnvironment::reduceMotion(&panel_));
    if (onClose) onClose();
}

void MenuBarPanel::dismiss() {
    if (panel_.onEscape) panel_.onEscape();
}

void MenuBarPanel::resignedKey() {
    if (!shown_) return;
    // The window the content brought forward has the keyboard: the panel stays and takes it back,
    // so a click elsewhere after it still closes the panel.
    if (std::exchange(handedOff_, false)) {
        panel_.activateWindow();
        return;
    }
    // A click on the status item takes the keyboard away first and is reported after; the panel
    // waits for the events already queued, and that click leaves it to the item's own action.
    const std::uint64_t clicks = itemClicks_;
    std::weak_ptr<bool> alive = alive_;
    auto decide = [this, alive, clicks] {
        if (alive.lock() && itemClicks_ == clicks) close();
    };
    if (platform::MainQueue* queue = KitServices::current().queue) queue->post(decide);
    else QTimer::singleShot(0, this, decide);
}

void MenuBarPanel::keepEdge() {
    if (!shown_ || !placement_) return;
    // The content sizes the panel. A size made from outside is not kept, nor published as the
    // frame asked: a Wayland compositor carrying out a frame asked a moment before makes the
    // window that size again after the content has changed its own, and what places the window
    // would then place it at that old size for good. (The toolkit may carry out one configure
    // twice, after the panel went back once.) The panel goes back a few times for each size of its
    // content: a window manager that holds the window to a size of its own (one larger than the
    // screen) has it then, rather than the two resizing it in turn without end.
    if (measure) {
        const QSize wanted = measure();
        if (restored_ != wanted) restores_ = 0;
        if (panel_.size() != wanted && restores_ < maxRestores) {
            restored_ = wanted;
            ++restores_;
            panel_.resize(wanted);
            return;
        }
    }
    const QRect g = panel_.geometry();
    const Rect f = placement_->refit(Size{double(g.width()), double(g.height())});
    // From the placement, not the window: a Wayland window's toolkit does not keep where it was put.
    const QPoint at(int(f.x), int(f.y));
    if (g.topLeft() != at) panel_.move(at);
    publishFrame();
}

// Where a window cannot place itself (Wayland), what places it reads the frame asked of it there.
void MenuBarPanel::publishFrame() {
    QWindow* window = panel_.windowHandle();
    if (!shown_ || !window || !placement_) return;
    const QSize size = panel_.size();
    const Rect f = placement_->refit(Size{double(size.width()), double(size.height())});
    const QRect frame(int(f.x), int(f.y), size.width(), size.height());
    if (window->property(OverlayPanel::placedFrameProperty).toRect() != frame) window->setProperty(OverlayPanel::placedFrameProperty, frame);
}

bool MenuBarPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &panel_) {
        if (event->type() == QEvent::Show) publishFrame();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::LayoutRequest && shown_ && measure) {
        const QSize size = measure();
        if (size != panel_.size()) panel_.resize(size);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace wendrix
