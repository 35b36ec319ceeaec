// The tray icon's panel, clicked as a user clicks it: a tile, the grid picker on the "More
// layouts" page, the Shortcuts switch, a workspace, All Shortcuts, Settings and Quit. Where each
// control lies comes from the panel's twin (see RoadTwins.h).

#include "RoadFaults.h"
#include "RoadTest.h"
#include "fenro/app/sheet/ShortcutSheet.h"
#include "RoadTwins.h"

#include "fenro/words/Words.h"
#include "fenro/app/panel/Panel.h"

#include <QAbstractButton>

namespace fenro::roads {
namespace {

// A workspace (on the second page) that puts xterm into the right half.
constexpr const char* panelSettings = R"({"workspaces": [{"id": "0000abcd", "name": "Terminal", "launch": false,
    "entries": [{"bundleId": "debian-xterm", "name": "XTerm", "place": "rightHalf"}]}]})";

class PanelRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(panelSettings); }

    void SetUp() override {
        RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        xterm = desk().openXterm("80x24+300+200");
        ASSERT_TRUE(xterm) << "no xterm";
    }
    void TearDown() override {
        // A panel left open closes with a click on the icon.
        if (desktop_ && desk().panel()) {
            desk().clickIcon();
            RoadDesktop::waitFor([&] { return !desk().panel(); });
        }
        RoadTest::TearDown();
    }

    // Opens the panel and checks that its twin is as large; the panel's window and frame.
    std::optional<Frame> open(PanelTwin& twin) {
        settle();
        const auto shown = desk().openPanel(twin.size().height());
        if (!shown) {
            desk().shot("panel-did-not-open");
            ADD_FAILURE() << "the panel did not open\n" << log();
            return std::nullopt;
        }
        panelWindow = shown->first;
        EXPECT_EQ(QSize(shown->second.width, shown->second.height), twin.size())
            << "the panel's twin is laid out unlike the panel on screen: its places would be wrong";
        return shown->second;
    }
    // Turns to the "More layouts" page with its button, in the panel and its twin; the panel once
    // it is as tall as the twin's second page (it keeps its top edge where it is: see
    // RoadDesktop::openPanel).
    std::optional<Frame> more(PanelTwin& twin, const Frame& panel) {
        clickIn(panel, std::optional<QPoint>(twin.centreOf(twin.panel().moreButton())));
        twin.more(true);
        std::optional<std::pair<xcb_window_t, Frame>> shown;
        if (!RoadDesktop::waitFor([&] {
                shown = desk().panel();
                return shown && shown->second.height == twin.size().height();
            })) {
            ADD_FAILURE() << "the panel is " << text(shown ? std::optional<Frame>(shown->second) : std::nullopt)
                          << ", its second page in the twin " << twin.size().width() << "x" << twin.size().height() << "\n"
                          << log();
            return std::nullopt;
        }
        // Still open on its second page.
        shown = desk().panel();
        if (!shown) ADD_FAILURE() << "the panel closed";
        return shown ? std::optional<Frame>(shown->second) : std::nullopt;
    }
    // Clicks the panel at a point of its twin.
    void clickIn(const Frame& panel, const std::optional<QPoint>& at) {
        ASSERT_TRUE(at) << "no such control in the twin";
        desk().click(panel.x + at->x(), panel.y + at->y());
    }
    // On the second page: the back button brings the first page, as tall as the twin's.
    void goBack(PanelTwin& twin) {
        const auto shown = desk().panel();
        ASSERT_TRUE(shown) << "the panel closed";
        clickIn(shown->second, std::optional<QPoint>(twin.centreOf(twin.panel().backButton())));
        twin.more(false);
        std::optional<std::pair<xcb_window_t, Frame>> now;
        EXPECT_TRUE(RoadDesktop::waitFor([&] {
            now = desk().panel();
            return now && now->second.height == twin.size().height();
        })) << "the back button did not bring the first page: the panel is "
            << (now ? text(now->second) : std::string("closed")) << ", the twin's first page " << twin.size().height() << " high";
    }
    Frame leftHalf() {
        const Frame u = desk().usable();
        return Frame{u.x, u.y, u.width / 2, u.height};
    }
    bool placed(const Frame& target) { return landsIn(*xterm, target); }

    std::optional<xcb_window_t> xterm;
    xcb_window_t panelWindow = 0;
};

TEST_F(PanelRoad, ATileMovesTheFrontWindowAndThePanelStaysOpen) {
    PanelTwin twin(settingsWritten(), desk().usable());
    const auto panel = open(twin);
    ASSERT_TRUE(panel);
    clickIn(*panel, twin.tile(Command::leftHalf));
    placed(leftHalf());
    EXPECT_TRUE(desk().panel()) << "a tile leaves the panel open";
    desk().shot("panel-tile");
}

TEST_F(PanelRoad, ASecondTileInThePanelStillOpenActsToo) {
    PanelTwin twin(settingsWritten(), desk().usable());
    const auto panel = open(twin);
    ASSERT_TRUE(panel);
    clickIn(*panel, twin.tile(Command::leftHalf));
    ASSERT_TRUE(placed(leftHalf()));
    // The xterm moved is the active window now; the panel is still open over it.
    ASSERT_TRUE(desk().panel());
    clickIn(*panel, twin.tile(Command::rightHalf));
    const Frame u = desk().usable();
    placed(Frame{u.x + u.width / 2, u.y, u.width - u.width / 2, u.height});
    EXPECT_TRUE(desk().panel()) << "the panel closed on the second click";
    desk().shot("panel-second-tile");
}

// A tile the program refuses brings no window forward: the panel keeps the keyboard, and the
// user's next click elsewhere closes it as any click elsewhere does.
TEST_F(PanelRoad, AfterARefusedTileAClickElsewhereClosesThePanel) {
    PanelTwin twin(settingsWritten(), desk().usable());
    const auto panel = open(twin);
    ASSERT_TRUE(panel);
    // Restore on the new xterm, which has no frame to go back to (a window of an earlier test
    // that had one under the same window id, which the X server hands out again, was forgotten
    // when it closed): refused at the first press.
    const std::string refused = "refused: nothing to do for restore";
    auto count = [&](const std::string& line) {
        std::size_t n = 0;
        const std::string all = log();
        for (auto at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
        return n;
    };
    // The restore's own lines: its move or its refusal (a stall line may name it too).
    auto restores = [&] { return count("] restore: ") + count("nothing to do for restore"); };
    const std::size_t before = restores(), refusals = count(refused);
    clickIn(*panel, twin.tile(Command::restore));
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return restores() > before; })) << "the tile ran nothing\n" << log();
    ASSERT_GT(count(refused), refusals) << "the first Restore on a new window moved it\n" << log();
    ASSERT_TRUE(desk().panel()) << "the refused tile closed the panel";
    const auto terminal = desk().frame(*xterm);
    ASSERT_TRUE(terminal);
    desk().click(terminal->x + terminal->width / 2, terminal->y + terminal->height / 2);
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return !desk().panel(); })) << "the click on the xterm left the panel open\n" << log();
}

TEST_F(PanelRoad, MoreLayoutsShowsTheSecondPageWhoseGridPlacesTheFrontWindow) {
    PanelTwin twin(settingsWritten(), desk().usable());
    const auto panel = open(twin);
    ASSERT_TRUE(panel);
    // The second page is taller; the panel grows to the twin's height.
    const auto second = more(twin, *panel);
    ASSERT_TRUE(second);
    desk().shot("panel-more-layouts");
    const auto command = twin.gridCommand(0);
    ASSERT_TRUE(command);
    clickIn(*second, twin.gridCell(0));
    // The first cell of the first family: the top-left cell of its grid.
    const auto& family = *command->gridFamily()->family;
    const Frame u = desk().usable();
    placed(Frame{u.x, u.y, u.width / family.columns, u.height / family.rows});
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas(std::string(command->rawValue()) + ": "); })) << log();
    desk().shot("panel-grid-picker");
    // The panel opens again on the page it was left on: the next road starts on the first.
    ASSERT_TRUE(restart(suiteSettings()));
}

TEST_F(PanelRoad, AGridCellLeavesThePanelOpenAndItsBackButtonBringsTheFirstPage) {
    if (const auto fault = faults::open(faults::panelClosesAfterGridCell)) GTEST_SKIP() << *fault;
    PanelTwin twin(settingsWritten(), desk().usable());
    const auto panel = open(twin);
    ASSERT_TRUE(panel);
    const auto second = more(twin, *panel);
    ASSERT_TRUE(second);
    clickIn(*second, twin.gridCell(0));
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas(": "); })) << log();
    // As a tile does, a cell leaves the panel open: still open a second and a half later.
    RoadDesktop::pause(1.5);
    ASSERT_TRUE(desk().panel()) << "the panel closed after the grid's cell\n" << log();
    goBack(twin);
    desk().shot("panel-back");
}

TEST_F(PanelRoad, AWorkspaceOnTheSecondPageRunsFromTheList) {
    PanelTwin twin(settingsWritten(), desk().usable());
    const auto panel = open(twin);
    ASSERT_TRUE(panel);
    const auto second = more(twin, *panel);
    ASSERT_TRUE(second);
    clickIn(*second, twin.workspaceRow(0));
    const Frame u = desk().usable();
    placed(Frame{u.x + u.width / 2, u.y, u.width - u.width / 2, u.height});
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("workspace workspace.0000abcd"); })) << log();
    desk().shot("panel-workspace");
    goBack(twin);
}

TEST_F(PanelRoad, TheShortcutsSwitchLetsTheKeysGoAndTakesThemBack) {
    const std::uint16_t mods = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
    PanelTwin twin(settingsWritten(), desk().usable());
    auto panel = open(twin);
    ASSERT_TRUE(panel);
    clickIn(*panel, twin.centre("panel.shortcuts"));
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("shortcuts paused"); })) << log();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return !desk().held(0xff51, mods); })) << "paused: the keys are free for others";
    desk().shot("panel-shortcuts-paused");
    // The switch sits where it was: the header does not move.
    const auto still = desk().panelAtRest();
    panel = still ? std::optional<Frame>(still->second) : std::nullopt;
    ASSERT_TRUE(panel) << "the switch closed the panel";
    clickIn(*panel, twin.centre("panel.shortcuts"));
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("shortcuts back on"); })) << log();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().held(0xff51, mods); })) << "the keys are the program's again";
    EXPECT_EQ(desk().defaultsValue("/shortcutsPaused"), "false") << desk().defaultsText();
}

TEST_F(PanelRoad, AllShortcutsOpensTheSheet) {
    PanelTwin twin(settingsWritten(), desk().usable());
    const auto panel = open(twin);
    ASSERT_TRUE(panel);
    clickIn(*panel, twin.centre("panel.allShortcuts"));
    std::optional<Frame> sheet;
    EXPECT_TRUE(RoadDesktop::waitFor([&] {
        for (const auto w : desk().ownWindows())
            if (const auto f = desk().inner(w); f && f->width == fenro::ShortcutSheet::width) sheet = f;
        return sheet.has_value();
    })) << "no sheet\n" << log();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return !desk().panel(); })) << "the panel closes";
    desk().shot("panel-all-shortcuts");
    desk().press("Escape");
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().ownWindows().empty(); })) << "Escape closes the sheet";
}

TEST_F(PanelRoad, SettingsOpensTheSettingsWindowOnTheFirstClick) {
    PanelTwin twin(settingsWritten(), desk().usable());
    // Clicked the moment the panel shows, before it has settled.
    const auto shown = desk().showPanel();
    ASSERT_TRUE(shown) << log();
    const auto at = twin.centre("panel.settings");
    ASSERT_TRUE(at);
    // The footer counts from the panel's foot, which is where it is at once.
    desk().click(shown->second.x + at->x(), shown->second.y + shown->second.height - (twin.size().height() - at->y()));
    const std::string title = Words::panelSettings();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().ownWindow(title).has_value(); }))
        << "no settings window after one click\n" << log();
    desk().shot("panel-settings");
    ASSERT_TRUE(restart(suiteSettings())) << "the next road begins without the window";
}

TEST_F(PanelRoad, QuitEndsTheProgramAndLetsTheKeysGo) {
    PanelTwin twin(settingsWritten(), desk().usable());
    const auto panel = open(twin);
    ASSERT_TRUE(panel);
    clickIn(*panel, twin.centre("panel.quit"));
    EXPECT_EQ(fenro().exitWithin(20.0), 0) << log();
    EXPECT_FALSE(desk().held(0xff51, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4)) << "every grab goes with the program";
    EXPECT_FALSE(desk().trayIcon()) << "the icon goes with it";
    desk().shot("panel-quit");
}

} // namespace
} // namespace fenro::roads
