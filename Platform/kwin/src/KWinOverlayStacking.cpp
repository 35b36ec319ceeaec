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

#include <algorithm>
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
//
// Until its first frame is drawn, a shown overlay also keeps the size it was asked for: KWin 6.3
// tells a new window the size of the work area as a bound, and the Qt of Debian 13 (6.8) cuts a
// new window's size to that bound, so an overlay reaching past the screen's edges (the snap
// outline around a full-height frame) would come up smaller. The script could then place it only after a
// round of configure, acknowledge and a frame drawn anew at the new size, and a short-lived
// overlay (the outline's flash) is gone before that on a busy machine. Drawn at its own size from
// the first frame, the script's placement is a move that KWin carries out at once.
//
// Each show has a number of its own; the request that passed its frame on last, and the latest
// request the script placed it by in that show, tell whether it is placed where it was asked.
struct KWinOverlayStacking::Follow final : QObject {
    KWinOverlayStacking& stacking;
    QPointer<QWindow> window;
    std::string caption;
    std::optional<QRect> sent;
    bool drawn = false;
    std::uint64_t show = 0;
    std::uint64_t asked = 0;
    std::uint64_t placedBy = 0;

    Follow(KWinOverlayStacking& s, QWindow* w, std::string c)
        : stacking(s), window(w), caption(std::move(c)), drawn(w->isExposed()), show(++s.shows_) {
        window->setTitle(qstr(caption));
        window->installEventFilter(this);
    }

    // The size asked of the window, where the compositor cut it before its first frame.
    void keepSize() {
        if (drawn || !window) return;
        const QRect frame = window->property(placedFrameProperty).toRect();
        if (frame.isValid() && window->size() != frame.size()) window->resize(frame.size());
    }

    void pass() {
        if (!window || !window->isVisible()) return;
        const QRect frame = window->property(placedFrameProperty).toRect();
        if (sent == frame) return;
        sent = frame;
        asked = stacking.desktop_.placeOwnWindow(caption, wendrix::Rect(frame.x(), frame.y(), frame.width(), frame.height()),
                                                 !window->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            drawn = window && window->isExposed();
            show = ++stacking.shows_;
            pass();
            break;
        case QEvent::Resize:
            keepSize();
            break;
        case QEvent::Expose:
            if (window && window->isExposed()) drawn = true;
            break;
        case QEvent::DynamicPropertyChange:
            if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == placedFrameProperty) {
                keepSize();
                pass();
            }
            break;
        case QEvent::Hide:
            // Shown again, it is a new window to KWin: its frame is passed on again then, and the
            // script places it anew.
            sent.reset();
            asked = 0;
            placedBy = 0;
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

KWinOverlayStacking::KWinOverlayStacking(KWinDesktop& desktop)
    : desktop_(desktop), newcomers_(std::make_unique<Newcomers>(*this)),
      placedNotices_(desktop.onOwnWindowPlaced([this](const std::string& caption, std::uint64_t request) { placed(caption, request); })) {}

KWinOverlayStacking::~KWinOverlayStacking() = default;

KWinOverlayStacking::Follow& KWinOverlayStacking::follow(QWindow* window) {
    std::erase_if(followed_, [](const auto& entry) { return !entry.second->window; });
    auto it = followed_.find(window);
    if (it == followed_.end()) {
        // KWin trims a caption's spaces: a window without a title goes by the application's name.
        const QString title = window->title().isEmpty() ? QGuiApplication::applicationDisplayName() : window->title();
        const std::string caption = stdstr(title) + " " + std::to_string(++count_);
        it = followed_.emplace(window, std::make_unique<Follow>(*this, window, caption)).first;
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

void KWinOverlayStacking::whenPlaced(Window, std::function<void()> placed) {
    settle();
    Wait wait{{}, std::move(placed)};
    for (const auto& [window, f] : followed_)
        if (f->window && f->window->isVisible() && f->asked > f->placedBy) wait.windows.push_back({window, f->asked, f->show});
    if (wait.windows.empty()) return wait.placed();
    waits_.push_back(std::move(wait));
}

// A placement by a request older than the one the show passed its frame on by (an earlier
// frame, or an earlier show's, carried out late) leaves the overlay unplaced.
void KWinOverlayStacking::placed(const std::string& caption, std::uint64_t request) {
    for (const auto& [window, f] : followed_)
        if (f->window && f->caption == caption && f->asked > 0 && request >= f->asked) f->placedBy = std::max(f->placedBy, request);
    settle();
}

void KWinOverlayStacking::settle() {
    std::vector<std::function<void()>> answered;
    std::erase_if(waits_, [&](Wait& wait) {
        std::erase_if(wait.windows, [this](const Unplaced& u) {
            const auto it = followed_.find(u.window);
            if (it == followed_.end() || !it->second->window) return true;
            const Follow& f = *it->second;
            return f.show != u.show || !f.window->isVisible() || f.placedBy >= u.request;
        });
        if (!wait.windows.empty()) return false;
        answered.push_back(std::move(wait.placed));
        return true;
    });
    for (auto& placed : answered) placed();
}

} // namespace platform::kwin
