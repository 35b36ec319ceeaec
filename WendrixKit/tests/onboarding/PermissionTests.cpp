/*
 * Covers permission names and settings paths, the tracking of grants and losses, and the probing
 * of files that tells whether full disk access is granted. Grant tracking runs against an
 * in-memory defaults store, and the probe takes its file opener as a parameter, so those cases
 * need no real permission. The last checks do open real paths.
 */
#include "wendrix/identity/Permission.h"
#include "wendrix/onboarding/FullDiskAccess.h"
#include "wendrix/onboarding/GrantButton.h"
#include "wendrix/onboarding/GrantMemory.h"
#include "wendrix/onboarding/GrantWatch.h"
#include "wendrix/store/MemoryDefaults.h"

#include <gtest/gtest.h>

#include <map>

using namespace wendrix;

TEST(Permission, AccessibilityPaneFollowsTheSystemVersion) {
    const auto older = Permission::accessibilityFor(26);
    EXPECT_EQ(older.name(), "Accessibility");
    EXPECT_EQ(Permission::accessibilityFor(27).name(), "Device Control and Data Access");
    EXPECT_EQ(Permission::accessibilityFor(28), Permission::accessibilityFor(27));
    // The name shown changes with the system version but the id does not, so code that needs a
    // stable key must use the id.
    EXPECT_EQ(older.id, Permission::accessibilityFor(27).id);
    EXPECT_NE(older, Permission::accessibilityFor(27));
    // Equality takes in the whole path, not just the id or the first element.
    EXPECT_NE((Permission{"x", {"a"}}), (Permission{"x", {"a", "b"}}));
    EXPECT_EQ(Permission::screenRecording().paneText(), "System Settings > Privacy & Security > Screen & System Audio Recording");
    // With an empty path there is no pane title to show, so the name falls back to the id.
    EXPECT_EQ((Permission{"bare", {}}).name(), "bare");
}

TEST(GrantWatch, ReportsChangesAfterTheFirstCheck) {
    GrantWatch watch;
    using C = GrantWatch::Change;
    // The steps share one watch and must run in this order, since each answer is judged against
    // the previous one.
    const std::pair<bool, std::optional<C>> steps[] = {{true, std::nullopt}, {false, C::lost}, {false, std::nullopt}, {true, C::landed}};
    for (const auto& [granted, expected] : steps) EXPECT_EQ(watch.update(granted), expected);
}

TEST(GrantMemory, ReportsALossOnce) {
    MemoryDefaults defaults;
    EXPECT_FALSE(GrantMemory::lostSinceSeen("accessibility", false, defaults));
    GrantMemory::record("accessibility", false, defaults);
    EXPECT_FALSE(defaults.value("grant.accessibility.seen"));
    GrantMemory::record("accessibility", true, defaults);
    EXPECT_EQ(defaults.value("grant.accessibility.seen"), json::Json(true));
    // Reporting the loss uses up the mark, which is why the same question right after it gives
    // false.
    EXPECT_TRUE(GrantMemory::lostSinceSeen("accessibility", false, defaults));
    EXPECT_FALSE(GrantMemory::lostSinceSeen("accessibility", false, defaults));
    EXPECT_FALSE(GrantMemory::lostSinceSeen("accessibility", true, defaults)); // granted again: noted
    EXPECT_TRUE(GrantMemory::lostSinceSeen("accessibility", false, defaults));
}

TEST(GrantButton, Lists) {
    EXPECT_EQ(grantButtons(true), std::vector<GrantButton>({GrantButton::quitAndReopen}));
    EXPECT_EQ(grantButtons(false), std::vector<GrantButton>({GrantButton::quitAndReopen, GrantButton::openSettings}));
}

TEST(FullDiskAccess, FirstFileThatIsNotMissingDecides) {
    using O = FullDiskAccess::Opened;
    const std::vector<std::string> files = {"first", "second"};
    struct Case {
        O first, second;
        bool skip, granted;
        int asked;
    };
    // A missing file passes the question on to the next one, while an opened or refused file
    // settles it. When both are missing the answer is no, and with the skip flag set the answer is
    // no without a single probe.
    for (const Case& c : {Case{O::missing, O::opened, false, true, 2}, Case{O::refused, O::opened, false, false, 1},
                          Case{O::missing, O::missing, false, false, 2}, Case{O::opened, O::opened, true, false, 0}}) {
        int asked = 0;
        const auto probe = [&](const std::string& path) {
            // The count shows that probing stops at the deciding file; the result alone would not.
            ++asked;
            return path == "first" ? c.first : c.second;
        };
        EXPECT_EQ(FullDiskAccess::granted(probe, c.skip, files), c.granted);
        EXPECT_EQ(asked, c.asked);
    }
    EXPECT_EQ(FullDiskAccess::open("/nonexistent/for/sure"), O::missing);
    // A process can read its own status file on Linux, so this needs no setup.
    EXPECT_EQ(FullDiskAccess::open("/proc/self/status"), O::opened);
    EXPECT_EQ(FullDiskAccess::probeFiles(Environment({{"HOME", "/home/u"}}))[1], "/home/u/Library/Safari/CloudTabs.db");
}
