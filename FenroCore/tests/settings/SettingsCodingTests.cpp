/*
 * Checks how a FenroSettings record is turned into JSON and back, and what survives when the JSON
 * is damaged. Hand-written text goes through decodeSettings, which parses it, passes it to
 * fromJson and returns a record to compare with an expected one; other cases start from toJson or
 * load a real file through the store. Damage is contained at a low level: an unreadable member
 * falls back to its default and an unreadable collection element is generally dropped alone, while
 * a top-level value that is not an object fails as a whole. Decoded layouts and workspaces must
 * also meet limits on count, id, name and shape, and references to layouts that did not survive
 * are repaired. The store case swaps the process-wide log sink and has to put it back.
 */
#include "fenro/settings/FenroSettings.h"

#include "wendrix/basics/Log.h"
#include "wendrix/store/JSONFileStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fenro {
namespace {

using Json = wendrix::json::Json;
using wendrix::Shortcut;
using Mods = Shortcut::Modifiers;

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failure the caller still gets a record, built from an empty
// Json or plain defaults, so later mismatches in the same test may only echo the first one.
FenroSettings decodeSettings(const std::string& text) {
    auto json = wendrix::json::parse(text);
    EXPECT_TRUE(json) << text;
    auto s = FenroSettings::fromJson(json.value_or(Json()));
    EXPECT_TRUE(s) << text;
    return s.value_or(FenroSettings{});
}

// The arguments are pasted in without escaping, so they must already be valid JSON string content.
// That is why a caller that wants a newline in a name passes a backslash and an n. The default
// shape is the first column of a grid of two columns and one row.
std::string layoutJson(const std::string& id, const std::string& name = "L", const std::string& shape = "grid(2,1,0,0,1,1)") {
    return R"({"id":")" + id + R"(","name":")" + name + R"(","shape":")" + shape + R"("})";
}

// Eight zero-padded lowercase hex digits, the form that layout and workspace ids must have. With
// the terminator they fill the nine bytes exactly; hexId(40) gives "00000028".
std::string hexId(int i) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", i);
    return buf;
}

TEST(SettingsCoding, EmptyObjectIsTheDefaultsAndOnlyObjectsRead) {
    EXPECT_EQ(decodeSettings("{}"), FenroSettings::defaults());
    for (const char* text : {"[]", "3", "\"settings\"", "null", "true"}) {
        // The parse result is dereferenced unchecked, which holds because all five texts are valid
        // JSON. The refusal therefore comes from fromJson and not from the parser.
        EXPECT_FALSE(FenroSettings::fromJson(*wendrix::json::parse(text))) << text;
    }
    const FenroSettings d = FenroSettings::defaults();
    EXPECT_TRUE(d.showIcon);
    EXPECT_FALSE(d.anyKeys);
    EXPECT_TRUE(d.automation.urlsOn);
    EXPECT_EQ(d.triggers.titleBarCommand, Command::full);
    EXPECT_EQ(d.triggers.newWindowsCommand, Command::center);
    EXPECT_FALSE(d.drag.on);
}

// Members are written even when they hold their defaults, so a record that was barely touched
// still shows the complete set of keys.
TEST(SettingsCoding, EncodingWritesEveryMemberWithSortedSets) {
    FenroSettings s;
    s.cleared = {Command::topHalf, Command::leftHalf};
    s.shelfCleared = {ShelfCommand::map, ShelfCommand::focusDown};
    s.secondCleared = {"shelf.map", "shelf.focusLeft"};
    const Json j = s.toJson();
    const char* const members[] = {"custom",     "cleared",      "showIcon",  "ignored",       "layout",   "triggers",
                                   "drag",       "automation",   "anyKeys",   "pointer",       "customLayouts",
                                   "workspaces", "shelf",        "shelfKeys", "shelfCleared",  "second",   "secondCleared"};
    for (const char* key : members) EXPECT_TRUE(j.contains(key)) << key;
    // Together with the loop above, the equal size proves that there are no extra keys. A new
    // member in toJson fails here until it is added to the list.
    EXPECT_EQ(j.size(), std::size(members));
    // The shelfCustom field is stored under the key "shelfKeys"; its C++ name must not leak into
    // the file.
    EXPECT_FALSE(j.contains("shelfCustom"));
    // The sets were filled in the opposite order, so these comparisons fail if insertion order
    // reaches the output.
    EXPECT_EQ(j["cleared"], (Json{"leftHalf", "topHalf"}));
    EXPECT_EQ(j["shelfCleared"], (Json{"focusDown", "map"}));
    EXPECT_EQ(j["secondCleared"], (Json{"shelf.focusLeft", "shelf.map"}));
    EXPECT_EQ(j["custom"], Json::object());
    EXPECT_EQ(j["workspaces"], Json::array());
    EXPECT_EQ(j["automation"], (Json{{"urlsOn", true}, {"allowed", Json::array()}}));
}

TEST(SettingsCoding, AFullRecordRoundTrips) {
    FenroSettings s;
    s.setShortcut(Command::centerHalf, Shortcut{8, Mods(12)});
    // leftHalf has a default shortcut, so clearing it leaves a mark in the cleared set, while
    // centerHalf above has none and lands in custom. Both ways of departing from the defaults thus
    // take part in the round trip.
    s.setShortcut(Command::leftHalf, std::nullopt);
    s.showIcon = false;
    s.ignoreApp({"org.b", "B", IgnoreScope::drag});
    s.ignoreApp({"org.a", "A", IgnoreScope::keys});
    s.layout.gap = 12;
    s.triggers.mouseOn = true;
    s.drag.on = true;
    s.automation.allow("org.caller");
    s.anyKeys = true;
    s.pointer.throwOn = true;
    s.pointer.slots[ThrowSlot{ThrowRing::far, ThrowDirection::upLeft}] = LayoutRef::custom("0000000a");
    // By default this slot holds the full command. The record must come back without it, so
    // reading may not refill a slot that was taken out on purpose.
    s.pointer.slots.erase(ThrowSlot{ThrowRing::near, ThrowDirection::up});
    s.shelf.displays = {"display-1"};
    s.shelf.rules = {{"org.float", "Float", true, std::nullopt, std::nullopt}};
    // The throw slot above and the first workspace entry below both name this layout. It has to be
    // in the record, because reading drops or replaces references to ids that it cannot find, and
    // the record would then come back different.
    ASSERT_TRUE(s.addCustomLayout({"0000000a", "Wide", LayoutShape::grid(Cell{3, 1, 0, 0, 2, 1}), Shortcut{0, Mods(3)}}));
    Workspace w = Workspace::make("0000000b", "Desk", Shortcut{1, Mods(3)},
                                  {{"org.a", "A", LayoutRef::custom("0000000a"), 1}, {"org.b", "B", LayoutRef::command(Command::full), {}}});
    w.launch = true;
    w.shelf = ShelfPlan::make({{{"org.a"}, {"A"}, 0.5, false, ShelfPin::right}}, std::nullopt, false);
    ASSERT_TRUE(s.addWorkspace(w));
    s.setShelfShortcut(ShelfCommand::pause, Shortcut{35, Mods(11)});
    s.setShelfShortcut(ShelfCommand::focusLeft, std::nullopt);
    s.setSecondShortcut("leftHalf", Shortcut{123, Mods(3)});
    s.setSecondShortcut("shelf.map", std::nullopt);

    // Goes through encoded text and not just the Json value, so the number 0.5, the empty
    // optionals and the string ids must survive writing and parsing as well.
    const auto back = FenroSettings::fromJson(*wendrix::json::parse(wendrix::json::encode(s.toJson())));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
}

TEST(SettingsCoding, BadMembersKeepTheirDefaultsAndTheRestIsRead) {
    // Every member here except triggers has the wrong type. There is no conversion between types:
    // the number 1 is not taken as true for anyKeys, nor is a single string taken as a list of one
    // for cleared.
    const FenroSettings s = decodeSettings(R"({"showIcon":"no","anyKeys":1,"layout":[],"drag":5,"automation":"x","pointer":[],"shelf":3,
        "triggers":{"titleBarOn":true},"workspaces":{},"customLayouts":"none","cleared":"leftHalf"})");
    FenroSettings expected;
    expected.triggers.titleBarOn = true;
    EXPECT_EQ(s, expected);
    // The entry itself is well formed but sits under the C++ field name, which the reader does not
    // know, so it has no effect.
    EXPECT_TRUE(decodeSettings(R"({"shelfCustom":{"pause":{"keyCode":35,"modifiers":11}}})").shelfCustom.empty());
}

// Each group that is there but cannot be read says so in one line; groups that read, in part
// or whole, and groups that are missing say nothing.
TEST(SettingsCoding, UnreadableGroupsAreNamedOnce) {
    // The silent groups matter as much as the named ones. customLayouts is an array whose only
    // element is bad, which costs the element and not the group; shelfCleared and second are empty
    // but of the right type. A null pointer member counts as present and unreadable, not as
    // missing.
    const auto json = wendrix::json::parse(R"({"showIcon":"no","anyKeys":false,"layout":[],"drag":5,"automation":{},
        "pointer":null,"shelf":3,"triggers":{"titleBarOn":true},"workspaces":{},"customLayouts":[7],"cleared":"leftHalf",
        "custom":4,"ignored":{},"shelfKeys":[],"shelfCleared":[],"second":{},"secondCleared":{}})");
    ASSERT_TRUE(json);
    std::vector<std::string> lines;
    const auto s = FenroSettings::fromJson(*json, [&](std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(s);
    // The vectors are compared in order, and the order is the reader's own, not that of the text:
    // workspaces stands in the middle of the JSON but is reported last. Moving a group within
    // fromJson changes this list.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "settings: custom unreadable, defaults used", "settings: cleared unreadable, defaults used",
                         "settings: showIcon unreadable, defaults used", "settings: ignored unreadable, defaults used",
                         "settings: layout unreadable, defaults used", "settings: drag unreadable, defaults used",
                         "settings: pointer unreadable, defaults used", "settings: shelf unreadable, defaults used",
                         "settings: shelfKeys unreadable, defaults used",
                         "settings: secondCleared unreadable, defaults used",
                         "settings: workspaces unreadable, defaults used"}));
    EXPECT_EQ(FenroSettings::unreadableLine("layout"), "settings: layout unreadable, defaults used");

    // The second callback appends to the same vector, so the old lines have to go first. Reading
    // back the encoded defaults must report nothing.
    lines.clear();
    ASSERT_TRUE(FenroSettings::fromJson(FenroSettings::defaults().toJson(), [&](std::string_view line) {
        lines.emplace_back(line);
    }));
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// The settings store logs those lines under its subsystem when it loads the record.
TEST(SettingsCoding, TheStoreLogsUnreadableGroups) {
    // mkdtemp replaces the six X characters in place and returns the same buffer, so this must be
    // a writable array and not a pointer to a literal.
    char pattern[] = "/tmp/fenro-settings-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the store opens the file.
    std::ofstream(dir / "settings.json") << R"({"layout":"wide","anyKeys":true})";
    std::vector<std::string> lines;
    // setSink hands back the sink it replaces. The new one captures a local vector by reference
    // and must not stay installed after this test ends.
    const auto previous = wendrix::Log::setSink([&](std::string_view subsystem, std::string_view category,
                                                    std::string_view line) {
        lines.push_back(std::string(subsystem) + "|" + std::string(category) + "|" + std::string(line));
    });
    const auto loaded = wendrix::JSONFileStore<FenroSettings>(dir / "settings.json", "app.test").load();
    // The sink and the directory are put right before the first assertion, because a failing
    // ASSERT_TRUE returns at once and would skip the clean-up.
    wendrix::Log::setSink(previous);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->anyKeys);
    EXPECT_EQ(lines, std::vector<std::string>{"app.test|store|settings: layout unreadable, defaults used"});
}

// One unreadable element of a collection is dropped alone; the readable ones are kept.
TEST(SettingsCoding, CollectionsAreReadElementByElement) {
    const Json shortcut = Shortcut{3, Mods(11)}.toJson();
    const FenroSettings s = decodeSettings(R"({
        "custom":{"leftHalf":{"keyCode":3,"modifiers":11},"noSuchCommand":{"keyCode":4,"modifiers":11},
                  "rightHalf":{"keyCode":"x"}},
        "cleared":["topHalf",7,"nope","center"],
        "ignored":[{"bundleId":"org.a","name":"A"},{"bundleId":"org.b"},{"bundleId":"org.c","name":"C","scope":"keys"}],
        "shelfKeys":{"pause":{"keyCode":3,"modifiers":11},"map":{"modifiers":1},"nope":{"keyCode":1,"modifiers":1}},
        "shelfCleared":["map",false,"focusLeft","Map"],
        "second":{"anything.at.all":{"keyCode":3,"modifiers":11},"leftHalf":[]},
        "secondCleared":["shelf.map",null,"x"]})");
    // noSuchCommand is dropped for its name and rightHalf for its keyCode, which is a string;
    // leftHalf beside them is kept.
    EXPECT_EQ(s.custom, (std::map<Command, Shortcut>{{Command::leftHalf, Shortcut{3, Mods(11)}}}));
    EXPECT_EQ(s.cleared, (std::set<Command>{Command::topHalf, Command::center}));
    // org.b has no name and is dropped. org.a has no scope and is kept, with everything as the
    // scope that a missing one stands for.
    EXPECT_EQ(s.ignored, (std::vector<IgnoredApp>{{"org.a", "A", IgnoreScope::everything}, {"org.c", "C", IgnoreScope::keys}}));
    EXPECT_EQ(s.shelfCustom, (std::map<ShelfCommand, Shortcut>{{ShelfCommand::pause, Shortcut{3, Mods(11)}}}));
    // Names are matched by exact case, so "Map" is unknown while "map" is read.
    EXPECT_EQ(s.shelfCleared, (std::set<ShelfCommand>{ShelfCommand::map, ShelfCommand::focusLeft}));
    EXPECT_EQ(s.second.size(), 1u);
    // Ids of second shortcuts are plain strings that are not checked against the known commands,
    // so an unknown id is kept as long as its shortcut can be read. The same goes for "x" in
    // secondCleared below.
    EXPECT_EQ(s.second.at("anything.at.all"), (Shortcut{3, Mods(11)}));
    EXPECT_EQ(s.secondCleared, (std::set<std::string, std::less<>>{"shelf.map", "x"}));
}

// Besides an object, custom may be a flat array of name, shortcut, name, shortcut. Pairs are taken
// by position, so a bad one has to be skipped as two elements: in the third case the keyCode of -1
// rules out leftHalf, "full" is still matched with its own shortcut, and "center" has no partner.
TEST(SettingsCoding, CustomShortcutsAlsoReadAsAlternatingArray) {
    struct Case {
        const char* json;
        std::map<Command, Shortcut> custom;
    };
    const Shortcut a{3, Mods(11)}, b{4, Mods(3)};
    const Case cases[] = {
        {R"({"custom":["leftHalf",{"keyCode":3,"modifiers":11},"full",{"keyCode":4,"modifiers":3}]})",
         {{Command::leftHalf, a}, {Command::full, b}}},
        // A pair with an unknown name or an unreadable shortcut goes alone; a lone last name too.
        {R"({"custom":["nope",{"keyCode":3,"modifiers":11},"full",{"keyCode":4,"modifiers":3}]})", {{Command::full, b}}},
        {R"({"custom":["leftHalf",{"keyCode":-1,"modifiers":11},"full",{"keyCode":4,"modifiers":3},"center"]})",
         {{Command::full, b}}},
        {R"({"custom":"leftHalf"})", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeSettings(c.json).custom, c.custom) << c.json;
}

TEST(SettingsCoding, LayoutsAndWorkspacesPassTheAddingRules) {
    std::string layouts;
    for (int i = 1; i <= 41; ++i) layouts += (i > 1 ? "," : "") + layoutJson(hexId(i));
    const FenroSettings many = decodeSettings(R"({"customLayouts":[)" + layouts + "]}");
    // Of 41 valid layouts the first 40 are kept in file order, and the one past the limit is
    // dropped without failing the read.
    ASSERT_EQ(many.customLayouts.size(), 40u);
    EXPECT_EQ(many.customLayouts.back().id, hexId(40));

    // Only the first and the last of these eight elements survive. The others repeat an id, have a
    // name that is blank once trimmed, use an uppercase digit, have seven digits, start at column
    // 2 of a grid whose columns are 0 and 1, or are not an object.
    const FenroSettings picky = decodeSettings(R"({"customLayouts":[)" + layoutJson("0000000a", "First") + "," +
                                       layoutJson("0000000a", "Second") + "," + layoutJson("0000000b", "  \\n ") + "," +
                                       layoutJson("0000000C") + "," + layoutJson("0000001") + "," +
                                       layoutJson("0000000d", "L", "grid(2,1,2,0,1,1)") + ",7," +
                                       layoutJson("0000000e", "  " + std::string(50, 'n')) + "]}");
    ASSERT_EQ(picky.customLayouts.size(), 2u);
    EXPECT_EQ(picky.customLayouts[0].name, "First");
    // The name is trimmed before it is cut to 40 characters. Cutting first would keep the two
    // leading spaces and leave only 38 letters.
    EXPECT_EQ(picky.customLayouts[1].name, std::string(40, 'n'));

    std::string listed;
    // An id and a name are enough for a workspace to be read. The list has 41 different ids,
    // followed by one that repeats the tenth.
    for (int i = 1; i <= 41; ++i) listed += (i > 1 ? "," : "") + std::string(R"({"id":")") + hexId(i) + R"(","name":"W"})";
    EXPECT_EQ(decodeSettings(R"({"workspaces":[)" + listed + R"(,{"id":"0000000a","name":"again"}]})").workspaces.size(), 40u);
    const FenroSettings twice = decodeSettings(R"({"workspaces":[{"id":"0000000a","name":"A"},{"id":"0000000a","name":"B"},{"id":"x","name":"C"}]})");
    ASSERT_EQ(twice.workspaces.size(), 1u);
    EXPECT_EQ(twice.workspaces[0].name, "A");
}

TEST(SettingsCoding, ReferencesToDroppedLayoutsAreRepaired) {
    const FenroSettings s = decodeSettings(R"({
        "customLayouts":[)" + layoutJson("0000000a", "kept") + "," + layoutJson("0000000b", "   ") + R"(],
        "pointer":{"slots":{"near.up":"custom.0000000b","far.upLeft":"custom.0000000b","near.left":"custom.0000000a",
                            "far.right":"custom.0000000f"}},
        "workspaces":[{"id":"0000000c","name":"W","entries":[
            {"bundleId":"org.a","name":"A","place":"custom.0000000a"},
            {"bundleId":"org.b","name":"B","place":"custom.0000000b"},
            {"bundleId":"org.c","name":"C","place":"custom.0000000f"},
            {"bundleId":"org.d","name":"D","place":"leftHalf"}]}]})");
    ASSERT_EQ(s.workspaces.size(), 1u);
    ASSERT_EQ(s.workspaces[0].entries.size(), 2u);
    EXPECT_EQ(s.workspaces[0].entries[0].appId, "org.a");
    EXPECT_EQ(s.workspaces[0].entries[1].appId, "org.d");

    const auto& slots = s.pointer.slots;
    // A slot whose layout is gone falls back to the default for that slot: full for near.up and
    // rightThird for far.right. far.upLeft has no default, so it disappears. It makes no
    // difference whether the layout was dropped while reading, like 0000000b, or was never listed,
    // like 0000000f.
    EXPECT_EQ(slots.at({ThrowRing::near, ThrowDirection::up}), LayoutRef::command(Command::full));
    EXPECT_EQ(slots.at({ThrowRing::far, ThrowDirection::right}), LayoutRef::command(Command::rightThird));
    EXPECT_FALSE(slots.contains({ThrowRing::far, ThrowDirection::upLeft}));
    EXPECT_EQ(slots.at({ThrowRing::near, ThrowDirection::left}), LayoutRef::custom("0000000a"));
}

TEST(AutomationSettings, LenientReadingAndEdits) {
    struct Case {
        const char* json;
        bool urlsOn;
        std::vector<std::string> allowed;
    };
    // A missing or unreadable urlsOn reads as true. The allowed list is all or nothing, unlike the
    // collections of the main record: a single number among the strings empties it, so ["org.a",3]
    // allows no app at all.
    const Case cases[] = {
        {R"({"allowed":["org.a"]})", true, {"org.a"}},
        {R"({"urlsOn":"no","allowed":["org.a"]})", true, {"org.a"}},
        {R"({"urlsOn":false,"allowed":"org.a"})", false, {}},
        {R"({"urlsOn":false,"allowed":["org.a",3]})", false, {}},
    };
    for (const Case& c : cases) {
        const auto a = AutomationSettings::fromJson(*wendrix::json::parse(c.json));
        ASSERT_TRUE(a) << c.json;
        EXPECT_EQ(a->urlsOn, c.urlsOn) << c.json;
        EXPECT_EQ(a->allowed, c.allowed) << c.json;
    }
    EXPECT_FALSE(AutomationSettings::fromJson(Json::array()));
    EXPECT_EQ(decodeSettings(R"({"automation":[]})").automation, AutomationSettings{});

    AutomationSettings a;
    a.allow("org.a");
    a.allow("org.b");
    // Allowing an app again neither adds a second entry nor moves the first one.
    a.allow("org.a");
    EXPECT_EQ(a.allowed, (std::vector<std::string>{"org.a", "org.b"}));
    a.allowed.push_back("org.a");  // as a hand-edited file may list it
    // Takes out every occurrence, here the first and the third element. Stopping at the first
    // match would leave the app allowed.
    a.disallow("org.a");
    a.disallow("org.unknown");
    EXPECT_EQ(a.allowed, (std::vector<std::string>{"org.b"}));
}

} // namespace
} // namespace fenro
