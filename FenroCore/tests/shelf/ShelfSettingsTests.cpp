/*
 * Checks how shelf settings survive a trip through JSON, how damaged settings are read, and how
 * the size rules treat their tolerances. The reading tests go through one helper that parses a
 * text and fails the test when no settings come back, so a case need just state what it expects of
 * the result. Damaged members are mended or dropped on their own, but a top level that is not an
 * object yields no settings.
 */
#include "fenro/shelf/ShelfRules.h"
#include "fenro/shelf/ShelfSettings.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fenro;
using wendrix::json::Json;
using Modifiers = wendrix::Shortcut::Modifiers;

namespace {

// The text must be valid JSON, since the parse result is dereferenced at once. A refused reading
// is reported with its text, and the defaults stand in so that the caller's loop can go on to its
// next case.
ShelfSettings read(const char* text) {
    auto s = ShelfSettings::fromJson(*wendrix::json::parse(text));
    EXPECT_TRUE(s) << text;
    return s.value_or(ShelfSettings());
}

Json rule(int i) { return Json{{"bundleId", "app." + std::to_string(i)}, {"name", "App"}, {"floats", false}}; }

} // namespace

TEST(ShelfSettings, DefaultsAndRoundTrip) {
    EXPECT_EQ(read("{}"), ShelfSettings());
    EXPECT_FALSE(ShelfSettings::fromJson(Json::array()));

    ShelfSettings s;
    s.displays = {"A", "B"};
    s.startWidth = Fraction::third;
    s.widthSteps = {Fraction::half, Fraction::quarter};
    s.keepHeights = true;
    s.mostInColumn = 5;
    s.newWindows = ShelfSettings::NewWindowPlace::atEnd;
    s.swipeKeys = Modifiers::command;
    s.motion = false;
    s.indicator = ShelfSettings::Indicator::always;
    s.indicatorAtTop = false;
    s.menuCount = true;
    s.border = true;
    s.borderWidth = 6;
    s.dim = 30;
    s.rules = {{"org.a", "A", true, Fraction::quarter, ShelfRule::OpensAt::end}, {"org.b", "B", false, {}, {}}};
    const Json j = s.toJson();
    // One member for each of the fifteen fields set above, so a field added to the encoding has to
    // be counted here too.
    EXPECT_EQ(j.size(), 15u);
    EXPECT_EQ(j["widthSteps"], Json::parse(R"(["half","quarter"])"));
    EXPECT_EQ(j["rules"][1].size(), 3u); // none-valued width and opensAt are left out
    EXPECT_EQ(ShelfSettings::fromJson(j), s);
}

TEST(ShelfSettings, LenientReading) {
    struct Case {
        const char* json;
        std::function<bool(const ShelfSettings&)> holds;
    };
    // Numbers out of range are clamped (9 in a column becomes 5, a dim of 80 becomes 60), while a
    // fraction such as 4.5 gives 3 instead. Width steps lose their repeats, but an unknown name or
    // a single step brings back the default list. A rule without an id is dropped alone, and an
    // unknown width costs the rule just its width.
    const Case cases[] = {
        {R"({"widthSteps":["half","half","third"]})",
         [](const ShelfSettings& s) { return s.widthSteps == std::vector{Fraction::half, Fraction::third}; }},
        {R"({"widthSteps":["half"]})", [](const ShelfSettings& s) { return s.widthSteps == ShelfSettings::defaultWidthSteps(); }},
        {R"({"widthSteps":["half","fifth","third"]})",
         [](const ShelfSettings& s) { return s.widthSteps == ShelfSettings::defaultWidthSteps(); }},
        {R"({"mostInColumn":9})", [](const ShelfSettings& s) { return s.mostInColumn == 5; }},
        {R"({"mostInColumn":1})", [](const ShelfSettings& s) { return s.mostInColumn == 2; }},
        {R"({"mostInColumn":4.5})", [](const ShelfSettings& s) { return s.mostInColumn == 3; }},
        {R"({"borderWidth":0})", [](const ShelfSettings& s) { return s.borderWidth == 1; }},
        {R"({"dim":80})", [](const ShelfSettings& s) { return s.dim == 60; }},
        {R"({"dim":-5})", [](const ShelfSettings& s) { return s.dim == 0; }},
        {R"({"swipeKeys":0})", [](const ShelfSettings& s) { return s.swipeKeys == (Modifiers::control | Modifiers::option); }},
        {R"({"swipeKeys":8})", [](const ShelfSettings& s) { return s.swipeKeys == Modifiers::command; }},
        {R"({"indicator":"sometimes","border":true})",
         [](const ShelfSettings& s) { return s.indicator == ShelfSettings::Indicator::whileScrolling && s.border; }},
        {R"({"displays":["A",3],"startWidth":"twoThirds"})",
         [](const ShelfSettings& s) { return s.displays.empty() && s.startWidth == Fraction::twoThirds; }},
        {R"({"rules":[{"bundleId":"a","name":"A","floats":true},{"name":"B","floats":false},{"bundleId":"c","name":"C","floats":false,"width":"sixth"}]})",
         [](const ShelfSettings& s) {
             return s.rules.size() == 2 && s.rules[0].appId == "a" && s.rules[1].appId == "c" && !s.rules[1].width;
         }},
        {R"({"rules":"none"})", [](const ShelfSettings& s) { return s.rules.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_TRUE(c.holds(read(c.json)));
    }

    // Reading keeps the first 40 of the 45 rules, so the last one left is number 39, counting from
    // 0.
    Json many = Json::object();
    for (int i = 0; i < 45; ++i) many["rules"].push_back(rule(i));
    auto s = ShelfSettings::fromJson(many);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->rules.size(), 40u);
    EXPECT_EQ(s->rules.back().appId, "app.39");
}

TEST(ShelfSettings, Lookups) {
    ShelfSettings s;
    s.displays = {"Main"};
    s.rules = {{"org.a", "First", false, {}, {}}, {"org.a", "Second", true, {}, {}}};
    EXPECT_TRUE(s.includesDisplay("Main"));
    EXPECT_FALSE(s.includesDisplay("main"));
    ASSERT_NE(s.rule(std::string("org.a")), nullptr);
    EXPECT_EQ(s.rule(std::string("org.a"))->name, "First");
    EXPECT_EQ(s.rule(std::nullopt), nullptr);
    EXPECT_EQ(s.rule(std::string("org.b")), nullptr);
}

TEST(ShelfRules, SizeTests) {
    // A minimum one point over the width still passes. At 401.5 it does not, and the second value
    // is then the minimum rounded up to a whole point, 402; it is 0 when nothing is too narrow.
    EXPECT_EQ(ShelfRules::tooNarrow(401, 400), (std::pair{false, 0}));
    EXPECT_EQ(ShelfRules::tooNarrow(401.5, 400), (std::pair{true, 402}));
    EXPECT_EQ(ShelfRules::tooNarrow(std::nullopt, 400), (std::pair{false, 0}));

    // Two windows in 1000 points with gap 10 get 495 each, plus 1 of tolerance.
    struct Case { std::vector<std::optional<double>> minimums; double length; bool fits; };
    // A window without a minimum still needs a share that is not negative: two in -50 points with
    // gap 10 would get -30 each and fail, while one window in 0 points passes.
    const Case cases[] = {
        {{496, std::nullopt}, 1000, true},
        {{497, std::nullopt}, 1000, false},
        {{}, 1000, true},
        {{std::nullopt, std::nullopt}, -50, false},
        {{std::nullopt}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimums.size());
        EXPECT_EQ(ShelfRules::fitsEqually(c.minimums, c.length, 10), c.fits);
    }
}
