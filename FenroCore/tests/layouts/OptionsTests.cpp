/*
 * Checks how layout options are read from JSON and written back. Reading is lenient: a missing or
 * unusable field takes its default, a number out of range moves to the nearest limit, and only a
 * top level that isn't an object is refused. Splits have rules of their own, as they are stored
 * per display size. The last tests cover writing, ending with a full round trip.
 */
#include "fenro/layouts/Options.h"

#include <gtest/gtest.h>

using fenro::DisplayOrder;
using fenro::Fraction;
using fenro::Options;
using fenro::PressAgain;
using wendrix::json::encode;
using wendrix::json::parse;

namespace {
// The text must be valid JSON, since the parse result is used unchecked. A failed decode is
// reported and then replaced by the defaults, so the calling test can go on.
Options decodeOptions(const char* text) {
    auto o = Options::fromJson(*parse(text));
    EXPECT_TRUE(o) << text;
    return o ? *o : Options{};
}
} // namespace

TEST(Options, EmptyObjectGivesTheDefaultsAndOnlyObjectsDecode) {
    EXPECT_EQ(decodeOptions("{}"), Options{});
    EXPECT_FALSE(Options::fromJson(*parse("[]")));
    EXPECT_FALSE(Options::fromJson(*parse("3")));
    // An unknown name, a null, a text for a number and a number for a switch are each passed over
    // without spoiling the rest.
    EXPECT_EQ(decodeOptions(R"({"unknown": 1, "gap": null, "step": "big", "animate": 1})"), Options{});
}

TEST(Options, IntegersAreBroughtIntoTheirRanges) {
    // The pointer to member lets one table cover many fields: each case names the field in which
    // its result must appear.
    struct Case { const char* json; std::int64_t Options::*field; std::int64_t want; };
    const Case cases[] = {
        {R"({"almostFullWidth": 30})", &Options::almostFullWidth, 50},
        {R"({"almostFullHeight": 101})", &Options::almostFullHeight, 100},
        {R"({"largePercent": 99})", &Options::largePercent, 95},
        {R"({"setWidth": 100})", &Options::setWidth, 200},
        {R"({"setHeight": 20000})", &Options::setHeight, 10000},
        {R"({"stageWidth": 1000})", &Options::stageWidth, 400},
        {R"({"tilePerLine": 1})", &Options::tilePerLine, 2},
        {R"({"cascadeStep": 100})", &Options::cascadeStep, 80},
        {R"({"step": 500})", &Options::step, 200},
        {R"({"gap": -3})", &Options::gap, 0},
        {R"({"edgeLeft": 1e40})", &Options::edgeLeft, 200},
        {R"({"smallestPercent": 12.5})", &Options::smallestPercent, 25},  // not an integer: default
        {R"({"gap": 12})", &Options::gap, 12},
    };
    // The value 1e40 doesn't fit a 64-bit integer and still has to end at the upper limit of 200.
    for (const Case& c : cases) EXPECT_EQ(decodeOptions(c.json).*c.field, c.want) << c.json;
}

// A number out of range is still a number, so it is clamped and kept. Any other type leaves the
// field without a value.
TEST(Options, NotchTopIsOptionalAndClamped) {
    EXPECT_EQ(decodeOptions(R"({"notchTop": 250})").notchTop, 200);
    EXPECT_EQ(decodeOptions(R"({"notchTop": -1})").notchTop, 0);
    EXPECT_EQ(decodeOptions(R"({"notchTop": 32})").notchTop, 32);
    EXPECT_EQ(decodeOptions(R"({"notchTop": "32"})").notchTop, std::nullopt);
    EXPECT_EQ(decodeOptions(R"({"notchTop": null})").notchTop, std::nullopt);
}

// Repeats go before the count is checked, so two halves count as one size and give the defaults. A
// single unreadable entry discards the whole list, not just itself.
TEST(Options, CycleSizesDropRepeatsAndNeedTwo) {
    using F = Fraction;
    const std::vector<F> defaults{F::half, F::twoThirds, F::third};
    struct Case { const char* json; std::vector<F> want; };
    const Case cases[] = {
        {R"({"cycleSizes": ["half", "half", "third"]})", {F::half, F::third}},
        {R"({"cycleSizes": ["quarter", "threeQuarters"]})", {F::quarter, F::threeQuarters}},
        {R"({"cycleSizes": ["half"]})", defaults},
        {R"({"cycleSizes": ["half", "half"]})", defaults},
        {R"({"cycleSizes": ["half", "third", "fifth"]})", defaults},
        {R"({"cycleSizes": ["half", 3]})", defaults},
        {R"({"cycleSizes": "half"})", defaults},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeOptions(c.json).cycleSizes, c.want) << c.json;
}

// Names must match exactly, including case. An unknown one gives the default.
TEST(Options, EnumerationsDecodeByRawValue) {
    EXPECT_EQ(decodeOptions(R"({"pressAgain": "sometimes"})").pressAgain, PressAgain::nothing);
    EXPECT_EQ(decodeOptions(R"({"pressAgain": "walkGrid"})").pressAgain, PressAgain::walkGrid);
    EXPECT_EQ(decodeOptions(R"({"displayOrder": "byX"})").displayOrder, DisplayOrder::byX);
    EXPECT_EQ(decodeOptions(R"({"displayOrder": "ByX"})").displayOrder, DisplayOrder::rows);
}

TEST(Options, SplitsAreKeyedByTruncatedSizeAndNeverEven) {
    Options o = decodeOptions(R"({"splits": {"800x600": {"across": 5}, "1000x800": {"across": 50, "down": 50}}})");
    // Only the first entry survives, with its 5 raised to 10 and the missing share read as 50. The
    // even one is dropped, as a lookup without an entry gives 50/50 anyway.
    ASSERT_EQ(o.splits.size(), 1u);
    EXPECT_EQ(o.split(800, 600), Options::Split(10, 50));
    EXPECT_EQ(o.split(800.9, 600.1), Options::Split(10, 50));
    EXPECT_EQ(o.split(1000, 800), Options::Split());
    // One entry that is not an object makes the whole map unreadable.
    EXPECT_TRUE(decodeOptions(R"({"splits": {"800x600": {"across": 60}, "900x600": 3}})").splits.empty());

    o.setSplit(95, 0, 1440, 900);
    EXPECT_EQ(o.split(1440, 900), Options::Split(90, 10));
    o.setSplit(50, 50, 1440, 900);
    // Setting an even split removes the entry that was there.
    EXPECT_EQ(o.splits.count("1440x900"), 0u);
    EXPECT_EQ(Options::sizeKey(800.9, 600.5), "800x600");
    // An infinite size has no whole number to build a key from, so there is no key.
    EXPECT_EQ(Options::sizeKey(std::numeric_limits<double>::infinity(), 600), std::nullopt);
}

TEST(Options, EncodingTheDefaults) {
    const std::string text = encode(Options{}.toJson());
    // Optional fields without a value are left out of the text instead of being written as null.
    EXPECT_EQ(text.find("notchTop"), std::string::npos);
    EXPECT_EQ(text.find("sideApp"), std::string::npos);
    for (const char* part : {R"("pressAgain":"nothing")", R"("displayOrder":"rows")",
                             R"("cycleSizes":["half","twoThirds","third"])", R"("splits":{})"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // The count changes whenever a field is added to the output, so it has to be updated together
    // with the options.
    EXPECT_EQ(Options{}.toJson().size(), 39u);  // 41 fields, two of them absent
}

// The gap, notch, cycle sizes and both enumerations differ from their defaults, so one lost on the
// way would come back as its default and break the final comparison of all fields.
TEST(Options, RoundTripsEveryFieldItWrites) {
    Options o;
    o.gap = 12;
    o.notchTop = 40;
    o.pressAgain = PressAgain::sizesThenDisplay;
    o.cycleSizes = {Fraction::quarter, Fraction::threeQuarters};
    o.displayOrder = DisplayOrder::byX;
    o.moveCentres = false;
    o.sideApp = fenro::SideApp::choose(std::nullopt, "a.app", "A", true);
    o.setSplit(60, 40, 1920, 1080);
    const auto back = Options::fromJson(*parse(encode(o.toJson())));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, o);
}
