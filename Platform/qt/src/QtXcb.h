#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace platform::qt {

// Qt's own connection to the X server, or null when the program runs on another platform.
inline xcb_connection_t* qtXcbConnection() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

} // namespace platform::qt
