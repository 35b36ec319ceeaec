/*
 * Checks the app that is kept in a strip at one side of the screen: how an area is divided between
 * the strip and the rest, how picking an app changes the stored choice, and how that choice is
 * read from and written to JSON. The width is in points or, with percent set, a share of the area,
 * and that flag also decides the default and the limits used in decoding.
 */
#include "fenro/layouts/SideApp.h"

#include <gtest/gtest.h>

using fenro::SideApp;
using wendrix::Rect;
using wendrix::json::parse;

namespace {
SideApp app(bool right, std::int64_t width = 400, bool percent = false) {
    SideApp s;
    s.appId = "org.example.notes";
    s.name = "Notes";
    s.right = right;
    s.width = width;
    s.percent = percent;
    return s;
}
} // namespace

TEST(SideApp, SplitLeavesAtLeast400PointsBesideTheStrip) {
    struct Case { SideApp s; double areaWidth; double strip; };
    // The strip gets its wanted width or what remains after 400 points, whichever is less, and
    // never below 0. An area of 700 leaves 300 of the wanted 400; an area of 350 leaves none.
    const Case cases[] = {
        {app(true), 1000, 400}, {app(true), 700, 300}, {app(true), 350, 0},
        {app(true, 33, true), 1000, 330}, {app(true, 33, true), 1001, 330},
        {app(false, 50, true), 1001, 501},  // 500.5 rounds away from zero
    };
    for (const Case& c : cases) {
        const Rect area{100, 20, c.areaWidth, 800};
        const auto split = c.s.split(area);
        EXPECT_EQ(split.strip.width, c.strip) << c.areaWidth;
        EXPECT_EQ(split.rest.width, c.areaWidth - c.strip) << c.areaWidth;
        EXPECT_EQ(split.strip.height, 800);
        // The strip sits on its side of the area and the rest fills what is left.
        if (c.s.right) {
            EXPECT_EQ(split.strip.maxX(), area.maxX());
            EXPECT_EQ(split.rest.minX(), area.minX());
        } else {
            EXPECT_EQ(split.strip.minX(), area.minX());
            EXPECT_EQ(split.rest.maxX(), area.maxX());
        }
    }
}

TEST(SideApp, ChooseTogglesTheSameSideAndMovesOtherwise) {
    SideApp first = SideApp::choose(std::nullopt, "a.app", "A", true);
    EXPECT_EQ(first.width, 400);
    EXPECT_TRUE(first.on);
    EXPECT_TRUE(first.right);

    // A width unlike the default shows below that a newly chosen app takes over the size of the
    // one before it.
    first.width = 30;
    first.percent = true;
    // The same app on the same side switches off and keeps its stored name. Choosing it again
    // switches it on, and choosing the other side moves it and switches it on, even from off.
    const SideApp off = SideApp::choose(first, "a.app", "Other name", true);
    EXPECT_FALSE(off.on);
    EXPECT_EQ(off.name, "A");
    EXPECT_EQ(SideApp::choose(off, "a.app", "A", true).on, true);

    const SideApp moved = SideApp::choose(off, "a.app", "A", false);
    EXPECT_FALSE(moved.right);
    EXPECT_TRUE(moved.on);

    const SideApp other = SideApp::choose(first, "b.app", "B", true);
    EXPECT_EQ(other.appId, "b.app");
    EXPECT_TRUE(other.on);
    EXPECT_EQ(other.width, 30);
    EXPECT_TRUE(other.percent);
}

TEST(SideApp, DecodingNeedsTheIdentityAndClampsTheWidth) {
    // Both bundleId and name must be present as strings, and the top level must be an object.
    EXPECT_FALSE(SideApp::fromJson(*parse(R"({"name":"A"})")));
    EXPECT_FALSE(SideApp::fromJson(*parse(R"({"bundleId":"a","name":7})")));
    EXPECT_FALSE(SideApp::fromJson(*parse("[]")));

    struct Case { const char* json; std::int64_t width; bool percent, right, on; };
    // A missing or wrongly typed field falls back to its default: width 50 for percent and 400 for
    // points, right false, on true. Numbers out of range are clamped instead, so 2000 points
    // becomes 1200 and 5 percent becomes 15.
    const Case cases[] = {
        {R"({"bundleId":"a","name":"A","percent":true})", 50, true, false, true},
        {R"({"bundleId":"a","name":"A","width":2000})", 1200, false, false, true},
        {R"({"bundleId":"a","name":"A","width":5,"percent":true,"right":true,"on":false})", 15, true, true, false},
        {R"({"bundleId":"a","name":"A","width":"wide","right":1,"on":null})", 400, false, false, true},
    };
    for (const Case& c : cases) {
        const auto s = SideApp::fromJson(*parse(c.json));
        // Stops the test here on a failed decode, since the lines below dereference the result.
        ASSERT_TRUE(s) << c.json;
        EXPECT_EQ(s->width, c.width) << c.json;
        EXPECT_EQ(s->percent, c.percent) << c.json;
        EXPECT_EQ(s->right, c.right) << c.json;
        EXPECT_EQ(s->on, c.on) << c.json;
    }

    const SideApp s = app(true, 30, true);
    EXPECT_EQ(SideApp::fromJson(s.toJson()), s);
    EXPECT_EQ(wendrix::json::encode(s.toJson()),
              R"({"bundleId":"org.example.notes","name":"Notes","on":true,"percent":true,"right":true,"width":30})");
}
