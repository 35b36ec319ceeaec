/*
 * Checks a constexpr table that pairs the cases of an enumeration with their names, read by
 * position, from case to name and from name to case. Two shapes of type go through it: a struct
 * holding a scoped enumeration, and a class that converts to and from a plain one. Names are
 * listed in declaration order, so index, enumerator value and name must agree.
 */
#include "wendrix/basics/RawCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A struct over a scoped enumeration, held in `value`.
struct Dish {
    enum class Value { soup, salad, stew, soupOfTheDay };
    Value value = Value::soup;
    // Comparing the optional from fromRaw with a Dish needs this operator.
    friend bool operator==(const Dish&, const Dish&) = default;
};

// A class over a plain enumeration, converting to it.
class Course {
public:
    enum Value { starter, main, dessert };
    constexpr Course() = default;
    constexpr Course(Value v) : value_(v) {}
    constexpr operator Value() const { return value_; }

private:
    Value value_ = starter;
};

// Names out of alphabetical order, one a prefix of another, so a lookup cannot lean on either.
constexpr wendrix::RawCases<Dish, 4> dishes{{"soup", "salad", "stew", "soupOfTheDay"}};
constexpr wendrix::RawCases<Course, 3> courses{{"starter", "main", "dessert"}};

TEST(RawCases, EveryCaseInOrderWithItsNameAndBack) {
    const std::vector<std::string> names{"soup", "salad", "stew", "soupOfTheDay"};
    // Asserted, since the loop below indexes the table by positions taken from names.
    ASSERT_EQ(dishes.all().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Dish dish = dishes.all()[i];
        EXPECT_EQ(static_cast<std::size_t>(dish.value), i);
        EXPECT_EQ(dishes.rawValue(dish), names[i]);
        EXPECT_EQ(dishes.fromRaw(names[i]), dish);
    }
    const std::vector<Course::Value> order{Course::starter, Course::main, Course::dessert};
    ASSERT_EQ(courses.all().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Course course = courses.all()[i];
        // Course defines no equality of its own, so both sides are compared as the plain
        // enumeration.
        EXPECT_EQ(static_cast<Course::Value>(course), order[i]);
        const auto back = courses.fromRaw(courses.rawValue(course));
        ASSERT_TRUE(back) << courses.rawValue(course);
        EXPECT_EQ(static_cast<Course::Value>(*back), order[i]);
    }
    EXPECT_EQ(courses.rawValue(Course::dessert), "dessert");
}

TEST(RawCases, OnlyTheExactNameFindsACase) {
    // "sou" and "soupOfTheDa" are cut short, the latter also running past the whole name "soup";
    // "starter" belongs to the other table.
    for (const std::string_view text : {"Soup", "sou", "soupOfTheDa", "soup ", "", "bread", "starter"}) {
        EXPECT_EQ(dishes.fromRaw(text), std::nullopt) << text;
    }
    EXPECT_EQ(courses.fromRaw("Main"), std::nullopt);
}

} // namespace
