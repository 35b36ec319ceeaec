#include "platform/kwin/KWinOverlayStacking.h"

#include "platform/kwin/KWinDesktop.h"
#include "platform/qt/QtText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWindow>

#include <optional>

namespace platform::kwin {

using platform::qt::qstr;
using platform::qt::stdstr;

namespace {

// The frame an overlay's panel last asked for (see the panel's placedFrameProperty).
constexpr const char* placedFrameProperty = "placedFrame";

} // namespace

// Passes the overlay's frame on at each show and at each frame asked of it while it is shown;
// the same frame once per show.
struct KWinOverlayStacking::Follow final : QObject {
    KWinDesktop& desktop;
    QPointer<QWindow> window;
    std::string caption;
    std::optional<QRect> sent;

    Follow(KWinDesktop& d, QWindow* w, std::string c) : desktop(d), window(w), caption(std::move(c)) {
        window->setTitle(qstr(caption));
        window->installEventFilter(this);
    }

    void pass() {
        if (!window || !window->isVisible()) return;
        const QRect frame = window->property(placedFrameProperty).toRect();
        if (sent == frame) return;
        sent = frame;
        desktop.placeOwnWindow(caption, wendrix::Rect(frame.x(), frame.y(), frame.width(), frame.height()),
                               !window->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            pass();
            break;
        case QEvent::DynamicPropertyChange:
            if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == placedFrameProperty) pass();
            break;
        case QEvent::Hide:
            // Shown again, it is a new window to KWin: its frame is passed on again then.
            sent.reset();
            break;
        default:
            break;
        }
        return false;
    }
};

// Hears a window of the application given a frame to be placed at for the first time (the tray
// icon's panel, which no overlay's owner raises), and follows it from then on.
struct KWinOverlayStacking::Newcomers final : QObject {
    KWinOverlayStacking& stacking;
    explicit Newcomers(KWinOverlayStacking& s) : stacking(s) { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::DynamicPropertyChange ||
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() != placedFrameProperty)
            return false;
        if (auto* window = qobject_cast<QWindow*>(watched); window && !stacking.followed_.count(window)) stacking.follow(window);
        return false;
    }
};

KWinOverlayStacking::KWinOverlayStacking(KWinDesktop& desktop) : desktop_(desktop), newcomers_(std::make_unique<Newcomers>(*this)) {}

KWinOverlayStacking::~KWinOverlayStacking() = default;

KWinOverlayStacking::Follow& KWinOverlayStacking::follow(QWindow* window) {
    std::erase_if(followed_, [](const auto& entry) { return !entry.second->window; });
    auto it = followed_.find(window);
    if (it == followed_.end()) {
        // KWin trims a caption's spaces: a window without a title goes by the application's name.
        const QString title = window->title().isEmpty() ? QGuiApplication::applicationDisplayName() : window->title();
        const std::string caption = stdstr(title) + " " + std::to_string(++count_);
        it = followed_.emplace(window, std::make_unique<Follow>(desktop_, window, caption)).first;
    }
    it->second->pass();
    return *it->second;
}

// Qt's Wayland windows all have the same native id: the overlays are told apart by the frame
// property their panels keep. Every overlay shown is followed from here on.
void KWinOverlayStacking::raise(Window) {
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->isVisible() && window->property(placedFrameProperty).isValid()) follow(window);
}

void KWinOverlayStacking::place(Window overlay, Window, bool) { raise(overlay); }

} // namespace platform::kwin
