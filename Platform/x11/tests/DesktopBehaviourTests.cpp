/*
 * Runs one set of window tests on two desktops, a simulated one and an X11 one, through the same
 * DesktopScene interface, so both must answer alike. SetUp builds the scene from the factory in
 * the test's parameter and skips the test where there is none to be had. The tests open windows
 * through the fixture, act on them through windows() and apps(), and read the outcome back through
 * those and server(). Frames are compared within the scene's own tolerance. Where the window
 * manager cannot minimize, noMinimizing() gives the reason and the checks that need it are left
 * out.
 */
#include "DesktopScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace platform::testing {
namespace {

using wendrix::Point;
using wendrix::Rect;
using wendrix::Size;

using SceneFactory = std::function<std::unique_ptr<DesktopScene>(std::string*)>;

// A parameter of the suite. The name ends up in the test's name, so it must be unique and hold
// only characters googletest allows there. The factory is called in SetUp, not at registration,
// and returns null with the reason in its string when the desktop cannot be had.
struct Desktop {
    std::string name;
    SceneFactory make;
};

// Found by googletest through argument-dependent lookup, so it must stay in the namespace of
// Desktop; without it a parameter would be printed as raw bytes.
void PrintTo(const Desktop& d, std::ostream* os) { *os << d.name; }

class DesktopBehaviour : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        std::string why;
        scene = GetParam().make(&why);
        // Skipping here also keeps the test body from running, which is why the tests use `scene`
        // without checking it.
        if (!scene) GTEST_SKIP() << why;
    }
    SceneWindow open(const WindowSpec& spec) {
        auto w = scene->open(spec);
        // ASSERT_TRUE returns nothing and so cannot stand in a function with a result. The failure
        // is recorded and the test goes on with a default window instead of reading an empty
        // optional.
        EXPECT_TRUE(w) << "the window did not open";
        return w.value_or(SceneWindow{});
    }
    std::optional<Rect> frame(WindowRef w) { return scene->windows().frame(w); }
    void expectNear(const Rect& got, const Rect& want) {
        // The tolerance holds for each of the four numbers on its own; the whole rectangle is
        // printed beside the one that is off.
        const double t = scene->tolerance();
        EXPECT_NEAR(got.x, want.x, t) << got;
        EXPECT_NEAR(got.y, want.y, t) << got;
        EXPECT_NEAR(got.width, want.width, t) << got;
        EXPECT_NEAR(got.height, want.height, t) << got;
    }
    // The writes that end every window command: size, position, size.
    void place(WindowRef w, const Rect& target) {
        scene->windows().resize(w, target.size());
        scene->windows().move(w, target.origin());
        // Asked again from the new place: had the first size been limited by where the window then
        // stood, this one could still take effect.
        scene->windows().resize(w, target.size());
    }
    std::unique_ptr<DesktopScene> scene;
};

TEST_P(DesktopBehaviour, WindowKindsReadAsTheWindowLayerExpects) {
    struct Case {
        const char* what;
        WindowSpec spec;
        WindowKind kind;
        // The last four values of a row, in this order: the fixed size row's true, false, false,
        // false reads as movable, not resizable, not minimized, not full screen.
        bool movable, resizable, minimized, fullScreen;
    };
    const Case cases[] = {
        {"ordinary", {}, WindowKind::normal, true, true, false, false},
        {"dialog", {.kind = WindowSpec::Kind::dialog}, WindowKind::dialog, true, true, false, false},
        {"utility", {.kind = WindowSpec::Kind::utility}, WindowKind::utility, true, true, false, false},
        {"asks not to be moved", {.movable = false}, WindowKind::normal, false, true, false, false},
        {"fixed size", {.fixedSize = true}, WindowKind::normal, true, false, false, false},
        {"full screen", {.fullScreen = true}, WindowKind::normal, false, false, false, true},
        {"minimized", {.minimized = true}, WindowKind::normal, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The skip leaves the whole test, not just this row, so the minimized row has to stay
        // last: a row after it would go unchecked on such a desktop.
        if (const auto why = scene->noMinimizing(); why && c.spec.minimized) GTEST_SKIP() << *why;
        const auto w = open(c.spec);
        const auto kind = scene->windows().kind(w.window);
        ASSERT_TRUE(kind);
        EXPECT_EQ(*kind, c.kind) << kindName(*kind);
        EXPECT_EQ(scene->windows().canMove(w.window), c.movable);
        EXPECT_EQ(scene->windows().canResize(w.window), c.resizable);
        // A state that cannot be read counts as false here and in the next check, so only the rows
        // expecting true show that it was read.
        EXPECT_EQ(scene->windows().minimized(w.window).value_or(false), c.minimized);
        EXPECT_EQ(scene->windows().fullScreen(w.window).value_or(false), c.fullScreen);
        EXPECT_EQ(scene->windows().processOf(w.window), w.pid);
        EXPECT_TRUE(frame(w.window));
    }
}

TEST_P(DesktopBehaviour, FocusedWindowIsTheApplicationsFrontWindowAndNeverAMinimizedOne) {
    const auto shown = open({});
    EXPECT_EQ(scene->windows().focusedWindowOf(shown.pid), shown.window);
    EXPECT_EQ(scene->windows().mainWindowOf(shown.pid), shown.window);

    if (const auto why = scene->noMinimizing()) GTEST_SKIP() << *why;
    const auto hidden = open({.minimized = true});
    // The process has no window but the minimized one, and the answer must be none rather than
    // that window.
    EXPECT_FALSE(scene->windows().focusedWindowOf(hidden.pid));
    EXPECT_FALSE(scene->windows().mainWindowOf(hidden.pid));
}

TEST_P(DesktopBehaviour, SizeThenPositionWritesEndInTheTargetAndReadBackAtOnce) {
    const auto w = open({.frame = {300, 200, 400, 300}});
    // The halves and quarters of the usable area, as window commands ask for them.
    const Rect u = scene->usable();
    // With a usable area of 1920 × 1080 at (0, 0) these are 960 × 1080 at (0, 0), then 960 × 540
    // at (960, 0). The last two are equal on purpose: writing the frame a window already has must
    // leave it there.
    const Rect targets[] = {{u.x, u.y, u.width / 2, u.height},
                            {u.x + u.width / 2, u.y, u.width / 2, u.height / 2},
                            {u.x + 200, u.y + 150, 640, 480},
                            {u.x + 200, u.y + 150, 640, 480}};
    for (const Rect& target : targets) {
        place(w.window, target);
        // Read without waiting, since the writes must show in the very next read.
        const auto got = frame(w.window);
        ASSERT_TRUE(got);
        expectNear(*got, target);
    }
}

TEST_P(DesktopBehaviour, AWindowOfFixedSizeIsMovedButKeepsItsSize) {
    const auto w = open({.frame = {300, 200, 400, 300}, .fixedSize = true});
    // The size to keep is the one read back, not the 400 × 300 asked for, so that both sides of
    // the comparison come from frame().
    const auto before = frame(w.window);
    ASSERT_TRUE(before);
    const Rect u = scene->usable();
    place(w.window, {u.x, u.y, u.width / 2, u.height});
    const auto after = frame(w.window);
    ASSERT_TRUE(after);
    expectNear(*after, Rect(u.origin(), before->size()));
}

TEST_P(DesktopBehaviour, AWindowThatVanishedIsUnreadableAndItsWritesAreDropped) {
    const auto w = open({});
    ASSERT_TRUE(frame(w.window));
    scene->quit(w);
    // Quitting takes effect some time later; the checks below hold only once the window can no
    // longer be read.
    ASSERT_TRUE(scene->until([&] { return !scene->windows().position(w.window); }));
    EXPECT_FALSE(scene->windows().size(w.window));
    EXPECT_FALSE(scene->windows().canMove(w.window));
    EXPECT_FALSE(scene->windows().processOf(w.window));
    // None of these writes may fail loudly or make the window readable again.
    place(w.window, {0, 0, 500, 500});
    scene->windows().raise(w.window);
    scene->windows().activate(w.window);
    EXPECT_FALSE(frame(w.window));
    EXPECT_FALSE(scene->apps().runningApplication(w.pid));
}

TEST_P(DesktopBehaviour, WindowServerListsOnScreenWindowsFrontToBackWithTheirFrames) {
    const auto back = open({.frame = {100, 100, 400, 300}});
    const auto front = open({.frame = {300, 200, 400, 300}});
    // A minimized window is not on screen, where the window manager minimizes at all.
    const auto minimized = scene->noMinimizing() ? SceneWindow{} : open({.minimized = true});
    const auto list = scene->server().onScreenWindows();
    ASSERT_TRUE(list);
    std::vector<Pid> order;
    for (const auto& info : *list) {
        ASSERT_TRUE(info.ownerPid && info.bounds && info.number && info.layer);
        // Windows of other processes are passed over, but the minimized one is let through: were
        // it listed, its process would land in `order` and fail the comparison below.
        if (*info.ownerPid != back.pid && *info.ownerPid != front.pid && *info.ownerPid != minimized.pid) continue;
        order.push_back(static_cast<Pid>(*info.ownerPid));
        EXPECT_EQ(*info.layer, 0);
        const WindowRef w = *info.ownerPid == back.pid ? back.window : front.window;
        expectNear(*info.bounds, *frame(w));
    }
    EXPECT_EQ(order, (std::vector<Pid>{front.pid, back.pid}));

    // The window under a point is the frontmost one there; a window behind shows where the
    // front one does not cover it.
    const auto f = *frame(front.window);
    const auto b = *frame(back.window);
    // As asked for, the front window covers (300, 200) to (700, 500) and the back one (100, 100)
    // to (500, 400). The point (305, 205) lies in both, so the answer depends on the stacking;
    // (105, 105) lies in the back one alone.
    EXPECT_EQ(scene->windows().windowAt({f.x + 5, f.y + 5}), front.window);
    EXPECT_EQ(scene->windows().windowAt({b.x + 5, b.y + 5}), back.window);
    const auto hit = scene->windows().windowAt({b.x + 5, b.y + 5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(scene->windows().processOf(*hit), back.pid);
}

// One window of the list, by its number, reads as the list gives it and names its window; a
// number the list does not hold gives nothing.
TEST_P(DesktopBehaviour, OneListedWindowReadsByItsNumberAsTheListGivesIt) {
    const auto back = open({.frame = {100, 100, 400, 300}});
    const auto front = open({.frame = {300, 200, 400, 300}});
    const auto list = scene->server().onScreenWindows();
    ASSERT_TRUE(list);
    int seen = 0;
    for (const auto& info : *list) {
        // An entry without an owner differs from both processes and is passed over too.
        if (info.ownerPid != back.pid && info.ownerPid != front.pid) continue;
        ++seen;
        ASSERT_TRUE(info.number && info.bounds);
        const auto one = scene->server().onScreenWindow(*info.number);
        ASSERT_TRUE(one && one->bounds) << *info.number;
        EXPECT_EQ(one->number, info.number);
        EXPECT_EQ(one->ownerPid, info.ownerPid);
        EXPECT_EQ(one->layer, info.layer);
        expectNear(*one->bounds, *info.bounds);
        const WindowRef w = *info.ownerPid == back.pid ? back.window : front.window;
        EXPECT_EQ(scene->windows().windowNumbered(*info.number), std::optional<WindowRef>(w));
    }
    // Without this count the test would pass on a list that holds neither window.
    EXPECT_EQ(seen, 2);
    for (const std::int64_t none : {std::int64_t{0}, std::int64_t{-1}}) EXPECT_FALSE(scene->server().onScreenWindow(none)) << none;
}

TEST_P(DesktopBehaviour, RaiseAndActivateBringAWindowToTheFront) {
    const auto back = open({.frame = {100, 100, 400, 300}});
    const auto front = open({.frame = {150, 150, 400, 300}});
    (void)front;
    scene->windows().raise(back.window);
    scene->windows().activate(back.window);
    scene->apps().activate(back.pid);
    // The first entry of the whole list is looked at, so no other window may stand above it. The
    // stacking and the active application are waited for separately, as one may change before the
    // other.
    ASSERT_TRUE(scene->until([&] {
        const auto list = scene->server().onScreenWindows();
        return list && !list->empty() && list->front().ownerPid == back.pid;
    }));
    ASSERT_TRUE(scene->until([&] { return scene->apps().frontmost() && scene->apps().frontmost()->pid == back.pid; }));
    EXPECT_EQ(scene->windows().focusedWindowOf(back.pid), back.window);
}

// The simulated desktop leaves the reason string alone, as its factory has no failure to report.
INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopBehaviour,
    ::testing::Values(Desktop{"Simulated", [](std::string*) -> std::unique_ptr<DesktopScene> { return std::make_unique<SimScene>(); }},
                      // The program's tests share one desktop (see SharedSession): each finds it
                      // as the first did.
                      Desktop{"X11", [](std::string* why) -> std::unique_ptr<DesktopScene> { return X11Scene::startShared(why); }}),
    [](const ::testing::TestParamInfo<Desktop>& info) { return info.param.name; });

} // namespace
} // namespace platform::testing
