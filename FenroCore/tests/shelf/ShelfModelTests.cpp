/*
 * Checks the shelf data model without the reducer: lookups on columns, shelves, sets and the whole
 * state, then the JSON form of widths, columns and states. The lookup tests build values by hand
 * and compare keys and positions. The JSON tests send values through toJson, text and fromJson and
 * expect equality, or feed text and trees with a fault in them and expect a refusal. Nesting
 * matters throughout: a state maps displays to sets, a set holds nine shelves, and a shelf holds
 * columns plus floating and away windows.
 */
#include "fenro/shelf/ShelfState.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fenro;
using wendrix::json::Json;

namespace {

// Filled by position, so the values must follow the member order of ShelfWindow. Only the key
// differs between two such windows; minSize starts out unset.
ShelfWindow window(int key) { return {key, {0, 0, 800, 600}, "org.example.app", "Example", std::nullopt, true, true}; }

} // namespace

TEST(ShelfModel, Queries) {
    // Without explicit shares the constructor splits the height evenly, so two keys get 0.5 each.
    ShelfColumn two({1, 2}, ShelfWidth::share(0.5));
    EXPECT_EQ(two.shares, (std::vector<double>{0.5, 0.5}));
    // A front past the end is clamped when read: index 5 in a column of two answers with the last
    // key, 2.
    two.front = 5;
    EXPECT_EQ(two.frontKey(), 2);

    Shelf shelf({ShelfColumn({1, 2}, ShelfWidth::share(0.5)), ShelfColumn({3}, ShelfWidth::points(400))});
    // Floating and away windows belong to the shelf but have no column position, so keys() leaves
    // out 7 and 8 and locate() finds neither. The pair locate() gives is column, then row: key 2
    // is {0, 1}.
    shelf.floating = {7};
    shelf.away[8] = {0, ShelfWidth::share(0.5)};
    EXPECT_EQ(shelf.keys(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shelf.locate(2), (std::pair{0, 1}));
    EXPECT_EQ(shelf.locate(7), std::nullopt);
    EXPECT_EQ(shelf.locate(8), std::nullopt);
    EXPECT_EQ(shelf.focusedKey(), 1);
    // Two columns make 0 and 1 the valid focus values. 2 is one past the end and must give no key
    // rather than read outside the vector.
    shelf.focus = 2;
    EXPECT_EQ(shelf.focusedKey(), std::nullopt);
    shelf.focus = -1;
    EXPECT_EQ(shelf.focusedKey(), std::nullopt);
    EXPECT_EQ(Shelf().focusedKey(), std::nullopt);

    // isEmpty() looks at columns alone: a shelf with just a floating window still counts as empty.
    Shelf floatingOnly;
    floatingOnly.floating = {4};
    EXPECT_TRUE(floatingOnly.isEmpty());
}

TEST(ShelfModel, SetAndStateLookups) {
    ShelfSet set;
    EXPECT_EQ(set.shelves.size(), 9u);
    EXPECT_TRUE(set.allKeys().empty());
    // Filled out of order on purpose of the check below: allKeys() goes by shelf index, so shelf 0
    // gives 2 first, then shelf 4 gives 1 and shelf 6 gives 3, away windows included.
    set.shelves[4].columns.push_back(ShelfColumn({1}, ShelfWidth::share(0.5)));
    set.shelves[0].floating.push_back(2);
    set.shelves[6].away[3] = {1, ShelfWidth::points(300)};
    EXPECT_EQ(set.allKeys(), (std::vector<int>{2, 1, 3}));

    set.active = 4;
    EXPECT_EQ(set.current().keys(), (std::vector<int>{1}));
    Shelf replaced({ShelfColumn({9}, ShelfWidth::share(1))});
    // Writes through the active index, here 4; the floating window on shelf 0 must survive.
    set.setCurrent(replaced);
    EXPECT_EQ(set.shelves[4], replaced);
    EXPECT_EQ(set.shelves[0].floating, (std::vector<int>{2}));

    ShelfState state;
    EXPECT_FALSE(state.isActive());
    state.sets["A"] = set;
    EXPECT_TRUE(state.isActive());
    // The answer is display and shelf index, and the search covers all three places a window can
    // be: 9 is in a column, 2 floats and 3 is away.
    EXPECT_EQ(state.shelfOf(9), (std::pair{std::string("A"), 4}));
    EXPECT_EQ(state.shelfOf(2), (std::pair{std::string("A"), 0}));
    EXPECT_EQ(state.shelfOf(3), (std::pair{std::string("A"), 6}));
    EXPECT_EQ(state.shelfOf(42), std::nullopt);
}

TEST(ShelfModel, WidthEqualityAndCoding) {
    // The unit is part of the value, so equal numbers in different units must differ.
    EXPECT_NE(ShelfWidth::share(0.5), ShelfWidth::points(0.5));
    EXPECT_EQ(wendrix::json::encode(ShelfWidth::share(0.5).toJson()), R"({"share":{"_0":0.5}})");
    EXPECT_EQ(wendrix::json::encode(ShelfWidth::points(640).toJson()), R"({"points":{"_0":640}})");
    for (ShelfWidth w : {ShelfWidth::share(0.5), ShelfWidth::points(0.5), ShelfWidth::points(640)}) {
        auto back = ShelfWidth::fromJson(w.toJson());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, w);
    }
    // A null error means that some message is required but its wording is left open.
    struct Case { const char* json; const char* error; };
    for (const Case& c : {Case{R"({"share":{"_0":0.5},"points":{"_0":300}})", "Invalid number of keys found, expected one."},
                          Case{R"({})", "Invalid number of keys found, expected one."},
                          Case{R"({"share":{"_0":"half"}})", nullptr},
                          Case{R"({"share":0.5})", nullptr},
                          Case{R"([0.5])", nullptr}}) {
        SCOPED_TRACE(c.json);
        auto r = ShelfWidth::fromJson(*wendrix::json::parse(c.json));
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
        if (c.error) {
            EXPECT_EQ(r.error, c.error);
        }
    }
}

TEST(ShelfModel, ColumnReadingIsStrictButOptionalMembersMayBeMissing) {
    auto col = ShelfColumn::fromJson(*wendrix::json::parse(
        R"({"keys":[1,2],"shares":[0.25,0.75],"mode":"stacked","front":1,"width":{"points":{"_0":300}}})"));
    ASSERT_TRUE(col);
    EXPECT_EQ(col->pin, std::nullopt);
    EXPECT_EQ(col->before, std::nullopt);
    EXPECT_EQ(col->mode, ShelfColumn::Mode::stacked);

    // Each text differs from a readable column in one member, so a refusal points at that member's
    // check.
    for (const char* bad : {
             R"({"keys":[1],"mode":"split","front":0,"width":{"share":{"_0":0.5}}})",                     // no shares
             R"({"keys":[1],"shares":[1],"mode":"side","front":0,"width":{"share":{"_0":0.5}}})",         // bad mode
             R"({"keys":[1],"shares":[1],"mode":"split","front":0.5,"width":{"share":{"_0":0.5}}})",      // front not whole
             R"({"keys":["1"],"shares":[1],"mode":"split","front":0,"width":{"share":{"_0":0.5}}})",      // key not a number
             R"({"keys":[1],"shares":[1],"mode":"split","front":0,"width":{"share":{"_0":0.5}},"pin":"up"})",
         }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ShelfColumn::fromJson(*wendrix::json::parse(bad)));
    }
}

TEST(ShelfModel, WholeStateRoundTrips) {
    ShelfState state;
    ShelfSet set;
    ShelfColumn pinned({1}, ShelfWidth::share(0.25));
    pinned.pin = ShelfPin::left;
    ShelfColumn stack({2, 3}, ShelfWidth::points(640.5), ShelfColumn::Mode::stacked);
    stack.front = 1;
    stack.before = ShelfWidth::share(0.5);
    set.shelves[0] = Shelf({pinned, stack});
    set.shelves[0].focus = 1;
    set.shelves[0].offset = 12.5;
    set.shelves[0].floating = {4};
    // A third has no exact decimal form, so this entry fails if the encoder writes too few digits
    // to read the same double back.
    set.shelves[0].away[5] = {1, ShelfWidth::share(1.0 / 3)};
    set.shelves[0].lastFit = 2;
    set.active = 3;
    state.sets["display-1"] = set;
    state.paused = true;
    for (int k = 1; k <= 5; ++k) state.info[k] = window(k);
    state.info[2].app.reset();
    state.info[3].minSize = wendrix::Size{400, 300.5};
    state.info[4].frame = {-1440, 25.5, 700, 500};

    const std::string text = wendrix::json::encode(state.toJson());
    auto back = ShelfState::fromJson(*wendrix::json::parse(text));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back, state);
    // Encoding the copy again must give the same text, which also holds the member order and
    // number format steady.
    EXPECT_EQ(wendrix::json::encode(back->toJson()), text);

    const Json w = state.info[4].toJson();
    EXPECT_EQ(w["frame"], Json::parse("[[-1440,25.5],[700,500]]"));
}

TEST(ShelfModel, DamagedStatesAreRefused) {
    const Json good = [] {
        ShelfState s;
        s.sets["A"] = ShelfSet();
        s.sets["A"].shelves[0] = Shelf({ShelfColumn({1}, ShelfWidth::share(0.5))});
        s.info[1] = window(1);
        return s.toJson();
    }();
    // Proves the undamaged tree is readable; without this the refusals below could come from a
    // fault in the starting tree.
    ASSERT_TRUE(ShelfState::fromJson(good));

    struct Case { const char* name; std::function<void(Json&)> damage; };
    const std::vector<Case> cases{
        {"eight shelves", [](Json& j) { j["sets"]["A"]["shelves"].erase(0); }},
        {"active out of range", [](Json& j) { j["sets"]["A"]["active"] = 9; }},
        {"window key not decimal", [](Json& j) { j["info"]["x"] = j["info"]["1"]; }},
        {"window without name", [](Json& j) { j["info"]["1"].erase("name"); }},
        {"frame with three numbers", [](Json& j) { j["info"]["1"]["frame"] = Json::parse("[[0,0],[1,2,3]]"); }},
        {"paused missing", [](Json& j) { j.erase("paused"); }},
        {"offset is text", [](Json& j) { j["sets"]["A"]["shelves"][0]["offset"] = "0"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = good;
        c.damage(j);
        EXPECT_FALSE(ShelfState::fromJson(j));
    }
}
