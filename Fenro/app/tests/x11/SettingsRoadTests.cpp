// The settings window: opened from the panel and by a second start, each tab shown with a click
// on its chip (and remembered), one control per tab changed and found in settings.json as the
// same control changes it in the window's twin (a key field: the chord recorded into it), and
// closed by its close button and by Ctrl+W.

#include "RoadTest.h"
#include "RoadTwins.h"

#include "fenro/words/Words.h"
#include "platform/x11/StoredKeyCodes.h"
#include "wendrix/keys/Shortcut.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>

namespace fenro::roads {
namespace {

using Tab = SettingsRoot::Tab;

class SettingsRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(""); }

    // The window a road left open closes as a user closes it, with Ctrl+W, so the next road starts
    // without it and the program runs on (with what a road saved: the settings tabs' twins read
    // the settings file as it is now). One that stays open goes with the program.
    void TearDown() override {
        if (desktop_ && program_ && program_->running())
            if (const auto w = settingsWindow()) {
                desk().bringToFront(*w, RoadDesktop::patience);
                if (!RoadDesktop::waitFor([&] { return desk().active() == w && desk().hasFocus(*w); }))
                    ADD_FAILURE() << "the settings window did not take the keys";
                desk().press("ctrl+w");
                EXPECT_TRUE(gone()) << "Ctrl+W left the window open\n" << log();
            }
        if (desktop_ && settingsWindow()) restart(suiteSettings());
        RoadTest::TearDown();
    }

    std::optional<xcb_window_t> settingsWindow() { return desk().ownWindow(Words::panelSettings()); }
    // Waits for the settings window and brings it to the front, at rest.
    std::optional<xcb_window_t> shown() { return ownWindowAtRest(Words::panelSettings()); }
    // Opens the window by a second start without an address; `meanwhile` runs while the program
    // opens it.
    std::optional<xcb_window_t> openBySecondStart(const std::function<void()>& meanwhile = {}) {
        auto second = desk().launch("second");
        if (meanwhile) meanwhile();
        EXPECT_EQ(second->exitWithin(RoadDesktop::patience), 0) << second->log();
        return shown();
    }
    bool gone() { return RoadDesktop::waitFor([&] { return !settingsWindow().has_value(); }); }
    // The tab the window opens on: the one the program remembers in its defaults file.
    SettingsRoot::Tab openingTab() {
        const auto raw = nlohmann::json::parse(desk().defaultsValue("/settings.tab"), nullptr, false);
        return SettingsRoot::tabFrom(raw.is_string() ? std::optional<std::string>(raw.get<std::string>()) : std::nullopt);
    }
    // Whether the window `w` on screen is as large as its twin, which a click's place is read from.
    ::testing::AssertionResult sameSize(xcb_window_t w, const SettingsTwin& twin) {
        const auto f = desk().inner(w);
        if (f && QSize(f->width, f->height) == twin.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the settings window is " << text(f) << ", its twin " << twin.size().width() << "x"
                                             << twin.size().height() << ": the twin is laid out unlike the window";
    }
};

TEST_F(SettingsRoad, OpensFromThePanel) {
    // The panel over a window in front, as its twin has it.
    ASSERT_TRUE(desk().openXterm("80x24+300+200"));
    settle();
    PanelTwin twin(settingsWritten(), desk().usable());
    const auto panel = desk().openPanel(twin.size().height());
    ASSERT_TRUE(panel) << log();
    ASSERT_EQ(QSize(panel->second.width, panel->second.height), twin.size()) << "the panel's twin is laid out unlike the panel";
    const auto at = twin.centre("panel.settings");
    ASSERT_TRUE(at);
    const SettingsTwin window(settingsWritten(), desk().usable(), openingTab());
    desk().click(panel->second.x + at->x(), panel->second.y + at->y());
    const auto w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return !desk().panel(); })) << "the panel closes";
    EXPECT_TRUE(sameSize(*w, window));
    desk().shot("settings-from-panel");
}

TEST_F(SettingsRoad, OpensByASecondStart) {
    const SettingsTwin window(settingsWritten(), desk().usable(), openingTab());
    const auto w = openBySecondStart();
    ASSERT_TRUE(w);
    EXPECT_TRUE(sameSize(*w, window));
    desk().shot("settings-second-start");
}

TEST_F(SettingsRoad, ClosesByItsCloseButton) {
    const auto w = openBySecondStart();
    ASSERT_TRUE(w);
    const auto f = desk().frame(*w), i = desk().inner(*w);
    ASSERT_TRUE(f && i);
    if (i->y - f->y < 8) GTEST_SKIP() << desk().windowManager() << " gave the window no title bar";
    // The close button ends the title bar on the right.
    const int bar = i->y - f->y;
    desk().click(f->right() - 1 - bar / 2 - 2, f->y + bar / 2);
    EXPECT_TRUE(gone()) << "the close button left the window open\n" << log();
    EXPECT_TRUE(fenro().running()) << "closing the window does not end the program";
    desk().shot("settings-closed");
}

TEST_F(SettingsRoad, ClosesByCtrlW) {
    const auto w = openBySecondStart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return desk().active() == w && desk().hasFocus(*w); }));
    desk().press("ctrl+w");
    EXPECT_TRUE(gone()) << "Ctrl+W left the window open\n" << log();
    EXPECT_TRUE(fenro().running());
}

// One tab and the control on it that the road changes (none: the tab has no setting); for a key
// field, the chord pressed once it is clicked.
struct TabRoad {
    Tab tab;
    const char* control;
    const char* chord = nullptr;
};

// Whether `j` is `wanted` or holds it at any depth.
bool holds(const nlohmann::json& j, const nlohmann::json& wanted) {
    if (j == wanted) return true;
    if (j.is_structured())
        for (const auto& v : j)
            if (holds(v, wanted)) return true;
    return false;
}

class SettingsTabs : public SettingsRoad, public ::testing::WithParamInterface<TabRoad> {
protected:
    static void SetUpTestSuite() { openDesktop(""); }

    // The settings the program holds: the file as it saved it last, or as the suite wrote it.
    std::string settingsNow() {
        const std::string now = desk().settingsText();
        return now.empty() ? settingsWritten() : now;
    }

    // The shortcut a chord such as "ctrl+alt+shift+k" records, as settings.json keeps it.
    nlohmann::json recorded(const std::string& chord) {
        using M = wendrix::Shortcut::Modifiers;
        wendrix::Shortcut s;
        std::istringstream parts(chord);
        for (std::string part; std::getline(parts, part, '+');) {
            if (part == "ctrl") s.modifiers |= M::control;
            else if (part == "alt") s.modifiers |= M::option;
            else if (part == "shift") s.modifiers |= M::shift;
            else if (part == "super") s.modifiers |= M::command;
            else if (const auto sym = desk().keysym(part))
                s.keyCode = platform::x11::StoredKeyCodes::fromX(desk().keycode(*sym)).value_or(0);
        }
        return nlohmann::json{{"keyCode", s.keyCode}, {"modifiers", s.modifiers.rawValue}};
    }

    // Clicks the page's first key field and presses the road's chord: the field records it, and
    // settings.json holds it.
    void recordsChord(xcb_window_t w, const SettingsTwin& twin, const TabRoad& road) {
        const auto field = twin.centre(road.control);
        ASSERT_TRUE(field) << "no " << road.control << " on the page; the twin shows:\n" << twin.describe();
        const nlohmann::json wanted = recorded(road.chord);
        ASSERT_FALSE(holds(nlohmann::json::parse(twin.settingsJson()), wanted)) << "the chord is set already: " << wanted.dump();
        const auto page = desk().inner(w);
        ASSERT_TRUE(page);
        desk().click(page->x + field->x(), page->y + field->y());
        settle();
        desk().press(road.chord);
        EXPECT_TRUE(RoadDesktop::waitFor([&] { return holds(nlohmann::json::parse(desk().settingsText(), nullptr, false), wanted); }))
            << road.chord << " recorded as " << wanted.dump() << " is not in settings.json: " << desk().settingsText() << "\n"
            << log();
        settle();
        desk().shot("settings-tab-" + std::string(SettingsRoot::rawValue(road.tab)) + "-changed");
    }
};

TEST_P(SettingsTabs, EachTabShowsAndItsControlIsSaved) {
    const TabRoad road = GetParam();
    const std::string raw(SettingsRoot::rawValue(road.tab));
    // The twin opens on the tab the program remembers, as the window does, with the settings an
    // earlier tab saved; it is laid out while the program opens the window, which changes neither.
    std::optional<SettingsTwin> made;
    const auto w = openBySecondStart([&] { made.emplace(settingsNow(), desk().usable(), openingTab()); });
    SettingsTwin& twin = *made;
    ASSERT_TRUE(w);
    ASSERT_TRUE(sameSize(*w, twin));
    const Frame window = *desk().inner(*w);
    const auto chip = twin.chip(road.tab);
    ASSERT_TRUE(chip);
    desk().click(window.x + chip->x(), window.y + chip->y());
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return desk().defaultsValue("/settings.tab") == "\"" + raw + "\""; }))
        << "the tab chosen is not remembered: " << desk().defaultsText() << "\nclicked " << window.x + chip->x() << ","
        << window.y + chip->y() << " in the window at " << text(window) << ", now at " << text(desk().inner(*w));
    // The window takes the page's height, as its twin does.
    twin.show(road.tab);
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return sameSize(*w, twin); })) << sameSize(*w, twin).message();
    settle();
    desk().shot("settings-tab-" + raw);
    if (!road.control) return;
    if (road.chord) {
        recordsChord(*w, twin, road);
        return;
    }

    // The control changes in the twin what it is to change in the program's settings file.
    const auto before = nlohmann::json::parse(twin.settingsJson());
    const auto at = twin.press(road.control);
    ASSERT_TRUE(at) << "no " << road.control << " to click on the " << raw << " tab; the twin shows:\n" << twin.describe();
    const auto after = nlohmann::json::parse(twin.settingsJson());
    const auto changes = nlohmann::json::diff(before, after);
    ASSERT_FALSE(changes.empty()) << road.control << " changes no setting";
    // Where the window is now that it took the page's height.
    const Frame page = desk().inner(*w).value_or(window);
    desk().click(page.x + at->x(), page.y + at->y());
    std::string wrong;
    EXPECT_TRUE(RoadDesktop::waitFor([&] {
        const auto saved = nlohmann::json::parse(desk().settingsText(), nullptr, false);
        if (saved.is_discarded()) {
            wrong = "no settings file: " + desk().settingsText();
            return false;
        }
        for (const auto& change : changes) {
            // What was taken out of a list is checked on the list.
            nlohmann::json::json_pointer path(change["path"].get<std::string>());
            if (!after.contains(path)) path = path.parent_pointer();
            if (!saved.contains(path) || saved.at(path) != after.at(path)) {
                wrong = path.to_string() + " is " + (saved.contains(path) ? saved.at(path).dump() : "missing") + ", wanted " +
                        after.at(path).dump();
                return false;
            }
        }
        return true;
    })) << road.control << ": " << wrong << "\n" << log();
    settle();
    desk().shot("settings-tab-" + raw + "-changed");
}

// Beside openbox set to turn to the next desktop when a dragged window is held at a screen edge
// (its screenEdgeWarpTime, 400 ms as it ships), with snapping on: the Dragging tab names the clash
// with a card of its own, whose button turns snapping off; the setting turned off in openbox's
// file is followed.
class EdgeFlipRoad : public SettingsRoad {
protected:
    static void SetUpTestSuite() { openDesktop(R"({"drag": {"on": true}})", false); }
    static std::string rc(int time) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
               "  <desktops><number>1</number></desktops>\n  <mouse><screenEdgeWarpTime>" +
               std::to_string(time) + "</screenEdgeWarpTime></mouse>\n</openbox_config>\n";
    }
};

TEST_F(EdgeFlipRoad, TheDraggingTabNamesOpenboxsEdgeFlipAndItsButtonTurnsSnappingOff) {
    if (desk().windowManager() != "openbox") GTEST_SKIP() << "beside openbox only, not " << desk().windowManager();
    // openbox's own file, the one it names on the root window, set as openbox ships it. (The
    // session's file sets no <mouse> section, which keeps openbox's own title bar bindings; one
    // written here would take them away, but this road drags nothing.)
    const fs::path file = fs::path(desk().session().home()) / "rc.xml";
    std::ofstream(file) << rc(400);
    desk().session().spawn({"openbox", "--reconfigure"});
    std::ofstream(desk().defaultsFile()) << R"({"onboarded": true, "settings.tab": "dragging"})";
    ASSERT_TRUE(restart(suiteSettings())) << log();
    const std::string setting = "screenEdgeWarpTime in " + file.string();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("window manager edge flip: Openbox on (" + setting + ")"); })) << log();

    SettingsTwin twin(settingsWritten(), desk().usable(), Tab::dragging);
    twin.setEdgeFlip({platform::ManagerFlip::Store::openboxRc, "Openbox", setting, file.string(), true});
    const auto w = openBySecondStart();
    ASSERT_TRUE(w);
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return sameSize(*w, twin); })) << sameSize(*w, twin).message() << "\n" << log();
    desk().shot("settings-dragging-edge-flip");
    const auto at = twin.press("draggingTab.flipTurnOff");
    ASSERT_TRUE(at) << "no edge flip card in the twin:\n" << twin.describe();
    const Frame window = *desk().inner(*w);
    desk().click(window.x + at->x(), window.y + at->y());
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().setting("/drag/on") == "false"; }))
        << "the card's button did not turn snapping off: " << desk().settingsText() << "\n" << log();

    // Turned off in openbox's file: the program follows it.
    std::ofstream(file, std::ios::trunc) << rc(0);
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("window manager edge flip: Openbox off (" + setting + ")"); })) << log();
}

// Names the case in GoogleTest's output.
void PrintTo(const TabRoad& v, std::ostream* out) { *out << SettingsRoot::rawValue(v.tab); }

std::string tabName(const ::testing::TestParamInfo<TabRoad>& info) { return std::string(SettingsRoot::rawValue(info.param.tab)); }

// The tabs in two suites, each with a desktop and a program of its own, so the two halves run
// side by side: no tab's road reads what another saved but through the twin, which is laid out
// from the settings file as it is when the road begins.
INSTANTIATE_TEST_SUITE_P(Tabs, SettingsTabs,
                         ::testing::Values(TabRoad{Tab::shortcuts, "shortcutField", "ctrl+alt+shift+k"}, TabRoad{Tab::layouts, "again.cycleSizes"},
                                           TabRoad{Tab::general, "general.icon"}, TabRoad{Tab::about, nullptr}),
                         tabName);
INSTANTIATE_TEST_SUITE_P(MoreTabs, SettingsTabs,
                         ::testing::Values(TabRoad{Tab::shelf, "shelf.step.third"}, TabRoad{Tab::dragging, "switchRow.switch"},
                                           TabRoad{Tab::pointer, "switchRow.switch"}, TabRoad{Tab::windows, "switchRow.switch"}),
                         tabName);

} // namespace
} // namespace fenro::roads
