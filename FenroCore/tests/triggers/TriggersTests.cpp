/*
 * Checks the settings that let mouse buttons, title bars, the green button and new windows run a
 * command, along with the small types they are made of. JSON texts go through a helper that
 * reports a refused reading. From there the tests cover lenient decoding, lookups by button and
 * edits to the lists, often comparing whole values so that an unwanted change shows up too. The
 * later tests take the single binding, the title bar geometry and the ignored application on their
 * own, where a bad item is refused rather than skipped.
 */
#include "fenro/commands/IgnoredApp.h"
#include "fenro/triggers/TitleBar.h"
#include "fenro/triggers/Triggers.h"

#include <gtest/gtest.h>

#include <functional>

namespace fenro {
namespace {

using Json = wendrix::json::Json;
using Mods = wendrix::Shortcut::Modifiers;
using wendrix::Point;
using wendrix::Rect;

// The text must parse, as the result is dereferenced straight after the check. Refused settings
// are replaced by the defaults, so later checks in the test still have a value to look at.
Triggers decodeTriggers(const char* text) {
    auto json = wendrix::json::parse(text);
    EXPECT_TRUE(json) << text;
    auto t = Triggers::fromJson(*json);
    EXPECT_TRUE(t) << text;
    return t.value_or(Triggers{});
}

TEST(Triggers, EmptyObjectGivesDefaults) {
    const Triggers t = decodeTriggers("{}");
    EXPECT_EQ(t, Triggers{});
    EXPECT_FALSE(t.mouseOn || t.mouseUnderPointer || t.titleBarOn || t.greenButtonOn || t.newWindowsOn);
    EXPECT_TRUE(t.mouse.empty());
    EXPECT_EQ(t.titleBarCommand, Command::full);
    EXPECT_EQ(t.newWindowsCommand, Command::center);
    // An array in place of the object is refused outright; it is not read as empty settings.
    EXPECT_FALSE(Triggers::fromJson(Json::array()));
}

TEST(Triggers, BadMouseBindingsAreDroppedOneByOne) {
    // Of eight entries two survive. The others fail on a button that is 1 or 40, an unknown
    // command, missing modifiers, or a button that is a string or not whole, and they go without
    // spoiling their neighbours. Button 31 is still accepted.
    const Triggers t = decodeTriggers(R"({"mouse":[
        {"button":1,"modifiers":0,"command":"full"},
        {"button":3,"modifiers":0,"command":"leftHalf"},
        {"button":4,"modifiers":0,"command":"noSuchCommand"},
        {"button":40,"modifiers":0,"command":"full"},
        {"button":5,"command":"full"},
        {"button":"6","modifiers":0,"command":"full"},
        {"button":7.5,"modifiers":0,"command":"full"},
        {"button":31,"modifiers":8,"command":"tileAll"}]})");
    EXPECT_EQ(t.mouse, (std::vector<MouseBinding>{{3, Mods{}, Command::leftHalf}, {31, Mods::command, Command::tileAll}}));
    EXPECT_TRUE(decodeTriggers(R"({"mouse":{"button":3}})").mouse.empty());
}

TEST(Triggers, CommandsFallBackToTheirDefaults) {
    // New windows need a placing command, so nextDisplay falls back to center there, yet it is
    // valid for the title bar. A value of the wrong type, such as 7, also brings back the default.
    const Triggers t = decodeTriggers(R"({"newWindowsCommand":"nextDisplay","titleBarCommand":"nextDisplay"})");
    EXPECT_EQ(t.newWindowsCommand, Command::center);
    EXPECT_EQ(t.titleBarCommand, Command::nextDisplay);
    EXPECT_EQ(decodeTriggers(R"({"newWindowsCommand":"leftThird","titleBarCommand":7})").newWindowsCommand, Command::leftThird);
    EXPECT_EQ(decodeTriggers(R"({"titleBarCommand":7})").titleBarCommand, Command::full);
}

TEST(Triggers, EncodingRoundTrips) {
    Triggers t;
    t.mouseOn = true;
    t.mouse = {{2, Mods::option | Mods::shift, Command::nextDisplay}, {9, Mods{}, Command::restore}};
    t.titleBarOn = true;
    t.titleBarCommand = Command::almostFull;
    t.titleBarIgnored = {{"org.example.Term", "Term", IgnoreScope::drag}};
    t.newWindowsCommand = Command::sixth2;
    const Json json = t.toJson();
    // Option counts 2 and shift 4, so together they are stored as 6.
    EXPECT_EQ(json["mouse"][0], (Json{{"button", 2}, {"modifiers", 6}, {"command", "nextDisplay"}}));
    EXPECT_EQ(Triggers::fromJson(*wendrix::json::parse(wendrix::json::encode(json))), t);
}

TEST(Triggers, IgnoredTitleBarsAreReadEntryByEntry) {
    // A missing scope reads as everything, but a missing name drops the entry.
    const Triggers t = decodeTriggers(R"({"titleBarIgnored":[{"bundleId":"a","name":"A"},{"bundleId":"b","name":"B","scope":"keys"}]})");
    EXPECT_EQ(t.titleBarIgnored,
              (std::vector<IgnoredApp>{{"a", "A", IgnoreScope::everything}, {"b", "B", IgnoreScope::keys}}));
    EXPECT_EQ(decodeTriggers(R"({"titleBarIgnored":[{"bundleId":"a","name":"A"},{"bundleId":"b"}]})").titleBarIgnored,
              (std::vector<IgnoredApp>{{"a", "A", IgnoreScope::everything}}));
}

TEST(Triggers, CommandForButton) {
    Triggers t;
    t.mouseOn = true;
    t.mouse = {{3, Mods::command, Command::leftHalf}, {2, Mods{}, Command::full}, {2, Mods{}, Command::center},
               {1, Mods{}, Command::restore}};
    // The held keys must equal the bound ones exactly: a missing command key or an extra shift
    // means no match.
    EXPECT_EQ(t.commandForButton(3, Mods{}), std::nullopt);
    EXPECT_EQ(t.commandForButton(3, Mods::command), Command::leftHalf);
    EXPECT_EQ(t.commandForButton(3, Mods::command | Mods::shift), std::nullopt);
    EXPECT_EQ(t.commandForButton(2, Mods{}), Command::full);  // the first binding wins
    EXPECT_EQ(t.commandForButton(1, Mods{}), std::nullopt);   // never the right button
    t.mouseOn = false;
    EXPECT_EQ(t.commandForButton(2, Mods{}), std::nullopt);
}

TEST(Triggers, NeedsClickTap) {
    struct Case {
        const char* name;
        std::function<void(Triggers&)> set;
        bool withZoomButtons;
        bool withoutZoomButtons;
    };
    // Each case changes fresh default settings, so what it sets is the whole reason for the
    // result. The two flags are the answers expected when zoom buttons exist and when they do not.
    const Case cases[] = {
        {"nothing on", [](Triggers&) {}, false, false},
        {"mouse buttons on, none bound", [](Triggers& t) { t.mouseOn = true; }, false, false},
        {"a mouse button bound",
         [](Triggers& t) {
             t.mouseOn = true;
             t.mouse = {{2, Mods{}, Command::full}};
         },
         true, true},
        {"a binding with mouse buttons off", [](Triggers& t) { t.mouse = {{2, Mods{}, Command::full}}; }, false, false},
        // Without zoom buttons the green button's stored setting asks for nothing.
        {"the green button", [](Triggers& t) { t.greenButtonOn = true; }, true, false},
        {"title bars", [](Triggers& t) { t.titleBarOn = true; }, true, true},
    };
    for (const Case& c : cases) {
        Triggers t;
        c.set(t);
        EXPECT_EQ(t.needsClickTap(true), c.withZoomButtons) << c.name;
        EXPECT_EQ(t.needsClickTap(false), c.withoutZoomButtons) << c.name;
    }
}

TEST(Triggers, PlacingCommandsKeepCenterInItsPlace) {
    const auto& list = Triggers::placingCommands();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), Command::leftHalf);
    const auto center = std::find(list.begin(), list.end(), Command::center);
    ASSERT_NE(center, list.end());
    // Center must have a command after it, which rules out its being tacked on at the end of the
    // list.
    EXPECT_NE(center + 1, list.end());
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](Command a, Command b) { return a.position() < b.position(); }));
    for (Command c : {Command::nextDisplay, Command::restore, Command::fullHeight, Command::moveLeft, Command::tileAll})
        EXPECT_FALSE(Triggers::isPlacing(c)) << c.rawValue();
    for (Command c : {Command::full, Command::almostFull, Command::setSize, Command::sixteenth16, Command::column8th8})
        EXPECT_TRUE(Triggers::isPlacing(c)) << c.rawValue();
}

TEST(Triggers, AddButtonTakesTheFirstFreeButtonFromTwoToSeven) {
    struct Case {
        std::vector<int> used;
        int free;
    };
    // The search takes the smallest number from 2 to 7 that no binding uses, whatever the order or
    // repeats. When all six are taken it gives 2 again, and buttons such as 12 or 31 play no part.
    const std::vector<Case> cases{{{}, 2},           {{2, 3, 5}, 4},         {{3, 2}, 4},
                                  {{2, 3, 4, 5, 6, 7}, 2}, {{2, 3, 4, 5, 6, 7, 12}, 2}, {{12, 31}, 2},
                                  {{2, 2, 3}, 4}};
    for (const Case& c : cases) {
        Triggers t;
        for (int b : c.used) t.mouse.push_back({b, Mods{}, Command::full});
        EXPECT_EQ(t.freeButton(), c.free) << ::testing::PrintToString(c.used);
    }

    Triggers t;
    t.mouse = {{2, Mods::option, Command::leftHalf}};
    // Button 2 counts as used even though its binding asks for option, so this adds button 3 with
    // no keys and center.
    t.addMouseBinding(t.freeButton());
    t.addMouseBinding(2);  // nothing keeps two bindings from sharing a button
    EXPECT_EQ(t.mouse, (std::vector<MouseBinding>{{2, Mods::option, Command::leftHalf},
                                                  {3, Mods{}, Command::center},
                                                  {2, Mods{}, Command::center}}));
}

TEST(Triggers, BindingEditsTakeEffectOnlyForAnIndexInTheList) {
    const std::vector<MouseBinding> start{{2, Mods{}, Command::full}, {3, Mods::command, Command::leftHalf}};
    const MouseBinding other{6, Mods::shift, Command::rightHalf};
    struct Case {
        std::ptrdiff_t index;
        bool inRange;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{-1, false}, Case{99, false}}) {
        SCOPED_TRACE(c.index);
        Triggers t;
        t.mouse = start;
        // Reading outside the list gives the placeholder, while writing or removing there leaves
        // the list alone.
        EXPECT_EQ(t.mouseBindingAt(c.index), c.inRange ? start[std::size_t(c.index)] : MouseBinding::placeholder());
        t.setMouseBinding(c.index, other);
        if (c.inRange) {
            EXPECT_EQ(t.mouse[std::size_t(c.index)], other);
            EXPECT_EQ(t.mouse.size(), 2u);
        } else {
            EXPECT_EQ(t.mouse, start);
        }
        t.mouse = start;
        t.removeMouseBinding(c.index);
        EXPECT_EQ(t.mouse.size(), c.inRange ? 1u : 2u);
        if (c.inRange) {
            // With two bindings, the one left after removing index i is the one that was at 1 - i.
            EXPECT_EQ(t.mouse.front(), start[std::size_t(1 - c.index)]);
        }
    }
    // The placeholder is the middle button with no keys and `center`, not a default binding.
    EXPECT_EQ(MouseBinding::placeholder(), (MouseBinding{2, Mods{}, Command::center}));
    EXPECT_NE(MouseBinding::placeholder(), MouseBinding{});
}

TEST(Triggers, IgnoredTitleBarsAreAddedOnceAndRemovedByAppId) {
    Triggers t;
    const IgnoredApp editor{"org.example.Editor", "Editor", IgnoreScope::keys};
    const IgnoredApp renamed{"org.example.Editor", "Text Editor", IgnoreScope::keys};
    const IgnoredApp mail{"org.example.Mail", "Mail", IgnoreScope::keys};
    t.addTitleBarIgnored(editor);
    t.addTitleBarIgnored(mail);
    t.addTitleBarIgnored(editor);
    EXPECT_EQ(t.titleBarIgnored, (std::vector<IgnoredApp>{editor, mail}));
    // Equal in all three fields is a repeat; another name or scope is a second entry.
    t.addTitleBarIgnored(renamed);
    t.addTitleBarIgnored(IgnoredApp{"org.example.Editor", "Editor", IgnoreScope::everything});
    EXPECT_EQ(t.titleBarIgnored.size(), 4u);
    // Removal goes by the id alone, so it takes out three of the four entries and leaves mail. An
    // id that is not listed changes nothing.
    t.removeTitleBarIgnored("org.example.Editor");
    EXPECT_EQ(t.titleBarIgnored, (std::vector<IgnoredApp>{mail}));
    t.removeTitleBarIgnored("org.example.Absent");
    EXPECT_EQ(t.titleBarIgnored, (std::vector<IgnoredApp>{mail}));
}

TEST(MouseBinding, TogglingAKeyAddsItWhenMissingAndTakesItOutOtherwise) {
    struct Case {
        Mods held;
        Mods key;
        Mods after;
    };
    const std::vector<Case> cases{
        {Mods{}, Mods::command, Mods::command},
        {Mods::command, Mods::option, Mods::command | Mods::option},
        {Mods::command | Mods::option, Mods::command, Mods::option},
        {Mods::option, Mods::option, Mods{}},
        {Mods::control | Mods::option | Mods::shift | Mods::command, Mods::shift, Mods::control | Mods::option | Mods::command},
    };
    for (const Case& c : cases) {
        const MouseBinding binding{5, c.held, Command::topHalf};
        // Toggling returns a changed copy; the button and the command carry over.
        const MouseBinding toggled = binding.togglingKey(c.key);
        EXPECT_EQ(toggled, (MouseBinding{5, c.after, Command::topHalf})) << c.held.rawValue << " " << c.key.rawValue;
    }
    // Command then option: the stored bits are 8, then 10.
    const MouseBinding bare{2, Mods{}, Command::center};
    EXPECT_EQ(bare.togglingKey(Mods::command).modifiers.rawValue, 8);
    EXPECT_EQ(bare.togglingKey(Mods::command).togglingKey(Mods::option).modifiers.rawValue, 10);
}

TEST(MouseBinding, DecodingAloneIsStrict) {
    // Button 40 is accepted here although the list read by Triggers drops it, so the range is not
    // a rule of the binding itself. What is refused here is a missing or mistyped member, and a
    // button such as 1e12 that is too large for a 32-bit int.
    EXPECT_EQ(MouseBinding::fromJson(Json{{"button", 40}, {"modifiers", 9}, {"command", "full"}}),
              (MouseBinding{40, Mods::control | Mods::command, Command::full}));
    EXPECT_FALSE(MouseBinding::fromJson(Json{{"button", 4}, {"command", "full"}}));
    EXPECT_FALSE(MouseBinding::fromJson(Json{{"button", 4}, {"modifiers", "8"}, {"command", "full"}}));
    EXPECT_FALSE(MouseBinding::fromJson(Json{{"button", 1e12}, {"modifiers", 0}, {"command", "full"}}));
}

TEST(TitleBar, Geometry) {
    const Rect w{100, 200, 800, 600};
    struct Height {
        std::optional<Rect> zoom;
        double height;
    };
    // The height is twice the distance from the window's top to the button's centre, held between
    // 22 and 60. The first button has its centre at 207 + 7 = 214, which is 14 below the top at
    // 200 and gives 28. Without a button the result is 28 as well.
    const Height heights[] = {
        {Rect{150, 207, 12, 14}, 28},  // centred 14 below the top
        {Rect{150, 204, 12, 8}, 22},   // 16 is raised to 22
        {Rect{150, 234, 12, 12}, 60},  // 80 is lowered to 60
        {std::nullopt, 28},
    };
    for (const Height& h : heights) EXPECT_EQ(TitleBar::barHeight(h.zoom, w), h.height);
    // The window manager's frame, where known, is the strip whatever the zoom button says: 18 is
    // kept (not raised to 22), none is none, and a negative extent counts as none.
    EXPECT_EQ(TitleBar::strip(18.0, Rect{150, 234, 12, 12}, w), 18);
    EXPECT_EQ(TitleBar::strip(0.0, std::nullopt, w), 0);
    EXPECT_EQ(TitleBar::strip(-3.0, std::nullopt, w), 0);
    EXPECT_EQ(TitleBar::strip(std::nullopt, std::nullopt, w), 28);
    // With a height of 0 even the window's first line, y = 200, is outside the bar.
    EXPECT_FALSE(TitleBar::inBar({300, 200}, w, TitleBar::strip(0.0, std::nullopt, w)));

    // The far edges are outside: the top area ends before 200 + 60 = 260, a bar of 28 before 228,
    // and the button area before x = 200 and y = 244.
    EXPECT_FALSE(TitleBar::inTop({300, 260}, w));
    EXPECT_TRUE(TitleBar::inTop({300, 259.9}, w));
    EXPECT_FALSE(TitleBar::inTop({300, 199}, w));
    EXPECT_TRUE(TitleBar::inBar({300, 227}, w, 28));
    EXPECT_FALSE(TitleBar::inBar({300, 228}, w, 28));
    EXPECT_TRUE(TitleBar::inButtons({199, 243}, w));
    EXPECT_FALSE(TitleBar::inButtons({200, 210}, w));
    EXPECT_FALSE(TitleBar::inButtons({150, 244}, w));
}

TEST(TitleBar, ButtonsAndSystemSetting) {
    EXPECT_TRUE(TitleBar::greenButtonActs(Mods{}));
    EXPECT_FALSE(TitleBar::greenButtonActs(Mods::option));
    // The flag picks restore in place of the given command.
    EXPECT_EQ(TitleBar::commandOrRestore(Command::full, true), Command::restore);
    EXPECT_EQ(TitleBar::commandOrRestore(Command::full, false), Command::full);
}

TEST(IgnoredApp, Reading) {
    struct Case {
        const char* json;
        std::optional<IgnoredApp> app;
    };
    // The id and the name must be strings, or there is no result. The scope is lenient: missing,
    // mistyped or written in another case, as in Drag, it reads as everything. An unknown member
    // such as extra is ignored.
    const Case cases[] = {
        {R"({"bundleId":"a.b","name":"AB","scope":"drag"})", IgnoredApp{"a.b", "AB", IgnoreScope::drag}},
        {R"({"bundleId":"a.b","name":"AB","scope":"keys","extra":1})", IgnoredApp{"a.b", "AB", IgnoreScope::keys}},
        {R"({"bundleId":"a.b","name":"AB"})", IgnoredApp{"a.b", "AB", IgnoreScope::everything}},
        {R"({"bundleId":"a.b","name":"AB","scope":"Drag"})", IgnoredApp{"a.b", "AB", IgnoreScope::everything}},
        {R"({"bundleId":"a.b","name":"AB","scope":2})", IgnoredApp{"a.b", "AB", IgnoreScope::everything}},
        {R"({"bundleId":"a.b"})", std::nullopt},
        {R"({"bundleId":3,"name":"AB"})", std::nullopt},
        {R"(["a.b","AB"])", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(IgnoredApp::fromJson(*wendrix::json::parse(c.json)), c.app) << c.json;

    const IgnoredApp app{"org.example", "Example", IgnoreScope::keys};
    // The exact text is compared, so the order of the members is fixed as well.
    EXPECT_EQ(wendrix::json::encode(app.toJson()), R"({"bundleId":"org.example","name":"Example","scope":"keys"})");
    EXPECT_EQ(IgnoredApp::fromJson(app.toJson()), app);
    // An empty object gives no list at all, which differs from giving an empty one.
    EXPECT_FALSE(IgnoredApp::listFromJson(Json::object()));
}

} // namespace
} // namespace fenro
