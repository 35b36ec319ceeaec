/*
 * Calls the subscribed handlers when the current desktop property on the root window changes. The
 * constructor finds the root and the property's atom on Qt's X11 connection, selects property
 * changes and installs the event filter, which matches each notice against both. If the
 * constructor returns early, no filter is installed, so handlers can still subscribe but are not
 * called.
 */
#include "platform/qt/X11DesktopSwitches.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform::qt {

X11DesktopSwitches::X11DesktopSwitches() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!app || !app->connection()) return;
    xcb_connection_t* c = app->connection();
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    if (!it.rem) return;
    root_ = it.data->root;
    const char name[] = "_NET_CURRENT_DESKTOP";
    // The length leaves out the terminating null: the array holds 21 bytes and 20 are sent. The 0
    // has the server create the atom if nobody has named it yet.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr), &std::free);
    if (!reply) return;
    atom_ = reply->atom;
    // Qt listens to the root window's property changes already; ask for them as well, keeping
    // whatever else this connection selected there.
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root_), nullptr), &std::free);
    const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11DesktopSwitches::~X11DesktopSwitches() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

Subscription X11DesktopSwitches::onDesktopSwitched(std::function<void()> handler) {
    // Ids only count up, so ending an old subscription cannot erase a newer handler.
    const auto id = next_++;
    handlers_.emplace(id, std::move(handler));
    return Subscription([this, id] { handlers_.erase(id); });
}

bool X11DesktopSwitches::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (atom_ == 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The mask drops the top bit, which marks events sent by another client.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != root_ || notify->atom != atom_) return false;
    // A handler may drop its subscription (or another's) while running.
    auto handlers = handlers_;
    // Looping over the copy keeps erasures from invalidating the iteration, and checking the live
    // map skips a handler dropped earlier in this pass. One added meanwhile waits for the next
    // switch.
    for (auto& [id, handler] : handlers)
        if (handlers_.contains(id)) handler();
    return false;
}

} // namespace platform::qt
