#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWindow>

#include <functional>
#include <vector>

namespace platform::qt {

// Whether the X server sees one of our windows fully covered by other windows. It asks the server
// for the window's visibility changes on Qt's own connection (VisibilityChange) and follows the
// VisibilityNotify events as they pass through Qt. Under a compositing manager windows are drawn
// off screen and never read as covered. Off X11 nothing is ever covered. Main thread only.
class X11Covering : public QAbstractNativeEventFilter {
public:
    using Listener = std::function<void(QWindow* window)>;

    static X11Covering& shared();

    // Starts following `window`; a window followed twice is followed once.
    void watch(QWindow& window);
    bool covered(const QWindow& window) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // `listener` hears of every window whose covering changed, for the life of the process.
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }

private:
    X11Covering() = default;

    QHash<quint32, QPointer<QWindow>> windows_;
    QSet<quint32> covered_;
    std::vector<Listener> listeners_;
    bool filtering_ = false;
};

} // namespace platform::qt
