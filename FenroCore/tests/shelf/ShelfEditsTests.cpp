/*
 * Checks the edits behind the shelf settings: displays, reset and its undo, swipe keys, width
 * steps and application rules. Most of them change a ShelfSettings or a step list in place, while
 * undoneReset and toggledSwipeKeys return a new value. The limits are tested at their edges: at
 * least one swipe key, at least two width steps, and no more than mostRules rules.
 */
#include "fenro/shelf/ShelfEdits.h"

#include "fenro/commands/FractionSteps.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using Mods = wendrix::Shortcut::Modifiers;

TEST(ShelfEdits, DisplaysTurnOnAtTheEndAndOffEverywhere) {
    ShelfSettings s;
    s.displays = {"a", "b", "a"};
    // Turning on a display that is already listed, even twice, leaves one entry at the end: a, b,
    // a becomes b, a.
    ShelfEdits::display(s, "a", true);
    EXPECT_EQ(s.displays, (std::vector<std::string>{"b", "a"}));
    ShelfEdits::display(s, "b", false);
    EXPECT_EQ(s.displays, std::vector<std::string>{"a"});
    ShelfEdits::offEverywhere(s);
    EXPECT_TRUE(s.displays.empty());
}

TEST(ShelfEdits, ResetKeepsDisplaysAndRulesAndItsUndoKeepsLaterOnes) {
    ShelfSettings s;
    s.displays = {"main"};
    ASSERT_TRUE(ShelfEdits::addRule(s, "org.a", "A"));
    s.dim = 40;
    s.menuCount = true;
    s.widthSteps = {Fraction::third, Fraction::half};
    // The copy must be taken before the reset, because undoneReset reads the old options from it.
    const ShelfSettings saved = s;
    ShelfEdits::reset(s);
    ShelfSettings expected;
    expected.displays = {"main"};
    expected.rules = saved.rules;
    EXPECT_EQ(s, expected);

    // A display turned on and a rule added after the reset outlive its undo.
    ShelfEdits::display(s, "side", true);
    ShelfEdits::addRule(s, "org.b", "B");
    // Options come from the saved settings, displays and rules from the current ones. That is why
    // dim returns to 40 while "side" and the second rule remain.
    const ShelfSettings undone = ShelfEdits::undoneReset(saved, s);
    EXPECT_EQ(undone.dim, 40);
    EXPECT_TRUE(undone.menuCount);
    EXPECT_EQ(undone.widthSteps, saved.widthSteps);
    EXPECT_EQ(undone.displays, (std::vector<std::string>{"main", "side"}));
    EXPECT_EQ(undone.rules.size(), 2u);
}

TEST(ShelfEdits, TheLastSwipeKeyStays) {
    struct Case {
        Mods keys, pressed;
        // nullopt means the press is refused, because it would leave no key to swipe with.
        std::optional<Mods> result;
    } cases[] = {
        {Mods::control, Mods::control, std::nullopt},
        {Mods::control, Mods::shift, Mods::control | Mods::shift},
        {Mods::control | Mods::option, Mods::option, Mods::control},
    };
    for (const auto& c : cases) EXPECT_EQ(ShelfEdits::toggledSwipeKeys(c.keys, c.pressed), c.result) << c.keys.rawValue;
}

TEST(ShelfEdits, WidthStepsKeepTwoAndTheirOwnOrder) {
    std::vector<Fraction> steps{Fraction::threeQuarters, Fraction::quarter};
    // true takes the step out and false puts it in. With two steps left the removal is refused and
    // even their unsorted order stays.
    FractionSteps::toggle(steps, true, Fraction::quarter);
    EXPECT_EQ(steps, (std::vector<Fraction>{Fraction::threeQuarters, Fraction::quarter})) << "two stay";
    FractionSteps::toggle(steps, false, Fraction::half);
    // Adding a step also sorts the list from narrow to wide.
    EXPECT_EQ(steps, (std::vector<Fraction>{Fraction::quarter, Fraction::half, Fraction::threeQuarters}));
    FractionSteps::toggle(steps, false, Fraction::half);
    EXPECT_EQ(steps.size(), 3u) << "no repeats";
    FractionSteps::toggle(steps, true, Fraction::half);
    EXPECT_EQ(steps, (std::vector<Fraction>{Fraction::quarter, Fraction::threeQuarters}));
}

TEST(ShelfEdits, RulesAreUniqueAtMostFortyChangedAndRemoved) {
    ShelfSettings s;
    // 38 rules leave room for two more under the limit of forty.
    for (int i = 0; i < 38; ++i) ASSERT_TRUE(ShelfEdits::addRule(s, "org.app" + std::to_string(i), "App"));
    ShelfEdits::changeRule(s, "org.app0", [](ShelfRule& r) { r.width = Fraction::third; });
    EXPECT_FALSE(ShelfEdits::addRule(s, "org.app0", "Again")) << "a listed application";
    EXPECT_EQ(s.rules[0].width, Fraction::third) << "its options stay";
    int added = 0;
    // addRule returns a bool, so the sum counts successes: x1 and x2 fit, and the other three are
    // turned away.
    for (const char* id : {"org.x1", "org.x2", "org.x3", "org.x4", "org.x5"}) added += ShelfEdits::addRule(s, id, "X");
    EXPECT_EQ(added, 2);
    EXPECT_EQ(s.rules.size(), ShelfSettings::mostRules);
    EXPECT_TRUE(s.rules.back().floats);
    EXPECT_EQ(s.rules.back().width, std::nullopt);
    EXPECT_EQ(s.rules.back().opensAt, std::nullopt);

    // Pushes a duplicate past addRule, which would refuse it. Of the 41 rules, removing the id
    // takes both copies and leaves 39.
    s.rules.push_back(s.rules[1]);
    ShelfEdits::removeRule(s, "org.app1");
    EXPECT_EQ(s.rules.size(), ShelfSettings::mostRules - 1) << "every rule of the id";
    EXPECT_EQ(s.rules[1].appId, "org.app2") << "the others keep their order";
    // An id without a rule must change nothing and add nothing. New rules float, so a callback run
    // on the wrong rule would show below.
    ShelfEdits::changeRule(s, "org.gone", [](ShelfRule& r) { r.floats = false; });
    EXPECT_TRUE(std::all_of(s.rules.begin(), s.rules.end(), [](const ShelfRule& r) { return r.floats; }));
}

} // namespace
} // namespace fenro
