#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

namespace fenro {

// The key labels follow a new keymap the X server announces on Qt's own connection (after
// `setxkbmap de`, say): `announces` tells such an event among the connection's events; once the
// events in hand are handled, `reload` reads the keymap again and, when it could, every view that
// shows a combination names its keys again and every view is drawn again (`KeyCaps::relabelAll`). Installed on the application
// while it lives. Main thread.
class KeymapWatch final : public QAbstractNativeEventFilter {
public:
    KeymapWatch(std::function<bool(const void* xcbEvent)> announces, std::function<bool()> reload);
    ~KeymapWatch() override;
    KeymapWatch(const KeymapWatch&) = delete;
    KeymapWatch& operator=(const KeymapWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    std::function<bool(const void*)> announces_;
    std::function<bool()> reload_;
    bool pending_ = false;
};

} // namespace fenro
