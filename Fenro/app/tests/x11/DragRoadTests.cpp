// Dragging a window by its title bar to the screen's edges and a corner, with dragging turned on
// in the settings file the program starts from: the drop preview shows where the window will go,
// the window lands there, and dragged away again it has its earlier size back. With snap keys in
// the settings only a drag with them held snaps.

#include "RoadFaults.h"
#include "RoadTest.h"

#include "fenro/app/overlays/DragPreview.h"

#include <functional>

#include <ostream>

namespace fenro::roads {
namespace {

constexpr const char* dragSettings = R"({"drag": {"on": true}})";
// Control must be held for a drag to snap.
constexpr const char* dragKeysSettings = R"({"drag": {"on": true, "keys": 1}})";

// One place to drop a window: where the pointer lets go (on a 1920 × 1080 screen) and the frame
// it then takes in the usable area.
struct Drop {
    const char* name;
    int x, y;
    std::function<Frame(const Frame& usable)> target;
};

const std::vector<Drop>& drops() {
    static const std::vector<Drop> all{
        {"leftEdge", 0, 540, [](const Frame& u) { return Frame{u.x, u.y, u.width / 2, u.height}; }},
        {"rightEdge", 1919, 540, [](const Frame& u) { return Frame{u.x + u.width / 2, u.y, u.width - u.width / 2, u.height}; }},
        {"topEdge", 960, 0, [](const Frame& u) { return u; }},
        // The bottom edge is divided in thirds along it: the first third under the pointer.
        {"bottomEdge", 320, 1079, [](const Frame& u) { return Frame{u.x, u.y, u.width / 3, u.height}; }},
        {"topLeftCorner", 0, 0, [](const Frame& u) { return Frame{u.x, u.y, u.width / 2, u.height / 2}; }},
    };
    return all;
}

class DragRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(dragSettings); }

    void SetUp() override {
        RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        xterm = desk().openXterm("80x24+500+300");
        ASSERT_TRUE(xterm) << "no xterm";
        if (!desk().hasTitleBar(*xterm)) GTEST_SKIP() << desk().windowManager() << " gave the xterm no title bar";
        opened = *desk().frame(*xterm);
        // Beside mutter a press on the title bar of a window that has only just appeared starts
        // no move for about a second.
        if (desk().windowManager() == "mutter") RoadDesktop::pause(1.0);
        // The program has taken in the new window.
        settle();
    }

    // The drop preview's slab over `target` once it shows. (The preview's panel has room for its
    // glow around the slab.)
    std::optional<Frame> previewOver(const Frame& target) {
        std::optional<Frame> preview;
        RoadDesktop::waitFor([&] {
            preview = shownSlab([&](const Frame& slab) { return RoadDesktop::fills(slab, target, {24, 24}); });
            return preview.has_value();
        });
        return preview;
    }
    // The slab of a preview shown now that `wanted` takes.
    template <class F>
    std::optional<Frame> shownSlab(F wanted) {
        const int m = DragPreview::margin;
        for (const Overlay& o : desk().overlays())
            if (const Frame slab{o.frame.x + m, o.frame.y + m, o.frame.width - 2 * m, o.frame.height - 2 * m}; wanted(slab))
                return slab;
        return std::nullopt;
    }
    // Drags the xterm by its title bar to (x, y) with the button still down; the preview then.
    std::optional<Frame> dragTo(int x, int y, const Frame& target) {
        desk().drag(desk().titleBarPoint(*xterm), {x, y}, false);
        return previewOver(target);
    }
    bool landsIn(const Frame& target) { return RoadTest::landsIn(*xterm, target); }

    std::optional<xcb_window_t> xterm;
    Frame opened;
};

class DragToPlace : public DragRoad, public ::testing::WithParamInterface<Drop> {
protected:
    static void SetUpTestSuite() { openDesktop(dragSettings); }
};

TEST_P(DragToPlace, ThePreviewShowsAndTheWindowLandsThere) {
    const Drop& drop = GetParam();
    const Frame target = drop.target(desk().usable());
    const auto preview = dragTo(drop.x, drop.y, target);
    EXPECT_TRUE(preview) << "no drop preview over " << text(target) << "\n" << log();
    desk().shot(std::string("drag-") + drop.name + "-preview");
    desk().input().button(1, false);
    landsIn(target);
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("drop "); })) << log();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return !shownSlab([&](const Frame& slab) { return slab == preview.value_or(Frame{}); }); }))
        << "the preview goes once the window is dropped";
    desk().shot(std::string("drag-") + drop.name);
}

// Names the case in GoogleTest's output.
void PrintTo(const Drop& v, std::ostream* out) { *out << v.name; }

INSTANTIATE_TEST_SUITE_P(Places, DragToPlace, ::testing::ValuesIn(drops()),
                         [](const ::testing::TestParamInfo<Drop>& info) { return std::string(info.param.name); });

// A quick flick upward: the first motion the program hears is already above the window, which
// the window manager has not moved yet.
TEST_F(DragRoad, AQuickFlickToTheTopEdgeSnapsToo) {
    if (const auto fault = faults::openBeside(desk().windowManager(), {"marco"}, faults::flickNotSnapped)) GTEST_SKIP() << *fault;
    const Frame u = desk().usable();
    desk().drag(desk().titleBarPoint(*xterm), {960, 0}, false, 60, true);
    settle();
    desk().input().button(1, false);
    landsIn(u);
    desk().shot("drag-flick");
}

TEST_F(DragRoad, DraggedAwayFromTheEdgeTheWindowHasItsEarlierSizeBack) {
    if (const auto fault = faults::openBeside(desk().windowManager(), {"fluxbox"}, faults::dragFromPlacedNotWatched))
        GTEST_SKIP() << *fault;
    const Frame u = desk().usable();
    const Frame left{u.x, u.y, u.width / 2, u.height};
    const int drops = fenro().logCount("drop left");
    dragTo(0, 540, left);
    desk().input().button(1, false);
    ASSERT_TRUE(landsIn(left));
    // The window is the program's placed window once it has read the drop's frame back. On a
    // loaded machine that comes after the window manager has moved it, and a press before it
    // (ten of these suites at once on two cores, one run in ten) only moved the window.
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return fenro().logCount("drop left") > drops; })) << log();
    settle();
    // Away from the edge, to the middle of the screen. The window has its earlier size as soon as
    // the program gives it back mid-drag; it comes under the pointer let go once the window manager
    // has carried it there (a loaded one carries it on after the release) or, where the window
    // manager stopped carrying it, once the program has put it there after the let-go.
    desk().drag(desk().titleBarPoint(*xterm), {1100, 400});
    std::optional<Frame> now;
    auto sized = [&] { return now && std::abs(now->width - opened.width) <= 2 && std::abs(now->height - opened.height) <= 2; };
    RoadDesktop::waitFor([&] {
        now = desk().frame(*xterm);
        return sized() && now->contains(1100, 400);
    });
    // And stays there once both are at rest.
    desktopAtRest();
    now = desk().frame(*xterm);
    EXPECT_TRUE(sized()) << "dragged away at " << text(now) << ", opened as " << text(opened) << "\n" << log();
    EXPECT_TRUE(now && now->contains(1100, 400)) << "the window stays under the pointer: " << text(now) << "\n" << log();
    desk().shot("drag-away");
}

TEST_F(DragRoad, WithSnapKeysSetOnlyADragWithThemHeldSnaps) {
    if (const auto fault = faults::openBeside(desk().windowManager(), {"metacity"}, faults::snapKeysNotSeen)) GTEST_SKIP() << *fault;
    ASSERT_TRUE(restart(dragKeysSettings)) << log();
    ASSERT_TRUE(desk().bringToFront(*xterm));
    const Frame u = desk().usable();
    const Frame left{u.x, u.y, u.width / 2, u.height};

    // Without Control: no preview once the window manager has carried the window off and it and
    // the program are at rest (a preview shows as the program takes in the steps at the edge), and
    // the window stays where the window manager moved it.
    const auto before = desk().frame(*xterm);
    desk().drag(desk().titleBarPoint(*xterm), {0, 540}, false);
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().frame(*xterm) != before; })) << "the window manager did not move the window";
    desktopAtRest();
    EXPECT_FALSE(shownSlab([&](const Frame& slab) { return RoadDesktop::fills(slab, left, {24, 24}); }))
        << "a preview without the snap keys\n" << log();
    desk().input().button(1, false);
    desktopAtRest();
    const auto unsnapped = desk().frame(*xterm);
    EXPECT_TRUE(unsnapped && std::abs(unsnapped->width - opened.width) <= 2) << text(unsnapped);
    desk().shot("drag-keys-not-held");

    // With Control pressed once the drag is under way (a window manager moves nothing dragged with
    // a key it has no binding for held from the start) and held through the drop: it snaps.
    desk().drag(desk().titleBarPoint(*xterm), {960, 500});
    settle();
    desk().drag(desk().titleBarPoint(*xterm), {700, 540}, false);
    desk().hold("ctrl", true);
    desk().glide(-700, 0);
    EXPECT_TRUE(previewOver(left)) << "no preview with the snap keys held\n" << log();
    desk().input().button(1, false);
    desk().hold("ctrl", false);
    landsIn(left);
    desk().shot("drag-keys-held");
}

} // namespace
} // namespace fenro::roads
