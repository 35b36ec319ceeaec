/*
 * Serves waiting input before the application repaints. An event filter on the application object
 * looks, ahead of each UpdateRequest or Expose, for input that is queued or readable on the
 * descriptor, and calls serve first if there is some.
 */
#include "platform/qt/KeysFirst.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <poll.h>

namespace platform::qt {

class KeysFirst::Filter : public QObject {
public:
    Filter(int descriptor, std::function<bool()> queued, std::function<void()> serve)
        : descriptor_(descriptor), queued_(std::move(queued)), serve_(std::move(serve)) {}

    int servedFirst = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Serving may itself deliver such events through this filter; serving_ keeps it from
        // starting again inside itself.
        if ((type == QEvent::UpdateRequest || type == QEvent::Expose) && !serving_ && waiting()) {
            serving_ = true;
            ++servedFirst;
            serve_();
            serving_ = false;
        }
        // The paint event is not swallowed, only handled after the input.
        return QObject::eventFilter(watched, event);
    }

private:
    bool waiting() {
        // Asked first, as input already read off the descriptor no longer shows up in poll.
        if (queued_ && queued_()) return true;
        pollfd p{descriptor_, POLLIN, 0};
        // The zero timeout makes this a check without waiting; an error or a hang-up without data
        // counts as no input.
        return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
    }

    int descriptor_;
    std::function<bool()> queued_;
    std::function<void()> serve_;
    bool serving_ = false;
};

KeysFirst::KeysFirst(int descriptor, std::function<bool()> queued, std::function<void()> serve)
    : filter_(std::make_unique<Filter>(descriptor, std::move(queued), std::move(serve))) {
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(filter_.get());
}

KeysFirst::~KeysFirst() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(filter_.get());
}

int KeysFirst::servedFirst() const { return filter_->servedFirst; }

} // namespace platform::qt
