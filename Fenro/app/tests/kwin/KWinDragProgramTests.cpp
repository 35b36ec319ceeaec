// The drag to an edge in Plasma's Wayland session: the built program hears a window the user
// moves with the pointer through KWin's script (the move's start, steps and end), shows the drop
// preview while the pointer is at the left edge and puts the window in the left half once it is
// let go; dragged off that place again, the window has its earlier size back; Escape pressed while it is held at the edge puts it back and takes the
// preview away. The pointer and keys are KWin's own, driven through its fake input: the window-move key held and
// the left button pressed on the window, as a user moves a window KWin draws no title bar for.
// What KWin shows is read from KWin itself: the client's frame and the program's overlay.

#include "FakeInput.h"
#include "KWinProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>

namespace kwin_drag {
namespace {

using namespace fenro::kwintests;
using platform::testing::FakeInput;

// The drop preview's room for its glow around the slab (DragPreview::margin).
constexpr int previewMargin = 22;
// KWin's own tiling of a window dropped at an edge is off in the test session's settings, for
// KWin and for the program (which leaves KWin the edges it tiles).
constexpr const char* kwinrc = "[Windows]\nElectricBorderTiling=false\nElectricBorderMaximize=false\n";

class KWinDrag : public KWinProgram {
protected:
    void SetUp() override {
        KWinProgram::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(session->folder() / "config" / "kwinrc") << kwinrc;
        ASSERT_TRUE(session->call({"--dest=org.kde.KWin", "/KWin", "org.kde.KWin.reconfigure"}));
        std::ofstream(home / "config" / "kwinrc") << kwinrc;
        fs::create_directories(home / "data" / "app.fenro.Fenro");
        std::ofstream(home / "data" / "app.fenro.Fenro" / "settings.json") << R"({"drag": {"on": true}})";
        std::string why;
        pointer = FakeInput::open(session->socket(), &why);
        ASSERT_TRUE(pointer) << why;
    }

    void startFenro() {
        KWinProgram::startFenro();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitUntil([&] { return fenro->logHas("dragging to edges runs"); }, 60)) << fenro->log();
    }

    // The slabs (the overlays' frames without their margin) KWin showed, kept above the others.
    std::vector<Frame> slabs() {
        std::vector<Frame> out;
        for (const Own& own : overlays())
            if (own.above)
                out.push_back(Frame{own.frame.x + previewMargin, own.frame.y + previewMargin, own.frame.width - 2 * previewMargin,
                                    own.frame.height - 2 * previewMargin});
        return out;
    }
    // Whether a drop preview's slab shows over `frame` within 30 s.
    bool previewOver(const Frame& frame) {
        return session->until(
            [&] {
                for (const Frame& slab : slabs())
                    if (near(slab, frame, 24)) return true;
                return false;
            },
            30);
    }
    static bool near(const Frame& a, const Frame& b, int slack) {
        return std::abs(a.x - b.x) <= slack && std::abs(a.y - b.y) <= slack && std::abs(a.width - b.width) <= slack &&
               std::abs(a.height - b.height) <= slack;
    }

    // Presses on (x, y) with the window-move key held, so KWin starts moving the window there.
    bool pressToMove(int x, int y) {
        return pointer->moveTo(x, y) && pointer->key(FakeInput::metaKey, true) && pointer->button(FakeInput::leftButton, true);
    }
    // Moves the pointer to (x, y) in steps of at most 40 points, as a hand would.
    bool dragTo(int x, int y) {
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            if (!pointer->moveTo(from.x + (x - from.x) * t, from.y + (y - from.y) * t)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        from = {x, y, 0, 0};
        return true;
    }
    // A client opened, the program started, and the client pressed in its middle and moved to
    // the left edge, the button still down; the client's frame as it opened, nothing on a failure.
    std::optional<Frame> openAndHoldAtTheLeftEdge() {
        if (session->openClient("one", 420, 280) <= 0) return std::nullopt;
        const auto opened = session->waitFrame("one", 60);
        if (!opened || !watchOverlays()) return std::nullopt;
        startFenro();
        if (HasFatalFailure()) return std::nullopt;
        from = {opened->x + opened->width / 2, opened->y + opened->height / 2, 0, 0};
        if (!pressToMove(from.x, from.y) || !dragTo(2, screenHeight / 2)) return std::nullopt;
        return opened;
    }
    bool letGo() { return pointer->button(FakeInput::leftButton, false) && pointer->key(FakeInput::metaKey, false); }

    std::unique_ptr<FakeInput> pointer;
    Frame from;
    int steps = 16;
};

TEST_F(KWinDrag, AWindowDraggedToTheLeftEdgeShowsThePreviewAndLandsInTheLeftHalf) {
    const auto opened = openAndHoldAtTheLeftEdge();
    ASSERT_TRUE(opened) << session->log();
    const Frame left{0, 0, screenWidth / 2, screenHeight};
    const bool shown = previewOver(left);
    std::string seen;
    for (const Frame& slab : slabs()) seen += text(slab) + "\n";
    EXPECT_TRUE(shown) << "no drop preview over " << text(left) << ", slabs:\n" << seen << fenro->log();
    // Still where KWin's move has it: the drop waits for the release.
    const auto moving = session->waitFrame("one", 10);
    ASSERT_TRUE(moving);
    EXPECT_NE(*moving, left);

    ASSERT_TRUE(letGo());
    EXPECT_TRUE(session->waitFrame("one", 30, left)) << text(session->waitFrame("one", 1).value_or(Frame{})) << "\n" << fenro->log();
    EXPECT_TRUE(waitUntil([&] { return fenro->logHas("drop "); }, 30)) << fenro->log();
    // The next drag begins once the preview has gone, as a hand's would after the window landed.
    EXPECT_TRUE(session->until(
        [&] {
            for (const Own& own : overlays())
                if (!ownWindowGone(own.caption)) return false;
            return true;
        },
        30))
        << "the preview stayed:\n" << overlaysSeen() << fenro->log();

    // Dragged off its place again, it has its earlier size back under the pointer.
    from = {left.width / 2, left.height / 2, 0, 0};
    ASSERT_TRUE(pressToMove(from.x, from.y));
    ASSERT_TRUE(dragTo(from.x + 300, from.y));
    ASSERT_TRUE(letGo());
    const bool earlierSize = session->until(
        [&] {
            const auto now = session->waitFrame("one", 5);
            return now && now->width == opened->width && now->height == opened->height;
        },
        30);
    EXPECT_TRUE(earlierSize) << text(session->waitFrame("one", 1).value_or(Frame{})) << "\n" << fenro->log();
    EXPECT_TRUE(fenro->logHas("drag away")) << "the program, not KWin, gave the size back:\n" << fenro->log();
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

// A press on the placed window the moment it lands, while the drop preview still fades over it
// (a fifth of a second), reaches the window: the preview takes no input here either, and KWin's
// move starts on the window. Twice: the second preview is the same panel shown again.
TEST_F(KWinDrag, APressAsThePreviewFadesMovesTheWindowUnderIt) {
    const auto opened = openAndHoldAtTheLeftEdge();
    ASSERT_TRUE(opened) << session->log();
    const Frame left{0, 0, screenWidth / 2, screenHeight};
    for (int drop = 1; drop <= 2; ++drop) {
        SCOPED_TRACE("drop " + std::to_string(drop));
        if (drop == 2) {
            const auto now = session->waitFrame("one", 5);
            ASSERT_TRUE(now);
            from = {now->x + now->width / 2, now->y + now->height / 2, 0, 0};
            ASSERT_TRUE(pressToMove(from.x, from.y));
            ASSERT_TRUE(dragTo(2, screenHeight / 2));
        }
        ASSERT_TRUE(previewOver(left)) << "no drop preview over " << text(left) << ":\n" << overlaysSeen() << fenro->log();
        ASSERT_TRUE(letGo());
        ASSERT_TRUE(session->waitFrame("one", 30, left)) << text(session->waitFrame("one", 1).value_or(Frame{})) << "\n" << fenro->log();

        from = {left.width / 2, left.height / 2, 0, 0};
        ASSERT_TRUE(pressToMove(from.x, from.y));
        ASSERT_TRUE(dragTo(from.x + 300, from.y + 40));
        ASSERT_TRUE(letGo());
        const bool moved = session->until(
            [&] {
                const auto now = session->waitFrame("one", 5);
                return now && now->x >= left.x + 100;
            },
            30);
        ASSERT_TRUE(moved) << "the press did not reach the window: it stayed at "
                           << text(session->waitFrame("one", 1).value_or(Frame{})) << "\n" << overlaysSeen() << fenro->log();
    }
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

// Escape pressed on the session's keyboard while the window is held at the left edge: KWin's
// move takes the key and puts the window back where the move started; the preview goes, and the
// window is not placed when the button is let go.
TEST_F(KWinDrag, EscapeAtTheEdgePutsTheWindowBackAndTakesThePreviewAway) {
    const auto opened = openAndHoldAtTheLeftEdge();
    ASSERT_TRUE(opened) << session->log();
    const Frame left{0, 0, screenWidth / 2, screenHeight};
    // The preview's window, as KWin has it over the left half.
    std::string preview;
    const bool shown = session->until(
        [&] {
            for (const Own& own : overlays())
                if (own.above && near(Frame{own.frame.x + previewMargin, own.frame.y + previewMargin, own.frame.width - 2 * previewMargin,
                                            own.frame.height - 2 * previewMargin},
                                      left, 24))
                    preview = own.caption;
            return !preview.empty();
        },
        30);
    ASSERT_TRUE(shown) << "no drop preview over " << text(left) << ":\n" << overlaysSeen() << fenro->log();
    const auto held = session->waitFrame("one", 10);
    ASSERT_TRUE(held);
    ASSERT_NE(*held, *opened) << "the move did not move the window";

    ASSERT_TRUE(pointer->key(FakeInput::escapeKey, true) && pointer->key(FakeInput::escapeKey, false));
    EXPECT_TRUE(session->waitFrame("one", 30, *opened)) << "KWin did not put the window back at " << text(*opened) << ": "
                                                         << text(session->waitFrame("one", 1).value_or(Frame{})) << "\n" << session->log();
    EXPECT_TRUE(session->until([&] { return ownWindowGone(preview); }, 30)) << "the preview stayed:\n" << overlaysSeen() << fenro->log();

    // Let go at the edge: nothing is placed.
    ASSERT_TRUE(letGo());
    // The program has heard the release (its drag watch ends the press) before the window is read.
    ASSERT_TRUE(fenroctl({"layouts"})) << fenro->log();
    const auto after = session->waitFrame("one", 10);
    ASSERT_TRUE(after);
    EXPECT_EQ(text(*after), text(*opened)) << fenro->log();
    EXPECT_FALSE(fenro->logHas("drop ")) << fenro->log();
    shot("kwin-drag-escape");
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

} // namespace
} // namespace kwin_drag
