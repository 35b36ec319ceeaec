/*
 * Checks how a change in a permission is noticed. A watch compares successive checks in memory,
 * while the grant memory keeps a mark in a defaults store, so its calls depend on the ones before
 * them. The list of buttons depends on a single flag.
 */
#include "wendrix/onboarding/GrantButton.h"
#include "wendrix/onboarding/GrantMemory.h"
#include "wendrix/onboarding/GrantWatch.h"
#include "wendrix/store/MemoryDefaults.h"

#include <gtest/gtest.h>

#include <map>

using namespace wendrix;

TEST(GrantWatch, ReportsChangesAfterTheFirstCheck) {
    GrantWatch watch;
    using C = GrantWatch::Change;
    // The first check only sets the baseline, even when it is already granted; a repeated answer
    // reports nothing.
    const std::pair<bool, std::optional<C>> steps[] = {{true, std::nullopt}, {false, C::lost}, {false, std::nullopt}, {true, C::landed}};
    for (const auto& [granted, expected] : steps) EXPECT_EQ(watch.update(granted), expected);
}

TEST(GrantMemory, ReportsALossOnce) {
    MemoryDefaults defaults;
    EXPECT_FALSE(GrantMemory::lostSinceSeen("accessibility", false, defaults));
    // A refusal with no earlier grant leaves no mark, so there is nothing to lose later.
    GrantMemory::record("accessibility", false, defaults);
    EXPECT_FALSE(defaults.value("grant.accessibility.seen"));
    GrantMemory::record("accessibility", true, defaults);
    EXPECT_EQ(defaults.value("grant.accessibility.seen"), json::Json(true));
    EXPECT_TRUE(GrantMemory::lostSinceSeen("accessibility", false, defaults));
    EXPECT_FALSE(GrantMemory::lostSinceSeen("accessibility", false, defaults));
    EXPECT_FALSE(GrantMemory::lostSinceSeen("accessibility", true, defaults)); // granted again: noted
    EXPECT_TRUE(GrantMemory::lostSinceSeen("accessibility", false, defaults));
}

TEST(GrantButton, Lists) {
    EXPECT_EQ(grantButtons(true), std::vector<GrantButton>({GrantButton::quitAndReopen}));
    EXPECT_EQ(grantButtons(false), std::vector<GrantButton>({GrantButton::quitAndReopen, GrantButton::openSettings}));
}

