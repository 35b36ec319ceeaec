// The controller's shelf side over the real shelf engine and a fake port: starting and ending the
// shelf with the settings, the menu-bar count, the display a shelf command acts on, notes, the
// drop mark, address requests and the shelf's bulk shortcut edits.

#include "ModelFixture.h"

#include "fenro/controller/shelf/ShelfEngine.h"
#include "FakeShelfPort.h"
#include "fenro/controller/shelf/ShelfOverlays.h"
#include "fenro/words/ShelfWords.h"
#include "platform/sim/SimDisplayLink.h"


namespace fenro::test {
namespace {

// What the controller asked of the shelf's overlays, in order.
class RecordingOverlays final : public ShelfOverlays {
public:
    void layout(ShelfEngine* engine, const ShelfSettings&, const DisplaySnapshot&) override {
        calls.push_back(engine ? "layout" : "layout none");
    }
    void gliding(bool on, ShelfEngine*, const DisplaySnapshot&) override { calls.push_back(on ? "glide on" : "glide off"); }
    void hideAll() override { calls.push_back("hide all"); }
    void toggleMap(const std::string& display) override { calls.push_back("map " + display); }
    void showDropMark(const wendrix::Rect&, bool reduceMotion) override {
        calls.push_back(reduceMotion ? "mark reduced" : "mark");
    }
    void hideDropMark(bool immediately) override { calls.push_back(immediately ? "unmark at once" : "unmark"); }
    bool saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    std::vector<std::string> calls;
};

class ShelfHooks : public ModelFixture {
protected:
    ShelfHooks() {
        arrangeServices = [this](FenroModel::Services& services) { services.displayLink = &link; };
    }
    // The controller over the fake port, with a watchdog that never fires.
    FenroModel& makeShelfModel() {
        auto& m = make();
        m.hooks.makeShelfPort = [this] { return port; };
        m.hooks.makeShelfWatchdog = [this] {
            return std::make_unique<ShelfWatchdog>(
                queue, ShelfWatchdog::Options{.checkEvery = 1e6, .stuckAfter = 1e9, .marker = {}, .end = [] {}});
        };
        m.hooks.shelfOverlays = &overlays;
        return m;
    }
    // `n` windows on the main display, side by side.
    std::vector<int> addWindows(int n, double y = 100) {
        std::vector<int> keys;
        for (int i = 0; i < n; ++i) {
            ShelfWindow w;
            w.frame = {40.0 + 20 * i, y, 500, 400};
            w.app = "org.example.app" + std::to_string(i);
            w.name = "App " + std::to_string(i);
            keys.push_back(port->add(w, 500 + i));
        }
        return keys;
    }
    void shelfOn(FenroModel& m, const std::string& display = "main") {
        m.change([&](FenroSettings& s) { s.shelf.displays.push_back(display); });
        port->landWrites();
    }
    const Shelf& mainShelf(FenroModel& m) { return m.shelf()->state().sets.at("main").current(); }
    // The focused column of the one display's shelf, whatever its key.
    static int mainShelfFocus(FenroModel& m) { return m.shelf()->state().sets.begin()->second.current().focus; }

    platform::SimDisplayLink link{queue};
    std::shared_ptr<FakeShelfPort> port = std::make_shared<FakeShelfPort>();
    RecordingOverlays overlays;
};

TEST_F(ShelfHooks, TheSettingsListStartsAndEndsTheShelf) {
    auto& m = makeShelfModel();
    m.start();
    const auto keys = addWindows(3);
    int started = 0;
    QObject::connect(&m, &FenroModel::shelfChanged, [&] { ++started; });
    EXPECT_FALSE(m.shelf());
    EXPECT_TRUE(m.shelfControl().shelfDisplayIndices().empty());

    shelfOn(m);
    ASSERT_TRUE(m.shelf());
    EXPECT_EQ(count("shelf on"), 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(mainShelf(m).keys(), keys);
    EXPECT_EQ(m.shelfControl().shelfDisplayIndices(), (std::set<int>{0}));
    EXPECT_TRUE(overlays.saw("layout"));
    EXPECT_TRUE(port->observing());
    EXPECT_TRUE(m.settings().bindings(true).contains("shelf.focusLeft")) << "the shelf's keys come with it";

    // The shelf takes a new window on its display; the controller then leaves it alone.
    EXPECT_TRUE(m.shelfRuntime().takesNewWindow({100, 100, 400, 300}));
    m.shelf()->holds.insert(ShelfEngine::Hold::locked);
    EXPECT_FALSE(m.shelfRuntime().takesNewWindow({100, 100, 400, 300})) << "not while the shelf holds still";
    m.shelf()->holds.clear();

    m.change([](FenroSettings& s) { s.shelf.displays.clear(); });
    EXPECT_FALSE(m.shelf());
    EXPECT_EQ(count("shelf off"), 1);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(overlays.calls.back(), "hide all");
    EXPECT_FALSE(port->observing());
    for (int key : keys) EXPECT_EQ(port->window(key)->window.frame.y, 100) << key;
}

TEST_F(ShelfHooks, TheMenuCountFollowsTheFocusedColumn) {
    auto& m = makeShelfModel();
    m.start();
    addWindows(5);
    int published = 0;
    QObject::connect(&m, &FenroModel::shelfCountChanged, [&] { ++published; });
    shelfOn(m);
    EXPECT_EQ(m.shelfCount(), std::nullopt) << "the count is off by default";

    m.change([](FenroSettings& s) { s.shelf.menuCount = true; });
    // No front window on the shelf: the first display in screen order with a shelf.
    m.shelfControl().runShelfCommand(ShelfCommand::column2, "main");
    EXPECT_EQ(m.shelfCount(), (ShelfCount{2, 5}));
    const auto before = published;
    m.shelfControl().updateShelfCount();
    m.shelfControl().updateShelfCount();
    EXPECT_EQ(published, before) << "the same numbers publish once";

    // Turning the count off clears the shown one.
    m.change([](FenroSettings& s) { s.shelf.menuCount = false; });
    EXPECT_EQ(m.shelfCount(), std::nullopt);
    m.change([](FenroSettings& s) { s.shelf.menuCount = true; });
    EXPECT_EQ(m.shelfCount(), (ShelfCount{2, 5}));

    // The active shelf empty: no count.
    m.shelfControl().runShelfCommand(ShelfCommand::show2, "main");
    EXPECT_EQ(m.shelfCount(), std::nullopt);
    m.shelfControl().runShelfCommand(ShelfCommand::show1, "main");
    EXPECT_EQ(m.shelfCount(), (ShelfCount{2, 5}));

    m.change([](FenroSettings& s) { s.shelf.displays.clear(); });
    EXPECT_EQ(m.shelfCount(), std::nullopt) << "no shelf, no count";
}

TEST_F(ShelfHooks, TheDisplayOfAShelfCommand) {
    auto& m = makeShelfModel();
    addSecondDisplay();
    // No front window: the pointer's display, else the first.
    desktop.setPointer(wendrix::Point{2000, 300});
    EXPECT_EQ(m.shelfControl().shelfDisplay(), "side");
    desktop.setPointer(wendrix::Point{-500, -500});
    EXPECT_EQ(m.shelfControl().shelfDisplay(), "main");
    // The front window's display comes first.
    frontWindow({1500, 100, 600, 400});
    EXPECT_EQ(m.shelfControl().shelfDisplay(), "side");
    desktop.setScreens({});
    EXPECT_EQ(m.shelfControl().shelfDisplay(), std::nullopt);
}

TEST_F(ShelfHooks, TheShelfDisplayEditMovesOrRemovesEveryCopy) {
    auto& m = makeShelfModel();
    m.change([](FenroSettings& s) { s.shelf.displays = {"a", "main", "b", "main"}; });
    m.edits().setShelfDisplay("a", true);
    EXPECT_EQ(m.settings().shelf.displays, (std::vector<std::string>{"main", "b", "main", "a"}));
    m.edits().setShelfDisplay("main", false);
    EXPECT_EQ(m.settings().shelf.displays, (std::vector<std::string>{"b", "a"}));
}

TEST_F(ShelfHooks, ToggleShelfTurnsTheDisplaysShelfOnAndOff) {
    auto& m = makeShelfModel();
    m.start();
    addWindows(2);
    m.shelfControl().runShelfCommand(ShelfCommand::toggleShelf, std::nullopt);
    EXPECT_EQ(m.settings().shelf.displays, std::vector<std::string>{"main"});
    EXPECT_TRUE(m.shelf());
    m.shelfControl().runShelfCommand(ShelfCommand::toggleShelf, std::nullopt);
    EXPECT_TRUE(m.settings().shelf.displays.empty());
    EXPECT_FALSE(m.shelf());
    // Without a shelf the other commands do nothing.
    m.shelfControl().runShelfCommand(ShelfCommand::focusRight, std::nullopt);
    EXPECT_FALSE(m.shelf());
}

// A display the platform names nothing is keyed by its size. Changed in size it keeps its key,
// so its shelf is laid out again for the new size, and the toggle turns that shelf off rather than
// a second one on.
TEST_F(ShelfHooks, AResizedDisplayWithoutANameKeepsItsShelfAndItsToggle) {
    platform::Screen screen{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 0, std::nullopt, "Display"};
    desktop.setScreens({screen});
    auto& m = makeShelfModel();
    m.start();
    const auto keys = addWindows(4);
    m.shelfControl().runShelfCommand(ShelfCommand::toggleShelf, std::nullopt);
    ASSERT_EQ(m.settings().shelf.displays, std::vector<std::string>{"1920x1080"});
    ASSERT_TRUE(m.shelf());
    port->landWrites();

    screen.frame = screen.visibleFrame = {0, 0, 1280, 800};
    desktop.setScreens({screen});
    port->emit(ShelfPortEvent::ScreensChanged{}); // as the desktop's port tells it
    EXPECT_EQ(m.shelfControl().shelfScreens().identifiers, std::vector<std::string>{"1920x1080"});
    queue.advance(ShelfEngine::settleDelay + 0.1);
    port->landWrites();
    // Laid out for the new size: the windows in view within it, the parked ones at its corner.
    int parked = 0;
    for (int key : keys) {
        const auto frame = port->frameOf(key);
        ASSERT_TRUE(frame);
        if (m.shelf()->parked().contains(key)) {
            ++parked;
            EXPECT_GT(frame->x, 1100) << key;
            EXPECT_GT(frame->y, 700) << key;
            EXPECT_LT(frame->x, 1280) << key;
        } else {
            EXPECT_LE(frame->maxX(), 1280.5) << key;
            EXPECT_LE(frame->maxY(), 800.5) << key;
        }
    }
    EXPECT_GT(parked, 0);
    // The shelf's actions act on it.
    const int before = mainShelfFocus(m);
    m.shelfControl().runShelfCommand(before == 0 ? ShelfCommand::focusRight : ShelfCommand::focusLeft, std::nullopt);
    EXPECT_NE(mainShelfFocus(m), before);

    m.shelfControl().runShelfCommand(ShelfCommand::toggleShelf, std::nullopt);
    EXPECT_TRUE(m.settings().shelf.displays.empty());
    EXPECT_FALSE(m.shelf());
    // Back at its first size it is keyed as it was.
    screen.frame = screen.visibleFrame = {0, 0, 1920, 1080};
    desktop.setScreens({screen});
    EXPECT_EQ(m.shelfControl().shelfScreens().identifiers, std::vector<std::string>{"1920x1080"});
}

TEST(ShelfDisplayKeys, AnUnnamedDisplayKeepsItsKeyInItsPlace) {
    using Key = ShelfControl::DisplayKey;
    auto unnamed = [](double w, double h, double x = 0) { return platform::Screen{{x, 0, w, h}, {x, 0, w, h}, 0, std::nullopt, "D"}; };
    auto named = [](std::string id, double w, double h) { return platform::Screen{{0, 0, w, h}, {0, 0, w, h}, 0, id, "D"}; };
    struct Case {
        const char* what;
        std::vector<platform::Screen> screens;
        std::vector<Key> before;
        std::vector<Key> keys;
    };
    const std::vector<Case> cases{
        {"first reading", {unnamed(1920, 1080)}, {}, {{"1920x1080", false}}},
        {"resized", {unnamed(1280, 800)}, {{"1920x1080", false}}, {{"1920x1080", false}}},
        {"a named display keeps its name", {named("DP-1", 1280, 800)}, {{"1920x1080", false}}, {{"DP-1", true}}},
        {"a display added", {unnamed(1280, 800), unnamed(1920, 1080, 1280)}, {{"1920x1080", false}},
         {{"1280x800", false}, {"1920x1080", false}}},
        {"the old key now another's", {unnamed(1280, 800), unnamed(1920, 1080, 1280)},
         {{"1920x1080", false}, {"1920x1080-b", false}}, {{"1280x800", false}, {"1920x1080-b", false}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ShelfControl::displayKeys(c.screens, c.before), c.keys) << c.what;
}

TEST_F(ShelfHooks, AShelfRequestFocusesItsColumnBeforeTheCommand) {
    auto& m = makeShelfModel();
    m.start();
    const auto keys = addWindows(5);
    shelfOn(m);
    m.shelfControl().runShelfRequest(ShelfCommand::moveLeft, 3, std::nullopt);
    // The third column, focused first, moved one place left.
    const Shelf& shelf = mainShelf(m);
    ASSERT_EQ(shelf.columns.size(), 5u);
    EXPECT_EQ(shelf.columns[1].keys.front(), keys[2]);
    EXPECT_EQ(shelf.focus, 1);
    takeLines();
    m.shelfControl().runShelfRequest(ShelfCommand::focusLeft, std::nullopt, 2);
    EXPECT_EQ(takeLines(), std::vector<std::string>{"refused: no display 2"});
}

// While the window manager changes, the windows' moves and sizes are its own doing: the shelf
// holds still and its state stays as it was. Taken over by one that moves windows, it goes on;
// by one that moves none, it turns off, says so, and every window goes home.
TEST_F(ShelfHooks, AChangeOfWindowManagerHoldsTheShelfAndOneThatMovesNothingTurnsItOff) {
    auto& m = makeShelfModel();
    m.start();
    m.change([](FenroSettings& s) { s.layout.explainRefusals = true; });
    const auto keys = addWindows(4);
    shelfOn(m);
    const ShelfState before = m.shelf()->state();

    port->emit(ShelfPortEvent::ManagerChanging{});
    EXPECT_TRUE(m.shelf()->holds.contains(ShelfEngine::Hold::manager));
    port->emit(ShelfPortEvent::Resized{keys[0], {0, 0, 300, 200}});
    port->emit(ShelfPortEvent::Moved{keys[1], {5, 5, 500, 400}});
    queue.advance(1.0);
    EXPECT_EQ(m.shelf()->state(), before);
    EXPECT_FALSE(m.shelf()->dragging);
    port->emit(ShelfPortEvent::ManagerSettled{true, "Xfwm4"});
    EXPECT_TRUE(m.shelf()->holds.empty());
    ASSERT_TRUE(m.shelf());
    port->landWrites();

    takeLines();
    toasts.clear();
    port->emit(ShelfPortEvent::ManagerChanging{});
    port->emit(ShelfPortEvent::ManagerSettled{false, "Xfwm4"});
    queue.advance(0.1);
    port->landWrites();
    EXPECT_FALSE(m.shelf());
    EXPECT_TRUE(m.settings().shelf.displays.empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "shelf off: the window manager does not move windows"), lines.end());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, Words::shelfNoteManagerRefuses());
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(port->frameOf(keys[i]), (wendrix::Rect{40.0 + 20 * static_cast<double>(i), 100, 500, 400})) << i;
}

TEST_F(ShelfHooks, NotesAreLoggedAndShownOnlyWhenRefusalsAreExplained) {
    auto& m = makeShelfModel();
    m.start();
    addWindows(2);
    shelfOn(m);
    takeLines();
    toasts.clear();

    m.change([](FenroSettings& s) { s.layout.explainRefusals = false; });
    m.shelfControl().shelfNote(ShelfNote::TooNarrow{"Editor", 300});
    EXPECT_EQ(lines.back(), "shelf note: tooNarrow(Editor, 300)");
    EXPECT_TRUE(toasts.empty());

    m.change([](FenroSettings& s) { s.layout.explainRefusals = true; });
    // The front shelf window (focused, in view) is where the toast goes.
    m.shelfControl().shelfNote(ShelfNote::NoLeft{});
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].symbol, "rectangle.split.3x1");
    EXPECT_EQ(toasts[0].text, Words::shelfNote(ShelfNote::NoLeft{}, "Fenro", std::nullopt));
    ASSERT_TRUE(m.shelf()->frontFrame());
    EXPECT_EQ(toasts[0].frame, *m.shelf()->frontFrame());

    // Without a shelf the toast goes to the pointer's screen.
    m.change([](FenroSettings& s) { s.shelf.displays.clear(); });
    m.shelfControl().shelfNote(ShelfNote::Paused{});
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1].frame, m.pointerScreenArea());
}

TEST_F(ShelfHooks, TheDropMarkHidesAtOnceUnderReduceMotion) {
    auto& m = makeShelfModel();
    m.start();
    addWindows(2);
    shelfOn(m);
    overlays.calls.clear();
    m.shelf()->onDropMark(wendrix::Rect{10, 10, 6, 500});
    m.shelf()->onDropMark(std::nullopt);
    desktop.reduceMotionOn = true;
    m.shelf()->onDropMark(wendrix::Rect{10, 10, 6, 500});
    m.shelf()->onDropMark(std::nullopt);
    m.shelf()->onMap("main");
    EXPECT_EQ(overlays.calls,
              (std::vector<std::string>{"mark", "unmark", "mark reduced", "unmark at once", "map main"}));
}

// The shelf asks the controller whether a button is held: a window the user moves stays theirs
// while it is, and is dropped into the column under it once the button comes up.
TEST_F(ShelfHooks, ADraggedShelfWindowIsDroppedOnlyOnceTheButtonComesUp) {
    auto& m = makeShelfModel();
    m.start();
    const auto keys = addWindows(3);
    shelfOn(m);
    bool held = true;
    m.hooks.buttonsDown = [&] { return held; };
    // The first window taken by the user over to the third one's column.
    const auto third = port->frameOf(keys[2]);
    ASSERT_TRUE(third);
    queue.advance(1.0);
    const wendrix::Rect over(third->minX(), third->minY() + 40, third->width, third->height);
    port->window(keys[0])->window.frame = over;
    port->emit(ShelfPortEvent::Moved{keys[0], over});
    queue.advance(ShelfEngine::dragPoll * 4);
    ASSERT_TRUE(m.shelf()->dragging) << "let go while the button is still held";
    held = false;
    queue.advance(ShelfEngine::dragPoll * 2);
    EXPECT_FALSE(m.shelf()->dragging);
    const auto& columns = mainShelf(m).columns;
    EXPECT_NE(std::find_if(columns.begin(), columns.end(), [&](const ShelfColumn& c) {
                  return c.keys.size() == 2 && std::find(c.keys.begin(), c.keys.end(), keys[0]) != c.keys.end();
              }), columns.end()) << "dropped onto the third window's column";
}

TEST_F(ShelfHooks, TheShelfMayNotTakeOwnOrEntirelyIgnoredWindows) {
    auto& m = makeShelfModel();
    const auto other = desktop.addApp("org.example.editor", "Editor");
    const auto ignored = desktop.addApp("org.example.ignored", "Ignored");
    const auto keysOnly = desktop.addApp("org.example.keys", "Keys");
    m.change([](FenroSettings& s) {
        s.ignoreApp(IgnoredApp{"org.example.ignored", "Ignored", IgnoreScope::everything});
        s.ignoreApp(IgnoredApp{"org.example.keys", "Keys", IgnoreScope::keys});
    });
    EXPECT_TRUE(m.shelfControl().shelfMayManage(other));
    EXPECT_TRUE(m.shelfControl().shelfMayManage(keysOnly));
    EXPECT_FALSE(m.shelfControl().shelfMayManage(ignored));
    EXPECT_FALSE(m.shelfControl().shelfMayManage(desktop.ownPid()));
}

TEST_F(ShelfHooks, ShelfKeysBackToDefaultsAndTakenOffWithUndo) {
    auto& m = makeShelfModel();
    const std::vector<ShelfCommand> listed{ShelfCommand::focusLeft, ShelfCommand::focusRight, ShelfCommand::map};
    EXPECT_EQ(m.edits().defaultShelfKeys(listed), std::nullopt);
    EXPECT_EQ(m.edits().clearShelfKeys({ShelfCommand::width1}), std::nullopt) << "no shortcut to take off";

    // One second shortcut changed: one command counted, all listed back to their defaults.
    const wendrix::Shortcut hyperQ{12, wendrix::Shortcut::Modifiers(15)};
    m.edits().setSecondShortcut("shelf.focusRight", hyperQ);
    const auto reset = m.edits().defaultShelfKeys(listed);
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->text, "1 shortcuts are back to how they started.");
    for (ShelfCommand c : listed) {
        EXPECT_TRUE(m.settings().shelfShortcutIsDefault(c)) << c.rawValue();
        EXPECT_EQ(m.settings().secondShortcut(c.shortcutId()), FenroSettings::defaultSecondShortcut(c.shortcutId()));
    }

    // Two listed commands with shortcuts: both taken off, second ones too.
    const FenroSettings before = m.settings();
    const std::vector<ShelfCommand> two{ShelfCommand::focusLeft, ShelfCommand::focusRight, ShelfCommand::width1};
    const auto cleared = m.edits().clearShelfKeys(two);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->text, "Took the keys off 2 layouts.");
    for (ShelfCommand c : two) {
        EXPECT_EQ(m.settings().shelfShortcut(c), std::nullopt) << c.rawValue();
        EXPECT_EQ(m.settings().secondShortcut(c.shortcutId()), std::nullopt) << c.rawValue();
    }
    // A later change to another command outlives the undo.
    m.edits().setShelfShortcut(ShelfCommand::map, hyperQ);
    cleared->undo();
    for (ShelfCommand c : two) {
        EXPECT_EQ(m.settings().shelfShortcut(c), before.shelfShortcut(c)) << c.rawValue();
        EXPECT_EQ(m.settings().secondShortcut(c.shortcutId()), before.secondShortcut(c.shortcutId())) << c.rawValue();
    }
    EXPECT_EQ(m.settings().shelfShortcut(ShelfCommand::map), hyperQ);
}

TEST_F(ShelfHooks, UndoingAShelfSettingsChangePutsTheGroupBack) {
    auto& m = makeShelfModel();
    const ShelfSettings saved = m.settings().shelf;
    m.change([](FenroSettings& s) {
        s.shelf.menuCount = true;
        s.shelf.dim = 40;
    });
    m.edits().undoShelfSettings(saved);
    EXPECT_EQ(m.settings().shelf, saved);
}

TEST_F(ShelfHooks, ParkedWindowsOfAnUncleanEndGoHomeAtLaunch) {
    ShelfWindow w;
    w.frame = {1439, 899, 500, 400};
    w.app = "org.example.app";
    const int key = port->add(w, 777);
    ShelfSession session;
    session.running = true;
    session.windows.push_back({777, w.app, 0, {100, 120, 500, 400}, w.frame, std::nullopt});
    auto& m = makeShelfModel();
    ASSERT_EQ(ShelfEngine::saveSession(m.shelfControl().shelfSessionFile(), session), std::nullopt);
    m.start();
    port->landWrites();
    EXPECT_EQ(port->window(key)->window.frame, (wendrix::Rect{100, 120, 500, 400}));
    EXPECT_EQ(count("shelf: 1 window put back after an unclean end"), 1);
    EXPECT_EQ(count("shelf note: putBack(1)"), 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].symbol, "rectangle.split.3x1");
    EXPECT_FALSE(ShelfEngine::loadSession(m.shelfControl().shelfSessionFile())->running);
}

} // namespace
} // namespace fenro::test
