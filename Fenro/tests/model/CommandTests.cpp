#include "ModelFixture.h"

namespace fenro::test {
namespace {

using Commands = ModelFixture;

TEST_F(Commands, PressAgainOnlyOnAnUnmovedWindowAndRestoreReturnsTheFirstFrame) {
    auto& m = make();
    m.change([](FenroSettings& s) { s.layout.pressAgain = PressAgain::cycleSizes; });
    const auto window = frontWindow(start);
    const AppWindow handle{window, pid};

    m.run({Command::leftHalf});
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_TRUE(m.commands().presses().isAgain(handle, Command::leftHalf, frameOf(window)));
    m.run({Command::leftHalf});
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 960, 875})) << "the second press cycles to two thirds";

    const wendrix::Rect moved = frameOf(window).offsetBy(3, 0);
    desktop.window(window).frame = moved;
    m.run({Command::leftHalf});
    EXPECT_EQ(frameOf(window), leftHalf) << "a moved window starts again with a first press";

    // The hand move started a new run of placements, so restore returns to where that run began.
    m.run({Command::restore});
    EXPECT_EQ(frameOf(window), moved);
    EXPECT_FALSE(m.commands().book().before(handle));
    EXPECT_EQ(m.commands().presses().entry(handle), nullptr);
}

// With two displays the pointer picks the display a command acts on where the options say so;
// otherwise the window's own display does.
TEST_F(Commands, ThePointerPicksTheDisplayOnlyWhereTheOptionsSaySo) {
    addSecondDisplay();
    desktop.setPointer(wendrix::Point{2000, 400}); // over the second display
    struct Case {
        bool pointerPicks;
        wendrix::Rect expected;
    };
    for (const Case& c : {Case{false, leftHalf}, Case{true, wendrix::Rect{1440, 0, 640, 800}}}) {
        SCOPED_TRACE(c.pointerPicks);
        auto& m = make();
        m.change([&](FenroSettings& s) { s.layout.pointerPicksDisplay = c.pointerPicks; });
        const auto window = frontWindow(start);
        m.run({Command::leftHalf});
        EXPECT_EQ(frameOf(window), c.expected);
    }
}

TEST_F(Commands, RestoreAfterTwoPressesReturnsTheFrameBeforeTheFirst) {
    auto& m = make();
    const auto window = frontWindow(start);
    m.run({Command::leftHalf});
    m.run({Command::leftHalf});
    m.run({Command::rightHalf});
    m.run({Command::restore});
    EXPECT_EQ(frameOf(window), start);
    EXPECT_FALSE(m.commands().book().before(AppWindow{window, pid}));
}

TEST_F(Commands, NothingToRestoreAndNoFrontAppAreRefusedWithTheirToasts) {
    auto& m = make();
    frontWindow(start);
    m.run({Command::restore});
    EXPECT_EQ(count("refused: nothing to do for restore (restore)"), 1);
    EXPECT_EQ(desktop.beeps, 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Nothing to put back");
    EXPECT_EQ(toasts[0].symbol, "exclamationmark.circle");
    EXPECT_EQ(toasts[0].frame, start);

    toasts.clear();
    m.run({Command::leftHalf, Intent::Front{}, Intent::From::panel});
    EXPECT_EQ(count("refused: no front app (leftHalf)"), 1);
    EXPECT_EQ(desktop.beeps, 2);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "No window to move");
    EXPECT_EQ(toasts[0].frame, (wendrix::Rect{0, 25, 1440, 875}));
}

TEST_F(Commands, FrontWindowRefusalsBecomeRefusalsWithToastsAtTheWindow) {
    struct Case {
        std::function<void(platform::SimWindow&)> arrange;
        std::string line;
        std::string toast;
    };
    const std::vector<Case> cases{
        {[](platform::SimWindow& w) { w.minimized = true; }, "refused: noWindow (leftHalf)", "No window to move"},
        {[](platform::SimWindow& w) { w.fullScreen = true; }, "refused: fullScreen (leftHalf)",
         "Leave full screen to move this window"},
        {[](platform::SimWindow& w) { w.positionSettable = false; }, "refused: fixed (leftHalf)",
         "This window can't be moved"},
    };
    auto& m = make();
    for (const auto& c : cases) {
        const auto window = frontWindow(start);
        c.arrange(desktop.window(window));
        toasts.clear();
        m.run({Command::leftHalf});
        EXPECT_EQ(count(c.line), 1) << c.line;
        ASSERT_EQ(toasts.size(), 1u) << c.line;
        EXPECT_EQ(toasts[0].text, c.toast);
    }
}

TEST_F(Commands, IgnoredApplicationsAndTheDebugFilterAreRefused) {
    auto& m = make(true, {"--only-pid", "4242"});
    const auto window = frontWindow(start);
    m.run({Command::leftHalf});
    EXPECT_EQ(count("refused: not the test window (--only-pid) (leftHalf)"), 1);
    EXPECT_TRUE(toasts.empty());
    model.reset();

    auto& plain = make();
    plain.change([](FenroSettings& s) {
        s.layout.explainRefusals = false;
        s.ignoreApp(IgnoredApp{"com.example.editor", "Editor", IgnoreScope::everything});
    });
    plain.run({Command::leftHalf});
    EXPECT_EQ(count("refused: ignored app (leftHalf)"), 1);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(frameOf(window), start);
}

TEST_F(Commands, TheGlideRunsOnlyWithoutClickTriggers) {
    auto& m = make();
    const auto window = frontWindow(start);
    m.change([](FenroSettings& s) { s.layout.animate = true; });
    m.run({Command::leftHalf});
    queue.advance(1.0); // the glide's steps come by the clock
    EXPECT_EQ(frameOf(window), leftHalf);
    const auto glides = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("glide: "); });
    EXPECT_EQ(glides, 1);

    m.change([](FenroSettings& s) { s.triggers.titleBarOn = true; });
    takeLines();
    m.run({Command::rightHalf});
    EXPECT_EQ(frameOf(window), (wendrix::Rect{720, 25, 720, 875}));
    for (const auto& line : takeLines()) EXPECT_FALSE(line.starts_with("glide: ")) << line;
}

// The green button holds back the glide only where windows carry a zoom button to watch.
TEST_F(Commands, TheGreenButtonHoldsBackTheGlideOnlyWhereWindowsHaveZoomButtons) {
    auto& m = make();
    const auto window = frontWindow(start);
    m.change([](FenroSettings& s) {
        s.layout.animate = true;
        s.triggers.greenButtonOn = true;
    });
    const auto glided = [this] {
        const auto l = takeLines();
        return std::any_of(l.begin(), l.end(), [](const std::string& line) { return line.starts_with("glide: "); });
    };
    takeLines();
    m.run({Command::leftHalf});
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_FALSE(glided());
    desktop.zoomButtons = false;
    m.run({Command::rightHalf});
    queue.advance(1.0); // the glide's steps come by the clock
    EXPECT_EQ(frameOf(window), (wendrix::Rect{720, 25, 720, 875}));
    EXPECT_TRUE(glided());
    EXPECT_TRUE(m.settings().triggers.greenButtonOn);
}

TEST_F(Commands, FromThePanelTheTargetIsActivatedAndTheSnapOutlineShown) {
    auto& m = make();
    m.start();
    const auto window = frontWindow(start);
    const auto before = desktop.activations().size();
    m.run({Command::leftHalf, Intent::Front{}, Intent::From::panel});
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_EQ(desktop.activations().size(), before + 1);
    EXPECT_EQ(outlines, (std::vector<wendrix::Rect>{leftHalf}));

    m.run({Command::showShortcuts});
    EXPECT_EQ(sheets, 1);
}

TEST_F(Commands, NeighboursFollowASharedEdgeOnAPressAgain) {
    auto& m = make();
    m.change([](FenroSettings& s) {
        s.layout.pressAgain = PressAgain::cycleSizes;
        s.layout.resizeNeighbours = true;
    });
    const auto otherPid = desktop.addApp("com.example.viewer", "Viewer");
    const auto neighbour = desktop.addWindow(otherPid, {720, 25, 720, 875});
    const auto window = frontWindow(start);
    m.run({Command::leftHalf});
    m.run({Command::leftHalf});
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 960, 875}));
    EXPECT_EQ(frameOf(neighbour), (wendrix::Rect{960, 25, 480, 875}));
    EXPECT_EQ(m.commands().book().before(AppWindow{neighbour, otherPid}), (wendrix::Rect{720, 25, 720, 875}));
}

} // namespace
} // namespace fenro::test
