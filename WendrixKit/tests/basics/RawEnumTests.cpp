/*
 * Checks enumeration classes built from a macro's case list and the RawEnum base, which supplies
 * position, name, JSON, stream output, ordering and hashing. A case is identified by its position
 * in the list, and its name is the text used outside the program. Plate and the nested Portion
 * each have their own list, so a name from one must not read as the other.
 */
#include "wendrix/basics/RawEnum.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Written over several lines with comments, a keyword case and a trailing comma, as a long list is.
WENDRIX_RAW_CASES(PlateCases,
                  // first
                  soup, soupOfTheDay,
                  // then
                  float_, stew, );

class Plate : public wendrix::RawEnum<Plate, PlateCases> {
public:
    using RawEnum::RawEnum;
    // Declared here and defined below, once its own case list exists.
    class Portion;
};

WENDRIX_RAW_CASES(PortionCases, small, large);

class Plate::Portion : public wendrix::RawEnum<Plate::Portion, PortionCases> {
public:
    using RawEnum::RawEnum;
};

// Neither the comments nor the trailing comma in the list add a case.
static_assert(Plate::count == 4);
static_assert(Plate::Portion::count == 2);
static_assert(sizeof(Plate) == 1);
// A default-constructed value is the first case, here soup.
static_assert(Plate().position() == 0);

} // namespace

TEST(RawEnum, EveryCaseInOrderWithItsNameAndBack) {
    // float_ carries its underscore because float is a keyword; the stored name drops it.
    const std::vector<std::string> names{"soup", "soupOfTheDay", "float", "stew"};
    ASSERT_EQ(Plate::allCases().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Plate plate = Plate::allCases()[i];
        EXPECT_EQ(plate.position(), static_cast<int>(i));
        EXPECT_EQ(plate.rawValue(), names[i]);
        EXPECT_EQ(Plate::fromRaw(names[i]), plate);
        EXPECT_EQ(Plate::fromJson(plate.toJson()), plate);
        std::ostringstream out;
        out << plate;
        EXPECT_EQ(out.str(), names[i]);
    }
    EXPECT_EQ(Plate::Portion(Plate::Portion::large).rawValue(), "large");
}

TEST(RawEnum, OnlyExactNamesRead) {
    for (const char* text : {"float_", "Soup", "soup ", "", "soupOf", "small"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Plate::fromRaw(text));
    }
    // 2 is the position of float_, but positions are not accepted from JSON, just names.
    EXPECT_FALSE(Plate::fromJson(wendrix::json::Json(2)));
    // A one-element array is not unwrapped, even though "soup" alone would read.
    EXPECT_FALSE(Plate::fromJson(wendrix::json::Json::array({"soup"})));
}

TEST(RawEnum, CasesCompareSwitchAndHashByPosition) {
    const Plate stew = Plate::stew;
    // soup is at position 0 and stew at 3; by name the order happens to be the same.
    EXPECT_LT(Plate(Plate::soup), stew);
    EXPECT_EQ(stew, Plate::stew);
    bool matched = false;
    switch (stew) {
    case Plate::stew: matched = true; break;
    default: break;
    }
    EXPECT_TRUE(matched);
    const std::unordered_set<Plate> plates(Plate::allCases().begin(), Plate::allCases().end());
    // Four elements left in the set means no two cases compare equal.
    EXPECT_EQ(plates.size(), Plate::count);
    EXPECT_TRUE(plates.contains(Plate::float_));
}
