/*
 * Checks how workspaces, their entries and shelf plans are built, read from JSON and written back.
 * Reading has different degrees of strictness: an entry or workspace with a bad required member is
 * refused and reports a key and an error, while a workspace drops bad entries and leaves
 * unreadable optional members unset. A shelf plan is refused as a whole for one bad member. The
 * helpers turn short texts into JSON or entries, and the tables then pair inputs with expected
 * results.
 */
#include "fenro/shelf/ShelfPlan.h"
#include "fenro/workspace/Workspace.h"

#include <gtest/gtest.h>

#include <string>

namespace fenro {
namespace {

using Json = wendrix::json::Json;

// Bad JSON in a test is recorded as a failure with its text, and a default value is returned so
// that the remaining rows still run.
Json parse(const std::string& text) {
    auto j = wendrix::json::parse(text);
    EXPECT_TRUE(j) << text;
    return j.value_or(Json());
}

// The arguments are joined in without escaping, so they must not contain quotes or backslashes. An
// empty application id produces an entry that reading refuses.
std::string entryJson(const std::string& place, const std::string& appId = "org.a") {
    return R"({"bundleId":")" + appId + R"(","name":"A","place":")" + place + R"("})";
}

// Leaves the display unset; entries that need one are written out in full where they are used.
Workspace::Entry entry(const std::string& appId, LayoutRef place) {
    return {appId, "App", std::move(place), std::nullopt};
}

TEST(WorkspaceEntry, ReadingKeepsAllowedPlacesAndRefusesTheRest) {
    struct Case {
        std::string json;
        bool reads;
        // A member that is absent or of the wrong type is named itself, so display 1.5 reports
        // "display". Values of the right type that are not allowed all report "place", even when
        // the cause is an empty application id or a display of 0 or 10.
        std::string key;
    };
    const Case cases[] = {
        {entryJson("leftHalf"), true, ""},
        {entryJson("center"), true, ""},
        {entryJson("custom.0a1b2c3d"), true, ""},  // whether or not such a layout exists
        {entryJson("shape.grid(2,1,0,0,1,1)"), true, ""},
        {entryJson("nextDisplay"), false, "place"},
        {entryJson("tileAll"), false, "place"},
        {entryJson("custom.0A1B2C3D"), false, "place"},
        {entryJson("shape.grid(0,1,0,0,1,1)"), false, "place"},
        {entryJson("leftHalf", ""), false, "place"},
        {R"({"bundleId":"org.a","name":"A","place":"leftHalf","display":0})", false, "place"},
        {R"({"bundleId":"org.a","name":"A","place":"leftHalf","display":10})", false, "place"},
        {R"({"bundleId":"org.a","name":"A","place":"leftHalf","display":1.5})", false, "display"},
        {R"({"bundleId":"org.a","place":"leftHalf"})", false, "name"},
        {R"({"name":"A","place":"leftHalf"})", false, "bundleId"},
        {R"({"bundleId":"org.a","name":"A"})", false, "place"},
    };
    // Expectations rather than assertions, so one wrong row does not hide the others.
    for (const Case& c : cases) {
        const auto d = Workspace::Entry::fromJson(parse(c.json));
        EXPECT_EQ(d.value.has_value(), c.reads) << c.json;
        EXPECT_EQ(d.key, c.key) << c.json;
    }
    EXPECT_EQ(Workspace::Entry::fromJson(parse(entryJson("tileAll"))).error, "not an entry");

    // Nine is the highest display number accepted, and the unknown member "other" is ignored.
    const auto withDisplay = Workspace::Entry::fromJson(
        parse(R"({"bundleId":"org.a","name":"A","place":"leftHalf","display":9,"other":true})"));
    ASSERT_TRUE(withDisplay.value);
    EXPECT_EQ(withDisplay.value->display, 9);
    // An absent display stays unset rather than becoming 1.
    EXPECT_EQ(Workspace::Entry::fromJson(parse(entryJson("leftHalf"))).value->display, std::nullopt);
}

TEST(Workspace, MakeKeepsTheFirstSixteenEntries) {
    std::vector<Workspace::Entry> entries;
    // Twenty numbered entries show which end is cut: 0 to 15 stay, so the last is org.app15.
    for (int i = 0; i < 20; ++i) entries.push_back(entry("org.app" + std::to_string(i), LayoutRef::command(Command::full)));
    const Workspace w = Workspace::make("0a1b2c3d", "Work", std::nullopt, entries);
    ASSERT_EQ(w.entries.size(), 16u);
    EXPECT_EQ(w.entries.back().appId, "org.app15");
    EXPECT_FALSE(w.launch);
    EXPECT_FALSE(w.displays);
    EXPECT_FALSE(w.shelf);
    // The shortcut id is built from the workspace id, not from its name, so another name would not
    // change it.
    EXPECT_EQ(w.shortcutId(), "workspace.0a1b2c3d");
}

TEST(Workspace, ReadingDropsBadEntriesAndKeepsSixteen) {
    std::string list;
    // The comma goes before each element but the first, which keeps the list valid JSON.
    for (int i = 0; i < 18; ++i) list += (i ? "," : "") + entryJson("leftHalf", "org.app" + std::to_string(i));
    const auto many = Workspace::fromJson(parse(R"({"id":"0a1b2c3d","name":"W","entries":[)" + list + "]}"));
    ASSERT_TRUE(many.value);
    ASSERT_EQ(many.value->entries.size(), 16u);
    EXPECT_EQ(many.value->entries[15].appId, "org.app15");

    // The middle entry has an empty application id and is dropped alone; its neighbours stay in
    // order and the workspace still reads.
    const auto mixed = Workspace::fromJson(parse(R"({"id":"0a1b2c3d","name":"W","entries":[)" + entryJson("full", "first") +
                                                 "," + entryJson("full", "") + "," + entryJson("full", "third") + "]}"));
    ASSERT_TRUE(mixed.value);
    ASSERT_EQ(mixed.value->entries.size(), 2u);
    EXPECT_EQ(mixed.value->entries[0].appId, "first");
    EXPECT_EQ(mixed.value->entries[1].appId, "third");
}

TEST(Workspace, ReadingRefusesBadIdsAndNames) {
    struct Case {
        const char* json;
        // An id is eight lower-case hexadecimal digits, so capitals, seven digits and a "g" are
        // refused. A blank name reports the key "id" as well, because it shares the "not a
        // workspace" error; only an absent or non-text member is named itself.
        const char* key;
        const char* error;
    };
    const Case cases[] = {
        {R"({"id":"0A1B2C3D","name":"W"})", "id", "not a workspace"},
        {R"({"id":"0a1b2c3","name":"W"})", "id", "not a workspace"},
        {R"({"id":"0a1b2c3g","name":"W"})", "id", "not a workspace"},
        {R"({"id":"0a1b2c3d","name":" \n "})", "id", "not a workspace"},
        {R"({"name":"W"})", "id", "missing text \"id\""},
        {R"({"id":"0a1b2c3d","name":5})", "name", "missing text \"name\""},
    };
    for (const Case& c : cases) {
        const auto d = Workspace::fromJson(parse(c.json));
        EXPECT_FALSE(d.value) << c.json;
        EXPECT_EQ(d.key, c.key) << c.json;
        EXPECT_EQ(d.error, c.error) << c.json;
    }
    // An array has no members to look up and must be refused as well.
    EXPECT_FALSE(Workspace::fromJson(Json::array()).value);
}

TEST(Workspace, OptionalMembersReadLeniently) {
    // Each optional member is wrong in its own way: an empty display list, a key code given as
    // text, a shelf without hideOthers, and text or a number where a flag or list belongs. None of
    // them refuses the workspace. The 50-letter name is cut to 40.
    const auto w = Workspace::fromJson(parse(
        R"({"id":"0a1b2c3d","name":")" + std::string(50, 'n') +
        R"(","displays":[],"shortcut":{"keyCode":"x"},"shelf":{"columns":[]},"launch":"yes","entries":7})"));
    ASSERT_TRUE(w.value);
    EXPECT_EQ(w.value->name, std::string(40, 'n'));
    EXPECT_FALSE(w.value->displays);
    EXPECT_FALSE(w.value->shortcut);
    EXPECT_FALSE(w.value->shelf);
    EXPECT_FALSE(w.value->launch);
    EXPECT_TRUE(w.value->entries.empty());
}

TEST(Workspace, JsonRoundTrips) {
    // The three entries cover the three kinds of place: a command, a custom layout by id and a
    // shape. The second one also has a display.
    Workspace w = Workspace::make("0a1b2c3d", "Desk", wendrix::Shortcut{18, wendrix::Shortcut::Modifiers(11)},
                                  {entry("org.a", LayoutRef::command(Command::leftHalf)),
                                   {"org.b", "B", LayoutRef::custom("00000001"), 2},
                                   entry("org.c", LayoutRef::shape(LayoutShape::frame(LayoutUnit::percent, 10, 0, 50, 100)))});
    // Copied before the optional members are set, so the loop below covers them both unset and
    // set.
    const Workspace plain = w;
    w.launch = true;
    w.displays = std::vector<std::string>{"A-1", "B-2"};
    // One column has a pin and the other does not, and one application name is empty, so both
    // forms must survive the round trip.
    w.shelf = ShelfPlan::make({{{"org.a", ""}, {"A", ""}, 0.5, true, ShelfPin::left}, {{"org.b"}, {"B"}, 0.25, false, {}}},
                              2, true);
    for (const Workspace& original : {plain, w}) {
        const Json j = original.toJson();
        // Goes through encoded text rather than handing the JSON value straight back, so values
        // that change in writing or parsing are caught too.
        const auto back = Workspace::fromJson(*wendrix::json::parse(wendrix::json::encode(j)));
        ASSERT_TRUE(back.value) << back.error;
        EXPECT_EQ(*back.value, original);
        // Equal workspaces must hash alike, or lookups keyed by them would miss.
        EXPECT_EQ(back.value->hash(), original.hash());
    }
    const Json j = plain.toJson();
    // Unset members are left out, not written as null.
    EXPECT_FALSE(j.contains("displays"));
    EXPECT_FALSE(j.contains("shelf"));
    // Compares the whole object, so an extra member would fail as well. The custom layout is
    // written as its id after "custom.".
    EXPECT_EQ(j["entries"][1], (Json{{"bundleId", "org.b"}, {"name", "B"}, {"place", "custom.00000001"}, {"display", 2}}));
    // The two differ only in launch, displays and shelf, so at least one of these must feed the
    // hash.
    EXPECT_NE(plain.hash(), w.hash());
}

TEST(ShelfPlan, StrictReading) {
    // A complete column without a pin, which is optional; the refused rows below leave out or
    // spoil one member at a time.
    const char* column = R"({"apps":["a"],"names":["A"],"share":0.5,"stacked":false})";
    struct Case {
        std::string json;
        bool reads;
    };
    // Both columns and hideOthers are required, though columns may be empty. An unknown member
    // such as "x" is ignored, but a display given as text, an unknown pin or a number among the
    // apps refuses the whole plan; the bad column is not just dropped.
    const Case cases[] = {
        {std::string(R"({"columns":[)") + column + R"(],"hideOthers":false})", true},
        {std::string(R"({"columns":[)") + column + R"(],"hideOthers":true,"display":3,"x":1})", true},
        {R"({"columns":[],"hideOthers":false})", true},
        {R"({"columns":[]})", false},
        {R"({"hideOthers":false})", false},
        {R"({"columns":[],"hideOthers":false,"display":"1"})", false},
        {R"({"columns":[{"apps":["a"],"names":["A"],"share":0.5}],"hideOthers":false})", false},
        {R"({"columns":[{"apps":["a"],"names":["A"],"share":0.5,"stacked":false,"pin":"middle"}],"hideOthers":false})", false},
        {R"({"columns":[{"apps":[1],"names":["A"],"share":0.5,"stacked":false}],"hideOthers":false})", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShelfPlan::fromJson(parse(c.json)).has_value(), c.reads) << c.json;
}

TEST(ShelfPlan, MakeCutsToSixteenColumnsButReadingDoesNot) {
    // Four columns more than make keeps, so 20 become 16.
    std::vector<ShelfPlan::Column> columns(20, ShelfPlan::Column{{"a"}, {"A"}, 0.5, false, std::nullopt});
    const ShelfPlan made = ShelfPlan::make(columns, std::nullopt, false);
    EXPECT_EQ(made.columns.size(), 16u);
    ShelfPlan wide = made;
    // Assigned directly to get around the cut in make. All 20 columns must then come back, which
    // shows that neither writing nor reading applies the limit.
    wide.columns = columns;
    const auto back = ShelfPlan::fromJson(wide.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->columns.size(), 20u);
    // An unset display or pin is left out of the JSON, which is also how reading recognises it as
    // unset.
    EXPECT_FALSE(made.toJson().contains("display"));
    EXPECT_FALSE(made.toJson()["columns"][0].contains("pin"));
}

} // namespace
} // namespace fenro
