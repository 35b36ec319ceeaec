/*
 * Checks how pointer settings are read from JSON, edited, written back and used to turn a drag
 * vector into a layout. The decoding tests send text through decodePointer and compare the result
 * with a default-constructed PointerSettings, so a refused member shows up as a default that
 * stayed. Slots live in a map where an absent entry means the slot does nothing; the JSON spells
 * that out as "nothing". The PointerKeys tests cover key sets: a problem stops setKeys from
 * storing them, while notes come back as a list.
 */
#include "fenro/pointer/PointerKeys.h"
#include "fenro/pointer/PointerSettings.h"

#include <gtest/gtest.h>

#include <optional>

namespace fenro {
namespace {

using Json = wendrix::json::Json;
using D = ThrowDirection;
using K = PointerGestureKind;

constexpr ThrowSlot nearSlot(D d) { return {ThrowRing::near, d}; }
constexpr ThrowSlot farSlot(D d) { return {ThrowRing::far, d}; }

// In the JSON below a key set is the sum of its bits: control 1, option 2, shift 4, command 8 and
// fn 16. So 10 is option with command, 13 is control, shift and command, and 31 is all five.
const DragKeys ctrl = DragKeys::control();
const DragKeys opt = DragKeys::option();
const DragKeys shift = DragKeys::shift();
const DragKeys cmdKeys = DragKeys::command();
const DragKeys fn = DragKeys::fn();

// The function returns a value, so it cannot use the ASSERT macros, which return nothing. It
// records a failure with EXPECT and falls back through value_or, so a bad text fails the test
// without dereferencing an empty optional.
PointerSettings decodePointer(const std::string& text) {
    auto json = wendrix::json::parse(text);
    EXPECT_TRUE(json) << text;
    auto s = PointerSettings::fromJson(json.value_or(Json::object()));
    EXPECT_TRUE(s) << text;
    return s.value_or(PointerSettings{});
}

TEST(PointerSettings, DefaultsAndEmptyObject) {
    // An object without members is valid input and must equal the default-constructed value, so
    // the two sources of defaults cannot drift apart.
    const PointerSettings s = decodePointer("{}");
    EXPECT_EQ(s, PointerSettings{});
    EXPECT_FALSE(s.throwOn || s.moveOn || s.resizeOn || s.shortcutsUnderPointer || s.anyOn());
    EXPECT_TRUE(s.showTargets);
    EXPECT_EQ(s.throwKeys, opt | cmdKeys);
    EXPECT_EQ(s.moveKeys, ctrl | cmdKeys);
    EXPECT_EQ(s.resizeKeys, ctrl | shift | cmdKeys);
    // Eight near slots and the four straight far ones have defaults; the far diagonals checked
    // next are the remaining four of the sixteen.
    EXPECT_EQ(s.slots.size(), 12u);
    for (D d : {D::upRight, D::downRight, D::downLeft, D::upLeft}) EXPECT_FALSE(s.layoutForSlot(farSlot(d)));
    EXPECT_EQ(s.commandForSlot(nearSlot(D::up)), Command::full);
    EXPECT_EQ(s.commandForSlot(nearSlot(D::down)), Command::center);
    EXPECT_EQ(s.commandForSlot(farSlot(D::down)), Command::centerThird);
    EXPECT_EQ(s.commandForSlot(farSlot(D::up)), Command::almostFull);

    // Only a root that is not an object makes fromJson return nothing. A bad member inside an
    // object just falls back.
    EXPECT_FALSE(PointerSettings::fromJson(Json::array()));
    EXPECT_FALSE(PointerSettings::fromJson(Json("throwOn")));
}

TEST(PointerSettings, FlagsReadLeniently) {
    // Only JSON booleans count: "yes" and 1 leave their flags at the default, false. showTargets
    // defaults to true, so reading false here proves that the member is really used.
    const PointerSettings s =
        decodePointer(R"({"throwOn":true,"moveOn":"yes","resizeOn":1,"shortcutsUnderPointer":true,"showTargets":false})");
    EXPECT_TRUE(s.throwOn);
    EXPECT_FALSE(s.moveOn);
    EXPECT_FALSE(s.resizeOn);
    EXPECT_TRUE(s.shortcutsUnderPointer);
    EXPECT_FALSE(s.showTargets);
    EXPECT_TRUE(s.anyOn());
}

// A key set needs at least two keys, must be a whole number in range, and must differ from the
// other two sets. A set that is unreadable by itself falls back alone, but a clash resets all
// three.
TEST(PointerSettings, KeySetsFallBackWhenTooFewOutOfRangeOrClashing) {
    struct Case {
        const char* json;
        DragKeys throwKeys, moveKeys, resizeKeys;
    };
    // Supplies the expected value wherever a case should end at a default, so those rows hold even
    // if the default keys change.
    const PointerSettings d;
    // The clash test runs on the sets after fallback. With moveKeys 10 and no throwKeys, move
    // equals the default throw keys, 2 + 8, so even the usable resizeKeys 3 is dropped. In the
    // last row 6, 5 and 3 all differ and all are kept.
    const Case cases[] = {
        {R"({"throwKeys":3})", ctrl | opt, d.moveKeys, d.resizeKeys},
        {R"({"throwKeys":1})", d.throwKeys, d.moveKeys, d.resizeKeys},     // control alone
        {R"({"throwKeys":40})", d.throwKeys, d.moveKeys, d.resizeKeys},    // beyond 31
        {R"({"throwKeys":-3})", d.throwKeys, d.moveKeys, d.resizeKeys},
        {R"({"throwKeys":3.5})", d.throwKeys, d.moveKeys, d.resizeKeys},
        {R"({"throwKeys":"3"})", d.throwKeys, d.moveKeys, d.resizeKeys},
        {R"({"resizeKeys":24})", d.throwKeys, d.moveKeys, cmdKeys | fn},
        // Equal to the default throw keys: all three go back to the defaults.
        {R"({"moveKeys":10,"resizeKeys":3})", d.throwKeys, d.moveKeys, d.resizeKeys},
        {R"({"throwKeys":6,"moveKeys":6,"resizeKeys":5})", d.throwKeys, d.moveKeys, d.resizeKeys},
        {R"({"throwKeys":6,"moveKeys":5,"resizeKeys":3})", opt | shift, ctrl | shift, ctrl | opt},
    };
    for (const Case& c : cases) {
        const PointerSettings s = decodePointer(c.json);
        EXPECT_EQ(s.throwKeys, c.throwKeys) << c.json;
        EXPECT_EQ(s.moveKeys, c.moveKeys) << c.json;
        EXPECT_EQ(s.resizeKeys, c.resizeKeys) << c.json;
    }
}

TEST(PointerSettings, SlotMembersReadOneByOne) {
    // Each member is judged alone, so one bad entry does not cost its neighbours. Refused here are
    // a bare shape, an id with capitals, an id of seven digits, a command that is no throw choice,
    // a name in the wrong case, a number, and a slot key with an unknown ring.
    const PointerSettings s = decodePointer(R"j({"slots":{
        "far.upLeft":"restore",
        "near.up":"nothing",
        "far.upRight":"custom.0a1b2c3d",
        "near.right":"shape.grid(2,1,1,0,1,1)",
        "near.left":"custom.0A1B2C3D",
        "near.down":"custom.0a1b2c3",
        "near.downLeft":"tileAll",
        "near.upLeft":"LeftHalf",
        "near.downRight":7,
        "middle.up":"leftHalf",
        "far.left":"previousDisplay",
        "far.right":"column8th3"}})j");
    // "nothing" is a real value that empties the slot, unlike an unreadable one, which would have
    // left full here.
    EXPECT_FALSE(s.layoutForSlot(nearSlot(D::up)));
    EXPECT_EQ(s.commandForSlot(farSlot(D::upLeft)), Command::restore);
    EXPECT_EQ(s.layoutForSlot(farSlot(D::upRight)), LayoutRef::custom("0a1b2c3d"));
    // A slot holding a custom layout has no command, so nullopt from commandForSlot does not mean
    // that the slot is empty; layoutForSlot tells the two apart.
    EXPECT_EQ(s.commandForSlot(farSlot(D::upRight)), std::nullopt);
    EXPECT_EQ(s.commandForSlot(farSlot(D::left)), Command::previousDisplay);
    EXPECT_EQ(s.commandForSlot(farSlot(D::right)), Command::column8th3);
    // Unreadable members leave the defaults.
    EXPECT_EQ(s.commandForSlot(nearSlot(D::right)), Command::rightHalf);
    EXPECT_EQ(s.commandForSlot(nearSlot(D::left)), Command::leftHalf);
    EXPECT_EQ(s.commandForSlot(nearSlot(D::down)), Command::center);
    EXPECT_EQ(s.commandForSlot(nearSlot(D::downLeft)), Command::bottomLeft);
    EXPECT_EQ(s.commandForSlot(nearSlot(D::upLeft)), Command::topLeft);
    EXPECT_EQ(s.commandForSlot(nearSlot(D::downRight)), Command::bottomRight);

    // A slots member that is not an object is ignored as a whole.
    EXPECT_EQ(decodePointer(R"({"slots":[1,2]})").slots, PointerSettings::defaultSlots());
}

TEST(PointerSettings, EncodingWritesEverySlotAndRoundTrips) {
    // Starts with one far diagonal filled and one near default emptied, so the written form has to
    // carry both kinds of departure from the defaults.
    PointerSettings s = decodePointer(R"({"slots":{"far.upLeft":"restore","near.up":"nothing"}})");
    s.throwOn = true;
    s.showTargets = false;
    s.setSlot(nearSlot(D::down), LayoutRef::custom("0123abcd"));
    const Json j = s.toJson();
    ASSERT_TRUE(j["slots"].is_object());
    // All sixteen slots are written, empty ones included. If empty slots were left out, near.up
    // would read back as its default, full, instead of staying empty.
    EXPECT_EQ(j["slots"].size(), 16u);
    EXPECT_EQ(j["slots"]["near.up"], "nothing");
    EXPECT_EQ(j["slots"]["far.upRight"], "nothing");
    EXPECT_EQ(j["slots"]["far.downRight"], "nothing");
    EXPECT_EQ(j["slots"]["far.downLeft"], "nothing");
    EXPECT_EQ(j["slots"]["far.upLeft"], "restore");
    EXPECT_EQ(j["slots"]["near.down"], "custom.0123abcd");
    // Option 2 plus command 8; the resize keys below are 1 + 4 + 8.
    EXPECT_EQ(j["throwKeys"], 10);
    EXPECT_EQ(j["resizeKeys"], 13);
    EXPECT_EQ(j["showTargets"], false);
    EXPECT_EQ(PointerSettings::fromJson(j), s);
    // Goes through text as well, which catches a value that survives in memory but changes when it
    // is encoded and parsed.
    EXPECT_EQ(PointerSettings::fromJson(wendrix::json::parse(wendrix::json::encode(j)).value()), s);
}

TEST(PointerSettings, SettingSlots) {
    PointerSettings s;
    s.setSlotCommand(nearSlot(D::up), Command::leftHalf);
    EXPECT_EQ(s.commandForSlot(nearSlot(D::up)), Command::leftHalf);
    s.setSlotCommand(nearSlot(D::up), Command::tileAll);  // not a choice
    EXPECT_EQ(s.commandForSlot(nearSlot(D::up)), Command::leftHalf);
    s.setSlotCommand(farSlot(D::upLeft), Command::nextDisplay);
    EXPECT_EQ(s.commandForSlot(farSlot(D::upLeft)), Command::nextDisplay);
    // Passing no command empties the slot; it does not bring back the default.
    s.setSlotCommand(nearSlot(D::up), std::nullopt);
    EXPECT_FALSE(s.layoutForSlot(nearSlot(D::up)));

    // setSlot refuses a bare shape and a command that is not a choice. The slot was emptied just
    // above, so finding it still empty shows that neither was stored.
    s.setSlot(nearSlot(D::up), LayoutRef::shape(LayoutShape::grid({2, 1, 0, 0, 1, 1})));
    EXPECT_FALSE(s.layoutForSlot(nearSlot(D::up)));
    s.setSlot(nearSlot(D::up), LayoutRef::command(Command::cascadeAll));
    EXPECT_FALSE(s.layoutForSlot(nearSlot(D::up)));
    s.setSlot(nearSlot(D::up), LayoutRef::custom("0a1b2c3d"));
    // The same layout sits in two slots and a different one in a third, to show that forgetCustom
    // clears each slot naming the id and leaves other ids alone.
    s.setSlot(farSlot(D::down), LayoutRef::custom("0a1b2c3d"));
    s.setSlot(farSlot(D::up), LayoutRef::custom("99999999"));
    EXPECT_EQ(s.layoutForSlot(nearSlot(D::up)), LayoutRef::custom("0a1b2c3d"));

    s.forgetCustom("0a1b2c3d");
    EXPECT_FALSE(s.layoutForSlot(nearSlot(D::up)));
    EXPECT_FALSE(s.layoutForSlot(farSlot(D::down)));
    EXPECT_EQ(s.layoutForSlot(farSlot(D::up)), LayoutRef::custom("99999999"));

    // Resetting replaces the whole map, so the remaining custom slot goes and the emptied defaults
    // return.
    s.resetSlots();
    EXPECT_EQ(s.slots, PointerSettings::defaultSlots());
}

TEST(PointerSettings, LiveSlotsDropReferencesToMissingLayouts) {
    PointerSettings s;
    s.setSlot(nearSlot(D::up), LayoutRef::custom("0a1b2c3d"));
    s.setSlot(farSlot(D::upLeft), LayoutRef::custom("11112222"));
    // Written straight into the map because setSlot would refuse a shape.
    s.slots.insert_or_assign(farSlot(D::upRight), LayoutRef::shape(LayoutShape::grid({2, 1, 0, 0, 1, 1})));
    // Only 11112222 exists, so the reference to 0a1b2c3d in near.up has no layout behind it.
    const std::vector<CustomLayout> customs{
        {"11112222", "Mine", LayoutShape::grid({3, 1, 0, 0, 1, 1}), std::nullopt}};
    const auto live = s.liveSlots(customs);
    EXPECT_FALSE(live.contains(nearSlot(D::up)));
    EXPECT_EQ(live.at(farSlot(D::upLeft)), LayoutRef::custom("11112222"));
    EXPECT_TRUE(live.contains(farSlot(D::upRight)));  // shapes stay
    // The map holds 12 defaults, one of them overwritten, plus two far diagonals, which makes 14.
    // Dropping near.up leaves 13, and s itself keeps its entry.
    EXPECT_EQ(live.size(), s.slots.size() - 1);
}

TEST(PointerSettings, SlotForVector) {
    PointerSettings s;
    // A length of 30 lies past the dead zone of 28 and short of the far ring at 140. The slot and
    // its layout are returned together.
    EXPECT_EQ(s.slotForVector(30, 0), std::make_pair(nearSlot(D::right), LayoutRef::command(Command::rightHalf)));
    EXPECT_EQ(s.slotForVector(10, 0), std::nullopt);         // inside the dead zone
    // The vector is about 283 long and does pick a slot, but a slot without a layout gives
    // nothing, just as the dead zone does.
    EXPECT_EQ(s.slotForVector(200, -200), std::nullopt);     // far upRight is empty by default
}

TEST(PointerKeys, Problems) {
    PointerSettings s;
    struct Case {
        DragKeys keys;
        K kind;
        std::optional<PointerKeys::Problem> expected;
    };
    // The count of known keys is tested before any clash. For 32 | 1 only control counts, so one
    // key remains. A gesture is not compared with itself, which lets a caller set the keys it
    // already has.
    const Case cases[] = {
        {ctrl, K::move, PointerKeys::Problem::tooFew()},  // too few even though it is nobody's
        {DragKeys{}, K::throwing, PointerKeys::Problem::tooFew()},
        {DragKeys{32 | 1}, K::throwing, PointerKeys::Problem::tooFew()},  // unknown bits do not count
        {opt | cmdKeys, K::move, PointerKeys::Problem::sameAs(K::throwing)},
        {opt | cmdKeys, K::throwing, std::nullopt},  // its own keys
        {ctrl | cmdKeys, K::throwing, PointerKeys::Problem::sameAs(K::move)},
        {ctrl | shift | cmdKeys, K::move, PointerKeys::Problem::sameAs(K::resize)},
        {ctrl | opt, K::resize, std::nullopt},
        {ctrl | fn, K::throwing, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PointerKeys::problem(c.keys, c.kind, s), c.expected) << c.keys.raw;

    // Resize compares with throwing, then move.
    EXPECT_EQ(s.setKeys(K::resize, ctrl | cmdKeys), PointerKeys::Problem::sameAs(K::move));
    // A refused set leaves the stored keys as they were; setKeys stores only when it returns no
    // problem.
    EXPECT_EQ(s.resizeKeys, ctrl | shift | cmdKeys);
    EXPECT_EQ(s.setKeys(K::resize, ctrl), PointerKeys::Problem::tooFew());
    EXPECT_EQ(s.setKeys(K::resize, opt | shift), std::nullopt);
    EXPECT_EQ(s.keysFor(K::resize), opt | shift);
}

TEST(PointerKeys, Notes) {
    using N = PointerKeys::Note;
    using M = wendrix::Shortcut::Modifiers;
    // One shortcut uses control with option, the other option with command. Only their modifiers
    // matter to the notes.
    const std::vector<wendrix::Shortcut> shortcuts{
        {0, M::control | M::option},
        {1, M::option | M::command},
    };
    struct Case {
        DragKeys keys;
        bool screenReader;
        std::vector<N> expected;
    };
    // The expected order is fixed: shortcuts, then screenReader, then fnControl. The screen reader
    // note needs control and option among the keys and tolerates extra ones, whereas the shortcut
    // note needs the exact modifier set.
    const Case cases[] = {
        {ctrl | opt, true, {N::shortcuts, N::screenReader}},
        {ctrl | opt, false, {N::shortcuts}},
        {ctrl | opt | shift, true, {N::screenReader}},  // extra keys: no shortcut matches exactly
        {opt | cmdKeys, false, {N::shortcuts}},
        {fn | ctrl, false, {N::fnControl}},
        {fn | ctrl | opt, true, {N::screenReader, N::fnControl}},  // fn never matches a shortcut
        {shift | cmdKeys, true, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PointerKeys::notes(c.keys, shortcuts, c.screenReader), c.expected) << c.keys.raw;
}

} // namespace
} // namespace fenro
