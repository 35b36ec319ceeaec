// The window layer run over the real desktop: the front window with its refusals and the frame
// writes that end every window command, against the window manager, our test client and xterm.

#include "DesktopScene.h"
#include "fenro/windows/Screens.h"
#include "fenro/windows/WindowMover.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>

namespace platform::testing {
namespace {

using fenro::AppWindow;
using fenro::WindowMover;
using wendrix::Rect;
using Refusal = WindowMover::Refusal;

class WindowLayerOnX11 : public ::testing::Test {
protected:
    // The program's tests share one desktop (see X11Scene::startShared): the windows a test
    // opens, and the xterm it starts, are gone when its scene is put back.
    void SetUp() override {
        std::string why;
        scene = X11Scene::startShared(&why);
        if (!scene) GTEST_SKIP() << why;
        platform.emplace(fenro::WindowLayer{*scene->desktop, *scene->desktop, *scene->desktop, noOwnWindows, scene->clock});
    }
    // The layer goes before the scene's connection, which closes as the desktop is put back.
    void TearDown() override {
        platform.reset();
        scene.reset();
    }
    // The left half of the first display's visible area, and that area.
    std::pair<Rect, Rect> leftHalf() {
        const auto displays = fenro::Screens::displays(*scene->desktop);
        EXPECT_FALSE(displays.empty());
        const Rect area = displays.at(0).visible;
        return {Rect(area.x, area.y, area.width / 2, area.height), area};
    }

    // A placement to its end: on this thread, which is not kept free, its steps wait in turn.
    std::optional<Rect> placeToEnd(const AppWindow& window, const Rect& target, const Rect& area) {
        std::optional<std::optional<Rect>> result;
        WindowMover::place(*platform, window, target, area, [&](std::optional<Rect> frame) { result = frame; });
        EXPECT_TRUE(result) << "the placement ended before it returned";
        return result.value_or(std::nullopt);
    }

    std::unique_ptr<X11Scene> scene;
    SimDesktop noOwnWindows; // this test process has no windows of its own
    std::optional<fenro::WindowLayer> platform;
};

TEST_F(WindowLayerOnX11, FrontWindowIsRefusedAsTheWindowKindRequires) {
    struct Case {
        const char* what;
        WindowSpec spec;
        std::optional<Refusal> refusal;
    };
    const Case cases[] = {
        {"ordinary", {}, std::nullopt},
        {"asks not to be moved", {.movable = false}, Refusal::fixed},
        {"one size only", {.fixedSize = true}, std::nullopt},
        {"full screen", {.fullScreen = true}, Refusal::fullScreen},
        {"iconified", {.minimized = true}, Refusal::noWindow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (const auto why = scene->noMinimizing(); why && c.spec.minimized) GTEST_SKIP() << *why;
        const auto w = scene->open(c.spec);
        ASSERT_TRUE(w);
        const auto front = WindowMover::front(*platform, w->pid);
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<Refusal>(front));
            EXPECT_EQ(std::get<Refusal>(front), *c.refusal);
        } else {
            ASSERT_TRUE(std::holds_alternative<AppWindow>(front));
            EXPECT_EQ(std::get<AppWindow>(front).ref, w->window);
        }
    }
}

// A tiling window manager places the windows it tiles itself: they are refused as fixed, and
// the ones it floats are moved.
TEST_F(WindowLayerOnX11, BesideATilingWindowManagerATiledWindowIsRefusedAsFixed) {
    if (scene->session->windowManager() != "i3") GTEST_SKIP() << "only a tiling window manager tiles windows";
    const auto floating = scene->open({});
    ASSERT_TRUE(floating);
    EXPECT_TRUE(std::holds_alternative<AppWindow>(WindowMover::front(*platform, floating->pid)));
    const auto tiled = scene->session->openClient({"--class", "tiled,tiled"});
    ASSERT_TRUE(tiled);
    const WindowRef window = x11::X11Desktop::windowRef(tiled->window);
    ASSERT_TRUE(scene->until([&] { return scene->apps().frontmost() && scene->apps().frontmost()->pid == tiled->pid; }));
    const auto front = WindowMover::front(*platform, tiled->pid);
    ASSERT_TRUE(std::holds_alternative<Refusal>(front));
    EXPECT_EQ(std::get<Refusal>(front), Refusal::fixed);
    EXPECT_FALSE(scene->desktop->canResize(window));
}

TEST_F(WindowLayerOnX11, TheFrontWindowPutInTheLeftHalfFillsItAndAFixedSizeOneIsOnlyMoved) {
    const auto [target, area] = leftHalf();
    ASSERT_TRUE(Rect(0, 0, 1920, 1080).contains(area)) << area;

    const auto w = scene->open({.frame = {500, 300, 400, 300}});
    ASSERT_TRUE(w);
    const auto front = WindowMover::front(*platform, w->pid);
    ASSERT_TRUE(std::holds_alternative<AppWindow>(front));
    const auto placed = placeToEnd(std::get<AppWindow>(front), target, area);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->x, target.x, 1);
    EXPECT_NEAR(placed->y, target.y, 1);
    EXPECT_NEAR(placed->width, target.width, 1);
    EXPECT_NEAR(placed->height, target.height, 1);
    EXPECT_EQ(WindowMover::frame(*platform, std::get<AppWindow>(front)), placed) << "what was read back is where it is";

    const auto fixed = scene->open({.frame = {500, 300, 400, 300}, .fixedSize = true});
    ASSERT_TRUE(fixed);
    const auto fixedFront = WindowMover::front(*platform, fixed->pid);
    ASSERT_TRUE(std::holds_alternative<AppWindow>(fixedFront));
    const auto before = WindowMover::frame(*platform, std::get<AppWindow>(fixedFront));
    ASSERT_TRUE(before);
    const auto moved = placeToEnd(std::get<AppWindow>(fixedFront), target, area);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->size(), before->size());
    EXPECT_NE(moved->origin(), before->origin());
    EXPECT_TRUE(area.contains(*moved));
}

TEST_F(WindowLayerOnX11, AnXtermInTheLeftHalfKeepsTheLeftEdgeAndIsCentredInTheFullHeight) {
    const auto [target, area] = leftHalf();
    const pid_t pid = scene->session->spawnInFront({"xterm", "-geometry", "80x24+300+300"});
    ASSERT_GT(pid, 0);
    std::optional<AppWindow> window;
    ASSERT_TRUE(scene->until([&] {
        const auto front = WindowMover::front(*platform, pid);
        if (std::holds_alternative<AppWindow>(front)) window = std::get<AppWindow>(front);
        return window.has_value();
    }));
    const auto placed = placeToEnd(*window, target, area);
    ASSERT_TRUE(placed);
    // Within one character cell of xterm's default font (at most 10 by 20 pixels).
    EXPECT_NEAR(placed->width, target.width, 10);
    EXPECT_NEAR(placed->height, target.height, 20);
    // A window that keeps another size leans on the edge the target touched: the left one; the
    // target touched both the top and the bottom, so the rows left over are shared out.
    EXPECT_NEAR(placed->x, target.x, 1);
    EXPECT_NEAR(placed->y, target.y + std::floor((target.height - placed->height) / 2 + 0.5), 1);
}

TEST_F(WindowLayerOnX11, AWindowKilledBetweenTheReadAndTheWriteIsARefusalNotACrash) {
    const auto [target, area] = leftHalf();
    const auto w = scene->open({});
    ASSERT_TRUE(w);
    const auto front = WindowMover::front(*platform, w->pid);
    ASSERT_TRUE(std::holds_alternative<AppWindow>(front));
    ::kill(w->pid, SIGKILL);
    ASSERT_TRUE(scene->until([&] { return !WindowMover::frame(*platform, std::get<AppWindow>(front)); }));
    EXPECT_FALSE(placeToEnd(std::get<AppWindow>(front), target, area));
    const auto again = WindowMover::front(*platform, w->pid);
    ASSERT_TRUE(std::holds_alternative<Refusal>(again));
    EXPECT_EQ(std::get<Refusal>(again), Refusal::noWindow);
}

} // namespace
} // namespace platform::testing
