// The shelf as a user drives it: turned on from the panel's row, focus and columns moved by
// shortcut, scrolled sideways with the swipe keys and the wheel, a click on a column's tab strip
// and on the indicator, a drag on the indicator to reorder, and the map opened, searched, chosen
// with Return and closed with Escape.

#include "RoadTest.h"
#include "RoadTwins.h"

#include "fenro/words/Words.h"
#include "fenro/app/shelf/ShelfIndicatorView.h"
#include "fenro/app/shelf/ShelfTabsView.h"

#include <QRectF>

#include <xcb/xinput.h>

#include <map>
#include <set>

namespace fenro::roads {
namespace {

// The shelf on the screen, new columns at its end, the indicator always shown, no glides.
std::string shelfSettings(RoadDesktop& d) {
    const auto ids = d.screenIds();
    return R"({"shelf": {"displays": [")" + (ids.empty() ? std::string() : ids.front()) +
           R"("], "newWindows": "atEnd", "indicator": "always", "motion": false}})";
}

class ShelfRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(shelfSettings); }

    void SetUp() override {
        RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("shelf on"); })) << log();
    }

    // Opens xterms named by `titles`, each a column at the shelf's end, and focuses the last
    // column with its key: the last xterm in front and in view.
    bool openColumns(const std::vector<std::string>& titles) {
        xterms.clear();
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const auto w = desk().openXterm("60x20+" + std::to_string(100 + 150 * i) + "+200", titles[i]);
            if (!w) return false;
            xterms.push_back(*w);
            // A column of its own, full height (below the indicator), before the next opens.
            if (!RoadDesktop::waitFor([&] {
                    const auto f = desk().frame(*w);
                    return f && f->height > desk().usable().height - 100;
                }))
                return false;
        }
        settle();
        // A new window in front is the shelf's focus once the program has taken in both its
        // opening and its activation; the last column's key makes it so whichever came first.
        desk().press("ctrl+alt+e");
        if (!activeIs(xterms.back())) return false;
        settle();
        return true;
    }
    std::optional<Overlay> overlayNamed(const std::string& name) {
        std::optional<Overlay> found;
        RoadDesktop::waitFor([&] {
            for (const Overlay& o : desk().overlays())
                if (o.name == name) found = o;
            return found.has_value();
        });
        return found;
    }
    bool activeIs(xcb_window_t w) { return RoadDesktop::waitFor([&] { return desk().active() == w; }); }
    // The xterms on screen (not parked at the bottom-right corner), left to right.
    std::vector<xcb_window_t> inView() {
        std::vector<std::pair<int, xcb_window_t>> shown;
        for (const auto w : xterms)
            if (const auto f = desk().frame(w); f && !(f->x > 1500 && f->y > 800)) shown.emplace_back(f->x, w);
        std::sort(shown.begin(), shown.end());
        std::vector<xcb_window_t> out;
        for (const auto& [x, w] : shown) out.push_back(w);
        return out;
    }
    std::string frames() {
        std::string out;
        for (const auto w : xterms) out += " " + desk().name(w) + " " + text(desk().frame(w));
        return out;
    }

    std::vector<xcb_window_t> xterms;
};

TEST_F(ShelfRoad, TurnedOnFromThePanelsRowTheWindowsBecomeColumns) {
    const std::string off = R"({"shelf": {"motion": false}})";
    ASSERT_TRUE(restart(off)) << log();
    const auto a = desk().openXterm("60x20+100+200", "alpha");
    const auto b = desk().openXterm("60x20+400+260", "bravo");
    ASSERT_TRUE(a && b);
    PanelTwin twin(off, desk().usable());
    const auto panel = desk().openPanel(twin.size().height());
    ASSERT_TRUE(panel) << log();
    ASSERT_EQ(QSize(panel->second.width, panel->second.height), twin.size()) << "the panel's twin is laid out unlike the panel";
    const auto start = twin.centre("shelfRow.start");
    ASSERT_TRUE(start) << "no start button in the panel's shelf row";
    desk().click(panel->second.x + start->x(), panel->second.y + start->y());
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("shelf on"); })) << log();
    const auto ids = desk().screenIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().setting("/shelf/displays").find(ids.front()) != std::string::npos; }))
        << desk().settingsText();
    const Frame u = desk().usable();
    for (const auto w : {*a, *b}) {
        std::optional<Frame> f;
        EXPECT_TRUE(RoadDesktop::waitFor([&] {
            f = desk().frame(w);
            return f && f->height > u.height - 100;
        })) << desk().name(w) << " at " << text(f);
    }
    desk().press("Escape");
    desk().shot("shelf-turned-on");
    ASSERT_TRUE(restart(suiteSettings())) << log();
}

TEST_F(ShelfRoad, ShortcutsMoveTheFocusAndTheColumns) {
    ASSERT_TRUE(openColumns({"alpha", "bravo"})) << frames() << "\n" << log();
    // Whichever column the shelf starts on, focus right ends on the right one.
    desk().press("ctrl+alt+Right");
    ASSERT_TRUE(activeIs(xterms[1])) << "focus right from the start\n" << log();
    desk().press("ctrl+alt+Left");
    EXPECT_TRUE(activeIs(xterms[0])) << "focus left\n" << log();
    desk().press("ctrl+alt+Right");
    EXPECT_TRUE(activeIs(xterms[1])) << "focus right\n" << log();
    // Moving the front column left swaps it with its neighbour.
    desk().press("ctrl+alt+shift+h");
    EXPECT_TRUE(RoadDesktop::waitFor([&] {
        const auto a = desk().frame(xterms[0]), b = desk().frame(xterms[1]);
        return a && b && b->x < a->x;
    })) << frames() << "\n" << log();
    EXPECT_TRUE(activeIs(xterms[1])) << "the moved column keeps the focus";
    desk().shot("shelf-shortcuts");
}

// One column on the shelf, at half the width: the left half (its shortcut and fenroctl alike)
// would change nothing, so it is refused as the shelf refuses a layout, and fenroctl ends with 1.
TEST_F(ShelfRoad, ALayoutThatChangesNothingOnTheShelfIsRefusedAndSaysSo) {
    ASSERT_TRUE(openColumns({"alpha"})) << frames() << "\n" << log();
    const auto before = desk().frame(xterms[0]);
    const std::string refused = "refused: the shelf has the window (hasShelf)";
    const int earlier = fenro().logCount(refused);

    const ToolRun run = desk().fenroctl({"move", "leftHalf"});
    EXPECT_EQ(run.status, 1) << run.err << "\n" << log();
    // The words of the note the user sees, not the log's.
    EXPECT_NE(run.err.find("This display has a shelf. Its windows are already side by side."), std::string::npos) << run.err;
    EXPECT_EQ(fenro().logCount(refused), earlier + 1) << log();

    desk().press("ctrl+alt+super+Left");
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logCount(refused) == earlier + 2; })) << log();
    settle();
    EXPECT_EQ(desk().frame(xterms[0]), before) << frames();
    desk().shot("shelf-layout-refused");
}

TEST_F(ShelfRoad, TheSwipeKeysWithTheWheelScrollSideways) {
    if (desk().session().keepsWindowsOnScreen()) GTEST_SKIP() << desk().windowManager() << " keeps parked windows in view";
    ASSERT_TRUE(openColumns({"alpha", "bravo", "charlie"})) << frames() << "\n" << log();
    const auto before = inView();
    ASSERT_EQ(before.size(), 2u) << frames();
    desk().moveTo(960, 540);
    // Control and Alt held: once the program holds the wheel with them (a probe's grab of the same
    // is refused), sideways wheel presses scroll the shelf. A probe that grabs at the very moment
    // the program does leaves the program only listening, so probing runs seldom and the keys are
    // pressed again when no hold shows.
    xcb_connection_t* c = desk().connection();
    auto wheelHeld = [&] {
        const std::uint32_t mask = XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS;
        std::uint32_t mods = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
        auto* r = xcb_input_xi_passive_grab_device_reply(
            c,
            xcb_input_xi_passive_grab_device(c, XCB_CURRENT_TIME, desk().root(), XCB_NONE, 7, XCB_INPUT_DEVICE_ALL_MASTER, 1, 1,
                                             XCB_INPUT_GRAB_TYPE_BUTTON, XCB_INPUT_GRAB_MODE_22_ASYNC, XCB_INPUT_GRAB_MODE_22_ASYNC, 0,
                                             &mask, &mods),
            nullptr);
        const bool refused = r && xcb_input_xi_passive_grab_device_modifiers_length(r) > 0;
        std::free(r);
        if (!refused)
            xcb_input_xi_passive_ungrab_device(c, desk().root(), 7, XCB_INPUT_DEVICE_ALL_MASTER, 1, XCB_INPUT_GRAB_TYPE_BUTTON, &mods);
        desk().input().sync();
        return refused;
    };
    bool taken = false;
    for (int press = 0; press < 4 && !taken; ++press) {
        desk().hold("ctrl+alt", true);
        for (int probe = 0; probe < 12 && !taken; ++probe) {
            RoadDesktop::pause(0.25);
            taken = wheelHeld();
        }
        if (!taken) desk().hold("ctrl+alt", false);
    }
    ASSERT_TRUE(taken) << log();
    // Wheel to the left (X button 6): the shelf scrolls back to its start.
    for (int i = 0; i < 40; ++i) {
        desk().input().button(6, true);
        desk().input().button(6, false);
    }
    desk().hold("ctrl+alt", false);
    std::vector<xcb_window_t> now;
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return (now = inView()) != before && now.size() == 2; })) << frames() << "\n" << log();
    desk().shot("shelf-swiped");
}

TEST_F(ShelfRoad, AClickOnAColumnsTabStripBringsThatWindowForward) {
    ASSERT_TRUE(openColumns({"alpha", "bravo"})) << frames() << "\n" << log();
    // Bravo joins alpha's column, and the column stacks its windows: a strip of two tabs over it,
    // alpha's first.
    desk().press("ctrl+alt+bracketleft");
    ASSERT_TRUE(RoadDesktop::waitFor([&] {
        const auto a = desk().frame(xterms[0]), b = desk().frame(xterms[1]);
        return a && b && a->x == b->x;
    })) << "bravo did not join alpha's column:" << frames() << "\n" << log();
    desk().press("ctrl+alt+s");
    const auto strip = overlayNamed(Words::shelfTabsTitle());
    ASSERT_TRUE(strip) << "no tab strip\n" << frames() << "\n" << log();
    const auto tabs = ShelfTabsView::tabRects(QSizeF(strip->frame.width, strip->frame.height), 2);
    ASSERT_EQ(tabs.size(), 2u);
    // It fades in.
    settle();
    desk().shot("shelf-tab-strip");
    for (const auto& [index, window] : std::vector<std::pair<int, xcb_window_t>>{{0, xterms[0]}, {1, xterms[1]}}) {
        const QPointF at = tabs[std::size_t(index)].center();
        desk().click(strip->frame.x + int(at.x()), strip->frame.y + int(at.y()));
        EXPECT_TRUE(activeIs(window)) << "tab " << index << "\n" << log();
    }
}

TEST_F(ShelfRoad, TheIndicatorSelectsAColumnOnAClickAndReordersOnADrag) {
    ASSERT_TRUE(openColumns({"alpha", "bravo", "charlie"})) << frames() << "\n" << log();
    const auto strip = overlayNamed(Words::shelfIndicatorTitle());
    ASSERT_TRUE(strip) << "no indicator\n" << log();
    ASSERT_EQ(strip->frame.width, int(ShelfIndicatorView::width(3))) << text(strip->frame);
    auto cell = [&](int i) {
        const QPointF c = ShelfIndicatorView::iconRect(ShelfIndicatorView::cellRect(i)).center();
        return std::pair{strip->frame.x + int(c.x()), strip->frame.y + int(c.y())};
    };
    desk().shot("shelf-indicator");
    desk().click(cell(0).first, cell(0).second);
    EXPECT_TRUE(activeIs(xterms[0])) << "a click on the first icon\n" << log();
    desk().click(cell(2).first, cell(2).second);
    EXPECT_TRUE(activeIs(xterms[2])) << "a click on the third icon\n" << log();

    // Alpha's icon dragged past two cells: alpha is the last column, so the first icon is bravo's.
    desk().drag(cell(0), {cell(0).first + int(2 * ShelfIndicatorView::cellWidth) + 6, cell(0).second}, true, 4);
    settle();
    const auto moved = overlayNamed(Words::shelfIndicatorTitle());
    ASSERT_TRUE(moved);
    desk().click(cell(0).first, cell(0).second);
    EXPECT_TRUE(activeIs(xterms[1])) << "after the drag the first column is bravo's\n" << frames() << "\n" << log();
    desk().click(cell(2).first, cell(2).second);
    EXPECT_TRUE(activeIs(xterms[0])) << "and the last alpha's\n" << frames() << "\n" << log();
    desk().shot("shelf-indicator-reordered");
}

TEST_F(ShelfRoad, TheMapIsSearchedChosenWithReturnAndClosedWithEscape) {
    // A window of another application first, then two xterms: the first column waits out of view.
    const auto other = desk().openClient({"--geometry", "400x300+100+200", "--title", "delta"});
    ASSERT_TRUE(other);
    ASSERT_TRUE(RoadDesktop::waitFor([&] {
        const auto f = desk().frame(other->window);
        return f && f->height > desk().usable().height - 100;
    })) << log();
    ASSERT_TRUE(openColumns({"alpha", "bravo"})) << frames() << "\n" << log();
    ASSERT_TRUE(RoadDesktop::waitFor([&] {
        const auto f = desk().frame(other->window);
        return f && f->x > 1500 && f->y > 800;
    })) << "the first column is not parked: " << text(desk().frame(other->window));
    settle();
    const std::string title = Words::shelfMapTitle();
    auto map = [&] {
        std::optional<xcb_window_t> found;
        for (const auto w : desk().ownWindows())
            if (desk().name(w) == title) found = w;
        return found;
    };
    desk().press("ctrl+alt+o");
    std::optional<xcb_window_t> shown;
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return (shown = map()).has_value(); })) << "no map\n" << log();
    EXPECT_TRUE(activeIs(*shown)) << "the map takes the keys";
    // A window is found by its application's name.
    desk().type("fenrotest");
    settle();
    desk().shot("shelf-map-searched");
    desk().press("Return");
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return !map().has_value(); })) << "Return closes the map";
    EXPECT_TRUE(activeIs(other->window)) << "the window found is in front\n" << log();
    EXPECT_TRUE(RoadDesktop::waitFor([&] {
        const auto f = desk().frame(other->window);
        return f && !(f->x > 1500 && f->y > 800);
    })) << "it is scrolled into view: " << text(desk().frame(other->window)) << frames();

    desk().press("ctrl+alt+o");
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return (shown = map()).has_value(); })) << log();
    ASSERT_TRUE(activeIs(*shown));
    desk().press("Escape");
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return !map().has_value(); })) << "Escape closes the map";
    EXPECT_TRUE(activeIs(other->window)) << "nothing else changes";
    desk().shot("shelf-map-closed");
}

} // namespace
} // namespace fenro::roads
