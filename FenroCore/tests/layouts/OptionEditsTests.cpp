/*
 * Checks the edits that a settings view makes to layout options, each changing an options value in
 * place. Edits bring numbers into range and leave unrelated settings alone. Where a name appears
 * both with and without a value, the first form writes and the second reads, with a fallback if
 * nothing is stored. Resetting and undoing treat the side application apart from all other
 * options.
 */
#include "fenro/layouts/OptionEdits.h"

#include <gtest/gtest.h>

#include <vector>

namespace fenro {
namespace {

using F = Fraction;

// The caller passes whether the chip is shown as lit, and that decides between removing and
// adding. Adding also sorts the list and drops repeats, while removing leaves the order of the
// rest untouched.
TEST(OptionEdits, CycleSizeChipsKeepTwoSizesAndTheFractionsOrder) {
    struct Case {
        std::vector<F> before;
        F clicked;
        bool lit;
        std::vector<F> after;
    };
    const std::vector<Case> cases{
        // A lit chip with only two sizes listed stays.
        {{F::half, F::third}, F::half, true, {F::half, F::third}},
        // With three it comes off, the others keeping their order.
        {{F::half, F::twoThirds, F::third}, F::half, true, {F::twoThirds, F::third}},
        // Every copy goes.
        {{F::half, F::third, F::half}, F::half, true, {F::third}},
        // An unlit chip goes in, and the list takes the fractions' own order.
        {{F::twoThirds, F::half}, F::quarter, false, {F::quarter, F::half, F::twoThirds}},
        {{F::threeQuarters, F::third}, F::half, false, {F::third, F::half, F::threeQuarters}},
        // Repeats already stored fold into one.
        {{F::half, F::half}, F::third, false, {F::third, F::half}},
    };
    for (const Case& c : cases) {
        // Every case starts from fresh options, so no list carries over into the next.
        Options options;
        options.cycleSizes = c.before;
        OptionEdits::toggleCycleSize(options, c.clicked, c.lit);
        EXPECT_EQ(options.cycleSizes, c.after) << rawValue(c.clicked) << (c.lit ? " lit" : " unlit");
    }
}

TEST(OptionEdits, TheNotchGapStartsAsTheTopGapAndStaysInRange) {
    Options options;
    options.edgeTop = 12;
    // Switching on copies the top gap, so the layout doesn't jump until a value of its own is set.
    OptionEdits::notchTopOn(options, true);
    EXPECT_EQ(options.notchTop, 12);
    OptionEdits::notchTop(options, 30);
    EXPECT_EQ(options.notchTop, 30);
    OptionEdits::notchTop(options, 900);
    EXPECT_EQ(options.notchTop, 200);
    OptionEdits::notchTopOn(options, false);
    // Off is stored as no value, not as 0, because 0 is a valid gap of its own.
    EXPECT_EQ(options.notchTop, std::nullopt);
    EXPECT_EQ(options.edgeTop, 12);
}

// Each edit changes one share and keeps the other, so the entry goes from 60/50 to 60/35. A share
// of 5 is raised to 10.
TEST(OptionEdits, SplitSharesAreKeptPerDisplaySizeAndEvenOnesLeaveNoEntry) {
    Options options;
    OptionEdits::splitAcross(options, 60, 1440, 900);
    EXPECT_EQ(options.split(1440, 900), (Options::Split{60, 50}));
    OptionEdits::splitDown(options, 35, 1440.4, 900.9);
    EXPECT_EQ(options.split(1440, 900), (Options::Split{60, 35})) << "a size is its whole points";
    EXPECT_EQ(options.split(1920, 1080), (Options::Split{50, 50}));
    OptionEdits::splitAcross(options, 5, 1440, 900);
    EXPECT_EQ(options.split(1440, 900).across, 10);

    // After this call the entry is still 50/35. Only the next one makes both shares even, and the
    // entry is then removed instead of being stored as 50/50.
    OptionEdits::splitAcross(options, 50, 1440, 900);
    OptionEdits::splitDown(options, 50, 1440, 900);
    EXPECT_TRUE(options.splits.empty());
}

// The side application is left out of the comparison with the defaults, and neither a reset nor
// its undo touches it.
TEST(OptionEdits, TheResetKeepsTheSideAppAndItsUndoKeepsTheOneInForceThen) {
    Options options;
    options.sideApp = SideApp{"org.example.notes", "Notes", true, 500, false, true};
    EXPECT_TRUE(OptionEdits::layoutIsDefault(options)) << "only the side application differs";
    options.gap = 8;
    options.setSplit(60, 40, 1440, 900);
    EXPECT_FALSE(OptionEdits::layoutIsDefault(options));

    // The undo needs a copy taken before the reset, since the reset overwrites the options in
    // place.
    const Options saved = options;
    OptionEdits::resetLayoutOptions(options);
    EXPECT_TRUE(OptionEdits::layoutIsDefault(options));
    EXPECT_EQ(options.gap, 0);
    EXPECT_TRUE(options.splits.empty());
    EXPECT_EQ(options.sideApp, saved.sideApp);

    // A side application chosen between the reset and its undo survives the undo.
    options.sideApp = SideApp{"org.example.mail", "Mail", false, 30, true, true};
    const auto chosen = options.sideApp;
    // Everything comes back from the copy except the side application, which is kept as it is now,
    // even when it is now absent.
    OptionEdits::undoLayoutReset(options, saved);
    EXPECT_EQ(options.gap, 8);
    EXPECT_EQ(options.split(1440, 900), (Options::Split{60, 40}));
    EXPECT_EQ(options.sideApp, chosen);

    options.sideApp.reset();
    OptionEdits::undoLayoutReset(options, saved);
    EXPECT_EQ(options.sideApp, std::nullopt) << "one forgotten since stays forgotten";
}

TEST(OptionEdits, SideAppEditsNeedASideAppAndReadTheirFallbacks) {
    Options options;
    OptionEdits::sideRight(options, true);
    OptionEdits::sideOn(options, true);
    OptionEdits::sideWidth(options, 600);
    OptionEdits::sideAppUnit(options, true);
    // Comparing the whole value shows that the four edits neither created a side application nor
    // changed another option.
    EXPECT_EQ(options, Options{}) << "nothing to edit";
    EXPECT_FALSE(OptionEdits::sideRight(options));
    EXPECT_FALSE(OptionEdits::sideOn(options));
    EXPECT_EQ(OptionEdits::sideWidth(options), 400);
    EXPECT_FALSE(OptionEdits::sidePercent(options));

    options.sideApp = SideApp{"org.example.notes", "Notes", false, 400, false, false};
    OptionEdits::sideRight(options, true);
    OptionEdits::sideOn(options, true);
    OptionEdits::sideWidth(options, 600);
    // After the two names, the fields are the right side, the width, whether it is a percentage,
    // and whether it is on.
    EXPECT_EQ(*options.sideApp, (SideApp{"org.example.notes", "Notes", true, 600, false, true}));

    // The lit unit again keeps the width; another unit starts it afresh.
    OptionEdits::sideAppUnit(options, false);
    EXPECT_EQ(options.sideApp->width, 600);
    // A width in points makes no sense as a percentage, so changing the unit doesn't convert 600
    // but starts at 30, and going back starts at 400.
    OptionEdits::sideAppUnit(options, true);
    EXPECT_EQ(options.sideApp->width, 30);
    EXPECT_TRUE(options.sideApp->percent);
    OptionEdits::sideWidth(options, 80);
    EXPECT_EQ(options.sideApp->width, 50) << "a percentage stays within 15 to 50";
    OptionEdits::sideAppUnit(options, false);
    EXPECT_EQ(options.sideApp->width, 400);

    OptionEdits::forgetSideApp(options);
    EXPECT_EQ(options.sideApp, std::nullopt);
}

} // namespace
} // namespace fenro
