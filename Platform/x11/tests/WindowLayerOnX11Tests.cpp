// The window layer run over the real desktop: the front window with its refusals and the frame
// writes that end every window command, against openbox, our test client and xterm.

#include "DesktopScene.h"
#include "fenro/ax/Screens.h"
#include "fenro/ax/WindowMover.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>

namespace platform::testing {
namespace {

using fenro::AXWindow;
using fenro::WindowMover;
using wendrix::Rect;
using Refusal = WindowMover::Refusal;

class WindowLayerOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        scene = X11Scene::start(&why);
        if (!scene) GTEST_SKIP() << why;
        platform.emplace(fenro::AXPlatform{*scene->desktop, *scene->desktop, *scene->desktop, noOwnWindows, scene->clock});
    }
    // The left half of the first display's visible area, and that area.
    std::pair<Rect, Rect> leftHalf() {
        const auto displays = fenro::Screens::displays(*scene->desktop);
        EXPECT_FALSE(displays.empty());
        const Rect area = displays.at(0).visible;
        return {Rect(area.x, area.y, area.width / 2, area.height), area};
    }

    std::unique_ptr<X11Scene> scene;
    SimDesktop noOwnWindows; // this test process has no windows of its own
    std::optional<fenro::AXPlatform> platform;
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
        const auto w = scene->open(c.spec);
        ASSERT_TRUE(w);
        const auto front = WindowMover::front(*platform, w->pid);
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<Refusal>(front));
            EXPECT_EQ(std::get<Refusal>(front), *c.refusal);
        } else {
            ASSERT_TRUE(std::holds_alternative<AXWindow>(front));
            EXPECT_EQ(std::get<AXWindow>(front).element, w->element);
        }
    }
}

TEST_F(WindowLayerOnX11, TheFrontWindowPutInTheLeftHalfFillsItAndAFixedSizeOneIsOnlyMoved) {
    const auto [target, area] = leftHalf();
    ASSERT_EQ(target, Rect(0, 0, 960, 1080));

    const auto w = scene->open({.frame = {500, 300, 400, 300}});
    ASSERT_TRUE(w);
    const auto front = WindowMover::front(*platform, w->pid);
    ASSERT_TRUE(std::holds_alternative<AXWindow>(front));
    const auto placed = WindowMover::place(*platform, std::get<AXWindow>(front), target, area);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->x, 0, 1);
    EXPECT_NEAR(placed->y, 0, 1);
    EXPECT_NEAR(placed->width, 960, 1);
    EXPECT_NEAR(placed->height, 1080, 1);
    EXPECT_EQ(WindowMover::frame(*platform, std::get<AXWindow>(front)), placed) << "what was read back is where it is";

    const auto fixed = scene->open({.frame = {500, 300, 400, 300}, .fixedSize = true});
    ASSERT_TRUE(fixed);
    const auto fixedFront = WindowMover::front(*platform, fixed->pid);
    ASSERT_TRUE(std::holds_alternative<AXWindow>(fixedFront));
    const auto before = WindowMover::frame(*platform, std::get<AXWindow>(fixedFront));
    ASSERT_TRUE(before);
    const auto moved = WindowMover::place(*platform, std::get<AXWindow>(fixedFront), target, area);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->size(), before->size());
    EXPECT_NE(moved->origin(), before->origin());
    EXPECT_TRUE(area.contains(*moved));
}

TEST_F(WindowLayerOnX11, AnXtermInTheLeftHalfKeepsTheLeftEdgeAndIsCentredInTheFullHeight) {
    const auto [target, area] = leftHalf();
    const pid_t pid = scene->session->spawn({"xterm", "-geometry", "80x24+300+300"});
    ASSERT_GT(pid, 0);
    std::optional<AXWindow> window;
    ASSERT_TRUE(scene->until([&] {
        const auto front = WindowMover::front(*platform, pid);
        if (std::holds_alternative<AXWindow>(front)) window = std::get<AXWindow>(front);
        return window.has_value();
    }));
    const auto placed = WindowMover::place(*platform, *window, target, area);
    ASSERT_TRUE(placed);
    // Within one character cell of xterm's default font (at most 10 by 20 pixels).
    EXPECT_NEAR(placed->width, 960, 10);
    EXPECT_NEAR(placed->height, 1080, 20);
    // A window that keeps another size leans on the edge the target touched: the left one; the
    // target touched both the top and the bottom, so the rows left over are shared out.
    EXPECT_NEAR(placed->x, 0, 1);
    EXPECT_NEAR(placed->y, std::floor((1080 - placed->height) / 2 + 0.5), 1);
}

TEST_F(WindowLayerOnX11, AWindowKilledBetweenTheReadAndTheWriteIsARefusalNotACrash) {
    const auto [target, area] = leftHalf();
    const auto w = scene->open({});
    ASSERT_TRUE(w);
    const auto front = WindowMover::front(*platform, w->pid);
    ASSERT_TRUE(std::holds_alternative<AXWindow>(front));
    ::kill(w->pid, SIGKILL);
    ASSERT_TRUE(scene->until([&] { return !WindowMover::frame(*platform, std::get<AXWindow>(front)); }));
    EXPECT_FALSE(WindowMover::place(*platform, std::get<AXWindow>(front), target, area));
    const auto again = WindowMover::front(*platform, w->pid);
    ASSERT_TRUE(std::holds_alternative<Refusal>(again));
    EXPECT_EQ(std::get<Refusal>(again), Refusal::noWindow);
}

} // namespace
} // namespace platform::testing
