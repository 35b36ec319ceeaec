/*
 * Compares the names an enumeration yields at run time with lists written out by hand, so a
 * changed spelling or order shows up as a failing row. A template helper collects the names of one
 * enumeration, and a table pairs its result with the expected list under a readable label. A
 * single loop then compares the pairs as whole vectors, which makes order and length count as much
 * as the letters. Covering another enumeration takes one more row and no new code.
 */
#include "fenro/commands/IgnoredApp.h"
#include "fenro/commands/PressAgain.h"
#include "fenro/commands/TilingShape.h"
#include "fenro/drag/Along.h"
#include "fenro/drag/Zone.h"
#include "fenro/geometry/Edge.h"
#include "fenro/geometry/Fraction.h"
#include "fenro/layouts/LayoutShape.h"
#include "fenro/layouts/Options.h"
#include "fenro/pointer/PointerGestureKind.h"
#include "fenro/pointer/ThrowSlot.h"
#include "fenro/shelf/ShelfColumn.h"
#include "fenro/shelf/ShelfPin.h"
#include "fenro/shelf/ShelfRule.h"
#include "fenro/shelf/ShelfSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace storednamestests {

// E has to be spelled out at the call, as in namesOf<fenro::Edge>(), since there is no argument to
// deduce it from. The result follows the order in which allCases yields the cases.
template <class E>
std::vector<std::string> namesOf() {
    std::vector<std::string> names;
    // emplace_back constructs the string in place, so a string view would do as well as a string,
    // and the list owns its text.
    for (const E e : wendrix::allCases<E>()) names.emplace_back(wendrix::rawValue(e));
    return names;
}

using Names = std::vector<std::string>;


// A case's name is what the settings file stores: renaming a case changes the file. Each list,
// letter for letter and in case order, as settings files written so far hold them.
TEST(StoredNames, EachEnumerationInTheSettingsFile) {
    // The second column is computed while the table is built, so all the enumerations have been
    // walked before the first comparison. The what label plays no part in the comparison.
    const struct {
        const char* what;
        Names names;
        Names expected;
    } cases[] = {
        {"Fraction", namesOf<fenro::Fraction>(), {"quarter", "third", "half", "twoThirds", "threeQuarters"}},
        {"Edge", namesOf<fenro::Edge>(), {"left", "right", "up", "down"}},
        {"Zone", namesOf<fenro::Zone>(),
         {"left", "right", "top", "bottom", "topLeft", "topRight", "bottomLeft", "bottomRight", "leftUpper", "leftLower",
          "rightUpper", "rightLower"}},
        {"Along", namesOf<fenro::Along>(), {"thirds", "thirdsTwoThirds", "sixths", "eighths"}},
        {"DisplayOrder", namesOf<fenro::DisplayOrder>(), {"rows", "byX"}},
        {"LayoutUnit", namesOf<fenro::LayoutUnit>(), {"percent", "points"}},
        {"PressAgain", namesOf<fenro::PressAgain>(),
         {"nothing", "cycleSizes", "nextDisplay", "sizesThenDisplay", "sameLayoutNextDisplay", "walkGrid", "flipSides"}},
        {"IgnoreScope", namesOf<fenro::IgnoreScope>(), {"keys", "drag", "everything"}},
        {"Tiling::Shape", namesOf<fenro::Tiling::Shape>(), {"grid", "columns", "rows"}},
        {"ThrowRing", namesOf<fenro::ThrowRing>(), {"near", "far"}},
        {"ThrowDirection", namesOf<fenro::ThrowDirection>(),
         {"up", "upRight", "right", "downRight", "down", "downLeft", "left", "upLeft"}},
        {"PointerGestureKind", namesOf<fenro::PointerGestureKind>(), {"throwing", "move", "resize"}},
        {"ShelfPin", namesOf<fenro::ShelfPin>(), {"left", "right"}},
        {"ShelfColumn::Mode", namesOf<fenro::ShelfColumn::Mode>(), {"split", "stacked"}},
        {"ShelfRule::OpensAt", namesOf<fenro::ShelfRule::OpensAt>(), {"start", "end"}},
        {"ShelfSettings::NewWindowPlace", namesOf<fenro::ShelfSettings::NewWindowPlace>(), {"besideFront", "atEnd"}},
        {"ShelfSettings::Indicator", namesOf<fenro::ShelfSettings::Indicator>(), {"off", "whileScrolling", "always"}},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the rows that differ,
    // each by its label.
    for (const auto& c : cases) EXPECT_EQ(c.names, c.expected) << c.what;
}

} // namespace storednamestests
