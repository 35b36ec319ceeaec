#include "platform/sim/SimTitleBarClick.h"

#include <gtest/gtest.h>

using platform::SimTitleBarClick;
using platform::TitleBarAction;

// The simulated window manager's own action until a test sets one; a change tells each
// subscriber once, the same action again tells nobody, and a cancelled subscription hears nothing.
TEST(SimTitleBarClick, TellsEachChangeOnceToItsSubscribers) {
    SimTitleBarClick click;
    EXPECT_EQ(click.doubleClick(), TitleBarAction::other);
    int first = 0, second = 0;
    auto a = click.onChanged([&] { ++first; });
    auto b = click.onChanged([&] { ++second; });
    click.set(TitleBarAction::maximize);
    EXPECT_EQ(click.doubleClick(), TitleBarAction::maximize);
    click.set(TitleBarAction::maximize);
    EXPECT_EQ(first, 1);
    b.cancel();
    click.set(TitleBarAction::nothing);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}
