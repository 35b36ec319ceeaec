/*
 * Lets the user drag out a rectangle over all screens and hands it to a callback. pick puts one
 * overlay on each screen, takes the keyboard, sets the cross cursor and filters the application's
 * events. The overlays' mouse callbacks lead through begin, update and end, and each way out
 * passes through finish, which undoes all this and answers once. A stored done_ marks a pick as
 * running, and views_ and frames_ share their indices.
 */
#include "wendrix/views/filetools/AreaSelector.h"

#include "platform/qt/X11WindowHints.h"
#include "wendrix/system/KitServices.h"
#include "wendrix/geometry/ScreenArea.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace wendrix {

namespace {

QRect qRect(const Rect& r) { return QRect(int(r.x), int(r.y), int(r.width), int(r.height)); }

// The application to bring back, unless it is this one: compared by application id, two absent ids
// counting as the same.
void bringBack(platform::Applications& applications, const std::optional<platform::RunningApp>& previous) {
    if (!previous) return;
    const auto own = applications.runningApplication(applications.ownPid());
    const std::optional<std::string> ownId = own ? own->appId : std::nullopt;
    if (previous->appId == ownId) return;
    applications.activate(previous->pid);
}

} // namespace

AreaSelector::AreaSelector(platform::ScreenSource& screens, platform::Applications& applications)
    : screens_(screens), applications_(applications) {
    // Without a compositor, a window can't show what lies beneath it, so the overlay needs a
    // picture of the screen.
    needsBackdrop = [] { return !platform::qt::X11WindowHints::compositing(); };
}

AreaSelector::~AreaSelector() {
    // The caller hears of the pick's end even though nothing remains to wait on.
    finish(std::nullopt, false);
}

void AreaSelector::pick(SelectionLook look, Done done) {
    // A second request is answered with nothing at once, and the running pick goes on.
    if (picking()) {
        if (done) done(std::nullopt);
        return;
    }
    previousApp_ = applications_.frontmost();
    // An empty callback is replaced by one that does nothing, because finish takes an empty done_
    // to mean that no pick is running.
    done_ = done ? std::move(done) : Done([](std::optional<Rect>) {});

    const std::optional<Point> pointer = screens_.pointer();
    const bool backdrop = needsBackdrop && needsBackdrop();
    // The screens and the result are in the global space; the overlays and their clicks in the
    // toolkit's coordinates, which start at the desk's origin.
    const Point origin = screens_.rootOrigin();
    // The shift adds the origin and global subtracts it. With an origin of 1920, a screen at
    // global x -1920 gets its overlay at 0, and a click at 100 there becomes -1820.
    const QPoint shift(int(origin.x), int(origin.y));
    auto global = [origin](Point p) { return Point{p.x - origin.x, p.y - origin.y}; };
    for (const platform::Screen& screen : screens_.screens()) {
        auto* view = new SelectionView;
        // Bypassing the window manager keeps it from moving or decorating the overlay, which must
        // cover the screen exactly.
        view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::X11BypassWindowManagerHint);
        view->setAttribute(Qt::WA_ShowWithoutActivating);
        // Closing an overlay in finish also deletes it, so views_ must not be used after that.
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->setLook(look);
        view->setShowsHint(pointer && screen.frame.contains(*pointer));
        view->setGeometry(qRect(screen.frame).translated(shift));
        if (backdrop) {
            const QRect area = qRect(screen.frame).translated(shift);
            // grabWindow counts from its screen's own corner, so that corner is subtracted.
            if (QScreen* s = QGuiApplication::screenAt(area.center()))
                view->setBackdrop(s->grabWindow(0, area.x() - s->geometry().x(), area.y() - s->geometry().y(),
                                                area.width(), area.height()));
        }
        view->onDown = [this, global](Point p) { begin(global(p)); };
        view->onDrag = [this, global](Point p) { update(global(p)); };
        view->onUp = [this, global](Point p) { end(global(p)); };
        view->onCancel = [this] { finish(std::nullopt); };
        views_.push_back(view);
        frames_.push_back(screen.frame);
    }
    // Shown only after all backdrops are grabbed, so that no overlay appears in another's picture.
    for (SelectionView* view : views_) view->show();
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (pointer && frames_[i].contains(*pointer)) {
            grabber_ = views_[i];
            break;
        }
    }
    // The keyboard comes to the overlay under the pointer, else the first, so Escape always arrives.
    if (!grabber_ && !views_.empty()) grabber_ = views_.front();
    // These windows aren't given the focus by the window manager, so the keyboard is taken
    // directly.
    if (grabber_) grabber_->grabKeyboard();
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    cursorPushed_ = true;
    qApp->installEventFilter(this);
    monitoring_ = true;
}

void AreaSelector::cancel() { finish(std::nullopt, false); }

bool AreaSelector::eventFilter(QObject* watched, QEvent* event) {
    // Escape is swallowed in both forms, so nothing else acts on it, but only the key press ends
    // the pick.
    if (monitoring_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (event->type() == QEvent::KeyPress) finish(std::nullopt);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void AreaSelector::begin(Point p) {
    start_ = p;
    for (SelectionView* view : views_) view->setShowsHint(false);
    update(p);
}

void AreaSelector::update(Point p) {
    if (!start_) return;
    const Rect r = ScreenArea::span(*start_, p);
    // Each overlay gets the rectangle measured from its own corner, so a drag across screens shows
    // its part on each. A rectangle at x 1800 starts at -120 on a screen that begins at 1920.
    for (std::size_t i = 0; i < views_.size(); ++i)
        views_[i]->setSelection(QRectF(r.x - frames_[i].x, r.y - frames_[i].y, r.width, r.height));
}

void AreaSelector::end(Point p) {
    // A release without a press, like a rectangle too small to use, ends the pick with no result.
    if (!start_) {
        finish(std::nullopt);
        return;
    }
    const Rect r = ScreenArea::span(*start_, p);
    if (!ScreenArea::isUsable(r)) {
        finish(std::nullopt);
        return;
    }
    finish(ScreenArea::visible(r, frames_));
}

void AreaSelector::finish(std::optional<Rect> result, bool settle) {
    if (!done_) return;
    // Taken out first, so that a second call, even one made during the clean-up below, returns at
    // the top and the callback runs once.
    Done done = std::exchange(done_, nullptr);
    if (monitoring_) {
        qApp->removeEventFilter(this);
        monitoring_ = false;
    }
    if (grabber_) {
        grabber_->releaseKeyboard();
        grabber_ = nullptr;
    }
    if (cursorPushed_) {
        QGuiApplication::restoreOverrideCursor();
        cursorPushed_ = false;
    }
    for (SelectionView* view : views_) {
        // The overlays are deleted later, not inside close; without handlers, a late event can't
        // reach the selector.
        view->onDown = view->onDrag = view->onUp = nullptr;
        view->onCancel = nullptr;
        view->hide();
        view->close();
    }
    views_.clear();
    frames_.clear();
    start_.reset();

    // The selector may be gone by the time a settling rectangle is handed over.
    platform::Applications& applications = applications_;
    auto resume = [&applications, done = std::move(done), result, previous = previousApp_] {
        bringBack(applications, previous);
        done(result);
    };
    platform::MainQueue* queue = KitServices::current().queue;
    // A found rectangle waits settleSeconds if there is a queue. Cancelled picks, and those ended
    // by cancel or the destructor, answer at once. In both cases the earlier application is
    // brought back before the callback runs.
    if (result && settle && queue) queue->after(settleSeconds, std::move(resume));
    else resume();
}

} // namespace wendrix
