// The panel over the controller on the simulated desktop: what it shows, what its buttons and
// tiles do, its two pages and their pixels.

#include "fenro/app/panel/Panel.h"

#include "ModelFixture.h"
#include "views/ViewFixture.h"

#include "fenro/app/panel/AccessBanner.h"
#include "fenro/app/panel/GridPicker.h"
#include "fenro/app/panel/HoverLine.h"
#include "fenro/app/panel/MoreLayoutsButton.h"
#include "fenro/app/panel/Tile.h"
#include "fenro/app/panel/TileRow.h"
#include "fenro/app/panel/WorkspaceList.h"
#include "fenro/app/panel/YourTile.h"
#include "fenro/app/panel/YoursTiles.h"
#include "fenro/words/Words.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/controls/RowIconButton.h"

#include <QAbstractButton>
#include <QLayout>
#include <QScrollArea>
#include <QShortcut>

#include <memory>

namespace fenro::test {
namespace {

// Puts a real Panel over the controller of the model fixture, with the panel's outside effects
// replaced by counters. A test prepares the model, the desktop or the service first, if it needs
// to, and then calls open(). The lookups find parts of the panel by object name or by command.
class PanelView : public ModelFixture {
protected:
    wendrix::ViewHarness& harness = wendrix::ViewHarness::shared();
    platform::SimKeyLabels keys;
    std::unique_ptr<Panel> panel;
    // Set by open() when there is a target; frameOf() reads where this window stands.
    platform::WindowRef window_{};
    int settingsOpened = 0;
    int accessOpened = 0;
    int sheetsShown = 0;
    int quits = 0;

    void SetUp() override { harness.reset(); }
    void TearDown() override {
        // The panel works on the model and the key labels, so it goes while both are still there,
        // and the harness is cleared after its widgets are gone.
        panel.reset();
        harness.reset();
    }

    // The controller started, an editor in front as the panel's target (unless `target` is
    // false), and the panel over it.
    Panel& open(bool target = true) {
        // A test may have called make() already, to set refusals, displays or a missing window
        // manager before the controller starts; that model is kept.
        auto& m = model ? *model : make();
        m.start();
        if (target) {
            window_ = frontWindow({100, 100, 600, 400});
            // The window is put in front first, then its application is reported to the
            // controller, which is how the panel gets its target.
            m.noteFrontApp(desktop.runningApplication(pid));
        }
        // Replaces quitting with a counter, so that the Quit button does not end the test program.
        m.dialogs.system.quit = [this] { ++quits; };
        // In order: open the settings, lead to the access page, show the sheet of shortcuts.
        Panel::Actions actions{[this] { ++settingsOpened; }, [this] { ++accessOpened; }, [this] { ++sheetsShown; }};
        panel = std::make_unique<Panel>(m, actions, keys);
        testing::ViewFixture::stage(panel.get());
        panel->resize(panel->sizeHint());
        return *panel;
    }

    template <typename T = QWidget>
    T* find(const char* name) const {
        // Searches the whole tree below the panel. The result is null when there is no child of
        // that name or when it has another type than T.
        return panel->findChild<T*>(QString::fromUtf8(name));
    }
    bool shows(const char* name) const {
        QWidget* w = find(name);
        // isVisibleTo() looks at hiding between the widget and the panel, so the answer does not
        // depend on the panel being on screen. A widget that does not exist counts as not shown.
        return w && w->isVisibleTo(panel.get());
    }
    // Looks through the rows of the page now showing and returns null for a command without a tile
    // there. The tests use the result unchecked, so they must ask for commands of the current
    // page.
    Tile* tile(Command command) const {
        for (TileRow* row : panel->tileRows())
            for (Tile* t : row->tiles())
                if (t->command() == command) return t;
        return nullptr;
    }
    void ignoreEditor(IgnoreScope scope) {
        model->change([scope](FenroSettings& s) {
            // Dropping the old entry first leaves the editor listed with the new scope, whichever
            // one it had before.
            s.unignoreApp("com.example.editor");
            s.ignoreApp(IgnoredApp{"com.example.editor", "Editor", scope});
        });
    }
};

// Beside icewm with its default preferences the Super key is its own: the banner says so, how to
// free it, and that the panel still runs every layout; it goes while the shortcuts are paused and
// when the keys come free.
TEST_F(PanelView, TheBannerNamesTheKeysTheWindowManagerHolds) {
    make();
    // Refuses exactly the bindings that use the command modifier, which the banner calls Super.
    // This comes before open(), so the controller meets the refusals when it starts. The loop's
    // `keys` hides the fixture's key labels.
    for (const auto& [name, keys] : model->settings().bindings(false))
        if (keys.modifiers.contains(wendrix::Shortcut::Modifiers::command)) service.refused.insert(keys);
    desktop.setWindowManagerName("IceWM 3.3.1 (Linux/x86_64)");
    open();
    ASSERT_TRUE(shows("panel.keysBanner"));
    EXPECT_EQ(find<wendrix::InkText>("keysBanner.title")->text(), QString::fromStdString(Words::keysBannerTitle("Fenro")));
    const QString detail = find<wendrix::InkText>("keysBanner.detail")->text();
    // The detail is put together from parts: who holds the key at the start, that the panel still
    // works in the middle, and how to free the key at the end.
    EXPECT_TRUE(detail.startsWith(QString::fromStdString(Words::keysHeldKey("IceWM", "Super", "Fenro")))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QString::fromStdString(Words::keysHeldPanel())));
    EXPECT_TRUE(detail.endsWith(QString::fromStdString(Words::keysFree(ManagerKeys::Manager::icewm))));
    // However many bindings were refused, the log gets a single line for the key.
    EXPECT_EQ(count("keys held by IceWM: Super"), 1);
    EXPECT_FALSE(shows("panel.banner")) << "the window manager moves windows";

    model->setPaused(true);
    EXPECT_FALSE(shows("panel.keysBanner"));
    model->setPaused(false);
    EXPECT_TRUE(shows("panel.keysBanner"));
    service.refused.clear();
    // The refusals are gone and another window manager is named; the banner must go without the
    // test refreshing the panel.
    desktop.setWindowManagerName("Openbox");
    EXPECT_FALSE(shows("panel.keysBanner"));
}

TEST_F(PanelView, WithoutATargetATileIsRefusedByTheController) {
    open(false);
    EXPECT_EQ(find<wendrix::InkText>("panel.for")->text(), "For the front window");
    EXPECT_FALSE(shows("panel.ignore"));
    EXPECT_FALSE(shows("panel.ignored"));
    // Takes away the lines logged while opening, so that the count below is about the click.
    takeLines();
    tile(Command::leftHalf)->click();
    EXPECT_EQ(count("refused: no front app (leftHalf)"), 1);
    EXPECT_EQ(desktop.beeps, 1);
}

// A run hands the keyboard off before it starts; a refused one gives it back, since no window
// came forward to take it (the next loss of the keyboard is the user's and closes the panel).
TEST_F(PanelView, ARefusedTileKeepsTheKeyboardInThePanel) {
    struct Case {
        const char* name;
        bool target;
        int kept;
    };
    for (const Case& c : {Case{"no target: refused", false, 1}, Case{"the target's window moves", true, 0}}) {
        SCOPED_TRACE(c.name);
        // Each case starts afresh. The panel goes before the model it works on, and open() then
        // makes a new one.
        panel.reset();
        model.reset();
        open(c.target);
        std::vector<std::string> said;
        panel->handOffKeyboard = [&] { said.push_back("hand off"); };
        panel->keepKeyboard = [&] { said.push_back("keep"); };
        tile(Command::leftHalf)->click();
        // The hand-off is reported in both cases and comes first, since the outcome is not known
        // yet; "keep" follows just for the refused run.
        std::vector<std::string> expected{"hand off"};
        if (c.kept) expected.push_back("keep");
        EXPECT_EQ(said, expected);
    }
}

TEST_F(PanelView, ATileRunsOnTheTargetWhileThisApplicationIsInFront) {
    open();
    const auto window = window_;
    // Brings this program itself to the front, as when the user works in the panel; the run must
    // still go to the editor noted in open().
    desktop.activate(platform::SimDesktop::kOwnPid);
    // The window the panel holds hears first that the keyboard goes to the target's window.
    std::vector<wendrix::Rect> handedOffAt;
    // Records the window's frame at the moment of the hand-off, which shows whether the window had
    // moved by then.
    panel->handOffKeyboard = [&] { handedOffAt.push_back(frameOf(window)); };
    tile(Command::leftHalf)->click();
    // The usable area is 1440 by 875 and starts at y 25 below the top bar, so its left half is 720
    // wide.
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 875}));
    EXPECT_EQ(find<wendrix::InkText>("panel.for")->text(), "For Editor");

    // A cell of the grid on the second page as a tile.
    panel->actions().setMore(true);
    // Widgets given to deleteLater() go when their DeferredDelete event is delivered. No event
    // loop runs here, so the event is sent by hand, to be rid of the replaced page before the new
    // one is examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(panel->gridPicker(), nullptr);
    panel->gridPicker()->cells().front()->click();
    // A sixth is a third of 1440, which is 480, by half of 875, which is 437.5 and comes out as
    // 438.
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 480, 438})) << "the top-left sixth";
    EXPECT_EQ(handedOffAt, (std::vector<wendrix::Rect>{wendrix::Rect{100, 100, 600, 400}, wendrix::Rect{0, 25, 720, 875}}))
        << "each time before the window moved";
}

TEST_F(PanelView, IgnoringAndStoppingFollowTheIgnoreList) {
    open();
    auto* ignore = find<wendrix::RowIconButton>("panel.ignore");
    ASSERT_TRUE(shows("panel.ignore"));
    EXPECT_EQ(ignore->accessibleName(), "Ignore Editor");
    ignore->click();
    EXPECT_FALSE(model->settings().notIgnored(std::optional<std::string_view>("com.example.editor")));
    EXPECT_FALSE(shows("panel.ignore"));
    ASSERT_TRUE(shows("panel.ignored"));
    EXPECT_EQ(find<wendrix::InkText>("panel.ignored.text")->text(), "Editor is on your ignore list.");
    // Ignored for keys only: the line shows, but the tiles still work.
    EXPECT_TRUE(panel->pageArea()->isEnabled());
    tile(Command::rightHalf)->click();
    // The right half starts at 720, the middle of the width of 1440.
    EXPECT_EQ(frameOf(window_), (wendrix::Rect{720, 25, 720, 875}));

    // Ignored entirely: the page is dimmed and inert.
    ignoreEditor(IgnoreScope::everything);
    EXPECT_FALSE(panel->pageArea()->isEnabled());
    EXPECT_DOUBLE_EQ(panel->pageOpacityNow(), 0.5);

    // The page is disabled at this point, and a button inside it would be disabled with it and
    // ignore the click. This one therefore has to stay outside pageArea().
    find<wendrix::PillButton>("panel.stopIgnoring")->click();
    EXPECT_TRUE(model->settings().notIgnored(std::optional<std::string_view>("com.example.editor")));
    EXPECT_FALSE(shows("panel.ignored"));
    EXPECT_TRUE(shows("panel.ignore"));
    EXPECT_TRUE(panel->pageArea()->isEnabled());
    EXPECT_DOUBLE_EQ(panel->pageOpacityNow(), 1);
}

TEST_F(PanelView, WithoutAccessTheBannerLeadsToTheAccessPageAndThePageIsInert) {
    make();
    // Set before open(), so the controller starts without a window manager.
    desktop.setWindowManagerPresent(false);
    open();
    model->managerPresence().refresh();
    ASSERT_FALSE(model->managerPresence().present());
    EXPECT_TRUE(shows("panel.banner"));
    EXPECT_FALSE(panel->pageArea()->isEnabled());
    EXPECT_DOUBLE_EQ(panel->pageOpacityNow(), 0.5);
    // With the page inert there is no layout to click, so the line offers no hint.
    EXPECT_FALSE(panel->hoverLine()->state().hint);
    // Like the button that stops ignoring, Set Up has to work while the page is disabled, so the
    // banner must not be part of the page.
    find<AccessBanner>("accessBanner")->setUpButton()->click();
    EXPECT_EQ(accessOpened, 1);

    // The permission lands: the banner goes and the page wakes.
    desktop.setWindowManagerPresent(true);
    // A change on the desktop is taken in when the presence is refreshed; the panel then follows
    // without being told.
    model->managerPresence().refresh();
    EXPECT_FALSE(shows("panel.banner"));
    EXPECT_TRUE(panel->pageArea()->isEnabled());
    EXPECT_EQ(panel->hoverLine()->state().hint, "Click a layout, or press its shortcut.");
}

TEST_F(PanelView, TheSwitchPausesAndItsHelpOffersToResume) {
    open();
    auto* group = find("panel.shortcutsGroup");
    EXPECT_EQ(group->toolTip(), "Pause Fenro's shortcuts until you turn them back on.");
    find<wendrix::GlowSwitch>("panel.shortcuts")->click();
    EXPECT_TRUE(model->paused());
    EXPECT_FALSE(find<wendrix::GlowSwitch>("panel.shortcuts")->isChecked());
    EXPECT_TRUE(shows("panel.paused"));
    EXPECT_EQ(group->toolTip(), "Turn Fenro's shortcuts back on.");
    // While paused, the hint no longer mentions pressing a shortcut, since that would do nothing.
    EXPECT_EQ(panel->hoverLine()->state().hint, "Click a layout to use it.");
    // Resumed elsewhere, the panel follows.
    model->setPaused(false);
    EXPECT_TRUE(find<wendrix::GlowSwitch>("panel.shortcuts")->isChecked());
    EXPECT_FALSE(shows("panel.paused"));
}

TEST_F(PanelView, TheFooterAndItsActions) {
    open();
    find<wendrix::PillButton>("panel.allShortcuts")->click();
    find<wendrix::PillButton>("panel.settings")->click();
    auto* quit = find<wendrix::PillButton>("panel.quit");
    // The label is short because the panel gives the context; the spoken name and the tooltip name
    // the application as well.
    EXPECT_EQ(quit->text(), "Quit");
    EXPECT_EQ(quit->accessibleName(), "Quit Fenro");
    EXPECT_EQ(quit->toolTip(), "Quit Fenro");
    quit->click();
    EXPECT_EQ(sheetsShown, 1);
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(quits, 1);
}

TEST_F(PanelView, PagesSwitchBackOnEscapeAndClearTheHoverLine) {
    open();
    EXPECT_TRUE(shows("panel.mark"));
    EXPECT_FALSE(shows("panel.back"));
    tile(Command::leftHalf)->setHover(true);
    EXPECT_EQ(panel->hoverLine()->state().command, Command::leftHalf);
    EXPECT_EQ(panel->hoverLine()->state().shortcut, model->settings().shortcut(Command::leftHalf));
    EXPECT_TRUE(tile(Command::leftHalf)->lit());

    panel->moreButton()->click();
    EXPECT_TRUE(panel->state().more);
    // The tile that set the hover is not on the new page, so a hover kept here would go on naming
    // it with no leave to clear it.
    EXPECT_FALSE(panel->state().hovered);
    EXPECT_FALSE(panel->hoverLine()->state().command) << "the hover line is back to its hint";
    EXPECT_EQ(find<wendrix::InkText>("panel.title")->text(), "More layouts");
    EXPECT_TRUE(shows("panel.back"));
    EXPECT_FALSE(shows("panel.mark"));
    ASSERT_NE(panel->gridPicker(), nullptr);

    // A grid cell names its command on the hover line.
    testing::enter(panel->gridPicker()->cells().front());
    EXPECT_EQ(panel->hoverLine()->state().command, Command::sixth1);

    // Escape goes back, and only on the second page.
    auto* escape = panel->findChild<QShortcut*>();
    ASSERT_NE(escape, nullptr);
    EXPECT_TRUE(escape->isEnabled());
    // Emitting the signal goes straight to what is connected and would do so for a disabled
    // shortcut too, which is why isEnabled() is checked separately before and after.
    Q_EMIT escape->activated();
    EXPECT_FALSE(panel->state().more);
    EXPECT_FALSE(panel->hoverLine()->state().command);
    EXPECT_FALSE(escape->isEnabled()) << "on the main page Escape closes the panel's window";
}

TEST_F(PanelView, TheSecondPageListsTheDisplaysAndScrollsBehindAFade) {
    make();
    // Added before open(), so the panel is built with both displays known.
    addSecondDisplay();
    open();
    panel->actions().setMore(true);
    std::vector<QString> titles;
    // Titles are compared in lower case, so the capitals used in the headings do not matter.
    for (TileRow* row : panel->tileRows()) titles.push_back(row->findChild<wendrix::InkText*>("tileRow.title")->text().toLower());
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "displays");
    EXPECT_EQ(panel->tileRows().front()->tiles().size(), 4u);
    EXPECT_EQ(titles.size(), 10u);
    // The whole second page is taller than the page may be.
    EXPECT_TRUE(panel->moreFitNow().fades);
    // The scroll area stops at 470, so the rest of the rows are reached by scrolling.
    EXPECT_EQ(panel->moreScroll()->height(), 470);
    EXPECT_TRUE(panel->findChild<QWidget*>("panel.moreFade")->isVisibleTo(panel.get()));
    // The last row scrolls clear of the fade: the content ends in 28 points of space.
    QWidget* content = panel->moreScroll()->widget();
    const TileRow* last = panel->tileRows().back();
    // Gives the content its full wanted height and lays it out at once, so that the last row's
    // position is final when it is read.
    content->resize(content->width(), content->sizeHint().height());
    content->layout()->setGeometry(content->rect());
    // bottom() is the last row of pixels inside, hence the extra - 1: a content of 700 with a
    // bottom of 671 leaves 28.
    EXPECT_EQ(content->height() - last->geometry().bottom() - 1, 28);

    // One screen: no displays.
    desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"}});
    panel->refresh();
    EXPECT_EQ(panel->tileRows().front()->findChild<wendrix::InkText*>("tileRow.title")->text().toLower(), "fourths");
}

TEST_F(PanelView, LayoutsOfYoursSplitOverThePages) {
    open();
    // Gives the number of tiles per group, so the list shows both how many groups the page has and
    // how full they are.
    auto yoursOn = [this] {
        std::vector<std::size_t> counts;
        for (YoursTiles* tiles : panel->yoursTiles()) counts.push_back(tiles->tiles().size());
        return counts;
    };
    auto setYours = [this](int n) {
        model->change([n](FenroSettings& s) {
            s.customLayouts.clear();
            for (int i = 0; i < n; ++i) {
                CustomLayout l = quarterLayout();
                // One digit is appended to seven zeros, which keeps the ids distinct and of equal
                // length for the counts used here, below 10.
                l.id = "0000000" + std::to_string(i);
                l.name = "Mine " + std::to_string(i);
                s.customLayouts.push_back(l);
            }
        });
        // The change may have replaced the groups; the old ones are deleted now, so that they are
        // not counted with the new.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    EXPECT_TRUE(yoursOn().empty());
    setYours(6);
    EXPECT_EQ(yoursOn(), std::vector<std::size_t>{6});
    setYours(7);
    // The main page holds six at most, so the seventh layout does not appear here.
    EXPECT_EQ(yoursOn(), std::vector<std::size_t>{6});
    panel->actions().setMore(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(yoursOn(), std::vector<std::size_t>{1}) << "the seventh alone on the second page";
    EXPECT_EQ(panel->yoursTiles().front()->tiles().front()->layout().name, "Mine 6");
}

TEST_F(PanelView, ALayoutOfYoursLightsItsTileNamesItsShortcutAndRunsOnTheTarget) {
    open();
    // Hides the fixture's member of the same name: here `keys` is the layout's shortcut, not the
    // key labels.
    const wendrix::Shortcut keys{18, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option};
    model->change([&keys](FenroSettings& s) {
        CustomLayout mine = quarterLayout();
        mine.shortcut = keys;
        s.customLayouts.push_back(mine);
        CustomLayout other = quarterLayout();
        // Both layouts come from the same sample, so the second needs an id of its own to count as
        // another layout.
        other.id = "0000abce";
        other.name = "Other";
        s.customLayouts.push_back(other);
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(panel->yoursTiles().size(), 1u);
    // A reference into the group now on the page. It must not be used after the page switch at the
    // end, which removes the group.
    const auto& tiles = panel->yoursTiles().front()->tiles();
    ASSERT_EQ(tiles.size(), 2u);

    testing::enter(tiles[0]);
    ASSERT_TRUE(panel->state().hoveredYours);
    EXPECT_EQ(panel->state().hoveredYours->name, "Quarter");
    EXPECT_EQ(panel->hoverLine()->state().yours->name, "Quarter");
    EXPECT_EQ(panel->hoverLine()->state().shortcut, keys) << "the layout's own shortcut";
    EXPECT_TRUE(tiles[0]->lit());
    // Onto the next tile: its enter may come before the first one's leave.
    testing::enter(tiles[1]);
    // The late leave belongs to "Quarter" while "Other" is hovered, so it must change nothing.
    testing::leave(tiles[0]);
    EXPECT_EQ(panel->state().hoveredYours->name, "Other");
    EXPECT_FALSE(tiles[0]->lit());
    EXPECT_TRUE(tiles[1]->lit());
    // The second layout was given no shortcut, and that of the first must not linger on the line.
    EXPECT_EQ(panel->hoverLine()->state().shortcut, std::nullopt);
    testing::leave(tiles[1]);
    EXPECT_FALSE(panel->state().hoveredYours);
    EXPECT_FALSE(panel->hoverLine()->state().yours);

    // A command tile hovered over a lit layout tile names the command's shortcut.
    testing::enter(tiles[0]);
    // No leave is sent for the layout tile, so both hovers are set at once and the command has to
    // win.
    tile(Command::leftHalf)->setHover(true);
    EXPECT_EQ(panel->hoverLine()->state().shortcut, model->settings().shortcut(Command::leftHalf));
    tile(Command::leftHalf)->setHover(false);

    // The panel's own program is in front again, so the placing below shows that the run goes to
    // the noted target.
    desktop.activate(platform::SimDesktop::kOwnPid);
    tiles[0]->click();
    const wendrix::Rect placed = frameOf(window_);
    EXPECT_EQ(placed.x, 0);
    EXPECT_EQ(placed.y, 25);
    EXPECT_EQ(placed.width, 720) << "the quarter of the front window's display";

    // Switching pages lets go of the hovered layout.
    panel->moreButton()->click();
    EXPECT_FALSE(panel->state().hoveredYours);
    EXPECT_TRUE(panel->yoursTiles().empty()) << "two layouts all stand on the main page";
}

TEST_F(PanelView, TheSecondPageListsTheWorkspacesAndRunsOne) {
    open();
    panel->actions().setMore(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list is hidden while there is nothing in it, even on the page it belongs to.
    EXPECT_FALSE(shows("panel.workspaces")) << "no workspaces";

    model->change([](FenroSettings& s) {
        s.workspaces.push_back(Workspace::make("0000000a", "Office", std::nullopt,
                                               {Workspace::Entry{"com.example.editor", "Editor", LayoutRef::command(Command::leftHalf), std::nullopt}}));
        s.workspaces.push_back(Workspace::make("0000000b", "Empty", std::nullopt, {}));
    });
    // The model's change alone brings the list up, without a refresh or a switch of pages.
    ASSERT_TRUE(shows("panel.workspaces"));
    WorkspaceList* list = panel->workspaceList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows().size(), 2u);
    EXPECT_EQ(list->scroller()->height(), 72);
    EXPECT_EQ(list->rows()[0]->accessibleName(), "Run Office");
    EXPECT_FALSE(list->rows()[1]->isEnabled()) << "a workspace without entries cannot run";
    int handOffs = 0;
    int kept = 0;
    // Set before the click, because the run calls the hooks while click() is still under way.
    panel->handOffKeyboard = [&] { ++handOffs; };
    panel->keepKeyboard = [&] { ++kept; };
    list->rows()[0]->click();
    EXPECT_EQ(frameOf(window_), (wendrix::Rect{0, 25, 720, 875})) << "the editor's window went to the left half";
    EXPECT_EQ(handOffs, 1) << "the panel's window hears of the hand-off of the keyboard";
    // As with tiles, the keyboard is kept in the panel when a run is refused, and this one was
    // not.
    EXPECT_EQ(kept, 0) << "the workspace ran";

    // Only on the second page.
    panel->actions().setMore(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shows("panel.workspaces"));
}

TEST_F(PanelView, TheThrowHintNamesTheHeldKeys) {
    open();
    EXPECT_FALSE(shows("panel.throwHint"));
    model->change([](FenroSettings& s) {
        // The hint appears once throwing is switched on, and its text is made from the keys chosen
        // below: control and option read as Ctrl+Alt.
        s.pointer.throwOn = true;
        s.pointer.throwKeys = DragKeys::control() | DragKeys::option();
    });
    ASSERT_TRUE(shows("panel.throwHint"));
    EXPECT_EQ(find<wendrix::InkText>("panel.throwHint.text")->text(), "Hold Ctrl+Alt and move the pointer to throw a window.");
}

TEST_F(PanelView, ADimmedPageIsDrawnAtHalfStrength) {
    open();
    // The centre of the Full tile's lit screen, wherever the status lines put it.
    panel->show();
    auto sample = [this] {
        // Hiding or showing a status line moves the tiles, and the layout is redone on a posted
        // event. Sending it first, and looking the tile up anew in each sample, keeps the sampled
        // point on the Full tile.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage shot = panel->grab().toImage();
        Tile* t = tile(Command::full);
        return shot.pixelColor(t->mapTo(panel.get(), t->rect().center()));
    };
    const QColor lit = sample();
    // Ignored for everything, the page drops to an opacity of 0.5, which the sample then reads.
    ignoreEditor(IgnoreScope::everything);
    const QColor dim = sample();
    model->change([](FenroSettings& s) { s.unignoreApp("com.example.editor"); });
    // Taken after the editor has left the ignore list again, so this compares a third sample with
    // the first.
    EXPECT_TRUE(testing::near(sample(), lit)) << "back to full strength";
    // Half of the accent over the light backdrop: every channel halfway or more towards white.
    EXPECT_GT(dim.red(), lit.red());
    // Half strength over white puts a channel midway to 255: a green of 120 gives (120 + 255) / 2
    // = 187. The 20 taken off allows for a backdrop that is a little darker than white.
    EXPECT_GT(dim.green(), (lit.green() + 255) / 2 - 20);
    EXPECT_GT(dim.blue(), (lit.blue() + 255) / 2 - 20);
    // An upper bound as well, since a page that had vanished into the light backdrop would pass
    // the checks above.
    EXPECT_LT(dim.green(), 235) << "not gone altogether";
}

} // namespace
} // namespace fenro::test
