#include "ModelFixture.h"

namespace fenro::test {
namespace {

// The fixture's desktop with helpers for scenes of several applications' windows.
class ManyWindows : public ModelFixture {
protected:
    // A window of an application that is not in front.
    platform::WindowRef windowOf(const std::string& appId, const wendrix::Rect& frame) {
        const auto found = apps.find(appId);
        const platform::Pid owner = found != apps.end() ? found->second : desktop.addApp(appId, appId);
        apps[appId] = owner;
        return desktop.addWindow(owner, frame);
    }
    // Makes the application of `appId` the front one; its last added window is its front window.
    void bringForward(const std::string& appId) {
        pid = apps.at(appId);
        desktop.activate(pid);
    }
    std::optional<Tiling::Shape> shapeAfter(Command command) {
        model->run({command});
        return model->commands().lastMany() ? model->commands().lastMany()->shape : std::nullopt;
    }

    std::map<std::string, platform::Pid> apps;
};

TEST_F(ManyWindows, ATilingCommandPressedAgainOnAnIntactBatchMovesOnToTheNextShape) {
    auto& m = make();
    const auto a = windowOf("a.app", somewhere);
    windowOf("b.app", {200, 150, 400, 300});
    windowOf("c.app", {300, 200, 400, 300});
    bringForward("a.app");

    using S = Tiling::Shape;
    EXPECT_EQ(shapeAfter(Command::tileAll), S::grid);
    EXPECT_EQ(frameOf(a), (wendrix::Rect{0, 25, 720, 438}));
    EXPECT_EQ(shapeAfter(Command::tileAll), S::columns);
    EXPECT_EQ(frameOf(a), (wendrix::Rect{0, 25, 480, 875}));
    EXPECT_EQ(shapeAfter(Command::tileAll), S::rows);
    EXPECT_EQ(shapeAfter(Command::tileAll), S::grid);

    EXPECT_EQ(shapeAfter(Command::tileColumns), S::columns) << "another command does not cycle";
    EXPECT_EQ(shapeAfter(Command::tileColumns), S::rows);
    EXPECT_EQ(shapeAfter(Command::tileAll), S::grid);

    desktop.window(a).frame = frameOf(a).offsetBy(3, 0);
    EXPECT_EQ(shapeAfter(Command::tileAll), S::grid) << "a moved batch window starts again with the own shape";
    desktop.window(a).frame = frameOf(a).offsetBy(2, 0);
    EXPECT_EQ(shapeAfter(Command::tileAll), S::columns) << "2 points still count as in place";

    m.run({Command::cascadeAll});
    EXPECT_EQ(m.commands().lastMany()->command, Command::cascadeAll);
    EXPECT_EQ(m.commands().lastMany()->shape, std::nullopt);
    EXPECT_EQ(shapeAfter(Command::tileAll), S::grid);
    m.run({Command::reverseAll});
    EXPECT_EQ(shapeAfter(Command::tileAll), S::grid);
}

TEST_F(ManyWindows, RestoreOnABatchWindowPutsTheWholeBatchBackAndTheNextTileStartsWithTheGrid) {
    auto& m = make();
    const std::vector<wendrix::Rect> before{somewhere, {200, 150, 400, 300}, {300, 200, 400, 300}};
    const auto a = windowOf("a.app", before[0]);
    const auto b = windowOf("b.app", before[1]);
    const auto c = windowOf("c.app", before[2]);
    bringForward("a.app");
    m.run({Command::tileAll});
    m.run({Command::tileAll});
    EXPECT_EQ(m.commands().lastMany()->shape, Tiling::Shape::columns);

    m.run({Command::restore});
    EXPECT_EQ(frameOf(a), before[0]);
    EXPECT_EQ(frameOf(b), before[1]);
    EXPECT_EQ(frameOf(c), before[2]);
    EXPECT_EQ(count("restore: 3 windows of the last batch"), 1);
    EXPECT_FALSE(m.commands().lastMany());
    EXPECT_EQ(shapeAfter(Command::tileAll), Tiling::Shape::grid);
}

TEST_F(ManyWindows, TheFrontWindowTakesTheFirstTileAndTooSmallTilesCascadeWithANote) {
    auto& m = make();
    const auto front = windowOf("a.app", somewhere);
    for (const char* id : {"b.app", "c.app", "d.app"}) windowOf(id, {200, 150, 400, 300});
    bringForward("a.app");
    ASSERT_NE(desktop.stacking().front(), front) << "the front window is listed last";

    m.run({Command::tileAll});
    EXPECT_EQ(frameOf(front), (wendrix::Rect{0, 25, 720, 438}));
    EXPECT_EQ(count("tileAll: 4 windows"), 1);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(m.commands().batch().keys().size(), 4u);
    EXPECT_EQ(m.commands().book().before(AppWindow{front, pid}), somewhere);

    // Four tiles of a 500 × 400 display are smaller than 300 × 200.
    desktop.setScreens({platform::Screen{{0, 0, 500, 400}, {0, 25, 500, 375}, 0, "small", "Small"}});
    m.run({Command::tileAll});
    EXPECT_EQ(count("tileAll: 4 windows, cascaded"), 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Too many windows to tile, so they cascade");
    EXPECT_EQ(toasts[0].symbol, "square.stack.3d.down.right");
    EXPECT_EQ(toasts[0].frame, frameOf(front));
}

TEST_F(ManyWindows, OwnIgnoredAndFilteredWindowsNeverMove) {
    const auto own = desktop.addOwnWindow({50, 50, 300, 300});
    const auto ignored = windowOf("ignored.app", {60, 60, 300, 300});
    const auto mine = windowOf("mine.app", somewhere);
    const auto other = windowOf("other.app", {70, 70, 300, 300});
    auto& m = make(true, {"--only-pid", std::to_string(apps.at("mine.app"))});
    m.change([](FenroSettings& s) { s.ignoreApp(IgnoredApp{"ignored.app", "Ignored", IgnoreScope::everything}); });
    bringForward("mine.app");

    m.run({Command::tileAll});
    EXPECT_EQ(count("tileAll: 1 window"), 1);
    EXPECT_EQ(frameOf(mine), (wendrix::Rect{0, 25, 1440, 875}));
    EXPECT_EQ(frameOf(own), (wendrix::Rect{50, 50, 300, 300}));
    EXPECT_EQ(frameOf(ignored), (wendrix::Rect{60, 60, 300, 300}));
    EXPECT_EQ(frameOf(other), (wendrix::Rect{70, 70, 300, 300}));
}

TEST_F(ManyWindows, TileAppMovesOnlyTheFrontApplicationsWindowsOnItsDisplay) {
    addSecondDisplay();
    auto& m = make();
    const auto away = windowOf("a.app", {1600, 100, 400, 300});
    const auto other = windowOf("b.app", {200, 150, 400, 300});
    const auto second = windowOf("a.app", {300, 200, 400, 300});
    const auto front = windowOf("a.app", somewhere);
    bringForward("a.app");

    m.run({Command::tileApp});
    EXPECT_EQ(count("tileApp: 2 windows"), 1);
    EXPECT_EQ(frameOf(front), (wendrix::Rect{0, 25, 720, 875}));
    EXPECT_EQ(frameOf(second), (wendrix::Rect{720, 25, 720, 875}));
    EXPECT_EQ(frameOf(other), (wendrix::Rect{200, 150, 400, 300}));
    EXPECT_EQ(frameOf(away), (wendrix::Rect{1600, 100, 400, 300}));
}

TEST_F(ManyWindows, TheSideApplicationsWindowsStayOnTheFirstDisplayAndJoinInOnTheSecond) {
    addSecondDisplay();
    auto& m = make();
    m.change([](FenroSettings& s) { s.layout.sideApp = SideApp{"side.app", "Side", true, 400, false, true}; });
    const auto sideHere = windowOf("side.app", {1040, 25, 400, 875});
    const auto sideThere = windowOf("side.app", {1500, 100, 400, 300});
    const auto there = windowOf("a.app", {1600, 100, 400, 300});
    const auto here = windowOf("a.app", somewhere);
    bringForward("a.app");

    m.run({Command::tileAll});
    EXPECT_EQ(count("tileAll: 1 window"), 1);
    EXPECT_EQ(frameOf(sideHere), (wendrix::Rect{1040, 25, 400, 875}));
    EXPECT_EQ(frameOf(there), (wendrix::Rect{1600, 100, 400, 300}));
    EXPECT_EQ(frameOf(here), (wendrix::Rect{0, 25, 1040, 875})) << "the strip is left out";

    desktop.window(there).frame = {1600, 100, 400, 300};
    desktop.app(pid).focused = there;
    m.run({Command::tileAll});
    EXPECT_EQ(frameOf(there), (wendrix::Rect{1440, 0, 640, 800}));
    EXPECT_EQ(frameOf(sideThere), (wendrix::Rect{2080, 0, 640, 800}));
}

TEST_F(ManyWindows, ManyWindowRefusals) {
    auto& m = make();
    const auto window = windowOf("a.app", somewhere);
    bringForward("a.app");
    desktop.window(window).fullScreen = true;
    m.run({Command::tileAll});
    EXPECT_EQ(count("refused: fullScreen (tileAll)"), 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Leave full screen to move this window");

    std::optional<CommandRuns::ManyResult> result;
    m.commands().runMany(Command::leftHalf, pid, [&](const CommandRuns::ManyResult& r) { result = r; });
    ASSERT_TRUE(result && std::holds_alternative<WindowOutcome>(*result));
    EXPECT_EQ(std::get<WindowOutcome>(*result), WindowOutcome::refused("not a many-window command"));
}

// ---- stacks ----

class Stacks : public ManyWindows {
protected:
    // Windows of `n` applications lying on one spot; the last one is in front and its
    // application is the front one. Each case of a table takes a spot of its own.
    std::vector<platform::WindowRef> stack(int n, const wendrix::Rect& frame = somewhere) {
        std::vector<platform::WindowRef> out;
        std::string last;
        for (int i = 0; i < n; ++i) {
            last = "app" + std::to_string(++serial) + ".test";
            out.insert(out.begin(), windowOf(last, frame));
        }
        bringForward(last);
        return out; // front to back
    }
    int serial = 0;
};

TEST_F(Stacks, NextBringsTheBackWindowForwardAndPreviousSendsTheFrontOneBack) {
    struct Case {
        Command command;
        int count;
        std::vector<int> after; // the stack's windows front to back, by their place before
        std::string line;
    };
    const std::vector<Case> cases{
        {Command::nextInStack, 3, {2, 0, 1}, "stack of 3: next"},
        {Command::previousInStack, 3, {1, 2, 0}, "stack of 3: previous"},
        {Command::nextInStack, 2, {1, 0}, "stack of 2: next"},
        {Command::previousInStack, 2, {1, 0}, "stack of 2: previous"},
    };
    auto& m = make();
    double y = 0;
    for (const auto& c : cases) {
        const wendrix::Rect spot = somewhere.offsetBy(0, y += 50);
        const auto windows = stack(c.count, spot);
        m.run({c.command});
        std::vector<platform::WindowRef> expected;
        for (const int i : c.after) expected.push_back(windows[static_cast<std::size_t>(i)]);
        auto order = desktop.stacking();
        std::erase_if(order, [&](platform::WindowRef w) { return std::find(windows.begin(), windows.end(), w) == windows.end(); });
        EXPECT_EQ(order, expected) << c.line;
        EXPECT_EQ(count(c.line), 1) << c.line;
        for (const auto w : windows) EXPECT_EQ(frameOf(w), spot) << "a stack step moves nothing";
    }
}

TEST_F(Stacks, SameSizeOnlyLeavesOutALargerWindowAndALoneWindowIsRefused) {
    auto& m = make();
    windowOf("b.app", {100, 100, 400.6, 300.6});
    const auto front = windowOf("a.app", somewhere);
    bringForward("a.app");
    const auto stepped = m.commands().cycleStack(true, pid);
    ASSERT_TRUE(std::holds_alternative<std::vector<ListedWindow>>(stepped));
    EXPECT_EQ(std::get<std::vector<ListedWindow>>(stepped).size(), 2u);
    EXPECT_EQ(std::get<std::vector<ListedWindow>>(stepped).front().window.ref, front);

    m.change([](FenroSettings& s) { s.layout.stackSameSize = true; });
    desktop.bringToFront(front);
    desktop.activate(pid);
    m.run({Command::nextInStack});
    EXPECT_EQ(count("refused: no stack here (nextInStack)"), 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "No other window on this spot");
    EXPECT_EQ(toasts[0].frame, somewhere);
    EXPECT_EQ(desktop.stacking().front(), front);
}

// ---- the side application ----

class Side : public ManyWindows {
protected:
    std::optional<SideApp> sideApp() const { return model->settings().layout.sideApp; }
};

TEST_F(Side, ThePressesSwitchTheSideApplicationAndMoveTheOthersAside) {
    addSecondDisplay();
    auto& m = make();
    const auto reaching = windowOf("b.app", {900, 100, 400, 300});    // 260 points into the strip
    const auto wide = windowOf("c.app", {0, 25, 1440, 875});          // wider than the rest
    const auto clear = windowOf("d.app", {100, 100, 400, 300});       // outside the strip
    const auto edge = windowOf("e.app", {640, 100, 400.4, 300});      // 0.4 points into the strip
    const auto away = windowOf("f.app", {1500, 100, 400, 300});       // on the second display
    const auto second = windowOf("side.app", {200, 500, 300, 200});   // a further side window
    const auto side = windowOf("side.app", somewhere);
    bringForward("side.app");

    m.run({Command::sideAppRight});
    ASSERT_TRUE(sideApp());
    EXPECT_EQ(*sideApp(), (SideApp{"side.app", "side.app", true, 400, false, true}));
    EXPECT_EQ(frameOf(side), (wendrix::Rect{1040, 25, 400, 875}));
    EXPECT_EQ(frameOf(reaching), (wendrix::Rect{640, 100, 400, 300})) << "slid into the rest, same y and height";
    EXPECT_EQ(frameOf(wide), (wendrix::Rect{0, 25, 1040, 875})) << "narrowed to the rest";
    EXPECT_EQ(frameOf(clear), (wendrix::Rect{100, 100, 400, 300}));
    EXPECT_EQ(frameOf(edge), (wendrix::Rect{640, 100, 400.4, 300}));
    EXPECT_EQ(frameOf(away), (wendrix::Rect{1500, 100, 400, 300}));
    EXPECT_EQ(frameOf(second), (wendrix::Rect{200, 500, 300, 200}));
    EXPECT_EQ(count("side app right: 2 windows moved aside"), 1);
    EXPECT_EQ(m.commands().book().before(AppWindow{reaching, apps.at("b.app")}), (wendrix::Rect{900, 100, 400, 300}));
    EXPECT_EQ(m.commands().book().before(AppWindow{side, pid}), somewhere);

    takeLines();
    desktop.window(side).frame = somewhere;
    m.run({Command::sideAppRight});
    EXPECT_FALSE(sideApp()->on);
    EXPECT_EQ(frameOf(side), somewhere) << "switched off, nothing moves";
    EXPECT_TRUE(takeLines().empty());
    EXPECT_TRUE(std::holds_alternative<CommandRuns::SideMove>(m.commands().setSideApp(true, pid)));
    EXPECT_TRUE(sideApp()->on);
    EXPECT_EQ(frameOf(side), (wendrix::Rect{1040, 25, 400, 875})) << "a third press lays it out again";

    m.run({Command::sideAppLeft});
    EXPECT_EQ(*sideApp(), (SideApp{"side.app", "side.app", false, 400, false, true}));
    EXPECT_EQ(frameOf(side), (wendrix::Rect{0, 25, 400, 875}));
}

TEST_F(Side, AnotherApplicationKeepsTheWidthAndOneWithoutAnAppIdIsRefused) {
    auto& m = make();
    m.change([](FenroSettings& s) { s.layout.sideApp = SideApp{"old.app", "Old", false, 30, true, false}; });
    windowOf("new.app", somewhere);
    bringForward("new.app");
    m.run({Command::sideAppRight});
    EXPECT_EQ(*sideApp(), (SideApp{"new.app", "new.app", true, 30, true, true}));

    const FenroSettings before = m.settings();
    pid = desktop.addApp("", "Nameless");
    desktop.addWindow(pid, somewhere);
    desktop.activate(pid);
    toasts.clear();
    m.run({Command::sideAppRight});
    EXPECT_EQ(count("refused: an app without an application id (sideAppRight)"), 1);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(m.settings(), before);
}

TEST_F(Side, TheReFitDoesNothingWhileTheSideApplicationIsOff) {
    auto& m = make();
    const auto window = windowOf("b.app", {900, 100, 400, 300});
    m.change([](FenroSettings& s) { s.layout.sideApp = SideApp{"side.app", "Side", true, 400, false, false}; });
    takeLines();
    CommandRuns::SideMove move;
    m.commands().runSideApp([&](const CommandRuns::SideMove& landed) { move = landed; });
    EXPECT_FALSE(move.side);
    EXPECT_TRUE(move.others.empty());
    EXPECT_TRUE(takeLines().empty());
    EXPECT_EQ(frameOf(window), (wendrix::Rect{900, 100, 400, 300}));

    m.change([](FenroSettings& s) { s.layout.sideApp->on = true; });
    CommandRuns::SideMove on;
    m.commands().runSideApp([&](const CommandRuns::SideMove& landed) { on = landed; });
    EXPECT_FALSE(on.side) << "the side application has no window";
    ASSERT_EQ(on.others.size(), 1u);
    EXPECT_EQ(on.others[0], (CommandRuns::FromTo{{900, 100, 400, 300}, {640, 100, 400, 300}}));
}

} // namespace
} // namespace fenro::test
