#pragma once

#include "platform/sim/SimOverlayStacking.h"
#include "wendrix/views/ViewHarness.h"
#include "wendrix/views/panels/OverlayPanel.h"

#include <gtest/gtest.h>

namespace fenro::testing {

// For a panel just shown whose placement the stacking has not told: unseen (shown, but at no
// strength) until just before `bound` seconds, gone just after, and still gone when the
// placement comes too late.
inline void expectUnplacedGoesAfter(wendrix::ViewHarness& harness, platform::SimOverlayStacking& stacking,
                                    wendrix::OverlayPanel* panel, double bound) {
    harness.advance(bound - 0.1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->presentationOpacity(), 0);
    harness.advance(0.2);
    EXPECT_FALSE(panel->isVisible()) << "not placed in time: it goes unseen";
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_FALSE(panel->isVisible()) << "placed too late";
}

} // namespace fenro::testing
