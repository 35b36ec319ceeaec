/*
 * Checks the texts for throw slots and pointer gestures, first in fixed rows, then by walking
 * every slot and comparing its text with the name of its direction.
 */
#include "fenro/words/Words.h"

#include <gtest/gtest.h>

#include <set>

using namespace fenro;

TEST(PointerWords, ThrowSlotsNameTheirDirectionRingAndTarget) {
    using R = ThrowRing;
    using D = ThrowDirection;
    struct Case {
        ThrowSlot slot;
        std::optional<std::string> target;
        const char* text;
    };
    // A missing target reads "Nothing", but an empty one stays empty. "%@" in a target comes
    // through untouched.
    const Case cases[] = {
        {{R::far, D::upLeft}, "Almost full", "Up and left, long pull: Almost full"},
        {{R::near, D::down}, std::nullopt, "Down, short pull: Nothing"},
        {{R::near, D::right}, "", "Right, short pull: "},
        {{R::far, D::downRight}, "50% %@", "Down and right, long pull: 50% %@"},
    };
    for (const Case& c : cases) EXPECT_EQ(Words::throwSlot(c.slot, c.target), c.text);

    std::set<std::string> directions;
    for (const ThrowSlot& slot : ThrowSlot::all()) {
        if (slot.ring == R::near) {
            // insert() reports false for a name already in the set, so two directions can't share
            // one. One ring is enough, as the other would repeat the names.
            EXPECT_TRUE(directions.insert(Words::throwDir(slot.direction)).second);
        }
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(Words::throwSlot(slot, std::nullopt).rfind(Words::throwDir(slot.direction) + ", ", 0), 0u);
    }
    EXPECT_EQ(directions.size(), 8u);

    EXPECT_EQ(Words::pointerGesture(PointerGestureKind::throwing), "Throw");
    EXPECT_EQ(Words::pointerGesture(PointerGestureKind::move), "Move");
    EXPECT_EQ(Words::pointerGesture(PointerGestureKind::resize), "Resize");
}
