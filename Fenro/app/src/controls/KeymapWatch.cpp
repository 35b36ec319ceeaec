/*
 * Listens to the native events of the application for a keyboard change, then reads the new keymap
 * and has the key names redrawn. announces_ decides which events count, and reload_ does the
 * reading; pending_ folds a burst of notices into one run.
 */
#include "fenro/app/controls/KeymapWatch.h"

#include "fenro/app/controls/KeyCaps.h"
#include "wendrix/basics/Log.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace fenro {

KeymapWatch::KeymapWatch(std::function<bool(const void*)> announces, std::function<bool()> reload)
    : announces_(std::move(announces)), reload_(std::move(reload)) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
}

KeymapWatch::~KeymapWatch() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool KeymapWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    // pending_ comes first, so announces_ is not asked again while a read is waiting.
    if (pending_ || type != "xcb_generic_event_t" || !announces_(message)) return false;
    pending_ = true;
    // A new keymap comes with several notices: it is read once, after them.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        // Cleared before the read, so a notice that comes in later can start another run.
        pending_ = false;
        if (!reload_()) {
            wendrix::Log::write("fenro", "keys", "the new keymap could not be read: keys keep their earlier names");
            return;
        }
        KeyCaps::relabelAll();
    });
    // False lets Qt handle the event as well.
    return false;
}

} // namespace fenro
