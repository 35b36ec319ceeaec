/*
 * Exercises the test double that stands in for the window system, so that shelf tests can rely on
 * it. The first test adds windows and asks about them by key, area and process. The second follows
 * writes through their queue: a call leaves the frame as it was, and waitForWrites lands the
 * writes in order and reports each through onLanded.
 */
#include "FakeShelfPort.h"

#include <gtest/gtest.h>

using namespace fenro;
using wendrix::Rect;
using Call = FakeShelfPort::Call;

namespace {

// The leading 0 is not the key the window ends up with: add assigns its own, counted from 1, and
// returns it.
ShelfWindow window(Rect frame) { return {0, frame, "org.example.app", "Example", std::nullopt, true, true}; }

} // namespace

TEST(FakeShelfPort, KeysAndQueries) {
    // The predicate turns down process 66. Its window still gets a key, but the area, process and
    // front window queries below leave it out.
    FakeShelfPort port([](ShelfPort::Pid pid) { return pid != 66; });
    const int a = port.add(window({0, 0, 400, 300}), 10, 501);
    const int b = port.add(window({200, 0, 400, 300}), 10);  // exactly half inside 0..400
    const int c = port.add(window({201, 0, 400, 300}), 11);  // a little less than half
    const int hidden = port.add(window({0, 0, 100, 100}), 66);
    EXPECT_EQ((std::vector<int>{a, b, c, hidden}), (std::vector<int>{1, 2, 3, 4}));

    std::vector<int> inArea;
    for (const ShelfWindow& w : port.windowsInArea({0, 0, 400, 1000})) inArea.push_back(w.key);
    // Window b spans 200 to 600, so 200 of its 400 points lie inside, and exactly half is enough.
    // Window c starts one point later, has 199 inside and is left out.
    EXPECT_EQ(inArea, (std::vector<int>{a, b}));
    EXPECT_EQ(port.windowsOfProcesses({11, 66}).size(), 1u);

    EXPECT_EQ(port.pidOf(a), 10);
    EXPECT_EQ(port.windowNumberOf(a), 501);
    port.setFront(hidden);
    EXPECT_EQ(port.frontWindowKey(), std::nullopt);

    // Unknown keys answer nothing and queue nothing.
    EXPECT_EQ(port.frameOf(99), std::nullopt);
    EXPECT_EQ(port.pidOf(99), std::nullopt);
    EXPECT_EQ(port.windowNumberOf(99), std::nullopt);
    EXPECT_FALSE(port.isFullScreen(99));
    EXPECT_FALSE(port.isSlow(99));
    port.setFrame(99, {}, {});
    port.raise(99);
    EXPECT_TRUE(port.calls().empty());
}

TEST(FakeShelfPort, WritesLandInOrderAndHomesGoBack) {
    FakeShelfPort port;
    std::vector<ShelfPortEvent> events;
    std::vector<std::pair<int, Rect>> landed;
    port.onEvent = [&](const ShelfPortEvent& e) { events.push_back(e); };
    port.onLanded = [&](int key, Rect r) { landed.emplace_back(key, r); };
    const int a = port.add(window({0, 0, 400, 300}), 10);

    port.setFrame(a, {10, 10, 500, 500}, {0, 0, 1000, 1000});
    // A position carries no size, so this write keeps the 500 by 500 of the write queued before
    // it, not the 400 by 300 still in force.
    port.setPosition(a, {2000, 2000});
    EXPECT_EQ(port.frameOf(a), Rect(0, 0, 400, 300));
    EXPECT_EQ(port.pendingWrites(), 2u);
    EXPECT_TRUE(port.waitForWrites());
    EXPECT_EQ(landed, (std::vector<std::pair<int, Rect>>{{a, {10, 10, 500, 500}}, {a, {2000, 2000, 500, 500}}}));

    port.setWritesFinishInTime(false);
    port.setFrame(a, {0, 0, 1, 1}, {});
    // A wait that runs out of time returns false and leaves the write queued.
    EXPECT_FALSE(port.waitForWrites());
    EXPECT_EQ(port.pendingWrites(), 1u);

    port.keepHomes({{a, {5, 5, 300, 200}}});
    // Putting homes back takes effect at once, even though a write is still waiting and writes are
    // set not to finish.
    port.putHomesBack();
    EXPECT_EQ(port.frameOf(a), Rect(5, 5, 300, 200));

    port.emit(ShelfPortEvent::Locked{true});
    EXPECT_EQ(events, (std::vector<ShelfPortEvent>{ShelfPortEvent::Locked{true}}));
    // Both events carry the same key and frame, so the kind of event alone makes them unequal.
    EXPECT_NE(ShelfPortEvent(ShelfPortEvent::Moved{a, {0, 0, 1, 1}}), ShelfPortEvent(ShelfPortEvent::Resized{a, {0, 0, 1, 1}}));

    port.raise(a);
    port.makeFullScreen(a);
    EXPECT_TRUE(port.isFullScreen(a));
    EXPECT_EQ(port.frontWindowKey(), a);
}
