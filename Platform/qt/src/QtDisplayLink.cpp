/*
 * Imitates a display's refresh with a precise timer set to the primary screen's rate, read once at
 * start; with no screen there is no subscription.
 */
#include "platform/qt/QtDisplayLink.h"

#include "platform/StallWatch.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace platform::qt {

int QtDisplayLink::intervalFor(double hertz) {
    if (!std::isfinite(hertz) || hertz < 1) hertz = 60;
    // Rounded to whole milliseconds: 60 Hz gives 17 and 144 Hz gives 7. Rates above 2000 Hz would
    // round to 0, hence the minimum of 1.
    return std::max(1, static_cast<int>(std::lround(1000.0 / hertz)));
}

std::optional<Subscription> QtDisplayLink::start(std::function<void()> tick) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    auto* timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(intervalFor(screen->refreshRate()));
    QObject::connect(timer, &QTimer::timeout, timer, [tick = std::move(tick)] {
        StallWatch::Doing doing("display link");
        tick();
    });
    timer->start();
    return Subscription([timer] {
        timer->stop();
        // Deleted later because the tick itself may end the subscription while the timer is still
        // emitting.
        timer->deleteLater();
    });
}

} // namespace platform::qt
