// A window the user moves with the pointer in a headless Plasma session (KWin's own pointer,
// driven through its fake input: the window-move key held and the left button pressed on the
// window) is heard by the KWin desktop as the move's start, steps and end, with the pointer where
// KWin had it; the input made of them reads as a press on the window, drags and the release.

#include "platform/kwin/KWinDesktop.h"
#include "platform/kwin/KWinInput.h"

#include "FakeInput.h"
#include "KWinSession.h"
#include "SpinUntil.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <vector>

namespace kwin_input {
namespace {

using platform::InputEvent;
using platform::kwin::KWinDesktop;
using platform::kwin::KWinInput;
using platform::kwin::UserMove;
using platform::testing::FakeInput;
using platform::testing::KWinSession;

// Tasks go through zero-length timers on the application object, so a posted task never runs
// inside post itself but on a later turn of the loop. Nothing queued here moves unless the test is
// spinning that loop, and the QCoreApplication has to exist before the first post.
struct LoopQueue final : platform::MainQueue {
    void post(Task task) override { QTimer::singleShot(0, QCoreApplication::instance(), std::move(task)); }
    TaskId after(double seconds, Task task) override {
        // The delay is cut to whole milliseconds: 0.25 s waits 250 ms, and 0.0005 s becomes 0, the
        // next turn of the loop.
        QTimer::singleShot(static_cast<int>(seconds * 1000), QCoreApplication::instance(), std::move(task));
        return ++last;
    }
    void cancel(TaskId) override {}
    TaskId last = 0;
};

struct SteadyClock final : platform::Clock {
    Seconds monotonic() override { return std::chrono::steady_clock::now().time_since_epoch(); }
    std::chrono::system_clock::time_point wall() override { return std::chrono::system_clock::now(); }
    void sleep(std::chrono::microseconds) override {}
};

TEST(KWinInputOnKWin, AWindowMovedWithThePointerIsHeardFromItsStartToItsEnd) {
    if (!KWinSession::installed()) GTEST_SKIP() << "kwin_wayland (package kwin-wayland) is not installed";
    std::string why;
    auto session = KWinSession::start(&why, 1280, 800);
    ASSERT_TRUE(session) << why;
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // are static rather than locals.
    static int argc = 1;
    static char name[] = "PlatformKWinTests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    // Qt allows one application object per process; one that is already there is used as it
    // stands, and app then stays null.
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    auto pointer = FakeInput::open(session->socket(), &why);
    ASSERT_TRUE(pointer) << why;

    const pid_t client = session->openClient("moved", 400, 300);
    ASSERT_GT(client, 0);
    // The frame KWin gave the window is the base for the coordinates sent and expected below, so
    // the test does not depend on where KWin places new windows.
    const auto opened = session->waitFrame("moved", 30);
    ASSERT_TRUE(opened) << session->log();

    LoopQueue queue;
    SteadyClock clock;
    // The connection goes to the bus of the headless session, not to the one the tests were
    // started from. Qt keeps it under this name, which the disconnect at the end has to repeat.
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(session->busAddress()), QStringLiteral("input-test"));
    {
        // The desktop lives in an inner block so that it and what listens to it are destroyed
        // before the bus connection is dropped.
        KWinDesktop desktop(queue, bus, session->folder() / "desktop", {});
        // Empty means no answer yet. The wait ends on success and on failure alike, so a refused
        // start fails at the next assertion instead of using up the 30 seconds.
        std::optional<bool> ready;
        desktop.start([&](bool ok, const std::string&) { ready = ok; });
        ASSERT_TRUE(spinUntil([&] { return ready.has_value(); }, 30)) << session->log();
        ASSERT_TRUE(*ready);
        const auto windows = desktop.windowsOf(client);
        ASSERT_EQ(windows.size(), 1u);

        KWinInput input(clock);
        std::vector<UserMove> moves;
        // One callback both records the move and hands it to the input. When the wait below finds
        // the end in moves, the input has taken it too, and heard needs no wait of its own.
        const auto feed = desktop.onUserMove([&](const UserMove& move) {
            moves.push_back(move);
            input.take(move);
        });
        std::vector<InputEvent> heard;
        // The scope is global because the moved window belongs to another process; a local monitor
        // hears nothing of such moves.
        const auto watch = input.monitor(platform::InputSource::Scope::global, InputEvent::everything,
                                         [&](const InputEvent& e) { heard.push_back(e); });

        // The press lands in the middle of the window: a frame of 400 by 300 at 100, 50 gives 300,
        // 200.
        const int x = opened->x + opened->width / 2, y = opened->y + opened->height / 2;
        ASSERT_TRUE(pointer->moveTo(x, y));
        // The key goes down before the button, since KWin decides at the press whether it starts a
        // window move or belongs to the client.
        ASSERT_TRUE(pointer->key(FakeInput::metaKey, true));
        ASSERT_TRUE(pointer->button(FakeInput::leftButton, true));
        // Two motions give the move a step between its start and its last position. The second
        // ends 200 left and 40 down from the press, away from the start, because a move that comes
        // back to its start after steps elsewhere reads as cancelled with Escape.
        ASSERT_TRUE(pointer->moveTo(x - 60, y + 20));
        ASSERT_TRUE(pointer->moveTo(x - 200, y + 40));
        ASSERT_TRUE(pointer->button(FakeInput::leftButton, false));
        ASSERT_TRUE(pointer->key(FakeInput::metaKey, false));
        ASSERT_TRUE(spinUntil([&] { return !moves.empty() && moves.back().phase == UserMove::Phase::end; }, 30)) << session->log();

        // At the least a start, two steps and an end.
        ASSERT_GE(moves.size(), 4u);
        EXPECT_EQ(moves.front().phase, UserMove::Phase::start);
        EXPECT_EQ(moves.front().pointer, (wendrix::Point{double(x), double(y)}));
        EXPECT_EQ(moves.front().frame, wendrix::Rect(opened->x, opened->y, opened->width, opened->height));
        for (const UserMove& move : moves) EXPECT_EQ(move.window, windows[0]);
        const UserMove& end = moves.back();
        EXPECT_EQ(end.pointer, (wendrix::Point{double(x - 200), double(y + 40)}));
        // The window follows the pointer by the same offset, -200 and +40, and keeps its size.
        EXPECT_EQ(end.frame, wendrix::Rect(opened->x - 200, opened->y + 40, opened->width, opened->height));

        // Checked before heard[1] is read: a press, one drag and a release are the fewest that
        // make a move.
        ASSERT_GE(heard.size(), 3u);
        EXPECT_EQ(heard.front().type, InputEvent::Type::mouseDown);
        EXPECT_EQ(heard.front().window, std::optional<std::int64_t>(static_cast<std::int64_t>(windows[0].id)));
        EXPECT_EQ(heard[1].type, InputEvent::Type::mouseDragged);
        EXPECT_EQ(heard.back().type, InputEvent::Type::mouseUp);
        EXPECT_EQ(input.pressedButtons(), 0u);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("input-test"));
}

} // namespace
} // namespace kwin_input
