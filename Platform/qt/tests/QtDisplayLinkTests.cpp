/*
 * Checks that QtDisplayLink turns a screen's refresh rate into whole milliseconds and ticks from
 * the event loop until the handle given by start is dropped.
 */
#include "platform/qt/QtDisplayLink.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

using platform::qt::QtDisplayLink;

TEST(QtDisplayLink, TicksAtTheScreensRateUntilDropped) {
    // The interval is rounded to the nearest millisecond: 1000 / 60 = 16.67 gives 17 and 1000 /
    // 120 = 8.33 gives 8.
    EXPECT_EQ(QtDisplayLink::intervalFor(60), 17);
    EXPECT_EQ(QtDisplayLink::intervalFor(120), 8);
    EXPECT_EQ(QtDisplayLink::intervalFor(0), 17) << "an unknown rate counts as 60 Hz";

    qtTestApp();
    QtDisplayLink link;
    int ticks = 0;
    auto running = link.start([&] { ++ticks; });
    ASSERT_TRUE(running) << "the offscreen platform has a screen";
    QElapsedTimer t;
    t.start();
    while (ticks < 3 && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_GE(ticks, 3);
    running.reset();
    const int after = ticks;
    t.restart();
    while (t.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ticks, after) << "no tick once the link is dropped";
}

} // namespace
