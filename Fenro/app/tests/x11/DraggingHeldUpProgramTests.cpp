// Dragging a window to an edge while the built program is held up for the whole drag, as a busy
// machine holds its main thread: the program gets to the press only once the window manager has
// carried the window to the edge and the pointer has stopped there, and no step of the pointer
// comes after that.

#include "ProgramDesktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace fenro::program {
namespace {

class DraggingHeldUp : public ProgramDesktop {};

TEST_F(DraggingHeldUp, AnXtermDraggedToTheLeftEdgeWhileTheProgramIsHeldUpFillsTheLeftHalf) {
    onboarded();
    writeSettings(R"({"drag": {"on": true}})");
    // The test build's hook holds the main thread from the first motion of the pointer it hears.
    auto fenro = start("held", {}, {"FENRO_TEST_STALL_AT_POINTER_MS=3000"});
    fenro->allowStalls("the test hook holds the main thread 3 s");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconShown() && fenro->logHas("shortcuts registered: "); }, 30.0)) << fenro->log();

    const pid_t xterm = session->spawnInFront({"xterm", "-geometry", "80x24+500+300"});
    const auto terminal = xtermInFront();
    ASSERT_TRUE(terminal) << "no xterm in front";
    const auto before = frame(*terminal);
    const auto body = inner(*terminal);
    ASSERT_TRUE(before && body);
    if (body->y <= before->y) GTEST_SKIP() << session->windowManager() << " gave the xterm no title bar";
    // The program has taken in the new window.
    ASSERT_TRUE(fenro->settle()) << fenro->log();

    const Box u = usable();
    const int grabX = before->x + before->width / 2, grabY = before->y + (body->y - before->y) / 2;
    const int toX = u.x, toY = u.y + u.height / 2;
    // The hook's stall begins as the program hears this motion; the press and the steps a hand
    // takes to the left edge follow while it lasts.
    input->moveTo(grabX, grabY);
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("test stall: the main thread held"); }, 20.0)) << fenro->log();
    input->button(1, true);
    const int steps = 30;
    for (int i = 1; i <= steps; ++i) {
        input->moveTo(grabX + (toX - grabX) * i / steps, grabY + (toY - grabY) * i / steps);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    Box carried;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        carried = frame(*terminal).value_or(Box{});
        return carried.x - before->x < (toX - grabX) / 2;
    }, 10.0)) << "the window manager did not carry the xterm with the pointer: " << carried.text();
    // With the pointer still, the preview shows once the program has got to the drag.
    EXPECT_TRUE(XvfbSession::waitFor([&] { return !reader->overlays("fenro").empty(); }, 20.0))
        << "no drop preview, the xterm at " << frame(*terminal).value_or(Box{}).text() << "\n" << fenro->log();
    input->button(1, false);
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("drop left leftHalf"); }, 10.0)) << fenro->log();
    Box f;
    EXPECT_TRUE(inLeftHalfWithinACell(*terminal, u, f)) << f.text() << " in " << u.text() << "\n" << fenro->log();
    session->stop(xterm);
}

} // namespace
} // namespace fenro::program
