/*
 * Tells a callback whether a view can be seen, and only when the answer changes. The watcher is a
 * child of the view and filters events of both the view and the window that holds it. A new parent
 * makes it follow another window, and visibility changes make it ask the current source again.
 */
#include "wendrix/views/windows/OnScreen.h"

#include "wendrix/system/KitServices.h"
#include "wendrix/views/windows/WindowVisibility.h"

#include <QEvent>
#include <QWidget>

namespace wendrix {

OnScreen* OnScreen::watch(QWidget* view, std::function<void(bool)> changed) {
    return new OnScreen(view, std::move(changed));
}

OnScreen::OnScreen(QWidget* view, std::function<void(bool)> changed)
    : QObject(view), view_(view), changed_(std::move(changed)), alive_(std::make_shared<bool>(true)) {
    setObjectName(QStringLiteral("onScreen"));
    view_->installEventFilter(this);
    connect(&WindowVisibility::current(), &WindowVisibility::changed, this, [this](QWidget* window) {
        if (window == window_) report(std::nullopt);
    });
    follow();
}

OnScreen::~OnScreen() { *alive_ = false; }

void OnScreen::follow() {
    QWidget* window = view_->window();
    if (window != window_) {
        // When the view is its own window, the filter set in the constructor has to stay, or later
        // parent changes would go unnoticed.
        if (window_ && window_ != view_) window_->removeEventFilter(this);
        window_ = window;
        if (window_ != view_) window_->installEventFilter(this);
        WindowVisibility::current().watch(window_);
    }
    report(std::nullopt);
}

bool OnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::ParentChange) follow();
    else if (watched == window_ && event->type() == QEvent::Close) report(false);
    return false;
}

void OnScreen::report(std::optional<bool> value) {
    const bool seen = value ? *value : (window_ && WindowVisibility::current().canBeSeen(window_));
    if (seen == last_) return;
    last_ = seen;
    // Told later, never inside the event that noticed it, with the action held now.
    auto* queue = KitServices::current().queue;
    if (!queue) return;
    // The weak pointer lets a report still in the queue be dropped once the watcher is destroyed.
    queue->post([changed = changed_, seen, alive = std::weak_ptr<bool>(alive_)] {
        const auto still = alive.lock();
        if (still && *still && changed) changed(seen);
    });
}

} // namespace wendrix
