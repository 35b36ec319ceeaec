/*
 * Tests shortcuts from raw key codes and flag words to the text shown to the user. Modifier sets
 * are converted from and to foreign bit masks, shortcuts are read from reserved lists and JSON,
 * and keys get names from tables or typed text. The recording step at the end builds on the same
 * rules: it decides what one key press means while the user picks a shortcut. All cases are plain
 * values, with no keyboard involved.
 */
#include "wendrix/keys/KeyNames.h"
#include "wendrix/keys/Shortcut.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace wendrix;
using M = Shortcut::Modifiers;
using R = Shortcut::Recording;

namespace {
const M all = M::control | M::option | M::shift | M::command;
}

TEST(ShortcutModifiers, ConversionsFollowTheFourRowTable) {
    struct Case {
        M set;
        std::uint32_t mask;
        const char* text;
    };
    // Masks add up bit by bit: 0x1000 + 0x800 + 0x200 + 0x100 = 0x1B00 for all four.
    const Case cases[] = {
        {M(), 0, ""},
        {M::control, 0x1000, "Ctrl"},
        {M::option, 0x800, "Alt"},
        {M::shift, 0x200, "Shift"},
        {M::command, 0x100, "Super"},
        {all, 0x1B00, "Ctrl+Alt+Shift+Super"},
        // Built in another order, still listed Ctrl, Alt, Shift, Super.
        {M::command | M::shift | M::control, 0x1300, "Ctrl+Shift+Super"},
        // A bit outside the four is kept but shown and converted by nobody.
        {M::option | M(16), 0x800, "Alt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.rawValue);
        EXPECT_EQ(c.set.carbonMask(), c.mask);
        EXPECT_EQ(c.set.text(), c.text);
        // The mask has no place for the extra bit 16, so the way back gives the set without it.
        EXPECT_EQ(M::initFromCarbon(c.mask), c.set.removing(M(16)));
    }
}

TEST(ShortcutModifiers, ReadingFlagsIgnoresForeignBits) {
    // Caps lock and the function flag beside command give exactly command.
    EXPECT_EQ(M::initFromEvent(0x100000 | 0x10000 | 0x800000), M::command);
    // The four known flags together give the full set; the low byte is dropped.
    EXPECT_EQ(M::initFromEvent(0x40000 | 0x80000 | 0x20000 | 0x100000 | 0xFF), all);
    EXPECT_EQ(M::initFromEvent(0), M());
    EXPECT_EQ(M::initFromCarbon(0x200), M::shift);
    // Only 0x200 is known here. The cast is needed because shifting a plain int by 40 is
    // undefined.
    EXPECT_EQ(M::initFromCarbon(0x200 | 0x1 | 0x400 | 0x2000 | (std::int64_t{1} << 40)), M::shift);
    // -1 has every bit set, which gives the four modifiers and no stray bits.
    EXPECT_EQ(M::initFromCarbon(-1), all);
}

TEST(Shortcut, FromReservedListSkipsEntriesWithoutAKey) {
    // 65535 marks an entry without a key. 70000 must be refused too, not cut to 16 bits, where it
    // would turn into key 4464.
    EXPECT_FALSE(Shortcut::initFromCarbon(65535, 0x100));
    EXPECT_FALSE(Shortcut::initFromCarbon(70000, 0x100));
    EXPECT_FALSE(Shortcut::initFromCarbon(-1, 0x100));
    EXPECT_EQ(Shortcut::initFromCarbon(65534, 0x100), (Shortcut{65534, M::command}));
    EXPECT_EQ(Shortcut::initFromCarbon(123, 0x1800), (Shortcut{123, M::control | M::option}));
}

TEST(Shortcut, JsonRoundTripsAndRefusesDamage) {
    const Shortcut withExtraBit{0, M::control | M::command | M(16)};
    // Goes through the encoded text rather than just the JSON value, so number formatting and
    // parsing are covered as well.
    const auto back = Shortcut::fromJson(*json::parse(json::encode(withExtraBit.toJson())));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, withExtraBit);
    // The extra bit survives saving and takes part in equality.
    EXPECT_NE(*back, (Shortcut{0, M::control | M::command}));
    // Saved modifiers are the set's own raw bits, not the foreign mask: 11 is control and command
    // (9) plus option (2).
    EXPECT_EQ(json::encode(Shortcut{123, M(11)}.toJson()), R"({"keyCode":123,"modifiers":11})");

    EXPECT_EQ(Shortcut::fromJson(*json::parse(R"({"keyCode":0,"modifiers":9})")), (Shortcut{0, M::control | M::command}));
    // Saved shortcuts may use key code 65535, which the reserved list refuses.
    EXPECT_EQ(Shortcut::fromJson(*json::parse(R"({"keyCode":65535,"modifiers":0})")), (Shortcut{65535, M()}));
    // Each text is valid JSON, so the refusal comes from fromJson and not from the parser. Covered
    // are missing fields, codes outside 16 bits, fractions, wrong types and values that are no
    // object.
    for (const char* bad : {R"({"keyCode":0})", R"({"modifiers":9})", R"({"keyCode":65536,"modifiers":9})",
                            R"({"keyCode":-1,"modifiers":9})", R"({"keyCode":1.5,"modifiers":9})",
                            R"({"keyCode":"1","modifiers":9})", R"({"keyCode":1,"modifiers":9.5})",
                            R"({"keyCode":1,"modifiers":null})", "[1, 9]", "12"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Shortcut::fromJson(*json::parse(bad)));
    }
}

TEST(Shortcut, EqualShortcutsHashAlike) {
    // Entries differing in just the modifiers or just the key code must stay separate, while an
    // equal shortcut built from named modifiers must be found.
    std::unordered_set<Shortcut> set{{123, M(11)}, {123, M(15)}, {124, M(11)}};
    EXPECT_EQ(set.size(), 3u);
    EXPECT_TRUE(set.contains(Shortcut{123, M::control | M::option | M::command}));
    EXPECT_FALSE(set.contains(Shortcut{123, M::control | M::option}));
}

TEST(KeyNames, NamesComeFromTablesThenTypedTextThenAnsi) {
    struct Case {
        std::uint16_t code;
        std::optional<std::string_view> typed;
        const char* name;
    };
    // Fixed names win over typed text, so 122 with "q" stays F1. Typed text is put in upper case,
    // also beyond ASCII, but "ß" stays one letter. Empty text counts as none: key 0 falls back to
    // "A", and key 10, which has no entry, to its number.
    const Case cases[] = {
        {123, std::nullopt, "←"},   {123, "x", "←"},     {49, "  ", "Space"},  {53, std::nullopt, "⎋"},
        {76, std::nullopt, "⌤"},    {121, std::nullopt, "⇟"}, {122, "q", "F1"}, {90, std::nullopt, "F20"},
        {64, std::nullopt, "F17"},  {0, "q", "Q"},       {0, std::nullopt, "A"}, {12, "é", "É"},
        {42, std::nullopt, "\\"},   {50, std::nullopt, "`"}, {23, std::nullopt, "5"}, {200, std::nullopt, "#200"},
        {10, std::nullopt, "#10"}, {0, "", "A"}, {10, "", "#10"}, {27, "ß", "ß"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyNames::name(c.code, c.typed), c.name);
    }
    EXPECT_EQ(KeyNames::functionKeyName(96), "F5");
    EXPECT_FALSE(KeyNames::functionKeyName(123));
    // The loop starts below 54 and ends above 63 to catch a range that is off by one at either
    // end.
    for (std::uint16_t code = 50; code <= 66; ++code) {
        EXPECT_EQ(KeyNames::isModifierKey(code), code >= 54 && code <= 63) << code;
    }
}

TEST(Shortcut, DisplayTextIsTheDesktopsNamesJoinedByPlus) {
    EXPECT_EQ((Shortcut{0, M::control | M::option}.displayText()), "Ctrl+Alt+A");
    EXPECT_EQ((Shortcut{49, M::command}.displayText()), "Super+Space");
    EXPECT_EQ((Shortcut{122, M::shift | M::command}.displayText()), "Shift+Super+F1");
    EXPECT_EQ((Shortcut{0, all}.displayText("q")), "Ctrl+Alt+Shift+Super+Q");
    EXPECT_EQ((Shortcut{123, all}.displayText("x")), "Ctrl+Alt+Shift+Super+←");
}

TEST(Shortcut, UsableNeedsABindingKeyUnlessAFunctionKey) {
    struct Case {
        std::uint16_t code;
        M mods;
        bool usable;
    };
    // Control, option or command makes any of these keys usable; shift alone or an unknown bit
    // does not. Function key 96 needs no modifier at all.
    const Case cases[] = {
        {0, M::shift, false}, {0, M(), false},     {96, M(), true},       {96, M::shift, true},
        {0, M::option, true}, {0, M::control, true}, {0, M::command, true}, {0, M(16), false},
        {53, M(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((Shortcut{c.code, c.mods}.displayText()));
        EXPECT_EQ((Shortcut{c.code, c.mods}.isUsable()), c.usable);
    }
}

TEST(ShortcutRecording, StepDecidesInOrder) {
    struct Case {
        std::uint16_t code;
        M mods;
        bool allowAny;
        R expected;
    };
    // The order of the checks matters. Modifier keys only wait, even when anything is allowed.
    // Next, a bare 53 cancels and a bare 51 or 117 clears, so allowAny can't record these three
    // alone. Any other press is set if it is usable or allowAny is on, and otherwise asks for a
    // modifier. With command held, 53 is an ordinary key and is recorded.
    const Case cases[] = {
        {56, M::command, false, R::waiting()},
        {59, M(), true, R::waiting()},
        {53, M(), false, R::cancel()},
        {53, M(), true, R::cancel()},
        {51, M(), true, R::clear()},
        {117, M(), false, R::clear()},
        {53, M::command, false, R::set({53, M::command})},
        {51, M::control | M::option, false, R::set({51, M::control | M::option})},
        {53, M::shift, false, R::needsModifier()},
        {53, M::shift, true, R::set({53, M::shift})},
        {0, M::shift, false, R::needsModifier()},
        {0, M::shift, true, R::set({0, M::shift})},
        {0, M(), false, R::needsModifier()},
        {0, M(), true, R::set({0, M()})},
        {122, M(), false, R::set({122, M()})},
        {122, M::shift, false, R::set({122, M::shift})},
        {123, all, false, R::set({123, all})},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since many rows share a key code.
        SCOPED_TRACE(testing::Message() << c.code << " " << c.mods << " allowAny " << c.allowAny);
        EXPECT_EQ(R::step(c.code, c.mods, c.allowAny), c.expected);
    }
}
