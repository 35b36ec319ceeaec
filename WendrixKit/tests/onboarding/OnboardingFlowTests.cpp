/*
 * Tests two small state machines: a page counter that never leaves its range, and a flow whose
 * moves are looked up by stage. The flow is checked against a table of allowed moves, and a pair
 * that is not in the table must give nullopt.
 */
#include "wendrix/onboarding/FlowStage.h"
#include "wendrix/onboarding/Onboarding.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using wendrix::FlowMove;
using wendrix::FlowStage;
using wendrix::Onboarding;

TEST(Onboarding, AdvancesToTheLastPageThenReportsFinished) {
    Onboarding o(3);
    EXPECT_EQ(o.pageLine(), "Step 1 of 3");
    EXPECT_EQ(o.advance(), Onboarding::Outcome::moved);
    EXPECT_EQ(o.advance(), Onboarding::Outcome::moved);
    // The step counts from zero while the page line counts from one, so step 2 reads "Step 3 of
    // 3".
    EXPECT_EQ(o.step(), 2);
    EXPECT_EQ(o.pageLine(), "Step 3 of 3");
    EXPECT_EQ(o.advance(), Onboarding::Outcome::finished);
    // Finishing leaves the step on the last page, so `back` goes to page two.
    EXPECT_EQ(o.step(), 2);
    o.back();
    EXPECT_EQ(o.step(), 1);
}

TEST(Onboarding, HasAtLeastOnePageAndNeverGoesBeforeTheFirst) {
    // Counts of 0 and -5 are raised to one page.
    for (const std::int64_t pages : {0, -5, 1}) {
        Onboarding o(pages);
        EXPECT_EQ(o.steps(), 1) << pages;
        o.back();
        EXPECT_EQ(o.step(), 0) << pages;
        EXPECT_EQ(o.advance(), Onboarding::Outcome::finished) << pages;
        // Neither the refused `back` nor finishing leaves a trace in the object's state.
        EXPECT_EQ(o, Onboarding(1)) << pages;
    }
}

TEST(FlowStage, OnlyTheListedMovesAreAllowed) {
    using S = FlowStage;
    using M = FlowMove;
    const std::map<std::pair<S, M>, S> allowed{
        {{S::start, M::scan}, S::scanning},    {{S::scanning, M::finish}, S::results},
        {{S::scanning, M::stop}, S::results},  {{S::results, M::scan}, S::scanning},
        {{S::results, M::review}, S::review},  {{S::results, M::startOver}, S::start},
        {{S::review, M::back}, S::results},    {{S::review, M::run}, S::working},
        {{S::working, M::finish}, S::done},    {{S::working, M::stop}, S::done},
        {{S::done, M::back}, S::results},      {{S::done, M::next}, S::results},
    };
    // Crossing the two lists tests the refused pairs as well, so a newly allowed move fails here
    // until the table has its row.
    for (const S from : wendrix::allFlowStages) {
        for (const M move : wendrix::allFlowMoves) {
            const auto it = allowed.find({from, move});
            const std::optional<S> expected =
                it == allowed.end() ? std::nullopt : std::optional<S>(it->second);
            EXPECT_EQ(wendrix::after(from, move), expected)
                << "from " << static_cast<int>(from) << " by " << static_cast<int>(move);
        }
    }
}
