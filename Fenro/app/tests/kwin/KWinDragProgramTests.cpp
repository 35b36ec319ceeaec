// The drag to an edge in Plasma's Wayland session: the built program hears a window the user
// moves with the pointer through KWin's script (the move's start, steps and end), shows the drop
// preview while the pointer is at the left edge and puts the window in the left half once it is
// let go; dragged off that place again, the window has its earlier size back. The pointer is KWin's own, driven through its fake input: the window-move key held and
// the left button pressed on the window, as a user moves a window KWin draws no title bar for.
// What KWin shows is read from KWin itself: the client's frame and the program's overlay.

#include "FakeInput.h"
#include "KWinSession.h"
#include "ProgramProcess.h"
#include "ProgramStalls.h"
#include "XvfbSession.h"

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

namespace fs = std::filesystem;
using platform::testing::FakeInput;
using platform::testing::KWinSession;
using Frame = KWinSession::Frame;

constexpr int screenWidth = 1280;
constexpr int screenHeight = 800;
// The drop preview's room for its glow around the slab (DragPreview::margin).
constexpr int previewMargin = 22;
// KWin's own tiling of a window dropped at an edge is off in the test session's settings, for
// KWin and for the program (which leaves KWin the edges it tiles).
constexpr const char* kwinrc = "[Windows]\nElectricBorderTiling=false\nElectricBorderMaximize=false\n";

bool waitUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string text(const Frame& f) {
    return std::to_string(f.x) + "," + std::to_string(f.y) + " " + std::to_string(f.width) + "x" + std::to_string(f.height);
}

class KWinDrag : public ::testing::Test {
protected:
    void SetUp() override {
        if (!KWinSession::installed()) GTEST_SKIP() << "kwin_wayland (package kwin-wayland) is not installed";
        std::string why;
        session = KWinSession::start(&why, screenWidth, screenHeight);
        ASSERT_TRUE(session) << why;
        std::ofstream(session->folder() / "config" / "kwinrc") << kwinrc;
        ASSERT_TRUE(session->call({"--dest=org.kde.KWin", "/KWin", "org.kde.KWin.reconfigure"}));
        home = session->folder() / "fenro";
        fs::create_directories(home / "config" / "app.fenro.Fenro");
        std::ofstream(home / "config" / "app.fenro.Fenro" / "defaults.json") << R"({"onboarded": true})";
        std::ofstream(home / "config" / "kwinrc") << kwinrc;
        fs::create_directories(home / "data" / "app.fenro.Fenro");
        std::ofstream(home / "data" / "app.fenro.Fenro" / "settings.json") << R"({"drag": {"on": true}})";
        pointer = FakeInput::open(session->socket(), &why);
        ASSERT_TRUE(pointer) << why;
    }

    void TearDown() override {
        if (fenro) platform::testing::expectNoStalls(*fenro);
    }

    void startFenro() {
        std::vector<std::string> environment = session->environment();
        environment.push_back(FENRO_LSAN_ENVIRONMENT);
        fenro = std::make_unique<platform::testing::ProgramProcess>(
            platform::testing::ProgramProcess::Start{FENRO_PROGRAM, "", home, "fenro", {}, environment});
        ASSERT_TRUE(fenro->started());
        ASSERT_TRUE(waitUntil([&] { return fenro->logHas("kwin: the script runs"); }, 60)) << fenro->log();
        ASSERT_TRUE(waitUntil([&] { return fenro->logHas("dragging to edges runs"); }, 60)) << fenro->log();
    }

    // Prints every frame of the program's overlays as KWin has them, from a script of the test's
    // own that stays loaded.
    bool watchOverlays() {
        return session->keepScript(
            "fenro-test-drag-overlays",
            "function line(w) { var g = w.frameGeometry;\n"
            "  print('fenro-overlay [' + w.caption + '] ' + g.x + ',' + g.y + ',' + g.width + ',' + g.height + ' ' + w.keepAbove); }\n"
            "function follow(w) { if (String(w.caption).indexOf('overlay') !== 0) return;\n"
            "  line(w); w.frameGeometryChanged.connect(function () { line(w); }); }\n"
            "if (workspace.windowAdded) workspace.windowAdded.connect(follow); else workspace.clientAdded.connect(follow);\n");
    }
    // The slabs (the overlays' frames without their margin) KWin showed, kept above the others.
    std::vector<Frame> slabs() {
        std::vector<Frame> out;
        const std::string all = session->log();
        const std::regex line(R"(fenro-overlay \[[^\]]*\] (-?\d+),(-?\d+),(\d+),(\d+) true)");
        for (auto it = std::sregex_iterator(all.begin(), all.end(), line); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            out.push_back(Frame{std::stoi(m[1]) + previewMargin, std::stoi(m[2]) + previewMargin, std::stoi(m[3]) - 2 * previewMargin,
                                std::stoi(m[4]) - 2 * previewMargin});
        }
        return out;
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
    bool letGo() { return pointer->button(FakeInput::leftButton, false) && pointer->key(FakeInput::metaKey, false); }

    std::unique_ptr<KWinSession> session;
    std::unique_ptr<FakeInput> pointer;
    fs::path home;
    std::unique_ptr<platform::testing::ProgramProcess> fenro;
    Frame from;
    int steps = 16;
};

TEST_F(KWinDrag, AWindowDraggedToTheLeftEdgeShowsThePreviewAndLandsInTheLeftHalf) {
    ASSERT_GT(session->openClient("one", 420, 280), 0);
    const auto opened = session->waitFrame("one", 60);
    ASSERT_TRUE(opened) << session->log();
    ASSERT_TRUE(watchOverlays());
    startFenro();

    // Pressed in the middle of the window and moved to the left edge, the button still down.
    from = {opened->x + opened->width / 2, opened->y + opened->height / 2, 0, 0};
    ASSERT_TRUE(pressToMove(from.x, from.y));
    ASSERT_TRUE(dragTo(2, screenHeight / 2));
    const Frame left{0, 0, screenWidth / 2, screenHeight};
    const bool shown = waitUntil(
        [&] {
            for (const Frame& slab : slabs())
                if (near(slab, left, 24)) return true;
            return false;
        },
        30);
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

    // Dragged off its place again, it has its earlier size back under the pointer.
    from = {left.width / 2, left.height / 2, 0, 0};
    ASSERT_TRUE(pressToMove(from.x, from.y));
    ASSERT_TRUE(dragTo(from.x + 300, from.y));
    ASSERT_TRUE(letGo());
    const bool earlierSize = waitUntil(
        [&] {
            const auto now = session->waitFrame("one", 5);
            return now && now->width == opened->width && now->height == opened->height;
        },
        30);
    EXPECT_TRUE(earlierSize) << text(session->waitFrame("one", 1).value_or(Frame{})) << "\n" << fenro->log();
    EXPECT_TRUE(fenro->logHas("drag away")) << "the program, not KWin, gave the size back:\n" << fenro->log();
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

} // namespace
} // namespace kwin_drag
