// A thread that writes to windows and waits between its writes (the window layer's writers)
// takes in what the server reports to its own connection meanwhile: the next read of a window
// the window manager moved since asks the server nothing.
#include "DesktopScene.h"

#include "platform/ThreadReports.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <future>
#include <thread>

namespace platform::testing {
namespace {

using wendrix::Rect;

TEST(X11ThreadReports, ReportsTakenWhileAThreadWaitsLeaveItsNextReadOfAMovedWindowWithoutARoundTrip) {
    std::string why;
    auto scene = X11Scene::start(&why);
    if (!scene) GTEST_SKIP() << why;
    auto& desktop = *scene->desktop;
    const auto w = scene->open({.frame = {100, 100, 400, 300}});
    ASSERT_TRUE(w);

    std::promise<void> read, moved;
    auto readSeen = read.get_future();
    auto movedSeen = moved.get_future();
    struct Seen {
        bool reportsSet = false, sameDescriptor = false, current = false;
        bool asked = false; // the move's report taken in, the window asked for again
        std::uint64_t tripsToRead = 99, tripsUntaken = 0;
        std::optional<Rect> frame;
    };
    // The thread reads the window once, waits while the window manager moves it, takes in its
    // reports as they come, then reads it again.
    auto seen = std::async(std::launch::async, [&] {
        Seen s;
        (void)desktop.frame(w->window);
        auto& reports = ThreadReports::current();
        s.reportsSet = reports.has_value();
        s.sameDescriptor = reports && reports->descriptor == desktop.fileDescriptor();
        read.set_value();
        if (!reports) return s;
        movedSeen.wait();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{reports->descriptor, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const auto taken = reports->take();
            if (taken == ThreadReports::Taken::gone) return s;
            // Nothing asked again is still unanswered: every change reported so far is in.
            if (taken == ThreadReports::Taken::current && s.asked) {
                s.current = true;
                break;
            }
            s.asked = s.asked || taken == ThreadReports::Taken::asked;
        }
        const auto trips = desktop.roundTrips();
        s.frame = desktop.frame(w->window);
        s.tripsToRead = desktop.roundTrips() - trips;
        return s;
    });

    // Moved by the window manager at another client's ask; once that client reads it there, the
    // server has sent the thread its report of the move.
    const Rect to{300, 220, 400, 300};
    readSeen.wait();
    desktop.setFrame(w->window, to);
    const bool landed = scene->until([&] {
        const auto f = desktop.frame(w->window);
        return f && std::abs(f->x - to.x) <= 1 && std::abs(f->y - to.y) <= 1;
    });
    moved.set_value();
    const Seen s = seen.get();
    ASSERT_TRUE(landed);
    ASSERT_TRUE(s.reportsSet) << "the desktop sets the reports of a thread it opens a connection for";
    EXPECT_TRUE(s.sameDescriptor);
    ASSERT_TRUE(s.current);
    ASSERT_TRUE(s.frame);
    EXPECT_NEAR(s.frame->x, to.x, 1);
    EXPECT_NEAR(s.frame->y, to.y, 1);
    EXPECT_EQ(s.tripsToRead, 0u) << "the move's report was taken in, and the window asked for again, while the thread waited";
}

} // namespace
} // namespace platform::testing
