/*
 * Tracks which watched windows are fully hidden behind others, using the X server's visibility
 * notices. Watching a window selects those notices on Qt's own connection, and the native event
 * filter turns them into a set of covered ids, calling the listeners when a window enters or
 * leaves it. Notices for ids that were not watched are ignored.
 */
#include "platform/qt/X11Covering.h"

#include "QtXcb.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform::qt {

X11Covering& X11Covering::shared() {
    // Allocated once and not deleted here, so the filter installed on the application keeps a
    // valid target.
    static X11Covering* covering = new X11Covering;
    return *covering;
}

void X11Covering::watch(QWindow& window) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    if (!filtering_) {
        qGuiApp->installNativeEventFilter(this);
        filtering_ = true;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    // An id whose stored window now reads as null is registered afresh with the new one.
    if (windows_.contains(id) && windows_.value(id)) return;
    windows_.insert(id, &window);
    // An id the server hands out again starts uncovered; its first notice comes when it maps.
    covered_.remove(id);
    // Keep what Qt asked for and add the visibility changes.
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
    if (!attributes) return;
    // The server replaces this client's whole mask, so the visibility bit alone would cut off Qt's
    // other events.
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

bool X11Covering::covered(const QWindow& window) const {
    if (!qtXcbConnection()) return false;
    return covered_.contains(static_cast<quint32>(window.winId()));
}

bool X11Covering::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
    const auto it = windows_.constFind(notify->window);
    if (it == windows_.constEnd()) return false;
    // Partly obscured counts as uncovered: going from unobscured to partly obscured changes
    // nothing and calls no listener.
    const bool covered = notify->state == XCB_VISIBILITY_FULLY_OBSCURED;
    const bool was = covered_.contains(notify->window);
    if (covered) covered_.insert(notify->window);
    else covered_.remove(notify->window);
    if (covered != was && it.value()) {
        QWindow* window = it.value();
        for (const auto& listener : listeners_) listener(window);
    }
    return false;
}

} // namespace platform::qt
