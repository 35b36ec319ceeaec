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

struct Desktop {
    std::string name;
    SceneFactory make;
};

void PrintTo(const Desktop& d, std::ostream* os) { *os << d.name; }

class DesktopBehaviour : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        std::string why;
        scene = GetParam().make(&why);
        if (!scene) GTEST_SKIP() << why;
    }
    SceneWindow open(const WindowSpec& spec) {
        auto w = scene->open(spec);
        EXPECT_TRUE(w) << "the window did not open";
        return w.value_or(SceneWindow{});
    }
    std::optional<Rect> frame(Element e) {
        auto p = scene->ax().copyAttribute(e, Attribute::position);
        auto s = scene->ax().copyAttribute(e, Attribute::size);
        if (!p || !s || !std::holds_alternative<Point>(*p) || !std::holds_alternative<Size>(*s)) return std::nullopt;
        return Rect(std::get<Point>(*p), std::get<Size>(*s));
    }
    bool flag(Element e, Attribute a) {
        auto v = scene->ax().copyAttribute(e, a);
        return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
    }
    void expectNear(const Rect& got, const Rect& want) {
        const double t = scene->tolerance();
        EXPECT_NEAR(got.x, want.x, t) << got;
        EXPECT_NEAR(got.y, want.y, t) << got;
        EXPECT_NEAR(got.width, want.width, t) << got;
        EXPECT_NEAR(got.height, want.height, t) << got;
    }
    // The writes that end every window command: size, position, size.
    void place(Element e, const Rect& target) {
        scene->ax().setAttribute(e, Attribute::size, target.size());
        scene->ax().setAttribute(e, Attribute::position, target.origin());
        scene->ax().setAttribute(e, Attribute::size, target.size());
    }
    std::unique_ptr<DesktopScene> scene;
};

TEST_P(DesktopBehaviour, WindowKindsReadAsTheWindowLayerExpects) {
    struct Case {
        const char* what;
        WindowSpec spec;
        const char* subrole;
        bool positionSettable, sizeSettable, minimized, fullScreen;
    };
    const Case cases[] = {
        {"ordinary", {}, "AXStandardWindow", true, true, false, false},
        {"dialog", {.kind = WindowSpec::Kind::dialog}, "AXDialog", true, true, false, false},
        {"utility", {.kind = WindowSpec::Kind::utility}, "AXFloatingWindow", true, true, false, false},
        {"asks not to be moved", {.movable = false}, "AXStandardWindow", false, true, false, false},
        {"fixed size", {.fixedSize = true}, "AXStandardWindow", true, false, false, false},
        {"full screen", {.fullScreen = true}, "AXStandardWindow", false, false, false, true},
        {"minimized", {.minimized = true}, "AXStandardWindow", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (const auto why = scene->noMinimizing(); why && c.spec.minimized) GTEST_SKIP() << *why;
        const auto w = open(c.spec);
        auto subrole = scene->ax().copyAttribute(w.element, Attribute::subrole);
        ASSERT_TRUE(subrole && std::holds_alternative<std::string>(*subrole));
        EXPECT_EQ(std::get<std::string>(*subrole), c.subrole);
        EXPECT_EQ(scene->ax().isSettable(w.element, Attribute::position), c.positionSettable);
        EXPECT_EQ(scene->ax().isSettable(w.element, Attribute::size), c.sizeSettable);
        EXPECT_EQ(flag(w.element, Attribute::minimized), c.minimized);
        EXPECT_EQ(flag(w.element, Attribute::fullScreen), c.fullScreen);
        EXPECT_EQ(scene->ax().processOf(w.element), w.pid);
        EXPECT_TRUE(frame(w.element));
    }
}

TEST_P(DesktopBehaviour, FocusedWindowIsTheApplicationsFrontWindowAndNeverAMinimizedOne) {
    const auto shown = open({});
    const Element app = scene->ax().applicationElement(shown.pid);
    EXPECT_EQ(scene->ax().copyAttribute(app, Attribute::focusedWindow), std::optional<AXValue>(shown.element));
    EXPECT_EQ(scene->ax().copyAttribute(app, Attribute::mainWindow), std::optional<AXValue>(shown.element));
    EXPECT_TRUE(flag(shown.element, Attribute::main));

    if (const auto why = scene->noMinimizing()) GTEST_SKIP() << *why;
    const auto hidden = open({.minimized = true});
    const Element other = scene->ax().applicationElement(hidden.pid);
    EXPECT_FALSE(scene->ax().copyAttribute(other, Attribute::focusedWindow));
    EXPECT_FALSE(scene->ax().copyAttribute(other, Attribute::mainWindow));
}

TEST_P(DesktopBehaviour, SizeThenPositionWritesEndInTheTargetAndReadBackAtOnce) {
    const auto w = open({.frame = {300, 200, 400, 300}});
    // The halves and quarters of the usable area, as window commands ask for them.
    const Rect u = scene->usable();
    const Rect targets[] = {{u.x, u.y, u.width / 2, u.height},
                            {u.x + u.width / 2, u.y, u.width / 2, u.height / 2},
                            {u.x + 200, u.y + 150, 640, 480},
                            {u.x + 200, u.y + 150, 640, 480}};
    for (const Rect& target : targets) {
        place(w.element, target);
        const auto got = frame(w.element);
        ASSERT_TRUE(got);
        expectNear(*got, target);
    }
}

TEST_P(DesktopBehaviour, AWindowOfFixedSizeIsMovedButKeepsItsSize) {
    const auto w = open({.frame = {300, 200, 400, 300}, .fixedSize = true});
    const auto before = frame(w.element);
    ASSERT_TRUE(before);
    const Rect u = scene->usable();
    place(w.element, {u.x, u.y, u.width / 2, u.height});
    const auto after = frame(w.element);
    ASSERT_TRUE(after);
    expectNear(*after, Rect(u.origin(), before->size()));
}

TEST_P(DesktopBehaviour, AWindowThatVanishedIsUnreadableAndItsWritesAreDropped) {
    const auto w = open({});
    ASSERT_TRUE(frame(w.element));
    scene->quit(w);
    ASSERT_TRUE(scene->until([&] { return !scene->ax().copyAttribute(w.element, Attribute::position); }));
    EXPECT_FALSE(scene->ax().copyAttribute(w.element, Attribute::size));
    EXPECT_FALSE(scene->ax().isSettable(w.element, Attribute::position));
    EXPECT_FALSE(scene->ax().processOf(w.element));
    place(w.element, {0, 0, 500, 500});
    scene->ax().performAction(w.element, Action::raise);
    scene->ax().setAttribute(w.element, Attribute::main, true);
    EXPECT_FALSE(frame(w.element));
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
        if (*info.ownerPid != back.pid && *info.ownerPid != front.pid && *info.ownerPid != minimized.pid) continue;
        order.push_back(static_cast<Pid>(*info.ownerPid));
        EXPECT_EQ(*info.layer, 0);
        const Element e = *info.ownerPid == back.pid ? back.element : front.element;
        expectNear(*info.bounds, *frame(e));
    }
    EXPECT_EQ(order, (std::vector<Pid>{front.pid, back.pid}));

    // The element under a point is the frontmost window there; a window behind shows where the
    // front one does not cover it.
    const auto f = *frame(front.element);
    const auto b = *frame(back.element);
    EXPECT_EQ(scene->ax().elementAtPosition({f.x + 5, f.y + 5}), front.element);
    EXPECT_EQ(scene->ax().elementAtPosition({b.x + 5, b.y + 5}), back.element);
    const auto hit = scene->ax().elementAtPosition({b.x + 5, b.y + 5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(scene->ax().copyAttribute(*hit, Attribute::role), std::optional<AXValue>(std::string("AXWindow")));
}

TEST_P(DesktopBehaviour, RaiseAndActivateBringAWindowToTheFront) {
    const auto back = open({.frame = {100, 100, 400, 300}});
    const auto front = open({.frame = {150, 150, 400, 300}});
    (void)front;
    scene->ax().performAction(back.element, Action::raise);
    scene->ax().setAttribute(back.element, Attribute::main, true);
    scene->apps().activate(back.pid);
    ASSERT_TRUE(scene->until([&] {
        const auto list = scene->server().onScreenWindows();
        return list && !list->empty() && list->front().ownerPid == back.pid;
    }));
    ASSERT_TRUE(scene->until([&] { return scene->apps().frontmost() && scene->apps().frontmost()->pid == back.pid; }));
    EXPECT_EQ(scene->ax().copyAttribute(scene->ax().applicationElement(back.pid), Attribute::focusedWindow),
              std::optional<AXValue>(back.element));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopBehaviour,
    ::testing::Values(Desktop{"Simulated", [](std::string*) -> std::unique_ptr<DesktopScene> { return std::make_unique<SimScene>(); }},
                      Desktop{"X11", [](std::string* why) -> std::unique_ptr<DesktopScene> { return X11Scene::start(why); }}),
    [](const ::testing::TestParamInfo<Desktop>& info) { return info.param.name; });

} // namespace
} // namespace platform::testing
