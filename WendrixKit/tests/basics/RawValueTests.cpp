#include "wendrix/basics/RawValue.h"
#include "wendrix/documents/PDFCompression.h"
#include "wendrix/documents/PageLabelRange.h"
#include "wendrix/documents/PageMark.h"
#include "wendrix/documents/SplitMode.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace rawvaluetests {

// Written over several lines with comments, a keyword case and a trailing comma, as a long list is.
WENDRIX_RAW_ENUM(Course,
    soup,  // first
    // then
    float_,
    stew,
);

struct Menu {
    WENDRIX_RAW_MEMBER_ENUM(Size, small, large);
    Size size = Size::large;
};

static_assert(static_cast<int>(Course::stew) == 2);
static_assert(wendrix::rawValue(Course::float_) == "float");
static_assert(wendrix::allCases<Menu::Size>().size() == 2);

template <class E>
std::vector<std::string> namesOf() {
    std::vector<std::string> names;
    for (const E e : wendrix::allCases<E>()) names.emplace_back(wendrix::rawValue(e));
    return names;
}


TEST(RawValue, EveryCaseInOrderWithItsNameAndBack) {
    EXPECT_EQ(namesOf<Course>(), (std::vector<std::string>{"soup", "float", "stew"}));
    EXPECT_EQ(namesOf<Menu::Size>(), (std::vector<std::string>{"small", "large"}));
    for (const Course c : wendrix::allCases<Course>()) EXPECT_EQ(wendrix::fromRaw<Course>(wendrix::rawValue(c)), c);
    EXPECT_EQ(wendrix::fromRaw<Menu::Size>("large"), Menu::Size::large);
    // Each name ends where a C string would, as callers that hand on only its start expect.
    for (const Course c : wendrix::allCases<Course>()) EXPECT_EQ(std::string(wendrix::rawValue(c).data()), wendrix::rawValue(c));
    EXPECT_EQ(std::string(wendrix::rawValue(Menu::Size::small).data()), "small");
}

TEST(RawValue, OnlyExactNamesRead) {
    for (const char* text : {"float_", "Soup", "soup ", "", "sou", "small", "// first"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(wendrix::fromRaw<Course>(text));
    }
}

// The names are what documents and exports store: each case's, letter for letter, in case order.
TEST(RawValue, StoredNamesOfTheKitsEnumerations) {
    EXPECT_EQ(namesOf<wendrix::PDFCompression>(), (std::vector<std::string>{"balanced", "smallest"}));
    EXPECT_EQ(namesOf<wendrix::SplitMode>(), (std::vector<std::string>{"everyPage", "ranges"}));
    EXPECT_EQ(namesOf<wendrix::PageLabelRange::Style>(),
              (std::vector<std::string>{"numbers", "romanUpper", "romanLower", "lettersUpper", "lettersLower", "none"}));
    EXPECT_EQ(namesOf<wendrix::PageMark::Role>(),
              (std::vector<std::string>{"header", "footer", "watermark", "lineNumbers", "bates", "pageNumber"}));
    EXPECT_EQ(namesOf<wendrix::PageMark::Slot>(), (std::vector<std::string>{"topLeft", "topCenter", "topRight", "middle",
                                                                            "bottomLeft", "bottomCenter", "bottomRight"}));
}

} // namespace rawvaluetests
