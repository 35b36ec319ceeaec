/*
 * Covers the drag settings from JSON to the action chosen for a zone, and back. Decoding is
 * lenient inside the object: a bad value falls back to its default or is brought into range, while
 * a bad top level fails outright. Zone actions live in a wide map that starts from defaults and a
 * portrait map that holds just the differences. The rules on which action a zone may hold apply
 * both when decoding and when setting an action in code.
 */
#include "fenro/drag/DragKeys.h"
#include "fenro/drag/DragSettings.h"
#include "fenro/drag/ZoneAction.h"
#include "fenro/triggers/Triggers.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using Json = wendrix::json::Json;

// Reports text that the settings refuse and then carries on with defaults, so the caller's own
// checks still run. Tests of refused input call fromJson directly instead.
DragSettings decode(const char* text) {
    auto json = wendrix::json::parse(text);
    EXPECT_TRUE(json) << text;
    auto s = DragSettings::fromJson(*json);
    EXPECT_TRUE(s) << text;
    return s.value_or(DragSettings{});
}

TEST(ZoneAction, ParsesTextForms) {
    struct Case {
        const char* text;
        std::optional<ZoneAction> expected;
    };
    // After "along." there must be the exact name of a division, so the bare prefix and "fifths"
    // both fail. Other texts must be "nothing" or a command that places a window; being a known
    // command is not enough.
    const Case cases[] = {
        {"nothing", ZoneAction::nothing()},
        {"along.thirds", ZoneAction::divided(Along::thirds)},
        {"along.eighths", ZoneAction::divided(Along::eighths)},
        {"center", ZoneAction::run(Command::center)},
        {"leftHalf", ZoneAction::run(Command::leftHalf)},
        {"along.", std::nullopt},
        {"along.fifths", std::nullopt},
        {"nextDisplay", std::nullopt},  // not a placing command
        {"tileAll", std::nullopt},
        {"Nothing", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneAction::fromText(c.text), c.expected) << c.text;
        // Writing is checked from the expected action, not the parsed one, so a parsing mistake
        // can't hide a writing mistake.
        if (c.expected) {
            EXPECT_EQ(c.expected->text(), c.text);
        }
    }
}

TEST(ZoneAction, DecodingAloneFailsWithTheText) {
    std::string error;
    EXPECT_FALSE(ZoneAction::fromJson(Json("along.fifths"), &error));
    EXPECT_EQ(error, "no zone action along.fifths");
    // A number is refused just like an unknown text. The next call leaves the error argument out,
    // which is allowed.
    EXPECT_FALSE(ZoneAction::fromJson(Json(3), &error));
    EXPECT_EQ(ZoneAction::fromJson(Json("along.sixths")), ZoneAction::divided(Along::sixths));
}

TEST(DragKeys, FromEventFlagsAndTheirNames) {
    // The caps lock bit must vanish: were it kept, the comparison with control and command below
    // would fail while caps lock is on.
    const DragKeys keys = DragKeys::fromEventFlags(0x40000 | 0x100000 | 0x10000 /* caps lock: ignored */);
    EXPECT_EQ(keys, DragKeys::control() | DragKeys::command());
    EXPECT_EQ(keys.text(), "Ctrl+Super");
    // With each flag bit set, just the five known keys survive, one bit apiece: 1 + 2 + 4 + 8 + 16
    // = 31. The names come out in a fixed order.
    EXPECT_EQ(DragKeys::fromEventFlags(0xFFFFFFFF).raw, 31);
    EXPECT_EQ(DragKeys::fromEventFlags(0xFFFFFFFF).text(), "Ctrl+Alt+Shift+Super+Fn");
    EXPECT_EQ(DragKeys{}.text(), "");

    // 24 is 16 + 8, the bits of the fn and command keys together. The stored form is this plain
    // integer, so text and fractions are refused below.
    EXPECT_EQ(DragKeys::fromJson(DragKeys{24}.toJson()), DragKeys::command() | DragKeys::fn());
    EXPECT_FALSE(DragKeys::fromJson(Json("8")));
    EXPECT_FALSE(DragKeys::fromJson(Json(2.5)));
}

TEST(DragSettings, EmptyObjectGivesDefaults) {
    const DragSettings s = decode("{}");
    EXPECT_EQ(s, DragSettings{});
    EXPECT_EQ(s.zones, DragSettings::defaultZones());
    EXPECT_EQ(s.zones.size(), 12u);
    // The portrait map has no defaults of its own; a zone missing from it takes the wide map's
    // action.
    EXPECT_TRUE(s.portraitZones.isEmpty());
    // Missing keys are filled in, but a top level that is not an object gives no settings at all.
    EXPECT_FALSE(DragSettings::fromJson(Json::array()));
    EXPECT_FALSE(DragSettings::fromJson(Json("on")));
}

TEST(DragSettings, IntegersAreBroughtIntoRange) {
    // Integers outside a range go to its nearer end: depths 0 and 99 become 2 and 40, and a corner
    // size of 5 becomes 8. A value of the wrong kind takes the default instead, as 2.5 does.
    const DragSettings s = decode(R"({"depthTop":0,"depthLeft":99,"depthBottom":2.5,"cornerSize":5,"nearCorner":-3,
                                      "early":41,"fill":50,"keys":64})");
    EXPECT_EQ(s.depthTop, 2);
    EXPECT_EQ(s.depthLeft, 40);
    EXPECT_EQ(s.depthBottom, 5);  // not an integer: the default
    EXPECT_EQ(s.depthRight, 5);
    EXPECT_EQ(s.cornerSize, 8);
    EXPECT_EQ(s.nearCorner, 0);
    EXPECT_EQ(s.early, 40);
    EXPECT_EQ(s.fill, 30);
    // 64 is clamped to 31, which means all five keys. Masking off the unknown bits would have
    // given 0, meaning no keys.
    EXPECT_EQ(s.keys.raw, 31);
}

TEST(DragSettings, UnreadableBoolsTakeTheirDefaults) {
    // Nothing is converted to a bool: "yes" does not switch dragging on and 0 does not switch the
    // border off. A readable value beside unreadable ones still counts.
    const DragSettings s = decode(R"({"haptic":"no","on":"yes","border":0,"topNoGap":true})");
    EXPECT_TRUE(s.haptic);
    EXPECT_FALSE(s.on);
    EXPECT_TRUE(s.border);
    EXPECT_TRUE(s.topNoGap);
}

TEST(DragSettings, ZoneEntriesAreFilteredAndLaidOverTheDefaults) {
    // Just "left" and the portrait "bottom" survive. A corner or a half-edge part such as
    // leftUpper can't be divided along, nextDisplay places nothing, "middle" is no zone and
    // "fifths" is no division.
    const DragSettings s = decode(R"({"zones":{"left":"rightHalf","topLeft":"along.thirds","top":"nextDisplay",
                                               "middle":"full","right":"along.fifths"},
                                      "portraitZones":{"bottom":"along.sixths","leftUpper":"along.thirds"}})");
    // A dropped entry leaves the default for its zone in place, so the result differs from the
    // default table in one zone.
    ZoneMap expected = DragSettings::defaultZones();
    expected.set(Zone::left, ZoneAction::run(Command::rightHalf));
    EXPECT_EQ(s.zones, expected);

    ZoneMap portrait;
    portrait.set(Zone::bottom, ZoneAction::divided(Along::sixths));  // no defaults added
    EXPECT_EQ(s.portraitZones, portrait);
}

TEST(DragSettings, ZoneMapsThatAreNotObjectsOfTextsGiveNoEntries) {
    EXPECT_EQ(decode(R"({"zones":7})").zones, DragSettings::defaultZones());
    // One value that is not text voids the whole map, including the valid "left" entry. This is
    // stricter than for an unknown text, which loses its own entry alone.
    EXPECT_EQ(decode(R"({"zones":{"left":"rightHalf","right":3}})").zones, DragSettings::defaultZones());
    EXPECT_TRUE(decode(R"({"portraitZones":["left"]})").portraitZones.isEmpty());
}

TEST(DragSettings, EncodingRoundTrips) {
    // The values chosen lie within their ranges, so decoding must hand them back unchanged.
    DragSettings s;
    s.on = true;
    s.depthTop = 12;
    s.keys = DragKeys::command() | DragKeys::fn();
    s.fill = 0;
    s.setAction(Zone::bottom, ZoneAction::divided(Along::eighths), false);
    s.setAction(Zone::topLeft, ZoneAction::nothing(), false);
    s.setAction(Zone::left, ZoneAction::run(Command::topThird), true);

    const Json json = s.toJson();
    EXPECT_EQ(json["zones"]["bottom"], "along.eighths");
    EXPECT_EQ(json["zones"]["topLeft"], "nothing");
    // Just the overrides are written for portrait, so later changes to the wide map still reach
    // the other zones of tall displays.
    EXPECT_EQ(json["portraitZones"], (Json{{"left", "topThird"}}));
    EXPECT_EQ(json["keys"], 24);
    EXPECT_EQ(DragSettings::fromJson(json), s);
    // Going through text as well catches values that survive as a Json object but not as encoded
    // characters.
    EXPECT_EQ(DragSettings::fromJson(*wendrix::json::parse(wendrix::json::encode(json))), s);
}

TEST(DragSettings, PortraitActionsFollowTheWideMap) {
    DragSettings s;
    // Full is already the wide action for the top zone, so nothing is stored and the zone keeps
    // following the wide map.
    s.setAction(Zone::top, ZoneAction::run(Command::full), true);
    EXPECT_FALSE(s.hasPortraitAction(Zone::top));

    s.setAction(Zone::top, ZoneAction::run(Command::leftHalf), true);
    EXPECT_TRUE(s.hasPortraitAction(Zone::top));
    EXPECT_EQ(s.action(Zone::top, true), ZoneAction::run(Command::leftHalf));
    EXPECT_EQ(s.action(Zone::top, false), ZoneAction::run(Command::full));

    // Setting the tall action back to the wide one removes the override.
    s.setAction(Zone::top, ZoneAction::run(Command::full), true);
    EXPECT_FALSE(s.hasPortraitAction(Zone::top));

    s.setAction(Zone::left, ZoneAction::nothing(), true);
    s.clearPortraitAction(Zone::left);
    EXPECT_FALSE(s.hasPortraitAction(Zone::left));

    // A wide map missing a zone falls back to the default table.
    s.zones.erase(Zone::right);
    EXPECT_EQ(s.action(Zone::right, false), ZoneAction::run(Command::rightHalf));
    // The comparison uses the same fallback: with no wide entry, the default rightHalf counts as
    // the wide action, so no override is stored.
    s.setAction(Zone::right, ZoneAction::run(Command::rightHalf), true);
    EXPECT_FALSE(s.hasPortraitAction(Zone::right));

    // The wide bottom zone is divided into thirds by default, so this is a real override and
    // resetZones has something to clear.
    s.setAction(Zone::bottom, ZoneAction::run(Command::bottomHalf), true);
    s.resetZones();
    EXPECT_EQ(s.zones, DragSettings::defaultZones());
    EXPECT_TRUE(s.portraitZones.isEmpty());
}

// A refused action changes nothing and raises no error, so comparing against fresh settings shows
// that neither map was touched.
TEST(DragSettings, ActionsNotAllowedForAZoneAreIgnored) {
    DragSettings s;
    s.setAction(Zone::topLeft, ZoneAction::divided(Along::thirds), false);
    s.setAction(Zone::leftUpper, ZoneAction::divided(Along::sixths), true);
    s.setAction(Zone::left, ZoneAction::run(Command::tileAll), false);
    EXPECT_EQ(s, DragSettings{});
}

TEST(DragSettings, AllowedActions) {
    const auto edge = DragSettings::allowedActions(Zone::bottom);
    const auto corner = DragSettings::allowedActions(Zone::topRight);
    const auto placing = Triggers::placingCommands().size();
    // An edge offers four divisions, then nothing, then the placing commands; a corner lacks the
    // divisions. The size checks are ASSERTs because the indexing below relies on them.
    ASSERT_EQ(edge.size(), 5 + placing);
    ASSERT_EQ(corner.size(), 1 + placing);
    EXPECT_EQ(edge[0], ZoneAction::divided(Along::thirds));
    EXPECT_EQ(edge[3], ZoneAction::divided(Along::eighths));
    EXPECT_EQ(edge[4], ZoneAction::nothing());
    EXPECT_EQ(edge[5], ZoneAction::run(Command::leftHalf));
    EXPECT_EQ(corner[0], ZoneAction::nothing());
    for (const ZoneAction& a : corner) EXPECT_NE(a.kind(), ZoneAction::Kind::along);
    EXPECT_TRUE(DragSettings::runningProblemApps({"org.example.editor"}).empty());
}

} // namespace
} // namespace fenro
