/*
 * Builds a frameless, translucent window that stays above others and appears without taking focus;
 * the constructor's flag decides whether mouse input also passes through it.
 */
#include "wendrix/views/OverlayPanel.h"

namespace wendrix {

Qt::WindowFlags OverlayPanel::flags(bool ignoresMouse) {
    Qt::WindowFlags f = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                        Qt::BypassWindowManagerHint;
    if (ignoresMouse) f |= Qt::WindowTransparentForInput;
    return f;
}

OverlayPanel::OverlayPanel(bool ignoresMouse) : ignoresMouse_(ignoresMouse) {
    setWindowFlags(flags(ignoresMouse));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing only hides the panel, so its owner can show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QString::fromLatin1(title));
    if (ignoresMouse) setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace wendrix
